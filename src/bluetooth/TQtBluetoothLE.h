#pragma once
// The Bluetooth LE component over Qt Bluetooth: QBluetoothDeviceDiscoveryAgent finds the modules,
// QLowEnergyController connects to one and discovers its services, QLowEnergyService writes and notifies.
// Nothing touches the radio (or BlueZ) until the first discovery, so making one costs nothing.
//
// Discovering services connects to the device and reports once every service's characteristics are
// known; a connection or discovery error reports an empty service list, so a waiting link always hears
// the end.

#include "transport/TBluetoothLE.h"

#include <QBluetoothDeviceInfo>
#include <QList>
#include <QMap>

#include <memory>

class QBluetoothDeviceDiscoveryAgent;
class QLowEnergyController;
class QLowEnergyService;

class TQtBluetoothLE : public TBluetoothLE {
public:
    TQtBluetoothLE();
    ~TQtBluetoothLE() override;

    void SetEnabled(bool Value) override { FEnabled = Value; }
    bool GetEnabled() const override { return FEnabled; }
    bool DiscoverDevices(int TimeoutMs, const QUuid& ServiceFilter) override;
    void CancelDiscovery() override;
    bool DiscoverServices(const QString& DeviceIdentifier) override;
    bool IsConnected(const QString& DeviceIdentifier) const override;
    bool SetCharacteristicNotification(
        const QString& DeviceIdentifier, const QUuid& Service, const QUuid& Characteristic, bool Enable) override;
    bool WriteCharacteristic(const QString& DeviceIdentifier, const QUuid& Service, const QUuid& Characteristic,
        const QByteArray& Value) override;
    void Disconnect(const QString& DeviceIdentifier) override;

private:
    static QString IdentifierOf(const QBluetoothDeviceInfo& Info);
    void DeviceDiscoveryEnded();
    void ServicesFound();
    void ServiceDetailsStep();
    void ServiceDiscoveryEnded(bool Success);
    QLowEnergyService* Service(const QString& DeviceIdentifier, const QUuid& Uuid) const;
    void DropController();

    bool FEnabled = false;
    QUuid FServiceFilter;
    bool FDiscoveryEndReported = true;
    std::unique_ptr<QBluetoothDeviceDiscoveryAgent> FAgent;
    QList<QBluetoothDeviceInfo> FDevices;
    QString FDeviceIdentifier;
    std::unique_ptr<QLowEnergyController> FController;
    QMap<QUuid, std::shared_ptr<QLowEnergyService>> FServices;
    bool FServicesReported = true;
};
