/*
 * Exercises a TVMTHolder table of input/output rows through its public calls, with GoogleTest. A
 * fixture gives each test a fresh empty table, and a recorder can turn the callbacks of the table
 * and a registered link into strings, so a test compares the order of notifications as one list.
 * The tests depend on row order and on the difference between a row's place, counted from 0, and
 * its number, counted from 1. Several continue from the state left by their earlier steps, so
 * moving a line inside a test changes what the later expectations mean.
 */
#include "OlderParamsTestSupport.h"

#include "params/TVMTHolder.h"
#include "platform/TXmlDocument.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using VMTContainer::TTableCheckError;

struct TRow {
    float Input;
    float Output;
};

// Records a table's link and events, in call order.
struct TTableRecorder {
    TVMTHolderEventsLink Link { nullptr };
    QStringList Calls;

    // Every callback captures this recorder's address and the table is given the address of Link,
    // so a recorder must stay where it was built and not be copied or moved. Rows filled in before
    // construction leave no trace in Calls.
    explicit TTableRecorder(TVMTHolder* Table)
    {
        Link.SetOnChanged([this](TObject*) { Calls << QStringLiteral("link changed"); });
        Link.SetOnItemChanged(
            [this](TObject*, int32_t index, TVMTItem*) { Calls << QStringLiteral("link item %1").arg(index); });
        Link.SetOnItemAdd(
            [this](TObject*, int32_t index, TVMTItem*) { Calls << QStringLiteral("link add %1").arg(index); });
        Link.SetOnItemInsert(
            [this](TObject*, int32_t index, TVMTItem*) { Calls << QStringLiteral("link insert %1").arg(index); });
        Link.SetOnItemDel([this](TObject*, int32_t index) { Calls << QStringLiteral("link del %1").arg(index); });
        Link.SetOnItemSelected(
            [this](TObject*, TVMTItem* row) { Calls << QStringLiteral("link selected %1").arg(row->GetIndex()); });
        Link.SetOnBeginUpdate([this](TObject*) { Calls << QStringLiteral("link begin"); });
        Link.SetOnEndUpdate([this](TObject*) { Calls << QStringLiteral("link end"); });
        Link.SetOnEnabledStateChanged([this](TObject*) { Calls << QStringLiteral("link enabled"); });
        Table->RegisterLink(&Link);
        // The table's own events are logged without the "link" prefix. No table handler is set
        // here for inserts, selection, update brackets or the enabled state, so those show up in
        // Calls as link entries alone.
        Table->SetOnChanged([this](TObject*) { Calls << QStringLiteral("changed"); });
        Table->SetOnItemChanged(
            [this](TObject*, int32_t index, TVMTItem*) { Calls << QStringLiteral("item %1").arg(index); });
        Table->SetOnItemAdd(
            [this](TObject*, int32_t index, TVMTItem*) { Calls << QStringLiteral("add %1").arg(index); });
        Table->SetOnItemDel([this](TObject*, int32_t index) { Calls << QStringLiteral("del %1").arg(index); });
    }
};

class TVMTHolderTest : public ::testing::Test {
protected:
    // Appends to whatever rows exist. ASSERT_NE needs a void function and on failure leaves just
    // Fill, so the calling test carries on with fewer rows.
    void Fill(std::initializer_list<TRow> Rows)
    {
        for (const TRow& row : Rows)
            ASSERT_NE(Table->AddNewItem(QString(), row.Input, row.Output), nullptr);
    }

    std::unique_ptr<TVMTHolder> Table = std::make_unique<TVMTHolder>(nullptr);
};

TEST_F(TVMTHolderTest, MaximumSizeLimitsTheRows)
{
    EXPECT_FALSE(Table->TableIsFull());
    // Zero is a real limit, not "unlimited": even the empty table counts as full and both ways of
    // adding return null.
    Table->SetTableMaxSize(0);
    EXPECT_TRUE(Table->TableIsFull());
    EXPECT_EQ(Table->Add(), nullptr);
    EXPECT_EQ(Table->AddNewItem(QString(), 1, 2), nullptr);

    // A maximum of -1 lifts the limit, so all five rows fit. Lowering it to 3 afterwards cuts rows
    // from the end: inputs 1 to 5 become 1 to 3.
    Table->SetTableMaxSize(-1);
    Fill({ { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 } });
    Table->SetTableMaxSize(3);
    ASSERT_EQ(Table->GetTableSize(), 3);
    EXPECT_EQ(Table->GetLastItem()->GetInputValue(), 3.0f);
    EXPECT_TRUE(Table->TableIsFull());
    EXPECT_EQ(Table->Insert(0), nullptr);

    Table->SetTableSize(5); // beyond the maximum: nothing
    EXPECT_EQ(Table->GetTableSize(), 3);
    Table->SetTableSize(1);
    EXPECT_EQ(Table->GetTableSize(), 1);
    // A negative size is ignored and the single row stays.
    Table->SetTableSize(-2);
    EXPECT_EQ(Table->GetTableSize(), 1);
}

// One table and the expected result of its check. WrongRow is the place of the row handed to the
// check handler; a passing table also hands over row 0, so a value of 0 does not by itself mean a
// fault.
struct TCheckRow {
    std::vector<TRow> Rows;
    bool Ok;
    TTableCheckError Error;
    int WrongRow; // -1: none
};

class TTableCheckTest : public TVMTHolderTest, public ::testing::WithParamInterface<TCheckRow> { };

TEST_P(TTableCheckTest, DecidesWhetherTheTableMayBeSent)
{
    const TCheckRow& row = GetParam();
    for (const TRow& r : row.Rows)
        Table->AddNewItem(QString(), r.Input, r.Output);
    TTableCheckError error = TTableCheckError::tce_NoError;
    TVMTItem* reported = nullptr;
    // The handler copies out the row and leaves the result and error alone, so the expectations
    // below see the table's own verdict. If no row is handed over, reported stays null and is
    // compared as -1.
    Table->SetOnTableCheckIsOk([&](TObject*, bool&, TTableCheckError&, TVMTItem*& wrong) { reported = wrong; });
    EXPECT_EQ(Table->TableCheckIsOk(error, true), row.Ok);
    EXPECT_EQ(error, row.Error);
    EXPECT_EQ(reported ? reported->GetIndex() : -1, row.WrongRow);
    // A failed check leaves exactly the wrong row selected; a passed check selects none, although
    // a row was handed to the handler.
    for (int i = 0; i < Table->GetTableSize(); ++i)
        EXPECT_EQ(Table->GetItem(i)->GetSelected(), !row.Ok && i == row.WrongRow) << i;
}

// Both columns must rise strictly: inputs 0, 10, 10 fail at row 2 on the repeated 10. When both
// columns stall, as in {0, 0}, {0, 0}, the input error is the one reported. Order alone is not
// enough: {-1, 0}, {0, 1} rises in both columns and is still refused at row 0, while {0, 0}, {1,
// 1} passes.
INSTANTIATE_TEST_SUITE_P(Tables, TTableCheckTest,
    ::testing::Values(TCheckRow { { { 0, 0 }, { 10, 100 }, { 20, 200 } }, true, TTableCheckError::tce_NoError, 0 },
        TCheckRow { { { 0, 0 }, { 10, 100 }, { 10, 200 } }, false,
            TTableCheckError::tce_TableInputFieldsNotMonotonIncrescen, 2 },
        TCheckRow { { { 0, 0 }, { 10, 100 }, { 20, 90 } }, false,
            TTableCheckError::tce_TableOutputFieldsNotMonotonIncrescen, 2 },
        TCheckRow { { { 0, 0 }, { 0, 0 } }, false, TTableCheckError::tce_TableInputFieldsNotMonotonIncrescen, 1 },
        TCheckRow { { { 0, 5 }, { 1, 0 } }, false, TTableCheckError::tce_TableOutputFieldsNotMonotonIncrescen, 1 },
        TCheckRow { { { -1, 0 }, { 0, 1 } }, false, TTableCheckError::tce_TableItemsIsAllZero, 0 },
        TCheckRow { { { 0, 0 }, { 1, 1 } }, true, TTableCheckError::tce_NoError, 0 },
        TCheckRow { { { 0, 5 } }, false, TTableCheckError::tce_TableItemsIsAllZero, 0 },
        // A single row never passes and says so.
        TCheckRow { { { 5, 50 } }, false, TTableCheckError::tce_TableIsWrongErrorNotDefined, 0 },
        TCheckRow { {}, false, TTableCheckError::tce_TableIsEmpty, -1 }));

TEST_F(TVMTHolderTest, PassingTableSelectsNothing)
{
    Fill({ { 0, 0 }, { 10, 100 } });
    // Selected by hand before the check, to show that a passing check does not clear an existing
    // selection either.
    Table->GetItem(1)->SetSelected(true);
    EXPECT_TRUE(Table->TableCheckIsOk(true));
    EXPECT_TRUE(Table->GetItem(1)->GetSelected());
}

TEST_F(TVMTHolderTest, EmptyRowsGoBeforeTheCheckAndTheHandlerHasTheLastWord)
{
    Fill({ { 0, 0 }, { 10, 100 }, { 20, 200 } });
    Table->GetItem(1)->SetValueOkValid(false);
    Table->GetItem(1)->SetInputValue(50); // a changed value marks the row valid again
    EXPECT_TRUE(Table->GetItem(1)->GetValueOkValid());
    // Setting the input made the row valid again, so it has to be marked invalid once more for the
    // check to remove it.
    Table->GetItem(1)->SetValueOkValid(false);
    // Passing proves that the removal comes first: with the middle row still there the inputs
    // would run 0, 50, 20 and fail. What remains is {0, 0}, {20, 200}.
    EXPECT_TRUE(Table->TableCheckIsOk(false));
    EXPECT_EQ(Table->GetTableSize(), 2);

    // The handler gets the result and error by reference after the table has decided, so it can
    // turn a pass into a failure. It leaves the row argument alone, and row 0 ends up selected.
    Table->SetOnTableCheckIsOk([](TObject*, bool& ok, TTableCheckError& error, TVMTItem*&) {
        ok = false;
        error = TTableCheckError::tce_TableFirstItemIsZero;
    });
    TTableCheckError error = TTableCheckError::tce_NoError;
    EXPECT_FALSE(Table->TableCheckIsOk(error, true));
    EXPECT_EQ(error, TTableCheckError::tce_TableFirstItemIsZero);
    EXPECT_TRUE(Table->GetItem(0)->GetSelected());

    Table->SetAutoRemoveEmptyItemsBeforeCheckTable(false);
    Table->GetItem(1)->SetValueOkValid(false);
    // The result is ignored because the handler above still forces a failure; what counts is that
    // the invalid row survives once automatic removal is off.
    Table->TableCheckIsOk(false);
    EXPECT_EQ(Table->GetTableSize(), 2);
}

TEST_F(TVMTHolderTest, ChangesInsideAnUpdateEndInOneNotification)
{
    // Filled before the recorder exists, so the ten additions do not appear in Calls.
    Fill({ { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 }, { 6, 6 }, { 7, 7 }, { 8, 8 }, { 9, 9 }, { 10, 10 } });
    TTableRecorder recorder(Table.get());
    Table->BeginUpdate();
    for (int i = 0; i < 10; ++i)
        Table->GetItem(i)->SetOutputValue(100.0f * i);
    Table->EndUpdate();
    // Ten changed rows collapse into one "changed" pair, sent before the link hears the end of the
    // update.
    EXPECT_EQ(recorder.Calls, QStringList({ "link begin", "link changed", "changed", "link end" }));

    recorder.Calls.clear();
    // A bracket with no change inside reports its begin and end but no "changed".
    Table->BeginUpdate();
    Table->EndUpdate();
    EXPECT_EQ(recorder.Calls, QStringList({ "link begin", "link end" }));
    // An EndUpdate without a matching BeginUpdate is ignored: Calls keeps its two entries.
    Table->EndUpdate();
    EXPECT_EQ(recorder.Calls.size(), 2);
}

TEST_F(TVMTHolderTest, RowChangesAddsAndDeletesNotifyLinksThenEvents)
{
    Fill({ { 1, 10 }, { 2, 20 } });
    TTableRecorder recorder(Table.get());
    Table->GetItem(1)->SetStatus(QStringLiteral("checked"));
    TVMTItem* added = Table->Add();
    // The third row sits at place 2 but carries number 3.
    EXPECT_EQ(added->GetNoIndex(), 3);
    Table->Insert(0);
    Table->DelItem(1);
    // The table has three rows here, so place 7 does not exist and the call leaves no entry in
    // Calls.
    Table->DelItem(7);
    Table->GetItem(0)->SetSelected(true);
    Table->SetEnabled(false);
    // Repeating the same state notifies nobody, which is why "link enabled" is expected once.
    Table->SetEnabled(false);
    EXPECT_EQ(recorder.Calls,
        QStringList({ "link item 1", "item 1", "link add 2", "add 2", "link insert 0", "link del 1", "del 1",
            "link selected 0", "link item 0", "item 0", "link enabled" }));

    // Inside a row's own update only the selection reaches the table at once.
    recorder.Calls.clear();
    TVMTItem* row = Table->GetItem(1);
    row->BeginUpdate();
    row->SetInputValue(7);
    row->SetSelected(true);
    EXPECT_EQ(recorder.Calls, QStringList({ "link selected 1" }));
    // Closing the row's update sends one item notification for the value and the selection
    // together, and the selection is not announced again.
    row->EndUpdate();
    EXPECT_EQ(recorder.Calls, QStringList({ "link selected 1", "link item 1", "item 1" }));
}

TEST_F(TVMTHolderTest, NewRowsTakeTheTableUnits)
{
    // The argument order is input text, input code, output code, output text, so the two codes
    // stand side by side in the middle.
    Table->SetInputAndOutputDimUnit(QStringLiteral("m"), 45, 43, QStringLiteral("m3"));
    TVMTItem* first = Table->AddNewItem(QStringLiteral("new"), 1, 10);
    EXPECT_EQ(first->GetInputDimStr(), QStringLiteral("m"));
    EXPECT_EQ(first->GetInputDimCode(), 45);
    EXPECT_EQ(first->GetOutputDimStr(), QStringLiteral("m3"));
    EXPECT_EQ(first->GetStatus(), QStringLiteral("new"));
    EXPECT_TRUE(first->GetValueOkValid());
    TVMTItem* inserted = Table->InsertNewItem(0, QString(), 0, 0);
    EXPECT_EQ(inserted->GetIndex(), 0);
    EXPECT_EQ(inserted->GetOutputDimCode(), 43);

    // Changing the unit on the table also rewrites it in the rows that already exist, not just in
    // later ones.
    Table->SetOutputDimStr(QStringLiteral("l"));
    EXPECT_EQ(Table->GetItem(0)->GetOutputDimStr(), QStringLiteral("l"));
    EXPECT_EQ(Table->GetItem(1)->GetOutputDimStr(), QStringLiteral("l"));
    EXPECT_EQ(Table->GetOutputDimStr(), QStringLiteral("l"));
    // A single row may differ from the table's units: row 1 now has "ft". With two rows, place 5
    // is refused with false.
    EXPECT_TRUE(Table->UpdateItem(1, 2, QStringLiteral("ft"), 20, QStringLiteral("gal"), QStringLiteral("s")));
    EXPECT_EQ(Table->GetItem(1)->GetInputDimStr(), QStringLiteral("ft"));
    EXPECT_FALSE(Table->UpdateItem(5, 2, QStringLiteral("ft"), 20, QStringLiteral("gal"), QString()));
}

TEST_F(TVMTHolderTest, AutomaticUnitModeTakesTextsFromCodes)
{
    Fill({ { 1, 1 } });
    TVMTItem* row = Table->GetItem(0);
    // With the mode off, setting a code leaves the text empty; switching the mode on then fills in
    // the text of rows already present.
    row->SetInputDimCode(244);
    EXPECT_EQ(row->GetInputDimStr(), QString());
    Table->SetAutoUnitDimByUnitCode(true);
    EXPECT_EQ(row->GetInputDimStr(), QStringLiteral("dB"));
    // Going through 0 makes the second call a real change of code, so the text has to be derived
    // again.
    row->SetInputDimCode(0);
    row->SetInputDimCode(244);
    EXPECT_EQ(row->GetInputDimStr(), QStringLiteral("dB"));
    // While the mode is on the code decides the text, so a typed text has no effect.
    row->SetInputDimStr(QStringLiteral("typed"));
    EXPECT_EQ(row->GetInputDimStr(), QStringLiteral("dB"));
    EXPECT_TRUE(Table->Add()->GetAutoUnitByUnitCodeOn());
}

TEST_F(TVMTHolderTest, MovingSelectingAndNumbering)
{
    Fill({ { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 } });
    TTableRecorder recorder(Table.get());
    TVMTItem* last = Table->GetItem(3);
    Table->MoveItemUp(last, 2);
    EXPECT_EQ(last->GetIndex(), 1);
    // Moves stop at the ends of the table: 10 steps up from place 1 end at place 0.
    Table->MoveItemUp(last, 10);
    EXPECT_EQ(last->GetIndex(), 0);
    Table->MoveItemUp(last, 1); // no movement, no notification
    // The numbers now stand in the order 4, 1, 2, 3. Number 2 is at place 2, and five steps down
    // stop at the last place, 3.
    Table->MoveItemDown(2, 5); // by number
    EXPECT_EQ(Table->FoundItem(2)->GetIndex(), 3);
    // Three of the four calls moved a row. The count matches whole strings, so "link changed" is
    // not included.
    EXPECT_EQ(recorder.Calls.count(QStringLiteral("changed")), 3);

    // Numbers are handed out again by place from 1, while the display name counts from 0, hence 00
    // for the row numbered 1.
    Table->ReNumbering();
    EXPECT_EQ(Table->GetItem(0)->GetNoIndex(), 1);
    EXPECT_EQ(Table->GetItem(3)->GetNoIndex(), 4);
    EXPECT_EQ(Table->GetItem(0)->GetDisplayName(), QStringLiteral("VMT_Item_00"));

    Table->GetItem(1)->SetSelected(true);
    // Inverting selects rows 0, 2 and 3 and frees row 1, so deleting the selected rows leaves one.
    Table->SelectInvert();
    EXPECT_FALSE(Table->GetItem(1)->GetSelected());
    EXPECT_TRUE(Table->GetItem(2)->GetSelected());
    Table->DelAllSelectedItems();
    EXPECT_EQ(Table->GetTableSize(), 1);
    EXPECT_EQ(Table->GetItemWhereMaxInputValue(), Table->GetItem(0));
    Table->DelAllItems();
    EXPECT_TRUE(Table->TableIsEmpty());
    EXPECT_EQ(Table->GetItemWhereMaxOutputValue(), nullptr);
}

// Every row knows its place after inserts, moves and deletions at the front, at the back and in between,
// and deletions report the place the row had.
TEST_F(TVMTHolderTest, RowsKeepTheirPlacesThroughInsertsMovesAndDeletes)
{
    Fill({ { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 }, { 6, 6 } });
    TTableRecorder recorder(Table.get());
    // Checks the place both ways, by the table's lookup and by the row's own answer, because the
    // two could drift apart after a shift.
    const auto placesHold = [&] {
        for (int i = 0; i < Table->GetTableSize(); ++i)
            if (Table->IndexOf(Table->GetItem(i)) != i || Table->GetItem(i)->GetIndex() != i)
                return false;
        return true;
    };
    const std::function<void()> steps[] = {
        [&] { Table->Insert(2); },
        [&] { Table->DelItem(0); },
        [&] { Table->DelItem(Table->GetTableSize() - 1); },
        [&] { Table->DelItem(2); },
        [&] { Table->MoveItemDown(Table->GetItem(0), 2); },
        [&] { Table->MoveItemUp(Table->GetItem(3), 3); },
        [&] { Table->Insert(0); },
        [&] { Table->DelItem(0); },
        // Rows added inside a bracket, as a load adds them (their places are found when asked for).
        [&] {
            InUpdate(*Table, [&] {
                for (int i = 0; i < 3; ++i)
                    Table->Add();
            });
        },
        [&] {
            InUpdate(*Table, [&] {
                Table->Add();
                // Asking for a place in the middle of the bracket means places are worked out
                // before the next add and delete, which must not leave them outdated.
                EXPECT_EQ(Table->GetItem(2)->GetIndex(), 2);
                Table->Add();
                Table->DelItem(3);
            });
        },
        [&] { Table->DelItem(4); },
        [&] { Table->MoveItemUp(Table->GetItem(7), 5); },
    };
    // Checked after each step, so a failure stops at the step that caused it and prints the calls
    // recorded so far.
    for (const auto& step : steps) {
        step();
        ASSERT_TRUE(placesHold()) << recorder.Calls.join(QLatin1Char(',')).toStdString();
    }
    EXPECT_EQ(Table->GetTableSize(), 7);
    // DelItem(3) is missing from this list because it ran inside an update, where single deletions
    // are not reported.
    EXPECT_EQ(recorder.Calls.filter(QStringLiteral("link del")),
        QStringList({ "link del 0", "link del 5", "link del 2", "link del 0", "link del 4" }));
    EXPECT_EQ(Table->IndexOf(nullptr), -1);
    // The foreign row has a place of 1 in its own table, which is also a place here, so a lookup
    // that relied on the row's index alone would wrongly find it.
    TVMTHolder other(nullptr);
    for (int i = 0; i < 3; ++i)
        other.Add();
    EXPECT_EQ(Table->IndexOf(other.GetItem(1)), -1);
}

TEST_F(TVMTHolderTest, AssignCopiesTheWholeTable)
{
    Table->SetInputAndOutputDimUnit(QStringLiteral("m"), 45, 43, QStringLiteral("m3"));
    Fill({ { 0, 0 }, { 10, 100 } });
    Table->SetValidState(true);
    TVMTHolder copy(nullptr);
    copy.Assign(Table.get());
    ASSERT_EQ(copy.GetTableSize(), 2);
    EXPECT_EQ(copy.GetItem(1)->GetOutputValue(), 100.0f);
    EXPECT_EQ(copy.GetOutputDimStr(), QStringLiteral("m3"));
    EXPECT_TRUE(copy.GetValid());
    // Assign accepts a general TPersistent, so a source of an unsuitable type is refused at run
    // time with an exception.
    TPersistent other;
    EXPECT_THROW(copy.Assign(&other), EConvertError);
}

TEST_F(TVMTHolderTest, TableElementRoundTrip)
{
    Table->SetInputAndOutputDimUnit(QStringLiteral("m"), 45, 43, QStringLiteral("m3"));
    Fill({ { 0, 0 }, { 1.5f, 10.25f }, { 3, 40 } });
    // An invalid row is left out when writing: the count and the children both come to 2, while
    // the last row keeps its number 3 as ID instead of being renumbered.
    Table->GetItem(1)->SetValueOkValid(false);
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement(QStringLiteral("VMT"));
    ASSERT_TRUE(Table->GetValuesInXmlNode(node, u','));
    EXPECT_EQ(node.AttributeInt(QStringLiteral("Record_Number"), -1), 2);
    EXPECT_EQ(node.Children().size(), 2);
    EXPECT_EQ(node.Children().at(1).Attribute(QStringLiteral("ID")), QStringLiteral("3"));
    // The rows share the table's units, so the unit is written on the table element and not
    // repeated on the row.
    EXPECT_FALSE(node.Children().at(0).HasAttribute(QStringLiteral("InputUnit")));

    TVMTHolder loaded(nullptr);
    ASSERT_TRUE(loaded.LoadValuesFromXmlNode(node, u','));
    ASSERT_EQ(loaded.GetTableSize(), 2);
    EXPECT_EQ(loaded.GetItem(1)->GetOutputValue(), 40.0f);
    EXPECT_EQ(loaded.GetItem(1)->GetNoIndex(), 3);
    EXPECT_EQ(loaded.GetItem(1)->GetOutputDimStr(), QStringLiteral("m3"));
    EXPECT_EQ(loaded.GetInputDimCode(), 45);

    // A count that does not match loads the rows but says so; missing units change nothing.
    node.SetAttributeInt(QStringLiteral("Record_Number"), 5);
    EXPECT_FALSE(loaded.LoadValuesFromXmlNode(node, u','));
    // Two rows, not four: loading replaces the rows already there.
    EXPECT_EQ(loaded.GetTableSize(), 2);
    node.RemoveAttribute(QStringLiteral("InputUnit"));
    // Dropping a row first makes the outcome visible: had the rows been loaded again, the size
    // would be back at 2.
    loaded.DelItem(0);
    EXPECT_FALSE(loaded.LoadValuesFromXmlNode(node, u','));
    EXPECT_EQ(loaded.GetTableSize(), 1);

    // An empty table has nothing to write and reports that with false.
    TVMTHolder empty(nullptr);
    EXPECT_FALSE(empty.GetValuesInXmlNode(node));
}

} // namespace
