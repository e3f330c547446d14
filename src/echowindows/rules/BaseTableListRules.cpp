/*
 * Turns a row state into an image position and the state of a table into pairs of menu tag and
 * enabled flag. Both functions depend on their arguments alone, so the caller gathers the state
 * first and applies the answer itself.
 */
#include "echowindows/rules/BaseTableListRules.h"

int BaseTableStateImage(TBaseTableItemItemState State, const TBaseTableImageIndexes& Images)
{
    using S = TBaseTableItemItemState;
    switch (State) {
    case S::BTItemS_UnInitialized:
        return Images.NotInicializedItem;
    // With the default positions this state and the next share image 4 and look alike; a caller
    // can pass positions that tell them apart.
    case S::BTItemS_NewItemValueChanged:
        return Images.NewItemValueChanged;
    case S::BTItemS_ItemValueChanged:
        return Images.ItemValueChanged;
    case S::BTItemS_ItemValueOk:
        return Images.ItemOk;
    case S::BTItemS_ItemValueDownloadedOk:
        return Images.ItemOkDownloaded;
    case S::BTItemS_ItemValueWrong:
        return Images.ItemValueWrong;
    // A state without an image, and any value outside the enumeration, gives -1, which is no list
    // position.
    case S::BTItemS_NotDefined:
    default:
        return -1;
    }
}

std::vector<std::pair<int, bool>> BaseTableListMenuEnabling(const TBaseTableMenuState& State)
{
    if (!State.EditModeOn || !State.Bound)
        return {};
    using A = TEditModeOnAccessSetting;
    const bool rows = State.TableSize > 0;
    // At its minimal size a table keeps its rows, so both delete items go off although rows exist.
    const bool deletable = rows && !State.TableIsMinimalSize;
    // The row's place is not considered: up and down are enabled together, also on the first or
    // last row.
    const bool movable = rows && State.ItemMoveEnabled && State.RowSelected;
    // Tags missing here, such as MoveSeparator, are not decided by this list.
    return {
        { EditModeTag::EditItem, rows && State.RowSelected },
        { EditModeTag::AddNewItem, !State.TableIsFull },
        { EditModeTag::InsertNewItem, !State.TableIsFull },
        { EditModeTag::MoveItem, State.RowSelected },
        { EditModeTag::DelItems, deletable },
        { EditModeTag::DelItemsContents, deletable },
        { EditModeTag::SelectAll, rows },
        { EditModeTag::DeSelectAll, rows },
        { EditModeTag::SelectInvert, rows },
        { EditModeTag::DelEmptyItems, rows },
        { EditModeTag::Renumbering, rows },
        { EditModeTag::LoadFromFile,
            rows && State.FileModes.LoadModeEn && State.FileModes.LoadModeOn
                && State.Access.Contains(A::emas_LoadFromFile) },
        { EditModeTag::SaveToFile,
            rows && State.FileModes.SaveModeEn && State.FileModes.SaveModeOn
                && State.Access.Contains(A::emas_SaveToFile) },
        { EditModeTag::CheckAll, rows },
        { EditModeTag::UncheckAll, rows },
        { EditModeTag::CheckInvertAll, rows },
        { EditModeTag::MoveItemUp, movable },
        { EditModeTag::MoveItemDown, movable },
    };
}
