/*
 * Checks a collection of numbered parameter items: look-up by number, counts, bulk marking,
 * copying, time stamps and the order of its notifications. The tests build a collection, mostly
 * with MakeItems, act on it through item or collection calls, and then compare indexes, states or
 * a recorded list of calls. The recorder hooks one registered link and the collection's own events
 * into a single string list, so a test can check the order between the two as well as the number
 * of calls. The time stamp tests swap in a manual clock and run one body over a table of modes.
 */
#include "OlderParamsTestSupport.h"

#include "platform/Clock.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records the collection's link and events, in call order.
struct TItemsRecorder {
    TParameterHolderEventLinks Link;
    QStringList Calls;

    // The handlers capture this and write into Calls, and the collection is given the address of
    // Link, so a recorder has to stay where it was built: it must not be copied or moved while the
    // collection can still call it.
    explicit TItemsRecorder(TParameterItems* Items)
    {
        // A null item is written as "P-99", which keeps it apart from an item whose number is -1.
        auto item = [](TParameterItem* p) { return p ? p->GetParameterNumberID() : -99; };
        Link.SetOnItemChanged([this, item](TObject*, int32_t index, TParameterItem* p) {
            Calls << QStringLiteral("link item %1 P%2").arg(index).arg(item(p));
        });
        Link.SetOnAddItem(
            [this](TObject*, int32_t index, TParameterItem*) { Calls << QStringLiteral("link add %1").arg(index); });
        Link.SetOnInsertItem(
            [this](TObject*, int32_t index, TParameterItem*) { Calls << QStringLiteral("link insert %1").arg(index); });
        Link.SetOnDelItem([this](TObject*, int32_t index) { Calls << QStringLiteral("link del %1").arg(index); });
        // The begin, end and changed calls carry no index. They are recorded without one, so a
        // test can tell a report about the whole collection from one about a single item.
        Link.SetOnChanged([this](TObject*) { Calls << QStringLiteral("link changed"); });
        Link.SetOnBeginUpdate([this](TObject*) { Calls << QStringLiteral("link begin"); });
        Link.SetOnEndUpdate([this](TObject*) { Calls << QStringLiteral("link end"); });
        Items->RegisterLink(&Link);
        // The event texts are the link texts without the word "link". The same change therefore
        // leaves two distinct entries, and their order in Calls shows who was told first.
        Items->SetOnItemChanged([this, item](TObject*, int32_t index, TParameterItem* p) {
            Calls << QStringLiteral("item %1 P%2").arg(index).arg(item(p));
        });
        Items->SetOnItemAdd(
            [this](TObject*, int32_t index, TParameterItem*) { Calls << QStringLiteral("add %1").arg(index); });
        Items->SetOnItemInsert(
            [this](TObject*, int32_t index, TParameterItem*) { Calls << QStringLiteral("insert %1").arg(index); });
        Items->SetOnItemDel([this](TObject*, int32_t index) { Calls << QStringLiteral("del %1").arg(index); });
        Items->SetOnChanged([this](TObject*) { Calls << QStringLiteral("changed"); });
    }
};

TEST(TParameterItemsTest, LooksItemsUpByParameterNumber)
{
    // The numbers differ from the positions on purpose: 0, 5 and 19 sit at indexes 0, 1 and 2, so
    // a look-up that mixed up number and index would be noticed.
    auto items = MakeItems({ 0, 5, 19 });
    EXPECT_EQ(items->GetItemIndexByPID(19), 2);
    EXPECT_EQ(items->GetItemIndexByPID(7), -1);
    EXPECT_EQ(items->GetItemIndexByPID(-1), -1);
    EXPECT_EQ(items->GetItemByPID(5), items->GetItem(1));
    EXPECT_EQ(items->GetItemByPID(-3), nullptr);
    EXPECT_TRUE(items->GetItemIsExist(0));
    EXPECT_EQ(items->GetItem(3), nullptr);
    EXPECT_EQ(items->GetItem(-1), nullptr);

    // The setters for value and status return the index of the item they wrote, here 1 for number
    // 5, and -1 when no item has the number. The setters for the check marks return true or false
    // instead.
    EXPECT_EQ(items->SetPValue(5, 2.5f), 1);
    float value = 0;
    EXPECT_EQ(items->GetPValue(5, value), 1);
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(items->SetPValue(6, 1.0f), -1);
    EXPECT_EQ(items->SetPStatus(19, QStringLiteral("bad")), 2);
    EXPECT_EQ(items->GetItem(2)->GetStatus(), QStringLiteral("bad"));
    EXPECT_TRUE(items->SetPCheckedState(0, true));
    EXPECT_TRUE(items->GetPCheckedState(0));
    EXPECT_FALSE(items->SetPCheckedState(4, true));
    EXPECT_FALSE(items->GetPCheckedState(4));
    EXPECT_TRUE(items->SetPDwlUplCheckedState(19, true));
    EXPECT_TRUE(items->GetPDwlUplCheckedState(19));

    // The digit masks pick decimal places by position. Mask 1100 takes the thousands and hundreds
    // of 2468, giving 24. Mask 11 with 57 replaces the tens and units, so 2468 becomes 2457.
    items->SetPValue(0, 2468);
    EXPECT_EQ(items->GetPValueATDigitInteger(0, 1100), 24);
    // Number 8 is absent. Each reading call then has its own answer for "not found": -1 for the
    // integer, 0 for the single and an empty text for the string.
    EXPECT_EQ(items->GetPValueATDigitInteger(8, 1100), -1);
    EXPECT_TRUE(items->SetPValueATDigit(0, 11, 57));
    EXPECT_EQ(items->GetPValueATDigitSingle(0), 2457.0f);
    EXPECT_FALSE(items->SetPValueATDigit(8, 11, 57));
    EXPECT_EQ(items->GetPValueATDigitSingle(8), 0.0f);
    EXPECT_EQ(items->GetPValueATString(8), QString());
}

// The number index holds close numbers in a table and scattered ones in a map; either way the first item
// with a number is found, and renumbering, moving and deleting items are followed.
TEST(TParameterItemsTest, NumberLookUpFollowsTheItemsWhateverTheirNumbers)
{
    // Both lists have the same shape: number 3 twice, at indexes 0 and 3, and an item without a
    // usable number at the end. They differ at indexes 1 and 4, where the sparse list has numbers
    // far apart. One body can so run the same checks on both.
    const std::vector<int32_t> dense = { 3, 0, 7, 3, 12, -1 };
    const std::vector<int32_t> sparse = { 3, 1000000, 7, 3, 2000000000, -1 };
    for (const std::vector<int32_t>& numbers : { dense, sparse }) {
        auto items = std::make_unique<TParameterItems>(nullptr);
        for (int32_t number : numbers)
            items->AddUsed()->SetParameterNumberID(number);
        const auto label = QString::number(numbers[1]).toStdString();
        EXPECT_EQ(items->GetItemIndexByPID(3), 0) << label;
        EXPECT_EQ(items->GetItemIndexByPID(numbers[1]), 1) << label;
        EXPECT_EQ(items->GetItemIndexByPID(numbers[4]), 4) << label;
        EXPECT_EQ(items->GetItemIndexByPID(5), -1) << label;
        // An item with the number -1 does exist at index 5, yet looking up -1 finds nothing.
        EXPECT_EQ(items->GetItemIndexByPID(-1), -1) << label;
        // This number is larger than any in either list, so the look-up has to cope with going
        // past the highest number it knows.
        EXPECT_EQ(items->GetItemIndexByPID(2100000000), -1) << label;

        // Item 0 changes from 3 to 5. Number 3 must not vanish with it: the look-up has to fall
        // back to the duplicate at index 3.
        items->GetItem(0)->SetParameterNumberID(5);
        EXPECT_EQ(items->GetItemIndexByPID(5), 0) << label;
        EXPECT_EQ(items->GetItemIndexByPID(3), 3) << label;
        // The text form of the number counts as renumbering too: "P9" gives the item number 9, and
        // its former number is no longer found.
        EXPECT_TRUE(items->GetItem(1)->SetNumStr(QStringLiteral("P9")));
        EXPECT_EQ(items->GetItemIndexByPID(9), 1) << label;
        EXPECT_EQ(items->GetItemIndexByPID(numbers[1]), -1) << label;
        // Moving the item from index 4 to the front pushes the others back by one. The order is
        // now numbers[4], 5, 9, 7, 3, -1, so number 5 is found at index 1.
        items->GetItem(4)->SetIndex(0);
        EXPECT_EQ(items->GetItemIndexByPID(numbers[4]), 0) << label;
        EXPECT_EQ(items->GetItemIndexByPID(5), 1) << label;
        // Deleting the first item leaves 5, 9, 7, 3, -1, which puts number 7 at index 2. The item
        // added next goes to the end, at index 5.
        items->Delete(0);
        EXPECT_EQ(items->GetItemIndexByPID(numbers[4]), -1) << label;
        EXPECT_EQ(items->GetItemIndexByPID(7), 2) << label;
        items->Add()->SetParameterNumberID(numbers[4]);
        EXPECT_EQ(items->GetItemIndexByPID(numbers[4]), 5) << label;
    }
}

TEST(TParameterItemsTest, CountsOverUsedItems)
{
    auto empty = std::make_unique<TParameterItems>(nullptr);
    // On an empty collection the checked, changed and download counts give -1, while the other two
    // counts give 0. A caller that sums or compares them has to allow for both.
    EXPECT_EQ(empty->GetParamCheckedNum(), -1);
    EXPECT_EQ(empty->GetParamChangedNum(), -1);
    EXPECT_EQ(empty->GetDownloadUploadCheckedNum(), -1);
    EXPECT_EQ(empty->GetNotReadOnlyItemNum(), 0);
    EXPECT_EQ(empty->GetUsedParamNum(), 0);

    auto items = MakeItems({ 1, 2, 3, 4 });
    // Accepts the present values as unchanged, so that the single SetValue below is what the
    // changed count finds.
    items->ValuesChangedOK();
    items->GetItem(0)->SetChecked(true);
    items->GetItem(1)->SetChecked(true);
    // Item 1 is ticked but no longer used, so it drops out of each count: one ticked item is left
    // (0), three are used (0, 2, 3), and two of those are not read-only (0, 2).
    items->GetItem(1)->SetUsed(false);
    items->GetItem(2)->SetValue(9);
    items->GetItem(3)->SetReadOnlyParameter(true);
    items->GetItem(3)->SetCheckedForDownloadUpload(true);
    EXPECT_EQ(items->GetParamCheckedNum(), 1);
    EXPECT_EQ(items->GetParamChangedNum(), 1);
    EXPECT_EQ(items->GetDownloadUploadCheckedNum(), 1);
    EXPECT_EQ(items->GetUsedParamNum(), 3);
    EXPECT_EQ(items->GetNotReadOnlyItemNum(), 2);
}

TEST(TParameterItemsTest, AddInsertAndDeleteNotifyLinksThenEvents)
{
    auto items = MakeItems({ 1, 2 });
    TItemsRecorder recorder(items.get());
    TParameterItem* added = items->Add();
    // The id follows the order of creation and not the position: the third item gets 2, and the
    // fourth gets 3 although it is inserted at index 1.
    EXPECT_EQ(added->GetIndexID_SetByUser(), 2);
    EXPECT_FALSE(added->GetUsed());
    TParameterItem* inserted = items->Insert(1);
    EXPECT_EQ(inserted->GetIndex(), 1);
    EXPECT_EQ(inserted->GetIndexID_SetByUser(), 3);
    items->Delete(0);
    // Three items are left at this point, so index 10 is out of range. The call changes nothing
    // and notifies no one.
    items->Delete(10);
    EXPECT_EQ(
        recorder.Calls, QStringList({ "link add 2", "add 2", "link insert 1", "insert 1", "link del 0", "del 0" }));
    EXPECT_EQ(items->Count(), 3);
    // A used item is announced once, as added, with no change before it.
    recorder.Calls.clear();
    EXPECT_TRUE(items->AddUsed()->GetUsed());
    EXPECT_EQ(recorder.Calls, QStringList({ "link add 3", "add 3" }));
}

TEST(TParameterItemsTest, ItemChangesReachTheCollectionOutsideUpdates)
{
    auto items = MakeItems({ 3, 4 });
    TItemsRecorder recorder(items.get());
    items->GetItem(1)->SetName(QStringLiteral("Damping"));
    EXPECT_EQ(recorder.Calls, QStringList({ "link item 1 P4", "item 1 P4" }));

    recorder.Calls.clear();
    // Updates nest. The inner EndUpdate reports nothing, and the outer one sends a single
    // "changed" in place of one report for each altered item. "link end" comes last, after the
    // collection's own event.
    items->BeginUpdate();
    items->BeginUpdate();
    items->GetItem(0)->SetValue(2);
    items->GetItem(1)->SetValue(3);
    items->EndUpdate();
    EXPECT_EQ(recorder.Calls, QStringList({ "link begin" }));
    items->EndUpdate();
    EXPECT_EQ(recorder.Calls, QStringList({ "link begin", "link changed", "changed", "link end" }));

    // An item inside its own update is reported once, at its end.
    recorder.Calls.clear();
    TParameterItem* item = items->GetItem(0);
    item->BeginUpdate();
    item->SetValue(5);
    item->SetChecked(true);
    item->EndUpdate();
    EXPECT_EQ(recorder.Calls, QStringList({ "link item 0 P3", "item 0 P3" }));

    // A freed link drops out.
    recorder.Calls.clear();
    {
        TParameterHolderEventLinks shortLived;
        shortLived.SetOnItemChanged([&](TObject*, int32_t, TParameterItem*) { recorder.Calls << "short"; });
        items->RegisterLink(&shortLived);
        // The link is registered twice on purpose, yet "short" appears once for the change to 6.
        // It stands after the recorder's link, which was registered earlier, and before the
        // collection's event.
        items->RegisterLink(&shortLived);
        item->SetValue(6);
    }
    item->SetValue(7);
    EXPECT_EQ(recorder.Calls, QStringList({ "link item 0 P3", "short", "item 0 P3", "link item 0 P3", "item 0 P3" }));
}

// One row of the time stamp table: the mode, the two flags of the item, the kind of change made at
// time 200, and the stamp expected afterwards. 200 means that the change counts in this mode, 100
// that the earlier value change still stands.
struct TStampRow {
    TTimeStampMode Mode;
    bool ReadOnly;
    bool Excluded;
    // True changes the item's name at time 200, false changes its value. The modes ending in
    // PValue differ from the others in whether a name change counts.
    bool NameChange;
    TDateTime Expected;
};

class TTimeStampModeTest : public ::testing::TestWithParam<TStampRow> { };

TEST_P(TTimeStampModeTest, KeepsTheStampTheModeAsksFor)
{
    const TStampRow& row = GetParam();
    TManualClock clock(100.0);
    // SetClock keeps a pointer to a local clock, so it is set back to nullptr at the end of the
    // test, before the clock goes out of scope.
    SetClock(&clock);
    auto items = MakeItems({ 1 });
    TParameterItem* item = items->GetItem(0);
    item->SetReadOnlyParameter(row.ReadOnly);
    item->SetLastChangedExcludedOn(row.Excluded);
    item->SetValue(1); // value time 100
    items->SetLastChangedTimeStampMode(row.Mode);
    clock.Set(200.0);
    if (row.NameChange)
        item->SetName(QStringLiteral("x"));
    else
        item->SetValue(2);
    EXPECT_EQ(items->GetLastChangedTimeStamp(), row.Expected);
    SetClock(nullptr);
}

// Rows with the same mode show both sides where it matters: under tsm_AllPValue a name change
// leaves the stamp at 100 and a value change moves it to 200. Under tsm_ExceptReadOnly a name
// change moves it for a writable item and not for a read-only one.
INSTANTIATE_TEST_SUITE_P(Modes, TTimeStampModeTest,
    ::testing::Values(TStampRow { TTimeStampMode::tsm_All, false, false, true, 200.0 },
        TStampRow { TTimeStampMode::tsm_ExceptReadOnly, true, false, true, 100.0 },
        TStampRow { TTimeStampMode::tsm_ExceptReadOnly, false, false, true, 200.0 },
        TStampRow { TTimeStampMode::tsm_ExceptManual, false, true, true, 100.0 },
        TStampRow { TTimeStampMode::tsm_AllPValue, false, false, true, 100.0 },
        TStampRow { TTimeStampMode::tsm_AllPValue, false, false, false, 200.0 },
        TStampRow { TTimeStampMode::tsm_ExceptReadOnlyPValue, true, false, false, 100.0 },
        TStampRow { TTimeStampMode::tsm_ExceptManualPValue, false, true, false, 100.0 }));

TEST(TParameterItemsTest, BulkOperationsByGroupAndMark)
{
    auto items = MakeItems({ 0, 1, 2, 3 });
    items->GetItem(0)->SetParamGroup(TParamItemBesorolasType::pt_Normal);
    items->GetItem(1)->SetParamGroup(TParamItemBesorolasType::pt_Info);
    items->GetItem(1)->SetReadOnlyParameter(true);
    items->GetItem(2)->SetParamGroup(TParamItemBesorolasType::pt_Calibrate);
    items->GetItem(3)->SetParamGroup(TParamItemBesorolasType::pt_Normal);
    items->GetItem(3)->SetUsed(false);

    const TParamSortedGroupTypeSet normalAndInfo { TParamItemBesorolasType::pt_Normal,
        TParamItemBesorolasType::pt_Info };
    // Of the four items only item 0 passes each condition: item 1 is read-only, item 2 is in
    // another group and item 3 is not used.
    items->CheckedAllNotReadOnlyByGroups(normalAndInfo);
    EXPECT_TRUE(items->GetItem(0)->GetChecked());
    EXPECT_FALSE(items->GetItem(1)->GetChecked());
    EXPECT_FALSE(items->GetItem(2)->GetChecked());
    EXPECT_FALSE(items->GetItem(3)->GetChecked());
    items->CheckedAllByGroups(normalAndInfo);
    EXPECT_TRUE(items->GetItem(1)->GetChecked());
    items->CheckAllDwnlUplNotReadOnlyByGroups({ TParamItemBesorolasType::pt_Calibrate });
    EXPECT_TRUE(items->GetItem(2)->GetCheckedForDownloadUpload());
    EXPECT_FALSE(items->GetItem(0)->GetCheckedForDownloadUpload());
    // Item 2 was marked by the call for the calibrate group and loses its mark here: the call
    // replaces the download selection and does not add to it.
    items->CheckAllDwlUplByGroups(normalAndInfo);
    EXPECT_TRUE(items->GetItem(1)->GetCheckedForDownloadUpload());
    EXPECT_FALSE(items->GetItem(2)->GetCheckedForDownloadUpload());

    for (int i = 0; i < 4; ++i) {
        items->GetItem(i)->SetStatus(QStringLiteral("s"));
        items->GetItem(i)->SetStatusIndex(3);
    }
    // Items 0 and 1 are ticked at this point and item 2 is not, so item 2 keeps its status text
    // until the unconditional clear below.
    items->ClearAllStatusStrAndIndexWhenChecked();
    EXPECT_EQ(items->GetItem(0)->GetStatusIndex(), -1);
    EXPECT_EQ(items->GetItem(2)->GetStatus(), QStringLiteral("s"));
    items->ClearAllStatusStrAndIndex();
    EXPECT_EQ(items->GetItem(2)->GetStatusIndex(), -1);
    EXPECT_EQ(items->GetItem(3)->GetStatusIndex(), 3); // not used

    // Item 1 was ticked earlier by group. It is read-only, so this call takes its tick away as
    // well as ticking the writable items.
    items->CheckedAllNOTReadOnly();
    EXPECT_TRUE(items->GetItem(0)->GetChecked());
    EXPECT_FALSE(items->GetItem(1)->GetChecked());
    items->GetItem(0)->SetValue(8);
    items->GetItem(0)->SetCheckedForDownloadUpload(true);
    // The download mark decides who is touched: item 0 has it and loses its tick and its changed
    // state, item 2 lacks it and stays ticked.
    items->AllValuesChangedOKAndClearCheckedStateWhenDownloadUploadStateChecked();
    EXPECT_FALSE(items->GetItem(0)->GetChecked());
    EXPECT_FALSE(items->GetItem(0)->GetValueChanged());
    EXPECT_TRUE(items->GetItem(2)->GetChecked());
    items->UnCheckedAll();
    EXPECT_EQ(items->GetParamCheckedNum(), 0);
    items->ClearAll_DownloadUploadCheckedState();
    EXPECT_EQ(items->GetDownloadUploadCheckedNum(), 0);
}

TEST(TParameterItemsTest, AssignCopiesEveryItem)
{
    auto source = MakeItems({ 4, 9 });
    source->GetItem(1)->SetName(QStringLiteral("Nine"));
    auto target = MakeItems({ 1 });
    TItemsRecorder recorder(target.get());
    // The target starts with one item of its own, number 1. Assign replaces the content, so the
    // count is 2 and not 3, and listeners hear "changed" once for the whole copy.
    target->Assign(source.get());
    ASSERT_EQ(target->Count(), 2);
    EXPECT_EQ(target->GetItemByPID(9)->GetName(), QStringLiteral("Nine"));
    EXPECT_EQ(recorder.Calls.count(QStringLiteral("changed")), 1);
    // Copied items report their changes like any other.
    recorder.Calls.clear();
    target->GetItem(0)->SetValue(3);
    EXPECT_EQ(recorder.Calls, QStringList({ "link item 0 P4", "item 0 P4" }));
}

} // namespace
