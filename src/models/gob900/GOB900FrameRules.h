#pragma once
// What the GOB900's page frames decide, without widgets.

#include <optional>

// Which current-output edits a current generator mode enables: Automatic (0) the 4 mA and 20 mA
// assignments, Manual (1) the fixed output current; any other mode leaves the edits as they are.
struct TCurrentGeneratorEnables {
    bool RangeEdits = false;
    bool FixedCurrentEdit = false;
};
std::optional<TCurrentGeneratorEnables> CurrentGeneratorModeEnables(int Mode);
