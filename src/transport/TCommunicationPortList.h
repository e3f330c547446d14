#pragma once
// The ports of the computer a HART modem can sit on: the serial ports the system lists, the maker's and
// compatible modems recognised on FTDI chips, ports another program holds, the Bluetooth modems (see the
// Bluetooth hooks below), kept up to date when a port arrives or leaves; and the choice of a free port
// for a new network.
//
// Threading: everything runs on the main thread. The "...WithThread" operations return at once and run
// the build on the next turn of the event loop (TCPLThread): on Linux listing the ports is a few sysfs
// reads and the open test a few milliseconds, and the modem tests keep the event loop running while they
// wait, so a thread of its own would only add hand-overs. While a build runs (IsRefreshUpdateProgress)
// further build requests are ignored and a port removal deletes no entry.
//
// Notifications go to the registered links in registration order, then to the list's own event.

#include "foundation/EventLinkList.h"
#include "platform/LogSink.h"
#include "platform/TComponent.h"
#include "platform/TUpdateCount.h"
#include "transport/BluetoothPairings.h"
#include "transport/DeviceChangeSource.h"
#include "transport/PortEnumerator.h"
#include "transport/TCommPortListEventLink.h"
#include "transport/TCommunicationPortListItem.h"
#include "transport/TZEM908BTPortListItem.h"

#include <QObject>

#include <functional>
#include <memory>

class TBluetoothLE;
struct TBLEDeviceInfo;
class TDeviceNotifier;
class TFTDIChipClass;
class TMyBluetoothBLSettings;
class TMyTimer;
class TZEM908ComPort;
class TCommunicationPortList;

enum class TCommUpdateProgressStates : int {
    prst_IDLE,
    prst_Wait,
    prst_END,
    prst_StartSearchPort,
    prst_SearchPortNext,
    prst_OKFoundPort,
    prst_OKFoundPortAndAdd,
    prst_OkPortIsHere,
    prst_TestPortUsedOther,
    prst_PortUsedOther,
    prst_PortOKFree,
    prst_PortDisappeared,
    prst_StartUpdateItem,
    prst_EndUpdateItem,
    prst_USBMODEMSearch,
    prst_USBMODEMUpdateSearch,
    prst_USBMODEMFound,
    prst_USBMODEMNotFound,
    prst_USBMODEMStartUpdateItem,
    prst_USBMODEMEndUpdateItem,
    prst_TestUSBModemIsVantrelModem,
    prst_VantrelModemFound,
    prst_VantrelModemNotFound,
    prst_USBMODEMFoundAndAddNewItem,
    prst_USBMODEMTestPortUsedOther,
    prst_USBMODEMPortUsedOther,
    prst_USBMODEMPortOKFree,
    prst_USBMODEMPortDisappeared,
    prst_SearchUSBAndBTPair,
    prst_SearchEndUSBAndBTPair,
    prst_TestUSBAndBTPairIsOk,
    prst_USBAndBTPairOkFound,
    prst_USBAndBTPairNotOkNotFound,
    prst_SearchBluetoothBLEDevices,
    prst_WaitSearchBluetoothBLEDevices,
    prst_SearchEndBluetoothBLEDevices,
    prst_FoundBluetoothBLEDevice,
};

enum class TBLE_DiscoveryState { tBLEDisSt_Idle, tBLEDisSt_WaitDiscoveryEnd, tBLEDisSt_WaitCancelEnd };

enum class TCPLThreadModeState { tCPLMode_Idle, tCPLMode_CreateList, tCPLMode_RefreshList };

// One build or refresh of the list, run from the main thread's event loop (see above).
class TCPLThread {
public:
    explicit TCPLThread(TCommunicationPortList* aList);
    TCPLThreadModeState ThreadModeState() const { return FThreadModeState; }
    void StartCreateList();
    void StartRefreshList(bool aCheckUsedState, bool aNotListCreateList, bool aRefreshPortSiblingsIfNeed,
        bool aRefreshBTInfoAndModemStates, bool aRefreshBLEDevicesList);
    // Drops a run that has not begun yet.
    void Cancel();

private:
    void Start();
    void Execute();

    TCommunicationPortList* FMyCommunicationPortList;
    TCPLThreadModeState FThreadModeState = TCPLThreadModeState::tCPLMode_Idle;
    bool FCheckUsedState = false;
    bool FNotListCreateList = false;
    bool FRefreshPortSiblingsIfNeed = false;
    bool FRefreshBTInfoAndModemStates = false;
    bool FRefreshBLEDevicesList = false;
    std::unique_ptr<QObject> FContext; // pending run; destroying it drops the run
};

class TCommunicationPortList : public TComponent {
public:
    using TDeviceSourceFactory = std::function<std::unique_ptr<IDeviceChangeSource>()>;

    explicit TCommunicationPortList(TComponent* AOwner);
    // For tests: the ports from aEnumerator, the chips through aChips (owned), device events from
    // aDeviceSources (null: libudev).
    TCommunicationPortList(TComponent* AOwner, const TPortEnumerator& aEnumerator,
        std::unique_ptr<TFTDIChipClass> aChips, TDeviceSourceFactory aDeviceSources);
    ~TCommunicationPortList() override;

    // ---- Entries and settings
    TCommunicationPortListItems* GetComportListItems() const { return FCommPortListItems.get(); }
    // Assigns the given entries into the own list; null or the own list is ignored.
    void SetComportListItems(TCommunicationPortListItems* Value);
    TZEM908BTPortListItems* GetZEM908BTPortListItems() const { return FZEM908BTPortListItems.get(); }
    TFTDIChipClass* GetFTDI_Chipek() const { return FFTDI_Chipek.get(); }
    bool IsRefreshUpdateProgress() const { return FRefreshUpdateProgress; }
    bool GetListCreateOk() const { return FListCreateOk; }
    bool GetAutoSelectVantrelModem() const { return FAutoSelectVtlModem; }
    void SetAutoSelectVantrelModem(bool Value) { FAutoSelectVtlModem = Value; }
    bool GetShowUsedStateATCaption() const { return FShowUsedStateATCaption; }
    void SetShowUsedStateATCaption(bool Value) { FShowUsedStateATCaption = Value; }
    const QString& GetDefaultCommPortName() const { return FDefaultComportNev; }
    void SetDefaultCommPortName(const QString& Value) { FDefaultComportNev = Value; }
    bool GetAutoBTPairSearchEnabled() const { return FAutoBTPairSearchEnabled; }
    void SetAutoBTPairSearchEnabled(bool Value) { FAutoBTPairSearchEnabled = Value; }
    bool GetEnabledAutoRefreshBLEList() const { return FEnabledRefreshBLEListATCompList; }
    void SetEnabledAutoRefreshBLEList(bool Value) { FEnabledRefreshBLEListATCompList = Value; }
    // True only while the flag is on and a notifier exists; writing true creates the notifier for serial
    // ports, false frees it.
    bool GetAutoCheckDeviceArriveOrRemove() const;
    void SetAutoCheckDeviceArriveOrRemove(bool Value);
    bool GetEventOnDeviceArriveOrRemove() const { return FEventOnDeviceArriveOrRemove; }
    void SetEventOnDeviceArriveOrRemove(bool Value) { FEventOnDeviceArriveOrRemove = Value; }
    bool GetAutoRefreshComportListDeviceArriveOrRemove() const { return FAutoRefreshComportListDeviceArriveOrRemove; }
    void SetAutoRefreshComportListDeviceArriveOrRemove(bool Value)
    {
        FAutoRefreshComportListDeviceArriveOrRemove = Value;
    }
    TCommUpdateProgressStates GetProgressState() const { return FProgressState; }
    TCPLThread* GetBackThread() const { return FMyBackSzal.get(); }

    // ---- Lookups (exact port names)
    QString GetFirstUnUsedComportName() const;
    QString GetFirstUnUsedVantrelModemComportName() const;
    QString GetFirstUnUsedVantrelBTModemComportName() const;
    QString GetFirstUnUsedVantrelBLEModemComportName() const;
    QString GetFirstUnUsedVantrelSpecInterfaceComportName() const;
    QString GetFirstUnUsedComportNameBySubTypeID(int aSubTypeID) const;
    bool ComportNameIsUsed(const QString& aComportName) const;
    bool SetComportNameUsedState(const QString& aComportName, bool aUsedState);
    // -2 without an entry.
    int GetSubTypeIDByComportName(const QString& aComportName) const;
    void SetDTRBlinking(const QString& aPortName, bool aBlinkDTROnOffState);

    // ---- Links
    void RegisterEventLink(TCommPortListEventLink* aEventLink) { FEventLinksList.Register(aEventLink); }
    void UnRegisterEventLink(TCommPortListEventLink* aEventLink) { FEventLinksList.Unregister(aEventLink); }

    // ---- Update bracket and progress
    void BeginUpdateCommList();
    void EndUpdateCommList();
    void ResetUpdateCommList();
    void SetProgressState(TCommUpdateProgressStates s);
    QString GetProgressStateText(TCommUpdateProgressStates s);

    // ---- Build and refresh (each does nothing while an update runs)
    void CreateComportListAndRefreshUSBModemToList();
    void RefreshComportListAndUSBModemToList(bool aCheckUsedState, bool aNotListCreateList,
        bool aRefreshPortSiblingsIfNeed, bool aRefreshBTInfoAndModemStates, bool aRefreshBLEDevicesList);
    void CreateComportListAndRefreshUSBModemToListWithThread();
    void RefreshComportListAndUSBModemToListWithThread(bool aCheckUsedState, bool aNotListCreateList,
        bool aRefreshPortSiblingsIfNeed, bool aRefreshBTInfoAndModemStates, bool aRefreshBLEDevicesList);
    bool CreateComportList(bool aCheckUsedState);
    bool RefreshComportList(bool aCheckUsedState, bool aNotListCreateList);
    void RefreshUSBModemList();
    // Another program holds the port: it cannot be opened.
    bool PortIsUsedByOther(const QString& aName);
    // Why a port cannot be opened: another program holds it, or the user may not open it (on Linux, not a
    // member of the dialout group) -- which the entry's caption and the log say apart.
    enum class TPortOpenTest { Free, UsedByOther, PermissionDenied };
    TPortOpenTest TestPortOpen(const QString& aName);
    // How the open test asks whether the user may read and write a device file: 0 when allowed, else the
    // error number. The system's access check unless replaced (tests running as root replace it).
    using TPortAccessCheck = std::function<int(const QString& aPath)>;
    void SetPortAccessCheck(TPortAccessCheck Value) { FPortAccessCheck = std::move(Value); }

    // ---- Ports a user names (pseudo-terminals, socat/ser2net links, tty0tty ends: in no system list)
    // Lists the device at aPath (an existing character device, symbolic links followed) as an entry of
    // its own kind, now and in every later build; false with the reason in aError otherwise. The paths of
    // the LEVRA_EXTRA_PORTS variable are taken this way when the list is made.
    bool AddUserPort(const QString& aPath, QString* aError = nullptr);
    const QStringList& GetUserPorts() const { return FUserPorts; }
    // Where the list writes what the user should know about a port (a permission refused); not owned.
    void SetLogSink(ILogSink* Value) { FLogSink = Value; }

    // ---- Bluetooth side (TCommunicationPortListBluetooth.cpp)
    // The maker's modems the computer has paired as Bluetooth serial devices (BlueZ's paired devices
    // bound to rfcomm ports count as paired), tested for an answer, each USB
    // ZEM908 paired with its own Bluetooth serial port (the entries' siblings), and the Bluetooth LE
    // devices a discovery finds, of which the paired ones join the main entries.
    //
    // The modem tests wait for the modem while the event loop runs (timers, port reads, radio events).
    // Meanwhile build requests are ignored (an update runs), a second test or pairing does not start, and
    // a list freed from inside the wait is left at once: nothing of it is touched afterwards.
    TCommunicationPortListItems* GetBLECommPortListItems() const { return FBLECommPortListItems.get(); }
    TMyBluetoothBLSettings* GetBluetoothBLSettings() const { return FBluetoothBLSettings.get(); }
    // Copies the given settings into the list's own.
    void SetBluetoothBLSettings(TMyBluetoothBLSettings* Value);
    // The modem port of the Bluetooth tests (its command timings may be set).
    TZEM908ComPort* GetBTPairSearchPort() const { return FtempComportBTPairSearch.get(); }
    bool IsBLEDiscoveryRunning() const { return FDiscoveringIsProgress; }

    // Fills aFoundDevicesList with the paired devices whose name contains aSearchBTName and that have a
    // Bluetooth serial port (a device with two ports gives two entries), then, when asked, with the
    // Bluetooth LE devices of a discovery whose name contains it. The number found, or -1 (no list), -2
    // (no paired-device reader), -3 (the pairings could not be read), -4 (the discovery did not run).
    int FindBlueToothDevices(const QString& aSearchBTName, TZEM908BTPortListItems* aFoundDevicesList, bool aClearList,
        bool aSearchBLEDevicesEnabled);
    int FindBlueToothDevicesInRegistry(const QString& aSearchBTName, TZEM908BTPortListItems* aList, bool aClearList);
    int FindBLEDevices(const QString& aSearchName, TZEM908BTPortListItems* aList, bool aExact, bool aClear);
    // Marks the entries of paired Bluetooth serial modems and tests whether each new one answers.
    void RefreshBlueToothPortInfos();
    // The paired Bluetooth LE entries into the main entries (a full copy each); others leave them.
    void MergeBLEListToList();
    // Pairs each new USB ZEM908 with the Bluetooth serial port its module greets on.
    void RefreshBlueToothComportPairList();
    // A Bluetooth LE discovery alone, inside one update (ignored while an update runs).
    void RefreshBLEListToList();
    // Starts a Bluetooth LE discovery; with aWait returns when it has ended. False when none started.
    bool RefreshBLEDevices(bool aWait);

    // ---- Device arrival and removal (the device notifier's port events)
    void DevicePortArrive(const QString& aName);
    void DevicePortRemove(const QString& aName);

    TNotifyEvent OnStartUpdateCommList;
    TNotifyEvent OnEndUpdateCommList;
    TCommListUpdateProgressEvent OnUpdateProgressCommList;
    TNotifyEvent OnDevicesArrived;
    TNotifyEvent OnDevicesRemoved;
    TCommListPortArriveRemoveEvent OnDevicesPortArrived;
    TCommListPortArriveRemoveEvent OnDevicesPortRemoved;

private:
    friend class TCPLThread;
    void ApplyUSBModemList();
    void ApplyRow(TCommunicationPortListItem* aItem, int aRow);
    QString FormatBTCaption(const QString& aTemplate, const QString& aPort) const;
    void CreateBackThread();
    void AddScannedPort(const TSerialPortInfo& aPort, bool aCheckUsedState, bool aRefreshing);
    void MarkOpenTest(TCommunicationPortListItem* aItem, TPortOpenTest aResult);
    void AddUserPorts(bool aCheckUsedState, bool aRefreshing);
    // Every serial port found, the user's ports and the Bluetooth modules into the list, with the progress
    // states of a scan (a refresh also reports each port found). False when the list was freed meanwhile:
    // the caller must then leave without touching it.
    bool ScanAllPorts(bool aCheckUsedState, bool aRefreshing);
    // False when the list went away during the refresh it ran.
    bool NotifyDevices(bool aArrived, const QString& aName);
    std::unique_ptr<TZEM908ComPort> NewTempPort();
    static std::unique_ptr<TMyTimer> NewPortListTimer(int aInterval, std::function<void()> aTick);
    // Bluetooth side.
    bool WaitWhileModemBusy(TZEM908ComPort* aPort);
    void StartSafetyTimer(int aSeconds, uint16_t aID);
    void StopSafetyTimer(uint16_t aID);
    bool TestBTModemStatus(const QString& aPortName, int aSubTypeID, bool& aAnswered);
    bool ApplyBTModemRow(TCommunicationPortListItem* aItem, const QString& aBTName, int aRow);
    bool PairUsbModem(const QString& aUsbPort, int aSubTypeID, TCommunicationPortListItems& aBTCopies);
    bool FindBTPortOfUsbModem(
        const QString& aUsbPort, int aSubTypeID, const TCommunicationPortListItem* aBT, bool& aConnected, bool& aFound);
    TBluetoothLE* EnsureBluetoothLE();
    bool StartBLEDiscovery();
    void StartDiscoveryTimer(TBLE_DiscoveryState aState);
    void DiscoveryTimerTick();
    void EndBLEDiscoveryUpdate();
    void BluetoothLEEndDiscoverDevices(const QList<TBLEDeviceInfo>& aDevices);
    void FillBLEEntries(const QList<TBLEDeviceInfo>& aDevices);

    // The modem ports of the open test, the DTR blink and the Bluetooth pairing search; declared first so
    // that they go last, after everything that may still use them.
    std::unique_ptr<TZEM908ComPort> FtempComportOpenTest;
    std::unique_ptr<TZEM908ComPort> FtempComportDTRBlink;
    std::unique_ptr<TZEM908ComPort> FtempComportBTPairSearch;
    std::unique_ptr<TCPLThread> FMyBackSzal;
    bool FDestroyProgress = false;
    TEventLinkList<TCommPortListEventLink> FEventLinksList;
    TCommUpdateProgressStates FProgressState = TCommUpdateProgressStates::prst_IDLE;
    QString FLastProgressMessage;
    std::unique_ptr<TCommunicationPortListItems> FCommPortListItems;
    bool FListCreateOk = false;
    bool FRefreshUpdateProgress = false;
    bool FAutoSelectVtlModem = true;
    bool FShowUsedStateATCaption = true;
    TUpdateCount FUpdate;
    QString FDefaultComportNev;
    std::unique_ptr<TFTDIChipClass> FFTDI_Chipek;
    bool FRefreshUsbFTDIChipListProgress = false;
    std::unique_ptr<TZEM908BTPortListItems> FZEM908BTPortListItems;
    bool FKenyszeritettPortOsszerendelesBe = false;
    bool FAutoBTPairSearchEnabled = true;
    std::unique_ptr<TDeviceNotifier> FDeviceNotifier;
    bool FAutoCheckDeviceArriveOrRemove = true;
    bool FEventOnDeviceArriveOrRemove = true;
    bool FAutoRefreshComportListDeviceArriveOrRemove = false;
    QString FLastArrivedDevPortName;
    QString FLastRemovedDevPortName;
    bool FEnabledRefreshBLEListATCompList = true;
    int32_t FFoundedDeviceCount = 0;
    TPortEnumerator FEnumerator;
    TDeviceSourceFactory FDeviceSources;
    QStringList FUserPorts;
    TPortAccessCheck FPortAccessCheck;
    ILogSink* FLogSink = nullptr;
    // Bluetooth side.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true); // expires with the list
    std::unique_ptr<TMyTimer> FSafetyTimer;
    bool FSafetyTimerTimeOut = false;
    uint16_t FSafetryTimerPrcID = 0;
    bool FRefreshBTPortOsszerendelesProgress = false;
    bool FBTPairSearchFailed = false; // the pair-search port reported an error for its command
    std::unique_ptr<IBluetoothPairings> FBluetoothPairings;
    std::unique_ptr<TMyBluetoothBLSettings> FBluetoothBLSettings;
    std::unique_ptr<TBluetoothLE> FBluetoothLE;
    bool FDiscoveringIsProgress = false;
    std::unique_ptr<TCommunicationPortListItems> FBLECommPortListItems;
    std::unique_ptr<TMyTimer> FDiscoveryTimer;
    TBLE_DiscoveryState FDiscoveryTimerState = TBLE_DiscoveryState::tBLEDisSt_Idle;
};
