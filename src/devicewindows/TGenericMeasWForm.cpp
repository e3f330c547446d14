/*
 * Keeps the display switches and error state of a measurement window and passes each change to the
 * refresh methods of the concrete window. Setters store the new value before refreshing, so a
 * refresh can read it back through the getters. The status-window switch holds no state here: it
 * is asked of the device object each time.
 */
#include "devicewindows/TGenericMeasWForm.h"

#include "controls/WindowPlacement.h"
#include "devicewindows/TDeviceMessageWindow.h"
#include "platform/WindowMessage.h"

TGenericMeasWForm::TGenericMeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int /*mwWidth*/, int /*mwHeight*/)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
    , FEngine(AOwner)
    , FLeftOffset(mwLeft)
    , FTop(mwTop)
{
    FMyConnectID.MyNodeID = MyNodeID;
    FMyConnectID.MyDevID = MyDevID;
}

void TGenericMeasWForm::AfterConstruction()
{
    // These refreshes are virtual and partly pure, so they run here and not in the constructor,
    // where the concrete window does not exist yet.
    RefreshMeasWindowCaption();
    FDeviceInfoOn = false;
    FDeviceErrOn = false;
    FDeviceStatusOn = false;
    DeviceErrorStatPanelRefresh(false);
    DeviceStatusStatPanelRefresh(false);
    FDeviceErrorMsg.clear();
    FDeviceErrorModeOn = false;
    // The width and height the network window passes are not used: the form keeps its own size.
    move(DesignLeft + FLeftOffset, FTop);
}

void TGenericMeasWForm::Show()
{
    // Where the network window asked, inside the screen at the size the rows give the window.
    if (!isVisible()) {
        // A size set explicitly beforehand is kept; otherwise the layout decides it, and it must
        // be final before the position is fitted to the screen.
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        KeepWindowOnScreen(*this);
    }
    show();
}

void TGenericMeasWForm::SetDeviceInfoBoxOn(bool Value)
{
    FDeviceInfoOn = Value;
    DeviceInfoPanelRefresh(Value);
}

void TGenericMeasWForm::SetDeviceErrorBoxOn(bool Value)
{
    FDeviceErrOn = Value;
    DeviceErrorStatPanelRefresh(Value);
}

void TGenericMeasWForm::SetDevieStatusBoxOn(bool Value)
{
    FDeviceStatusOn = Value;
    DeviceStatusStatPanelRefresh(Value);
}

void TGenericMeasWForm::SetDevieStatusANDErrorBoxOn(bool Value)
{
    FDeviceErrOn = Value;
    FDeviceStatusOn = Value;
    DeviceErrorStatPanelRefresh(Value);
    DeviceStatusStatPanelRefresh(Value);
}

void TGenericMeasWForm::SetDeviceErrorModeOn(bool Value)
{
    if (Value == FDeviceErrorModeOn)
        return;
    FDeviceErrorModeOn = Value;
    DeviceErrorModeRefresh(Value);
}

void TGenericMeasWForm::SetDeviceErrorMsg(const QString& Value)
{
    if (Value == FDeviceErrorMsg)
        return;
    FDeviceErrorMsg = Value;
    // A new text is passed on even while error mode is off; the mode itself stays as it was.
    DeviceErrorModeRefresh(FDeviceErrorModeOn);
}

void TGenericMeasWForm::SetDeviceErrorModeAndRefresh(bool error_on, const QString& error_msg)
{
    // Compares both values together, so a change of mode and text causes one refresh instead of
    // two.
    if (error_on == FDeviceErrorModeOn && error_msg == FDeviceErrorMsg)
        return;
    FDeviceErrorModeOn = error_on;
    FDeviceErrorMsg = error_msg;
    DeviceErrorModeRefresh(error_on);
}

void TGenericMeasWForm::SetDeviceStatusWinOn(bool Value)
{
    if (FMyConnectID.MyDevHandleID)
        SendDeviceWindowMessage(FMyConnectID.MyDevHandleID, WindowMessages::ShowStatusWindow, Value ? 1 : 0);
    // The switch shows what the device object did, not what was asked: a device without a status
    // window leaves it off.
    GetDeviceStatusWinOn();
}

bool TGenericMeasWForm::GetDeviceStatusWinOn()
{
    bool on = false;
    if (FMyConnectID.MyDevHandleID)
        on = SendDeviceWindowMessage(FMyConnectID.MyDevHandleID, WindowMessages::QueryStatusWindow) == 1;
    RefreshDeviceStatusWinCheckBox(on);
    return on;
}

void TGenericMeasWForm::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    // Brings the info box in line with its flag at each showing, since AfterConstruction refreshes
    // only the error and status panels.
    DeviceInfoPanelRefresh(FDeviceInfoOn);
}
