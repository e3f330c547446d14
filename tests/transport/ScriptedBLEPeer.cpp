/*
 * Plays the radio from script fields that a test may change between calls. Starting calls report
 * at once whether they were accepted, and results follow from single-shot timers bound to
 * FContext, so a running event loop is needed. A discovery must be enabled first, and a write is
 * accepted only for the device in ConnectedDevice, which the service discovery sets. The factory
 * hands such peers to the program and keeps pointers to them for the test.
 */
#include "ScriptedBLEPeer.h"

#include <QTimer>

#include <stdexcept>

const QUuid ScriptedBLEPeer::ServiceUUID(QStringLiteral("{78561101-B19C-45A0-9762-34807607F5A2}"));
const QUuid ScriptedBLEPeer::ReadUUID(QStringLiteral("{78562001-B19C-45A0-9762-34807607F5A2}"));
const QUuid ScriptedBLEPeer::WriteUUID(QStringLiteral("{78562002-B19C-45A0-9762-34807607F5A2}"));

TBLEServiceInfo ScriptedBLEPeer::ModemService()
{
    using P = TBLECharacteristicProperty;
    return TBLEServiceInfo { ServiceUUID,
        { TBLECharacteristicInfo { ReadUUID, { P::Read, P::Notify } },
            TBLECharacteristicInfo { WriteUUID, { P::Write, P::WriteNoResponse } } } };
}

bool ScriptedBLEPeer::DiscoverDevices(int, const QUuid& ServiceFilter)
{
    if (DiscoveryRaises)
        throw std::runtime_error("no adapter");
    if (!DiscoveryStarts || !Enabled)
        return false;
    ++DiscoveryCount;
    LastFilter = ServiceFilter;
    FDiscovering = true;
    // The timer remembers its run. If run 1 is cancelled and run 2 starts, the late timer of run 1
    // finds 2 and leaves the new discovery alone.
    const int run = ++FDiscoveryRun;
    if (DiscoveryTimeMs >= 0)
        QTimer::singleShot(DiscoveryTimeMs, &FContext, [this, run] {
            if (run == FDiscoveryRun)
                EndDiscovery();
        });
    return true;
}

void ScriptedBLEPeer::EndDiscovery()
{
    if (!FDiscovering)
        return;
    // Cleared before the event, so a handler can start the next discovery and a second end reports
    // nothing.
    FDiscovering = false;
    CallEvent(OnEndDiscoverDevices, Devices);
}

void ScriptedBLEPeer::CancelDiscovery()
{
    ++CancelCount;
    if (CancelEndsDiscovery)
        QTimer::singleShot(0, &FContext, [this] { EndDiscovery(); });
}

bool ScriptedBLEPeer::DiscoverServices(const QString& DeviceIdentifier)
{
    if (!ServicesStart)
        return false;
    QTimer::singleShot(2, &FContext, [this, DeviceIdentifier] {
        // Connected before the event, so its handler can already write.
        if (ConnectsOnServices)
            ConnectedDevice = DeviceIdentifier;
        CallEvent(OnEndDiscoverServices, DeviceIdentifier, Services);
    });
    return true;
}

bool ScriptedBLEPeer::IsConnected(const QString& DeviceIdentifier) const
{
    return !ConnectedDevice.isEmpty() && ConnectedDevice == DeviceIdentifier;
}

bool ScriptedBLEPeer::SetCharacteristicNotification(const QString&, const QUuid&, const QUuid&, bool Enable)
{
    return !Enable || NotificationWorks;
}

bool ScriptedBLEPeer::WriteCharacteristic(
    const QString& DeviceIdentifier, const QUuid&, const QUuid& Characteristic, const QByteArray& Value)
{
    if (!WriteWorks || !IsConnected(DeviceIdentifier) || Characteristic != WriteUUID)
        return false;
    // Recorded before OnFrame runs; refused writes are not recorded.
    Writes << Value;
    if (OnFrame)
        OnFrame(Value);
    return true;
}

void ScriptedBLEPeer::Disconnect(const QString&)
{
    ++DisconnectCount;
    if (DisconnectWorks)
        QTimer::singleShot(1, &FContext, [this] { ConnectedDevice.clear(); });
}

void ScriptedBLEPeer::Notify(const QByteArray& Bytes, int DelayMs)
{
    // ConnectedDevice is read when the timer fires, not when Notify is called.
    QTimer::singleShot(DelayMs, Qt::PreciseTimer, &FContext,
        [this, Bytes] { CallEvent(OnCharacteristicRead, ConnectedDevice, ReadUUID, Bytes, true); });
}

void ScriptedBLEPeer::DropLink()
{
    // Copied first, because the event must still name the device after the link is cleared.
    const QString device = ConnectedDevice;
    ConnectedDevice.clear();
    CallEvent(OnDisconnect, device);
}

ScriptedBLEFactory::ScriptedBLEFactory(std::function<void(ScriptedBLEPeer&)> Setup)
{
    SetBluetoothLEFactory([this, Setup] {
        auto peer = std::make_unique<ScriptedBLEPeer>();
        if (Setup)
            Setup(*peer);
        // Only a plain pointer is kept; ownership passes to the factory's caller.
        Peers.push_back(peer.get());
        return std::unique_ptr<TBluetoothLE>(std::move(peer));
    });
}

ScriptedBLEFactory::~ScriptedBLEFactory()
{
    SetBluetoothLEFactory({});
}
