/*
 * Describes the edit menu as data keyed by item tag, so that a menu can be built, enabled and
 * filtered without a widget here. One function supplies the starting items with their captions,
 * shortcuts and flags, another answers whether a tag can be used in the current mode, and a table
 * ties access members to tags. The file modes passed in steer both the starting flags and the
 * later enabled state, so the same values belong in both calls.
 */
#include "echowindows/rules/TEditModeOnAccessSettings.h"

#include <QCoreApplication>

// Moving up and down has no entry here, although both tags exist and appear in the access table.
// The file separator is visible as soon as one of the two file items is: with only SaveModeOn set,
// the separator and the save item show and the load item stays hidden.
std::vector<TEditModeMenuItemSpec> EditModeMenuItemSpecs(const TEditModeFileModes& Modes)
{
    using namespace EditModeTag;
    // The texts go through the list view's translation context when the menu is built.
    return {
        { EditItem, QT_TRANSLATE_NOOP("TMyCustomListViewV2", "Edit item"), QKeySequence(Qt::Key_Return), true, true },
        { AddNewItem, QT_TRANSLATE_NOOP("TMyCustomListViewV2", "Add new item"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
            true, false },
        { InsertNewItem, QT_TRANSLATE_NOOP("TMyCustomListViewV2", "Insert new item"),
            QKeySequence(Qt::SHIFT | Qt::Key_Insert), true, false },
        { DelItems, QT_TRANSLATE_NOOP("TMyCustomListViewV2", "Delete item(s)"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
            true, false },
        { DelItemsContents, QT_TRANSLATE_NOOP("TMyCustomListViewV2", "Delete the item(s) contents"),
            QKeySequence(Qt::SHIFT | Qt::Key_Delete), true, false },
        { SelectSeparator, "", {}, true, true },
        { SelectAll, QT_TRANSLATE_NOOP("TMyCustomListViewV2", "Select all"), QKeySequence(Qt::CTRL | Qt::Key_A), true,
            false },
        { DeSelectAll, QT_TRANSLATE_NOOP("TMyCustomListViewV2", "Deselect all"), {}, true, false },
        { SelectInvert, QT_TRANSLATE_NOOP("TMyCustomListViewV2", "Select invert all"), {}, true, false },
        { CheckSeparator, "", {}, false, true },
        { CheckAll, QT_TRANSLATE_NOOP("TMyCustomListViewV2", "Check all"), {}, false, false },
        { UncheckAll, QT_TRANSLATE_NOOP("TMyCustomListViewV2", "Uncheck all"), {}, false, false },
        { CheckInvertAll, QT_TRANSLATE_NOOP("TMyCustomListViewV2", "Check invert all"), {}, false, false },
        { DelEmptySeparator, "", {}, true, true },
        { DelEmptyItems, QT_TRANSLATE_NOOP("TMyCustomListViewV2", "Delete \"Empty\" items"), {}, true, false },
        { Renumbering, QT_TRANSLATE_NOOP("TMyCustomListViewV2", "Renumbering"), {}, false, false },
        { FileSeparator, "", {}, Modes.SaveModeOn || Modes.LoadModeOn, true },
        { LoadFromFile, QT_TRANSLATE_NOOP("TMyCustomListViewV2", "Load from file..."), {}, Modes.LoadModeOn,
            Modes.LoadModeEn },
        { SaveToFile, QT_TRANSLATE_NOOP("TMyCustomListViewV2", "Save to file..."), {}, Modes.SaveModeOn,
            Modes.SaveModeEn },
    };
}

// An empty result means that the caller keeps the item's present state, which is different from
// false.
std::optional<bool> BaseEditModeItemEnabled(int Tag, bool EditModeOn, const TEditModeFileModes& Modes)
{
    using namespace EditModeTag;
    // With edit mode off, any nonzero tag is disabled, separators and unknown tags included; tag
    // 0, an item without a tag of its own, is left alone.
    if (!EditModeOn)
        return Tag != 0 ? std::optional<bool>(false) : std::nullopt;
    switch (Tag) {
    case EditItem:
    case AddNewItem:
    case InsertNewItem:
    case DelItems:
    case DelItemsContents:
    case SelectAll:
    case DeSelectAll:
    case SelectInvert:
    case DelEmptyItems:
    case CheckAll:
    case UncheckAll:
    case CheckInvertAll:
        return true;
    // Stays disabled under the base rule even in edit mode, so enabling it has to come from
    // elsewhere.
    case Renumbering:
        return false;
    case LoadFromFile:
        // Both switches are needed: LoadModeEn without LoadModeOn gives false.
        return Modes.LoadModeEn && Modes.LoadModeOn;
    case SaveToFile:
        return Modes.SaveModeEn && Modes.SaveModeOn;
    // Separators, the two move items and tags added by others end here and keep their state.
    default:
        return std::nullopt;
    }
}

const std::vector<TEditModeAccessItem>& EditModeAccessItems()
{
    using M = TEditModeOnAccessSetting;
    using namespace EditModeTag;
    // Built once on the first call, so the returned reference stays valid afterwards. The
    // separators have no member and therefore no row.
    static const std::vector<TEditModeAccessItem> items = {
        { M::emas_EditItem, EditItem },
        { M::emas_AddNewItem, AddNewItem },
        { M::emas_InsertNewItem, InsertNewItem },
        { M::emas_DelItems, DelItems },
        { M::emas_DelItemsContents, DelItemsContents },
        { M::emas_DelEmptyItems, DelEmptyItems },
        { M::emas_SelectAll, SelectAll },
        { M::emas_DeSelectAll, DeSelectAll },
        { M::emas_SelectInvert, SelectInvert },
        { M::emas_Renumbering, Renumbering },
        { M::emas_LoadFromFile, LoadFromFile },
        { M::emas_SaveToFile, SaveToFile },
        { M::emas_MoveItemUp, MoveItemUp },
        { M::emas_MoveItemDown, MoveItemDown },
        { M::emas_CheckAll, CheckAll },
        { M::emas_UnCheckAll, UncheckAll },
        { M::emas_CheckInvert, CheckInvertAll },
    };
    return items;
}

// Either direction is enough: a set holding just emas_MoveItemDown already gives true.
bool EditModeAccessAllowsMoving(TEditModeOnAccessSettings Settings)
{
    return Settings.Contains(TEditModeOnAccessSetting::emas_MoveItemUp)
        || Settings.Contains(TEditModeOnAccessSetting::emas_MoveItemDown);
}
