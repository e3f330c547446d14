/*
 * Shows real splash windows and checks how their progress ticks, position and closing behave. The
 * bar and fade tests turn events mode on and set the delay before showing the window, then let the
 * event loop run between steps. The closing test also swaps in a manual clock, so the minimum
 * screen time passes only when the test advances it.
 */
#include "AppTestSupport.h"
#include "app/TBaseSplashScreenForm.h"
#include "platform/Clock.h"
#include "platform/TClockTimer.h"
#include "support/WaitUntil.h"

#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SplashScreen, EventsModeHoldsTheBarUntilTheCallerLetsItRun)
{
    TFormSplashScreen splash(nullptr);
    splash.SetEventsModeOn(true);
    splash.SetDelay(700);
    // A delay of 700 gives 70 ticks, so one tick stands for 10.
    EXPECT_EQ(splash.GetTotalTicks(), 70);
    bool started = false;
    splash.OnSplashScreenShow = [&](TObject*) { started = true; };
    splash.show();
    EXPECT_TRUE(WaitUntil([&] { return started; }));
    // The condition is never true, so this just runs events for the full 100 ms, long enough for a
    // running bar to lose ticks.
    WaitUntil([] { return false; }, 100);
    EXPECT_EQ(splash.GetRemainingTicks(), 70) << "no step yet";
    splash.StepOn();
    EXPECT_TRUE(WaitUntil([&] { return splash.GetRemainingTicks() < 60; }));
    splash.StepOff();
    const int held = splash.GetRemainingTicks();
    WaitUntil([] { return false; }, 100);
    EXPECT_GE(splash.GetRemainingTicks(), held - 1) << "one more tick, then the bar holds";
    splash.SetVersion(QStringLiteral("V1.0.0.1"));
    splash.SetDatum(QStringLiteral("2024.05.01"));
    splash.SetLoadProgressStatusLabelStr(QStringLiteral("Searching ports..."));
    SaveWindowShot(splash, QStringLiteral("splash"));
    // Keys change nothing.
    QTest::keyClick(&splash, Qt::Key_Escape);
    EXPECT_TRUE(splash.isVisible());
}

// The splash stands in the middle of the screen, not over its owner (the main window, not placed yet).
TEST(SplashScreen, ShowsInTheMiddleOfTheScreen)
{
    QWidget owner;
    // Placed in the corner, the owner has its centre near (149, 99), so a splash centred over it
    // would miss the screen's middle.
    owner.setGeometry(0, 0, 300, 200);
    TFormSplashScreen splash(&owner);
    splash.show();
    ASSERT_NE(splash.screen(), nullptr);
    const QPoint middle = splash.screen()->geometry().center();
    EXPECT_LE((splash.frameGeometry().center() - middle).manhattanLength(), 2)
        << splash.frameGeometry().x() << "," << splash.frameGeometry().y();
    splash.hide();
}

TEST(SplashScreen, AnEarlyCloseWaitsForTheMinimumTimeAndFades)
{
    TFormSplashScreen splash(nullptr);
    splash.SetEventsModeOn(true);
    splash.SetFadeCloseMode(true);
    splash.SetDelay(700);
    splash.SetDelayMinScreenTime(600);
    // The minimum time counts on the program's clock.
    TManualClock clock;
    // Installed before show(), so that the showing is already timed on this clock.
    SetClock(&clock);
    auto settle = [] { WaitUntil([] { return false; }, 3 * TClockTimer::CheckIntervalMs); };
    splash.show();
    clock.AdvanceMs(400);
    settle();
    splash.CloseWithFadeIfNeed();
    // 400 + 199 = 599, one short of the 600 minimum; the next advance of 1 reaches it.
    clock.AdvanceMs(199);
    settle();
    EXPECT_TRUE(splash.isVisible()) << "a close asked for early waits for the minimum time";
    clock.AdvanceMs(1);
    EXPECT_TRUE(WaitUntil([&] { return !splash.isVisible(); }, 3000));
    // The manual clock is a local destroyed before the splash, so it must not stay installed.
    SetClock(nullptr);
    EXPECT_EQ(splash.GetFadeLevel(), 0) << "closed by fading out";
}

} // namespace
