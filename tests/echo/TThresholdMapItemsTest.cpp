/*
 * Checks how the chart points of a threshold map work with the settings points they link to. A
 * fixture fills one settings list; the tests add map points linked to it by pointer, then change
 * one side and look at the other. The lock is the state both sides share: a linked map point takes
 * on the lock of its settings point, writes its own lock back to it, and cannot be moved while it
 * is set.
 */
#include "echo/TThresholdMapItems.h"
#include "EchoTestSupport.h"
#include "echo/TThresholdSettingsItems.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

class TThresholdMapItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Identifiers run from 5 to 7 at indexes 0 to 2, so a test that expects 5 cannot pass by
        // mixing up index and identifier.
        for (int id = 1; id <= 3; ++id)
            settings.AddNewItem(id + 4, true, QStringLiteral("Threshold mask item"), 2);
    }
    // Looks up by current index, not by identifier: once settings.Delete(0) has run, Settings(0)
    // is the point with identifier 6.
    TThresholdSettingsItem* Settings(int i) const { return settings.GetItem(i); }
    // A linked, editable point of group 2 and the given type.
    TThresholdMapItem* AddLinked(int settingsIndex, int typeID, double dist)
    {
        return map.AddNewItem(dist, QStringLiteral("m"), 45, 10.0, QStringLiteral("dB"), 244, 100,
            Settings(settingsIndex), 2, typeID, true, false);
    }
    TThresholdSettingsItems settings { nullptr };
    // Declared after settings and so destroyed first, while the settings points it links to still
    // exist.
    TThresholdMapItems map { nullptr };
};

} // namespace

TEST_F(TThresholdMapItemsTest, NewPointAndMapDefaults)
{
    TThresholdMapItem* point = map.Add();
    EXPECT_TRUE(point->GetVisible());
    EXPECT_EQ(point->GetGroupID(), -1);
    EXPECT_EQ(point->GetTypeID(), -1);
    // Limits start at -1.0 with their checks off, so they do not hold the new point on either
    // axis.
    EXPECT_EQ(point->GetXAxisMovableMinValue(), -1.0);
    EXPECT_EQ(point->GetYAxisMovableMaxValue(), -1.0);
    EXPECT_FALSE(point->GetXAxisCheckOn());
    EXPECT_FALSE(point->GetYAxisCheckOn());
    EXPECT_TRUE(point->IsXAxisMovable());
    EXPECT_TRUE(point->IsYAxisMovable());
    EXPECT_EQ(point->GetThresholdSettingsItem(), nullptr);
    EXPECT_EQ(point->GetThreholdSettingsItemID(), -1);
    EXPECT_EQ(map.GetTresholdMapID(), 0);
    EXPECT_TRUE(map.GetShowInhibitItems());
    EXPECT_EQ(map.GetAmplUnitCode(), 244);
    EXPECT_EQ(map.GetOneSampleDistanceValue(), 1.0);
}

TEST_F(TThresholdMapItemsTest, MovableLimits)
{
    TThresholdMapItem* point = map.Add();
    point->SetXAxisCheckOn(true);
    point->SetXAxisMovableMinValue(2.5);
    point->SetXAxisMovableMaxValue(2.5);
    // Minimum and maximum are both 2.5, which leaves no room to move, although 2.5 itself still
    // counts as inside the limit.
    EXPECT_FALSE(point->IsXAxisMovable());
    EXPECT_TRUE(point->IsYAxisMovable());
    EXPECT_TRUE(point->IsThisXValueInLimit(2.5));
    EXPECT_FALSE(point->IsThisXValueInLimit(2.6));
    EXPECT_TRUE(point->IsThisXValueInLimit(NaN));
    point->SetXAxisMovableMaxValue(4.0);
    EXPECT_TRUE(point->IsXAxisMovable());
    point->SetYAxisCheckOn(true);
    point->SetYAxisMovableMinValue(0.0);
    point->SetYAxisMovableMaxValue(50.0);
    EXPECT_TRUE(point->IsThisValuesInLimit(3.0, 50.0));
    EXPECT_FALSE(point->IsThisValuesInLimit(3.0, 51.0));
    EXPECT_FALSE(point->IsThisValuesInLimit(5.0, 10.0));
}

TEST_F(TThresholdMapItemsTest, LinkingCopiesTheIdentifierAndUnlinkingKeepsIt)
{
    TThresholdMapItem* point = map.Add();
    point->SetThresholdSettingsItem(Settings(0));
    EXPECT_EQ(point->GetThreholdSettingsItemID(), 5);
    // The identifier is a value of the map point itself, so 5 outlives the link. Test the pointer,
    // not the identifier, to learn whether a point is linked.
    point->SetThresholdSettingsItem(nullptr);
    EXPECT_EQ(point->GetThresholdSettingsItem(), nullptr);
    EXPECT_EQ(point->GetThreholdSettingsItemID(), 5);
}

TEST_F(TThresholdMapItemsTest, LocksFollowTheSettingsPoint)
{
    TThresholdMapItem* point = AddLinked(0, 1, 1.0);
    AddLinked(1, 2, 2.0);
    int changes = 0;
    map.SetOnItemChanged([&](TObject*, TThresholdMapItem*) { ++changes; });
    Settings(0)->SetLocked(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(point->GetLocked());
    EXPECT_FALSE(point->IsXAxisMovable());
    EXPECT_FALSE(point->IsYAxisMovable());

    map.GetItem(1)->SetLocked(true); // written through to its settings point
    EXPECT_TRUE(Settings(1)->GetLocked());
    // -1 stands for any group and any type, so both points are unlocked, and each passes that on
    // to its settings point.
    map.SetAllItemLocked(false, -1, -1);
    EXPECT_FALSE(Settings(0)->GetLocked());
    EXPECT_FALSE(Settings(1)->GetLocked());
    EXPECT_TRUE(point->IsXAxisMovable());
    // The handler refers to the local counter, while the map lives on until the fixture is
    // destroyed, so it has to be detached here.
    map.SetOnItemChanged(nullptr);
}

// Building a point treats its lock argument unevenly: true is written through to the settings
// point, while false leaves the lock there alone and the new point takes that lock on.
TEST_F(TThresholdMapItemsTest, BuildingAnUnlockedPointLeavesTheSettingsLock)
{
    Settings(0)->SetLocked(true);
    TThresholdMapItem* point = AddLinked(0, 1, 1.0);
    EXPECT_TRUE(Settings(0)->GetLocked());
    EXPECT_TRUE(point->GetLocked());
    EXPECT_FALSE(point->IsXAxisMovable());
    // Unlocking all reaches a settings point that was locked before it was linked.
    map.SetAllItemLocked(false, -1, -1);
    EXPECT_FALSE(Settings(0)->GetLocked());

    TThresholdMapItem* locked = map.AddNewItem(2.0, QString(), 0, 1.0, QString(), 0, 0, Settings(2), 2, 3, true, true);
    EXPECT_TRUE(locked->GetLocked());
    EXPECT_TRUE(Settings(2)->GetLocked());
}

TEST_F(TThresholdMapItemsTest, SetAllItemLockedSelectsByGroupAndType)
{
    TThresholdMapItem* a = AddLinked(0, 1, 1.0);
    TThresholdMapItem* b = AddLinked(1, 2, 2.0);
    // The short form leaves the group at -1 and this point has no link, so of the calls below only
    // the one for any group and any type locks it.
    TThresholdMapItem* c = map.AddNewItem(uint16_t(3), 3.0, 1.0, nullptr);
    map.SetAllItemLocked(true, 2, 2);
    EXPECT_FALSE(a->GetLocked());
    EXPECT_TRUE(b->GetLocked());
    EXPECT_FALSE(c->GetLocked());
    map.SetAllItemLocked(true, -1, 1);
    EXPECT_TRUE(a->GetLocked());
    EXPECT_FALSE(c->GetLocked());
    map.SetAllItemLocked(true, 2, -1);
    EXPECT_FALSE(c->GetLocked());
    map.SetAllItemLocked(true, -1, -1);
    EXPECT_TRUE(c->GetLocked());
}

TEST_F(TThresholdMapItemsTest, FreeingEitherSideLeavesNoDanglingLink)
{
    TThresholdMapItem* point = AddLinked(0, 1, 1.0);
    settings.Delete(0);
    EXPECT_EQ(point->GetThresholdSettingsItem(), nullptr);
    point->SetLocked(true); // nothing to write through
    EXPECT_TRUE(point->GetLocked());

    AddLinked(1, 2, 2.0);
    map.DelAllItems();
    Settings(0)->SetLocked(true); // no chart point listens any more
    EXPECT_TRUE(Settings(0)->GetLocked());
}

TEST_F(TThresholdMapItemsTest, FullFormSetsEverything)
{
    TThresholdMapItem* point = map.AddNewItem(
        1.5, QStringLiteral("m"), 45, -20.0, QStringLiteral("dB"), 244, 333, Settings(2), 2, 7, true, false);
    EXPECT_EQ(point->GetDistValue(), 1.5);
    EXPECT_EQ(point->GetDistUnitCode(), 45);
    EXPECT_EQ(point->GetAmplValue(), -20.0);
    EXPECT_EQ(point->GetADValue(), 333);
    EXPECT_TRUE(point->GetValueOkValid());
    EXPECT_EQ(point->GetThresholdSettingsItem(), Settings(2));
    EXPECT_EQ(point->GetThreholdSettingsItemID(), 7);
    EXPECT_EQ(point->GetGroupID(), 2);
    EXPECT_EQ(point->GetTypeID(), 7);
    EXPECT_TRUE(point->GetEditableThisPoint());

    TThresholdMapItem* inserted
        = map.InsertNewItem(0, 0.5, QString(), 0, 0.0, QString(), 0, 1, nullptr, 1, 1, false, false);
    EXPECT_EQ(map.FirstItem(), inserted);
    // Sets the unit for later points whose form takes none, as with the short form on the next
    // line.
    map.SetDistValueUnit(QStringLiteral("ft"), 44);
    TThresholdMapItem* shortForm = map.AddNewItem(uint16_t(9), 4.0, 5.0, Settings(1));
    EXPECT_EQ(shortForm->GetGroupID(), -1);
    EXPECT_FALSE(shortForm->GetEditableThisPoint());
    EXPECT_EQ(shortForm->GetDistUnitStr(), QStringLiteral("ft"));
    EXPECT_EQ(shortForm->GetThreholdSettingsItemID(), 6);
}

TEST_F(TThresholdMapItemsTest, DeletingInvisiblePointsAndFindingByGroupAndType)
{
    TThresholdMapItem* a = AddLinked(0, 1, 1.0);
    AddLinked(1, 1, 2.0)->SetVisible(false);
    TThresholdMapItem* c = AddLinked(2, 1, 3.0);
    // All three points are of group 2 and type 1; the first in list order is returned.
    EXPECT_EQ(map.GetItemByGroupIDAndTypeID(2, 1), a);
    EXPECT_EQ(map.GetItemByGroupIDAndTypeID(2, 9), nullptr);
    map.DelAllNotVisibleItems();
    ASSERT_EQ(map.Count(), 2);
    EXPECT_EQ(map.GetItem(0), a);
    EXPECT_EQ(map.GetItem(1), c);
}

TEST_F(TThresholdMapItemsTest, SortingByDistanceThenType)
{
    map.AddNewItem(2.0, 1.0)->SetTypeID(5);
    map.AddNewItem(2.0, 1.0)->SetTypeID(3);
    map.AddNewItem(NaN, 1.0)->SetTypeID(9);
    map.AddNewItem(1.0, 1.0)->SetTypeID(1);
    map.Sort();
    // NaN has no natural order, so the sort gives it a fixed place in front, and equal distances
    // are ordered by type. Types added as 5, 3, 9, 1 come out as 9, 1, 3, 5.
    EXPECT_TRUE(std::isnan(map.GetItem(0)->GetDistValue()));
    EXPECT_EQ(map.GetItem(1)->GetTypeID(), 1);
    EXPECT_EQ(map.GetItem(2)->GetTypeID(), 3);
    EXPECT_EQ(map.GetItem(3)->GetTypeID(), 5);
}

TEST_F(TThresholdMapItemsTest, MapSettingsAreChangesOfTheMap)
{
    int changes = 0;
    map.SetOnChanged([&](TObject*) { ++changes; });
    map.SetTresholdMapID(2);
    map.SetCaptionName(QStringLiteral("Interface"));
    map.SetShowInhibitItems(false);
    map.SetUplDwlChecked(false);
    map.SetShowInhibitItems(false);
    // Five setter calls make four changes, since the second SetShowInhibitItems(false) stores the
    // value already there.
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(map.GetModified());
    map.SetOnChanged(nullptr);
}

TEST_F(TThresholdMapItemsTest, AssignCopiesPointsWithTheirLinks)
{
    TThresholdMapItem* point = AddLinked(1, 4, 2.0);
    point->SetXAxisCheckOn(true);
    point->SetXAxisMovableMinValue(1.0);
    point->SetXAxisMovableMaxValue(3.0);
    point->SetVisible(false);
    Settings(1)->SetLocked(true);
    map.SetTresholdMapID(3);
    map.SetCaptionName(QStringLiteral("Main"));
    map.SetShowInhibitItems(false);
    map.SetSampleTimeInUSec(0.5);

    TThresholdMapItems copy(nullptr);
    // Assign replaces the content: this point is gone afterwards and Count() is 1, not 2.
    copy.AddNewItem(9.0, 9.0);
    copy.Assign(&map);
    EXPECT_EQ(copy.GetTresholdMapID(), 3);
    EXPECT_EQ(copy.GetCaptionName(), QStringLiteral("Main"));
    EXPECT_FALSE(copy.GetShowInhibitItems());
    EXPECT_EQ(copy.GetSampleTimeInUSec(), 0.5);
    EXPECT_TRUE(copy.GetModified());
    ASSERT_EQ(copy.Count(), 1);
    TThresholdMapItem* copied = copy.GetItem(0);
    // The copied point links to the same settings point, not to a copy of it, so a lock set there
    // acts on both maps.
    EXPECT_EQ(copied->GetThresholdSettingsItem(), Settings(1));
    EXPECT_EQ(copied->GetThreholdSettingsItemID(), 6);
    EXPECT_FALSE(copied->GetVisible());
    EXPECT_EQ(copied->GetTypeID(), 4);
    EXPECT_EQ(copied->GetXAxisMovableMaxValue(), 3.0);
    EXPECT_TRUE(copied->GetLocked());
    EXPECT_EQ(copied->GetADValue(), 100);
    // The copy listens to the settings point on its own.
    Settings(1)->SetLocked(false);
    // X limits of 1.0 to 3.0 leave room, so the lock was all that held the point.
    EXPECT_TRUE(copied->IsXAxisMovable());
}
