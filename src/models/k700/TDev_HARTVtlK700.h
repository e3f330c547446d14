#pragma once
// The K700 device objects: the maker's family device object with the K700 engine, the K700 parameter list,
// the K700 programming window chosen by the device's sub-type, and the echo diagram window with its four
// device requests (apply, read and reset the threshold settings, write the echo information parameters).
// The edition object (TDev_HARTVtlPelkorK700) is the one the network's factory makes; it differs only in
// the programming window's edition texts. Engine, windows and parameter list are K700Descriptor's.
//
// Operations that this object starts on its own (echo table reads, threshold reads and writes, the
// firmware read when the echo diagram first shows) run only while the network is idle and are dropped
// otherwise. A threshold request whose preparation built nothing is not started; the user is told.

#include "models/common/ModelEditions.h"
#include "models/common/TDev_HartVtlModel.h"
#include "models/common/rules/ModelDescriptor.h"
#include "models/k700/rules/K700DeviceRules.h"

#include <functional>
#include <memory>

class THARTNetworkEventLinks;
class THART_VtlK700;

extern const TModelDescriptor K700Descriptor;

class TDev_HARTVtlK700 : public TDev_HartVtlModel {
public:
    TDev_HARTVtlK700(TComponent* AOwner, int DevID, int NodeID)
        : TDev_HartVtlModel(K700Descriptor, AOwner, DevID, NodeID)
    {
    }
    ~TDev_HARTVtlK700() override;
    // Also follows the ends of the network's batches, for the echo information write's outcome and the
    // values every write session kept.
    void AfterConstruction() override;

    THART_VtlK700* K700Engine() const;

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
    // The write's end (a failed or cancelled one too) takes its outcome into the echo information list.
    TK700EchoRequestOutcome DoWriteEchoInfoParamsToDevice();

    // The variant of programming window the device gets now.
    TK700ProgWindowVariant ProgWindowVariant() const;

protected:
    IDeviceEchoMapWindow* CreateEchoMapWindow() override;
    IDeviceFactoryCalWindow* CreateFactoryCalWindow() override { return nullptr; }
    void UserSecurityLevelChanged(uint8_t Level) override;

private:
    // The network when it may start a batch now (idle), else null.
    TBaseHARTNetwork* IdleNetwork() const;
    void HandEchoStoreToWindow() const;
    // Why: the reason a preparation built nothing, added to the message when it has one.
    TK700EchoRequestOutcome RunEchoDeviceRequest(TK700EchoDeviceRequest aRequest, const std::function<bool()>& Prepare,
        const std::function<QString()>& Why = {});
    // The end of a batch: the echo information write started here takes its outcome, and the information
    // list takes what the last write session kept (and later what became of its cancel).
    void EchoRequestEnded();

    std::unique_ptr<THARTNetworkEventLinks> FBatchEndLinks;
    bool FEchoInfoWriteRunning = false;
};

// Opens THARTVtlK700PelkorPrgWForm ("Pelkor - PHW-3") and THARTVtlKR700PelkorPrgWForm ("Pelkor - PHW-8").
class TDev_HARTVtlPelkorK700 : public TModelEditionDevice<TDev_HARTVtlK700> {
public:
    using TModelEditionDevice::TModelEditionDevice;
};
