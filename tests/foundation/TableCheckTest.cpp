/*
 * Checks how a table turns the codes of its pair check into a verdict, an error, an error code and
 * a selected wrong row. The test table looks its codes up in PairCodes by row indexes instead of
 * comparing values, so a test scripts the outcome it needs; pairs left out count as fine. The
 * tests then follow what surrounds that check: removal of empty rows before it, events before and
 * after it, and automatic runs after changes. CheckCalls tells whether the own check ran at all.
 */
#include "TestTable.h"

#include <gtest/gtest.h>

namespace {

using E = TTableCheckError;
using Codes = std::map<std::pair<int, int>, int>;

// Key for a row checked without a next row: the test table looks up -1 when NextItem is null.
constexpr int Alone = -1;

struct CheckCase {
    const char* name;
    int rows;
    Codes codes; // pair codes by (row, next row or Alone)
    bool ok;
    TTableCheckError error;
    int wrongRow; // the row selected afterwards, -1 for none
    int errorCode;
};

TEST(TableCheckTest, PairCodesGiveTheirErrorAndWrongRow)
{
    // The wrong row is the second of the failing pair: code 7 for rows 1 and 2 selects row 2. The
    // check drops the high bit, so 0x80 | 7, which is 135, acts as 7. Code 1 on the first pair
    // leads to a look at each row alone: codes 2, 6 and 10 for the three rows mean an all-zero
    // table and select row 0, while 3 for the last row lets the table pass. A single fine row
    // still gives false, with no error but with row 0 selected.
    const CheckCase cases[] = {
        { "empty table", 0, {}, false, E::tce_TableIsEmpty, -1, 1 },
        { "one row whose check is fine", 1, {}, false, E::tce_NoError, 0, 0 },
        { "one row that is not fine", 1, { { { 0, Alone }, 5 } }, false, E::tce_TableItemsIsAllZero, 0, 2 },
        { "every pair fine", 4, {}, true, E::tce_NoError, -1, 0 },
        { "input not increasing", 4, { { { 1, 2 }, 7 } }, false, E::tce_TableInputFieldsNotMonotonIncrescen, 2, 4 },
        { "input not decreasing", 3, { { { 0, 1 }, 8 } }, false, E::tce_TableInputFieldsNotMonotonDecreasing, 1, 6 },
        { "output not increasing", 3, { { { 1, 2 }, 11 } }, false, E::tce_TableOutputFieldsNotMonotonIncrescen, 2, 5 },
        { "output not decreasing", 3, { { { 0, 1 }, 12 } }, false, E::tce_TableOutputFieldsNotMonotonDecreasing, 1, 7 },
        { "error code shown", 3, { { { 0, 1 }, 14 } }, false, E::tce_TableIsWrongShowErrorCode, 1, 77 },
        { "high bit ignored", 3, { { { 1, 2 }, 0x80 | 7 } }, false, E::tce_TableInputFieldsNotMonotonIncrescen, 2, 4 },
        { "unnamed code", 3, { { { 0, 1 }, 3 } }, false, E::tce_TableIsWrongErrorNotDefined, 1, 10 },
        { "code above 14", 3, { { { 1, 2 }, 15 } }, false, E::tce_TableIsWrongErrorNotDefined, 2, 10 },
        { "zero row code on the first pair", 3, { { { 0, 1 }, 2 } }, false, E::tce_TableIsWrongErrorNotDefined, 1, 10 },
        { "zero row code after a fine pair", 3, { { { 1, 2 }, 10 } }, false, E::tce_TableIsWrongErrorNotDefined, 2,
            10 },
        { "first item zero, rows not all zero", 3, { { { 0, 1 }, 1 } }, true, E::tce_NoError, -1, 0 },
        { "first item zero, every row zero alone", 3,
            { { { 0, 1 }, 1 }, { { 0, Alone }, 2 }, { { 1, Alone }, 6 }, { { 2, Alone }, 10 } }, false,
            E::tce_TableItemsIsAllZero, 0, 2 },
        { "first item zero, one row not zero alone", 3,
            { { { 0, 1 }, 1 }, { { 0, Alone }, 2 }, { { 1, Alone }, 6 }, { { 2, Alone }, 3 } }, true, E::tce_NoError,
            -1, 0 },
        { "first item zero after a fine pair", 3, { { { 1, 2 }, 1 } }, true, E::tce_NoError, -1, 0 },
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTestTable table;
        table.AddValidRows(c.rows);
        table.PairCodes = c.codes;
        if (c.rows > 1)
            table.GetItem(c.rows - 1)->SetSelected(true); // a stale selection the check must clear
        TTableCheckError error = E::tce_NoError;
        EXPECT_EQ(table.TableCheckIsOk(error, true), c.ok);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(table.GetTableCheckError(), c.error);
        EXPECT_EQ(table.GetTableCheckErrorCode(), c.errorCode);
        if (c.ok)
            EXPECT_EQ(table.GetItem(c.rows - 1)->GetSelected(), true) << "a passed check keeps the selection";
        else
            EXPECT_EQ(table.SelectedIndex(), c.wrongRow);
    }
}

TEST(TableCheckTest, AOneRowTableThatPassesItsCheckKeepsTheCallersErrorValue)
{
    TTestTable table;
    table.AddValidRows(1);
    // A preset other than tce_NoError tells an untouched variable from one set to no error.
    TTableCheckError error = E::tce_TableFirstItemIsNotZero;
    EXPECT_FALSE(table.TableCheckIsOk(error, false));
    EXPECT_EQ(error, E::tce_TableFirstItemIsNotZero);
    EXPECT_EQ(table.SelectedIndex(), -1);
}

TEST(TableCheckTest, EmptyRowsAreRemovedFirstAndTheWrongRowIsOneThatRemains)
{
    TTestTable table;
    table.SetTableSize(1); // an empty first row
    table.AddValidRows(1);
    // Kept as a pointer because the row's index falls from 1 to 0 when the empty row goes.
    TBaseTableItem* survivor = table.GetItem(1);
    TBaseTableItem* seenByEvent = nullptr;
    table.SetOnCheckTableAfterSelfCheck(
        [&](TObject*, bool&, TTableCheckError&, int32_t&, TBaseTableItem*& wrong) { seenByEvent = wrong; });
    EXPECT_FALSE(table.TableCheckIsOk(true));
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(seenByEvent, survivor);
    EXPECT_TRUE(survivor->GetSelected());

    table.SetAutoRemoveEmptyItemsBeforeCheck(false);
    table.Insert(0);
    table.TableCheckIsOk(false);
    EXPECT_EQ(table.Count(), 2);
}

TEST(TableCheckTest, EventsReplaceAndOverrideTheOwnCheck)
{
    TTestTable table;
    table.AddValidRows(3);
    table.PairCodes = { { { 0, 1 }, 7 } };
    // The scripted code 7 would select row 1 with another error; row 2 and code 1234 can only come
    // from this event.
    table.SetOnCheckTableBeforeSelfCheck(
        [&](TObject*, bool& ok, TTableCheckError& error, int32_t& code, TBaseTableItem*& wrong) {
            ok = false;
            error = E::tce_TableIsWrongShowErrorCode;
            code = 1234;
            wrong = table.GetItem(2);
        });
    EXPECT_FALSE(table.TableCheckIsOk(true));
    EXPECT_EQ(table.CheckCalls, 0);
    EXPECT_EQ(table.GetTableCheckErrorCode(), 1234);
    EXPECT_EQ(table.SelectedIndex(), 2);

    table.SetOnCheckTableBeforeSelfCheck(nullptr);
    // This event sees the finished verdict of the own check, here from code 7, and what it writes
    // back becomes the result.
    table.SetOnCheckTableAfterSelfCheck([](TObject*, bool& ok, TTableCheckError& error, int32_t&, TBaseTableItem*&) {
        EXPECT_EQ(error, E::tce_TableInputFieldsNotMonotonIncrescen);
        ok = true;
        error = E::tce_NoError;
    });
    EXPECT_TRUE(table.TableCheckIsOk(true));
    EXPECT_EQ(table.GetTableCheckError(), E::tce_NoError);
    EXPECT_EQ(table.SelectedIndex(), 2); // a passed check selects nothing
}

TEST(TableCheckTest, AutomaticCheckRunsAfterChangesOfAValidTableOnly)
{
    TTestTable table;
    TBaseTableAutoTableCheckSettings* settings = table.GetAutoTableCheckSettings();
    table.AddValidRows(3);
    table.PairCodes = { { { 1, 2 }, 8 } };
    settings->SetSelectFirstWrongItem(true);
    settings->SetMode(TBaseTableAutoTableCheckMode::tacMode_CheckOnAfterChanged);
    int changes = 0;
    table.SetOnChanged([&](TObject*) { ++changes; });

    // SetValue ignores an equal value, so the row needs a real change, 10 to 11; the failure
    // itself comes from the scripted pair, not from the numbers.
    table.Row(0)->SetValue(11);
    EXPECT_GT(table.CheckCalls, 0);
    EXPECT_EQ(table.GetTableCheckError(), E::tce_TableInputFieldsNotMonotonDecreasing);
    EXPECT_EQ(table.SelectedIndex(), 2);
    EXPECT_FALSE(table.GetTableItemsValidState());
    EXPECT_GE(changes, 1);

    settings->SetMode(TBaseTableAutoTableCheckMode::tacMode_CheckOff);
    // With the mode off, the failed check no longer counts against the rows, which are valid by
    // themselves.
    EXPECT_TRUE(table.GetTableItemsValidState());
    settings->SetMode(TBaseTableAutoTableCheckMode::tacMode_CheckOnAfterChanged);

    table.CheckCalls = 0;
    table.Row(1)->SetValueOkValid(false); // an invalid row: no check
    table.Row(1)->SetValue(3);
    EXPECT_EQ(table.CheckCalls, 0);

    TTestTable empty;
    empty.GetAutoTableCheckSettings()->SetMode(TBaseTableAutoTableCheckMode::tacMode_CheckOnAfterChanged);
    empty.AddValidRows(2);
    empty.CheckCalls = 0;
    int afterChecks = 0;
    empty.SetOnCheckTableAfterSelfCheck(
        [&](TObject*, bool&, TTableCheckError&, int32_t&, TBaseTableItem*&) { ++afterChecks; });
    empty.DelAllItems(); // EmptyTableIsValid is false: emptying runs no check
    EXPECT_EQ(afterChecks, 0);
    empty.GetAutoTableCheckSettings()->SetEmptyTableIsValid(true);
    // The table is already empty here, so a row is added and deleted to empty it anew; all steps
    // together raise the event once.
    empty.SetTableSize(0);
    empty.Add();
    empty.Delete(0);
    EXPECT_EQ(afterChecks, 1);
}

} // namespace
