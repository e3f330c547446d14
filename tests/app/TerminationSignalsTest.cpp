// A termination signal reaches the program's event loop instead of killing it.

#include "app/TTerminationSignals.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <csignal>

// Each of the three signals is handed to the event loop, the process going on; one that comes before the
// handler is set waits for it. Once the watcher has gone, the handlers from before are back: the default
// ones, or those this process was started with (a job started in the background of a shell ignores SIGINT).
TEST(TerminationSignals, EachSignalReachesTheEventLoop)
{
    const int watched[] = { SIGTERM, SIGINT, SIGHUP };
    QList<void (*)(int)> before;
    for (const int signal : watched) {
        struct sigaction old { };
        ::sigaction(signal, nullptr, &old);
        before << old.sa_handler;
    }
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
    QList<void (*)(int)> after;
    for (const int signal : watched) {
        struct sigaction now { };
        ::sigaction(signal, nullptr, &now);
        after << now.sa_handler;
    }
    EXPECT_EQ(after, before) << "the handlers from before are back";
}
