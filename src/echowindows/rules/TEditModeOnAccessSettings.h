#pragma once
// The edit-mode menu of the owner-drawn lists without any widget: the fixed item tags, the items a new
// menu receives, which items a user's access set shows, and the base rule for which items can be used.
// Items are always found by tag, never by position, because hosts and subclasses add their own.

#include "platform/Events.h"

#include <QKeySequence>
#include <QString>

#include <optional>
#include <vector>

namespace EditModeTag {
constexpr int CheckInvertAll = 96;
constexpr int UncheckAll = 97;
constexpr int CheckAll = 98;
constexpr int CheckSeparator = 99;
constexpr int EditItem = 100;
constexpr int AddNewItem = 101;
constexpr int InsertNewItem = 102;
constexpr int DelItems = 103;
constexpr int DelItemsContents = 104;
constexpr int SelectSeparator = 105;
constexpr int SelectAll = 106;
constexpr int DeSelectAll = 107;
constexpr int SelectInvert = 108;
constexpr int DelEmptySeparator = 109;
constexpr int DelEmptyItems = 110;
constexpr int Renumbering = 111;
constexpr int FileSeparator = 112;
constexpr int LoadFromFile = 113;
constexpr int SaveToFile = 114;
constexpr int MoveItemUp = 117;
constexpr int MoveItemDown = 118;
} // namespace EditModeTag

// One item of a new edit-mode menu; an empty Caption marks a separator.
struct TEditModeMenuItemSpec {
    int Tag;
    const char* Caption;
    QKeySequence ShortCut;
    bool Visible;
    bool Enabled;
};

// The save and load switches of a list; nothing in the program turns them on, so both file items stay
// hidden unless a subclass does.
struct TEditModeFileModes {
    bool SaveModeEn = false;
    bool LoadModeEn = false;
    bool SaveModeOn = false;
    bool LoadModeOn = false;
};

// The items of a new edit-mode menu, in the order they are added.
std::vector<TEditModeMenuItemSpec> EditModeMenuItemSpecs(const TEditModeFileModes& Modes);

// Enabled state of an item under the base rule, or nothing for an item the base leaves alone.
std::optional<bool> BaseEditModeItemEnabled(int Tag, bool EditModeOn, const TEditModeFileModes& Modes);

enum class TEditModeOnAccessSetting {
    emas_EditItem,
    emas_AddNewItem,
    emas_InsertNewItem,
    emas_DelItems,
    emas_DelItemsContents,
    emas_DelEmptyItems,
    emas_SelectAll,
    emas_DeSelectAll,
    emas_SelectInvert,
    emas_Renumbering,
    emas_LoadFromFile,
    emas_SaveToFile,
    emas_MoveItemUp,
    emas_MoveItemDown,
    emas_CheckAll,
    emas_UnCheckAll,
    emas_CheckInvert,
};
using TEditModeOnAccessSettings = TSet<TEditModeOnAccessSetting>;

struct TEditModeAccessItem {
    TEditModeOnAccessSetting Member;
    int Tag;
};

// Each access member with the menu item it shows.
const std::vector<TEditModeAccessItem>& EditModeAccessItems();

// Whether the access set turns item moving on.
bool EditModeAccessAllowsMoving(TEditModeOnAccessSettings Settings);
