// The threshold point list and the table lists as widgets over real model lists: columns rearranged by
// the column settings, editing through the host's events, moving rows whose numbers repeat, and a row
// list freed while a list shows it.

#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoListItem.h"
#include "echo/TEchoListItems.h"
#include "echo/TEchoMapInfoParameters.h"
#include "echo/TThresholdSettings.h"
#include "echo/TThresholdSettingsItem.h"
#include "echo/TThresholdSettingsItems.h"
#include "echowindows/TEchoInfoParamListView.h"
#include "echowindows/TEchoListListView.h"
#include "echowindows/TThresholdSettingsListView.h"
#include "foundation/TBaseTableHolder.h"

#include <QAction>
#include <QHeaderView>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Returns the captions from left to right as the user sees them. A section that was moved keeps
// its logical index, so each visual position is translated first; reading the model in its own
// order would miss a rearrangement.
std::vector<QString> HeaderCaptions(const QTreeView& View)
{
    std::vector<QString> captions;
    for (int visual = 0; visual < View.header()->count(); ++visual)
        captions.push_back(View.model()->headerData(View.header()->logicalIndex(visual), Qt::Horizontal).toString());
    return captions;
}

// The echo list view, reachable for its table operations.
class OpenEchoListView : public TEchoListListView {
public:
    using TEchoListListView::EditModeMenuItemClick;
    using TEchoListListView::SetBaseTableItems;
};

} // namespace

TEST(ThresholdListView, SwitchingAmplitudeOnPutsItRightAfterEnabled)
{
    using S = TShowColumnsSetting;
    TThresholdSettingsListView view;
    // The settings are given before the default columns are created, so the first arrangement
    // already follows them. The later calls test the other path, where existing columns are
    // rearranged.
    view.SetShowColumnsSettings({ S::SColSet_Distance });
    view.CreateDefaultColumns();
    EXPECT_EQ(HeaderCaptions(view), (std::vector<QString> { "Name", "Enabled", "Distance", "Unit" }));
    view.SetShowColumnsSettings({ S::SColSet_Distance, S::SColSet_AmplitudeValue });
    EXPECT_EQ(
        HeaderCaptions(view), (std::vector<QString> { "Name", "Enabled", "Amplitude", "Unit", "Distance", "Unit" }));

    TThresholdSettings holder(nullptr);
    TThresholdSettingsItem* point = holder.GetThresholdSettingsItems()->AddNewItem(700, true, QStringLiteral("P"), 1);
    point->SetAmplValue(5.0);
    point->SetDistValue(2.0);
    point->SetValueOkValid(true);
    holder.SetValid(true);
    view.SetThresholdSettingsHolder(&holder);
    // The column is looked up by tag because its position changes with the settings, and a search
    // by caption would be ambiguous with two columns named "Unit".
    EXPECT_EQ(view.CellText(0, view.FindColumnByTag(ThresholdColumn::Amplitude)), QStringLiteral("5.000"));
    EXPECT_EQ(view.CellText(0, view.FindColumnByTag(ThresholdColumn::Distance)), QStringLiteral("2.000"));
    view.SetDecimalNum(10);
    EXPECT_EQ(view.CellText(0, view.FindColumnByTag(ThresholdColumn::Distance)), QStringLiteral("2.000"))
        << "more than 9 decimals is ignored";

    // Switching a group off removes its columns; the others keep their texts.
    view.SetShowColumnsSettings({ S::SColSet_AmplitudeValue });
    // One setting controls a value and its unit together: leaving out SColSet_Distance removes
    // both columns.
    EXPECT_EQ(HeaderCaptions(view), (std::vector<QString> { "Name", "Enabled", "Amplitude", "Unit" }));
    EXPECT_EQ(view.CellText(0, view.FindColumnByTag(ThresholdColumn::Amplitude)), QStringLiteral("5.000"));
}

TEST(ThresholdListView, EditGoesThroughTheHostOnACopy)
{
    TThresholdSettings holder(nullptr);
    TThresholdSettingsItems& points = *holder.GetThresholdSettingsItems();
    points.AddNewItem(700, true, QStringLiteral("Start"), 1)->SetADCValue(100);
    points.AddNewItem(701, true, QStringLiteral("Mid"), 1)->SetADCValue(200);
    TThresholdSettingsListView view;
    view.CreateDefaultColumns();
    view.SetThresholdSettingsHolder(&holder);
    view.SetEditModeOn(true);
    ASSERT_EQ(view.ItemCount(), 2);
    EXPECT_EQ(view.CellText(1, 0), QStringLiteral("No.: 02 - Mid"));

    // The handler captures this flag by reference, so the same handler first refuses and then
    // accepts the edit.
    bool report = false;
    // The host writes into the item it is handed and reports through Success. That item is not the
    // point in the list, which is why 999 can be written and still be dropped when Success is
    // false.
    view.OnUserEditItem = [&](TObject*, TThresholdSettingsItem* Item, bool& Success, TShowColumnsSettings) {
        Item->SetADCValue(999);
        Success = report;
    };
    view.StartEditItem();
    EXPECT_EQ(points.GetItem(0)->GetADCValue(), 100) << "a host reporting failure leaves the point unchanged";
    report = true;
    // The same edit is now accepted, and the value 999 is carried over into the list's own point.
    view.StartEditItem();
    EXPECT_EQ(points.GetItem(0)->GetADCValue(), 999);

    // After a change of the point list the old row is selected again.
    view.setCurrentIndex(view.model()->index(1, 0));
    // The test changes only the point list. The view has to notice the new point by itself, take
    // over the new count and keep row 1 current.
    points.AddNewItem(702, true, QStringLiteral("End"), 1);
    EXPECT_EQ(view.ItemCount(), 3);
    EXPECT_EQ(view.currentIndex().row(), 1);

    // The check mark writes Enabled; deleting removes the selected points.
    view.SetItemChecked(2, false);
    EXPECT_FALSE(points.GetItem(2)->GetEnabled());
    // The selection is cleared first so that row 0 is the only selected row when the delete entry
    // is triggered.
    view.DeSelectAll();
    view.SetItemSelected(0, true);
    // Edit mode and a selected row are not enough for deleting: the access settings must allow it
    // as well, so all three points are still there afterwards.
    view.FindEditModeMenuItem(EditModeTag::DelItems)->trigger();
    EXPECT_EQ(points.Count(), 3) << "delete is not in the default access set";
    view.SetThresholdSettingsHolder(nullptr);
    EXPECT_EQ(view.ItemCount(), 0);
}

TEST(TableListView, MovesTheFocusedRowsOwnItemWhenNumbersRepeat)
{
    TEchoInfoStorageHolder store(nullptr);
    TEchoListItems& list = *store.GetEchoList();
    // The distances 1, 2 and 3 serve as the identity of the rows, since the row numbers are made
    // ambiguous below.
    for (double distance : { 1.0, 2.0, 3.0 })
        list.AddNewItem(-1, distance, QStringLiteral("m"), -10.0, QStringLiteral("dB"), QString());
    // Numbers that repeat: a lookup by number would find the first row.
    list.GetItem(0)->SetNoIndex(7);
    list.GetItem(2)->SetNoIndex(7);
    OpenEchoListView view;
    view.CreateDefaultColumns();
    view.SetEchoInfoStorageHolder(&store);
    view.SetEditModeOn(true);
    view.SetItemMoveModeEnabled(true);
    EXPECT_TRUE(view.FindEditModeMenuItem(EditModeTag::MoveItemUp)->isVisible());

    view.setCurrentIndex(view.model()->index(2, 0));
    // The menu entry is clicked directly and no popup opens, so the state of the entries is
    // brought up to date by hand after each change of the current row.
    view.UpdateEditModePopupMenuItems();
    // The order 1, 2, 3 becomes 1, 3, 2. A lookup by the number 7 would have found the first row,
    // which cannot move further up, and the list would have stayed unchanged.
    view.EditModeMenuItemClick(view.FindEditModeMenuItem(EditModeTag::MoveItemUp));
    EXPECT_DOUBLE_EQ(list.GetItem(1)->GetDistValue(), 3.0) << "the focused third row moved up";
    EXPECT_DOUBLE_EQ(list.GetItem(0)->GetDistValue(), 1.0);
    // Focus and selection travel with the moved item from row 2 to row 1, so a repeated move would
    // act on the same echo.
    EXPECT_EQ(view.currentIndex().row(), 1);
    EXPECT_TRUE(view.IsItemSelected(1));

    // The first row moved up stays first, focused and selected.
    view.setCurrentIndex(view.model()->index(0, 0));
    view.UpdateEditModePopupMenuItems();
    view.EditModeMenuItemClick(view.FindEditModeMenuItem(EditModeTag::MoveItemUp));
    EXPECT_DOUBLE_EQ(list.GetItem(0)->GetDistValue(), 1.0);
    EXPECT_EQ(view.currentIndex().row(), 0);
    EXPECT_TRUE(view.IsItemSelected(0));

    // Renumbering gives 1 to n in display order.
    view.SetShowRenumberingMenu(true);
    // Renumbering needs its access right in addition to the visible menu entry. The right is added
    // to the present set, because assigning it alone would take away the others.
    view.SetEditModeOnAccessSettings(
        view.GetEditModeOnAccessSettings() + TEditModeOnAccessSettings { TEditModeOnAccessSetting::emas_Renumbering });
    view.UpdateEditModePopupMenuItems();
    view.EditModeMenuItemClick(view.FindEditModeMenuItem(EditModeTag::Renumbering));
    EXPECT_EQ(view.CellText(2, 0), QStringLiteral("03"));
}

TEST(TableListView, AFreedRowListLeavesTheListEmpty)
{
    OpenEchoListView view;
    view.CreateDefaultColumns();
    view.SetStatusColumnOn(true);
    // FindColumnByTag answers a negative number for a column that is not there, so zero or more
    // means found.
    EXPECT_GE(view.FindColumnByTag(EchoListColumn::Status), 0);
    auto list = std::make_unique<TEchoListItems>(nullptr);
    list->AddNewItem(1.0, -5.0, QStringLiteral("near"));
    // The view gets only a plain pointer and the unique_ptr keeps the ownership, which lets the
    // test free the list while it is still being shown.
    view.SetBaseTableItems(list.get());
    ASSERT_EQ(view.ItemCount(), 1);
    EXPECT_EQ(view.CellText(0, view.FindColumnByTag(EchoListColumn::Status)), QStringLiteral("near"));
    // Check all works only on a bound holder, not on a row list.
    view.CheckedAll();
    EXPECT_FALSE(list->GetItem(0)->GetChecked());

    list.reset();
    // The cell is read straight after the list is gone, before any repaint or event. The view must
    // already know that its rows no longer exist, or it would read freed memory.
    EXPECT_EQ(view.CellText(0, 0), QString()) << "a freed list answers no rows";
    // Rendering the view into a pixmap runs the paint code against the freed list; the row count
    // is checked after that.
    view.grab();
    EXPECT_EQ(view.ItemCount(), 0);
    view.SetStatusColumnOn(false);
    EXPECT_LT(view.FindColumnByTag(EchoListColumn::Status), 0);
}

TEST(EchoListView, HostAddsAndInsertsEchoesWithTheListsUnits)
{
    TEchoInfoStorageHolder store(nullptr);
    TEchoListItems& list = *store.GetEchoList();
    list.SetDistValueUnit(QStringLiteral("ft"), 44);
    list.AddNewItem(-1, 1.0, QStringLiteral("ft"), -10.0, QStringLiteral("dB"), QString());
    list.AddNewItem(-1, 3.0, QStringLiteral("ft"), -30.0, QStringLiteral("dB"), QString());
    OpenEchoListView view;
    view.CreateDefaultColumns();
    view.SetEchoInfoStorageHolder(&store);
    view.SetEditModeOn(true);

    // What the host is offered is stored here and checked after the call, so the handler itself
    // needs no expectations.
    QString offeredUnit;
    int offeredNumber = 0;
    view.OnUserAddItem = [&](TObject*, TEchoListItem* Item, bool& Success) {
        offeredUnit = Item->GetDistUnitStr();
        offeredNumber = Item->GetNoIndex();
        Item->SetDistValue(5.0);
        Item->SetAmplValue(-50.0);
        Success = true;
    };
    view.StartAddNewItem();
    EXPECT_EQ(offeredUnit, QStringLiteral("ft"));
    // The list holds two echoes, so the new one is offered as number 3, and the unit comes from
    // the list rather than from a default.
    EXPECT_EQ(offeredNumber, 3);
    // The size is asserted and not just expected, because the next line reads the third item and
    // needs it to exist.
    ASSERT_EQ(list.GetTableSize(), 3);
    EXPECT_DOUBLE_EQ(list.GetItem(2)->GetDistValue(), 5.0);

    // Insert goes in at the selected row; a refusing host changes nothing.
    view.OnUserInsertItem = [](TObject*, TEchoListItem* Item, bool& Success) {
        Item->SetDistValue(2.0);
        Success = true;
    };
    view.setCurrentIndex(view.model()->index(1, 0));
    // With row 1 current, the distances 1, 3, 5 become 1, 2, 3, 5: the new echo takes the selected
    // place and the others move down.
    view.StartInsertNewItem();
    ASSERT_EQ(list.GetTableSize(), 4);
    EXPECT_DOUBLE_EQ(list.GetItem(1)->GetDistValue(), 2.0);
    view.OnUserEditItem = [](TObject*, TEchoListItem* Item, bool& Success) {
        Item->SetDistValue(99.0);
        Success = false;
    };
    // The handler writes 99 and refuses. The echo at row 1 keeps 2.0, so this edit also works on
    // something other than the list's own item.
    view.StartEditItem();
    EXPECT_DOUBLE_EQ(list.GetItem(1)->GetDistValue(), 2.0);

    // Delete clears the selected rows' contents; deleting empty rows then removes them.
    view.DeSelectAll();
    view.SetItemSelected(1, true);
    view.UpdateEditModePopupMenuItems();
    view.EditModeMenuItemClick(view.FindEditModeMenuItem(EditModeTag::DelItemsContents));
    // Clearing the contents keeps the row in the list and only makes it not valid, which is why
    // its distance is shown as "-".
    EXPECT_FALSE(list.GetItem(1)->GetValueOkValid());
    EXPECT_EQ(view.CellText(1, view.FindColumnByTag(EchoListColumn::Distance)), QStringLiteral("-"));
    view.EditModeMenuItemClick(view.FindEditModeMenuItem(EditModeTag::DelEmptyItems));
    // The number of removed rows is left open. What must hold is that at least one is gone, that
    // the remaining rows are valid and that the view shows the same count as the list.
    ASSERT_LT(list.GetTableSize(), 4);
    for (int i = 0; i < list.GetTableSize(); ++i)
        EXPECT_TRUE(list.GetItem(i)->GetValueOkValid()) << i;
    EXPECT_EQ(view.ItemCount(), list.GetTableSize());
}

TEST(ThresholdListView, EnabledFollowsThePointList)
{
    TThresholdSettings holder(nullptr);
    holder.GetThresholdSettingsItems()->AddNewItem(700, true, QStringLiteral("Start"), 1);
    QWidget window;
    // The view is a child of window but lives on the stack. Being declared later, it is destroyed
    // first and leaves its parent, so window does not try to delete it.
    TThresholdSettingsListView view(&window);
    view.setEnabled(false);
    EXPECT_TRUE(view.isEnabled()) << "ignored while no point list is bound";
    // A window disabled around the list still reaches it, and lets go again.
    window.setEnabled(false);
    EXPECT_FALSE(view.isEnabled());
    window.setEnabled(true);
    EXPECT_TRUE(view.isEnabled());
    view.SetCheckEnabledState(false);
    view.setEnabled(false);
    EXPECT_FALSE(view.isEnabled()) << "without the check the list takes any state";
    // The list is enabled again before the check returns, so the following steps start from an
    // enabled view and each change can be traced to its own call.
    view.setEnabled(true);
    view.SetCheckEnabledState(true);
    view.SetThresholdSettingsHolder(&holder);
    view.setEnabled(false);
    EXPECT_FALSE(view.isEnabled()) << "bound, the list takes the state asked for";
    view.setEnabled(true);
    // The view itself is not touched here: the enabled state of the bound point list alone has to
    // reach it, in both directions.
    holder.GetThresholdSettingsItems()->SetEnabled(false);
    EXPECT_FALSE(view.isEnabled());
    holder.GetThresholdSettingsItems()->SetEnabled(true);
    EXPECT_TRUE(view.isEnabled());
}

TEST(EchoListView, TheSelectedPeakTakesItsColoursInEveryColumn)
{
    TEchoInfoStorageHolder store(nullptr);
    TEchoListItems& list = *store.GetEchoList();
    list.AddNewItem(-1, 1.0, QStringLiteral("m"), -10.0, QStringLiteral("dB"), QString());
    list.AddNewItem(-1, 3.0, QStringLiteral("m"), -30.0, QStringLiteral("dB"), QString());
    list.GetItem(1)->SetSelectedPeak(true);
    OpenEchoListView view;
    view.CreateDefaultColumns();
    view.SetEchoInfoStorageHolder(&store);
    // Colours are written with red in the lowest byte, so 0x0000FFFF is red plus green, which is
    // yellow, and 0x000000FF is pure red.
    view.GetStyleSelectedPeak()->SetColor(0x0000FFFF); // yellow
    view.GetStyleSelectedPeak()->SetTextColor(0x000000FF); // red
    view.resize(400, 150);
    view.show();
    // Selection and current row are both removed, since either could paint over the style of the
    // peak row.
    view.clearSelection();
    view.setCurrentIndex({});

    // Grabs the view anew on each call and examines one pixel line through the middle of the row.
    // It returns the colour near the right end of each column and the number of red pixels found.
    // View coordinates are used directly on the image, which assumes one image pixel per view
    // unit.
    const auto pixels = [&view](int aRow) {
        const QImage image = view.viewport()->grab().toImage();
        const int y = view.visualRect(view.model()->index(aRow, 0)).center().y();
        std::vector<QColor> ends;
        int red = 0;
        for (int column = 0; column < view.header()->count(); ++column) {
            const int left = view.header()->sectionViewportPosition(column);
            // Samples just inside the right edge, where the short texts do not reach: a section
            // starting at 100 with a width of 50 is read at 148.
            ends.push_back(image.pixelColor(left + view.header()->sectionSize(column) - 2, y));
            for (int x = left; x < left + view.header()->sectionSize(column); ++x)
                red += image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 80 ? 1 : 0;
        }
        return std::pair(ends, red);
    };
    const auto [peakEnds, peakRed] = pixels(1);
    for (size_t column = 0; column < peakEnds.size(); ++column)
        EXPECT_EQ(peakEnds[column], QColor(Qt::yellow)) << "column " << column;
    EXPECT_GT(peakRed, 0) << "the peak's text is drawn in its text colour";
    const auto [plainEnds, plainRed] = pixels(0);
    for (size_t column = 0; column < plainEnds.size(); ++column)
        EXPECT_NE(plainEnds[column], QColor(Qt::yellow)) << "column " << column;
    // The plain row has no red pixel at all, so the red counted in the peak row comes from its
    // text colour and not from something both rows share.
    EXPECT_EQ(plainRed, 0);

    // Selected with whole-row selection, the peak row shows the selection.
    view.SetItemSelected(1, true);
    // The third column is compared because with whole-row selection the selection colour must
    // reach beyond the first column.
    EXPECT_NE(pixels(1).first[2], QColor(Qt::yellow));
}

// Each list gives a new, empty holder of its model's type, apart from the one it shows.
TEST(ModelListViews, TheDefaultHolderIsNewAndEmpty)
{
    TThresholdSettingsListView thresholds;
    const std::unique_ptr<TThresholdSettings> points = thresholds.CreateDefaultHolder();
    ASSERT_NE(points, nullptr);
    EXPECT_NE(points.get(), thresholds.GetThresholdSettingsHolder());
    OpenEchoListView echoes;
    const TOwnedObject<TBaseTableHolder> table = echoes.CreateDefaultHolder();
    ASSERT_NE(table, nullptr);
    // Empty means here that no row list is attached to the new holder at all, not that a list
    // without rows is present.
    EXPECT_EQ(table->GetBaseTableItems(), nullptr);
    TEchoInfoParamListView parameters;
    const TOwnedObject<TEchoMapInfoParameters> info = parameters.CreateDefaultHolder();
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info.get(), parameters.GetEchoInfoParamHolder());
}
