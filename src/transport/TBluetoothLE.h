#pragma once
// The Bluetooth LE component the transport talks through: device discovery, a device's GATT services
// with their characteristics, notifications, writes and disconnecting. Its events arrive on the main
// thread. The program uses TQtBluetoothLE (QLowEnergyController underneath, in the levra_bluetooth module
// that CreateBluetoothLE loads on first use); tests install a scripted
// peer through SetBluetoothLEFactory, since there is no radio to talk to.
//
// Devices are named by their identifier (the radio address on Linux), services and characteristics by
// their UUIDs. Calls that cannot be made return false; a call may also raise, which the links treat as a
// failure of that step.

#include "platform/Events.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>

enum class TBLECharacteristicProperty { Read, Write, WriteNoResponse, SignedWrite, Notify, Indicate };
using TBLECharacteristicProperties = TSet<TBLECharacteristicProperty>;

struct TBLEDeviceInfo {
    QString Identifier;
    QString Name;
    bool Paired = false;
};

struct TBLECharacteristicInfo {
    QUuid Uuid;
    TBLECharacteristicProperties Properties;
};

struct TBLEServiceInfo {
    QUuid Uuid;
    QList<TBLECharacteristicInfo> Characteristics;
};

class TBluetoothLE {
public:
    virtual ~TBluetoothLE() = default;

    virtual void SetEnabled(bool Value) = 0;
    virtual bool GetEnabled() const = 0;
    // Discovers devices for at most TimeoutMs; with a non-null ServiceFilter only devices advertising that
    // service. OnEndDiscoverDevices reports the devices found. False when the discovery did not start.
    virtual bool DiscoverDevices(int TimeoutMs, const QUuid& ServiceFilter) = 0;
    virtual void CancelDiscovery() = 0;
    // Connects to the device and discovers its services with their characteristics; OnEndDiscoverServices
    // reports them. False when that cannot start.
    virtual bool DiscoverServices(const QString& DeviceIdentifier) = 0;
    virtual bool IsConnected(const QString& DeviceIdentifier) const = 0;
    // Switches notification of a characteristic on or off; false when the characteristic cannot notify.
    virtual bool SetCharacteristicNotification(
        const QString& DeviceIdentifier, const QUuid& Service, const QUuid& Characteristic, bool Enable)
        = 0;
    virtual bool WriteCharacteristic(
        const QString& DeviceIdentifier, const QUuid& Service, const QUuid& Characteristic, const QByteArray& Value)
        = 0;
    virtual void Disconnect(const QString& DeviceIdentifier) = 0;
    // Every device the component has found so far, the last discovery's and earlier ones'.
    virtual QList<TBLEDeviceInfo> AllDiscoveredDevices() const { return {}; }

    std::function<void(const QList<TBLEDeviceInfo>& Devices)> OnEndDiscoverDevices;
    std::function<void(const QString& DeviceIdentifier, const QList<TBLEServiceInfo>& Services)> OnEndDiscoverServices;
    // A notified (or read) value; Success false for a failed read, whose value means nothing.
    std::function<void(
        const QString& DeviceIdentifier, const QUuid& Characteristic, const QByteArray& Value, bool Success)>
        OnCharacteristicRead;
    std::function<void(const QString& DeviceIdentifier, const QUuid& Characteristic, bool Success)>
        OnCharacteristicWrite;
    std::function<void(const QString& DeviceIdentifier)> OnDisconnect;
};

using TBluetoothLEFactory = std::function<std::unique_ptr<TBluetoothLE>()>;

// A new component from the factory in force (the Qt one unless a test installed its own); may be null
// when no component can be made.
std::unique_ptr<TBluetoothLE> CreateBluetoothLE();
// Installs a factory; an empty one restores the Qt component.
void SetBluetoothLEFactory(TBluetoothLEFactory Factory);

// The entry point of the Bluetooth module (levra_bluetooth, loaded on first use) that makes the Qt
// component; the caller owns what it returns.
using TCreateBluetoothLEEntry = TBluetoothLE* (*)();
constexpr const char* BluetoothModuleCreateLEEntry = "levra_create_bluetooth_le";
