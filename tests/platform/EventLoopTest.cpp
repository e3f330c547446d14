// The blocking wait: it ends when an event makes the predicate true, at the deadline otherwise, and a
// predicate that another thread makes true is seen once that thread posts an event.

#include "platform/EventLoop.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Far beyond any wait a loaded machine makes of a 30 ms timer or a posted event: a wait still running
// when this runs out was ended by its deadline, not by what it waited for.
constexpr int LongDeadlineMs = 60000;

} // namespace

TEST(WaitEventsUntil, EndsOnTheEventOrTheDeadline)
{
    bool fired = false;
    QTimer::singleShot(30, [&] { fired = true; });
    QDeadlineTimer deadline(LongDeadlineMs);
    EXPECT_TRUE(waitEventsUntil([&] { return fired; }, LongDeadlineMs));
    EXPECT_FALSE(deadline.hasExpired()) << "ended by the event";

    QDeadlineTimer shortDeadline(150);
    EXPECT_FALSE(waitEventsUntil([] { return false; }, 150));
    EXPECT_TRUE(shortDeadline.hasExpired()) << "waited out the whole deadline";

    // Set by another thread, which then posts an event: found when the event arrives.
    std::atomic<bool> flag { false };
    QObject receiver;
    std::thread setter([&] {
        flag = true;
        QMetaObject::invokeMethod(
            &receiver, [] {}, Qt::QueuedConnection);
    });
    deadline.setRemainingTime(LongDeadlineMs);
    EXPECT_TRUE(waitEventsUntil([&] { return flag.load(); }, LongDeadlineMs));
    EXPECT_FALSE(deadline.hasExpired()) << "found at the posted event";
    setter.join();
}
