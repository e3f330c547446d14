#include "AppTestSupport.h"
#include "app/TBaseSplashScreenForm.h"
#include "support/WaitUntil.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SplashScreen, EventsModeHoldsTheBarUntilTheCallerLetsItRun)
{
    TFormSplashScreen splash(nullptr);
    splash.SetEventsModeOn(true);
    splash.SetDelay(700);
    EXPECT_EQ(splash.GetTotalTicks(), 70);
    bool started = false;
    splash.OnSplashScreenShow = [&](TObject*) { started = true; };
    splash.show();
    EXPECT_TRUE(WaitUntil([&] { return started; }));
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
    AppSaveShot(splash, QStringLiteral("splash"));
    // Keys change nothing.
    QTest::keyClick(&splash, Qt::Key_Escape);
    EXPECT_TRUE(splash.isVisible());
}

TEST(SplashScreen, AnEarlyCloseWaitsForTheMinimumTimeAndFades)
{
    TFormSplashScreen splash(nullptr);
    splash.SetEventsModeOn(true);
    splash.SetFadeCloseMode(true);
    splash.SetDelay(700);
    splash.SetDelayMinScreenTime(600);
    QElapsedTimer clock;
    clock.start();
    splash.show();
    WaitUntil([] { return false; }, 150);
    splash.CloseWithFadeIfNeed();
    EXPECT_TRUE(splash.isVisible());
    ASSERT_TRUE(WaitUntil([&] { return !splash.isVisible(); }, 3000));
    EXPECT_GE(clock.elapsed(), 600);
    EXPECT_EQ(splash.GetFadeLevel(), 0) << "closed by fading out";
}

} // namespace
