// A series' points handed over shared: the series never writes them, whatever is done to it afterwards,
// and the chart draws what the series holds at each redraw.

#include "devicewindows/TChartModel.h"
#include "devicewindows/TLevraChart.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <cmath>
#include <memory>

namespace {

std::shared_ptr<const TChartPoints> ThreePoints()
{
    return std::make_shared<const TChartPoints>(TChartPoints { { 1, 2, 3 }, { 10, 20, 30 } });
}

} // namespace

TEST(ChartSeriesPoints, ChangesOfASeriesNeverReachItsSharedPoints)
{
    struct TCase {
        const char* Change;
        void (*Apply)(TChartSeries&);
        int Count;
    };
    const TCase cases[] = {
        { "add", [](TChartSeries& S) { S.AddXY(4, 40); }, 4 },
        { "add labelled", [](TChartSeries& S) { S.AddXY(4, 40, QStringLiteral("x"), clRed); }, 4 },
        { "colour a point", [](TChartSeries& S) { S.SetPointColor(1, clBlue); }, 3 },
        { "clear", [](TChartSeries& S) { S.Clear(); }, 0 },
    };
    for (const TCase& c : cases) {
        const std::shared_ptr<const TChartPoints> points = ThreePoints();
        TChartSeries series(TChartSeriesKind::Line);
        series.SetPoints(points);
        EXPECT_EQ(series.SharedPoints(), points) << c.Change;
        const uint64_t revision = series.DataRevision();
        c.Apply(series);
        EXPECT_EQ(series.Count(), c.Count) << c.Change;
        EXPECT_EQ(series.SharedPoints(), nullptr) << c.Change << ": no longer the points handed over";
        EXPECT_NE(series.DataRevision(), revision) << c.Change;
        EXPECT_EQ(points->X, (std::vector<double> { 1, 2, 3 })) << c.Change;
        EXPECT_EQ(points->Y, (std::vector<double> { 10, 20, 30 })) << c.Change;
    }
}

TEST(ChartSeriesPoints, ACopiedSeriesKeepsItsOwnPoints)
{
    TChartSeries series(TChartSeriesKind::Line);
    series.AddXY(1, 10);
    TChartSeries copy(series);
    copy.AddXY(2, 20);
    series.SetPointColor(0, clBlue);
    EXPECT_EQ(series.Count(), 1);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.PointColor(0), clNone);

    // Shared points with fewer values than positions are taken as an own copy with null values.
    const auto ragged = std::make_shared<const TChartPoints>(TChartPoints { { 1, 2 }, { 10 } });
    series.SetPoints(ragged);
    EXPECT_EQ(series.SharedPoints(), nullptr);
    ASSERT_EQ(series.Count(), 2);
    EXPECT_TRUE(std::isnan(series.Y(1)));
}

TEST(ChartSeriesPoints, TheChartDrawsWhatTheSeriesHoldsAtEachRedraw)
{
    TLevraChart chart;
    chart.Model().BottomAxis.DateTime = false;
    TChartSeries* series = chart.Model().AddSeries(TChartSeriesKind::Line);
    auto* plot = qobject_cast<QCustomPlot*>(chart.PlotWidget());
    const auto drawn = [&] {
        chart.Replot();
        std::vector<double> keys;
        for (const QCPGraphData& point : *plot->graph(0)->data())
            keys.push_back(point.key);
        return keys;
    };
    const std::shared_ptr<const TChartPoints> points = ThreePoints();
    series->SetPoints(points);
    EXPECT_EQ(drawn(), (std::vector<double> { 1, 2, 3 }));
    // Cleared and given the same points again, other points, a point added to them.
    series->Clear();
    EXPECT_TRUE(drawn().empty());
    series->SetPoints(points);
    EXPECT_EQ(drawn(), (std::vector<double> { 1, 2, 3 }));
    series->SetPoints(std::make_shared<const TChartPoints>(TChartPoints { { 5 }, { 50 } }));
    EXPECT_EQ(drawn(), (std::vector<double> { 5 }));
    series->SetPoints(points);
    series->AddXY(4, 40);
    EXPECT_EQ(drawn(), (std::vector<double> { 1, 2, 3, 4 }));
    // A new series rebuilds the graphs: the same shared points are drawn into the new one.
    series->SetPoints(points);
    EXPECT_EQ(drawn(), (std::vector<double> { 1, 2, 3 }));
    chart.Model().AddSeries(TChartSeriesKind::Line);
    EXPECT_EQ(drawn(), (std::vector<double> { 1, 2, 3 }));
}
