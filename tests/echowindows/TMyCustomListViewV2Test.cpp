/*
 * Checks a tree-like list view with columns, check boxes and an edit mode by sending it real key,
 * mouse and menu events as well as direct calls. The fixture builds a shown list of three columns
 * and four rows for each test. That list is a subclass whose edit operations append a word to a
 * shared record instead of changing rows, so a test reads from the record which operation ran and
 * in what order. Tests that go through several steps clear the record in between. Painting is
 * checked by grabbing the viewport and comparing single pixels.
 */
#include "echowindows/TMyCustomListViewV2.h"

#include "support/WindowShots.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QStyle>
#include <QTest>

namespace {

// A list whose edit operations only record that they ran.
class TRecordingListView : public TMyCustomListViewV2 {
public:
    QStringList Calls;
    QList<int> CheckChanges;
    // Read while the menu states are being updated, so a change here takes effect at the next
    // update and not at once.
    bool ContentsDeleteAllowed = true;
    // One key per row, in row order. While it is empty the list reports that it has no search
    // keys, and a row past its end gets an empty key.
    QStringList SearchKeys;

    using TMyCustomListViewV2::AddEditModeMenuItem;
    using TMyCustomListViewV2::AddEditModeSubMenuItem;
    using TMyCustomListViewV2::ApplyEditModeAccess;
    using TMyCustomListViewV2::EditModeMenuItemClick;

protected:
    // The base method runs first because it sets the item states; disabling the item before that
    // call would let the base enable it again.
    void UpdateEditModePopupMenuItems() override
    {
        TMyCustomListViewV2::UpdateEditModePopupMenuItems();
        if (GetEditModeOn() && !ContentsDeleteAllowed)
            SetEditModeMenuItemEnabled(EditModeTag::DelItemsContents, false);
    }
    // Keeps rows in the order they are reported, so repeated or surplus reports show up as extra
    // entries.
    void ItemCheckedChanged(int Row) override { CheckChanges << Row; }
    void DoEditItem() override { Calls << "edit"; }
    void DoAddNewItem() override { Calls << "add"; }
    void DoInsertNewItem() override { Calls << "insert"; }
    void DoDelItems() override { Calls << "delete"; }
    void DoDelItemsContents() override { Calls << "delete contents"; }
    void DoDelEmptyItems() override { Calls << "delete empty"; }
    void DoRenumbering() override { Calls << "renumber"; }
    void DoLoadFromFile() override { Calls << "load"; }
    void DoSaveToFile() override { Calls << "save"; }
    bool HasItemSearchKeys() const override { return !SearchKeys.isEmpty(); }
    QString ItemSearchKey(int Row) const override { return SearchKeys.value(Row); }
};

class MyCustomListViewV2Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name is given after the list was constructed. A menu built by the constructor cannot
        // carry it, while one built later can.
        List.setObjectName("ThresholdList");
        List.AddColumn(1, "No.", 60, 40, false);
        List.AddColumn(2, "Distance [m]", 110, 60, false);
        List.AddColumn(3, "Amplitude [dB]", 120, 60, false);
        const QStringList distances = { "0.512", "1.870", "4.125", "7.990" };
        // Row 0 becomes "1", "0.512", "20" and row 3 becomes "4", "7.990", "41", since the
        // amplitude is 20 + row * 7.
        for (int row = 0; row < distances.size(); ++row)
            List.AddItem(QString::number(row + 1), { distances.at(row), QString::number(20 + row * 7) });
        List.resize(360, 150);
        List.show();
        // The tests take cell positions, click and grab pictures, which needs a window that is
        // laid out and on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&List));
    }

    // The result is in viewport coordinates, so mouse events that use it must go to
    // List.viewport() and not to the list itself.
    QPoint CellCentre(int Row, int Column) { return List.visualRect(List.model()->index(Row, Column)).center(); }

    void Press(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&List, Qt::Key(Key), Modifiers);
    }

    TRecordingListView List;
};

TEST_F(MyCustomListViewV2Test, StartsInNormalModeWithAFullOwnEditMenu)
{
    QMenu* menu = List.GetEditModePopupMenu();
    // Fatal, because the next lines dereference the pointer.
    ASSERT_NE(menu, nullptr);
    // Named while the list still had no name.
    EXPECT_EQ(menu->objectName(), "PopupMenu_");
    // As a child of the list, the menu is destroyed together with it.
    EXPECT_EQ(menu->parent(), &List);
    EXPECT_FALSE(List.GetEditModeOn());
    EXPECT_FALSE(List.GetMultiSelect());
    // Edit mode is off and no normal menu has been set, so there is no menu to offer.
    EXPECT_EQ(List.ControlPopupMenu(), nullptr);
    EXPECT_TRUE(List.GetDbClickEditItemEnabled());
    for (int tag : { 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114 })
        EXPECT_NE(List.FindEditModeMenuItem(tag), nullptr) << tag;
    EXPECT_EQ(List.FindEditModeMenuItem(100)->text(), "Edit item");
    EXPECT_FALSE(List.FindEditModeMenuItem(113)->isVisible());
}

TEST_F(MyCustomListViewV2Test, EditModeSwapsMenusAndRemembersMultiSelect)
{
    // The local menus in this test are destroyed at the end of the body, while the list, a fixture
    // member, is still alive.
    QMenu normal;
    List.SetPopupMenu(&normal);
    EXPECT_EQ(List.ControlPopupMenu(), &normal);

    List.SetEditModeOn(true);
    EXPECT_EQ(List.ControlPopupMenu(), List.GetEditModePopupMenu());
    // Multiple selection was off before; entering edit mode for the first time turns it on.
    EXPECT_TRUE(List.GetMultiSelect());
    EXPECT_TRUE(List.IsEditModeMenuItemEnabled(EditModeTag::DelItems));
    EXPECT_FALSE(List.IsEditModeMenuItemEnabled(EditModeTag::Renumbering));

    // A normal menu written in edit mode waits for the end of edit mode.
    QMenu other;
    List.SetPopupMenu(&other);
    EXPECT_EQ(List.ControlPopupMenu(), List.GetEditModePopupMenu());

    // Switched off inside edit mode, so this becomes the value that edit mode has to remember.
    List.SetMultiSelect(false);
    List.SetEditModeOn(false);
    EXPECT_EQ(List.ControlPopupMenu(), &other);
    EXPECT_FALSE(List.GetMultiSelect());
    // This entry tells a remembered value from a default: the first entry gave true, this one has
    // to give false.
    List.SetEditModeOn(true);
    EXPECT_FALSE(List.GetMultiSelect());

    // The same round with the opposite value, this time with the menu replaced between leaving and
    // entering.
    List.SetMultiSelect(true);
    List.SetEditModeOn(false);
    // Replacing the edit menu outside edit mode must not lose the remembered setting.
    QMenu foreign;
    List.SetEditModePopupMenu(&foreign);
    List.SetEditModeOn(true);
    EXPECT_TRUE(List.GetMultiSelect());
}

TEST_F(MyCustomListViewV2Test, MenuOpensWithCurrentStatesOnlyInEditMode)
{
    List.SetEditModeOn(true);
    List.SetEditModeOn(false);
    QMenu* menu = List.GetEditModePopupMenu();
    // Disabled by hand; only an opening in edit mode brings the states up to date again.
    List.SetEditModeMenuItemEnabled(EditModeTag::AddNewItem, false);
    // Emitting the signal directly runs the update without putting a popup on screen.
    emit menu->aboutToShow();
    EXPECT_FALSE(List.IsEditModeMenuItemEnabled(EditModeTag::AddNewItem));
    List.SetEditModeOn(true);
    // The same manual change as before, now in edit mode, where the update has to undo it.
    List.SetEditModeMenuItemEnabled(EditModeTag::AddNewItem, false);
    emit menu->aboutToShow();
    EXPECT_TRUE(List.IsEditModeMenuItemEnabled(EditModeTag::AddNewItem));

    // Sent to the viewport, because that is the widget under the mouse in a scroll area.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), List.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(List.viewport(), &event);
    // sendEvent returns only after the event is handled, so a menu still visible here was opened
    // without waiting for it to close.
    EXPECT_TRUE(menu->isVisible());
    // An open popup would grab the mouse and keyboard of whatever runs next.
    menu->close();
}

TEST_F(MyCustomListViewV2Test, ForeignEditMenuReplacesTheOwnOneAndIsCompleted)
{
    // Created without a parent, so the test owns it and deletes it further down.
    auto* foreign = new QMenu;
    QAction* ownEdit = foreign->addAction("Change point");
    ownEdit->setData(EditModeTag::EditItem);
    ownEdit->setEnabled(false);
    // A QPointer turns null when its object is destroyed, which makes it possible to ask about the
    // old menu after the swap.
    QPointer<QMenu> own = List.GetEditModePopupMenu();

    List.SetEditModePopupMenu(foreign);
    // No event loop runs in between, so the list must have deleted its own menu at once and not by
    // deleteLater.
    EXPECT_TRUE(own.isNull());
    EXPECT_EQ(List.GetEditModePopupMenu(), foreign);
    // The action is matched by the tag in its data. The list takes over an item the host already
    // supplies, with its text and state, and adds the tags that are absent.
    EXPECT_EQ(List.FindEditModeMenuItem(EditModeTag::EditItem), ownEdit);
    EXPECT_EQ(ownEdit->text(), "Change point");
    EXPECT_FALSE(ownEdit->isEnabled());
    EXPECT_NE(List.FindEditModeMenuItem(EditModeTag::SaveToFile), nullptr);

    // The host's item runs the list's edit operation once edit mode allows it.
    List.SetEditModeOn(true);
    // trigger() does nothing on a disabled action, so the recorded call also shows that entering
    // edit mode enabled the item.
    ownEdit->trigger();
    EXPECT_EQ(List.Calls, QStringList { "edit" });

    // The menu is destroyed while edit mode is on and using it; the list has to have a complete
    // new one ready straight away.
    delete foreign;
    QMenu* replacement = List.GetEditModePopupMenu();
    ASSERT_NE(replacement, nullptr);
    // Unlike the first menu, this one was created after SetUp named the list, so the name is part
    // of it.
    EXPECT_EQ(replacement->objectName(), "PopupMenu_ThresholdList");
    EXPECT_EQ(List.ControlPopupMenu(), replacement);
    EXPECT_NE(List.FindEditModeMenuItem(EditModeTag::DelItems), nullptr);

    // Clearing the property keeps the list's own menu.
    List.SetEditModePopupMenu(nullptr);
    EXPECT_EQ(List.GetEditModePopupMenu(), replacement);
}

TEST_F(MyCustomListViewV2Test, MenuItemsRunTheirOperationOnlyWhenEnabledAndVisible)
{
    List.SetEditModeOn(true);
    struct Case {
        int Tag;
        const char* Call;
    };
    const Case cases[] = { { 100, "edit" }, { 101, "add" }, { 102, "insert" }, { 103, "delete" },
        { 104, "delete contents" }, { 110, "delete empty" } };
    for (const Case& c : cases) {
        List.Calls.clear();
        // Called directly and not through trigger(), so that the check for enabled and visible is
        // the list's own and not that of QAction.
        List.EditModeMenuItemClick(List.FindEditModeMenuItem(c.Tag));
        EXPECT_EQ(List.Calls, QStringList { c.Call }) << c.Tag;
    }

    List.Calls.clear();
    List.SetEditModeMenuItemEnabled(101, false);
    List.EditModeMenuItemClick(List.FindEditModeMenuItem(101));
    // Renumbering and the file items exist but are disabled or hidden.
    List.EditModeMenuItemClick(List.FindEditModeMenuItem(111));
    // Enabling item 114 leaves it hidden, so being hidden must be enough to stop it.
    List.SetEditModeMenuItemEnabled(114, true);
    List.EditModeMenuItemClick(List.FindEditModeMenuItem(114));
    EXPECT_TRUE(List.Calls.isEmpty());

    // Tag 106 selects all rows. Without row 1 the selection is 0, 2, 3, which tag 108 inverts to
    // row 1 alone, and tag 107 then clears it.
    List.EditModeMenuItemClick(List.FindEditModeMenuItem(106));
    EXPECT_EQ(List.SelectedRows(), (QList<int> { 0, 1, 2, 3 }));
    List.SetItemSelected(1, false);
    List.EditModeMenuItemClick(List.FindEditModeMenuItem(108));
    EXPECT_EQ(List.SelectedRows(), QList<int> { 1 });
    List.EditModeMenuItemClick(List.FindEditModeMenuItem(107));
    EXPECT_TRUE(List.SelectedRows().isEmpty());
}

TEST_F(MyCustomListViewV2Test, SubMenuItemsAreFoundByTagAndNeedTheirParent)
{
    QAction* parent = List.AddEditModeMenuItem(200, "Table", true, true);
    ASSERT_NE(parent, nullptr);
    EXPECT_NE(List.AddEditModeSubMenuItem(201, 200, "Move up", true, true), nullptr);
    // The search by tag also reaches into submenus.
    EXPECT_EQ(List.FindEditModeMenuItem(201)->text(), "Move up");
    // No item has tag 999, so nothing is created and the tag 202 stays free.
    EXPECT_EQ(List.AddEditModeSubMenuItem(202, 999, "Orphan", true, true), nullptr);
    EXPECT_EQ(List.FindEditModeMenuItem(202), nullptr);
    // An existing tag is not added twice.
    EXPECT_EQ(List.AddEditModeMenuItem(201, "Again", true, true), nullptr);
}

TEST_F(MyCustomListViewV2Test, AccessSettingsShowOnlyTheirItems)
{
    using M = TEditModeOnAccessSetting;
    // The three settings belong to the tags 100, 104 and 98 checked next. The call returns false
    // here and true for the set with emas_MoveItemDown at the end.
    EXPECT_FALSE(List.ApplyEditModeAccess({ M::emas_EditItem, M::emas_DelItemsContents, M::emas_CheckAll }));
    for (int tag : { 100, 104, 98 })
        EXPECT_TRUE(List.FindEditModeMenuItem(tag)->isVisible()) << tag;
    for (int tag : { 101, 102, 103, 106, 107, 108, 110, 97, 96 })
        EXPECT_FALSE(List.FindEditModeMenuItem(tag)->isVisible()) << tag;
    // Separators are left as they are.
    EXPECT_TRUE(List.FindEditModeMenuItem(105)->isVisible());
    EXPECT_FALSE(List.FindEditModeMenuItem(99)->isVisible());
    EXPECT_TRUE(List.ApplyEditModeAccess({ M::emas_MoveItemDown }));
}

TEST_F(MyCustomListViewV2Test, KeysRunEditOperationsOnlyInEditMode)
{
    // Gives the keys a current row to act on, so that the empty record below is due to edit mode
    // being off.
    List.setCurrentIndex(List.model()->index(1, 0));
    Press(Qt::Key_Delete);
    Press(Qt::Key_Return);
    Press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(List.Calls.isEmpty());

    List.SetEditModeOn(true);
    Press(Qt::Key_Delete);
    Press(Qt::Key_Return);
    // Key_Enter is the key on the number pad and differs from Key_Return; both have to edit.
    Press(Qt::Key_Enter);
    Press(Qt::Key_Delete, Qt::ControlModifier);
    Press(Qt::Key_Delete, Qt::ShiftModifier);
    Press(Qt::Key_Insert, Qt::ControlModifier);
    Press(Qt::Key_Insert, Qt::ShiftModifier);
    // Seven presses give seven entries in the same order. Delete alone and with Shift both clear
    // contents, and only Ctrl removes the item.
    EXPECT_EQ(
        List.Calls, (QStringList { "delete contents", "edit", "edit", "delete", "delete contents", "add", "insert" }));

    List.Calls.clear();
    // Changed after edit mode was entered, so the keys obey it only if the item states are brought
    // up to date at the key press.
    List.ContentsDeleteAllowed = false;
    Press(Qt::Key_Delete);
    Press(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(List.Calls.isEmpty());

    // Selecting all four rows relies on the multiple selection that edit mode switched on.
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(List.SelectedRows().size(), 4);
}

TEST_F(MyCustomListViewV2Test, DoubleClickEditsOnlyInEditModeWhenAllowed)
{
    QTest::mouseDClick(List.viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
    List.SetEditModeOn(true);
    QTest::mouseDClick(List.viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
    List.SetDbClickEditItemEnabled(false);
    QTest::mouseDClick(List.viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
    // Of three double clicks only the second counts: the first came outside edit mode, the third
    // after the setting was switched off.
    EXPECT_EQ(List.Calls, QStringList { "edit" });
}

TEST_F(MyCustomListViewV2Test, GridLinesRunUnderEveryRowAndBesideEveryColumn)
{
    List.show();
    const QColor grid = List.palette().color(QPalette::Mid);
    // A pixel on the line between the first two columns and one on the line under the second row, both
    // away from the text.
    const QRect second = List.visualRect(List.model()->index(1, 0));
    // The last pixel of the first column: starting at 0 with a width of 60, that is x = 59.
    const QPoint columnEdge(
        List.header()->sectionViewportPosition(0) + List.header()->sectionSize(0) - 1, second.center().y());
    // Five pixels left of the last column's own edge, so a column line cannot be mistaken for the
    // row line.
    const QPoint rowEdge(
        List.header()->sectionViewportPosition(2) + List.header()->sectionSize(2) - 6, second.bottom());
    // The round without lines comes first and shows that neither pixel has the grid colour for
    // some other reason.
    for (const bool on : { false, true }) {
        SCOPED_TRACE(on);
        List.SetGridLines(on);
        const QImage picture = List.viewport()->grab().toImage();
        EXPECT_EQ(picture.pixel(columnEdge) == grid.rgb(), on);
        EXPECT_EQ(picture.pixel(rowEdge) == grid.rgb(), on);
    }
}

TEST_F(MyCustomListViewV2Test, ClickInsideTheCheckBoxTogglesTheRow)
{
    List.SetCheckBoxes(true);
    List.SetCheckBoxPoz(1);
    // Taken from the style, since the size of the box differs between platforms.
    const QSize box(List.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &List),
        List.style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &List));
    const QRect row = List.visualRect(List.model()->index(2, 1));
    // The box starts 4 pixels inside the left edge of the column that carries it.
    const QRect check = ListCheckBoxRect(List.header()->sectionViewportPosition(1) + 4, row.top(), row.height(), box);

    QTest::mouseClick(List.viewport(), Qt::LeftButton, {}, check.center());
    EXPECT_TRUE(List.IsItemChecked(2));
    EXPECT_EQ(List.CheckChanges, QList<int> { 2 });
    // Beside the box the click only selects.
    QTest::mouseClick(List.viewport(), Qt::LeftButton, {}, QPoint(check.right() + 30, check.center().y()));
    EXPECT_TRUE(List.IsItemChecked(2));
    QTest::mouseClick(List.viewport(), Qt::LeftButton, {}, check.center());
    EXPECT_FALSE(List.IsItemChecked(2));

    List.CheckChanges.clear();
    List.SetItemChecked(0, true);
    List.InvertChecked();
    // Row 0 changes twice, set and then inverted, yet appears once. That fits one report per row
    // from InvertChecked and none from SetItemChecked.
    EXPECT_EQ(List.CheckChanges, (QList<int> { 0, 1, 2, 3 }));
    EXPECT_FALSE(List.IsItemChecked(0));
    EXPECT_TRUE(List.IsItemChecked(3));
    List.UnCheckedAll();
    EXPECT_FALSE(List.IsItemChecked(3));
    List.CheckedAll();
    EXPECT_TRUE(List.IsItemChecked(1));
}

TEST_F(MyCustomListViewV2Test, ColumnsAreFoundAndMovedByTag)
{
    EXPECT_EQ(List.FindColumnByTag(2), 1);
    EXPECT_EQ(List.FindColumnByTag(9), -1);
    // Tag 2 is taken, so no column is added and the result is -1. The existing column is moved to
    // visual position 0 instead, and keeps its caption and its logical index 1.
    EXPECT_EQ(List.AddColumn(2, "Ignored", 10, 10, false, 0), -1);
    EXPECT_EQ(List.header()->visualIndex(1), 0);
    EXPECT_EQ(List.model()->headerData(1, Qt::Horizontal).toString(), "Distance [m]");
    EXPECT_EQ(List.AddColumn(4, "Width", 80, 50, false), 3);
    EXPECT_EQ(List.ColumnTag(3), 4);
    // A column cannot be made narrower than its minimum.
    List.header()->resizeSection(3, 10);
    EXPECT_EQ(List.header()->sectionSize(3), 50);
}

TEST_F(MyCustomListViewV2Test, BackgroundFollowsEnabledAndItsStyles)
{
    // The colour value holds blue, green and red from high to low byte, so 0x00EEDDCC gives red
    // CC, green DD, blue EE.
    List.GetStyleDisabled()->SetColor(0x00EEDDCC);
    List.setEnabled(false);
    EXPECT_EQ(List.viewport()->palette().color(QPalette::Base), QColor(0xCC, 0xDD, 0xEE));
    // Changed while the list is already disabled, so the background has to follow the style itself
    // and not just the switch.
    List.GetStyleDisabled()->SetColor(0x00112233);
    EXPECT_EQ(List.viewport()->palette().color(QPalette::Base), QColor(0x33, 0x22, 0x11));
    List.setEnabled(true);
    List.GetStyleEnabled()->SetColor(0x00FFFFF0);
    EXPECT_EQ(List.viewport()->palette().color(QPalette::Base), QColor(0xF0, 0xFF, 0xFF));
}

TEST_F(MyCustomListViewV2Test, SelectionWithoutFocusIsPaintedInTheNotFocusedStyle)
{
    // With hiding on, a list without focus would not paint its selection, and there would be
    // nothing to compare.
    List.SetHideSelection(false);
    List.GetStyleNotFocused()->SetColor(0x0000C0FF);
    List.SetItemSelected(1, true);
    List.clearFocus();
    const QImage image = List.viewport()->grab().toImage();
    const QRect selected = List.visualRect(List.model()->index(1, 2));
    const QRect plain = List.visualRect(List.model()->index(3, 2));
    // The right end of the last column carries no text.
    EXPECT_EQ(image.pixelColor(selected.right() - 3, selected.center().y()), QColor(0xFF, 0xC0, 0x00));
    // An unselected row in the same picture keeps the plain background, so the colour above comes
    // from the selection.
    EXPECT_EQ(image.pixelColor(plain.right() - 3, plain.center().y()), List.palette().color(QPalette::Base));
}

TEST_F(MyCustomListViewV2Test, TypedNumbersJumpToTheRowWithThatKey)
{
    List.SearchKeys = { "1", "2", "12", "21" };
    List.setCurrentIndex(List.model()->index(0, 0));
    // The digits have to be collected into one text. "2" alone fits row 1 and "1" alone fits row
    // 0; only both together name row 3.
    QTest::keyClicks(&List, "21");
    EXPECT_EQ(List.currentIndex().row(), 3);
}

TEST_F(MyCustomListViewV2Test, PictureOfAListWithCheckBoxesAndASelection)
{
    List.SetCheckBoxes(true);
    List.SetEditModeOn(true);
    // The long text puts a cell that does not fit its column into the picture.
    List.AddItem("5", { "12.004 (a value far too long for its column)", "71" });
    List.SetItemChecked(1, true);
    List.SetItemChecked(3, true);
    List.SetItemSelected(2, true);
    List.setCurrentIndex(List.model()->index(2, 0));
    List.SetHideSelection(false);
    // Taller than in SetUp, to make room for the fifth row.
    List.resize(360, 170);
    SaveWindowShot(List, "TMyCustomListViewV2");
}

} // namespace
