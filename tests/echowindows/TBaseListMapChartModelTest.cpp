// The echo chart without widgets: fixed series, extra axes and series, their layout and units, zoom.

#include "echowindows/TBaseListMapChartModel.h"

#include <gtest/gtest.h>

namespace {

class EchoChartModelTest : public ::testing::Test {
protected:
    // Declared before Model, which works on this chart: members are set up in this order and
    // destroyed in reverse, so the chart outlives the model.
    TChartModel Chart;
    TBaseListMapChartModel Model { Chart };
};

} // namespace

TEST_F(EchoChartModelTest, StartsWithSixFixedSeriesAndTwoDistanceAxes)
{
    // Stops the test on a wrong count, because the loop below dereferences six series.
    ASSERT_EQ(Chart.SeriesCount(), 6);
    const std::pair<const char*, TChartSeriesKind> fixed[]
        = { { "Echo list", TChartSeriesKind::Bar }, { "Selected Echo", TChartSeriesKind::Bar },
              { "Echo map", TChartSeriesKind::Line }, { "Threshold", TChartSeriesKind::Line },
              { "Noise", TChartSeriesKind::Shape }, { "Echo list", TChartSeriesKind::Point } };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Chart.Series(i)->Title, QString::fromLatin1(fixed[i].first)) << i;
        EXPECT_EQ(Chart.Series(i)->Kind, fixed[i].second) << i;
    }
    EXPECT_FALSE(Chart.Series(3)->Active);
    EXPECT_FALSE(Chart.Series(4)->ShowInLegend);
    EXPECT_EQ(Chart.Series(1)->Tag, -100);
    EXPECT_EQ(Chart.CustomAxisCount(), 2);
    EXPECT_TRUE(Model.Bottom2Axis()->Horizontal);
    EXPECT_EQ(Model.Bottom3Axis(), Chart.CustomAxis(1));
    // The count takes in the two distance axes, so it starts at 2 and the first extra vertical
    // axis gets custom index 2.
    EXPECT_EQ(Model.ExtraAxisNum(), 2);
    EXPECT_FALSE(Chart.BottomAxis.DateTime);
    EXPECT_EQ(Chart.BottomAxis.Title, QStringLiteral("Distance [m]"));
}

TEST_F(EchoChartModelTest, BaseExtrasPutThresholdOnIncrementsAndTrianglesOnAmplitude)
{
    // Adds axes 2 and 3 and series 6 and 7, and also moves two fixed series: the threshold (3) to
    // axis 2 and the triangles (5) to axis 3.
    Model.CreateBaseExtraAxesAndSeries();
    ASSERT_EQ(Chart.CustomAxisCount(), 4);
    EXPECT_EQ(Chart.CustomAxis(2)->Name, QStringLiteral("EchoMapADInkremensAxis"));
    EXPECT_EQ(Chart.CustomAxis(2)->Maximum, 4096);
    EXPECT_TRUE(Chart.CustomAxis(3)->OtherSide);
    EXPECT_EQ(Chart.Series(3)->VertAxis, Chart.CustomAxis(2));
    EXPECT_EQ(Chart.Series(5)->VertAxis, Chart.CustomAxis(3));
    EXPECT_EQ(Chart.Series(6)->Name, QStringLiteral("SeriesEchoMapADInkremens"));
    EXPECT_EQ(Chart.Series(7)->VertAxis, Chart.CustomAxis(3));
    // Counts just the series added to the six fixed ones, 8 - 6 = 2, while the axis count below
    // includes the distance axes, 2 + 2 = 4.
    EXPECT_EQ(Model.ExtraSeriesNum(), 2);
    EXPECT_EQ(Model.ExtraAxisNum(), 4);
    EXPECT_TRUE(Model.ChangedAxisNum);
    EXPECT_TRUE(Model.ChangedSeriesNum);
}

TEST_F(EchoChartModelTest, AFourthVerticalAxisIsRefusedUnchanged)
{
    // Three additions are accepted and bring the axis count from 2 to 5, which is the limit.
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(Model.AddExtraAxis(
                      QStringLiteral("A%1").arg(i), QStringLiteral("a"), false, -55, clRed, true, 1, 0, 0, true),
            nullptr);
    const int axes = Chart.CustomAxisCount();
    // The refusal shows as a null result, so a caller has to test it before use; the chart and the
    // model's count stay as they were.
    EXPECT_EQ(
        Model.AddExtraAxis(QStringLiteral("A3"), QStringLiteral("a"), false, -55, clRed, true, 1, 0, 0, true), nullptr);
    EXPECT_EQ(Chart.CustomAxisCount(), axes);
    EXPECT_EQ(Model.ExtraAxisNum(), 5);
}

TEST_F(EchoChartModelTest, DeletingAnAxisFreesItsSlotAndItsSeriesFallBack)
{
    Model.CreateBaseExtraAxesAndSeries();
    EXPECT_FALSE(Model.DeleteExtraAxis(QStringLiteral("NoSuchAxis")));
    // The distance axes are not extra vertical axes.
    EXPECT_FALSE(Model.DeleteExtraAxis(QStringLiteral("NO_VISIBLE_AXES")));
    // This axis sits in slot 3, the last one in use, so nothing has to move down: the count goes
    // from 4 to 3 and the empty name marks the slot as free.
    ASSERT_TRUE(Model.DeleteExtraAxis(QStringLiteral("EchoMapuV")));
    EXPECT_EQ(Model.ExtraAxisNum(), 3);
    EXPECT_TRUE(Model.ExtraAxisPozVekt()[3].Name.isEmpty());
    // The series must let go of the deleted axis, or it would keep a pointer to an axis the chart
    // no longer has.
    EXPECT_EQ(Chart.Series(7)->VertAxis, nullptr);
    EXPECT_EQ(Chart.CustomAxisCount(), 3);
}

TEST_F(EchoChartModelTest, DeletingTheFirstOfTwoAxesLeavesTheOtherInItsSlotAndPlace)
{
    Model.AddExtraAxis(QStringLiteral("First"), QStringLiteral("1"), false, -55, clRed, true, 1, 0, 0, true);
    Model.AddExtraAxis(QStringLiteral("Second"), QStringLiteral("2"), false, -110, clBlue, true, 1, 0, 0, true);
    // The fifth argument is the custom axis index, so S1 goes on First (2) and S2 on Second (3).
    Model.AddExtraSeries(
        TChartSeriesKind::Line, QStringLiteral("S1"), QStringLiteral("s1"), {}, 2, nullptr, true, 1, clRed);
    Model.AddExtraSeries(
        TChartSeriesKind::Line, QStringLiteral("S2"), QStringLiteral("s2"), {}, 3, nullptr, true, 1, clBlue);
    Model.ArrangeExtraAxes(true);
    // Pointer and pixel position are taken before the deletion, so the checks can tell that the
    // same axis object moved from index 3 to 2 and was not built anew.
    TChartAxis* second = Chart.CustomAxis(3);
    const int placed = second->PositionPixels;

    ASSERT_TRUE(Model.DeleteExtraAxis(QStringLiteral("First")));
    EXPECT_EQ(Model.ExtraAxisNum(), 3);
    EXPECT_EQ(Chart.CustomAxis(2), second);
    EXPECT_EQ(Model.ExtraAxisPozVekt()[2].Name, QStringLiteral("Second"));
    EXPECT_EQ(Model.ExtraAxisPozVekt()[2].Position, -110);
    EXPECT_TRUE(Model.ExtraAxisPozVekt()[3].Name.isEmpty());
    EXPECT_EQ(second->PositionPixels, placed);
    // A new axis takes the freed slot after it.
    Model.AddExtraAxis(QStringLiteral("Third"), QStringLiteral("3"), true, -40, clGreen, true, 1, 0, 0, true);
    EXPECT_EQ(Model.ExtraAxisPozVekt()[3].Name, QStringLiteral("Third"));
}

TEST_F(EchoChartModelTest, ExtraSeriesFindTheirAxis)
{
    Model.CreateBaseExtraAxesAndSeries();
    // Indexes -1 and 9 both end on the left axis: -1 names no custom axis, and 9 lies past the
    // four that exist (0 to 3). An axis passed as a pointer wins over index -1, and its own index,
    // 3, becomes the Tag.
    TChartSeries* onLeft
        = Model.AddExtraSeries(TChartSeriesKind::Line, {}, QStringLiteral("L"), {}, -1, nullptr, true, 1, clRed);
    TChartSeries* missing
        = Model.AddExtraSeries(TChartSeriesKind::Point, {}, QStringLiteral("M"), {}, 9, nullptr, true, 1, clRed);
    TChartSeries* given = Model.AddExtraSeries(
        TChartSeriesKind::Line, {}, QStringLiteral("G"), {}, -1, Chart.CustomAxis(3), true, 1, clRed);
    EXPECT_EQ(Chart.VertAxisOf(onLeft), &Chart.LeftAxis);
    EXPECT_EQ(Chart.VertAxisOf(missing), &Chart.LeftAxis);
    EXPECT_TRUE(missing->MarksVisible);
    EXPECT_EQ(given->VertAxis, Chart.CustomAxis(3));
    EXPECT_EQ(given->Tag, 3);
}

TEST_F(EchoChartModelTest, ArrangingCountsTheAxesInUseIntoTheMargins)
{
    Model.CreateBaseExtraAxesAndSeries();
    // True forces the arranging even when the number of active series has not changed since the
    // last one.
    Model.ArrangeExtraAxes(true);
    // A/D increments (threshold inactive, its own series active) on the left, amplitude on the right.
    EXPECT_EQ(Chart.MarginLeft, 10 + 55);
    EXPECT_EQ(Chart.MarginRight, 10 + 55);
    // Each axis' own position plus the gap of its side: the echo map is on the left axis, so no left gap.
    EXPECT_EQ(Chart.CustomAxis(2)->PositionPixels, -55);
    EXPECT_EQ(Chart.CustomAxis(3)->PositionPixels, -50 + 45);
    // Switching both off changes the active count, so the unforced call below does its work and
    // both margins shrink back to the base of 10.
    Chart.Series(6)->Active = false;
    Chart.Series(7)->Active = false;
    Model.ArrangeExtraAxes();
    EXPECT_EQ(Chart.MarginLeft, 10);
    EXPECT_EQ(Chart.MarginRight, 10);
    // With no extra axis in use on the left, the margin is exactly the new base value, with
    // nothing added.
    Model.SetLeftMarginInPixel(30);
    EXPECT_EQ(Chart.MarginLeft, 30);
    Model.SetAllSeriesActive(false);
    EXPECT_FALSE(Chart.CustomAxis(2)->Visible);
    EXPECT_TRUE(Chart.CustomAxis(0)->Visible) << "the distance axes stay";
}

TEST_F(EchoChartModelTest, ArrangingIsSkippedWhileTheActiveCountIsUnchanged)
{
    Model.CreateBaseExtraAxesAndSeries();
    Model.ArrangeExtraAxes(true);
    // A marker value that arranging would overwrite. Finding it afterwards proves that the
    // unforced call returned early, as the forced one had already recorded the active count.
    Chart.MarginLeft = 999;
    Model.ArrangeExtraAxes();
    EXPECT_EQ(Chart.MarginLeft, 999);
}

TEST_F(EchoChartModelTest, SeriesUnitGoesToTheAxisTheSeriesIsOn)
{
    Model.CreateBaseExtraAxesAndSeries();
    // There is no series 99, hence false. The last argument decides whether the title changes:
    // with false the next call still succeeds but leaves "[dB]" in place.
    EXPECT_FALSE(Model.SetSeriesUnit(QStringLiteral("mV"), 99, true));
    EXPECT_TRUE(Model.SetSeriesUnit(QStringLiteral("mV"), 2, false));
    EXPECT_EQ(Chart.LeftAxis.Title, QStringLiteral("Amplitude [dB]"));
    EXPECT_TRUE(Model.SetSeriesUnit(QStringLiteral("ADInc."), 2, true));
    EXPECT_EQ(Chart.LeftAxis.Title, QStringLiteral("Amplitude [ADInc.]"));
    EXPECT_TRUE(Model.SetSeriesUnit(QStringLiteral("uV"), 7, true));
    EXPECT_EQ(Chart.CustomAxis(3)->Title, QStringLiteral("Ampl [uV]"));
    EXPECT_FALSE(Model.SetAxisTitleUnit(QStringLiteral("m"), nullptr));
}

TEST_F(EchoChartModelTest, ClearingKeepsTheFixedSeriesEmpty)
{
    Model.CreateBaseExtraAxesAndSeries();
    EXPECT_TRUE(Model.AddSeriesXY(0, QStringLiteral("1"), clNone, 1.5, 40));
    EXPECT_FALSE(Model.AddSeriesXY(42, {}, clNone, 1, 1));
    // Drops the two extra series, 8 to 6, and empties the fixed ones; the point added above gives
    // the zero count its meaning.
    Model.ClearEchoSeries();
    EXPECT_EQ(Chart.SeriesCount(), 6);
    EXPECT_EQ(Chart.Series(0)->Count(), 0);
}

TEST_F(EchoChartModelTest, SelectedEchoColourReachesOnlyExistingPoints)
{
    Model.AddSeriesXY(0, {}, clNone, 1, 10);
    Model.AddSeriesXY(0, {}, clNone, 2, 20);
    Model.AddSeriesXY(5, {}, clNone, 1, 10);
    // The index counts from 0, so 1 is the second echo. Series 5 has a single point, and colouring
    // has to skip it.
    Model.ColourSelectedEcho(1);
    EXPECT_EQ(Chart.Series(0)->PointColor(1), clRed);
    EXPECT_EQ(Chart.Series(0)->PointColor(0), clNone);
    EXPECT_EQ(Chart.Series(5)->Count(), 1) << "the triangle series holds no point 1 and stays as it is";
}

TEST_F(EchoChartModelTest, StepZoomMovesCustomAxesAndResetGivesThemBackTheirScaling)
{
    Model.CreateBaseExtraAxesAndSeries();
    TChartAxis* increments = Chart.CustomAxis(2);
    TChartAxis* amplitude = Chart.CustomAxis(3);
    amplitude->SetMinMax(0, 100);
    Model.ZoomCustomAxesByStep(true, false);
    EXPECT_EQ(amplitude->Minimum, 0) << "vertical axes move only with a vertical zoom";
    Model.ZoomCustomAxesByStep(true, true);
    // The threshold and the A/D series share the increments axis: it moves twice.
    EXPECT_DOUBLE_EQ(increments->Minimum, 4096 * 0.05 + (4096 * 0.9) * 0.05);
    EXPECT_FALSE(amplitude->Automatic);
    // A single undo goes back to the scaling from before the first step, so the amplitude axis
    // becomes automatic again instead of keeping a fixed range.
    Model.UndoCustomAxesZoom();
    EXPECT_TRUE(amplitude->Automatic);
    EXPECT_FALSE(increments->Automatic) << "a fixed axis stays fixed";
    EXPECT_EQ(increments->Minimum, 0);
    EXPECT_EQ(increments->Maximum, 4096);
}
