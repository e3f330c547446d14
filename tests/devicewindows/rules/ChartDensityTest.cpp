/*
 * Checks that the number of points in view, set against the plot's width, switches markers and
 * antialiasing off separately.
 */
#include "devicewindows/rules/ChartDensity.h"

#include <gtest/gtest.h>

// A plot 700 pixels wide: markers up to 100 points in view, antialiasing up to 700.
TEST(ChartDensity, MarkersAndSmoothingOnlyWhilePointsLieApart)
{
    struct Case {
        int Shown;
        bool Markers;
        bool Antialiased;
    };
    // Both limits are inclusive: 100 and 700 still pass, 101 and 701 do not.
    const Case cases[] = {
        { 0, true, true },
        { 100, true, true },
        { 101, false, true },
        { 700, false, true },
        { 701, false, false },
        { 1000000, false, false },
    };
    for (const Case& c : cases) {
        const TLevraChartDensity density = LevraChartDensityOf(c.Shown, 700);
        EXPECT_EQ(density.Markers, c.Markers) << c.Shown;
        EXPECT_EQ(density.Antialiased, c.Antialiased) << c.Shown;
    }
}
