#pragma once
// A message window that closes itself after a time-out, counting down once a second. The first
// "<REMANING_TIME>" in the message shows the remaining time as h:mm:ss when ShowRemaningTimeOnInMsgText
// is on and is removed otherwise. Running out of time, or "Ok", closes the window (result OK when shown
// modally).

#include "platform/UserDialogs.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

// Message with its first "<REMANING_TIME>" replaced by RemainingSeconds as "h:mm:ss" (ShowTime) or
// removed.
QString TimeOutMessageText(const QString& Message, uint16_t RemainingSeconds, bool ShowTime);

class TTimeOutMsgForm : public QDialog {
    Q_OBJECT
public:
    explicit TTimeOutMsgForm(QWidget* Owner = nullptr);

    void Show(const QString& FormCaption, const QString& MsgTitle, uint16_t TimeOutInSec, const QString& Msg);
    void Show(const QString& FormCaption, const QString& MsgTitle, const QString& Msg, uint16_t TimeOutInSec)
    {
        Show(FormCaption, MsgTitle, TimeOutInSec, Msg);
    }
    TModalResult ShowModal(
        const QString& FormCaption, const QString& MsgTitle, uint16_t TimeOutInSec, const QString& Msg);
    TModalResult ShowModal(
        const QString& FormCaption, const QString& MsgTitle, const QString& Msg, uint16_t TimeOutInSec)
    {
        return ShowModal(FormCaption, MsgTitle, TimeOutInSec, Msg);
    }

    bool GetShowRemaningTimeOnInMsgText() const { return FShowRemaningTime; }
    void SetShowRemaningTimeOnInMsgText(bool Value);
    bool GetOkGombVisible() const { return !FOkGomb->isHidden(); }
    // Shows or hides "Ok"; the window's close box goes with it.
    void SetOkGombVisible(bool Value);
    void TemporaryDisableOkGombVisibility();
    void RestoryOkGombVisibility();
    uint16_t GetRemainingTime() const { return FRemainingTime; }

    // One second of the countdown (the timer's tick, callable by tests).
    void AutoCloseTimerTimer();

protected:
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void Prepare(const QString& FormCaption, const QString& MsgTitle, uint16_t TimeOutInSec, const QString& Msg);
    void RefreshMessage();

    QPushButton* FOkGomb;
    QLabel* FMessageTitleLabel;
    QLabel* FMessageLabel;
    QTimer* FAutoCloseTimer;
    QString FMessage;
    uint16_t FRemainingTime = 0;
    bool FShowRemaningTime = false;
    bool FSavedOkVisible = true;
};
