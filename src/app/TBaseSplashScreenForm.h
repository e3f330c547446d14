#pragma once
// The start-up splash: version, date and the progress of the port-list build. Its progress bar runs on
// its own, or in events mode only as far as the caller lets it (StepOn, StepOff); it stays up for a
// minimum time and may fade out. Shown modally; keys have no effect.

#include "platform/Events.h"

#include <QDialog>
#include <QString>

#include <memory>

class QLabel;
class QProgressBar;
class QTimer;
class TClockTimer;

class TBaseSplashScreenForm : public QDialog {
    Q_OBJECT

public:
    explicit TBaseSplashScreenForm(QWidget* AOwner);
    ~TBaseSplashScreenForm() override;

    // Run time of the bar in ms, kept as 10-ms ticks.
    void SetDelay(int Value);
    int GetDelay() const { return FTotalTicks * 10; }
    bool GetFadeCloseMode() const { return FFadeCloseMode; }
    void SetFadeCloseMode(bool Value) { FFadeCloseMode = Value; }
    bool GetEventsModeOn() const { return FEventsModeOn; }
    void SetEventsModeOn(bool Value);
    int GetDelayMinScreenTime() const { return FDelayMinScreenTime; }
    void SetDelayMinScreenTime(int Value) { FDelayMinScreenTime = Value; }
    bool GetDelayMinScreenTimeEnabled() const { return FMinTimeEnabled; }
    void SetDelayMinScreenTimeEnabled(bool Value) { FMinTimeEnabled = Value; }
    void SetVersion(const QString& Value);
    void SetDatum(const QString& Value);

    int GetTotalTicks() const { return FTotalTicks; }
    int GetRemainingTicks() const { return FRemainingTicks; }
    int GetFadeLevel() const { return FFadeLevel; }

    void SetLoadProgressStatusLabelStr(const QString& Text);
    void SetProgressBarStatus(int Position, int Maximum);
    void SetProgressBarStatusAndStatusLabel(int Position, int Maximum, const QString& Text);

    // Events mode only: let the bar run, or let it run one more tick and then hold.
    void StepOn();
    void StepOff();
    // Closes now, or once the minimum display time has passed; by fading out in fade mode.
    void CloseWithFadeIfNeed();

    // Raised once, when the window first shows (once it is on the screen).
    TNotifyEvent OnSplashScreenShow;

    // Showing places the window in the middle of its screen first, whatever its owner's place (a dialog
    // would centre over its owner, and without a window manager nothing else places it).
    void setVisible(bool Visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

    QLabel* FPicture = nullptr;
    QLabel* FTitleLabel = nullptr;
    QLabel* FVersionLabel = nullptr;
    QLabel* FDatumLabel = nullptr;
    QProgressBar* FProgressBar = nullptr;
    QLabel* FStatusCaption = nullptr;
    QLabel* FStatusLabel = nullptr;

private:
    void RaiseShown();
    void ProgressTick();
    void MinTimeElapsed();
    void StartFade();
    void FadeTick();
    void CloseNow();
    void SetFadeOpacity();

    QTimer* FProgressTimer = nullptr;
    QTimer* FFadeTimer = nullptr;
    // The minimum display time counts on the program's clock, so tests can move it.
    std::unique_ptr<TClockTimer> FMinTimer;
    int FTotalTicks = 0;
    int FRemainingTicks = 0;
    bool FFadeCloseMode = false;
    bool FEventsModeOn = false;
    int FFadeLevel = 255;
    bool FOneStepPending = false;
    int FDelayMinScreenTime = 1000;
    bool FMinTimeEnabled = true;
    bool FMinTimeElapsed = false;
    bool FClosePending = false;
    int FLastStepPosition = -1;
    bool FShownOnce = false;
    bool FShownRaised = false;
};

// The program's splash: its own picture, no title, a bar from light yellow to orange.
class TFormSplashScreen : public TBaseSplashScreenForm {
    Q_OBJECT

public:
    explicit TFormSplashScreen(QWidget* AOwner);
};
