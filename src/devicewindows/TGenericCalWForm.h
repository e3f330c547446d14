#pragma once
// Base of a per-device user calibration window, run modally by the device object. A concrete window
// supplies the show and close hooks; after it is first shown it posts itself message 1589 and, on it,
// runs the after-show step (which fires FOnAfterShow). No device class of this program has one
// (DeviceCalibrateIsExist is false): the base defines what a model must supply.
//
// Construction: NewObject<Form>(Owner, ParameterHolder).

#include "devicewindows/DeviceWindowInterfaces.h"

#include <QDialog>

class TParameterHolder;

class TGenericCalWForm : public QDialog, public IDeviceCalWindow {
    Q_OBJECT
public:
    static constexpr uint32_t AfterShowMessage = 1589;

    TGenericCalWForm(QWidget* AOwner, TParameterHolder* aParameterHolder);
    // The close hook of the concrete window, then OnCalWindowClosed (free it with FreeObject).
    void BeforeDestruction() override;

    // IDeviceCalWindow
    QObject* WindowObject() override { return this; }
    void Show() override { show(); }
    void Close() override { close(); }
    bool IsShowing() const override { return isVisible(); }
    bool IsModal() const override { return isModal() && isVisible(); }
    void SetModalResult(TModalResult Value) override;
    // Stores the device's short address and runs the window modally.
    TModalResult ShowDeviceCalWindow(uint8_t DevIndex) override;

    TNotifyEvent FOnAfterShow;

protected:
    // Fires FOnAfterShow.
    virtual void AfterShow();
    virtual void ShowHook() = 0;
    virtual void CloseHook() = 0;

    void showEvent(QShowEvent* Event) override;
    bool event(QEvent* Event) override;

    TParameterHolder* FParameterHolder;
    uint8_t FMyDeviceSAddress = 0;

private:
    TModalResult FModalResult = TModalResult::mrNone;
};
