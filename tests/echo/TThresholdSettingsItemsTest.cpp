/*
 * Checks a list of threshold settings points, from the range check of a single value up to the
 * component that holds the list. A point keeps maximum and minimum limits with a switch for each,
 * and its setters drop values outside the limits that are on. The list adds count limits, an
 * adding lock and a refusal of taken identifiers, so calls that add a point can give nullptr.
 * Changes travel outwards as events, from the point to its links, the list and the component, and
 * update brackets on a point or the component merge them into one.
 */
#include "EchoTestSupport.h"
#include "echo/TThresholdSettings.h"
#include "echo/ThresholdLimitCheck.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A list as the curve descriptor makes a mask: four points 4 to 7, ADC limits 0 .. 4095, the count fixed
// and adding locked.
void MakeMask(TThresholdSettingsItems& list)
{
    for (int id = 4; id <= 7; ++id) {
        list.AddNewItem(id, true, QStringLiteral("Threshold mask item"), 2);
        // Each limit is a value followed by its switch, maximum before minimum, for ADC value,
        // coarse distance and distance in turn. A 0 followed by false is therefore no limit.
        list.SetTHItemMaxMinValues(id, 4095, true, 0, true, 0, false, 0, true, 0.0, false, 0.0, false);
    }
    list.SetMaxItemCount(4);
    list.LockAddingNewItem();
}

class TThresholdSettingsItemsTest : public ::testing::Test {
protected:
    TThresholdSettingsItems list { nullptr };
};

} // namespace

TEST_F(TThresholdSettingsItemsTest, NewPointDefaults)
{
    TThresholdSettingsItem* item = list.Add();
    EXPECT_EQ(item->GetTag(), -1);
    EXPECT_EQ(item->GetTSItemID(), -1);
    EXPECT_EQ(item->GetThGroupID(), -1);
    EXPECT_FALSE(item->GetEnabled());
    EXPECT_EQ(item->GetDistValueUnitCode(), 45);
    EXPECT_EQ(item->GetDistValueUnitStr(), QStringLiteral("m"));
    EXPECT_FALSE(item->GetMax_ADC_ValueCheckOn());
    EXPECT_FALSE(item->GetValueOkValid());
    EXPECT_EQ(list.GetMaxItemCount(), -1);
    EXPECT_EQ(list.GetMinItemCount(), -1);
    EXPECT_TRUE(list.GetItemAddingEnabled());
    EXPECT_EQ(list.GetDuplicates(), TDuplicates::dupIgnore);
}

TEST_F(TThresholdSettingsItemsTest, GuardedValuesOutsideTheirLimitsAreRefusedSilently)
{
    TThresholdSettingsItem* item = list.AddNewItem(1, true, QStringLiteral("p"), 1);
    list.SetTHItemMaxMinValues(1, 4095, true, 0, true, 0, false, 10, true, 5.0, true, 0.0, false);
    item->SetADCValue(100);
    int changes = 0;
    list.SetOnItemChanged([&](TObject*, TThresholdSettingsItem*) { ++changes; });
    // One above the maximum of 4095: the setter keeps the old value and raises no event, so a
    // caller has to read the value back to notice.
    item->SetADCValue(4096);
    EXPECT_EQ(item->GetADCValue(), 100);
    EXPECT_EQ(changes, 0);
    item->SetADCValue(4095);
    EXPECT_EQ(item->GetADCValue(), 4095);
    EXPECT_EQ(changes, 1);
    item->SetDistCoarse(9); // only the minimum 10 is switched on
    EXPECT_EQ(item->GetDistCoarse(), 0);
    item->SetDistCoarse(60000);
    EXPECT_EQ(item->GetDistCoarse(), 60000);
    item->SetDistValue(NaN); // a NaN fails a maximum
    EXPECT_EQ(item->GetDistValue(), 0.0);
    item->SetDistValue(5.0);
    EXPECT_EQ(item->GetDistValue(), 5.0);
    item->SetAmplValue(NaN); // no limits: accepted
    EXPECT_TRUE(std::isnan(item->GetAmplValue()));
}

TEST_F(TThresholdSettingsItemsTest, RangeCheckRules)
{
    // The cases run against the range 0.0 to 10.0. NaN fails whichever bound is on and is clamped
    // to it; with both on the maximum takes it first, giving 10 and not 0.
    const struct {
        double value;
        bool maxOn, minOn;
        bool accepted;
        double clamped;
    } cases[] = {
        { 5, true, true, true, 5 },
        { 10, true, true, true, 10 }, // bounds are inclusive
        { 11, true, true, false, 10 },
        { -1, true, true, false, 0 },
        { NaN, true, true, false, 10 },
        { 11, true, false, false, 10 },
        { -1, true, false, true, -1 },
        { -1, false, true, false, 0 },
        { NaN, false, true, false, 0 },
        { 1e9, false, false, true, 1e9 },
    };
    for (const auto& c : cases) {
        // The check writes a clamped result into its argument, so each case works on a copy of the
        // constant table entry.
        double value = c.value;
        EXPECT_EQ(ThresholdLimitCheck(value, 10.0, c.maxOn, 0.0, c.minOn, false), c.accepted) << c.value;
        // With clamping on, the check reports success even for values it had to move, so true does
        // not mean that the value was in range.
        EXPECT_TRUE(ThresholdLimitCheck(value, 10.0, c.maxOn, 0.0, c.minOn, true));
        EXPECT_EQ(value, c.clamped) << c.value;
    }
}

TEST_F(TThresholdSettingsItemsTest, SelfCheckClampsOrStopsAtTheFirstFailure)
{
    TThresholdSettingsItem* item = list.Add();
    // Stored before the limits are switched on; afterwards the setter would refuse 5000 against
    // the maximum 4095.
    item->SetADCValue(5000);
    item->SetDistCoarse(50);
    item->SetMax_ADC_Value(4095);
    item->SetMax_ADC_ValueCheckOn(true);
    item->SetMax_DistCoarseValue(20);
    item->SetMax_DistCoarseValueCheckOn(true);

    // The first argument is the validity to set on success, the second allows clamping. Without
    // clamping the value 5000 stays and the point is not marked valid.
    EXPECT_FALSE(item->SelfCheckValidityAndSetValidityTo(true, false));
    EXPECT_EQ(item->GetADCValue(), 5000);
    EXPECT_FALSE(item->GetValueOkValid());

    EXPECT_TRUE(item->SelfCheckValidityAndSetValidityTo(true, true));
    EXPECT_EQ(item->GetADCValue(), 4095);
    EXPECT_EQ(item->GetDistCoarse(), 20);
    EXPECT_TRUE(item->GetValueOkValid());
}

TEST_F(TThresholdSettingsItemsTest, AdcValueWithAndWithoutOffsetWrapsAsAWord)
{
    TThresholdSettingsItem* item = list.Add();
    item->SetADCValue(10);
    item->SetADCOffset(-20);
    // 10 + (-20) is -10, which as a 16-bit word is 65536 - 10 = 65526. The next line takes the
    // offset away instead: 10 - (-20) = 30.
    EXPECT_EQ(item->GetAdcValueWithOffset(), 65526);
    EXPECT_EQ(item->GetAdcValueWithoutOffset(), 30);
}

TEST_F(TThresholdSettingsItemsTest, CountLimitsAndTheAddingLock)
{
    list.SetMaxItemCount(3);
    list.SetItemCountSize(5); // above the maximum: ignored
    EXPECT_EQ(list.Count(), 0);
    list.SetItemCountSize(3);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.IsFull());
    EXPECT_EQ(list.Add(), nullptr);
    // Raising the maximum first makes room, so that the refusal below comes from the lock and not
    // from a full list.
    list.SetMaxItemCount(5);
    list.LockAddingNewItem();
    EXPECT_FALSE(list.IsItemAddingEnabled());
    EXPECT_EQ(list.Add(), nullptr);
    EXPECT_NE(list.Insert(0), nullptr); // inserting ignores the lock
    EXPECT_EQ(list.Count(), 4);
    list.SetMaxItemCount(2); // cuts the list
    EXPECT_EQ(list.Count(), 2);

    TThresholdSettingsItems none(nullptr);
    // Zero is a real maximum and -1 turns the limit off, so the same empty list is full at first
    // and then takes 50 points.
    none.SetMaxItemCount(0);
    EXPECT_TRUE(none.IsFull());
    none.SetMaxItemCount(-1);
    none.SetItemCountSize(50);
    EXPECT_FALSE(none.IsFull());
    EXPECT_EQ(none.Count(), 50);
}

TEST_F(TThresholdSettingsItemsTest, MinimumCountKeepsPoints)
{
    list.SetItemCountSize(4);
    list.SetMinItemCount(4);
    EXPECT_TRUE(list.IsMinimalSize());
    // IsEmpty holds here with four points because the list is at its minimum size; only
    // IsReallyEmpty tells whether there are points.
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.IsReallyEmpty());
    EXPECT_FALSE(list.Delete(0));
    list.DelAllItems();
    EXPECT_EQ(list.Count(), 4);
    list.SetItemCountSize(2);
    EXPECT_EQ(list.Count(), 4);
    list.SetMinItemCount(6); // grows a non-empty list to the minimum
    EXPECT_EQ(list.Count(), 6);
}

TEST_F(TThresholdSettingsItemsTest, NewPointsRefuseATakenIdentifier)
{
    TThresholdSettingsItem* first = list.AddNewItem(1, true, QStringLiteral("Main threshold - Start Point"), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetValueOkValid());
    EXPECT_TRUE(first->GetEnabled());
    EXPECT_EQ(first->GetThGroupID(), 1);
    // Identifier 1 is taken, so adding and inserting both return nullptr and leave the list as it
    // was; a caller must test the result before using it.
    EXPECT_EQ(list.AddNewItem(1, false, QStringLiteral("again"), 1), nullptr);
    EXPECT_EQ(list.InsertNewItem(0, 1, false, QStringLiteral("again"), 1), nullptr);
    EXPECT_EQ(list.Count(), 1);
    TThresholdSettingsItem* front = list.InsertNewItem(0, 2, false, QStringLiteral("front"), 2);
    EXPECT_EQ(list.StartPoint(), front);
    EXPECT_EQ(list.MidPoint(), first);
    EXPECT_EQ(list.EndPoint(), first);
}

TEST_F(TThresholdSettingsItemsTest, FindingPoints)
{
    MakeMask(list);
    // The search by caption ignores case and returns the first match; here all four points have
    // the same caption.
    EXPECT_EQ(list.FoundItemByCaptionName(QStringLiteral("threshold mask item")), list.GetItem(0));
    EXPECT_EQ(list.FoundItemByTSItemID(6), list.GetItem(2));
    EXPECT_EQ(list.FoundItemByTSItemID(9), nullptr);
    EXPECT_EQ(list.FoundItemByCaptionName(QStringLiteral("other")), nullptr);
}

TEST_F(TThresholdSettingsItemsTest, SettingValuesOfAFoundPoint)
{
    MakeMask(list);
    TThresholdSettingsItem* item = list.FoundItemByTSItemID(5);
    item->SetModified(true);
    // true means that the identifier was found, not that every value was taken: 5000 is over the
    // limit of 4095 and is dropped, while the values after it are stored.
    EXPECT_TRUE(list.SetTHItemValuesTo(5, 5000, 300, 40, 8, 1.25, 44, QStringLiteral("ft"), 0.5, true, false, -3));
    EXPECT_EQ(item->GetADCValue(), 0); // refused by its limit
    EXPECT_EQ(item->GetDevADCValue(), 300);
    EXPECT_EQ(item->GetDistCoarse(), 40);
    EXPECT_EQ(item->GetDistValueUnitStr(), QStringLiteral("ft"));
    EXPECT_FALSE(item->GetModified()); // the forms by identifier clear it
    EXPECT_FALSE(item->GetEnabled());
    EXPECT_EQ(item->GetADCOffset(), -3);

    // Set again so that the next call can be seen to leave this point alone: the caption fits it
    // too, but only the first match is written.
    item->SetModified(true);
    EXPECT_TRUE(list.SetTHItemValuesTo(QStringLiteral("THRESHOLD MASK ITEM"), 100, 1, 2, 3, false, true, 0));
    TThresholdSettingsItem* first = list.GetItem(0);
    EXPECT_EQ(first->GetADCValue(), 100);
    EXPECT_EQ(first->GetDistValue(), 0.0);
    EXPECT_EQ(first->GetDistValueUnitCode(), 45);
    EXPECT_TRUE(item->GetModified());
    EXPECT_FALSE(list.SetTHItemValuesTo(9, 1, 1, 1, 1, true, true, 0));
    EXPECT_TRUE(list.SetTHItemValidStateTo(7, false));
    EXPECT_FALSE(list.GetItem(3)->GetValueOkValid());
    EXPECT_FALSE(list.SetTHItemValidStateTo(QStringLiteral("none"), false));
}

TEST_F(TThresholdSettingsItemsTest, ReusingAFreeMaskPoint)
{
    MakeMask(list);
    // All four points are enabled and valid, and four is the maximum, so none is free and the call
    // below returns nullptr.
    EXPECT_TRUE(list.IsUsedItemCountMax());
    EXPECT_EQ(list.ReInitAndOrAddItem(10, 200, 0, 1.5), nullptr);
    EXPECT_EQ(list.Count(), 4);

    list.GetItem(2)->SetEnabled(false);
    EXPECT_FALSE(list.IsUsedItemCountMax());
    TThresholdSettingsItem* item = list.ReInitAndOrAddItem(10, 200, 0, 1.5);
    EXPECT_EQ(item, list.GetItem(2));
    EXPECT_EQ(item->GetWidthCoarse(), 20); // a mask point given no width
    EXPECT_EQ(item->GetADCValue(), 200);
    EXPECT_TRUE(item->GetModified());
    EXPECT_TRUE(item->GetEnabled());
    EXPECT_TRUE(item->GetValueOkValid());

    // Clearing the valid flag also frees a point for reuse, even while it is still enabled.
    list.GetItem(0)->SetValueOkValid(false);
    list.GetItem(0)->SetModified(false);
    item = list.ReInitAndOrAddItem(5, 100, 7, 0.0);
    EXPECT_EQ(item->GetWidthCoarse(), 7);
    EXPECT_FALSE(item->GetModified()); // distance 0
    EXPECT_FALSE(TThresholdSettingsItems(nullptr).IsUsedItemCountMax());
}

TEST_F(TThresholdSettingsItemsTest, BulkSettersAndQueries)
{
    MakeMask(list);
    EXPECT_FALSE(list.IsAllItemDownloadedOk());
    list.SetAllItemDownloadedOkState(true);
    EXPECT_TRUE(list.IsAllItemDownloadedOk());
    // An empty list answers false, so having no points does not count as downloaded.
    EXPECT_FALSE(TThresholdSettingsItems(nullptr).IsAllItemDownloadedOk());
    list.SetAllItemModifyState(true);
    EXPECT_TRUE(list.IsAnyItemModified());
    list.SetAllItemModifyState(false);
    EXPECT_FALSE(list.IsAnyItemModified());
    list.SetAllItemLocked(true);
    EXPECT_TRUE(list.GetItem(3)->GetLocked());
    list.GetItem(1)->SetEnabled(false);
    // The second argument restricts the offset to enabled points, so the point disabled above
    // keeps 0.
    list.SetAllItemADCOffsetValueTo(12, true);
    EXPECT_EQ(list.GetItem(0)->GetADCOffset(), 12);
    EXPECT_EQ(list.GetItem(1)->GetADCOffset(), 0);

    QStringList log;
    list.SetOnItemSelected(
        [&](TObject*, TThresholdSettingsItem* item) { log << QString::number(item->GetTSItemID()); });
    list.SelectAll();
    list.GetItem(1)->SetSelected(false);
    list.SelectInvert();
    // The event comes for selecting and deselecting alike: 4 to 7 from SelectAll, 5 from the
    // single deselect, then 4 to 7 again as SelectInvert flips each point.
    EXPECT_EQ(log, (QStringList { "4", "5", "6", "7", "5", "4", "5", "6", "7" }));
    EXPECT_TRUE(list.GetItem(1)->GetSelected());
    list.DeSelectAll();
    list.SetOnItemSelected(nullptr);
}

TEST_F(TThresholdSettingsItemsTest, DeletingSelectedPoints)
{
    list.SetItemCountSize(5);
    list.GetItem(1)->SetSelected(true);
    list.GetItem(3)->SetSelected(true);
    list.GetItem(4)->SetSelected(true);
    list.SetMinItemCount(3);
    // The walk goes from the front: points 1 and 3 are deleted, which brings the count from 5 to
    // 3, and point 4 is then refused. It ends up at index 2, still selected, so callers cannot
    // count on an empty selection afterwards.
    list.DelAllSelectedItems();
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(list.GetItem(1)->GetSelected());
    EXPECT_TRUE(list.GetItem(2)->GetSelected()); // refused at the minimal size
}

TEST_F(TThresholdSettingsItemsTest, NotificationsOfTheList)
{
    QStringList log;
    TThresholdSettingsItemsEventLink link(nullptr);
    link.SetOnItemAdd([&](TObject*, TThresholdSettingsItem*) { log << "link.add"; });
    link.SetOnItemDel([&](TObject*, TThresholdSettingsItem*) { log << "link.del"; });
    link.SetOnItemChanged([&](TObject*, TThresholdSettingsItem*) { log << "link.item"; });
    link.SetOnChanged([&](TObject*) { log << "link.changed"; });
    link.SetOnEnabledStateChanged([&](TObject*) { log << "link.enabled"; });
    list.RegisterLink(&link);
    list.SetOnItemChanged([&](TObject*, TThresholdSettingsItem*) { log << "own.item"; });

    list.Add();
    // Adding reaches the list's own item handler but not the link's item handler; the link hears
    // it as add and changed.
    EXPECT_EQ(log, (QStringList { "link.add", "own.item", "link.changed" }));
    log.clear();
    list.Delete(0);
    // One deletion calls the link's delete handler twice, so a handler that counts deletions must
    // allow for that.
    EXPECT_EQ(log, (QStringList { "link.del", "link.del", "link.changed" }));
    log.clear();
    list.SetEnabled(false);
    EXPECT_EQ(log, QStringList { "link.enabled" });
    list.SetOnItemChanged(nullptr);
}

TEST_F(TThresholdSettingsItemsTest, PointLinksHearChangesOutsideBracketsAndTheEnd)
{
    TThresholdSettingsItem* item = list.Add();
    QStringList log;
    TThresholdSettingsItemEventLink link(nullptr);
    link.SetOnChanged([&](TObject*) { log << "changed"; });
    link.SetOnBeginUpdate([&](TObject*) { log << "begin"; });
    link.SetOnEndUpdate([&](TObject*) { log << "end"; });
    link.SetOnEnabledStateChanged([&](TObject*) { log << "enabled"; });
    link.SetOnValidChanged([&](TObject*) { log << "valid"; });
    // The event comes before the point is taken apart, so the sender can still be cast to its type
    // and asked for its list.
    link.SetOnBeforeDestroy([&](TObject* sender) {
        log << (static_cast<TThresholdSettingsItem*>(sender)->GetList() ? "destroy-in-list" : "destroy");
    });
    item->RegisterLink(&link);
    // A second registration of the same link changes nothing: the log below holds each event once.
    item->RegisterLink(&link);
    item->SetEnabled(true);
    EXPECT_EQ(log, (QStringList { "changed", "enabled" }));
    log.clear();
    item->BeginUpdate();
    item->SetTag(3);
    item->SetValueOkValid(true);
    item->EndUpdate();
    // Inside the bracket the tag change is held back and comes out as one changed just before end,
    // but a change of validity is reported at once.
    EXPECT_EQ(log, (QStringList { "begin", "valid", "changed", "end" }));
    log.clear();
    list.Delete(0);
    EXPECT_EQ(log, QStringList { "destroy-in-list" });
}

TEST_F(TThresholdSettingsItemsTest, CopyingPointsAndLists)
{
    MakeMask(list);
    TThresholdSettingsItem* source = list.GetItem(1);
    source->SetADCValue(300);
    source->SetSelected(true);
    source->SetLocked(true);
    source->SetMax_AmplValue(2.5);

    TThresholdSettingsItems copy(nullptr);
    copy.AddNewItem(99, true, QStringLiteral("old"), 1);
    copy.Assign(&list);
    ASSERT_EQ(copy.Count(), 4);
    EXPECT_EQ(copy.GetMaxItemCount(), 4);
    // The adding lock is copied as well, but it does not stop Assign itself from filling the list.
    EXPECT_FALSE(copy.GetItemAddingEnabled());
    const TThresholdSettingsItem* item = copy.GetItem(1);
    EXPECT_EQ(item->GetTSItemID(), 5);
    EXPECT_EQ(item->GetADCValue(), 300);
    EXPECT_TRUE(item->GetSelected());
    EXPECT_TRUE(item->GetLocked());
    EXPECT_EQ(item->GetMax_AmplValue(), 2.5);
    EXPECT_TRUE(item->GetMax_ADC_ValueCheckOn());

    // A point above its own limit is copied as it stands.
    TThresholdSettingsItems other(nullptr);
    TThresholdSettingsItem* high = other.AddNewItem(6, true, QString(), 2);
    high->SetADCValue(5000);
    EXPECT_TRUE(copy.CopyFromOtherItem(high));
    EXPECT_EQ(copy.FoundItemByTSItemID(6)->GetADCValue(), 5000);
    EXPECT_FALSE(copy.CopyFromOtherItem(nullptr));
    // Copying goes by identifier into a point that is already there. The copy holds only 4 to 7,
    // so 42 finds no target and nothing is added.
    high->SetTSItemID(42);
    EXPECT_FALSE(copy.CopyFromOtherItem(high));
    EXPECT_FALSE(copy.AddFromOtherItem(high)); // adding is locked
}

TEST_F(TThresholdSettingsItemsTest, SortingPutsValidPointsFirstByPosition)
{
    // 5 is the smallest position, but its point is made invalid below and so sorts last: 10, 20,
    // 30, 5.
    const int positions[] = { 30, 10, 20, 5 };
    for (int i = 0; i < 4; ++i) {
        TThresholdSettingsItem* item = list.AddNewItem(i + 1, true, QString(), 2);
        item->SetDistCoarse(positions[i]);
    }
    list.GetItem(3)->SetValueOkValid(false);
    list.Sort();
    EXPECT_EQ(list.GetItem(0)->GetDistCoarse(), 10);
    EXPECT_EQ(list.GetItem(1)->GetDistCoarse(), 20);
    EXPECT_EQ(list.GetItem(2)->GetDistCoarse(), 30);
    EXPECT_EQ(list.GetItem(3)->GetDistCoarse(), 5);
}

TEST(TThresholdSettingsTest, ComponentBracketsTheListsChanges)
{
    TThresholdSettings settings(nullptr);
    int changes = 0;
    int listChanges = 0;
    settings.SetOnChanged([&](TObject*) { ++changes; });
    settings.GetThresholdSettingsItems()->SetOnChanged([&](TObject*) { ++listChanges; });
    settings.GetThresholdSettingsItems()->Add();
    EXPECT_EQ(changes, 1);
    settings.BeginUpdate();
    settings.GetThresholdSettingsItems()->Add();
    settings.GetThresholdSettingsItems()->Add();
    EXPECT_EQ(changes, 1);
    // The component held its event back during the bracket and now sends one for both added
    // points.
    settings.EndUpdate();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(listChanges, 3); // the list's own listeners hear every change
    // An extra EndUpdate without an open bracket raises no event.
    settings.EndUpdate();
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(settings.GetEnabled());
    settings.SetEnabled(false);
    EXPECT_FALSE(settings.GetThresholdSettingsItems()->GetEnabled());
}

TEST(TThresholdSettingsTest, AddingAnOffsetKeepsTheAmplitudeInRange)
{
    TThresholdSettings settings(nullptr);
    EXPECT_FALSE(settings.AddOffsetValueToAllItemADAmpl(5));
    TThresholdSettingsItems* items = settings.GetThresholdSettingsItems();
    const uint16_t values[] = { 10, 2000, 4090 };
    for (uint16_t value : values)
        items->Add()->SetADCValue(value);
    settings.SetMinADAmplValue(5);
    int changes = 0;
    settings.SetOnChanged([&](TObject*) { ++changes; });
    // 10 - 20 is -10 and is raised to the minimum 5, 2000 becomes 1980 and 4090 becomes 4070. The
    // three writes are reported as one change.
    EXPECT_TRUE(settings.AddOffsetValueToAllItemADAmpl(-20));
    EXPECT_EQ(items->GetItem(0)->GetADCValue(), 5);
    EXPECT_EQ(items->GetItem(1)->GetADCValue(), 1980);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(settings.AddOffsetValueToAllItemADAmpl(100));
    // 4070 + 100 = 4170 is cut to the component's default maximum of 4096.
    EXPECT_EQ(items->GetItem(2)->GetADCValue(), 4096);
    settings.SetMaxADAmplValue(100000);
    // 4096 + 70000 = 74096 is under the new maximum of 100000, so the 16-bit value itself sets the
    // end at 65535.
    EXPECT_TRUE(settings.AddOffsetValueToAllItemADAmpl(70000));
    EXPECT_EQ(items->GetItem(2)->GetADCValue(), 65535); // never wraps round
}

TEST(TThresholdSettingsTest, AssignCopiesValidListAndMaximumOnly)
{
    TThresholdSettings source(nullptr);
    source.SetValid(true);
    source.SetMaxADAmplValue(1000);
    source.SetMinADAmplValue(50);
    source.GetThresholdSettingsItems()->AddNewItem(1, true, QStringLiteral("a"), 1);
    TThresholdSettings target(nullptr);
    target.Assign(&source);
    EXPECT_TRUE(target.GetValid());
    EXPECT_EQ(target.GetMaxADAmplValue(), 1000);
    // Assign leaves the minimum alone: the target keeps its 0 and does not get the source's 50.
    EXPECT_EQ(target.GetMinADAmplValue(), 0);
    EXPECT_EQ(target.GetThresholdSettingsItems()->Count(), 1);
    TThresholdSettingsItems list(nullptr);
    target.SetThresholdSettingsItems(&list);
    EXPECT_EQ(target.GetThresholdSettingsItems()->Count(), 0);
}
