/*
 * Shows start-up progress in a frameless window and closes it after a countdown or on request.
 * Outside events mode the progress timer rearms itself from the first show until the ticks run
 * out, then starts the close. In events mode it runs only between StepOn and StepOff, and the
 * owner ends the splash through CloseWithFadeIfNeed. That call can be held back by a minimum
 * display time and can lead through a fade, whose last step reaches CloseNow.
 */
#include "app/TBaseSplashScreenForm.h"
#include "ui_TBaseSplashScreenForm.h"

#include "app/FirstPaintHook.h"
#include "app/ShellPictures.h"
#include "app/StartupTrace.h"
#include "controls/WindowPlacement.h"
#include "platform/TClockTimer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace {

// How long after its show the splash raises OnSplashScreenShow when it has not been painted by then.
constexpr int RaiseShownAnywayMs = 250;

} // namespace

TBaseSplashScreenForm::TBaseSplashScreenForm(QWidget* AOwner)
    : QDialog(AOwner, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TBaseSplashScreenForm"));
    Ui::TBaseSplashScreenForm ui;
    ui.setupUi(this);
    FPicture = ui.SplashImage;
    FPicture->setPixmap(ShellPictures::SplashPicture());
    FTitleLabel = ui.TitleLabel;
    QFont titleFont = FTitleLabel->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    FTitleLabel->setFont(titleFont);
    FVersionLabel = ui.VersionLabel;
    FDatumLabel = ui.DatumLabel;
    FProgressBar = ui.LoadProgressBar;
    FStatusCaption = ui.LoadProgressCaptionLabel;
    FStatusLabel = ui.LoadProgressStatusLabel;

    FProgressTimer = new QTimer(this);
    // Single shot, so the countdown goes on only while ProgressTick rearms it; StepOff relies on
    // this to end the chain.
    FProgressTimer->setSingleShot(true);
    FProgressTimer->setInterval(100);
    connect(FProgressTimer, &QTimer::timeout, this, [this] { ProgressTick(); });
    FFadeTimer = new QTimer(this);
    FFadeTimer->setInterval(2);
    connect(FFadeTimer, &QTimer::timeout, this, [this] { FadeTick(); });
    FMinTimer = std::make_unique<TClockTimer>(
        FDelayMinScreenTime, [this] { MinTimeElapsed(); }, TClockTimer::TKind::SingleShot);
}

// Defined here because destroying the unique_ptr member needs the complete TClockTimer type.
TBaseSplashScreenForm::~TBaseSplashScreenForm() = default;

void TBaseSplashScreenForm::SetDelay(int Value)
{
    // One tick stands for 10 units of Value: 3000 gives 300 ticks, about 3 seconds of running time
    // at the 10 ms interval of events mode. A Value below 10 gives no ticks, so outside events
    // mode the first timeout already starts the close.
    FTotalTicks = Value / 10;
    FRemainingTicks = FTotalTicks;
    FProgressBar->setMaximum(FTotalTicks);
    FProgressBar->setValue(0);
    FOneStepPending = false;
}

void TBaseSplashScreenForm::SetEventsModeOn(bool Value)
{
    if (FEventsModeOn == Value)
        return;
    FEventsModeOn = Value;
    FProgressTimer->setInterval(Value ? 10 : 100);
    // A stop request left over here would keep ProgressTick from rearming the timer, and StepOn
    // could not revive it outside events mode.
    if (!Value)
        FOneStepPending = false;
}

void TBaseSplashScreenForm::SetVersion(const QString& Value)
{
    FVersionLabel->setText(Value);
}

void TBaseSplashScreenForm::SetDatum(const QString& Value)
{
    FDatumLabel->setText(Value);
}

void TBaseSplashScreenForm::SetLoadProgressStatusLabelStr(const QString& Text)
{
    FStatusLabel->setText(Text);
}

void TBaseSplashScreenForm::SetProgressBarStatus(int Position, int Maximum)
{
    FProgressBar->setMaximum(Maximum);
    FProgressBar->setValue(Position);
}

void TBaseSplashScreenForm::SetProgressBarStatusAndStatusLabel(int Position, int Maximum, const QString& Text)
{
    SetProgressBarStatus(Position, Maximum);
    SetLoadProgressStatusLabelStr(Text);
}

void TBaseSplashScreenForm::StepOn()
{
    if (!FEventsModeOn)
        return;
    FProgressTimer->start();
    FOneStepPending = false;
}

void TBaseSplashScreenForm::StepOff()
{
    // The running tick is not cut short: the flag lets it finish and then not rearm, so StepOn
    // followed at once by StepOff still moves the bar by one. With the timer idle there is nothing
    // to stop.
    if (!FEventsModeOn || FOneStepPending || !FProgressTimer->isActive())
        return;
    FOneStepPending = true;
    FLastStepPosition = FRemainingTicks;
}

void TBaseSplashScreenForm::setVisible(bool Visible)
{
    if (Visible && !isVisible()) {
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        // Centred before the base class shows the window, so it does not appear elsewhere first.
        // For an available area of 1920x1080 at the origin and a 400x300 splash, the point is
        // (959,539) - (199,149) = (760,390).
        if (const QScreen* where = screen())
            PlaceWindowOnScreen(*this, where->availableGeometry().center() - rect().center());
    }
    QDialog::setVisible(Visible);
}

void TBaseSplashScreenForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FProgressTimer->setInterval(FEventsModeOn ? 10 : 100);
    if (!FEventsModeOn)
        FProgressTimer->start();
    // The minimum time starts afresh with each show, and a close request from an earlier show is
    // dropped.
    FMinTimeElapsed = false;
    FClosePending = false;
    if (FMinTimeEnabled && FDelayMinScreenTime > 0)
        FMinTimer->Start(FDelayMinScreenTime);
    else
        FMinTimeElapsed = true;
    if (!FShownOnce) {
        FShownOnce = true;
        // Once the splash is on the screen (painted), so that the caller's work does not hold its first
        // paint back; a platform that paints nothing at all still raises it a moment later.
        new TFirstPaintHook(
            this, TFirstPaintHook::TWhen::AfterPaint, [this] { RaiseShown(); }, this);
        QTimer::singleShot(RaiseShownAnywayMs, this, [this] { RaiseShown(); });
    }
}

void TBaseSplashScreenForm::RaiseShown()
{
    if (FShownRaised)
        return;
    // Both the paint hook and the fallback timer end here, and the first one wins. The flag is set
    // before the event is raised, so a handler that processes events cannot cause a second raise.
    FShownRaised = true;
    CallEvent(OnSplashScreenShow, nullptr);
}

void TBaseSplashScreenForm::ProgressTick()
{
    FProgressTimer->stop();
    if (FRemainingTicks > 0)
        --FRemainingTicks;
    // The bar shows the ticks used up: with 300 in total and 299 remaining it stands at 1.
    FProgressBar->setValue(FTotalTicks - FRemainingTicks);
    // In events mode a finished countdown just leaves the bar full, and the window waits for the
    // owner to close it.
    if (FRemainingTicks > 0) {
        if (!FOneStepPending)
            FProgressTimer->start();
    } else if (!FEventsModeOn) {
        if (FFadeCloseMode)
            StartFade();
        else
            CloseNow();
    }
    FOneStepPending = false;
}

void TBaseSplashScreenForm::CloseWithFadeIfNeed()
{
    // A first request during the minimum time is only noted, and MinTimeElapsed repeats it later.
    // A second request while one is pending skips the wait and goes straight on to the close.
    if (FMinTimeEnabled && FMinTimer->IsRunning() && !FMinTimeElapsed && !FClosePending) {
        FClosePending = true;
        return;
    }
    if (FFadeCloseMode && FFadeLevel != 0) {
        FProgressTimer->stop();
        FProgressBar->setValue(FProgressBar->maximum());
        StartFade();
        return;
    }
    CloseNow();
}

void TBaseSplashScreenForm::MinTimeElapsed()
{
    StartupTrace::Mark("splash minimum time passed");
    FMinTimer->Stop();
    FMinTimeElapsed = true;
    // Without a noted request the window stays up; the end of the minimum time does not close it
    // by itself.
    if (FClosePending)
        CloseWithFadeIfNeed();
}

void TBaseSplashScreenForm::StartFade()
{
    // A fade already running is left alone, otherwise a repeated close request would set the
    // window back to full opacity.
    if (!FFadeCloseMode || FFadeTimer->isActive())
        return;
    StartupTrace::Mark("splash fades out");
    FFadeLevel = 255;
    SetFadeOpacity();
    FFadeTimer->start();
}

void TBaseSplashScreenForm::FadeTick()
{
    // From 255 in steps of 5 the fade takes 51 ticks, a little over 100 ms at the 2 ms interval.
    // The level then stays at 0, which closeEvent and CloseWithFadeIfNeed read as a finished fade.
    FFadeLevel = std::max(0, FFadeLevel - 5);
    SetFadeOpacity();
    if (FFadeLevel == 0) {
        FFadeTimer->stop();
        CloseNow();
    }
}

void TBaseSplashScreenForm::SetFadeOpacity()
{
    // Platforms without window opacity (offscreen, minimal) complain on every call; the fade still times
    // the close there.
    static const bool supported = !QGuiApplication::platformName().startsWith(QLatin1String("offscreen"))
        && !QGuiApplication::platformName().startsWith(QLatin1String("minimal"));
    if (supported)
        setWindowOpacity(FFadeLevel / 255.0);
}

void TBaseSplashScreenForm::CloseNow()
{
    FProgressTimer->stop();
    FMinTimer->Stop();
    // Ends through done() because reject() is overridden to do nothing.
    done(QDialog::Accepted);
}

void TBaseSplashScreenForm::closeEvent(QCloseEvent* event)
{
    if (FFadeCloseMode && FFadeLevel != 0) {
        event->ignore();
        return;
    }
    // The base handler calls reject() on a visible dialog and ignores the event if it is still
    // visible afterwards, so even here a close event does not take the splash down.
    QDialog::closeEvent(event);
}

void TBaseSplashScreenForm::keyPressEvent(QKeyEvent* event)
{
    // Accepted without calling the base class, so QDialog's own handling of Enter and Escape is
    // not reached.
    event->accept();
}

void TBaseSplashScreenForm::reject()
{
    // Escape and the window frame do not end the start-up.
}

// Changes only the object name, the title and the look of the bar; timing and closing are
// inherited unchanged.
TFormSplashScreen::TFormSplashScreen(QWidget* AOwner)
    : TBaseSplashScreenForm(AOwner)
{
    setObjectName(QStringLiteral("FormSplashScreen"));
    // The base window's picture is the program's already.
    FTitleLabel->setText(tr("PYL-PWR-Soft"));
    FTitleLabel->hide();
    FProgressBar->setStyleSheet(
        QStringLiteral("QProgressBar { border: 1px solid #b0b0b0; background: #f4f4f4; }"
                       "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                       " stop:0 rgb(255,231,168), stop:1 rgb(255,175,43)); }"));
}
