/*
 * Tests how a table sizes, numbers, moves, compares and copies its rows, and how it announces what
 * happens to them. A recorder hooks both a registered link and the table's own handlers into one
 * log, and tests empty it between steps to check count and order. A change in a row travels up to
 * the table, which tells links before its own handlers. Bulk operations are wrapped in one begin
 * and end pair, so observers see them as a single change.
 */
#include "TestTable.h"
#include "platform/Clock.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Records every table notification as "who.event" so order and count can be compared.
class TableEvents {
public:
    // Link and table handlers write to the same list, so their relative order can be compared. The
    // prefix "link" or "own" tells the two apart.
    explicit TableEvents(TTestTable& table)
        : link(nullptr)
    {
        link.SetOnChanged([this](TObject*) { log << "link.changed"; });
        link.SetOnBeginUpdate([this](TObject*) { log << "link.begin"; });
        link.SetOnEndUpdate([this](TObject*) { log << "link.end"; });
        link.SetOnEnabledStateChanged([this](TObject*) { log << "link.enabled"; });
        link.SetOnItemChanged([this](TObject*, TBaseTableItem* r) { log << Row("link.item", r); });
        link.SetOnItemAdd([this](TObject*, TBaseTableItem* r) { log << Row("link.add", r); });
        link.SetOnItemDel([this](TObject*, TBaseTableItem* r) { log << Row("link.del", r); });
        link.SetOnItemSelected([this](TObject*, TBaseTableItem* r) { log << Row("link.selected", r); });
        table.RegisterLink(&link);
        table.SetOnChanged([this](TObject*) { log << "own.changed"; });
        table.SetOnBeginUpdate([this](TObject*) { log << "own.begin"; });
        table.SetOnEndUpdate([this](TObject*) { log << "own.end"; });
        table.SetOnEnabledStateChanged([this](TObject*) { log << "own.enabled"; });
        table.SetOnItemAdd([this](TObject*, TBaseTableItem* r) { log << Row("own.add", r); });
        table.SetOnItemDel([this](TObject*, TBaseTableItem* r) { log << Row("own.del", r); });
        table.SetOnItemSelected([this](TObject*, TBaseTableItem* r) { log << Row("own.selected", r); });
    }
    // Row events carry the row's value, read at the moment of the event (the row must be whole).
    static QString Row(const char* what, TBaseTableItem* row)
    {
        return QStringLiteral("%1(%2)").arg(what).arg(static_cast<TTestRow*>(row)->GetValue());
    }
    // Returns the log and empties it, so each check sees the events since the previous call.
    // Calling it without using the result discards events caused by setup.
    QStringList Take()
    {
        QStringList taken = log;
        log.clear();
        return taken;
    }
    TBaseTableEventLinks link;
    QStringList log;
};

TEST(TBaseTableItemsTest, MaximumSizeZeroIsAlwaysFullMinusOneIsUnlimited)
{
    TTestTable table;
    table.SetTableMaxSize(0);
    EXPECT_TRUE(table.TableIsFull());
    EXPECT_EQ(table.Add(), nullptr);
    EXPECT_FALSE(table.AddFromOtherItem(nullptr));
    // Asking for a size does not get round the maximum: with 0 the table stays empty, and no error
    // is raised.
    table.SetTableSize(3);
    EXPECT_EQ(table.Count(), 0);

    table.SetTableMaxSize(-1);
    table.SetTableSize(50);
    EXPECT_EQ(table.Count(), 50);
    EXPECT_NE(table.Add(), nullptr);
    EXPECT_FALSE(table.TableIsFull());

    table.SetTableMaxSize(4); // cuts the table to the new maximum
    EXPECT_EQ(table.Count(), 4);
    EXPECT_TRUE(table.TableIsFull());
    EXPECT_EQ(table.Add(), nullptr);
    // Growth stops at the maximum, so a request for 6 leaves the 4 rows.
    table.SetTableSize(6);
    EXPECT_EQ(table.Count(), 4);
    EXPECT_NE(table.Insert(0), nullptr); // inserting ignores the limit
    EXPECT_EQ(table.Count(), 5);
}

TEST(TBaseTableItemsTest, MinimumSizeKeepsRowsAndGrowsAShortTable)
{
    TTestTable table;
    table.SetTableSize(5);
    table.SetTableMinSize(3);
    EXPECT_EQ(table.Count(), 5);
    // Five rows with a minimum of 3 leave three rows behind. TableIsEmpty is then true although
    // rows exist; TableIsReallyEmpty is the test for no rows at all.
    table.DelAllItems();
    EXPECT_EQ(table.Count(), 3);
    EXPECT_TRUE(table.TableIsEmpty());
    EXPECT_TRUE(table.TableIsMinimalSize());
    EXPECT_FALSE(table.TableIsReallyEmpty());
    // At the minimum size a deletion is refused and reported by false.
    EXPECT_FALSE(table.Delete(0));
    EXPECT_FALSE(table.DelItem(2));
    // A size below the minimum is raised to it, so asking for 1 keeps 3 rows.
    table.SetTableSize(1);
    EXPECT_EQ(table.Count(), 3);

    TTestTable empty;
    // A minimum does not fill a table that has no rows. A table that already has some, such as the
    // one with two rows below, grows to the minimum.
    empty.SetTableMinSize(4);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_FALSE(empty.TableIsEmpty()); // with a minimum, "empty" means at the minimum size

    TTestTable shortTable;
    shortTable.SetTableSize(2);
    // Reset so that just the rows added by the new minimum are counted: from 2 to 4 makes two
    // calls.
    shortTable.InitCalls = 0;
    shortTable.SetTableMinSize(4);
    EXPECT_EQ(shortTable.Count(), 4);
    EXPECT_EQ(shortTable.InitCalls, 2);
}

TEST(TBaseTableItemsTest, GrowingStopsWhenInitNewItemRefusesAndNotifiesAsOneBracket)
{
    TTestTable table;
    TableEvents events(table);
    // The very first new row is refused. It stays in the table, but no further rows are added, so
    // the count is 1 and not 5.
    table.AcceptedInits = 0;
    table.SetTableSize(5);
    EXPECT_EQ(table.Count(), 1);
    QStringList log = events.Take();
    EXPECT_EQ(log.first(), "link.begin");
    EXPECT_EQ(log.count("own.end"), 1);
    EXPECT_EQ(log.count("own.changed"), 2); // the bracket's own, then the size change
    // The last change report must come after the bracket has closed, when the table is at its
    // final size.
    EXPECT_LT(log.indexOf("own.end"), log.lastIndexOf("own.changed"));

    // A negative size and the size the table already has both do nothing, so no bracket is opened
    // either.
    table.SetTableSize(-1);
    table.SetTableSize(1);
    EXPECT_TRUE(events.Take().isEmpty());
}

TEST(TBaseTableItemsTest, RowsAreNumberedOnAddAndRenumbered)
{
    TTestTable table;
    table.SetTableSize(3);
    EXPECT_EQ(table.Numbers(), std::vector<int>({ 1, 2, 3 }));
    // Deleting leaves a gap in the numbers until ReNumbering is called.
    EXPECT_TRUE(table.Delete(1));
    EXPECT_EQ(table.Numbers(), std::vector<int>({ 1, 3 }));
    // FoundItem searches by row number, not by index: number 3 now sits at index 1, and number 2
    // is gone.
    EXPECT_EQ(table.FoundItem(3), table.GetItem(1));
    EXPECT_EQ(table.FoundItem(2), nullptr);
    table.ReNumbering();
    EXPECT_EQ(table.Numbers(), std::vector<int>({ 1, 2 }));
    // An inserted row stays unnumbered and the other rows keep their numbers.
    table.Insert(0);
    EXPECT_EQ(table.Numbers(), std::vector<int>({ -1, 1, 2 }));
    // A negative number reads back as -1, the mark for no number.
    table.GetItem(0)->SetNoIndex(-5);
    EXPECT_EQ(table.GetItem(0)->GetNoIndex(), -1);
}

TEST(TBaseTableItemsTest, MovesStopAtTheEndsOfTheTable)
{
    TTestTable table;
    table.SetTableSize(5);
    TBaseTableItem* third = table.GetItem(2);
    // From index 2 a move of 5 would pass the start, so the row stops at index 0.
    table.MoveItemUp(third, 5);
    EXPECT_EQ(third->GetIndex(), 0);
    table.MoveItemDown(third, 2);
    EXPECT_EQ(third->GetIndex(), 2);
    table.MoveItemDown(third, 99);
    EXPECT_EQ(third->GetIndex(), 4);
    // Zero steps and a null row are both ignored.
    table.MoveItemUp(third, 0);
    table.MoveItemUp(nullptr, 1);
    EXPECT_EQ(third->GetIndex(), 4);
    table.MoveItemUp(1, 1); // by row number: row 1 is already first
    EXPECT_EQ(table.FoundItem(1)->GetIndex(), 0);
    table.MoveItemDown(1, 1);
    EXPECT_EQ(table.FoundItem(1)->GetIndex(), 1);
    // No row has number 42, so nothing moves.
    table.MoveItemDown(42, 1);
    // Row 3 went to the front, back to the middle and then to the end, giving 1, 2, 4, 5, 3.
    // Moving row 1 down by one then gives 2, 1, 4, 5, 3.
    EXPECT_EQ(table.Numbers(), std::vector<int>({ 2, 1, 4, 5, 3 }));
}

TEST(TBaseTableItemsTest, BulkOperationsWorkInOneBracketAndSkipRefusedDeletions)
{
    TTestTable table;
    table.AddValidRows(6);
    // Two of the six rows lose their valid mark, which leaves the four counted by ValidItemCount
    // below.
    table.GetItem(1)->SetValueOkValid(false);
    table.GetItem(4)->SetValueOkValid(false);
    TableEvents events(table);

    // No row is selected yet, so inverting selects all six, and that takes one bracket. Row 0 is
    // then taken out, leaving five selected.
    table.SelectInvert();
    EXPECT_EQ(events.Take().count("own.end"), 1);
    table.GetItem(0)->SetSelected(false);
    table.CheckedAll();
    EXPECT_EQ(table.GetCheckedItemNum(), 6);
    table.CheckedInvert();
    EXPECT_EQ(table.GetCheckedItemNum(), 0);
    EXPECT_EQ(table.ValidItemCount(), 4);

    // Clears the five selected rows; row 0 alone keeps its valid value.
    table.ClearAllSelectedItemsValue();
    EXPECT_EQ(table.ValidItemCount(), 1);
    table.SetTableMinSize(4);
    events.Take();
    table.DelEmptyItems(); // five empty rows, the minimum keeps four
    EXPECT_EQ(table.Count(), 4);
    QStringList log = events.Take();
    EXPECT_EQ(log.count("own.begin"), 1);
    EXPECT_EQ(log.count("own.changed"), 1);

    // Without this the minimum of 4 would refuse the deletions that follow.
    table.SetTableMinSize(0);
    table.DeSelectAll();
    table.GetItem(1)->SetSelected(true);
    // Removing the row at index 1 first would shift this one to index 2, so two remaining rows
    // show that the deletion copes with moving indexes.
    table.GetItem(3)->SetSelected(true);
    table.DelAllSelectedItems();
    EXPECT_EQ(table.Count(), 2);
    // No selected row is left, which is reported as -1.
    EXPECT_EQ(table.SelectedIndex(), -1);
    table.DelAllItems();
    EXPECT_TRUE(table.TableIsReallyEmpty());
}

TEST(TBaseTableItemsTest, NotificationsReachLinksBeforeTheTablesOwnEvents)
{
    TTestTable table;
    TableEvents events(table);
    auto* row = static_cast<TTestRow*>(table.Add());
    QStringList log = events.Take();
    // Just the first two entries are compared, because further events follow an addition. The
    // value 0 shows a fresh row that can already be read.
    EXPECT_EQ(log.mid(0, 2), QStringList({ "link.add(0)", "own.add(0)" }));

    row->SetValue(5);
    // One edit gives the link a row event and a table event, and the table's own handler comes
    // last.
    EXPECT_EQ(events.Take(), QStringList({ "link.item(5)", "link.changed", "own.changed" }));

    table.SetEnabled(false);
    // The state is already off, so the second call adds no events.
    table.SetEnabled(false);
    EXPECT_EQ(events.Take(), QStringList({ "link.enabled", "own.enabled" }));

    table.Delete(0);
    log = events.Take();
    EXPECT_EQ(log.mid(0, 2), QStringList({ "link.del(5)", "own.del(5)" })); // the row is still whole

    table.UnRegisterLink(&events.link);
    table.Add();
    // The table's own handlers keep reporting; just the link falls silent.
    EXPECT_FALSE(events.Take().join(',').contains("link."));
}

TEST(TBaseTableItemsTest, SelectingARowTellsTheTableOnceAfterTheRowsOwnChange)
{
    TTestTable table;
    table.AddValidRows(2);
    TableEvents events(table);
    // The row's own handler writes to the shared log, so its place among the table's events can be
    // checked.
    table.GetItem(1)->SetOnChanged(
        [&](TObject*, int index) { events.log << QStringLiteral("row.changed(%1)").arg(index); });
    table.GetItem(1)->SetSelected(true);
    // Selecting a selected row is no change, so the counts below stay at one. The 20 is the value
    // of the second row.
    table.GetItem(1)->SetSelected(true);
    QStringList log = events.Take();
    EXPECT_EQ(log.count("own.selected(20)"), 1);
    EXPECT_EQ(log.count("link.selected(20)"), 1);
    EXPECT_LT(log.indexOf("row.changed(1)"), log.indexOf("link.selected(20)"));
    EXPECT_LT(log.indexOf("link.selected(20)"), log.indexOf("own.selected(20)"));
}

TEST(TBaseTableItemsTest, ModifiedAndTimeStampsFollowTheLastChangedRow)
{
    TManualClock manualClock(45000.0);
    TManualClock& clock = manualClock;
    // Installed before the rows are added, so their first stamps are exactly 45000.0.
    SetClock(&clock);
    TTestTable table;
    EXPECT_FALSE(table.GetModified());
    table.AddValidRows(2);
    EXPECT_TRUE(table.GetModified());
    table.SetModified(false);
    bool modifiedSeenByObserver = false;
    // Reads the flag inside the handler, which proves that the table is marked as modified before
    // observers are told.
    table.SetOnChanged([&](TObject*) { modifiedSeenByObserver = table.GetModified(); });
    clock.AdvanceMs(5000);
    table.Row(1)->SetValue(99);
    EXPECT_TRUE(modifiedSeenByObserver);
    EXPECT_EQ(table.GetLastChanged(), clock.Now());
    EXPECT_EQ(table.GetLastValuesChanged(), clock.Now());
    const TDateTime valueTime = clock.Now();
    clock.AdvanceMs(5000);
    // A check mark is a change but not a value change. The table now takes both stamps from row 0,
    // so its value stamp goes back from valueTime to 45000.0; it is not the latest stamp of the
    // whole table.
    table.Row(0)->SetChecked(true);
    EXPECT_EQ(table.GetLastChanged(), clock.Now());
    EXPECT_EQ(table.GetLastValuesChanged(), 45000.0); // row 0's value changed when it was added
    EXPECT_LT(table.GetLastValuesChanged(), valueTime);
    table.DelAllItems();
    EXPECT_FALSE(table.GetModified()); // an empty table is never modified
    // The clock is a local object, so it must be uninstalled before the test returns.
    SetClock(nullptr);
}

TEST(TBaseTableItemsTest, TablesCompareBySizeAndRows)
{
    TTestTable a, b;
    // Two empty tables count as equal, while a null table never matches.
    EXPECT_TRUE(a.TablesCompareIsOk(&b));
    EXPECT_FALSE(a.TablesCompareIsOk(nullptr));
    EXPECT_FALSE(a.TablesCompareIsOk());
    a.SetTableSize(3);
    EXPECT_FALSE(a.TablesCompareIsOk(&b));
    b.SetTableSize(3);
    EXPECT_TRUE(a.TablesCompareIsOk(&a, &b));
    // One differing row number is enough to make tables of equal size differ.
    b.GetItem(2)->SetNoIndex(7);
    EXPECT_FALSE(a.TablesCompareIsOk(&b));
    // Two missing rows are equal; a row and a missing row differ.
    EXPECT_FALSE(a.ItemsDiffer(nullptr, nullptr));
    EXPECT_TRUE(a.ItemsDiffer(a.GetItem(0), nullptr));
}

TEST(TBaseTableItemsTest, AssignCopiesSettingsStatesAndRows)
{
    TTestTable source;
    source.AddValidRows(3);
    source.SetTableMaxSize(8);
    source.SetTableMinSize(2);
    source.SetSavedTableSize(3);
    source.SetEnabled(false);
    source.SetDuplicates(TDuplicates::dupError);
    source.GetAutoTableCheckSettings()->SetCheckTableSize(true);
    source.Row(1)->SetItemOkDownloaded();
    source.Row(2)->SetStatus("bad");

    TTestTable dest;
    // Starts with more rows than the source, so a count of 3 afterwards shows that Assign replaces
    // the rows and does not append to them.
    dest.AddValidRows(5);
    dest.Assign(&source);
    EXPECT_EQ(dest.Count(), 3);
    EXPECT_EQ(dest.Row(2)->GetValue(), 30);
    EXPECT_EQ(dest.Row(2)->GetStatus(), "bad");
    EXPECT_EQ(dest.Numbers(), source.Numbers());
    EXPECT_EQ(dest.GetDownloadedItemNum(), 1);
    EXPECT_EQ(dest.GetTableMaxSize(), 8);
    EXPECT_EQ(dest.GetTableMinSize(), 2);
    EXPECT_EQ(dest.GetSavedTableSize(), 3);
    // The source was disabled before copying, and the setting comes over with the rest.
    EXPECT_FALSE(dest.GetEnabled());
    EXPECT_EQ(dest.GetDuplicates(), TDuplicates::dupError);
    EXPECT_TRUE(dest.GetAutoTableCheckSettings()->GetCheckTableSize());
    // Taking over another table's content counts as a modification of the destination.
    EXPECT_TRUE(dest.GetModified());
    EXPECT_TRUE(dest.TablesCompareIsOk(&source));
}

TEST(TBaseTableItemsTest, SavedSizeAndUnitCodeTableReachTheRows)
{
    TTestTable table;
    table.SetTableSize(2);
    table.GetAutoTableCheckSettings()->SetCheckTableSize(true);
    // With the size check on, two rows against a saved size not yet set to 2 count as a change.
    EXPECT_TRUE(table.GetTableItemsChangedState());
    // The call returns false here but still stores the current size, which ends the changed state.
    EXPECT_FALSE(table.SetTableAllItemsValueOkSaved());
    EXPECT_EQ(table.GetSavedTableSize(), 2);
    EXPECT_FALSE(table.GetTableItemsChangedState());
    EXPECT_FALSE(table.SetTableAllItemsValueToSaved());

    // The setting reaches the rows already present and is also given to rows added later.
    table.SetAutoUnitDimByUnitCode(true);
    EXPECT_TRUE(table.GetItem(1)->GetAutoUnitStrByUnitCodeOn());
    EXPECT_TRUE(table.Add()->GetAutoUnitStrByUnitCodeOn());
}

} // namespace
