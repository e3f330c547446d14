// Grabbing, dragging and releasing threshold points on maps that the K700 map builder made, and the
// validity of the user set that decides the chart's warning.

#include "K700ThresholdStore.h"

#include "echowindows/rules/ThresholdDragRules.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t Mask0 = K700MaskGroupBase;
constexpr int32_t Mask1 = K700MaskGroupBase + 1;

// A wide low mask (2.0 to 4.0 m at 700) with a narrow high one (3.0 to 3.4 m at 900) standing in it: the
// narrow mask's points lie between the wide mask's corners in the map's order.
class ThresholdDragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        S.SetMask(0, 3.0, 2.0, 700);
        S.SetMask(1, 3.2, 0.4, 900);
        S.Rebuild();
        Points = ThresholdChartPointsOf(S.Map());
    }
    TThresholdChartPoint At(int32_t aGroup, int32_t aType)
    {
        const int i = S.IndexOf(aGroup, aType);
        EXPECT_GE(i, 0) << aGroup << " " << aType;
        return i >= 0 ? Points[static_cast<size_t>(i)] : TThresholdChartPoint {};
    }
    // Every chart point of aGroup is where the map drew it.
    void ExpectGroupUnmoved(int32_t aGroup)
    {
        const TThresholdChartPoints drawn = ThresholdChartPointsOf(S.Map());
        for (int i = 0; i < S.Map().Count(); ++i)
            if (S.Map().GetItem(i)->GetGroupID() == aGroup) {
                EXPECT_EQ(Points[static_cast<size_t>(i)], drawn[static_cast<size_t>(i)]) << "point " << i;
            }
    }

    K700ThresholdStore S;
    TThresholdChartPoints Points;
};

} // namespace

TEST_F(ThresholdDragTest, GrabReachesTwoHundredAndAHalfIncrementsAndOnlyEditablePoints)
{
    const int centre = S.IndexOf(Mask0, 904);
    const int lowerLeft = S.IndexOf(Mask0, 900);
    ASSERT_GE(centre, 0);
    ASSERT_GE(lowerLeft, 0);
    ASSERT_FALSE(S.Map().GetItem(lowerLeft)->GetEditableThisPoint());
    struct Case {
        int Index;
        double CursorY;
        bool Grabs;
    };
    for (const Case& c : { Case { centre, 700 + 200.5, true }, Case { centre, 700 - 200.5, true },
             Case { centre, 700 + 201, false }, Case { centre, 700 - 201, false },
             Case { lowerLeft, S.Map().GetItem(lowerLeft)->GetAmplValue(), false }, Case { 999, 700, false } })
        EXPECT_EQ(CanGrabThresholdPoint(S.Map(), c.Index, c.CursorY), c.Grabs) << c.Index << " " << c.CursorY;
}

TEST(ThresholdPress, AGrabReachesUpAndDownAndPrefersDraggablePoints)
{
    using P = TThresholdPointNearPress;
    // 1: draggable, 40 px straight above the press (150 A/D); 2: not draggable, 4 px off; 3: draggable,
    // 2 px off; 4: draggable, 60 px above (250 A/D, out of reach); 5: draggable, 10 px across.
    const P above { 1, 0, 40, 150, true };
    const P fixedNear { 2, 3, 4, 10, false };
    const P draggableNear { 3, 1, 2, 5, true };
    const P tooHigh { 4, 0, 60, 250, true };
    const P aside { 5, 10, 10, 20, true };
    struct Case {
        std::vector<P> Points;
        bool Grab;
        int Hit;
    };
    const Case cases[] = {
        { { above }, true, 1 }, // within the reach, far from the marker
        { { above }, false, -1 }, // the right button or editing off: only the marker
        { { tooHigh }, true, -1 }, { { aside }, true, -1 }, // the reach is straight up and down
        { { fixedNear, above }, true, 1 }, // a draggable point wins over a nearer fixed one
        { { fixedNear, above }, false, 2 }, { { above, draggableNear }, true, 3 }, // then the nearest
        { { fixedNear }, true, 2 }, // nothing to drag: the marker under the press
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ThresholdPointHitByPress(cases[i].Points, cases[i].Grab, 6), cases[i].Hit) << "case " << i;
}

TEST_F(ThresholdDragTest, TheMaskMenuTakesOnlyTopPointsThatMayBeDragged)
{
    for (int i = 0; i < S.Map().Count(); ++i) {
        const TThresholdMapItem& item = *S.Map().GetItem(i);
        const bool top = item.GetTypeID() >= 903 && item.GetTypeID() <= 905 && item.GetEditableThisPoint();
        EXPECT_EQ(ThresholdPointChosenForMaskMenu(S.Map(), i), top ? i : -1) << item.GetTypeID();
    }
    EXPECT_EQ(ThresholdPointChosenForMaskMenu(S.Map(), -1), -1);
}

TEST_F(ThresholdDragTest, DraggingACentreCarriesOnlyItsOwnMasksCorners)
{
    const int centre = S.IndexOf(Mask0, 904);
    // The other mask's points sit right beside the centre, so neighbours by position would be wrong.
    ASSERT_EQ(S.Map().GetItem(centre - 1)->GetGroupID(), Mask1);
    ASSERT_EQ(S.Map().GetItem(centre + 1)->GetGroupID(), Mask1);

    const TThresholdDragResult result = DragThresholdPoint(S.Map(), Points, centre, 3.1, 750, 0);
    EXPECT_EQ(result.Outcome, TThresholdDragOutcome::Moved);
    EXPECT_DOUBLE_EQ(result.WidthValue, 2.0);
    EXPECT_DOUBLE_EQ(S.Map().GetItem(centre)->GetDistValue(), 3.1);
    EXPECT_DOUBLE_EQ(S.Map().GetItem(centre)->GetAmplValue(), 750);
    EXPECT_DOUBLE_EQ(At(Mask0, 903).X, 2.1);
    EXPECT_DOUBLE_EQ(At(Mask0, 903).Y, 750);
    EXPECT_DOUBLE_EQ(At(Mask0, 905).X, 4.1);
    EXPECT_DOUBLE_EQ(At(Mask0, 905).Y, 750);
    EXPECT_DOUBLE_EQ(At(Mask0, 900).X, 2.1);
    ExpectGroupUnmoved(Mask1);
    ExpectGroupUnmoved(K700MainLineGroup);
}

TEST_F(ThresholdDragTest, DraggingACornerSetsTheWidthOnBothSidesAtTheTopEdgesHeight)
{
    const int left = S.IndexOf(Mask0, 903);
    const TThresholdDragResult result = DragThresholdPoint(S.Map(), Points, left, 1.8, 650, 2.0);
    EXPECT_EQ(result.Outcome, TThresholdDragOutcome::Moved);
    EXPECT_NEAR(result.WidthValue, 2.4, 1e-9);
    // The right side mirrors the corner about the centre (3.0); both stay at the centre's height.
    EXPECT_DOUBLE_EQ(At(Mask0, 903).X, 1.8);
    EXPECT_DOUBLE_EQ(At(Mask0, 903).Y, 700);
    EXPECT_NEAR(At(Mask0, 905).X, 4.2, 1e-9);
    EXPECT_DOUBLE_EQ(At(Mask0, 905).Y, 700);
    EXPECT_DOUBLE_EQ(At(Mask0, 900).X, 1.8);
    EXPECT_DOUBLE_EQ(At(Mask0, 904).X, 3.0);
    ExpectGroupUnmoved(Mask1);
}

TEST_F(ThresholdDragTest, TheLowerRightCornersFollowTheUpperRightCorner)
{
    const int centre = S.IndexOf(Mask1, 904);
    const TThresholdDragResult result = DragThresholdPoint(S.Map(), Points, centre, 3.3, 850, 0.4);
    EXPECT_NEAR(result.WidthValue, 0.4, 1e-9);
    EXPECT_NEAR(At(Mask1, 903).X, 3.1, 1e-9);
    EXPECT_NEAR(At(Mask1, 905).X, 3.5, 1e-9);
    for (int32_t type : { 908, 909 }) {
        EXPECT_NEAR(At(Mask1, type).X, 3.5, 1e-9) << type;
        EXPECT_DOUBLE_EQ(At(Mask1, type).Y, S.Map().GetItemByGroupIDAndTypeID(Mask1, type)->GetAmplValue()) << type;
    }
    ExpectGroupUnmoved(Mask0);
}

TEST_F(ThresholdDragTest, ALockedPointMovesNothingAndAPointOutsideItsLimitsKeepsThatAxis)
{
    S.Mask(0).SetLocked(true);
    const int centre = S.IndexOf(Mask0, 904);
    const TThresholdChartPoints before = Points;
    EXPECT_EQ(DragThresholdPoint(S.Map(), Points, centre, 3.1, 750, 2.0).Outcome, TThresholdDragOutcome::Locked);
    EXPECT_EQ(Points, before);
    EXPECT_DOUBLE_EQ(S.Map().GetItem(centre)->GetDistValue(), 3.0);

    EXPECT_EQ(DragThresholdPoint(S.Map(), Points, 999, 1, 1, 0).Outcome, TThresholdDragOutcome::NoPoint);

    // A main point dragged far past the map's top keeps its amplitude; a plain point's width is 0.
    const int main = S.IndexOf(K700MainLineGroup, 701);
    const TThresholdMapItem& item = *S.Map().GetItem(main);
    ASSERT_TRUE(item.GetYAxisCheckOn());
    const double ampl = item.GetAmplValue();
    const TThresholdDragResult result
        = DragThresholdPoint(S.Map(), Points, main, item.GetDistValue(), item.GetYAxisMovableMaxValue() + 1, 0.4);
    EXPECT_DOUBLE_EQ(item.GetAmplValue(), ampl);
    EXPECT_DOUBLE_EQ(result.WidthValue, 0);
}

TEST_F(ThresholdDragTest, ReleasingWritesTheMaskBackAndTheRebuiltMapShowsIt)
{
    const int centre = S.IndexOf(Mask0, 904);
    const TThresholdDragResult result = DragThresholdPoint(S.Map(), Points, centre, 3.1, 750.8, 0);
    ASSERT_TRUE(WriteBackReleasedThresholdPoint(S.Map().GetItem(centre), result.WidthValue));
    EXPECT_EQ(S.Mask(0).GetADCValue(), 750);
    EXPECT_DOUBLE_EQ(S.Mask(0).GetDistValue(), 3.1);
    EXPECT_DOUBLE_EQ(S.Mask(0).GetDistWidthValue(), 2.0);
    EXPECT_TRUE(S.Mask(0).GetModified());

    S.Rebuild();
    const TThresholdMapItem* left = S.Map().GetItemByGroupIDAndTypeID(Mask0, 903);
    const TThresholdMapItem* right = S.Map().GetItemByGroupIDAndTypeID(Mask0, 905);
    ASSERT_TRUE(left && right);
    EXPECT_NEAR(left->GetDistValue(), 2.1, 1e-9);
    EXPECT_NEAR(right->GetDistValue(), 4.1, 1e-9);
    EXPECT_DOUBLE_EQ(left->GetAmplValue(), 750);
}

TEST(ThresholdRelease, EachTypeWritesItsOwnFields)
{
    K700ThresholdStore s;
    struct Case {
        int32_t Type;
        uint16_t ADC;
        double Dist;
        double Width;
    };
    // The released point stands at 3.3 m and 612.9 increments; the settings point held 100, 2.0 m, 0.8 m.
    for (const Case& c : { Case { 700, 612, 3.3, 0 }, Case { 701, 612, 3.3, 0 }, Case { 702, 612, 3.3, 0 },
             Case { 800, 612, 2.0, 0 }, Case { 904, 612, 3.3, 1.4 }, Case { 903, 100, 2.0, 1.4 },
             Case { 905, 100, 2.0, 1.4 }, Case { 1000, 612, 3.3, 1.4 } }) {
        TThresholdSettingsItem& point = s.Mask(2);
        point.SetADCValue(100);
        point.SetDistValue(2.0);
        point.SetDistWidthValue(0.8);
        point.SetModified(false);
        TThresholdMapItems map(nullptr);
        const TThresholdMapItem* item
            = map.AddNewItem(3.3, "m", 45, 612.9, QString(), 0, 612, &point, Mask0, c.Type, true, false);
        ASSERT_TRUE(WriteBackReleasedThresholdPoint(item, 1.4)) << c.Type;
        EXPECT_EQ(point.GetADCValue(), c.ADC) << c.Type;
        EXPECT_DOUBLE_EQ(point.GetDistValue(), c.Dist) << c.Type;
        EXPECT_DOUBLE_EQ(point.GetDistWidthValue(), c.Width) << c.Type;
        EXPECT_TRUE(point.GetModified()) << c.Type;
    }
    TThresholdMapItems map(nullptr);
    EXPECT_FALSE(WriteBackReleasedThresholdPoint(
        map.AddNewItem(1.0, "m", 45, 10, QString(), 0, 10, nullptr, Mask0, 904, true, false), 1));
    EXPECT_FALSE(WriteBackReleasedThresholdPoint(nullptr, 1));
}

TEST(ThresholdRelease, AmplitudesBecomeADCValuesWithinTheirRange)
{
    struct Case {
        double Amplitude;
        uint16_t ADC;
    };
    for (const Case& c : { Case { 612.99, 612 }, Case { -3.5, 0 }, Case { 70000, 65535 }, Case { std::nan(""), 0 } })
        EXPECT_EQ(ThresholdADCValueOf(c.Amplitude), c.ADC) << c.Amplitude;
}

TEST(ThresholdUserSet, TheWarningNeedsASetThatIsNotValidAndAMapWithPoints)
{
    K700ThresholdStore s;
    TThresholdMapItems empty(nullptr);
    s.Rebuild();
    EXPECT_TRUE(ThresholdUserSetValid(&s.Set()));
    EXPECT_FALSE(ShowThresholdInvalidMessage(&s.Set(), &s.Map()));
    for (TThresholdSettings* part : { s.Set().GetMainThresholdSettings(), s.Set().GetMaskThresholdSettings() }) {
        part->SetValid(false);
        EXPECT_FALSE(ThresholdUserSetValid(&s.Set()));
        EXPECT_TRUE(ShowThresholdInvalidMessage(&s.Set(), &s.Map()));
        EXPECT_FALSE(ShowThresholdInvalidMessage(&s.Set(), &empty));
        part->SetValid(true);
    }
    s.Set().SetValid(false);
    EXPECT_FALSE(ThresholdUserSetValid(&s.Set()));
    EXPECT_FALSE(ThresholdUserSetValid(nullptr));
    EXPECT_FALSE(ShowThresholdInvalidMessage(nullptr, &s.Map()));
}
