// A restored placement is kept as saved while it fits the screen it lands on, and otherwise moved (and only
// when larger than the screen's free area, shrunk) so that all of it can be reached.

#include "app/rules/MainWindowPlacementFit.h"

#include <gtest/gtest.h>

namespace {

// A small laptop screen (1024x600, a 32 px panel at the bottom) as primary, a large one to its right.
const QRect laptop(0, 0, 1024, 568);
const QRect large(1024, 0, 2560, 1400);

struct TPlacementCase {
    const char* Name;
    QRect Saved;
    QList<QRect> Areas;
    QRect Expected;
};

class MainWindowPlacementFitTest : public ::testing::TestWithParam<TPlacementCase> { };

TEST_P(MainWindowPlacementFitTest, FitsTheScreenItLandsOn)
{
    const TPlacementCase& c = GetParam();
    EXPECT_EQ(FitMainWindowPlacement(c.Saved, c.Areas), c.Expected) << c.Name;
}

const TPlacementCase placementCases[] = {
    { "inside the screen: kept as saved", QRect(40, 30, 900, 500), { laptop }, QRect(40, 30, 900, 500) },
    { "exactly the free area: kept", laptop, { laptop }, laptop },
    { "from a large screen, now alone: shrunk to the free area", QRect(100, 80, 1600, 1000), { laptop }, laptop },
    { "over the right edge: moved left, size kept", QRect(300, 50, 900, 400), { laptop }, QRect(124, 50, 900, 400) },
    { "over the bottom panel: moved up", QRect(10, 300, 800, 400), { laptop }, QRect(10, 168, 800, 400) },
    { "above and left of the screen: moved in", QRect(-200, -50, 600, 400), { laptop }, QRect(0, 0, 600, 400) },
    { "wider only: shrunk in width, height kept", QRect(-10, 20, 1300, 300), { laptop }, QRect(0, 20, 1024, 300) },
    { "on a screen that is gone: onto the primary", QRect(3000, 200, 800, 500), { laptop }, QRect(224, 68, 800, 500) },
    { "on the large screen: kept there", QRect(1200, 100, 1600, 1000), { laptop, large },
        QRect(1200, 100, 1600, 1000) },
    { "mostly on the large screen, over its right edge: fitted there", QRect(3000, 100, 1000, 600), { laptop, large },
        QRect(2584, 100, 1000, 600) },
    { "over both screens, mostly on the primary: fitted to the primary", QRect(500, 10, 700, 300), { laptop, large },
        QRect(324, 10, 700, 300) },
    { "no screen known: kept as saved", QRect(5000, 5000, 800, 500), {}, QRect(5000, 5000, 800, 500) },
};

INSTANTIATE_TEST_SUITE_P(Cases, MainWindowPlacementFitTest, ::testing::ValuesIn(placementCases));

} // namespace
