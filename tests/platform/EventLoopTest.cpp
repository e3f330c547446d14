// The blocking wait: it ends when an event makes the predicate true, at the deadline otherwise, and it
// also sees a predicate that no event announces.

#include "platform/EventLoop.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Far beyond any wait a loaded machine makes of a 30 ms timer or a 100 ms recheck: a wait still running
// when this runs out was ended by its deadline, not by what it waited for.
constexpr int LongDeadlineMs = 60000;

} // namespace

TEST(WaitEventsUntil, EndsOnTheEventTheDeadlineOrTheRecheck)
{
    bool fired = false;
    QTimer::singleShot(30, [&] { fired = true; });
    QDeadlineTimer deadline(LongDeadlineMs);
    EXPECT_TRUE(waitEventsUntil([&] { return fired; }, LongDeadlineMs));
    EXPECT_FALSE(deadline.hasExpired()) << "ended by the event";

    QDeadlineTimer shortDeadline(150);
    EXPECT_FALSE(waitEventsUntil([] { return false; }, 150));
    EXPECT_TRUE(shortDeadline.hasExpired()) << "waited out the whole deadline";

    // Set by another thread without an event: found at the next recheck.
    std::atomic<bool> flag { false };
    std::thread setter([&] { flag = true; });
    deadline.setRemainingTime(LongDeadlineMs);
    EXPECT_TRUE(waitEventsUntil([&] { return flag.load(); }, LongDeadlineMs));
    EXPECT_FALSE(deadline.hasExpired()) << "found by the recheck";
    setter.join();
}
