// Building and refreshing the port list: the serial ports from the port enumerator, the open test, the
// modems recognised on FTDI chips, and the reaction to ports that arrive or leave.

#include "transport/CompatibleModemTable.h"
#include "transport/TCommunicationPortList.h"
#include "transport/TFTDIChipClass.h"
#include "transport/TZEM908ComPort.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <unistd.h>

namespace {
using S = TCommUpdateProgressStates;
using Item = TCommunicationPortListItem;
} // namespace

// The serial pass must run before the USB pass, because ApplyUSBModemList matches each FTDI chip
// to an entry by port name and adds an entry of its own when it finds none. The outer Begin/End
// pair spans both passes, each of which also opens its own pair.
void TCommunicationPortList::CreateComportListAndRefreshUSBModemToList()
{
    if (FRefreshUpdateProgress)
        return;
    // The weak pointer sits on the stack, so it can still be asked after a call below has led to
    // this list being destroyed. Once it has expired no member may be touched, which is why those
    // returns skip even EndUpdateCommList.
    const std::weak_ptr<bool> alive = FAlive;
    BeginUpdateCommList();
    CreateComportList(true);
    if (alive.expired())
        return;
    RefreshUSBModemList();
    if (alive.expired())
        return;
    EndUpdateCommList();
}

void TCommunicationPortList::RefreshComportListAndUSBModemToList(bool aCheckUsedState, bool aNotListCreateList,
    bool aRefreshPortSiblingsIfNeed, bool aRefreshBTInfoAndModemStates, bool aRefreshBLEDevicesList)
{
    if (FRefreshUpdateProgress)
        return;
    BeginUpdateCommList();
    FKenyszeritettPortOsszerendelesBe = aRefreshPortSiblingsIfNeed;
    // Only entries already listed need this; those added by the scan below start with the mark
    // cleared.
    if (aRefreshBTInfoAndModemStates)
        FCommPortListItems->SetAllItemTestRefreshCompletedState(false);
    const std::weak_ptr<bool> alive = FAlive;
    RefreshComportList(aCheckUsedState, aNotListCreateList);
    if (alive.expired())
        return;
    RefreshUSBModemList();
    if (alive.expired())
        return;
    // Bluetooth LE devices are refreshed last, and only when both the list's own switch and the
    // caller's argument allow it.
    if (FEnabledRefreshBLEListATCompList && aRefreshBLEDevicesList)
        RefreshBLEDevices(true);
    if (alive.expired())
        return;
    EndUpdateCommList();
}

void TCommunicationPortList::CreateComportListAndRefreshUSBModemToListWithThread()
{
    if (FRefreshUpdateProgress)
        return;
    CreateBackThread();
    FMyBackSzal->StartCreateList();
}

void TCommunicationPortList::RefreshComportListAndUSBModemToListWithThread(bool aCheckUsedState,
    bool aNotListCreateList, bool aRefreshPortSiblingsIfNeed, bool aRefreshBTInfoAndModemStates,
    bool aRefreshBLEDevicesList)
{
    if (FRefreshUpdateProgress)
        return;
    CreateBackThread();
    // Five bool arguments in a row: they follow the parameter order of
    // RefreshComportListAndUSBModemToList, and a swapped pair would still compile.
    FMyBackSzal->StartRefreshList(aCheckUsedState, aNotListCreateList, aRefreshPortSiblingsIfNeed,
        aRefreshBTInfoAndModemStates, aRefreshBLEDevicesList);
}

bool TCommunicationPortList::PortIsUsedByOther(const QString& aName)
{
    // Permission denied also counts as used here, since the answer is true for every result but
    // Free. Code that must tell the two apart calls TestPortOpen.
    return TestPortOpen(aName) != TPortOpenTest::Free;
}

// The access rights are checked first, and only a port that is not refused there is really opened.
// The open uses the shared FtempComportOpenTest object, which is closed again before the result is
// returned, so that the test does not keep the port occupied.
TCommunicationPortList::TPortOpenTest TCommunicationPortList::TestPortOpen(const QString& aName)
{
    if (aName.isEmpty())
        return TPortOpenTest::Free;
    // Both branches give 0 for access granted or an errno value. FPortAccessCheck, when set,
    // replaces the system call; access() itself reports failure as -1, with the cause in errno.
    const int denied = FPortAccessCheck
        ? FPortAccessCheck(aName)
        : (::access(QFile::encodeName(aName).constData(), R_OK | W_OK) == 0 ? 0 : errno);
    // Only these two codes mean missing rights. Another error, such as ENOENT for a missing port,
    // goes on to the open attempt below, which then decides the result.
    if (denied == EACCES || denied == EPERM)
        return TPortOpenTest::PermissionDenied;
    bool used = false;
    try {
        FtempComportOpenTest->SetPort(aName);
        // Free needs both a successful Open and a connected port; an exception from either step
        // counts as used.
        used = !FtempComportOpenTest->Open() || !FtempComportOpenTest->GetConnected();
    } catch (const std::exception&) {
        used = true;
    }
    // Closing has its own try block so that an exception here cannot change the result already
    // held in "used".
    try {
        if (FtempComportOpenTest->GetConnected())
            FtempComportOpenTest->Close();
    } catch (const std::exception&) {
        // A fault while closing the test port says nothing about the port's user.
    }
    return used ? TPortOpenTest::UsedByOther : TPortOpenTest::Free;
}

// A port the user may not open is held by nobody else: the entry says so, and the log says what to do.
void TCommunicationPortList::MarkOpenTest(TCommunicationPortListItem* aItem, TPortOpenTest aResult)
{
    // A free result leaves the entry as it is. OutUsed and AccessDenied from an earlier test are
    // not cleared here, so AddScannedPort resets them before it calls this.
    if (aResult == TPortOpenTest::Free) {
        SetProgressState(S::prst_PortOKFree);
        return;
    }
    // Set for a denied port too, so that IsFree rejects the entry and a refresh with
    // aCheckUsedState tests it again.
    aItem->SetOutUsed(true);
    SetProgressState(S::prst_PortUsedOther);
    if (aResult != TPortOpenTest::PermissionDenied)
        return;
    aItem->SetAccessDenied(true);
    // A port that is still denied comes through here again at a later refresh; the test keeps the
    // suffix from being appended twice.
    if (!aItem->GetCaption().endsWith(QLatin1String(PermissionDeniedCaption)))
        aItem->SetCaption(aItem->GetCaption() + QLatin1String(PermissionDeniedCaption));
    if (FLogSink)
        FLogSink->Add_Log(QStringLiteral("ERR"),
            QStringLiteral("Permission denied on %1: the user is not in the dialout group (or the group that "
                           "owns the port).")
                .arg(aItem->GetComportNev()));
}

bool TCommunicationPortList::AddUserPort(const QString& aPath, QString* aError)
{
    TSerialPortInfo info;
    // The path is checked before it is remembered, so a rejected one never enters FUserPorts and
    // later scans do not try it.
    if (!TPortEnumerator::UserPort(aPath, info, aError))
        return false;
    if (!FUserPorts.contains(aPath))
        FUserPorts << aPath;
    BeginUpdateCommList();
    // Passing true for aRefreshing reuses an entry that is already listed and makes sure that a
    // new one is open-tested at once.
    AddScannedPort(info, true, true);
    FCommPortListItems->Sort();
    EndUpdateCommList();
    return true;
}

// The ports the user named that still exist; one that has gone is left out like a removed device.
void TCommunicationPortList::AddUserPorts(bool aCheckUsedState, bool aRefreshing)
{
    for (const QString& path : FUserPorts) {
        // The path of a vanished port stays in FUserPorts, so the port comes back at the next scan
        // after it reappears. Until then its old entry keeps the deletion mark set by
        // RefreshComportList and is removed there.
        TSerialPortInfo info;
        if (TPortEnumerator::UserPort(path, info))
            AddScannedPort(info, aCheckUsedState, aRefreshing);
    }
}

void TCommunicationPortList::AddScannedPort(const TSerialPortInfo& aPort, bool aCheckUsedState, bool aRefreshing)
{
    // A first build starts from an empty list and skips this lookup; AddNewItem refuses duplicates
    // by itself.
    Item* existing = aRefreshing ? FCommPortListItems->FoundItemByComportNev(aPort.PortName) : nullptr;
    if (existing) {
        existing->SetGroupID(Item::GroupSerial);
        // Takes back the mark that RefreshComportList put on every entry; without this the port
        // would be deleted at the end of the refresh although it is still present.
        existing->SetToBeDeleted(false);
        existing->SetStableName(aPort.StableName);
        SetProgressState(S::prst_OkPortIsHere);
        // Only entries last seen as held elsewhere are opened again. One that is not marked
        // OutUsed, including a port in use by a network of this program, is left alone, and so are
        // Bluetooth serial ports.
        if (aCheckUsedState && existing->GetOutUsed() && !existing->GetBluetoothModem()) {
            SetProgressState(S::prst_TestPortUsedOther);
            const TPortOpenTest test = TestPortOpen(existing->GetComportNev());
            if (test == TPortOpenTest::Free) {
                existing->SetOutUsed(false);
                existing->SetAccessDenied(false);
            }
            MarkOpenTest(existing, test);
        }
        return;
    }
    SetProgressState(S::prst_OKFoundPortAndAdd);
    Item* item = FCommPortListItems->AddNewItem(aPort.PortName, aPort.DeviceName);
    // Null means an empty name or a port already listed. In a first build that happens when a user
    // port was also found by the enumerator: the first entry stays and the second is dropped.
    if (!item)
        return;
    item->SetGroupID(Item::GroupSerial);
    item->SetStableName(aPort.StableName);
    // A port new to a refresh is always tested; a first build only when asked to.
    if (!aRefreshing && !aCheckUsedState)
        return;
    SetProgressState(S::prst_TestPortUsedOther);
    // Bluetooth serial ports are taken as free without being opened.
    MarkOpenTest(item, item->GetBluetoothModem() ? TPortOpenTest::Free : TestPortOpen(item->GetComportNev()));
}

bool TCommunicationPortList::CreateComportList(bool aCheckUsedState)
{
    BeginUpdateCommList();
    // Cleared before the sysfs check, so a system without the tty class ends with an empty list,
    // not with stale entries.
    FCommPortListItems->Clear();
    if (!QDir(FEnumerator.SysRoot() + QStringLiteral("/class/tty")).exists()) {
        ResetUpdateCommList();
        return false;
    }
    // False means that this object was destroyed during the scan, so the update is deliberately
    // not ended here.
    if (!ScanAllPorts(aCheckUsedState, false))
        return false;
    FCommPortListItems->Sort();
    // RefreshComportList works only on a list built with at least one entry; after an empty build
    // its next call builds anew, if its caller permits that.
    FListCreateOk = FCommPortListItems->Count() > 0;
    EndUpdateCommList();
    return FListCreateOk;
}

bool TCommunicationPortList::ScanAllPorts(bool aCheckUsedState, bool aRefreshing)
{
    SetProgressState(S::prst_IDLE);
    SetProgressState(S::prst_StartSearchPort);
    const QList<TSerialPortInfo> ports = FEnumerator.Ports();
    for (int i = 0; i < ports.size(); ++i) {
        if (i > 0)
            SetProgressState(S::prst_SearchPortNext);
        if (aRefreshing)
            SetProgressState(S::prst_OKFoundPort);
        AddScannedPort(ports[i], aCheckUsedState, aRefreshing);
    }
    // User ports follow the enumerated ones; during a refresh, a port in both sets meets its
    // existing entry and is not added twice.
    AddUserPorts(aCheckUsedState, aRefreshing);
    // The Bluetooth status tests let other work run; a handler may free the list meanwhile.
    const std::weak_ptr<bool> alive = FAlive;
    RefreshBlueToothPortInfos();
    if (alive.expired())
        return false;
    MergeBLEListToList();
    SetProgressState(S::prst_END);
    return true;
}

bool TCommunicationPortList::RefreshComportList(bool aCheckUsedState, bool aNotListCreateList)
{
    // Without a built list there is nothing to compare with, so the call either builds one or
    // gives up, as aNotListCreateList says.
    if (!FListCreateOk)
        return aNotListCreateList ? CreateComportList(aCheckUsedState) : false;
    BeginUpdateCommList();
    if (!QDir(FEnumerator.SysRoot() + QStringLiteral("/class/tty")).exists()) {
        ResetUpdateCommList();
        return false;
    }
    // Mark and sweep: all entries are marked, the scan unmarks those it finds again, and
    // DelAllTorlendoItem removes the rest. With ttyUSB0 and ttyUSB1 listed and ttyUSB1 unplugged,
    // only ttyUSB0 is unmarked and ttyUSB1 is deleted.
    FCommPortListItems->SetAllItemTorlendoState(true);
    // Must come before the scan: entries are created with the new mark set, so afterwards it tells
    // the ports added by this refresh from the older ones.
    FCommPortListItems->SetAllItemNewAddState(false);
    if (!ScanAllPorts(aCheckUsedState, true))
        return false;
    FCommPortListItems->DelAllTorlendoItem();
    FCommPortListItems->Sort();
    const bool result = FCommPortListItems->Count() > 0;
    EndUpdateCommList();
    return result;
}

void TCommunicationPortList::RefreshUSBModemList()
{
    // The chip list comes from sysfs and needs no FTDI library, so detection always runs.
    FRefreshUsbFTDIChipListProgress = true;
    BeginUpdateCommList();
    SetProgressState(S::prst_USBMODEMUpdateSearch);
    if (FFTDI_Chipek->RefreshDeviceInfoList()) {
        SetProgressState(S::prst_USBMODEMFound);
        const std::weak_ptr<bool> alive = FAlive;
        ApplyUSBModemList();
        // The progress flag is a member as well, so it is not reset once the object is gone.
        if (alive.expired())
            return;
    } else {
        SetProgressState(S::prst_USBMODEMNotFound);
    }
    FRefreshUsbFTDIChipListProgress = false;
    SetProgressState(S::prst_END);
    EndUpdateCommList();
}

void TCommunicationPortList::ApplyUSBModemList()
{
    TFTDI_DeviceNodeItems* nodes = FFTDI_Chipek->GetDeviceList();
    for (int i = 0; i < nodes->Count(); ++i) {
        const TFTDI_DeviceNodeItem* node = nodes->GetItem(i);
        // An index into CompatibleModemTable, or a negative value when the chip matches no known
        // modem.
        const int row = FindCompatibleModem(
            node->GetVID(), node->GetPID(), node->GetDescription(), static_cast<int>(node->GetDeviceType()));
        if (Item* item = FCommPortListItems->FoundItemByComportNev(node->GetComportName())) {
            SetProgressState(S::prst_USBMODEMStartUpdateItem);
            SetProgressState(S::prst_TestUSBModemIsVantrelModem);
            if (row >= 0) {
                SetProgressState(S::prst_VantrelModemFound);
                ApplyRow(item, row);
            } else {
                SetProgressState(S::prst_USBMODEMNotFound);
            }
            SetProgressState(S::prst_USBMODEMEndUpdateItem);
            continue;
        }
        SetProgressState(S::prst_USBMODEMFoundAndAddNewItem);
        // The scan did not list this chip's port, so it gets an entry with the port name as device
        // name too, captioned like "ttyUSB0 [ttyUSB0]" until ApplyRow sets a better text. The
        // result can be null, for instance for an empty port name, hence the checks below.
        Item* item = FCommPortListItems->AddNewItem(node->GetComportName(), node->GetComportName());
        if (item)
            item->SetGroupID(Item::GroupSerial);
        if (row >= 0) {
            SetProgressState(S::prst_VantrelModemFound);
            if (item)
                ApplyRow(item, row);
        }
        SetProgressState(S::prst_USBMODEMTestPortUsedOther);
        // The order matters: the null check comes first, and the test that really opens the port
        // runs only when the entry's flags do not already rule it out.
        if (item && !item->GetBluetoothModem() && !item->GetUsed() && PortIsUsedByOther(item->GetComportNev())) {
            item->SetOutUsed(true);
            SetProgressState(S::prst_USBMODEMPortUsedOther);
        } else {
            SetProgressState(S::prst_USBMODEMPortOKFree);
        }
    }
    if (FAutoBTPairSearchEnabled)
        RefreshBlueToothComportPairList();
}

void TCommunicationPortList::ApplyRow(Item* aItem, int aRow)
{
    // The index is not checked here; callers pass only a row found by FindCompatibleModem, that
    // is, zero or more.
    const TCompatibleModemRow& row = CompatibleModemTable[aRow];
    const QString caption = QString::fromLatin1(row.CaptionTemplate);
    aItem->SetVtlUSBModem(row.USB);
    aItem->SetDisabledModemDTRChanged(row.DTR);
    aItem->SetHasMoreModemSettings(row.More);
    aItem->SetDescriptionAndCaptionName(RemoveCaptionPlaceholders(caption));
    aItem->SetEnabledMoreModemSettings(true);
    aItem->SetTypeID(row.TypeID);
    aItem->SetSubTypeID(row.SubTypeID);
    aItem->SetShortCaption(
        FormatShortCaption(QString::fromLatin1(row.ShortCaptionTemplate), aItem->GetComportNev(), QString()));
    aItem->SetVtlSpecInterfaceType(row.InterfaceType);
    // An interface type of -1 in the table stands for no special interface, the same value a new
    // entry starts with.
    aItem->SetVtlSpecInterface(row.InterfaceType != -1);
    // AddScannedPort puts a port back into GroupSerial at every refresh, so this regrouping holds
    // only because the modem pass runs after the scan.
    if (aItem->GetTypeID() == 300)
        aItem->SetGroupID(Item::GroupSpecInterface);
    // A row without a caption template keeps the caption and alias the entry already has.
    if (!caption.isEmpty()) {
        aItem->SetCaption(FormatBTCaption(caption, aItem->GetComportNev()));
        aItem->SetAliasName(RemoveCaptionPlaceholders(caption));
    }
}

QString TCommunicationPortList::FormatBTCaption(const QString& aTemplate, const QString& aPort) const
{
    const TZEM908BTPortListItem* paired = FZEM908BTPortListItems->FindItemByBTComportName(aPort);
    // Without a paired Bluetooth device for this port the name part is passed as an empty string.
    return FormatCaption(aTemplate, aPort, paired ? paired->GetBTName() : QString());
}

// Returns false only when this object was destroyed during the refresh. True does not mean that an
// event was sent, so the callers check FEventOnDeviceArriveOrRemove again themselves.
bool TCommunicationPortList::NotifyDevices(bool aArrived, const QString& aName)
{
    if (!FEventOnDeviceArriveOrRemove)
        return true;
    const bool refreshing = FRefreshUpdateProgress;
    const std::weak_ptr<bool> alive = FAlive;
    // These arguments keep the reaction light: known ports are not tested again, a list never
    // built is not built now, and Bluetooth LE is left out. Ports new to the list are still
    // tested.
    if (FAutoRefreshComportListDeviceArriveOrRemove && !refreshing)
        RefreshComportListAndUSBModemToList(false, false, false, false, false);
    if (alive.expired())
        return false;
    // With automatic refresh on, an event that comes during a running refresh is not passed on. In
    // the other cases handlers are called, and where a refresh was made here they see the list
    // after it.
    if (!FAutoRefreshComportListDeviceArriveOrRemove || !refreshing) {
        if (aArrived) {
            FEventLinksList.Fire(&TCommPortListEventLink::OnDevicesArrived, static_cast<TObject*>(this));
            CallEvent(OnDevicesArrived, this);
        } else {
            FEventLinksList.Fire(&TCommPortListEventLink::OnDevicesRemoved, static_cast<TObject*>(this));
            CallEvent(OnDevicesRemoved, this);
        }
    }
    return true;
}

void TCommunicationPortList::DevicePortArrive(const QString& aName)
{
    if (!NotifyDevices(true, aName))
        return;
    // Stored after the general event, so an OnDevicesArrived handler still reads the previous
    // name, while OnDevicesPortArrived handlers read the new one. It is stored even when events
    // are switched off.
    FLastArrivedDevPortName = aName;
    if (!FEventOnDeviceArriveOrRemove)
        return;
    FEventLinksList.Fire(&TCommPortListEventLink::OnDevicesPortArrived, static_cast<TObject*>(this), aName);
    CallEvent(OnDevicesPortArrived, this, aName);
}

void TCommunicationPortList::DevicePortRemove(const QString& aName)
{
    // Outside a refresh the entry is removed at once, whether or not events are enabled, so
    // handlers no longer find it. During a refresh the list is left to the running scan.
    if (!FRefreshUpdateProgress)
        FCommPortListItems->DelItemByComportNev(aName);
    if (!NotifyDevices(false, aName))
        return;
    FLastRemovedDevPortName = aName;
    if (!FEventOnDeviceArriveOrRemove)
        return;
    FEventLinksList.Fire(&TCommPortListEventLink::OnDevicesPortRemove, static_cast<TObject*>(this), aName);
    CallEvent(OnDevicesPortRemoved, this, aName);
}
