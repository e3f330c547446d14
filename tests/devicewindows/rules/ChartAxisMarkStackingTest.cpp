/*
 * Checks two steps of laying out axis labels: choosing a line for each so that they do not
 * overlap, and shifting a centre so that the label stays within the chart.
 */
#include "devicewindows/rules/ChartAxisMarkStacking.h"

#include <gtest/gtest.h>

TEST(ChartAxisMarkStacking, OverlappingLabelsMoveDownUntilClear)
{
    struct Case {
        const char* Name;
        std::vector<TChartAxisMarkLabel> Labels;
        std::vector<int> Lines;
    };
    // Results keep the input order, though placing need not follow it: the zero level, listed
    // first, yields to the dead zone. In "the gap counts", 102 px apart less a width of 100 leaves
    // 2, under the required 4.
    const Case cases[] = {
        { "far apart stay on the first line", { { 100, 80, 1 }, { 300, 80, 2 } }, { 0, 0 } },
        // A one-line label 30 px right of a two-line dead zone label: below both of its lines.
        { "zero level next to the dead zone", { { 130, 160, 1 }, { 100, 160, 2 } }, { 2, 0 } },
        { "three in a row, the third clear of the first", { { 100, 100, 1 }, { 150, 100, 1 }, { 210, 100, 1 } },
            { 0, 1, 0 } },
        { "three on one spot", { { 100, 60, 1 }, { 105, 60, 1 }, { 110, 60, 1 } }, { 0, 1, 2 } },
        { "the gap counts", { { 100, 100, 1 }, { 202, 100, 1 } }, { 0, 1 } },
        { "none", {}, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartAxisMarkLabelLines(c.Labels, 4), c.Lines) << c.Name;
}

TEST(ChartAxisMarkStacking, ALabelAtTheChartsEdgeMovesInsideIt)
{
    struct Case {
        const char* Name;
        double Centre;
        double Width;
        double Expected;
    };
    // The chart from 0 to 500 px.
    const Case cases[] = {
        { "in the middle it stays", 250, 100, 250 },
        { "at the left edge it moves right", 10, 100, 50 },
        { "at the right edge it moves left", 480, 100, 450 },
        { "exactly fitting it stays", 450, 100, 450 },
        { "wider than the chart it starts at the left", 250, 600, 300 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ChartAxisMarkLabelCentre(c.Centre, c.Width, 0, 500), c.Expected) << c.Name;
}
