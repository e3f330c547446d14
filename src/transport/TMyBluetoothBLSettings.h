#pragma once
// Link settings of the transport's Bluetooth LE link: which radio module to connect to, its serial-data
// service and the characteristics that carry the bytes, how long to discover, and the reply times. The
// transport engine keeps its own; the port list and the network setup keep copies.
//
// Make it with NewObject<TMyBluetoothBLSettings>(owner) so that Init sets the defaults. Every setter stores
// only a changed value and then notifies (Changed).

#include "foundation/TBasePropertyHolderToSubCommandEngine.h"
#include "transport/TBLELink.h"

#include <QString>
#include <QUuid>

class TMyBluetoothBLSettings : public TBasePropertyHolderToSubCommandEngine {
public:
    static constexpr int32_t DefaultMaxDiscoveryTimeInMiliSec = 2500;
    static constexpr int32_t DefaultTimeOutTimeInMiliSec = 2500;
    static constexpr int32_t DefaultGapTimeInMiliSec = 10;

    explicit TMyBluetoothBLSettings(TComponent* AOwner);

    const QString& GetDeviceIdentifier() const { return FDeviceIdentifier; }
    void SetDeviceIdentifier(const QString& Value);
    const QUuid& GetSelectedServiceUUID() const { return FSelectedServiceUUID; }
    void SetSelectedServiceUUID(const QUuid& Value);
    const QUuid& GetReadCharacteristicUUID() const { return FReadCharacteristicUUID; }
    void SetReadCharacteristicUUID(const QUuid& Value);
    const QUuid& GetWriteCharacteristicUUID() const { return FWriteCharacteristicUUID; }
    void SetWriteCharacteristicUUID(const QUuid& Value);
    int32_t GetMaxDiscoveryTimeInMiliSec() const { return FMaxDiscoveryTimeInMiliSec; }
    void SetMaxDiscoveryTimeInMiliSec(int32_t Value);
    // A send on a closed link opens it and sends once connected.
    bool GetEnabledAutoReConnect() const { return FEnabledAutoReConnect; }
    void SetEnabledAutoReConnect(bool Value);
    // Wait for the first reply byte.
    int32_t GetTimeOutTimeInMiliSec() const { return FTimeOutTimeInMiliSec; }
    void SetTimeOutTimeInMiliSec(int32_t Value);
    // Silence that ends a reply.
    int32_t GetGapTimeInMiliSec() const { return FGapTimeInMiliSec; }
    void SetGapTimeInMiliSec(int32_t Value);
    // Discover only modules that advertise the service.
    bool GetEnabledServiceFilter() const { return FEnabledServiceFilter; }
    void SetEnabledServiceFilter(bool Value);

    bool IsServiceUUIDEmpty() const { return FSelectedServiceUUID.isNull(); }
    // What the link needs of these settings.
    TBLELinkSettings LinkSettings() const;

    // Copies all nine values into another TMyBluetoothBLSettings and notifies it once; any other
    // destination raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;

private:
    template <class T> void Store(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }

    QString FDeviceIdentifier;
    QUuid FSelectedServiceUUID;
    QUuid FReadCharacteristicUUID;
    QUuid FWriteCharacteristicUUID;
    int32_t FMaxDiscoveryTimeInMiliSec = DefaultMaxDiscoveryTimeInMiliSec;
    bool FEnabledAutoReConnect = true;
    int32_t FTimeOutTimeInMiliSec = DefaultTimeOutTimeInMiliSec;
    int32_t FGapTimeInMiliSec = DefaultGapTimeInMiliSec;
    bool FEnabledServiceFilter = false;
};
