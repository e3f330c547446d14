/*
 * Tests the state a table row carries: whether its value is new, edited, read, written or refused,
 * and the marks and flags beside it. The value setters and the SetItem calls move the row from
 * state to state, and what an edit does depends on the state before it. Further tests check that a
 * call which alters nothing sends no notification, and that Assign carries the whole set of states
 * to another row.
 */
#include "TestTable.h"

#include <gtest/gtest.h>

namespace {

using S = TBaseTableItemItemState;

TEST(TBaseTableItemTest, ANewRowIsUninitialisedWithoutNumberOrMarks)
{
    TTestTable table;
    TBaseTableItem* row = table.Insert(0);
    EXPECT_EQ(row->ItemState(), S::BTItemS_UnInitialized);
    EXPECT_EQ(row->GetItemState(), 0);
    // An inserted row has no number, shown as -1; a row appended with Add is numbered at once.
    EXPECT_EQ(row->GetNoIndex(), -1);
    EXPECT_FALSE(row->GetSelected());
    EXPECT_FALSE(row->GetChecked());
    EXPECT_TRUE(row->GetStatus().isEmpty());
    EXPECT_FALSE(row->GetAutoUnitStrByUnitCodeOn());
    EXPECT_EQ(row->GetTable(), &table);
}

TEST(TBaseTableItemTest, StateStepsFollowValueChangesReadsAndWrites)
{
    // One step of a row's life. Here picture is the number GetItemState returns and valid is the
    // expected GetValueOkValid.
    struct Step {
        const char* what;
        void (*act)(TTestRow*);
        S state;
        int picture;
        bool valid;
    };
    // The steps run in order on one row, so each starts from the state the previous one left;
    // moving or removing a step changes the later results. An edit after a read keeps the ok
    // state, while an edit after a write or a refusal gives the changed state.
    const Step steps[] = {
        { "first value", [](TTestRow* r) { r->SetValue(1); }, S::BTItemS_NewItemValueChanged, 1, false },
        { "edited without a valid value", [](TTestRow* r) { r->SetValue(2); }, S::BTItemS_NewItemValueChanged, 1,
            false },
        { "read from the device", [](TTestRow* r) { r->SetItemOk(); }, S::BTItemS_ItemValueOk, 4, true },
        { "edited after a read", [](TTestRow* r) { r->SetValue(3); }, S::BTItemS_ItemValueOk, 4, true },
        { "written", [](TTestRow* r) { r->SetItemOkDownloaded(); }, S::BTItemS_ItemValueDownloadedOk, 3, true },
        { "edited after a write", [](TTestRow* r) { r->SetValue(4); }, S::BTItemS_ItemValueChanged, 2, true },
        { "refused by the device", [](TTestRow* r) { r->SetItemValueWrong(); }, S::BTItemS_ItemValueWrong, 5, true },
        { "edited after a refusal", [](TTestRow* r) { r->SetValue(5); }, S::BTItemS_ItemValueChanged, 2, true },
        { "cleared", [](TTestRow* r) { r->ClearValue(); }, S::BTItemS_UnInitialized, 0, false },
    };
    TTestTable table;
    auto* row = static_cast<TTestRow*>(table.Add());
    // Set before the steps so that the last one, ClearValue, has a status text to remove.
    row->SetStatus("x");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(row);
        EXPECT_EQ(row->ItemState(), step.state);
        EXPECT_EQ(row->GetItemState(), step.picture);
        EXPECT_EQ(row->GetValueOkValid(), step.valid);
    }
    EXPECT_TRUE(row->GetStatus().isEmpty());
}

TEST(TBaseTableItemTest, StateChangesNotifyOnlyRealChanges)
{
    TTestTable table;
    auto* row = static_cast<TTestRow*>(table.Add());
    int changes = 0;
    row->SetOnChanged([&](TObject*, int index) {
        EXPECT_EQ(index, 0);
        ++changes;
    });
    row->SetItemOkDownloaded();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(row->IsDownloadedOkState());
    EXPECT_TRUE(row->GetItemDownloaded());
    // These four calls set what the row already holds, including number 1, which it got when it
    // was added. The count therefore stays at 1.
    row->SetItemOkDownloaded();
    row->SetChecked(false);
    row->SetStatus(QString());
    row->SetNoIndex(1);
    EXPECT_EQ(changes, 1);
    // The first refresh alters the stored valid state and notifies. The second returns the same
    // answer without a notification.
    EXPECT_TRUE(row->RefreshValueValidState());
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(row->RefreshValueValidState());
    EXPECT_EQ(changes, 2);
}

TEST(TBaseTableItemTest, AssignCopiesTheRowAndItsStates)
{
    TTestTable table;
    auto* source = static_cast<TTestRow*>(table.Add());
    source->SetValue(9);
    source->SetItemValueWrong();
    source->SetStatus("range");
    source->SetChecked(true);
    source->SetAutoUnitStrByUnitCodeOn(true);
    source->SetValueChangedFlag(true);
    source->RefreshValueValidState();
    auto* dest = static_cast<TTestRow*>(table.Add());
    dest->Assign(source);
    EXPECT_EQ(dest->GetValue(), 9);
    EXPECT_EQ(dest->ItemState(), S::BTItemS_ItemValueWrong);
    EXPECT_EQ(dest->GetStatus(), "range");
    EXPECT_TRUE(dest->GetChecked());
    // The destination was added as the second row, so reading 1 shows that the number was copied
    // from the source.
    EXPECT_EQ(dest->GetNoIndex(), 1);
    EXPECT_TRUE(dest->GetAutoUnitStrByUnitCodeOn());
    EXPECT_TRUE(dest->GetValueChangedState());
    EXPECT_TRUE(dest->GetValueValidState());
    EXPECT_TRUE(dest->GetValueOkValid());
    TTestTable other;
    EXPECT_THROW(dest->Assign(&other), EConvertError);
}

} // namespace
