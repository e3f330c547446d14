// What the chart window's Refresh asks the host for, by the frame's fetching state.

#include "echowindows/rules/EchoListFrameRules.h"

#include <gtest/gtest.h>

TEST(EchoDiagramRefresh, ReadsOnceUnlessTheReadsRepeat)
{
    struct Case {
        bool Repeating;
        bool OnlyEchoList;
        bool Reads;
        int Mode;
    };
    const Case cases[] = {
        { false, false, true, EchoGetMode::ListAndMapsOnce },
        { false, true, true, EchoGetMode::ListOnlyOnce },
        // The repetition refreshes the chart already: no second read is started, none is stopped.
        { true, false, false, EchoGetMode::Stop },
        { true, true, false, EchoGetMode::Stop },
    };
    for (const Case& c : cases) {
        const TEchoDiagramRefresh refresh = EchoDiagramRefreshOf(c.Repeating, c.OnlyEchoList);
        EXPECT_EQ(refresh.Reads(), c.Reads) << c.Repeating << c.OnlyEchoList;
        EXPECT_EQ(refresh.Mode, c.Mode) << c.Repeating << c.OnlyEchoList;
        EXPECT_EQ(refresh.Refusal.isEmpty(), c.Reads);
    }
}
