#pragma once
// Base of the measurement windows: a small modeless window per device that shows the latest measured
// values while the network polls the device. The device object makes it (at the place the network window
// gives), hands it its hidden window at once and refreshes it after every measurement reply; the window
// keeps no device data of its own: each refresh reads the engine's identity and measurement block again.
//
// Its status-window switch reaches the device object only by message: 99545 (wParam 1 show, 0 close)
// and 99546 (is it showing). While the device object's window is unknown the switch sends nothing and
// reads as off.
//
// Construction: NewObject<Form>(Engine, NodeID, DevID, mwLeft, mwTop, mwWidth, mwHeight).

#include "devicewindows/DeviceWindowInterfaces.h"
#include "devicewindows/TMyDeviceConnectID.h"

#include <QPointer>
#include <QWidget>

class THART_Generic;

class TGenericMeasWForm : public QWidget, public IDeviceMeasWindow {
    Q_OBJECT
public:
    // The left edge the form has before the network window's offset is added.
    static constexpr int DesignLeft = 8;

    TGenericMeasWForm(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);
    // Caption, flags and boxes off, error mode off, placed at (DesignLeft + mwLeft, mwTop).
    void AfterConstruction() override;

    // IDeviceMeasWindow
    QObject* WindowObject() override { return this; }
    void Show() override;
    void Close() override { close(); }
    bool IsShowing() const override { return isVisible(); }
    void RefreshCaption() override { RefreshMeasWindowCaption(); }
    void SetMyDevHandleID(QObject* Handle) override { FMyConnectID.MyDevHandleID = Handle; }
    void SetDeviceErrorModeOn(bool Value) override;
    void RefreshDeviceStatusWinOn() override { GetDeviceStatusWinOn(); }

    THART_Generic* Engine() const { return FEngine; }
    const TMyDeviceConnectID& MyConnectID() const { return FMyConnectID; }

    bool GetDeviceInfoBoxOn() const { return FDeviceInfoOn; }
    void SetDeviceInfoBoxOn(bool Value);
    bool GetDeviceErrorBoxOn() const { return FDeviceErrOn; }
    void SetDeviceErrorBoxOn(bool Value);
    bool GetDevieStatusBoxOn() const { return FDeviceStatusOn; }
    void SetDevieStatusBoxOn(bool Value);
    bool GetDevieStatusANDErrorBoxOn() const { return FDeviceErrOn && FDeviceStatusOn; }
    void SetDevieStatusANDErrorBoxOn(bool Value);
    bool GetDeviceErrorModeOn() const { return FDeviceErrorModeOn; }
    QString GetDeviceErrorMsg() const { return FDeviceErrorMsg; }
    void SetDeviceErrorMsg(const QString& Value);
    void SetDeviceErrorModeAndRefresh(bool error_on, const QString& error_msg);

    // Asks the device object to show (true) or close its status window, then shows what it answers.
    void SetDeviceStatusWinOn(bool Value);
    // Asks the device object whether its status window shows, and shows the answer on the switch.
    bool GetDeviceStatusWinOn();

    // ---- Operations of the concrete windows ----

    virtual void RefreshDeviceStatusWinCheckBox(bool) { }
    virtual void DeviceInfoPanelRefresh(bool state_on) = 0;
    virtual void DeviceErrorStatPanelRefresh(bool state_on) = 0;
    virtual void DeviceStatusStatPanelRefresh(bool state_on) = 0;
    virtual void DeviceErrorModeRefresh(bool error_on) = 0;
    // The polling LED (the node window sets it from the polling state).
    virtual void RefreshPollingState(int p_state) = 0;
    virtual void RefreshMeasWindowCaption() = 0;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    THART_Generic* FEngine;
    TMyDeviceConnectID FMyConnectID;
    int FLeftOffset;
    int FTop;
    bool FDeviceInfoOn = false;
    bool FDeviceErrOn = false;
    bool FDeviceStatusOn = false;
    bool FDeviceErrorModeOn = false;
    QString FDeviceErrorMsg;
};
