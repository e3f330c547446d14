/*
 * Drives Qt's asynchronous LE classes and turns their signals into the base class's events. A
 * device scan fills FDevices, and DiscoverServices accepts only identifiers found there, so a scan
 * has to end first. Connecting then leads through ServicesFound and ServiceDetailsStep to
 * ServiceDiscoveryEnded, and notifications and writes look their service up in FServices. One
 * controller, and so one device, is held at a time. Several signals can end the same step;
 * FDiscoveryEndReported and FServicesReported let just the first of them report.
 */
#include "bluetooth/TQtBluetoothLE.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QLowEnergyController>
#include <QLowEnergyService>

namespace {

using P = TBLECharacteristicProperty;

TBLECharacteristicProperties PropertiesOf(QLowEnergyCharacteristic::PropertyTypes Types)
{
    TBLECharacteristicProperties props;
    const std::pair<QLowEnergyCharacteristic::PropertyType, P> map[] = {
        { QLowEnergyCharacteristic::Read, P::Read },
        { QLowEnergyCharacteristic::Write, P::Write },
        { QLowEnergyCharacteristic::WriteNoResponse, P::WriteNoResponse },
        { QLowEnergyCharacteristic::WriteSigned, P::SignedWrite },
        { QLowEnergyCharacteristic::Notify, P::Notify },
        { QLowEnergyCharacteristic::Indicate, P::Indicate },
    };
    // Flags without a table entry, such as Broadcasting, are dropped.
    for (const auto& [type, prop] : map)
        if (Types.testFlag(type))
            props.Include(prop);
    return props;
}

} // namespace

TQtBluetoothLE::TQtBluetoothLE() = default;

TQtBluetoothLE::~TQtBluetoothLE()
{
    // Signals are cut before stop(), since its canceled signal would otherwise raise an event from
    // an object being destroyed.
    if (FAgent) {
        QObject::disconnect(FAgent.get(), nullptr, nullptr, nullptr);
        FAgent->stop();
    }
    DropController();
}

QString TQtBluetoothLE::IdentifierOf(const QBluetoothDeviceInfo& Info)
{
    // Where the platform hides hardware addresses, as macOS does, the address is null and Qt
    // supplies a device UUID instead.
    return Info.address().isNull() ? Info.deviceUuid().toString() : Info.address().toString();
}

bool TQtBluetoothLE::DiscoverDevices(int TimeoutMs, const QUuid& ServiceFilter)
{
    if (!FEnabled)
        return false;
    // One agent serves all scans, so its signals are connected once; connecting per scan would
    // multiply the calls.
    if (!FAgent) {
        FAgent = std::make_unique<QBluetoothDeviceDiscoveryAgent>();
        auto* agent = FAgent.get();
        QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::finished, agent, [this] { DeviceDiscoveryEnded(); });
        QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::canceled, agent, [this] { DeviceDiscoveryEnded(); });
        QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, agent,
            [this](QBluetoothDeviceDiscoveryAgent::Error) { DeviceDiscoveryEnded(); });
    }
    // A running scan keeps its own filter and time-out; the new request is refused before either
    // is touched.
    if (FAgent->isActive())
        return false;
    FServiceFilter = ServiceFilter;
    FAgent->setLowEnergyDiscoveryTimeout(TimeoutMs);
    // Cleared before start(), since the agent may emit signals from within that call.
    FDiscoveryEndReported = false;
    FAgent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    if (FAgent->error() != QBluetoothDeviceDiscoveryAgent::NoError && !FAgent->isActive()) {
        // Marks the scan as ended, so a late signal from the failed start raises no event.
        FDiscoveryEndReported = true;
        return false;
    }
    return true;
}

// Stopping makes the agent emit canceled, so a cancelled scan still ends in OnEndDiscoverDevices,
// with the devices found so far.
void TQtBluetoothLE::CancelDiscovery()
{
    if (FAgent && FAgent->isActive())
        FAgent->stop();
}

void TQtBluetoothLE::DeviceDiscoveryEnded()
{
    if (FDiscoveryEndReported)
        return;
    FDiscoveryEndReported = true;
    FDevices.clear();
    QList<TBLEDeviceInfo> found;
    QBluetoothLocalDevice local;
    for (const QBluetoothDeviceInfo& info : FAgent->discoveredDevices()) {
        // The configuration is a set of flags, so a device that speaks both classic Bluetooth and
        // LE passes too.
        if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
            continue;
        // A null filter admits every LE device. Otherwise the UUID must be among those the scan
        // saw, so a device that does not advertise the service is left out even if it has it.
        if (!FServiceFilter.isNull() && !info.serviceUuids().contains(QBluetoothUuid(FServiceFilter)))
            continue;
        FDevices << info;
        // Without a usable local adapter every device is reported as unpaired.
        const bool paired = local.isValid() && local.pairingStatus(info.address()) != QBluetoothLocalDevice::Unpaired;
        found << TBLEDeviceInfo { IdentifierOf(info), info.name(), paired };
    }
    CallEvent(OnEndDiscoverDevices, found);
}

bool TQtBluetoothLE::DiscoverServices(const QString& DeviceIdentifier)
{
    const auto it = std::find_if(FDevices.cbegin(), FDevices.cend(),
        [&](const QBluetoothDeviceInfo& Info) { return IdentifierOf(Info) == DeviceIdentifier; });
    if (it == FDevices.cend())
        return false;
    // Must come before the new state is set up, because it empties FServices and sets
    // FServicesReported.
    DropController();
    FDeviceIdentifier = DeviceIdentifier;
    FController.reset(QLowEnergyController::createCentral(*it));
    if (!FController)
        return false;
    auto* controller = FController.get();
    FServicesReported = false;
    QObject::connect(
        controller, &QLowEnergyController::connected, controller, [controller] { controller->discoverServices(); });
    QObject::connect(controller, &QLowEnergyController::discoveryFinished, controller, [this] { ServicesFound(); });
    QObject::connect(controller, &QLowEnergyController::errorOccurred, controller,
        [this](QLowEnergyController::Error) { ServiceDiscoveryEnded(false); });
    // A link lost during discovery first ends it with an empty service list and then reports the
    // disconnect. Once the services have been reported, the first call does nothing and only
    // OnDisconnect goes out.
    QObject::connect(controller, &QLowEnergyController::disconnected, controller, [this] {
        ServiceDiscoveryEnded(false);
        CallEvent(OnDisconnect, FDeviceIdentifier);
    });
    controller->connectToDevice();
    return true;
}

void TQtBluetoothLE::ServicesFound()
{
    for (const QBluetoothUuid& uuid : FController->services()) {
        // Qt hands ownership of the service object to the caller; here FServices holds it.
        std::shared_ptr<QLowEnergyService> service(FController->createServiceObject(uuid));
        if (!service)
            continue;
        FServices.insert(QUuid(uuid), service);
        auto* raw = service.get();
        QObject::connect(raw, &QLowEnergyService::stateChanged, raw,
            [this](QLowEnergyService::ServiceState) { ServiceDetailsStep(); });
        QObject::connect(raw, &QLowEnergyService::errorOccurred, raw,
            [this](QLowEnergyService::ServiceError) { ServiceDetailsStep(); });
        QObject::connect(raw, &QLowEnergyService::characteristicChanged, raw,
            [this](const QLowEnergyCharacteristic& C, const QByteArray& Value) {
                CallEvent(OnCharacteristicRead, FDeviceIdentifier, QUuid(C.uuid()), Value, true);
            });
        QObject::connect(raw, &QLowEnergyService::characteristicWritten, raw,
            [this](const QLowEnergyCharacteristic& C, const QByteArray&) {
                CallEvent(OnCharacteristicWrite, FDeviceIdentifier, QUuid(C.uuid()), true);
            });
    }
    // Started in a second pass, when FServices is complete: a state change runs
    // ServiceDetailsStep, which would take a half-filled map for the whole device and report too
    // early.
    for (const auto& service : std::as_const(FServices))
        service->discoverDetails();
    // A device without usable services sends no state change, so this call is what ends its
    // discovery.
    ServiceDetailsStep();
}

// Reports the services once none of them is still being discovered.
void TQtBluetoothLE::ServiceDetailsStep()
{
    // RemoteService is the state before the details are read. Without an error such a service is
    // still waiting, with one it has failed and no longer holds up the report. With one service
    // discovered and another still discovering, nothing is reported until the second settles.
    for (const auto& service : std::as_const(FServices))
        if (service->state() == QLowEnergyService::RemoteServiceDiscovering
            || (service->state() == QLowEnergyService::RemoteService && service->error() == QLowEnergyService::NoError))
            return;
    ServiceDiscoveryEnded(true);
}

void TQtBluetoothLE::ServiceDiscoveryEnded(bool Success)
{
    if (FServicesReported)
        return;
    FServicesReported = true;
    QList<TBLEServiceInfo> services;
    // On failure the list stays empty, even if some services were already known.
    if (Success)
        for (auto it = FServices.cbegin(); it != FServices.cend(); ++it) {
            TBLEServiceInfo info { it.key(), {} };
            for (const QLowEnergyCharacteristic& c : it.value()->characteristics())
                info.Characteristics << TBLECharacteristicInfo { QUuid(c.uuid()), PropertiesOf(c.properties()) };
            services << info;
        }
    CallEvent(OnEndDiscoverServices, FDeviceIdentifier, services);
}

bool TQtBluetoothLE::IsConnected(const QString& DeviceIdentifier) const
{
    if (!FController || DeviceIdentifier != FDeviceIdentifier)
        return false;
    // Discovering and discovered are states of a live connection in Qt, so they count; connecting
    // and closing do not.
    const auto state = FController->state();
    return state == QLowEnergyController::ConnectedState || state == QLowEnergyController::DiscoveringState
        || state == QLowEnergyController::DiscoveredState;
}

// The pointer stays owned by FServices and must not be kept, as DropController releases it.
QLowEnergyService* TQtBluetoothLE::Service(const QString& DeviceIdentifier, const QUuid& Uuid) const
{
    if (DeviceIdentifier != FDeviceIdentifier)
        return nullptr;
    const auto it = FServices.constFind(Uuid);
    return it == FServices.cend() ? nullptr : it.value().get();
}

bool TQtBluetoothLE::SetCharacteristicNotification(
    const QString& DeviceIdentifier, const QUuid& ServiceUuid, const QUuid& Characteristic, bool Enable)
{
    QLowEnergyService* service = Service(DeviceIdentifier, ServiceUuid);
    if (!service)
        return false;
    const QLowEnergyCharacteristic c = service->characteristic(QBluetoothUuid(Characteristic));
    const QLowEnergyDescriptor config = c.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
    // Asking an invalid characteristic for a descriptor just yields an invalid one, so both are
    // tested together. Without this descriptor there is nothing to write the subscription to.
    if (!c.isValid() || !config.isValid())
        return false;
    service->writeDescriptor(
        config, Enable ? QLowEnergyCharacteristic::CCCDEnableNotification : QLowEnergyCharacteristic::CCCDDisable);
    // True means the write was requested; its outcome is not awaited.
    return true;
}

bool TQtBluetoothLE::WriteCharacteristic(
    const QString& DeviceIdentifier, const QUuid& ServiceUuid, const QUuid& Characteristic, const QByteArray& Value)
{
    QLowEnergyService* service = Service(DeviceIdentifier, ServiceUuid);
    if (!service)
        return false;
    const QLowEnergyCharacteristic c = service->characteristic(QBluetoothUuid(Characteristic));
    if (!c.isValid())
        return false;
    // Write with response comes first, also when both kinds are offered, because Qt emits
    // characteristicWritten, and so OnCharacteristicWrite follows, only for that mode.
    const auto props = c.properties();
    const auto mode = props.testFlag(QLowEnergyCharacteristic::Write) ? QLowEnergyService::WriteWithResponse
        : props.testFlag(QLowEnergyCharacteristic::WriteNoResponse)   ? QLowEnergyService::WriteWithoutResponse
                                                                      : QLowEnergyService::WriteSigned;
    // Qt accepts writes only after the details are discovered; a service whose link was lost turns
    // invalid and is refused here too.
    if (service->state() != QLowEnergyService::RemoteServiceDiscovered)
        return false;
    service->writeCharacteristic(c, Value, mode);
    return true;
}

// Keeps the controller and its signals, so OnDisconnect follows, unlike with DropController.
void TQtBluetoothLE::Disconnect(const QString& DeviceIdentifier)
{
    if (FController && DeviceIdentifier == FDeviceIdentifier)
        FController->disconnectFromDevice();
}

void TQtBluetoothLE::DropController()
{
    FServices.clear();
    if (FController) {
        // Signals are cut before disconnecting, so replacing or destroying a link raises no
        // OnDisconnect.
        QObject::disconnect(FController.get(), nullptr, nullptr, nullptr);
        FController->disconnectFromDevice();
        FController.reset();
    }
    FServicesReported = true;
}
