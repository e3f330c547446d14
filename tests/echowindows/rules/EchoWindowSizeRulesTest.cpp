// The size the echo windows open at against the screen's available area.

#include "echowindows/rules/EchoWindowSizeRules.h"

#include <gtest/gtest.h>

TEST(EchoWindowStartSize, ShowsEverythingWhereTheScreenAllowsAndNeverMore)
{
    struct Case {
        const char* What;
        QSize Wanted;
        QSize Available;
        QSize Frame;
        QSize Expected;
    };
    // The frame is taken off the available area first: 1024 - 8 = 1016 and 738 - 30 = 708. Width
    // and height are limited separately. The order matters for the last two cases: the wish is
    // raised to the 625 x 500 minimum, then cut to the screen, so 600 x 480 wins.
    const Case cases[] = {
        { "large screen", { 1180, 720 }, { 1920, 1040 }, { 0, 0 }, { 1180, 720 } },
        { "1024 screen with a task bar and a framed window", { 1180, 720 }, { 1024, 738 }, { 8, 30 }, { 1016, 708 } },
        { "only the width is short", { 1180, 720 }, { 800, 1040 }, { 0, 0 }, { 800, 720 } },
        { "a wish below the minimum opens at the minimum", { 300, 200 }, { 1920, 1040 }, { 0, 0 }, { 625, 500 } },
        { "a screen smaller than the minimum wins", { 1180, 720 }, { 600, 480 }, { 0, 0 }, { 600, 480 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(EchoWindowStartSize(c.Wanted, EchoWindowMinimumSize, c.Available, c.Frame), c.Expected) << c.What;
}
