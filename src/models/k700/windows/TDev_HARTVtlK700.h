#pragma once
// The K700 device objects: the maker's family device object with the K700 engine, the K700 parameter list,
// the K700 programming window chosen by the device's sub-type, and the echo diagram window with its four
// device requests (apply, read and reset the threshold settings, write the echo information parameters).
// The edition object (TDev_HARTVtlPelkorK700) is the one the network's factory makes; it differs only in
// the programming window's edition texts.
//
// Operations that this object starts on its own (echo table reads, threshold reads and writes, the
// firmware read when the echo diagram first shows) run only while the network is idle and are dropped
// otherwise. A threshold request whose preparation built nothing is not started; the user is told.

#include "devicewindows/TDev_HartVtlGeneric.h"
#include "models/k700/K700DeviceRules.h"

#include <functional>

class THART_VtlK700;

class TDev_HARTVtlK700 : public TDev_HartVtlGeneric {
public:
    using TDev_HartVtlGeneric::TDev_HartVtlGeneric;

    THART_VtlK700* K700Engine() const;

    QString GetParametersResourceName() const override { return QStringLiteral("DevVtlK700_ParameterList"); }
    QString GetClassName() const override { return QStringLiteral("VtlK700_Device"); }
    // The family update; after a simulation reply (180) also the programming window's status panel.
    void UpdateDevProgWinFields() override;
    // The family update; the status window also gets the engine's additional-status holder.
    void UpdateDevStatusWinFields() override;

    bool IsDeviceHasEchoMapWindow() const override { return true; }
    // Fast page mode supported by the engine and switched on.
    bool IsDeviceSupportedEchoMapWindow() const override;
    // Nothing unless the echo diagram is supported; a new window also reads the firmware version once,
    // while the fast page mode has not been tested yet and the network is idle.
    void ShowDevEchoMapWin() override;
    // Re-reads the echo list and the echo maps while the network is idle.
    void RefreshDevEchoMapWin() override;

    bool IsDeviceHasFactoryCalWindow() const override { return false; }
    bool IsDeviceSupportedFactoryCalWindow() const override { return true; }
    bool IsDeviceFactoryCalWindowShowEnabled() const override { return true; }

    // The echo diagram window's device requests. Each is dropped without a message while the network is
    // busy; the outcome tells what happened.
    TK700EchoRequestOutcome DoApplyThresholdSettingsToDevice();
    TK700EchoRequestOutcome DoReadThresholdSettingsFromDevice();
    TK700EchoRequestOutcome DoResetThresholdSettingsFromDevice();
    TK700EchoRequestOutcome DoWriteEchoInfoParamsToDevice();

    // The variant of programming window the device gets now.
    TK700ProgWindowVariant ProgWindowVariant() const;

protected:
    // A THART_VtlK700 owned by AOwner (the network).
    THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner) override;
    IDeviceProgWindow* CreateProgWindow() override;
    IDeviceEchoMapWindow* CreateEchoMapWindow() override;
    IDeviceMeasWindow* CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight) override;
    IDeviceTrendWindow* CreateTrendWindow() override;
    IDeviceFactoryCalWindow* CreateFactoryCalWindow() override { return nullptr; }
    // The status window of the K700, whatever the device's HART revision.
    IDeviceStatusWindow* CreateStatusWindow() override;
    void UserSecurityLevelChanged(uint8_t Level) override;
    // The programming window shows the edition texts.
    virtual bool EditionWindows() const { return false; }

private:
    // The network when it may start a batch now (idle), else null.
    TBaseHARTNetwork* IdleNetwork() const;
    void HandEchoStoreToWindow() const;
    // Why: the reason a preparation built nothing, added to the message when it has one.
    TK700EchoRequestOutcome RunEchoDeviceRequest(TK700EchoDeviceRequest aRequest, const std::function<bool()>& Prepare,
        const std::function<QString()>& Why = {});
};

class TDev_HARTVtlPelkorK700 : public TDev_HARTVtlK700 {
public:
    using TDev_HARTVtlK700::TDev_HARTVtlK700;

protected:
    bool EditionWindows() const override { return true; }
};

// Registers the K700 edition device object with the network's factory.
void RegisterK700Package();
