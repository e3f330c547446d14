// The threshold map builder over a small LF map (100 samples, 0.1 m apart) and the geometry it stands
// on: orientation, segment crossing and the point-in-outline test.

#include "models/k700/engine/K700ThresholdMapBuilder.h"

#include "echo/TEchoMapItems.h"
#include "echo/TTHSettingsType.h"
#include "echo/TThresholdMapItems.h"
#include "platform/OwnedObject.h"
#include "support/K700ThresholdPoints.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using K700ThresholdPoints::Step;

// Input holds plain pointers to the members beside it, so a test changes the map, the set or the
// maximum and calls Build without wiring anything again.
class K700MapBuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        K700ThresholdPoints::FillEchoMap(Map);
        K700ThresholdPoints::FillSet(*Set);
        Input.EchoMap = &Map;
        Input.UserSet = Set.get();
        Input.ThresholdMap = &Out;
        // Passed by address, so a value assigned to MaxAD between two builds takes effect in the
        // next one.
        Input.MaxPossibleADValue = &MaxAD;
        K700ThresholdPoints::SetGeometry(Input);
    }
    TThresholdSettingsItem& MainItem(int i) { return K700ThresholdPoints::MainItem(*Set, i); }
    TThresholdSettingsItem& MaskItem(int i) { return K700ThresholdPoints::MaskItem(*Set, i); }
    void SetMain(int i, double aDistance, uint16_t aAD) { K700ThresholdPoints::SetMain(*Set, i, aDistance, aAD); }
    void SetMask(int i, double aDistance, double aWidth, uint16_t aAD)
    {
        K700ThresholdPoints::SetMask(*Set, i, aDistance, aWidth, aAD);
    }
    void Build() { BuildK700ThresholdMapItems(Input); }
    // Gives null when the group has no item of that type. Tests check for this before they read a
    // value from the result.
    const TThresholdMapItem* Find(int32_t aGroup, int32_t aType) const
    {
        return Out.GetItemByGroupIDAndTypeID(aGroup, aType);
    }
    // Keeps the order of the map, so a comparison with a full list also checks the order of the
    // items. A group that drew nothing gives an empty list.
    QList<int32_t> TypesOf(int32_t aGroup) const
    {
        QList<int32_t> types;
        for (int i = 0; i < Out.Count(); ++i)
            if (Out.GetItem(i)->GetGroupID() == aGroup)
                types << Out.GetItem(i)->GetTypeID();
        return types;
    }

    TEchoMapItems Map { nullptr };
    TOwnedObject<TTHSettingsType> Set { NewObject<TTHSettingsType>(nullptr) };
    TThresholdMapItems Out { nullptr };
    int32_t MaxAD = -1;
    TK700ThresholdMapInput Input;
};

} // namespace

TEST_F(K700MapBuilderTest, InhibitItemsFollowTheSwitchAndTheTopFollowsTheLargestADValue)
{
    Out.SetShowInhibitItems(false);
    Build();
    for (int32_t type : { 600, 601, 1000, 1001 })
        EXPECT_EQ(Find(K700MainLineGroup, type), nullptr) << type;
    // With the inhibit items off, the three main points are what remains of the group, in this
    // order.
    EXPECT_EQ(TypesOf(K700MainLineGroup), QList<int32_t>({ 700, 701, 702 }));

    struct Case {
        int32_t MaxAD;
        double Top;
    };
    // The top is 1.1 times the maximum, cut to a whole number: -1 falls back to 800 and gives 880,
    // 1000 gives 1100, and 3000 gives 3300.
    for (const Case& c : { Case { -1, 1.1 * 800 }, Case { 1000, 1100 }, Case { 3000, 3300 } }) {
        // Set again on each pass, because the builder has the address of this variable and not a
        // copy.
        MaxAD = c.MaxAD;
        Out.SetShowInhibitItems(true);
        Build();
        ASSERT_NE(Find(K700MainLineGroup, 600), nullptr);
        // The main points' largest AD value (800) raises a maximum of -1 before the top is taken.
        EXPECT_DOUBLE_EQ(Find(K700MainLineGroup, 600)->GetAmplValue(), std::trunc(c.Top)) << c.MaxAD;
        EXPECT_NE(Find(K700MainLineGroup, 1001), nullptr);
        // 9.9 is the distance of the last of the 100 samples, and 5 percent beyond it gives
        // 10.395.
        EXPECT_NEAR(Find(K700MainLineGroup, 1001)->GetDistValue(), 1.05 * 9.9, 1e-9);
    }
}

TEST_F(K700MapBuilderTest, AnEndPointPastTheMapGivesA702OnTheLineAtTheLastSample)
{
    Out.SetShowInhibitItems(false);
    SetMain(2, 12.0, 200);
    Build();
    const TThresholdMapItem* end = Find(K700MainLineGroup, 702);
    ASSERT_NE(end, nullptr);
    EXPECT_DOUBLE_EQ(end->GetDistValue(), 9.9);
    // The line from 5.0 at 400 to 12.0 at 200 is cut at 9.9. That is 4.9 of its 7.0 metres, so the
    // value is 400 - 200 * 0.7 = 260.
    EXPECT_NEAR(end->GetAmplValue(), 400 + (200 - 400) * (9.9 - 5.0) / (12.0 - 5.0), 1e-9);
    // The shortened point still refers to the setting at 12.0 and stays editable, so its drawn
    // position must not be taken for the stored one.
    EXPECT_EQ(end->GetThresholdSettingsItem(), &MainItem(2));
    EXPECT_TRUE(end->GetEditableThisPoint());
    EXPECT_EQ(Find(K700MainLineGroup, 800), nullptr);
}

TEST_F(K700MapBuilderTest, AnInnerLowerMaskDrawsNothingAndStaysEnabled)
{
    Out.SetShowInhibitItems(false);
    // The masks are centred on their distance: this one spans 2.0 to 4.0 at 900, and the next
    // spans 2.7 to 3.3 at 700, so it lies wholly inside and below.
    SetMask(0, 3.0, 2.0, 900);
    SetMask(1, 3.0, 0.6, 700);
    Build();
    int drawn = 0;
    // Counts the groups that hold items and does not ask which one it is.
    for (int k = 0; k < 2; ++k)
        drawn += TypesOf(K700MaskGroupBase + k).isEmpty() ? 0 : 1;
    EXPECT_EQ(drawn, 1);
    // Leaving a mask out of the drawing must not change the user's settings.
    EXPECT_TRUE(MaskItem(0).GetEnabled());
    EXPECT_TRUE(MaskItem(1).GetEnabled());
}

TEST_F(K700MapBuilderTest, AMaskDrawsItsOutlineAndOverAVerticalLineNoLowerCorners)
{
    Out.SetShowInhibitItems(false);
    SetMask(0, 3.0, 1.0, 900);
    Build();
    const QList<int32_t> types = TypesOf(K700MaskGroupBase);
    for (int32_t type : { 900, 903, 904, 905, 908, 909 })
        EXPECT_TRUE(types.contains(type)) << type;
    EXPECT_DOUBLE_EQ(Find(K700MaskGroupBase, 903)->GetDistValue(), 2.5);
    EXPECT_DOUBLE_EQ(Find(K700MaskGroupBase, 905)->GetDistValue(), 3.5);
    // The left foot stands on the main line from 1.0 at 800 to 5.0 at 400: 800 - 400 * 1.5 / 4 =
    // 650.
    EXPECT_NEAR(Find(K700MaskGroupBase, 900)->GetAmplValue(), 800 + (400 - 800) * (2.5 - 1.0) / 4.0, 1e-9);

    // Start and mid point at the same distance: the line under the mask is vertical.
    SetMain(0, 3.0, 800);
    // Start and mid point now share the distance 3.0, so the line has no single height there and
    // gives the feet no value.
    SetMain(1, 3.0, 400);
    // Builds into the same map, so the checks below also need the items of the first build to be
    // gone.
    Build();
    const QList<int32_t> vertical = TypesOf(K700MaskGroupBase);
    for (int32_t type : { 900, 908, 909 })
        EXPECT_FALSE(vertical.contains(type)) << type;
    EXPECT_TRUE(vertical.contains(904));
}

TEST_F(K700MapBuilderTest, AMaskPastTheMapEndKeepsItsLeftAndTopAndLosesItsRightSide)
{
    Out.SetShowInhibitItems(false);
    SetMain(2, 12.0, 200);
    // Spans 9.3 to 10.3 while the samples end at 9.9, so the left edge is on the map and the right
    // edge is past it.
    SetMask(0, 9.8, 1.0, 900);
    Build();
    const QList<int32_t> types = TypesOf(K700MaskGroupBase);
    EXPECT_TRUE(types.contains(903));
    EXPECT_TRUE(types.contains(904));
    for (int32_t type : { 905, 908, 909 })
        EXPECT_FALSE(types.contains(type)) << type;
}

TEST_F(K700MapBuilderTest, AMaskWithoutASampleUnderItDrawsNothingAndStaysEnabled)
{
    // The same mask draws an outline when the map is filled, so the empty result comes from the
    // missing samples.
    Map.DelAllItems();
    SetMask(0, 3.0, 1.0, 900);
    Build();
    EXPECT_TRUE(TypesOf(K700MaskGroupBase).isEmpty());
    EXPECT_TRUE(MaskItem(0).GetEnabled());
}

TEST(K700OutlineGeometryTest, OrientationCrossingAndPointInOutline)
{
    using P = TK700OutlinePoint;
    // The sign follows the cross product of the two directions: 1 for a left turn, -1 for a right
    // turn, 0 for three points on one line.
    EXPECT_EQ(K700Orientation(P { 0, 0 }, P { 1, 0 }, P { 0, 1 }), 1);
    EXPECT_EQ(K700Orientation(P { 0, 0 }, P { 1, 0 }, P { 0, -1 }), -1);
    EXPECT_EQ(K700Orientation(P { 0, 0 }, P { 1, 1 }, P { 2, 2 }), 0);

    struct Cross {
        P a, b, c, d;
        bool Crosses;
    };
    // Touching counts as crossing, as the third case shows, but lying on the same line does not
    // when the segments are apart.
    const Cross crosses[] = {
        { { 0, 0 }, { 2, 2 }, { 0, 2 }, { 2, 0 }, true }, // an X
        { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 }, false }, // parallel
        { { 0, 0 }, { 2, 0 }, { 1, 0 }, { 1, 5 }, true }, // an end point on the other segment
        { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, false }, // collinear, apart
    };
    for (const Cross& c : crosses)
        EXPECT_EQ(K700SegmentsCross(c.a, c.b, c.c, c.d), c.Crosses) << c.a.X << c.b.X << c.c.X << c.d.X;

    // A mask outline: left foot, top left, top middle, top right, right foot.
    const TK700Outline mask { { 1, 0 }, { 1, 10 }, { 2, 10 }, { 3, 10 }, { 3, 0 } };
    struct Inside {
        P Point;
        int Result;
    };
    // 1 means inside, 0 on the outline and -1 outside. The point 2,10 lies on the top edge and
    // 3,10 is a corner; both give 0.
    for (const Inside& c : { Inside { { 2, 5 }, 1 }, Inside { { 2, 10 }, 0 }, Inside { { 2, 12 }, -1 },
             Inside { { 4, 5 }, -1 }, Inside { { 3, 10 }, 0 } })
        EXPECT_EQ(K700PointInOutline(mask, c.Point), c.Result) << c.Point.X << "," << c.Point.Y;
    // A single point encloses no area, so even that very point counts as outside.
    EXPECT_EQ(K700PointInOutline(TK700Outline { { 1, 1 } }, P { 1, 1 }), -1);
}
