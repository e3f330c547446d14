// The timer of the time limits and the idle checker: it counts periods of the program's clock (or of a
// clock of its own), so a manual clock moved by a test moves it, period by period.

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

// A timer given a clock of its own follows that clock alone, and the earliest due time asked of a clock
// counts only the timers on it: a test holds the program's countdowns while another part's times go on.
TEST_F(ClockTimerTest, ATimerOnItsOwnClockFollowsThatClockOnly)
{
    TManualClock line;
    line.AdvanceMs(5000);
    int lineTicks = 0;
    TClockTimer onLine(
        100, [&] { ++lineTicks; }, TClockTimer::TKind::SingleShot);
    onLine.SetClock(&line);
    onLine.Start();
    TClockTimer onProgram(1000, [&] { ++Ticks; });
    onProgram.Start();
    EXPECT_EQ(TClockTimer::NextDueMs(line), 5100);
    EXPECT_EQ(TClockTimer::NextDueMs(Manual), 1000);

    Manual.AdvanceMs(1000);
    Settle();
    EXPECT_EQ(Ticks, 1);
    EXPECT_EQ(lineTicks, 0) << "the program's clock does not move a timer on another clock";
    line.AdvanceMs(100);
    Settle();
    EXPECT_EQ(lineTicks, 1);
    EXPECT_EQ(Ticks, 1);
    EXPECT_EQ(TClockTimer::NextDueMs(line), std::nullopt);

    // Moved to another clock while it runs, a timer keeps the time it has left.
    Manual.AdvanceMs(400);
    onProgram.SetClock(&line);
    EXPECT_EQ(TClockTimer::NextDueMs(line), 5100 + 600);
    line.AdvanceMs(599);
    Settle();
    EXPECT_EQ(Ticks, 1);
    line.AdvanceMs(1);
    Settle();
    EXPECT_EQ(Ticks, 2);
}
