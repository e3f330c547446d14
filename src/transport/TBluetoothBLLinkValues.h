#pragma once
// The values a Bluetooth LE link is set up with: which radio module, its serial-data service and the
// characteristics that carry the bytes, how long to discover, the reply times, whether a closed link is
// reopened on demand and whether discovery lists only modules that advertise the service. The transport's
// link settings and the modem path's settings both carry them; each tells its own observers of a change.

#include "transport/TBLELink.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <utility>

class TBluetoothBLLinkValues {
public:
    static constexpr int32_t DefaultMaxDiscoveryTimeInMiliSec = 2500;
    static constexpr int32_t DefaultTimeOutTimeInMiliSec = 2500;

    const QString& GetDeviceIdentifier() const { return FDeviceIdentifier; }
    void SetDeviceIdentifier(const QString& Value) { Store(FDeviceIdentifier, Value); }
    const QUuid& GetSelectedServiceUUID() const { return FSelectedServiceUUID; }
    void SetSelectedServiceUUID(const QUuid& Value) { Store(FSelectedServiceUUID, Value); }
    const QUuid& GetReadCharacteristicUUID() const { return FReadCharacteristicUUID; }
    void SetReadCharacteristicUUID(const QUuid& Value) { Store(FReadCharacteristicUUID, Value); }
    const QUuid& GetWriteCharacteristicUUID() const { return FWriteCharacteristicUUID; }
    void SetWriteCharacteristicUUID(const QUuid& Value) { Store(FWriteCharacteristicUUID, Value); }
    int32_t GetMaxDiscoveryTimeInMiliSec() const { return FMaxDiscoveryTimeInMiliSec; }
    void SetMaxDiscoveryTimeInMiliSec(int32_t Value) { Store(FMaxDiscoveryTimeInMiliSec, Value); }
    // A send that finds the link closed opens it first and is written once connected.
    bool GetEnabledAutoReConnect() const { return FEnabledAutoReConnect; }
    void SetEnabledAutoReConnect(bool Value) { Store(FEnabledAutoReConnect, Value); }
    // Wait for the first reply byte.
    int32_t GetTimeOutTimeInMiliSec() const { return FTimeOutTimeInMiliSec; }
    void SetTimeOutTimeInMiliSec(int32_t Value) { Store(FTimeOutTimeInMiliSec, Value); }
    // Silence that ends a reply.
    int32_t GetGapTimeInMiliSec() const { return FGapTimeInMiliSec; }
    void SetGapTimeInMiliSec(int32_t Value) { Store(FGapTimeInMiliSec, Value); }
    // Discover only modules that advertise the service.
    bool GetEnabledServiceFilter() const { return FEnabledServiceFilter; }
    void SetEnabledServiceFilter(bool Value) { Store(FEnabledServiceFilter, Value); }

    bool IsServiceUUIDEmpty() const { return FSelectedServiceUUID.isNull(); }
    // What the link needs of these values.
    TBLELinkSettings LinkSettings() const
    {
        return TBLELinkSettings { FDeviceIdentifier, FSelectedServiceUUID, FReadCharacteristicUUID,
            FWriteCharacteristicUUID, FMaxDiscoveryTimeInMiliSec, FEnabledServiceFilter };
    }

protected:
    explicit TBluetoothBLLinkValues(int32_t aDefaultGapTimeInMiliSec) { ResetLinkValues(aDefaultGapTimeInMiliSec); }
    virtual ~TBluetoothBLLinkValues() = default;

    // A setter stored a changed value.
    virtual void LinkValueChanged() = 0;

    // The defaults (no module, no service, reconnect on demand, no filter), without a notification.
    void ResetLinkValues(int32_t aDefaultGapTimeInMiliSec)
    {
        FDeviceIdentifier.clear();
        FSelectedServiceUUID = QUuid();
        FReadCharacteristicUUID = QUuid();
        FWriteCharacteristicUUID = QUuid();
        FMaxDiscoveryTimeInMiliSec = DefaultMaxDiscoveryTimeInMiliSec;
        FEnabledAutoReConnect = true;
        FTimeOutTimeInMiliSec = DefaultTimeOutTimeInMiliSec;
        FGapTimeInMiliSec = aDefaultGapTimeInMiliSec;
        FEnabledServiceFilter = false;
    }
    // Every value into Target, without a notification.
    void CopyLinkValuesTo(TBluetoothBLLinkValues& Target) const
    {
        Target.FDeviceIdentifier = FDeviceIdentifier;
        Target.FSelectedServiceUUID = FSelectedServiceUUID;
        Target.FReadCharacteristicUUID = FReadCharacteristicUUID;
        Target.FWriteCharacteristicUUID = FWriteCharacteristicUUID;
        Target.FMaxDiscoveryTimeInMiliSec = FMaxDiscoveryTimeInMiliSec;
        Target.FEnabledAutoReConnect = FEnabledAutoReConnect;
        Target.FTimeOutTimeInMiliSec = FTimeOutTimeInMiliSec;
        Target.FGapTimeInMiliSec = FGapTimeInMiliSec;
        Target.FEnabledServiceFilter = FEnabledServiceFilter;
    }

private:
    // A different value is stored and reported.
    template <class T> void Store(T& Field, const T& Value)
    {
        if (std::exchange(Field, Value) != Value)
            LinkValueChanged();
    }

    QString FDeviceIdentifier;
    QUuid FSelectedServiceUUID;
    QUuid FReadCharacteristicUUID;
    QUuid FWriteCharacteristicUUID;
    int32_t FMaxDiscoveryTimeInMiliSec = DefaultMaxDiscoveryTimeInMiliSec;
    bool FEnabledAutoReConnect = true;
    int32_t FTimeOutTimeInMiliSec = DefaultTimeOutTimeInMiliSec;
    int32_t FGapTimeInMiliSec = 0;
    bool FEnabledServiceFilter = false;
};
