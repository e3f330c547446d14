// A termination signal reaches the program's event loop instead of killing it.

#include "app/TTerminationSignals.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <csignal>

// Each of the three signals is handed to the event loop, the process going on; one that comes before the
// handler is set waits for it. Once the watcher has gone, the handlers from before are back.
TEST(TerminationSignals, EachSignalReachesTheEventLoop)
{
    int ignoredBefore = 0;
    {
        TTerminationSignals termination;
        ASSERT_EQ(::raise(SIGHUP), 0);
        QList<int> taken;
        ASSERT_TRUE(WaitUntil([&] { return termination.PendingSignal() == SIGHUP; }));
        termination.SetOnTerminationRequested([&](int Signal) { taken << Signal; });
        ASSERT_TRUE(WaitUntil([&] { return taken.size() == 1; }));
        for (const int signal : { SIGTERM, SIGINT, SIGHUP }) {
            ASSERT_EQ(::raise(signal), 0);
            EXPECT_TRUE(WaitUntil([&] { return taken.last() == signal; })) << signal;
        }
        EXPECT_EQ(taken, QList<int>({ SIGHUP, SIGTERM, SIGINT, SIGHUP }));
    }
    struct sigaction now { };
    for (const int signal : { SIGTERM, SIGINT, SIGHUP }) {
        ::sigaction(signal, nullptr, &now);
        ignoredBefore += now.sa_handler == SIG_DFL ? 0 : 1;
    }
    EXPECT_EQ(ignoredBefore, 0) << "the default handlers are back";
}
