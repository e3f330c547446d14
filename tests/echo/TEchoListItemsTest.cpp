/*
 * Checks the echo table: how its rows get numbers, units, validity and state, and how the list
 * works on them as a whole. A row keeps a number given to it or takes one from the row count,
 * while peak selection depends on its current position. Values pass from the add, insert and
 * update forms into the row, and an edit raises the list's change event only if something really
 * changed. Unit texts are either stored as given or, in automatic mode, derived from the unit code
 * through the attached table.
 */
#include "echo/TEchoListItems.h"
#include "EchoTestSupport.h"
#include "params/THARTUnitCodeTableComp.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using State = TBaseTableItemItemState;

// GoogleTest builds a new fixture for each test, so the list starts empty and numbering starts at
// 1. The unit table is not attached until a test calls SetUnitCodeTableComp.
class TEchoListItemsTest : public ::testing::Test {
protected:
    TEchoListItems list { nullptr };
    THARTUnitCodeTableComp units;
};

} // namespace

TEST_F(TEchoListItemsTest, NewRowDefaults)
{
    TEchoListItem* row = list.Add();
    EXPECT_EQ(row->GetAmplUnitStr(), QStringLiteral("dB"));
    // A new row already has an amplitude unit, but its distance unit text is empty and it is
    // neither valid nor a peak.
    EXPECT_EQ(row->GetAmplUnitCode(), 244);
    EXPECT_EQ(row->GetDistUnitStr(), QString());
    EXPECT_EQ(row->GetIndexSPeak(), -1);
    EXPECT_FALSE(row->IsSelectedPeak());
    EXPECT_FALSE(row->GetValueOkValid());
    EXPECT_EQ(row->ItemState(), State::BTItemS_UnInitialized);
    EXPECT_EQ(row->GetNoIndex(), 1);
    EXPECT_TRUE(list.GetUplDwlChecked());
    EXPECT_EQ(list.GetAmplUnitStr(), QStringLiteral("dB"));
}

TEST_F(TEchoListItemsTest, WritingValuesStepsTheRowStateOnce)
{
    TEchoListItem* row = list.Add();
    int changes = 0;
    list.SetOnChanged([&](TObject*) { ++changes; });
    // Value, validity and row state all change here, yet the list reports one change. The row as a
    // whole stays invalid because that needs both distance and amplitude.
    row->SetDistValue(2.5);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(row->GetDistValueValid());
    EXPECT_FALSE(row->GetValueOkValid()); // the amplitude is not valid yet
    EXPECT_EQ(row->ItemState(), State::BTItemS_NewItemValueChanged);
    // Writing the same value again raises no event and does not move the state on.
    row->SetDistValue(2.5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(row->ItemState(), State::BTItemS_NewItemValueChanged);

    // A row that holds a valid value becomes a changed row when edited.
    row->SetValueOkValid(true);
    // Marking the row valid marks both parts valid, even the amplitude that was never written.
    // Marking it invalid further down clears both in the same way.
    EXPECT_TRUE(row->GetAmplValueValid());
    row->SetAmplValue(-12.0);
    EXPECT_EQ(row->ItemState(), State::BTItemS_ItemValueChanged);
    EXPECT_TRUE(row->GetValueValidState());
    row->SetValueOkValid(false);
    EXPECT_FALSE(row->GetDistValueValid());
    EXPECT_FALSE(row->GetAmplValueValid());
}

TEST_F(TEchoListItemsTest, ClearingARowKeepsUnitsPeakAndExtras)
{
    TEchoListItem* row
        = list.AddNewItem(3, 1, 4.0, QStringLiteral("m"), 45, 30.0, QStringLiteral("dB"), 244, QStringLiteral("ok"));
    row->SetExtraValue(1.5);
    row->SetAmplADValue(800);
    // Clearing resets the measurement: distance, amplitude, AD value, status, validity and state.
    // The row itself, its units, peak index and extra value stay.
    list.ClearAllItemsValue();
    EXPECT_EQ(row->GetDistValue(), 0.0);
    EXPECT_FALSE(row->GetDistValueValid());
    EXPECT_EQ(row->GetAmplValue(), 0.0);
    EXPECT_EQ(row->GetAmplADValue(), 0);
    EXPECT_EQ(row->GetStatus(), QString());
    EXPECT_EQ(row->ItemState(), State::BTItemS_UnInitialized);
    EXPECT_EQ(row->GetDistUnitStr(), QStringLiteral("m"));
    EXPECT_EQ(row->GetIndexSPeak(), 1);
    EXPECT_EQ(row->GetExtraValue(), 1.5);
}

TEST_F(TEchoListItemsTest, ValueFormsFillRowsInOrder)
{
    list.SetDistAndAmplUnit(QStringLiteral("m"), 45, QStringLiteral("dB"), 244);
    TEchoListItem* full
        = list.AddNewItem(7, 0, 1.0, QStringLiteral("ft"), 44, 10.0, QStringLiteral("mV"), 36, QStringLiteral("a"));
    TEchoListItem* noNumber = list.AddNewItem(
        1, 2.0, QStringLiteral("m"), uint8_t(45), 20.0, QStringLiteral("dB"), uint8_t(244), QStringLiteral("b"));
    TEchoListItem* codes = list.AddNewItem(2, 3.0, uint8_t(48), 30.0, uint8_t(244), QStringLiteral("c"));
    TEchoListItem* texts
        = list.AddNewItem(3, 4.0, QStringLiteral("cm"), 40.0, QStringLiteral("dB"), QStringLiteral("d"));
    TEchoListItem* plain = list.AddNewItem(5.0, 50.0, QStringLiteral("e"));

    EXPECT_EQ(full->GetNoIndex(), 7);
    EXPECT_EQ(full->GetStatus(), QStringLiteral("a"));
    EXPECT_TRUE(full->GetValueOkValid());
    // Without an explicit number a row gets the row count including itself, so the second row is 2
    // although the first was given 7.
    EXPECT_EQ(noNumber->GetNoIndex(), 2);
    // Text and code are stored separately while automatic texts are not switched on: a form that
    // passes only the code leaves the text empty, and one that passes only the text leaves the
    // code at 0.
    EXPECT_EQ(codes->GetDistUnitStr(), QString());
    EXPECT_EQ(codes->GetDistUnitCode(), 48);
    EXPECT_EQ(texts->GetDistUnitCode(), 0);
    EXPECT_EQ(plain->GetNoIndex(), 5);
    EXPECT_EQ(plain->GetIndexSPeak(), -1);
    // The list's units as they read: the first row's.
    EXPECT_EQ(plain->GetDistUnitStr(), QStringLiteral("ft"));
    EXPECT_EQ(plain->GetAmplUnitCode(), 36);

    TEchoListItem* inserted = list.InsertNewItem(0, 9.0, 90.0, QStringLiteral("i"));
    EXPECT_EQ(list.GetItem(0), inserted);
    // The number comes from the count, not the position: the sixth row gets 6 even though it is
    // inserted at 0.
    EXPECT_EQ(inserted->GetNoIndex(), 6);
    // The insertion pushed the first row to position 1, so this call updates that row. The 4 is
    // its new peak index, which the shorter form below leaves alone.
    EXPECT_TRUE(list.UpdateItem(1, 4, 1.5, uint8_t(45), 15.0, uint8_t(244), QStringLiteral("u")));
    EXPECT_EQ(full->GetNoIndex(), 7); // forms without a row number leave it
    EXPECT_EQ(full->GetIndexSPeak(), 4);
    EXPECT_EQ(full->GetDistValue(), 1.5);
    EXPECT_TRUE(list.UpdateItem(1, 1.75, 17.0, QStringLiteral("v")));
    EXPECT_EQ(full->GetIndexSPeak(), 4);
    // Six rows occupy positions 0 to 5, so 6 is refused.
    EXPECT_FALSE(list.UpdateItem(6, 1.0, 1.0, QString()));
}

TEST_F(TEchoListItemsTest, AFullTableRefusesNewRows)
{
    list.SetTableMaxSize(1);
    EXPECT_NE(list.AddNewItem(1.0, 2.0, QString()), nullptr);
    // A full table answers with null, so callers must check the result of adding.
    EXPECT_EQ(list.AddNewItem(1.0, 2.0, QString()), nullptr);
    EXPECT_NE(list.InsertNewItem(0, 1.0, 2.0, QString()), nullptr); // inserting has no limit
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(TEchoListItemsTest, SelectedPeakIsTheFirstRowWhoseIndexIsItsPosition)
{
    // All three rows store peak index 1, but only the one at position 1 matches its own position.
    // Its number is 10 + 1 = 11.
    for (int i = 0; i < 3; ++i)
        list.AddNewItem(
            10 + i, 1, 1.0 + i, QStringLiteral("m"), uint8_t(45), 5.0, QStringLiteral("dB"), uint8_t(244), QString());
    EXPECT_EQ(list.SelectedPeakItem(), list.GetItem(1));
    EXPECT_EQ(list.SelectedPeakIndex(), 1);
    EXPECT_EQ(list.SelectedPeakNoIndex(), 11);
    EXPECT_FALSE(list.GetItem(0)->IsSelectedPeak());

    // Deselecting writes -1 to this row alone. Rows 0 and 2 still store 1, but neither stands at
    // position 1, so nothing is selected.
    list.GetItem(1)->SetSelectedPeak(false);
    EXPECT_EQ(list.GetItem(1)->GetIndexSPeak(), -1);
    EXPECT_EQ(list.SelectedPeakItem(), nullptr);
    EXPECT_EQ(list.SelectedPeakIndex(), -1);
    EXPECT_EQ(list.SelectedPeakNoIndex(), -1);
    list.GetItem(2)->SetSelectedPeak(true);
    EXPECT_EQ(list.GetItem(2)->GetIndexSPeak(), 2);
    EXPECT_EQ(list.SelectedPeakIndex(), 2);
    // The selection follows positions: moving the last row to the front puts the first row (index 1) at 1.
    TEchoListItem* first = list.GetItem(0);
    // The stored indexes now read 2, 1, -1 from the front. Position 0 holds 2 and does not match;
    // position 1 holds 1 and does.
    EXPECT_TRUE(list.MoveItem(list.GetItem(2), 0));
    EXPECT_FALSE(list.GetItem(0)->IsSelectedPeak());
    EXPECT_EQ(list.SelectedPeakItem(), first);
    EXPECT_FALSE(list.MoveItem(nullptr, 0));
}

TEST_F(TEchoListItemsTest, AutomaticUnitsTakeTextsFromTheTable)
{
    list.SetUnitCodeTableComp(&units);
    list.AddNewItem(1.0, 2.0, QString());
    list.AddNewItem(1.5, 2.5, QString());
    list.SetAutoUnitDimByUnitCode(true);
    // In automatic mode the code wins: 45 gives "m" and the text "yards" is dropped, in both rows
    // and in the list.
    list.SetDistValueUnit(QStringLiteral("yards"), 45);
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list.GetItem(i)->GetDistUnitCode(), 45);
        EXPECT_EQ(list.GetItem(i)->GetDistUnitStr(), QStringLiteral("m"));
    }
    EXPECT_EQ(list.GetDistUnitStr(), QStringLiteral("m"));

    // Switching a row's automatic text on derives the texts of its non-zero codes.
    TEchoListItems plain(nullptr);
    plain.SetUnitCodeTableComp(&units);
    // Code 44 yields "ft", while code 0 has no text to derive and the given "y" remains.
    TEchoListItem* row
        = plain.AddNewItem(0, 1.0, QStringLiteral("x"), uint8_t(44), 2.0, QStringLiteral("y"), uint8_t(0), QString());
    row->SetAutoUnitStrByUnitCodeOn(true);
    EXPECT_EQ(row->GetDistUnitStr(), QStringLiteral("ft"));
    EXPECT_EQ(row->GetAmplUnitStr(), QStringLiteral("y"));
}

TEST_F(TEchoListItemsTest, AnEmptyListTakesItsTextFromTheTable)
{
    list.SetUnitCodeTableComp(&units);
    list.SetAutoUnitDimByUnitCode(true);
    // Automatic mode also holds without rows: the written text is not taken, and only a code with
    // an entry in the table, such as 49, produces one.
    list.SetDistUnitStr(QStringLiteral("yards"));
    EXPECT_EQ(list.GetDistUnitStr(), QString());
    list.SetDistUnitCode(49);
    EXPECT_EQ(list.GetDistUnitStr(), QStringLiteral("mm"));
    // Rows grown through the table size take the list's units.
    list.SetTableSize(2);
    EXPECT_EQ(list.GetItem(1)->GetDistUnitCode(), 49);
    EXPECT_EQ(list.GetItem(1)->GetDistUnitStr(), QStringLiteral("mm"));
}

TEST_F(TEchoListItemsTest, AssignCopiesUnitsMarkAndRows)
{
    TEchoListItems source(nullptr);
    // The mark is true by default, so finding false in the copy shows that it was copied.
    source.SetUplDwlChecked(false);
    TEchoListItem* row
        = source.AddNewItem(4, 0, 1.0, QStringLiteral("m"), 45, 9.0, QStringLiteral("dB"), 244, QStringLiteral("s"));
    row->SetExtraValue(0.5);
    row->SetExtraValue2(-0.5);
    row->SetAmplADValue(1234);
    source.SetTableMaxSize(10);

    // This row must disappear: a count of 1 after assigning means the rows are replaced, not
    // appended.
    list.AddNewItem(1.0, 1.0, QString());
    list.Assign(&source);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.GetUplDwlChecked());
    EXPECT_EQ(list.GetTableMaxSize(), 10);
    const TEchoListItem* copy = list.GetItem(0);
    EXPECT_EQ(copy->GetNoIndex(), 4);
    EXPECT_EQ(copy->GetIndexSPeak(), 0);
    // The copied index 0 matches the copy's position 0, so the row is a peak here too.
    EXPECT_TRUE(copy->IsSelectedPeak());
    EXPECT_EQ(copy->GetDistUnitStr(), QStringLiteral("m"));
    EXPECT_EQ(copy->GetExtraValue(), 0.5);
    EXPECT_EQ(copy->GetExtraValue2(), -0.5);
    EXPECT_EQ(copy->GetAmplADValue(), 1234);
    EXPECT_EQ(copy->GetStatus(), QStringLiteral("s"));
    EXPECT_TRUE(copy->GetValueOkValid());

    list.SetAllItemValueOkValidState(false);
    EXPECT_FALSE(list.GetItem(0)->GetValueOkValid());
}

TEST_F(TEchoListItemsTest, TheTableCheckAcceptsAnyOrder)
{
    // Distances fall from 5 to 1, and the check still passes.
    list.AddNewItem(5.0, 1.0, QString());
    list.AddNewItem(1.0, 1.0, QString());
    EXPECT_TRUE(list.TableCheckIsOk(false));
}
