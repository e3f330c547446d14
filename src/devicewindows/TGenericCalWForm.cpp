/*
 * Runs a calibration dialog modally and reports its stages through hooks and events.
 * ShowDeviceCalWindow blocks in exec until the dialog finishes; SetModalResult stores the result
 * before ending it. Showing fires the show event, then the hook, and posts a message that brings
 * AfterShow once showEvent has returned.
 */
#include "devicewindows/TGenericCalWForm.h"

#include "platform/WindowMessage.h"

TGenericCalWForm::TGenericCalWForm(QWidget* AOwner, TParameterHolder* aParameterHolder)
    : QDialog(AOwner)
    , FParameterHolder(aParameterHolder)
{
    setObjectName(QStringLiteral("TGenericCalWForm"));
}

void TGenericCalWForm::BeforeDestruction()
{
    // Cleared first, so CloseHook already finds a null holder.
    FParameterHolder = nullptr;
    CloseHook();
    CallEvent(OnCalWindowClosed, static_cast<TObject*>(this));
}

void TGenericCalWForm::SetModalResult(TModalResult Value)
{
    FModalResult = Value;
    done(static_cast<int>(Value));
}

TModalResult TGenericCalWForm::ShowDeviceCalWindow(uint8_t DevIndex)
{
    FMyDeviceSAddress = DevIndex;
    FModalResult = TModalResult::mrNone;
    exec();
    // Closing without a result counts as cancel.
    return FModalResult == TModalResult::mrNone ? TModalResult::mrCancel : FModalResult;
}

void TGenericCalWForm::AfterShow()
{
    CallEvent(FOnAfterShow, static_cast<TObject*>(this));
}

void TGenericCalWForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    CallEvent(OnCalWindowShow, static_cast<TObject*>(this));
    ShowHook();
    PostWindowMessage(this, AfterShowMessage);
}

bool TGenericCalWForm::event(QEvent* Event)
{
    if (Event->type() == TWindowMessage::EventType() && static_cast<TWindowMessage*>(Event)->Msg == AfterShowMessage) {
        AfterShow();
        return true;
    }
    return QDialog::event(Event);
}
