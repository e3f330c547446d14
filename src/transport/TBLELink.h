#pragma once
// One Bluetooth LE link to the HART modem's radio module, shared by the transport engine's HART link and
// the modem port's command path: find the module by its identifier, open its serial-data service, pick
// the read (notifying) and write characteristics, write frames and hand notified bytes on.
//
// Connecting runs through: idle, device discovery (bounded by the discovery timer, which cancels a
// discovery that overruns and gives up when the cancel overruns too), service discovery, connected. The
// owner decides what a failure or the end of connecting means to its users; the link only logs what it
// saw (through OnLog, with the class words "SYS" and "ERR") and reports.

#include "transport/TBluetoothLE.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class TClockTimer;

enum class TBLEDiscoveryState { tBLEDisSt_Idle, tBLEDisSt_WaitDiscoveryEnd, tBLEDisSt_WaitCancelEnd };

// Where connecting failed: finding the device, opening its service, or the discovery timer.
enum class TBLEConnectFailure { DeviceStage, ServiceStage, DiscoveryTimer };

struct TBLELinkSettings {
    QString DeviceIdentifier;
    QUuid SelectedServiceUUID;
    QUuid ReadCharacteristicUUID;
    QUuid WriteCharacteristicUUID;
    int MaxDiscoveryTimeInMiliSec = 2500;
    bool EnabledServiceFilter = false;
};

class TBLELink {
public:
    // Longest wait for the module to report itself disconnected.
    static constexpr int CloseWaitTime = 3000;

    enum class TStartResult { Started, NotStarted, Raised };

    // The component comes from CreateBluetoothLE, disabled, when it is first asked for: a program that never
    // connects a Bluetooth LE link never loads the Bluetooth module (and with it Qt Bluetooth and D-Bus).
    TBLELink();
    ~TBLELink();
    TBLELink(const TBLELink&) = delete;
    TBLELink& operator=(const TBLELink&) = delete;

    // Made on the first call; null when the Bluetooth module is not available.
    TBluetoothLE* Component();

    // The component exists, a module is selected and reported connected, and connecting completed.
    bool Connected() const;
    // Connected with a service and a writable write characteristic, and notification of the read
    // characteristic switched on (again) successfully.
    bool ReadyToWrite();
    // Writes Frame into the write characteristic; false when the write failed.
    bool Write(const QByteArray& Frame);

    bool DiscoveryRunning() const { return FDiscoveringIsProgress; }
    bool ConnectingInProgress() const { return FConnectiongProgressAfterDiscovery; }
    bool DeviceSelected() const { return FSelectedDev.has_value(); }
    bool DeviceConnectedFlag() const { return FBLEDeviceIsConnected; }
    TBLEDiscoveryState DiscoveryState() const { return FDiscoveryTimerState; }

    // Enables the component and starts the device discovery that begins connecting.
    TStartResult StartConnecting();
    // Serves the event loop while connecting runs (device discovery, then services).
    void WaitWhileConnecting();
    // Stops a running discovery (its timer too); false when none ran.
    bool StopDiscovery();
    // Drops connecting in progress; whether it was.
    bool AbandonConnecting();
    // Switches notification off and disconnects a selected module, with Wait serving the event loop until
    // it reports itself disconnected (at most CloseWaitTime); then forgets the selection. Returns whether
    // the link had been connected (and clears that).
    bool Disconnect(bool Wait);

    // The settings in force, asked for whenever the link needs them.
    std::function<TBLELinkSettings()> Settings;
    std::function<void(const QString& ClassWord, const QString& Text)> OnLog;
    // Connecting failed; ShortText is for the owner's error event (empty for the discovery timer's
    // failures, which have none).
    std::function<void(TBLEConnectFailure Stage, const QString& ShortText)> OnConnectFailed;
    // Services and characteristics are in place; Connected says whether the module is connected.
    std::function<void(bool Connected)> OnConnectEnd;
    std::function<void(const QByteArray& Bytes)> OnData;
    // The component reported the connected module gone.
    std::function<void()> OnLinkLost;

    // How the service failure names the service's identifier ("id" or "ID").
    QString ServiceIdWord = QStringLiteral("id");

private:
    bool StartDiscovery();
    void ForgetSelection();
    void DiscoveryTimerTick();
    void EndDiscoverDevices(const QList<TBLEDeviceInfo>& Devices);
    void EndDiscoverServices(const QString& DeviceIdentifier, const QList<TBLEServiceInfo>& Services);
    bool SelectCharacteristics(const QList<TBLEServiceInfo>& Services, QString& Failure, QString& ShortFailure);
    // Failure: the text to log; ShortFailure: the one for OnError where it is shorter (else left empty).
    bool SelectCharacteristicsLong(const QList<TBLEServiceInfo>& Services, QString& Failure, QString& ShortFailure);
    void CharacteristicRead(const QString& DeviceIdentifier, const QUuid& Uuid, const QByteArray& Value, bool Success);
    void DeviceDisconnected(const QString& DeviceIdentifier);
    void DeviceStageFailed(const QString& LogText, const QString& ShortText);
    void ServiceStageFailed(const QString& LogText, const QString& ShortText);
    void Log(const QString& ClassWord, const QString& Text);
    TBLELinkSettings CurrentSettings() const;

    std::unique_ptr<TBluetoothLE> FBluetoothLE;
    std::optional<TBLEDeviceInfo> FSelectedDev;
    std::optional<TBLEServiceInfo> FSelectedDevService;
    std::optional<TBLECharacteristicInfo> FReadCharacteristic;
    std::optional<TBLECharacteristicInfo> FWriteCharacteristic;
    bool FDiscoveringIsProgress = false;
    bool FConnectiongProgressAfterDiscovery = false;
    bool FBLEDeviceIsConnected = false;
    // Counts on the program's clock, so tests can move it.
    std::unique_ptr<TClockTimer> FDiscoveryTimer;
    TBLEDiscoveryState FDiscoveryTimerState = TBLEDiscoveryState::tBLEDisSt_Idle;
};
