/*
 * Runs the life, the lookups and the update reporting of the list of modem ports. Construction
 * sets up the timers, the temporary modem ports, the device notifier and the runner that puts a
 * build onto the event loop. A build request stores its mode and flags, waits for the next turn of
 * the loop and then calls back into the list. Progress travels inside a begin and end bracket: the
 * outermost begin raises the update flag, state changes are reported while it is up, and the last
 * end lowers it and tells the observers. The name lookups search the list's main entries.
 */
#include "transport/TCommunicationPortList.h"

#include "foundation/TMyTimer.h"
#include "transport/CompatibleModemTable.h"
#include "transport/TBluetoothLE.h"
#include "transport/TDeviceNotifier.h"
#include "transport/TFTDIChipClass.h"
#include "transport/TMyBluetoothBLSettings.h"
#include "transport/TZEM908ComPort.h"

#include <QTimer>

namespace {

using S = TCommUpdateProgressStates;

// Texts of the progress states, by state number; state 1 repeats the last text, 36 carries a count.
const char* const ProgressTexts[]
    = { "", "", "End Search/Update Communication port list.", "Start Search Communication ports...",
          "Ok, Search Next port item...", "Ok, Found port...", "Ok, Found port and add to list...",
          "Ok, port is Here...", "Ok, test port used other program...", "Yes, port used other programs",
          "No, port is free...", "Port disappeared", "Start update", "End update", "Start Search USB Modems...",
          "Start Update USB Modems list...", "Ok, Found USB Modems", "Not Found USB Modem", "Start update item",
          "End update item", "Test, modem is compatible Modem...", "Yes, this USB modem is compatible Modem",
          "No, this USB modem is not compatible Modem", "New added...", "Test port used other...", "Port used other.",
          "Port OK, free", "Port disappeared", "Start search USB-BT modem pair...", "End search", "Test USB-BT pair...",
          "USB-BT pair ok", "USB-BT pair not found", "Start search BLE bluetooth devices...",
          "Wait search BLE bluetooth devices...", "End search (BLE devices)", "Found Bluetooth BLEDevice (Count: " };

} // namespace

// ---- TCPLThread

TCPLThread::TCPLThread(TCommunicationPortList* aList)
    : FMyCommunicationPortList(aList)
{
}

void TCPLThread::StartCreateList()
{
    // A request made while a run is pending or executing is dropped, not queued: the mode leaves
    // Idle here and returns to it only at the end of the run or on Cancel.
    if (FThreadModeState != TCPLThreadModeState::tCPLMode_Idle || !FMyCommunicationPortList)
        return;
    FThreadModeState = TCPLThreadModeState::tCPLMode_CreateList;
    Start();
}

void TCPLThread::StartRefreshList(bool aCheckUsedState, bool aNotListCreateList, bool aRefreshPortSiblingsIfNeed,
    bool aRefreshBTInfoAndModemStates, bool aRefreshBLEDevicesList)
{
    if (FThreadModeState != TCPLThreadModeState::tCPLMode_Idle || !FMyCommunicationPortList)
        return;
    // The run starts later, so its arguments are kept in fields. The idle check above keeps a
    // second request from overwriting the flags of a run that still needs them.
    FCheckUsedState = aCheckUsedState;
    FNotListCreateList = aNotListCreateList;
    FRefreshPortSiblingsIfNeed = aRefreshPortSiblingsIfNeed;
    FRefreshBTInfoAndModemStates = aRefreshBTInfoAndModemStates;
    FRefreshBLEDevicesList = aRefreshBLEDevicesList;
    FThreadModeState = TCPLThreadModeState::tCPLMode_RefreshList;
    Start();
}

void TCPLThread::Start()
{
    // The callback is bound to this context object, so destroying the context before the loop's
    // next turn drops the call. That makes the captured this pointer valid whenever the callback
    // does run.
    FContext = std::make_unique<QObject>();
    QTimer::singleShot(0, FContext.get(), [this] { Execute(); });
}

void TCPLThread::Cancel()
{
    // Dropping the context removes a callback not yet delivered, and the idle mode lets the next
    // request in at once.
    FContext.reset();
    FThreadModeState = TCPLThreadModeState::tCPLMode_Idle;
}

void TCPLThread::Execute()
{
    TCommunicationPortList* list = FMyCommunicationPortList;
    const TCPLThreadModeState mode = FThreadModeState;
    // The list (and this run with it) may be freed while a modem test waits: then nothing is touched.
    const std::weak_ptr<bool> alive = list->FAlive;
    try {
        if (mode == TCPLThreadModeState::tCPLMode_CreateList)
            list->CreateComportListAndRefreshUSBModemToList();
        else if (mode == TCPLThreadModeState::tCPLMode_RefreshList)
            list->RefreshComportListAndUSBModemToList(FCheckUsedState, FNotListCreateList, FRefreshPortSiblingsIfNeed,
                FRefreshBTInfoAndModemStates, FRefreshBLEDevicesList);
    } catch (const std::exception&) {
        // A failed run leaves the list as far as it came; the bracket is closed below.
        if (!alive.expired())
            list->ResetUpdateCommList();
    }
    // Reached after a failed run too; otherwise the mode would stay busy and later requests would
    // be refused.
    if (!alive.expired())
        FThreadModeState = TCPLThreadModeState::tCPLMode_Idle;
}

// ---- TCommunicationPortList: life

TCommunicationPortList::TCommunicationPortList(TComponent* AOwner)
    : TCommunicationPortList(AOwner, TPortEnumerator(), std::make_unique<TFTDIChipClass>(nullptr), nullptr)
{
}

TCommunicationPortList::TCommunicationPortList(TComponent* AOwner, const TPortEnumerator& aEnumerator,
    std::unique_ptr<TFTDIChipClass> aChips, TDeviceSourceFactory aDeviceSources)
    : TComponent(AOwner)
    , FCommPortListItems(std::make_unique<TCommunicationPortListItems>(this))
    , FFTDI_Chipek(std::move(aChips))
    , FZEM908BTPortListItems(std::make_unique<TZEM908BTPortListItems>(this))
    , FEnumerator(aEnumerator)
    , FDeviceSources(std::move(aDeviceSources))
    , FBLECommPortListItems(std::make_unique<TCommunicationPortListItems>(this))
{
    // The settings must exist before the discovery timer is made below, because its interval is
    // read from them.
    FBluetoothBLSettings.reset(NewObject<TMyBluetoothBLSettings>(nullptr));
    FBluetoothBLSettings->SetMaxDiscoveryTimeInMiliSec(TMyBluetoothBLSettings::DefaultMaxDiscoveryTimeInMiliSec);
    // Works as a one-shot of 60000 ms: the tick switches the timer off and leaves a flag behind
    // for a waiting loop to find.
    FSafetyTimer = NewPortListTimer(60000, [this] {
        FSafetyTimer->SetEnabled(false);
        FSafetyTimerTimeOut = true;
    });
    FDiscoveryTimer
        = NewPortListTimer(FBluetoothBLSettings->GetMaxDiscoveryTimeInMiliSec(), [this] { DiscoveryTimerTick(); });
    // The chips get the same enumerator as the list, so both see one set of ports; this matters
    // when another enumerator is handed in.
    FFTDI_Chipek->SetEnumerator(aEnumerator);
    FtempComportOpenTest = NewTempPort();
    FtempComportDTRBlink = NewTempPort();
    FtempComportBTPairSearch = NewTempPort();
    // The error arrives through a callback, so it is only noted in a flag that the pairing search
    // can look at.
    FtempComportBTPairSearch->OnCommandEngineError
        = [this](TObject*, TCommandSendError) { FBTPairSearchFailed = true; };
    FAutoCheckDeviceArriveOrRemove = false;
    SetAutoCheckDeviceArriveOrRemove(true);
    CreateBackThread();
    // Only the paths are remembered here, each once: a path given twice in the extra ports is
    // added the first time and skipped the second.
    for (const QString& path : TPortEnumerator::ExtraPortPaths())
        if (!FUserPorts.contains(path))
            FUserPorts << path;
}

std::unique_ptr<TMyTimer> TCommunicationPortList::NewPortListTimer(int aInterval, std::function<void()> aTick)
{
    auto timer = std::make_unique<TMyTimer>(nullptr);
    // The timer is handed out switched off; the code that starts a wait has to enable it.
    timer->SetEnabled(false);
    // The waits that hear these timers run on the main thread, which serves the timer itself.
    timer->SetThreaded(false);
    timer->SetInterval(static_cast<uint32_t>(aInterval));
    timer->SetOnTimer([Tick = std::move(aTick)](TObject*) { Tick(); });
    return timer;
}

std::unique_ptr<TZEM908ComPort> TCommunicationPortList::NewTempPort()
{
    auto port = std::make_unique<TZEM908ComPort>(this);
    port->SetCommandSendSettings({ TCommandSendSetting::CmdSendSet_OpenPortAutoIfNotOpen,
        TCommandSendSetting::CmdSendSet_ClosePortAutoAfterSendFinish,
        TCommandSendSetting::CmdSendSet_BTClosePortAutoAfterSendFinish });
    port->SetDTRChangeDisabled(false);
    port->OnException = [](TObject*, TComExceptions, const QString&, int, const QString&) {};
    return port;
}

TCommunicationPortList::~TCommunicationPortList()
{
    Destroying();
    // Links hear of the end first, while the list's members still exist and can be asked. The flag
    // keeps this notice to a single firing.
    if (!FDestroyProgress) {
        FDestroyProgress = true;
        FEventLinksList.Fire(&TCommPortListEventLink::GetOnBeforeDestroy, static_cast<TObject*>(this));
    }
    // A modem test or discovery waiting further up the stack sees the list gone and touches nothing more.
    FAlive.reset();
    FDeviceNotifier.reset();
    // A run that has not begun is dropped; nothing the run uses is freed before this point.
    FMyBackSzal.reset();
    FSafetyTimer->SetEnabled(false);
    FDiscoveryTimer->SetEnabled(false);
    if (FBluetoothLE) {
        // The handler is detached before the cancel, so an end report caused by cancelling cannot
        // call into a list that is being destroyed.
        FBluetoothLE->OnEndDiscoverDevices = nullptr;
        if (FDiscoveringIsProgress)
            FBluetoothLE->CancelDiscovery();
    }
}

void TCommunicationPortList::CreateBackThread()
{
    if (!FMyBackSzal)
        FMyBackSzal = std::make_unique<TCPLThread>(this);
}

void TCommunicationPortList::SetComportListItems(TCommunicationPortListItems* Value)
{
    if (Value && Value != FCommPortListItems.get())
        FCommPortListItems->Assign(Value);
}

bool TCommunicationPortList::GetAutoCheckDeviceArriveOrRemove() const
{
    return FAutoCheckDeviceArriveOrRemove && FDeviceNotifier;
}

void TCommunicationPortList::SetAutoCheckDeviceArriveOrRemove(bool Value)
{
    // Returns early only when both the flag and the presence of a notifier match Value. With the
    // flag true but no notifier, writing true still goes on and creates one.
    if (Value == FAutoCheckDeviceArriveOrRemove && (static_cast<bool>(FDeviceNotifier) == Value))
        return;
    FAutoCheckDeviceArriveOrRemove = Value;
    // The old notifier goes before a new one is made, so two never report the same port event side
    // by side.
    FDeviceNotifier.reset();
    if (!Value)
        return;
    // The notifier watches serial ports; its change source comes from the factory when one was
    // given, else the notifier picks its own.
    const QString kind = QLatin1String(TDeviceNotifier::SerialPortClass);
    FDeviceNotifier = FDeviceSources ? std::make_unique<TDeviceNotifier>(kind, FDeviceSources())
                                     : std::make_unique<TDeviceNotifier>(kind);
    // Device-interface events are heard but need nothing: the port events carry the names.
    FDeviceNotifier->OnDeviceArrive = [](TObject*, const QString&) {};
    FDeviceNotifier->OnDeviceRemove = [](TObject*, const QString&) {};
    FDeviceNotifier->OnDevicePortArrive = [this](TObject*, const QString& name) { DevicePortArrive(name); };
    FDeviceNotifier->OnDevicePortRemove = [this](TObject*, const QString& name) { DevicePortRemove(name); };
}

// ---- Lookups

QString TCommunicationPortList::GetFirstUnUsedComportName() const
{
    // The default port comes first, with three outcomes: listed and free, it is returned; not
    // listed, it is returned as it stands; listed but used, held elsewhere or disabled, the search
    // below chooses another port.
    if (!FDefaultComportNev.isEmpty()) {
        const TCommunicationPortListItem* item = FCommPortListItems->FoundItemByComportNev(FDefaultComportNev);
        if (item && !item->GetUsed() && !item->GetOutUsed() && !item->GetDisabled())
            return item->GetComportNev();
        // A default the system does not list (a port the user named in the settings) stays the default
        // rather than being silently replaced by the first listed port.
        if (!item)
            return FDefaultComportNev;
    }
    const TCommunicationPortListItem* item = nullptr;
    // With automatic selection on, the maker's modems are tried first; the general modem search
    // runs when that finds none or the option is off. Nothing free gives an empty name.
    if (FAutoSelectVtlModem)
        item = FCommPortListItems->GetFirstUnUsedVantrelModemItem();
    if (!item)
        item = FCommPortListItems->GetFirstUnUsedModemItem();
    return item ? item->GetComportNev() : QString();
}

namespace {
QString NameOf(const TCommunicationPortListItem* item)
{
    // A search without a hit gives null, which becomes an empty name for the callers below.
    return item ? item->GetComportNev() : QString();
}
} // namespace

QString TCommunicationPortList::GetFirstUnUsedVantrelModemComportName() const
{
    return NameOf(FCommPortListItems->GetFirstUnUsedVantrelModemItem());
}

QString TCommunicationPortList::GetFirstUnUsedVantrelBTModemComportName() const
{
    return NameOf(FCommPortListItems->GetFirstUnUsedVantrelBTModemItem());
}

QString TCommunicationPortList::GetFirstUnUsedVantrelBLEModemComportName() const
{
    return NameOf(FCommPortListItems->GetFirstUnUsedVantrelBLEModemItem());
}

QString TCommunicationPortList::GetFirstUnUsedVantrelSpecInterfaceComportName() const
{
    return NameOf(FCommPortListItems->GetFirstUnUsedVantrelSpecInterfaceItem());
}

QString TCommunicationPortList::GetFirstUnUsedComportNameBySubTypeID(int aSubTypeID) const
{
    return NameOf(FCommPortListItems->GetFirstUnUsedModemItemBySubTypeID(aSubTypeID));
}

bool TCommunicationPortList::ComportNameIsUsed(const QString& aComportName) const
{
    const TCommunicationPortListItem* item = FCommPortListItems->FoundItemByComportNev(aComportName);
    return item && item->GetUsed();
}

bool TCommunicationPortList::SetComportNameUsedState(const QString& aComportName, bool aUsedState)
{
    TCommunicationPortListItem* item = FCommPortListItems->FoundItemByComportNev(aComportName);
    if (item)
        item->SetUsed(aUsedState);
    // Tells whether the port has an entry, not whether its state changed: setting a used port to
    // used again still gives true.
    return item != nullptr;
}

int TCommunicationPortList::GetSubTypeIDByComportName(const QString& aComportName) const
{
    const TCommunicationPortListItem* item = FCommPortListItems->FoundItemByComportNev(aComportName);
    return item ? item->GetSubTypeID() : -2;
}

void TCommunicationPortList::SetDTRBlinking(const QString& aPortName, bool aBlinkDTROnOffState)
{
    // Any earlier blinking stops first, whatever is asked, so moving from one port to another
    // leaves only the new one blinking.
    FtempComportDTRBlink->FlashingDTROff();
    if (!aBlinkDTROnOffState)
        return;
    const TCommunicationPortListItem* item = FCommPortListItems->FoundItemByComportNev(aPortName);
    // Blinking drives the port's DTR line, so it starts only on an entry that neither this program
    // nor another one is using. An unknown name just leaves the blinking off.
    if (item && item->GetVtlUSBModem() && item->GetTypeID() == 100 && !item->GetUsed() && !item->GetOutUsed())
        FtempComportDTRBlink->FlashingDTROn(aPortName, 150);
}

// ---- Update bracket and progress

void TCommunicationPortList::BeginUpdateCommList()
{
    // Only the outermost begin is announced. Two nested begins followed by two ends give one start
    // event and one end event. The flag goes up before the events, so a handler that asks already
    // sees an update running.
    if (!FUpdate.Active() || !FRefreshUpdateProgress) {
        FRefreshUpdateProgress = true;
        FEventLinksList.Fire(&TCommPortListEventLink::OnStartUpdateCommList, static_cast<TObject*>(this));
        CallEvent(OnStartUpdateCommList, this);
    }
    FUpdate.Begin();
}

void TCommunicationPortList::EndUpdateCommList()
{
    // An end without a begin reports like the last end.
    FUpdate.End();
    if (FUpdate.Active())
        return;
    // Lowered before the end events, so a handler may ask for the next build, which would be
    // ignored while the flag is up.
    FRefreshUpdateProgress = false;
    FEventLinksList.Fire(&TCommPortListEventLink::OnEndUpdateCommList, static_cast<TObject*>(this));
    CallEvent(OnEndUpdateCommList, this);
}

void TCommunicationPortList::ResetUpdateCommList()
{
    // Closes the bracket whatever its depth, for a run that broke off between begin and end. The
    // list counts as created if it holds at least one entry, and only then is the end event sent.
    FRefreshUpdateProgress = false;
    FUpdate.Reset();
    FListCreateOk = FCommPortListItems->Count() > 0;
    if (!FListCreateOk)
        return;
    FEventLinksList.Fire(&TCommPortListEventLink::OnEndUpdateCommList, static_cast<TObject*>(this));
    CallEvent(OnEndUpdateCommList, this);
}

void TCommunicationPortList::SetProgressState(TCommUpdateProgressStates s)
{
    // The state is stored even outside an update, where GetProgressState can still read it;
    // observers are told only inside one.
    FProgressState = s;
    if (!FRefreshUpdateProgress)
        return;
    // Fetched once and shared, so the links and the list's own event get the same text.
    const QString text = GetProgressStateText(s);
    FEventLinksList.Fire(&TCommPortListEventLink::OnUpdateProgressCommList, static_cast<TObject*>(this), text, s);
    CallEvent(OnUpdateProgressCommList, this, text, s);
}

QString TCommunicationPortList::GetProgressStateText(TCommUpdateProgressStates s)
{
    const int n = static_cast<int>(s);
    // Must come before the lookup, because it keeps the remembered text; the other paths replace
    // it. A call with another state therefore changes what the next wait state shows.
    if (s == S::prst_Wait)
        return FLastProgressMessage;
    // A number outside the table gives an empty text and also clears the remembered one, which
    // keeps the array index below in range.
    if (n < 0 || n > static_cast<int>(S::prst_FoundBluetoothBLEDevice))
        return FLastProgressMessage = QString();
    QString text = QString::fromLatin1(ProgressTexts[n]);
    // The table text ends in an open bracket that is closed here: with a count of 3 the result is
    // "Found Bluetooth BLEDevice (Count: 3)".
    if (s == S::prst_FoundBluetoothBLEDevice)
        text += QString::number(FFoundedDeviceCount) + ")";
    return FLastProgressMessage = text;
}
