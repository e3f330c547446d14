#pragma once
// The device object as a network sees it: one per device found, owned by the network, holding the
// device's engine and standing between the network and the device's windows.
//
// The network is headless: it asks for windows only through the virtual operations below, and the
// device-window layer derives the real device object from this class and overrides them. This base opens
// no window: every show does nothing, every query answers "none" or false. It is what a network without a
// window layer (a command-line tool, a test) puts in its list.
//
// Construction: make it with NewObject<T>(owner, DevID, NodeID); AfterConstruction creates the engine
// through the virtual CreateDeviceHARTEngine, with the owner (the network) as the engine's owner. The
// device object frees its engine.

#include "hart/HARTNetworkTypes.h"
#include "hart/THART_Generic.h"
#include "platform/TComponent.h"

#include <QString>

#include <cstdint>
#include <functional>

class QObject;

// (Sender = the device object, NodeID, DevID).
using TDeviceWinNotifyEvent = std::function<void(TObject* Sender, int NodeID, int DevID)>;

class THARTDeviceObject : public TComponent {
public:
    THARTDeviceObject(TComponent* AOwner, int DevID, int NodeID);
    ~THARTDeviceObject() override;
    // Creates the engine (CreateDeviceHARTEngine with the owner).
    void AfterConstruction() override;

    // The device's position in the network's device list (its handle); -1 when made without a network.
    int GetMyDevID() const { return FMyDevID; }
    // The network's number; -1 when made without a network.
    int GetMyNodeID() const { return FMyNodeID; }
    // Selection mark of the owner's lists; stored only.
    bool GetSelected() const { return FSelected; }
    void SetSelected(bool Value) { FSelected = Value; }
    THART_Generic* DeviceHARTEngine() const { return FDeviceHARTEngine.get(); }

    // ---- Windows (overridden by the device-window layer; this base has none) ----

    // Runs the programming window modally; returns when it has closed.
    virtual void ShowDevProgWin() { }
    virtual void CloseDevProgWin() { }
    // The window objects, or null when the device has none of that kind.
    virtual QObject* DeviceProgWin() const { return nullptr; }
    virtual QObject* DeviceMeasWin() const { return nullptr; }
    virtual QObject* DeviceTrendWin() const { return nullptr; }
    // Creates the measurement window once and shows it; returns it, null when none could be made.
    virtual QObject* ShowDevMeasWin(int mwLeft, int mwTop, int mwWidth, int mwHeight);
    virtual void CloseDevMeasWin() { }
    // Refreshes the measurement and trend windows after a polled reply.
    virtual void UpdateDevMeasWinFields() { }
    // Creates the trend window once and shows it; returns it, null when none could be made.
    virtual QObject* ShowDevTrendWin() { return nullptr; }
    // False when there is no trend window; false also when it was asked to free itself and did not.
    virtual bool CloseDevTrendWin(bool FreeAndDestroyWindow);
    // The trend window is showing / its trend holds samples / its own close setting / its connection text
    // ("Node [..] Device: (...)"); only meaningful while DeviceTrendWin() is not null.
    virtual bool IsTrendWinVisible() const { return false; }
    virtual bool TrendWinHoldsData() const { return false; }
    virtual TTrendWinCloseSettings TrendWinCloseSettings() const { return TTrendWinCloseSettings::twcs_WinCloseHide; }
    virtual QString TrendWinConnectionText() const { return {}; }
    // Binds the trend window's close question (the network answers it); nothing without a trend window.
    virtual void SetTrendWinCloseQwery(TTrendWindowCloseQweryEvent Handler);

    virtual bool DeviceCalibrateIsExist() const { return false; }
    virtual void ShowDevUserCalWin() { }
    virtual bool IsDeviceHasRecordingMode() const { return false; }

    virtual bool IsDeviceSupportedEchoMapWindow() const { return false; }
    virtual bool IsDeviceEchoMapCreatedOk() const { return false; }
    virtual void ShowDevEchoMapWin() { }
    virtual void CloseDevEchoMapWin(bool aFreeAndDestroyWindow);

    virtual bool IsDeviceHasFactoryCalWindow() const { return false; }
    virtual bool IsDeviceSupportedFactoryCalWindow() const { return false; }
    virtual bool IsDeviceShowingFactoryCalWindow() const { return false; }
    virtual bool IsDeviceFactoryCalWindowShowEnabled() const { return false; }
    virtual bool IsDeviceFactoryCalWinCreatedOk() const { return false; }
    // The modal result; 0 when the device has no such window.
    virtual int ShowDeviceFactoryCalWinModal() { return 0; }
    virtual void ShowDeviceFactoryCalWinNormal() { }
    virtual void CloseDeviceFactoryCalWin(bool aFreeAndDestroyWindow);

    // Window events, set by the network when it asks for a window.
    TDeviceWinNotifyEvent OnPrgWinShow;
    TDeviceWinNotifyEvent OnPrgWinClose;
    TDeviceWinNotifyEvent OnPrgWinClosed;
    TDeviceWinNotifyEvent OnCalWinShow;
    TDeviceWinNotifyEvent OnCalWinClosed;
    TDeviceWinNotifyEvent OnTrendWinShow;
    TDeviceWinNotifyEvent OnTrendWinClose;
    TDeviceWinNotifyEvent OnTrendWinClosed;
    TDeviceWinNotifyEvent OnTrendWinHide;

protected:
    // Makes the device's engine with AOwner as the engine's owner; here a THART_Generic.
    virtual THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner);

    int FMyNodeID;
    int FMyDevID;
    bool FSelected = false;
    TOwnedObject<THART_Generic> FDeviceHARTEngine;
};
