/*
 * Connects to one Bluetooth LE module and carries frames to it and reply bytes back.
 * StartConnecting begins a chain driven by the component's callbacks: device discovery, choice of
 * the configured module, service discovery, then the check of its service and characteristics,
 * ending in OnConnectEnd or OnConnectFailed. One flag covers the discovery, a second the whole
 * attempt and a third the established link; callbacks that arrive when their flag is down are
 * ignored. The chosen device, service and characteristics are kept until ForgetSelection and are
 * needed by ReadyToWrite and Write.
 */
#include "transport/TBLELink.h"

#include "platform/EventLoop.h"
#include "platform/TClockTimer.h"

#include <QElapsedTimer>

namespace {

using P = TBLECharacteristicProperty;

// Any one of the three kinds of write is enough. The test is made when the characteristic is
// selected and again before each send.
bool IsWritable(const TBLECharacteristicInfo& Characteristic)
{
    const auto& props = Characteristic.Properties;
    return props.Contains(P::Write) || props.Contains(P::WriteNoResponse) || props.Contains(P::SignedWrite);
}

// The way the GUIDs of the settings are written: upper case in braces.
QString GuidText(const QUuid& Uuid)
{
    return Uuid.toString(QUuid::WithBraces).toUpper();
}

} // namespace

// The interval given here is only a starting value, as each Start passes the time from the
// settings. The timer fires once, so the tick handler starts it again itself when it needs a
// second period.
TBLELink::TBLELink()
    : FDiscoveryTimer(std::make_unique<TClockTimer>(
        2500, [this] { DiscoveryTimerTick(); }, TClockTimer::TKind::SingleShot))
{
}

// Created on first use. A failed creation is not remembered, so the next call tries again, and
// callers must be ready for null.
TBluetoothLE* TBLELink::Component()
{
    if (FBluetoothLE)
        return FBluetoothLE.get();
    FBluetoothLE = CreateBluetoothLE();
    if (!FBluetoothLE)
        return nullptr;
    // Stays disabled until StartConnecting switches it on.
    FBluetoothLE->SetEnabled(false);
    FBluetoothLE->OnEndDiscoverDevices = [this](const QList<TBLEDeviceInfo>& Devices) { EndDiscoverDevices(Devices); };
    FBluetoothLE->OnEndDiscoverServices = [this](const QString& Device, const QList<TBLEServiceInfo>& Services) {
        EndDiscoverServices(Device, Services);
    };
    FBluetoothLE->OnCharacteristicRead = [this](const QString& Device, const QUuid& Uuid, const QByteArray& Value,
                                             bool Success) { CharacteristicRead(Device, Uuid, Value, Success); };
    // Writes are judged by the write call itself.
    FBluetoothLE->OnCharacteristicWrite = nullptr;
    FBluetoothLE->OnDisconnect = [this](const QString& Device) { DeviceDisconnected(Device); };
    return FBluetoothLE.get();
}

// The callbacks capture this object. They are removed first so that nothing the component raises
// while it is being destroyed reaches a link that is half gone.
TBLELink::~TBLELink()
{
    FDiscoveryTimer->Stop();
    if (!FBluetoothLE)
        return;
    FBluetoothLE->OnEndDiscoverDevices = nullptr;
    FBluetoothLE->OnEndDiscoverServices = nullptr;
    FBluetoothLE->OnCharacteristicRead = nullptr;
    FBluetoothLE->OnDisconnect = nullptr;
}

void TBLELink::Log(const QString& ClassWord, const QString& Text)
{
    if (OnLog)
        OnLog(ClassWord, Text);
}

TBLELinkSettings TBLELink::CurrentSettings() const
{
    return Settings ? Settings() : TBLELinkSettings {};
}

// Needs both the component's present word and the link's own flag. The flag is set only after the
// characteristics have passed their checks, so a module that is connected while its services are
// still being discovered does not count.
bool TBLELink::Connected() const
{
    return FBluetoothLE && FSelectedDev && FBluetoothLE->IsConnected(FSelectedDev->Identifier) && FBLEDeviceIsConnected;
}

// Not a plain query: it switches the notifications on again each time. Replies arrive only that
// way, so a frame must not be written when this fails. An exception counts as not ready.
bool TBLELink::ReadyToWrite()
{
    if (!Connected() || !FSelectedDevService || !FWriteCharacteristic || !IsWritable(*FWriteCharacteristic)
        || !FReadCharacteristic)
        return false;
    try {
        return FBluetoothLE->SetCharacteristicNotification(
            FSelectedDev->Identifier, FSelectedDevService->Uuid, FReadCharacteristic->Uuid, true);
    } catch (const std::exception&) {
        return false;
    }
}

bool TBLELink::Write(const QByteArray& Frame)
{
    if (!FBluetoothLE || !FSelectedDev || !FSelectedDevService || !FWriteCharacteristic)
        return false;
    try {
        return FBluetoothLE->WriteCharacteristic(
            FSelectedDev->Identifier, FSelectedDevService->Uuid, FWriteCharacteristic->Uuid, Frame);
    } catch (const std::exception&) {
        return false;
    }
}

// Drops the whole selection together, since the service and characteristics are meaningful only
// with the device they were found on.
void TBLELink::ForgetSelection()
{
    FSelectedDev.reset();
    FSelectedDevService.reset();
    FReadCharacteristic.reset();
    FWriteCharacteristic.reset();
}

TBLELink::TStartResult TBLELink::StartConnecting()
{
    if (!Component())
        return TStartResult::NotStarted;
    try {
        FBluetoothLE->SetEnabled(true);
        if (!StartDiscovery())
            return TStartResult::NotStarted;
    } catch (const std::exception&) {
        // StartDiscovery starts the timer before the call that may throw, so it has to be stopped
        // here or it would tick for a discovery that never began. The discovery flag needs no
        // reset, being set only after a successful start.
        FDiscoveryTimer->Stop();
        return TStartResult::Raised;
    }
    // Marks the discovery as the first step of connecting. It stays set through the service
    // discovery, and without it EndDiscoverDevices does not go on to choose a module.
    FConnectiongProgressAfterDiscovery = true;
    return TStartResult::Started;
}

// The discovery timer bounds the discovery; with the service filter on, only modules advertising the
// serial-data service answer.
bool TBLELink::StartDiscovery()
{
    if (FDiscoveringIsProgress || !FBluetoothLE || !Settings)
        return false;
    const TBLELinkSettings settings = CurrentSettings();
    // Must come before a new search: EndDiscoverDevices takes an unset device to mean not found,
    // and SelectCharacteristicsLong does not replace characteristics already set, so old choices
    // would pass for new ones.
    ForgetSelection();
    FDiscoveryTimer->Stop();
    FDiscoveryTimerState = TBLEDiscoveryState::tBLEDisSt_Idle;
    FDiscoveryTimerState = TBLEDiscoveryState::tBLEDisSt_WaitDiscoveryEnd;
    FDiscoveryTimer->Start(settings.MaxDiscoveryTimeInMiliSec);
    // A null UUID means no filter. It is also passed when the filter is on but no service has been
    // set.
    const QUuid filter = settings.EnabledServiceFilter && !settings.SelectedServiceUUID.isNull()
        ? settings.SelectedServiceUUID
        : QUuid();
    if (FBluetoothLE->DiscoverDevices(settings.MaxDiscoveryTimeInMiliSec, filter)) {
        FDiscoveringIsProgress = true;
        return true;
    }
    FDiscoveryTimer->Stop();
    return false;
}

// Returns when both flags are down, so each way in which connecting can end has to clear them; a
// new one that forgets to would leave the caller waiting here forever. The handlers that clear
// them run from the events served in the loop.
void TBLELink::WaitWhileConnecting()
{
    while (FDiscoveringIsProgress || FConnectiongProgressAfterDiscovery)
        pumpEventsFor(5);
}

bool TBLELink::StopDiscovery()
{
    if (!FDiscoveringIsProgress)
        return false;
    // Cleared before the cancel, so that an end of discovery raised by it is ignored in
    // EndDiscoverDevices and not taken for a result.
    FDiscoveringIsProgress = false;
    FDiscoveryTimer->Stop();
    try {
        if (FBluetoothLE)
            FBluetoothLE->CancelDiscovery();
    } catch (const std::exception&) {
        // The discovery is given up all the same.
    }
    return true;
}

// Tells the caller whether an attempt was cut short, so that its end is reported once. A service
// discovery still running is not stopped, but its result is ignored because the flag is down.
bool TBLELink::AbandonConnecting()
{
    const bool was = FConnectiongProgressAfterDiscovery;
    FConnectiongProgressAfterDiscovery = false;
    return was;
}

bool TBLELink::Disconnect(bool Wait)
{
    if (FBluetoothLE && FSelectedDev) {
        // A copy is needed: the wait below serves events, and a lost link reported there can lead
        // to a nested Disconnect that resets FSelectedDev.
        const QString device = FSelectedDev->Identifier;
        try {
            // Notifications are switched off while the connection still exists.
            if (FSelectedDevService && FReadCharacteristic)
                FBluetoothLE->SetCharacteristicNotification(
                    device, FSelectedDevService->Uuid, FReadCharacteristic->Uuid, false);
            FBluetoothLE->Disconnect(device);
        } catch (const std::exception&) {
            // A module that cannot be told is forgotten all the same.
        }
        if (Wait) {
            QElapsedTimer clock;
            clock.start();
            // The wait is bounded by CloseWaitTime, so a module that stays connected cannot block
            // closing.
            while (FBluetoothLE->IsConnected(device) && clock.elapsed() < CloseWaitTime)
                pumpEventsFor(5);
        }
    }
    ForgetSelection();
    FDiscoveryTimerState = TBLEDiscoveryState::tBLEDisSt_Idle;
    // Read after the wait on purpose: if a nested close has already finished the job, this is
    // false and the caller does not report the same disconnection twice.
    const bool was = FBLEDeviceIsConnected;
    FBLEDeviceIsConnected = false;
    return was;
}

// Works in two stages. The first tick asks the component to cancel and allows it the same time
// again; the second gives up. With a limit of 5000 ms, connecting fails about 10000 ms after the
// start if the component answers neither the discovery nor the cancel.
void TBLELink::DiscoveryTimerTick()
{
    FDiscoveryTimer->Stop();
    Log(QStringLiteral("SYS"), QStringLiteral("Discovery timer tic..."));
    switch (FDiscoveryTimerState) {
    case TBLEDiscoveryState::tBLEDisSt_WaitDiscoveryEnd:
        Log(QStringLiteral("SYS"), QStringLiteral("Cancel discovery by timer progress..."));
        // State and timer are set before the cancel, because the component may report the end of
        // discovery from within that call, and EndDiscoverDevices then has to find the timer
        // running to stop it.
        FDiscoveryTimerState = TBLEDiscoveryState::tBLEDisSt_WaitCancelEnd;
        FDiscoveryTimer->Start(CurrentSettings().MaxDiscoveryTimeInMiliSec);
        try {
            // Unlike in StopDiscovery, both flags stay set: devices found up to the cancel are
            // still evaluated, and connecting goes on if the wanted module is among them.
            FBluetoothLE->CancelDiscovery();
        } catch (const std::exception&) {
            Log(QStringLiteral("ERR"), QStringLiteral("Cancel Discovery except!"));
            FDiscoveryTimer->Stop();
            FDiscoveringIsProgress = false;
            FConnectiongProgressAfterDiscovery = false;
            CallEvent(OnConnectFailed, TBLEConnectFailure::DiscoveryTimer, QString());
        }
        break;
    case TBLEDiscoveryState::tBLEDisSt_WaitCancelEnd:
        Log(QStringLiteral("ERR"), QStringLiteral("Error, not success end discovery cancel!"));
        // Flags and selection are cleared before the callback, so its handler finds no attempt in
        // progress.
        FDiscoveringIsProgress = false;
        FConnectiongProgressAfterDiscovery = false;
        ForgetSelection();
        FDiscoveryTimerState = TBLEDiscoveryState::tBLEDisSt_Idle;
        CallEvent(OnConnectFailed, TBLEConnectFailure::DiscoveryTimer, QString());
        break;
    default:
        CallEvent(OnConnectFailed, TBLEConnectFailure::DiscoveryTimer, QString());
        Log(QStringLiteral("ERR"), QStringLiteral("Not possible case state!"));
        break;
    }
}

// The flag is cleared before the callback: this ends WaitWhileConnecting, and a Close made by the
// handler does not report the end of connecting a second time.
void TBLELink::DeviceStageFailed(const QString& LogText, const QString& ShortText)
{
    Log(QStringLiteral("ERR"), LogText);
    FConnectiongProgressAfterDiscovery = false;
    CallEvent(OnConnectFailed, TBLEConnectFailure::DeviceStage, ShortText);
}

void TBLELink::EndDiscoverDevices(const QList<TBLEDeviceInfo>& Devices)
{
    FDiscoveryTimer->Stop();
    FDiscoveryTimerState = TBLEDiscoveryState::tBLEDisSt_Idle;
    Log(QStringLiteral("SYS"), QStringLiteral("End devices discovery."));
    // The discovery was stopped or given up before this arrived, so its devices are of no
    // interest.
    if (!FDiscoveringIsProgress)
        return;
    FDiscoveringIsProgress = false;
    if (!FConnectiongProgressAfterDiscovery)
        return;
    if (Devices.isEmpty()) {
        DeviceStageFailed(QStringLiteral("Not found Bluetooth BLE devices! Devices count: 0!"),
            QStringLiteral("Not found Bluetooth BLE devices!"));
        return;
    }
    // Read now and not at the start, so an identifier changed during the discovery is the one
    // searched for.
    const QString identifier = CurrentSettings().DeviceIdentifier;
    for (const TBLEDeviceInfo& device : Devices)
        if (device.Identifier == identifier) {
            FSelectedDev = device;
            break;
        }
    if (!FSelectedDev) {
        DeviceStageFailed(
            QStringLiteral("Not found selected Bluetooth BLE device! (Identifier: ") + identifier + QLatin1Char(')'),
            QStringLiteral("Not found selected Bluetooth BLE device!"));
        return;
    }
    // A module that was found but is not paired is refused before any service discovery is tried.
    if (!FSelectedDev->Paired) {
        const QString text = QStringLiteral("Selected Bluetooth BLE device is not paired!");
        DeviceStageFailed(text, text);
        return;
    }
    bool started = false;
    try {
        // On success the method just returns with the connecting flag still set;
        // EndDiscoverServices carries on from there.
        started = FBluetoothLE->DiscoverServices(FSelectedDev->Identifier);
    } catch (const std::exception&) {
        started = false;
    }
    if (!started) {
        const QString text = QStringLiteral("Start discover services Selected Bluetooth BLE device is not possible!");
        DeviceStageFailed(text, text);
    }
}

// At this stage the module may already be connected, and the separate stage value lets the handler
// know that it has to be released.
void TBLELink::ServiceStageFailed(const QString& LogText, const QString& ShortText)
{
    Log(QStringLiteral("ERR"), LogText);
    FConnectiongProgressAfterDiscovery = false;
    CallEvent(OnConnectFailed, TBLEConnectFailure::ServiceStage, ShortText);
}

void TBLELink::EndDiscoverServices(const QString& DeviceIdentifier, const QList<TBLEServiceInfo>& Services)
{
    Log(QStringLiteral("SYS"), QStringLiteral("End services discovery."));
    if (!FConnectiongProgressAfterDiscovery)
        return;
    // Services of another module than the one being connected are not ours.
    if (FSelectedDev && DeviceIdentifier != FSelectedDev->Identifier)
        return;
    // From here the attempt is over whatever the checks give, so a second report of services is
    // ignored.
    FConnectiongProgressAfterDiscovery = false;
    QString failure;
    QString shortFailure;
    if (!SelectCharacteristics(Services, failure, shortFailure)) {
        ServiceStageFailed(failure, shortFailure);
        return;
    }
    // Asked afresh, since the module may have dropped off during the checks; OnConnectEnd then
    // carries false.
    FBLEDeviceIsConnected = FBluetoothLE->IsConnected(FSelectedDev->Identifier);
    Log(QStringLiteral("SYS"),
        QStringLiteral("Conneted process end. Connected state: ")
            + (FBLEDeviceIsConnected ? QStringLiteral("Connected") : QStringLiteral("Disconnected")));
    CallEvent(OnConnectEnd, FBLEDeviceIsConnected);
}

// Picks the serial-data service and its two characteristics and checks what they can do. On failure
// Failure holds the text to log and ShortFailure the one for OnError (each failed check has been logged
// where two are made).
bool TBLELink::SelectCharacteristics(const QList<TBLEServiceInfo>& Services, QString& Failure, QString& ShortFailure)
{
    // Emptied first so that a check which sets no short text can be recognised; the full text then
    // serves for both.
    ShortFailure.clear();
    const bool selected = SelectCharacteristicsLong(Services, Failure, ShortFailure);
    if (ShortFailure.isEmpty())
        ShortFailure = Failure;
    return selected;
}

bool TBLELink::SelectCharacteristicsLong(
    const QList<TBLEServiceInfo>& Services, QString& Failure, QString& ShortFailure)
{
    // Both cases give the same text, and the check also guarantees a selected device for the code
    // below.
    if (Services.isEmpty() || !FSelectedDev) {
        Failure = QStringLiteral("Not found BLE services! Services count: 0!");
        return false;
    }
    const TBLELinkSettings settings = CurrentSettings();
    for (const TBLEServiceInfo& service : Services)
        if (service.Uuid == settings.SelectedServiceUUID) {
            FSelectedDevService = service;
            break;
        }
    if (!FSelectedDevService) {
        Failure = QStringLiteral("Selected service is nil! (Service %1: %2)")
                      .arg(ServiceIdWord, GuidText(settings.SelectedServiceUUID));
        ShortFailure = QStringLiteral("Selected service is nil!");
        return false;
    }
    // The first match for each UUID is kept, and the search stops as soon as both are found.
    for (const TBLECharacteristicInfo& characteristic : FSelectedDevService->Characteristics) {
        if (!FReadCharacteristic && characteristic.Uuid == settings.ReadCharacteristicUUID)
            FReadCharacteristic = characteristic;
        if (!FWriteCharacteristic && characteristic.Uuid == settings.WriteCharacteristicUUID)
            FWriteCharacteristic = characteristic;
        if (FReadCharacteristic && FWriteCharacteristic)
            break;
    }
    if (!FReadCharacteristic || !FWriteCharacteristic) {
        Failure = QStringLiteral("Error read \"Characteristic\" obj. Read or/and write Characteristic is nil!");
        ShortFailure = QStringLiteral("Error read \"Characteristic\" obj.");
        return false;
    }
    const auto& readProps = FReadCharacteristic->Properties;
    // Both properties are required: a characteristic that can only be read, or only notifies, is
    // refused.
    bool readOk = readProps.Contains(P::Read) && readProps.Contains(P::Notify);
    if (readOk) {
        try {
            // Subscribing already here makes a module that refuses notifications fail while
            // connecting and not at the first send.
            readOk = FBluetoothLE->SetCharacteristicNotification(
                FSelectedDev->Identifier, FSelectedDevService->Uuid, FReadCharacteristic->Uuid, true);
        } catch (const std::exception&) {
            readOk = false;
        }
    }
    const bool writeOk = IsWritable(*FWriteCharacteristic);
    const QString readFailure = QStringLiteral("Error \"Read Characteristic\" notify. Notify error!");
    const QString writeFailure = QStringLiteral("Error \"Write Characteristic\" notify. Notify error!");
    // Only one text can be returned. If both checks fail, the read failure is logged here and the
    // write failure goes to the caller; if one fails, its own text is returned and logged by the
    // caller.
    if (!readOk && !writeOk)
        Log(QStringLiteral("ERR"), readFailure);
    if (!readOk || !writeOk) {
        Failure = writeOk ? readFailure : writeFailure;
        return false;
    }
    return true;
}

void TBLELink::CharacteristicRead(
    const QString& DeviceIdentifier, const QUuid& Uuid, const QByteArray& Value, bool Success)
{
    // Only notifications of the read characteristic of the module in use carry reply bytes.
    if (!Success || !FSelectedDev || DeviceIdentifier != FSelectedDev->Identifier || !FReadCharacteristic
        || Uuid != FReadCharacteristic->Uuid)
        return;
    CallEvent(OnData, Value);
}

// The connected flag is left set here. The handler of OnLinkLost is expected to close the link,
// and Disconnect uses the flag to tell that there was a connection whose end must be reported.
void TBLELink::DeviceDisconnected(const QString& DeviceIdentifier)
{
    if (FBLEDeviceIsConnected && FSelectedDev && DeviceIdentifier == FSelectedDev->Identifier)
        CallEvent(OnLinkLost);
}
