#pragma once
// A Bluetooth LE component with a scripted radio module behind it: the devices a discovery finds, their
// services and characteristics, and how the module behaves (a discovery that never ends, a cancel that
// never ends, a module that will not disconnect, writes that fail). Events arrive from the event loop,
// as the radio's do. Every write is recorded; Reply answers one through notifications.

#include "transport/TBluetoothLE.h"

#include <QList>
#include <QMap>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class ScriptedBLEPeer : public TBluetoothLE {
public:
    static const QUuid ServiceUUID;
    static const QUuid ReadUUID;
    static const QUuid WriteUUID;
    // The modem's serial-data service: read (notifying) and write characteristic.
    static TBLEServiceInfo ModemService();

    void SetEnabled(bool Value) override { Enabled = Value; }
    bool GetEnabled() const override { return Enabled; }
    bool DiscoverDevices(int TimeoutMs, const QUuid& ServiceFilter) override;
    void CancelDiscovery() override;
    bool DiscoverServices(const QString& DeviceIdentifier) override;
    bool IsConnected(const QString& DeviceIdentifier) const override;
    bool SetCharacteristicNotification(
        const QString& DeviceIdentifier, const QUuid& Service, const QUuid& Characteristic, bool Enable) override;
    bool WriteCharacteristic(const QString& DeviceIdentifier, const QUuid& Service, const QUuid& Characteristic,
        const QByteArray& Value) override;
    void Disconnect(const QString& DeviceIdentifier) override;

    // Notifies Bytes on the read characteristic after DelayMs.
    void Notify(const QByteArray& Bytes, int DelayMs = 0);
    // The module drops the link by itself.
    void DropLink();

    // --- The script. ---
    QList<TBLEDeviceInfo> Devices { { QStringLiteral("00:11:22:33:44:55"), QStringLiteral("ZEM908"), true } };
    QList<TBLEServiceInfo> Services { ModemService() };
    int DiscoveryTimeMs = 5; // -1: the discovery never ends by itself
    bool DiscoveryStarts = true;
    bool DiscoveryRaises = false;
    bool CancelEndsDiscovery = true;
    bool ServicesStart = true;
    bool ConnectsOnServices = true;
    bool NotificationWorks = true;
    bool WriteWorks = true;
    bool DisconnectWorks = true;
    // Answers each written frame (called from the write).
    std::function<void(const QByteArray& Frame)> OnFrame;

    // --- What happened. ---
    bool Enabled = false;
    QList<QByteArray> Writes;
    QUuid LastFilter;
    int DiscoveryCount = 0;
    int CancelCount = 0;
    int DisconnectCount = 0;
    QString ConnectedDevice;

private:
    void EndDiscovery();
    // Scheduled events die with the peer.
    QObject FContext;
    bool FDiscovering = false;
    int FDiscoveryRun = 0;
};

// Installs a factory that makes scripted peers and keeps them, in creation order, for the test; removes
// it again when destroyed.
class ScriptedBLEFactory {
public:
    explicit ScriptedBLEFactory(std::function<void(ScriptedBLEPeer&)> Setup = {});
    ~ScriptedBLEFactory();
    ScriptedBLEPeer* Peer(int Index = 0) const { return Index < int(Peers.size()) ? Peers[Index] : nullptr; }
    std::vector<ScriptedBLEPeer*> Peers;
};
