// The timer of the time limits and the idle checker: it counts periods of the program's clock, so a
// manual clock moved by a test moves it, period by period.

#include "platform/TClockTimer.h"

#include "platform/Clock.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

namespace {

class ClockTimerTest : public ::testing::Test {
protected:
    void SetUp() override { SetClock(&Manual); }
    void TearDown() override { SetClock(nullptr); }

    // Lets the timer look at the clock a few times.
    static void Settle()
    {
        WaitUntil([] { return false; }, 3 * TClockTimer::CheckIntervalMs);
    }

    TManualClock Manual;
    int Ticks = 0;
};

} // namespace

TEST_F(ClockTimerTest, TicksOncePerPeriodOfTheClockAndCatchesUp)
{
    TClockTimer timer(1000, [&] { ++Ticks; });
    timer.Start();
    Settle();
    EXPECT_EQ(Ticks, 0) << "a clock that stands still gives no tick";
    Manual.AdvanceMs(999);
    Settle();
    EXPECT_EQ(Ticks, 0);
    Manual.AdvanceMs(1);
    Settle();
    EXPECT_EQ(Ticks, 1);
    Manual.AdvanceMs(3500);
    Settle();
    EXPECT_EQ(Ticks, 4) << "every whole period passed gives its tick";
    Manual.AdvanceMs(500);
    Settle();
    EXPECT_EQ(Ticks, 5) << "the half period left over counts on";
}

TEST_F(ClockTimerTest, StopAndRestartFromTheHandler)
{
    // Stopped by its own handler: the periods still owed are dropped.
    TClockTimer* self = nullptr;
    TClockTimer stopper(1000, [&] {
        ++Ticks;
        self->Stop();
    });
    self = &stopper;
    stopper.Start();
    Manual.AdvanceMs(5000);
    Settle();
    EXPECT_EQ(Ticks, 1);
    EXPECT_FALSE(stopper.IsRunning());

    // Restarted by its handler: it counts from the restart, not from the old start.
    Ticks = 0;
    TClockTimer restarter(1000, [&] {
        ++Ticks;
        self->Start();
    });
    self = &restarter;
    restarter.Start();
    Manual.AdvanceMs(5000);
    Settle();
    EXPECT_EQ(Ticks, 1);
    Manual.AdvanceMs(1000);
    Settle();
    EXPECT_EQ(Ticks, 2);
}

TEST_F(ClockTimerTest, AClockThatGoesBackCountsFromThere)
{
    TClockTimer timer(1000, [&] { ++Ticks; });
    Manual.AdvanceMs(100000);
    timer.Start();
    TManualClock other;
    SetClock(&other);
    Settle();
    other.AdvanceMs(1000);
    Settle();
    EXPECT_EQ(Ticks, 1);
}
