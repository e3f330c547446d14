/*
 * Runs a timer against the real clock and checks when its ticks arrive, how it stops and resumes,
 * and what its handler may do to it. Start configures the fixture's timer, its handler stamps each
 * tick into ticks, and WaitTicks waits until enough have come. The lower bounds on times stand 10
 * ms under the nominal interval, which leaves slack for timer and clock granularity.
 */
#include "foundation/TMyTimer.h"
#include "support/WaitUntil.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Records when each tick arrived, in ms since the fixture started.
class TMyTimerTest : public ::testing::Test {
protected:
    void SetUp() override { clock.start(); }
    void Count() { ticks.push_back(clock.elapsed()); }
    void Start(TMyTimerEventTimeType when, uint32_t interval)
    {
        // The handler goes in last, so that no tick is counted before the event time and interval
        // are set.
        timer.SetEventTime(when);
        timer.SetInterval(interval);
        timer.SetOnTimer([this](TObject*) { Count(); });
    }
    bool WaitTicks(size_t n, int ms = 3000)
    {
        return WaitUntil([&] { return ticks.size() >= n; }, ms);
    }

    QElapsedTimer clock;
    std::vector<qint64> ticks;
    // Declared last and so destroyed first, while the clock and ticks that its handler uses still
    // exist.
    TMyTimer timer { nullptr };
};

TEST_F(TMyTimerTest, DefaultsAreThoseOfThePublishedProperties)
{
    TMyTimer fresh(nullptr);
    EXPECT_TRUE(fresh.GetEnabled());
    EXPECT_EQ(fresh.GetInterval(), 1000u);
    EXPECT_EQ(fresh.GetEventTime(), TMyTimerEventTimeType::tmtePost);
    EXPECT_TRUE(fresh.GetSyncEvent());
    EXPECT_TRUE(fresh.GetThreaded());
    EXPECT_EQ(fresh.GetThreadPriority(), QThread::NormalPriority);
    EXPECT_FALSE(fresh.GetOnTimer());
}

TEST_F(TMyTimerTest, PostWaitsTheIntervalBeforeTheFirstTick)
{
    const qint64 start = clock.elapsed();
    Start(TMyTimerEventTimeType::tmtePost, 220);
    ASSERT_TRUE(WaitTicks(1));
    EXPECT_GE(ticks[0] - start, 210);
}

TEST_F(TMyTimerTest, PreFiresAtOnceWithoutWaitingTheInterval)
{
    // An interval far beyond the wait: only a tick at the start can arrive in it.
    Start(TMyTimerEventTimeType::tmtePre, 600000);
    ASSERT_TRUE(WaitTicks(1));
    EXPECT_EQ(ticks.size(), 1U);
}

TEST_F(TMyTimerTest, PreFiresEveryIntervalPlusTheEventsRunTime)
{
    timer.SetEventTime(TMyTimerEventTimeType::tmtePre);
    timer.SetInterval(220);
    timer.SetOnTimer([this](TObject*) {
        Count();
        QThread::msleep(60);
    });
    ASSERT_TRUE(WaitTicks(3));
    // The stamp is taken before the handler sleeps, so the gap holds the 60 ms sleep and then the
    // full 220 ms interval: at least 270 with the slack.
    EXPECT_GE(ticks[1] - ticks[0], 220 + 60 - 10);
    EXPECT_GE(ticks[2] - ticks[1], 220 + 60 - 10);
}

TEST_F(TMyTimerTest, IntervalZeroStopsTheTimerAndANewIntervalStartsItAgain)
{
    Start(TMyTimerEventTimeType::tmtePost, 20);
    ASSERT_TRUE(WaitTicks(2));
    timer.SetInterval(0);
    // Counted after the stop, so ticks that came before it do not matter.
    const size_t stoppedAt = ticks.size();
    // A second timer of the same interval ticks three times meanwhile: the stopped one would have too.
    int witnessTicks = 0;
    TMyTimer witness(nullptr);
    witness.SetInterval(20);
    witness.SetOnTimer([&](TObject*) { ++witnessTicks; });
    ASSERT_TRUE(WaitUntil([&] { return witnessTicks >= 3; }, 3000));
    witness.SetEnabled(false);
    EXPECT_EQ(ticks.size(), stoppedAt);
    timer.SetInterval(20);
    EXPECT_TRUE(WaitTicks(stoppedAt + 2));
}

TEST_F(TMyTimerTest, DisabledInsideTheEventPausesAndResumesWithAFreshInterval)
{
    for (TMyTimerEventTimeType when : { TMyTimerEventTimeType::tmtePost, TMyTimerEventTimeType::tmtePre }) {
        SCOPED_TRACE(static_cast<int>(when));
        ticks.clear();
        // The handler of the previous round would count ticks and switch the timer off while it is
        // being set up again, so it is removed first.
        timer.SetOnTimer(nullptr);
        timer.SetEnabled(true);
        timer.SetEventTime(when);
        timer.SetInterval(150);
        timer.SetOnTimer([this](TObject*) {
            Count();
            timer.SetEnabled(false);
        });
        ASSERT_TRUE(WaitTicks(1));
        // The condition is never met, so this waits the whole 250 ms, well past the 150 ms
        // interval in which a running timer would tick again.
        WaitUntil([] { return false; }, 250);
        ASSERT_EQ(ticks.size(), 1u);
        const qint64 resumed = clock.elapsed();
        timer.SetEnabled(true);
        ASSERT_TRUE(WaitTicks(2));
        // Resuming waits a whole interval for both event times; tmtePre does not fire at once
        // here.
        EXPECT_GE(ticks[1] - resumed, 140);
    }
}

TEST_F(TMyTimerTest, ThreadedCannotChangeInsideTheEvent)
{
    QString message;
    bool sameValueAccepted = false;
    Start(TMyTimerEventTimeType::tmtePre, 50);
    timer.SetOnTimer([&](TObject*) {
        Count();
        // Setting the value it already has must pass: if this raised, the flag on the next line
        // would stay false.
        timer.SetThreaded(true);
        sameValueAccepted = true;
        try {
            timer.SetThreaded(false);
        } catch (const EInvalidOperation& e) {
            message = e.Message();
        }
        timer.SetEnabled(false);
    });
    ASSERT_TRUE(WaitTicks(1));
    EXPECT_TRUE(sameValueAccepted);
    EXPECT_EQ(message, "Cannot change TMyTimer.Threaded in the timer event");
    EXPECT_TRUE(timer.GetThreaded());
    timer.SetThreaded(false);
    EXPECT_FALSE(timer.GetThreaded());
}

TEST_F(TMyTimerTest, AnEventThatRaisesEndsOnlyThatTick)
{
    Start(TMyTimerEventTimeType::tmtePost, 20);
    timer.SetOnTimer([this](TObject*) {
        Count();
        throw EInvalidOperation("handler failed");
    });
    ASSERT_TRUE(WaitTicks(3));
    timer.SetEnabled(false);
    EXPECT_NO_THROW(timer.SetThreaded(false)); // no longer counted as inside the event
}

TEST_F(TMyTimerTest, NotThreadedTicksAsARepeatingTimer)
{
    timer.SetThreaded(false);
    Start(TMyTimerEventTimeType::tmtePre, 40);
    ASSERT_TRUE(WaitTicks(3));
    EXPECT_GE(ticks[0], 30); // a plain timer always waits first
}

TEST(TMyTimerLifetimeTest, ATimerMayBeFreedFromInsideItsOwnEventAndByItsOwner)
{
    int ticks = 0;
    auto* timer = new TMyTimer(nullptr);
    timer->SetInterval(10);
    timer->SetOnTimer([&](TObject*) {
        ++ticks;
        // The handler being run may go with the timer, so nothing captured is touched after the
        // delete.
        delete timer;
    });
    ASSERT_TRUE(WaitUntil([&] { return ticks == 1; }, 2000));
    WaitUntil([] { return false; }, 60);
    EXPECT_EQ(ticks, 1);

    auto* owner = new TComponent(nullptr);
    auto* owned = new TMyTimer(owner);
    owned->SetInterval(10);
    owned->SetOnTimer([&](TObject*) { ++ticks; });
    // The first half left ticks at 1, so 2 means one tick of the owned timer.
    ASSERT_TRUE(WaitUntil([&] { return ticks >= 2; }, 2000));
    delete owner;
    const int after = ticks;
    WaitUntil([] { return false; }, 60);
    EXPECT_EQ(ticks, after);
}

} // namespace
