// The throttle of fast-changing displays: at most one show per gap on the program's clock, the latest
// state shown once the gap has passed, nothing shown twice for one change.

#include "platform/TShowThrottle.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace {

class ShowThrottleTest : public ::testing::Test {
protected:
    void SetUp() override { SetClock(&Manual); }
    void TearDown() override { SetClock(nullptr); }

    // A moved clock makes the timers look on the next turns of the loop.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void Change(const QString& State)
    {
        Latest = State;
        Throttle.Changed();
    }

    TManualClock Manual;
    QString Latest;
    QStringList Shown;
    TShowThrottle Throttle { [this] { Shown << Latest; } };
};

} // namespace

TEST_F(ShowThrottleTest, FirstChangeShowsAtOnceAndABurstEndsOnItsLatestState)
{
    Change("Waiting");
    EXPECT_EQ(Shown, QStringList { "Waiting" });

    // A transaction's states within one gap: none is shown before the gap has passed.
    Manual.AdvanceMs(10);
    Change("Sending");
    Change("Receiving");
    Change("Ready");
    Settle();
    EXPECT_EQ(Shown, QStringList { "Waiting" });
    EXPECT_TRUE(Throttle.IsPending());

    Manual.AdvanceMs(89);
    Settle();
    EXPECT_EQ(Shown.size(), 1) << "the gap counts from the last show";
    Manual.AdvanceMs(1);
    Settle();
    EXPECT_EQ(Shown, (QStringList { "Waiting", "Ready" }));
    EXPECT_FALSE(Throttle.IsPending());

    Manual.AdvanceMs(1000);
    Settle();
    EXPECT_EQ(Shown.size(), 2) << "nothing is shown again without a change";
}

TEST_F(ShowThrottleTest, ChangesAfterAQuietGapShowAtOnce)
{
    Change("Waiting");
    Manual.AdvanceMs(100);
    Change("Sending");
    Manual.AdvanceMs(250);
    Change("Receiving");
    EXPECT_EQ(Shown, (QStringList { "Waiting", "Sending", "Receiving" }));
    EXPECT_FALSE(Throttle.IsPending());
}

TEST_F(ShowThrottleTest, SteadyStreamIsShownAtMostOncePerGap)
{
    // A change every 15 ms for one second: about ten shows, never two inside one gap.
    QList<int64_t> at;
    TShowThrottle timed([&] { at << Clock().TickCountMs(); });
    for (int i = 0; i < 67; ++i) {
        timed.Changed();
        Manual.AdvanceMs(15);
        Settle();
    }
    ASSERT_GE(at.size(), 9);
    EXPECT_LE(at.size(), 11);
    for (qsizetype i = 1; i < at.size(); ++i)
        EXPECT_GE(at[i] - at[i - 1], TShowThrottle::DefaultMinGapMs) << i;
}
