#pragma once
// The table list's decisions without any widget: the image of a row state and which edit-mode menu items
// can be used.

#include "echowindows/TEditModeOnAccessSettings.h"
#include "foundation/BaseTableTypes.h"

#include <utility>
#include <vector>

namespace TableColumn {
constexpr int No = 1001;
constexpr int Status = 1002;
} // namespace TableColumn

namespace EditModeTag {
constexpr int MoveSeparator = 115;
constexpr int MoveItem = 116;
} // namespace EditModeTag

// Image list positions of the row states.
struct TBaseTableImageIndexes {
    int NotInicializedItem = 5;
    int NewItemValueChanged = 4;
    int ItemValueChanged = 4;
    int ItemOkDownloaded = 0;
    int ItemOk = 1;
    int ItemValueWrong = 2;
};

int BaseTableStateImage(TBaseTableItemItemState State, const TBaseTableImageIndexes& Images);

struct TBaseTableMenuState {
    bool EditModeOn = false;
    bool Bound = false;
    int TableSize = 0;
    bool TableIsFull = false;
    bool TableIsMinimalSize = false;
    bool RowSelected = false;
    bool ItemMoveEnabled = false;
    TEditModeFileModes FileModes;
    TEditModeOnAccessSettings Access;
};

// Enabled state of each edit-mode item the table list decides; empty when every tagged item is to be
// disabled (outside edit mode or without a model).
std::vector<std::pair<int, bool>> BaseTableListMenuEnabling(const TBaseTableMenuState& State);
