/*
 * Shows a message window that counts down and accepts itself at zero. Both ways of showing it go
 * through Prepare, which stores the text and the time; showEvent then starts the one-second timer,
 * and each tick lowers the remaining time. Hiding or closing stops the timer.
 */
#include "controls/TTimeOutMsgForm.h"
#include "ui_TTimeOutMsgForm.h"

#include "platform/SysUtils.h"

#include <QCloseEvent>

QString TimeOutMessageText(const QString& Message, uint16_t RemainingSeconds, bool ShowTime)
{
    static const QString marker = QStringLiteral("<REMANING_TIME>");
    const qsizetype at = Message.indexOf(marker);
    if (at < 0)
        return Message;
    QString text = Message;
    // For example, 3725 seconds give 1:02:05. Hours are not wrapped, so the largest value, 65535,
    // gives 18:12:15.
    const QString time = ShowTime ? Format(QStringLiteral("%d:%0.2d:%0.2d"),
                             { RemainingSeconds / 3600, (RemainingSeconds / 60) % 60, RemainingSeconds % 60 })
                                  : QString();
    text.replace(at, marker.size(), time);
    return text;
}

TTimeOutMsgForm::TTimeOutMsgForm(QWidget* Owner)
    : QDialog(Owner)
    , FAutoCloseTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("TimeOutMsgForm"));
    Ui::TTimeOutMsgForm ui;
    ui.setupUi(this);
    FOkGomb = ui.OkGomb;
    FMessageTitleLabel = ui.MessageTitleLabel;
    FMessageLabel = ui.MessageLabel;
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    FAutoCloseTimer->setObjectName(QStringLiteral("AutoCloseTimer"));
    connect(FOkGomb, &QPushButton::clicked, this, &QDialog::accept);
    connect(FAutoCloseTimer, &QTimer::timeout, this, &TTimeOutMsgForm::AutoCloseTimerTimer);
}

void TTimeOutMsgForm::Prepare(
    const QString& FormCaption, const QString& MsgTitle, uint16_t TimeOutInSec, const QString& Msg)
{
    setWindowTitle(FormCaption);
    FMessageTitleLabel->setText(MsgTitle);
    FMessage = Msg;
    FRemainingTime = TimeOutInSec;
    RefreshMessage();
    // The timer is only stopped and set here; showEvent starts it, so no time is lost before the
    // window appears.
    FAutoCloseTimer->stop();
    FAutoCloseTimer->setInterval(1000);
}

void TTimeOutMsgForm::Show(
    const QString& FormCaption, const QString& MsgTitle, uint16_t TimeOutInSec, const QString& Msg)
{
    Prepare(FormCaption, MsgTitle, TimeOutInSec, Msg);
    show();
}

TModalResult TTimeOutMsgForm::ShowModal(
    const QString& FormCaption, const QString& MsgTitle, uint16_t TimeOutInSec, const QString& Msg)
{
    Prepare(FormCaption, MsgTitle, TimeOutInSec, Msg);
    // Running out of time also accepts, so mrOk does not prove that the user pressed the button.
    return exec() == QDialog::Accepted ? TModalResult::mrOk : TModalResult::mrCancel;
}

void TTimeOutMsgForm::SetShowRemaningTimeOnInMsgText(bool Value)
{
    FShowRemaningTime = Value;
    RefreshMessage();
}

void TTimeOutMsgForm::SetOkGombVisible(bool Value)
{
    FOkGomb->setVisible(Value);
    // Changing window flags hides a visible window, so its state is read first and the window
    // shown again after. The remaining time is kept.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowCloseButtonHint, Value);
    setWindowFlag(Qt::WindowSystemMenuHint, Value);
    if (shown)
        show();
}

void TTimeOutMsgForm::TemporaryDisableOkGombVisibility()
{
    // There is one saved state, so calls must not nest: a second call would save the already
    // hidden button and the restore would do nothing.
    FSavedOkVisible = GetOkGombVisible();
    SetOkGombVisible(false);
}

void TTimeOutMsgForm::RestoryOkGombVisibility()
{
    if (FSavedOkVisible)
        SetOkGombVisible(true);
}

void TTimeOutMsgForm::AutoCloseTimerTimer()
{
    // The counter is unsigned, and the test keeps a time-out of 0 from wrapping to 65535; such a
    // window closes at the first tick. A time-out of 3 closes at the third.
    if (FRemainingTime > 0)
        --FRemainingTime;
    if (FShowRemaningTime)
        RefreshMessage();
    if (FRemainingTime == 0) {
        FAutoCloseTimer->stop();
        accept();
    }
}

void TTimeOutMsgForm::RefreshMessage()
{
    FMessageLabel->setText(TimeOutMessageText(FMessage, FRemainingTime, FShowRemaningTime));
}

void TTimeOutMsgForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    FAutoCloseTimer->start();
}

void TTimeOutMsgForm::hideEvent(QHideEvent* Event)
{
    // Stopped however the window was hidden, so that no later tick accepts a dialog already gone
    // from the screen.
    FAutoCloseTimer->stop();
    QDialog::hideEvent(Event);
}

void TTimeOutMsgForm::closeEvent(QCloseEvent* Event)
{
    FAutoCloseTimer->stop();
    QDialog::closeEvent(Event);
}
