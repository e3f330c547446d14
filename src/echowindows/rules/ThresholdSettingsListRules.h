#pragma once
// What the threshold point list shows without any widget: its column table and groups, where a group
// that is switched on goes among the columns already shown, and which edit-mode menu items can be used.

#include "echowindows/TEditModeOnAccessSettings.h"
#include "platform/Events.h"

#include <utility>
#include <vector>

enum class TShowColumnsSetting {
    SColSet_ADCValue,
    SColSet_AmplitudeValue,
    SColSet_DistCoarseValue,
    SColSet_WidthCoarse,
    SColSet_WidthCoarseIfTypeIsMaskThItem,
    SColSet_Distance,
    SColSet_DistanceWidth,
    SColSet_DistanceWidthIfTypeIsMaskThItem,
};
using TShowColumnsSettings = TSet<TShowColumnsSetting>;

namespace ThresholdColumn {
constexpr int Name = 1001;
constexpr int Enabled = 1002;
constexpr int ADCValue = 1003;
constexpr int Amplitude = 1004;
constexpr int AmplitudeUnit = 1005;
constexpr int DistCoarse = 1006;
constexpr int WidthCoarse = 1007;
constexpr int Distance = 1008;
constexpr int DistanceUnit = 1009;
constexpr int DistanceWidth = 1010;
} // namespace ThresholdColumn

// A default column of a list: its tag, caption (translated in the view's context), widths and auto size.
struct TListColumnSpec {
    int Tag;
    const char* Caption;
    int Width;
    int MinWidth;
    bool AutoSize;
};

// The threshold list's columns in their fixed order.
const std::vector<TListColumnSpec>& ThresholdListColumnSpecs();
const TListColumnSpec* ThresholdListColumnSpec(int Tag);

// Whether the settings switch the column with that tag on ("Name" and "Enabled" always are).
bool ThresholdColumnShown(int Tag, TShowColumnsSettings Settings);

// The columns a list shows after its settings changed, from the tags it shows now (in display order):
// columns of groups switched off go; a group switched on but missing goes right after the nearest group
// before it in the fixed order that is shown, looking back at most to "Enabled"; without "Enabled" it is
// not inserted. "Name" and "Enabled" stay where they are.
std::vector<int> RearrangedThresholdColumns(const std::vector<int>& Current, TShowColumnsSettings Settings);

// What the menu rule needs to know about a threshold list.
struct TThresholdListMenuState {
    bool EditModeOn = false;
    bool Bound = false;
    int PointCount = 0;
    bool RowSelected = false;
    TEditModeFileModes FileModes;
    TEditModeOnAccessSettings Access;
};

// Enabled state of each edit-mode item the threshold list decides; an empty list when every tagged item
// is to be disabled (outside edit mode or unbound).
std::vector<std::pair<int, bool>> ThresholdListMenuEnabling(const TThresholdListMenuState& State);
