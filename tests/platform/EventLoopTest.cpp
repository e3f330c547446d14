// The blocking wait: it ends when an event makes the predicate true, at the deadline otherwise, and it
// also sees a predicate that no event announces.

#include "platform/EventLoop.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(WaitEventsUntil, EndsOnTheEventTheDeadlineOrTheRecheck)
{
    QElapsedTimer clock;
    bool fired = false;
    QTimer::singleShot(30, [&] { fired = true; });
    clock.start();
    EXPECT_TRUE(waitEventsUntil([&] { return fired; }, 2000));
    EXPECT_LT(clock.elapsed(), 500);

    clock.restart();
    EXPECT_FALSE(waitEventsUntil([] { return false; }, 150));
    EXPECT_GE(clock.elapsed(), 145);
    EXPECT_LT(clock.elapsed(), 600);

    // Set by another thread without an event: found at the next recheck.
    std::atomic<bool> flag { false };
    std::thread setter([&] { flag = true; });
    clock.restart();
    EXPECT_TRUE(waitEventsUntil([&] { return flag.load(); }, 2000));
    EXPECT_LT(clock.elapsed(), 2 * WaitEventsRecheckMs + 200);
    setter.join();
}
