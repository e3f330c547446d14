#pragma once
// Bluetooth LE settings of the modem port's command path: the link values of TBluetoothBLLinkValues for
// the modem's radio module on this path, and whether the link is dropped after each finished command.
// The transport engine copies its module identifier here so that modem commands and HART frames talk to
// the same module.
//
// Setters store a changed value and notify (OnChanged) unless an update bracket is open; the bracket
// notifies once at its end when anything changed.

#include "platform/Events.h"
#include "platform/TObject.h"
#include "platform/TUpdateCount.h"
#include "transport/TBluetoothBLLinkValues.h"

class TCustomComPort;

class TZEM908BluetoothBLSettings : public TPersistent, public TBluetoothBLLinkValues {
public:
    static constexpr int DefaultGapTimeInMiliSec = 100;

    TZEM908BluetoothBLSettings();
    explicit TZEM908BluetoothBLSettings(TCustomComPort* aComPort);

    // The owning port (not owned).
    TCustomComPort* GetComPort() const { return FComPort; }

    void BeginUpdate() { FUpdate.Begin(); }
    void EndUpdate();
    bool IsUpdating() const { return FUpdate.Active(); }

    // Disconnect after each finished command or command list.
    bool GetClosePortAfterFinishCmd() const { return FClosePortAfterFinishCmd; }
    void SetClosePortAfterFinishCmd(bool Value);

    // Copies every setting into another TZEM908BluetoothBLSettings and notifies it; any other destination
    // raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

    TNotifyEvent OnChanged;

protected:
    virtual void SetDefaults();
    void DoChange();
    void LinkValueChanged() override { DoChange(); }

private:
    TCustomComPort* FComPort = nullptr;
    TUpdateCount FUpdate;
    bool FClosePortAfterFinishCmd = false;
};
