#pragma once
// Bluetooth LE settings of the modem port's command path: the modem's radio module, its serial-data
// service and characteristics, discovery and reply times on this path, and whether the link is dropped
// after each finished command. The transport engine copies its module identifier here so that modem
// commands and HART frames talk to the same module.
//
// Setters store a changed value and notify (OnChanged) unless an update bracket is open; the bracket
// notifies once at its end when anything changed.

#include "platform/Events.h"
#include "platform/TObject.h"
#include "transport/TBLELink.h"

#include <QString>
#include <QUuid>

class TCustomComPort;

class TZEM908BluetoothBLSettings : public TPersistent {
public:
    static constexpr int DefaultMaxDiscoveryTimeInMiliSec = 2500;
    static constexpr int DefaultTimeOutTimeInMiliSec = 2500;
    static constexpr int DefaultGapTimeInMiliSec = 100;

    TZEM908BluetoothBLSettings();
    explicit TZEM908BluetoothBLSettings(TCustomComPort* aComPort);

    // The owning port (not owned).
    TCustomComPort* GetComPort() const { return FComPort; }

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }

    const QString& GetDeviceIdentifier() const { return FDeviceIdentifier; }
    void SetDeviceIdentifier(const QString& Value) { Store(FDeviceIdentifier, Value); }
    const QUuid& GetSelectedServiceUUID() const { return FSelectedServiceUUID; }
    void SetSelectedServiceUUID(const QUuid& Value) { Store(FSelectedServiceUUID, Value); }
    const QUuid& GetReadCharacteristicUUID() const { return FReadCharacteristicUUID; }
    void SetReadCharacteristicUUID(const QUuid& Value) { Store(FReadCharacteristicUUID, Value); }
    const QUuid& GetWriteCharacteristicUUID() const { return FWriteCharacteristicUUID; }
    void SetWriteCharacteristicUUID(const QUuid& Value) { Store(FWriteCharacteristicUUID, Value); }
    int GetMaxDiscoveryTimeInMiliSec() const { return FMaxDiscoveryTimeInMiliSec; }
    void SetMaxDiscoveryTimeInMiliSec(int Value) { Store(FMaxDiscoveryTimeInMiliSec, Value); }
    // A command that finds no link connects first and is written once connected.
    bool GetEnabledAutoReConnect() const { return FEnabledAutoReConnect; }
    void SetEnabledAutoReConnect(bool Value) { Store(FEnabledAutoReConnect, Value); }
    // Per-command wait for the first reply byte on this path.
    int GetTimeOutTimeInMiliSec() const { return FTimeOutTimeInMiliSec; }
    void SetTimeOutTimeInMiliSec(int Value) { Store(FTimeOutTimeInMiliSec, Value); }
    // Silence that ends a reply on this path.
    int GetGapTimeInMiliSec() const { return FGapTimeInMiliSec; }
    void SetGapTimeInMiliSec(int Value) { Store(FGapTimeInMiliSec, Value); }
    bool GetEnabledServiceFilter() const { return FEnabledServiceFilter; }
    void SetEnabledServiceFilter(bool Value) { Store(FEnabledServiceFilter, Value); }
    // Disconnect after each finished command or command list.
    bool GetClosePortAfterFinishCmd() const { return FClosePortAfterFinishCmd; }
    void SetClosePortAfterFinishCmd(bool Value) { Store(FClosePortAfterFinishCmd, Value); }

    bool IsServiceUUIDEmpty() const { return FSelectedServiceUUID.isNull(); }
    TBLELinkSettings LinkSettings() const;

    // Copies every setting into another TZEM908BluetoothBLSettings and notifies it; any other destination
    // raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

    TNotifyEvent OnChanged;

protected:
    virtual void SetDefaults();
    void DoChange();

private:
    template <class T> void Store(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        DoChange();
    }

    TCustomComPort* FComPort = nullptr;
    int FUpdateCount = 0;
    bool FChanged = false;
    QString FDeviceIdentifier;
    QUuid FSelectedServiceUUID;
    QUuid FReadCharacteristicUUID;
    QUuid FWriteCharacteristicUUID;
    int FMaxDiscoveryTimeInMiliSec = DefaultMaxDiscoveryTimeInMiliSec;
    bool FEnabledAutoReConnect = true;
    int FTimeOutTimeInMiliSec = DefaultTimeOutTimeInMiliSec;
    int FGapTimeInMiliSec = DefaultGapTimeInMiliSec;
    bool FEnabledServiceFilter = false;
    bool FClosePortAfterFinishCmd = false;
};
