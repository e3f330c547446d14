// Device-variable slots and the communication counters: resizing, one notification per bracket, link
// events, copies.

#include "hart/TDevSlotItemsHolder.h"
#include "hart/TDeviceComStatisticDataHolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Writes each callback down as text in order of arrival, so a test can check both how often and in
// what order a holder reports. The callbacks capture this, so the recorder must stay where it is
// while its link is registered.
struct SlotRecorder {
    TDevSlotItemsEventLinks Link { nullptr };
    QStringList Events;
    SlotRecorder()
    {
        Link.SetOnChanged([this](TObject*) { Events << "changed"; });
        Link.SetOnBeginUpdate([this](TObject*) { Events << "begin"; });
        Link.SetOnEndUpdate([this](TObject*) { Events << "end"; });
        Link.SetOnItemChanged(
            [this](TObject*, TDevSlotItem* Item) { Events << QStringLiteral("item %1").arg(Item->GetIndex()); });
        Link.SetOnAddOrInsertItem([this](TObject*, TDevSlotItem*) { Events << "added"; });
        Link.SetOnDelItem([this](TObject*, TDevSlotItem*) { Events << "deleted"; });
    }
    // Compares whole texts, so "item 1" does not also count "item 10".
    int Count(const QString& Event) const { return static_cast<int>(Events.count(Event)); }
};

} // namespace

TEST(DevSlots, SetItemsSizeChangesOnceAndOnlyWhenNeeded)
{
    TDevSlotItemsHolder holder(nullptr);
    SlotRecorder recorder;
    holder.RegisterLink(&recorder.Link);
    // The second registration of the same link must have no effect; otherwise the counts below
    // would double.
    holder.RegisterLink(&recorder.Link);
    TDevSlotItems& items = *holder.SlotItems();

    // Growing from 0 to 3 reports three additions but a single change, because the whole resize
    // runs in one bracket, whose "begin" comes first.
    items.SetItemsSize(3);
    EXPECT_EQ(items.ItemsSize(), 3);
    EXPECT_EQ(recorder.Count("added"), 3);
    EXPECT_EQ(recorder.Count("changed"), 1);
    EXPECT_EQ(recorder.Events.first(), "begin");

    recorder.Events.clear();
    items.SetItemsSize(3);
    // Neither the present size nor a negative one touches the slots: no event comes, and the later
    // step down to 1 still finds three slots.
    items.SetItemsSize(-1);
    EXPECT_TRUE(recorder.Events.isEmpty());

    // Going from 3 to 1 deletes two slots, again under one change.
    items.SetItemsSize(1);
    EXPECT_EQ(items.ItemsSize(), 1);
    EXPECT_EQ(recorder.Count("deleted"), 2);
    EXPECT_EQ(recorder.Count("changed"), 1);
    holder.UnRegisterLink(&recorder.Link);
}

TEST(DevSlots, SlotValueChangesOncePerRealChange)
{
    TDevSlotItemsHolder holder(nullptr);
    // Sized before the recorder is registered, so its list starts without the additions.
    holder.SlotItems()->SetItemsSize(2);
    SlotRecorder recorder;
    holder.RegisterLink(&recorder.Link);
    TDevSlotItem* slot = holder.SlotItems()->GetItem(1);
    ASSERT_NE(slot, nullptr);

    slot->SetVariableValue(1.25);
    EXPECT_EQ(recorder.Count("item 1"), 1);
    EXPECT_GT(slot->GetLastValueChangedTimeStamp(), 0.0);
    // Setting the value it already has is no change, so the count stays at 1.
    slot->SetVariableValue(1.25);
    EXPECT_EQ(recorder.Count("item 1"), 1);

    // A slot filled inside its own bracket tells its observers once.
    recorder.Events.clear();
    slot->BeginUpdate();
    slot->SetVariableCode(246);
    slot->SetVariableUnitCode(45);
    slot->SetVariableUnitStr("m");
    slot->SetVariableValue(2.5);
    slot->SetEnabled(true);
    slot->EndUpdate();
    EXPECT_EQ(recorder.Count("item 1"), 1);
    // An index past the last slot gives a null pointer and no exception, so callers must check the
    // result.
    EXPECT_EQ(holder.SlotItems()->GetItem(5), nullptr);
}

TEST(DevSlots, HolderCopiesStatusAndSlots)
{
    TDevSlotItemsHolder source(nullptr);
    source.SlotItems()->SetItemsSize(2);
    source.SlotItems()->GetItem(0)->SetVariableCode(7);
    source.SlotItems()->GetItem(1)->SetVariableValue(3.5);
    source.SlotItems()->GetItem(1)->SetTimeStamp(1234);
    source.SetExtendedDeviceStatus(0x02);

    TDevSlotItemsHolder copy(nullptr);
    SlotRecorder recorder;
    copy.RegisterLink(&recorder.Link);
    // The copy starts without slots, so Assign has to bring over the size as well as the slot
    // contents and the status.
    copy.Assign(&source);
    EXPECT_EQ(copy.ExtendedDeviceStatus(), 0x02);
    ASSERT_EQ(copy.SlotItems()->ItemsSize(), 2);
    EXPECT_EQ(copy.SlotItems()->GetItem(0)->VariableCode(), 7);
    EXPECT_EQ(copy.SlotItems()->GetItem(1)->VariableValue(), 3.5);
    EXPECT_EQ(copy.SlotItems()->GetItem(1)->TimeStamp(), 1234u);

    // A null source is refused and adds nothing; a real one is appended as a new last slot that
    // takes over its value.
    EXPECT_FALSE(copy.SlotItems()->AddFromOtherItem(nullptr));
    EXPECT_TRUE(copy.SlotItems()->AddFromOtherItem(source.SlotItems()->GetItem(1)));
    EXPECT_EQ(copy.SlotItems()->LastItem()->VariableValue(), 3.5);

    // The recorder has been listening since before Assign, so its events are dropped before the
    // status setter is checked alone.
    recorder.Events.clear();
    copy.SetExtendedDeviceStatus(0x02);
    EXPECT_TRUE(recorder.Events.isEmpty());
    copy.SetExtendedDeviceStatus(0x04);
    EXPECT_EQ(recorder.Count("changed"), 1);
}

TEST(ComStatistics, CountersNotifyOnChangeAndClearOnce)
{
    std::unique_ptr<TDeviceComStatisticDataHolder> holder(NewObject<TDeviceComStatisticDataHolder>(nullptr));
    // -1 stands for no test result yet, which keeps it apart from a result of 0.
    EXPECT_EQ(holder->TestResult(), -1);
    int changes = 0;
    holder->SetOnChanged([&](TObject*) { ++changes; });
    holder->SetTxCount(5);
    holder->SetRxCount(3);
    holder->SetLostRxCount(1);
    // Repeats the value just set, so four setter calls give three notifications.
    holder->SetLostRxCount(1);
    EXPECT_EQ(changes, 3);

    changes = 0;
    holder->ClearAllCountersValues();
    // Three counters go back to zero under one notification; clearing again finds them at zero and
    // stays silent.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(holder->TxCount(), 0u);
    holder->ClearAllCountersValues();
    EXPECT_EQ(changes, 1);

    holder->SetBusyDevCount(9);
    holder->SetTestResult(2);
    std::unique_ptr<TDeviceComStatisticDataHolder> copy(NewObject<TDeviceComStatisticDataHolder>(nullptr));
    int copyChanges = 0;
    copy->SetOnChanged([&](TObject*) { ++copyChanges; });
    copy->Assign(holder.get());
    EXPECT_EQ(copy->BusyDevCount(), 9u);
    EXPECT_EQ(copy->TestResult(), 2);
    // Two values differ from the fresh copy's, yet observers hear of the Assign once.
    EXPECT_EQ(copyChanges, 1);
}
