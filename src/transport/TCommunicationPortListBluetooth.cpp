// The Bluetooth side of the port list: paired Bluetooth serial modems with their status test, the
// USB-Bluetooth pairing, and the Bluetooth LE devices.
//
// On Linux a paired Bluetooth serial modem is a device BlueZ keeps as paired whose address an rfcomm port
// is bound to (the kernel names it in the port's sysfs folder); that pair is what makes a modem count as
// paired. The modem tests run on the main thread and wait with the event loop running; see
// WaitWhileModemBusy for what may happen meanwhile.

#include "transport/BluetoothPairings.h"
#include "transport/CompatibleModemTable.h"
#include "transport/TBluetoothLE.h"
#include "transport/TCommunicationPortList.h"
#include "transport/TMyBluetoothBLSettings.h"
#include "transport/TZEM908ComPort.h"

#include "foundation/TMyTimer.h"
#include "platform/EventLoop.h"
#include "transport/TCommandEComportSettings.h"

namespace {

using S = TCommUpdateProgressStates;
using Item = TCommunicationPortListItem;

constexpr int PortListBTSerialKind = 1000;
constexpr int PortListBLEKind = 2000;
constexpr int PortListBTModemTypeID = 101;
constexpr int PortListUsbModemTypeID = 100;
constexpr uint16_t PortListStatusTestID = 1;
constexpr int PortListStatusTestSeconds = 60;
constexpr uint16_t PortListPairTestID = 2;
constexpr int PortListPairTestSeconds = 120;
// How often a wait for a modem reports that it still waits.
constexpr int PortListModemWaitStepMs = 10;

// The description pattern without its prefix mark.
QString PortListPatternText(const char* aPattern)
{
    QString text = QString::fromLatin1(aPattern);
    if (text.endsWith(QLatin1String("\\!")))
        text.chop(2);
    return text;
}

QList<int> PortListRowsOfKind(int aKind)
{
    QList<int> rows;
    for (int row = 0; row < CompatibleModemRowCount; ++row)
        if (CompatibleModemTable[row].Kind == aKind)
            rows << row;
    return rows;
}

bool PortListIsBTZEM908(const Item& aItem)
{
    return aItem.GetVtlBTModem() && aItem.GetTypeID() == PortListBTModemTypeID;
}

bool PortListIsUsbZEM908(const Item& aItem)
{
    return aItem.GetVtlUSBModem() && aItem.GetTypeID() == PortListUsbModemTypeID;
}

} // namespace

void TCommunicationPortList::SetBluetoothBLSettings(TMyBluetoothBLSettings* Value)
{
    if (Value && Value != FBluetoothBLSettings.get())
        FBluetoothBLSettings->Assign(Value);
}

// ---- Paired Bluetooth serial devices

int TCommunicationPortList::FindBlueToothDevices(const QString& aSearchBTName,
    TZEM908BTPortListItems* aFoundDevicesList, bool aClearList, bool aSearchBLEDevicesEnabled)
{
    int result = FindBlueToothDevicesInRegistry(aSearchBTName, aFoundDevicesList, aClearList);
    if (result < 0 || !aSearchBLEDevicesEnabled)
        return result;
    const int ble = FindBLEDevices(aSearchBTName, aFoundDevicesList, false, aClearList && result == 0);
    if (ble > 0)
        result += ble;
    else if (ble < 0 && result == 0)
        result = ble;
    return result;
}

// The paired devices whose name contains aSearchBTName (case-sensitive), each with the Bluetooth serial
// ports bound to it: a device with two ports gives two entries, one without a port none.
int TCommunicationPortList::FindBlueToothDevicesInRegistry(
    const QString& aSearchBTName, TZEM908BTPortListItems* aList, bool aClearList)
{
    if (!aList)
        return -1;
    QList<TSerialPortInfo> btPorts;
    for (const TSerialPortInfo& port : FEnumerator.Ports())
        if (!port.BluetoothAddress.isEmpty())
            btPorts << port;
    // Without a Bluetooth serial port no paired device can be reached here, so the Bluetooth service
    // (and the module that asks it) is left alone.
    if (!btPorts.isEmpty()) {
        if (!FBluetoothPairings)
            FBluetoothPairings = CreateBluetoothPairings();
        if (!FBluetoothPairings)
            return -2;
        QList<TBTPairedDevice> paired;
        if (!FBluetoothPairings->PairedDevices(paired))
            return -3;
        int hits = 0;
        for (const TBTPairedDevice& device : paired) {
            const QString address = BTAddressToHex(device.Address);
            if (!device.Name.contains(aSearchBTName) || address.isEmpty())
                continue;
            if (hits++ == 0 && aClearList)
                aList->Clear();
            aList->AddNewItem(device.Name, address, QString());
        }
    }
    aList->BeginUpdate();
    aList->SetAllItemSelDelState(true);
    for (const TSerialPortInfo& port : btPorts) {
        const QString address = BTAddressToHex(port.BluetoothAddress);
        const int count = aList->Count();
        for (int i = 0; i < count; ++i) {
            TZEM908BTPortListItem* entry = aList->GetItem(i);
            if (entry->GetBTAssocBdAddr() != address)
                continue;
            if (!entry->GetBTComPortName().isEmpty()) {
                aList->AddNewItem(entry->GetBTName(), entry->GetBTAssocBdAddr(), port.PortName);
                break;
            }
            entry->SetBTComPortName(port.PortName);
            entry->SetSelDel(false);
        }
    }
    aList->DelAllSelDelItem();
    aList->EndUpdate();
    return aList->Count();
}

void TCommunicationPortList::RefreshBlueToothPortInfos()
{
    if (FtempComportBTPairSearch->IsDeviceBusy() || FSafetyTimer->GetEnabled())
        return;
    FZEM908BTPortListItems->Clear();
    FCommPortListItems->BeginUpdate();
    for (const int row : PortListRowsOfKind(PortListBTSerialKind)) {
        const QString pattern = PortListPatternText(CompatibleModemTable[row].DescriptionPattern);
        if (FindBlueToothDevicesInRegistry(pattern, FZEM908BTPortListItems.get(), false) <= 0)
            continue;
        // Names and ports are taken first: the status tests below let other work run.
        QList<QPair<QString, QString>> modems;
        for (int i = 0; i < FZEM908BTPortListItems->Count(); ++i) {
            const TZEM908BTPortListItem* paired = FZEM908BTPortListItems->GetItem(i);
            modems << qMakePair(paired->GetBTComPortName(), paired->GetBTName());
        }
        for (const auto& [port, name] : modems) {
            Item* item = FCommPortListItems->FoundItemByComportNev(port);
            if (!item || item->GetToBeDeleted())
                continue;
            if (!ApplyBTModemRow(item, name, row))
                return; // the list went away while a modem was tested
        }
    }
    FCommPortListItems->EndUpdate();
}

bool TCommunicationPortList::ApplyBTModemRow(Item* aItem, const QString& aBTName, int aRow)
{
    const TCompatibleModemRow& row = CompatibleModemTable[aRow];
    const QString caption = QString::fromLatin1(row.CaptionTemplate);
    const QString port = aItem->GetComportNev();
    aItem->SetBluetoothModem(true);
    aItem->SetVtlBTModem(true);
    aItem->SetTypeID(row.TypeID);
    aItem->SetSubTypeID(row.SubTypeID);
    aItem->SetHasMoreModemSettings(row.More);
    aItem->SetDescriptionAndCaptionName(RemoveCaptionPlaceholders(caption));
    if (!aItem->GetHasMoreModemSettings()) {
        aItem->SetEnabledMoreModemSettings(false);
    } else if (aItem->GetOutUsed()) {
        aItem->SetEnabledMoreModemSettings(false);
    } else if (!aItem->GetUsed() && !aItem->GetTestRefreshCompleted() && FAutoBTPairSearchEnabled) {
        bool answered = false;
        if (!TestBTModemStatus(port, row.SubTypeID, answered))
            return false;
        // The entry may have gone while the modem was asked.
        aItem = FCommPortListItems->FoundItemByComportNev(port);
        if (!aItem)
            return true;
        if (answered)
            aItem->SetEnabledMoreModemSettings(true);
        aItem->SetTestRefreshCompleted(true);
    }
    aItem->SetDisabledModemDTRChanged(row.DTR);
    aItem->SetCaption(FormatCaption(caption, port, aBTName));
    aItem->SetAliasName(RemoveCaptionPlaceholders(caption) + QStringLiteral(" (") + aBTName + QLatin1Char(')'));
    aItem->SetShortCaption(FormatShortCaption(QString::fromLatin1(row.ShortCaptionTemplate), port, aBTName));
    return true;
}

// Asks the modem on its Bluetooth serial port for its status. aAnswered: it answered without an error.
// False when the list went away meanwhile.
bool TCommunicationPortList::TestBTModemStatus(const QString& aPortName, int aSubTypeID, bool& aAnswered)
{
    aAnswered = false;
    SetProgressState(S::prst_TestUSBModemIsVantrelModem);
    TZEM908ComPort* modem = FtempComportBTPairSearch.get();
    try {
        if (modem->GetConnected())
            modem->Close();
        modem->SetDevSubTypeID(aSubTypeID);
        modem->SetPort(aPortName);
        modem->GetCommandEngineBTComPortSettings()->SetPort(aPortName);
        modem->Open();
        if (!modem->GetConnected()) {
            SetProgressState(S::prst_VantrelModemNotFound);
            return true;
        }
        FBTPairSearchFailed = false;
        modem->SendReadStatusCmdToModem();
        StartSafetyTimer(PortListStatusTestSeconds, PortListStatusTestID);
        if (!WaitWhileModemBusy(modem))
            return false;
        StopSafetyTimer(PortListStatusTestID);
        aAnswered = !FBTPairSearchFailed && modem->GetErrorAndStatus().Error == 0 && !FSafetyTimerTimeOut;
        SetProgressState(aAnswered ? S::prst_VantrelModemFound : S::prst_VantrelModemNotFound);
        modem->Close();
    } catch (const std::exception&) {
        aAnswered = false;
        if (modem->GetConnected())
            modem->Close();
    }
    return true;
}

// Waits while the modem port works on its command (or list) and the safety timer has not given up,
// reporting that it waits. The event loop runs meanwhile, so the modem's timers and replies arrive; it may
// also free the list: then this returns false at once and the caller must touch nothing of the list.
bool TCommunicationPortList::WaitWhileModemBusy(TZEM908ComPort* aPort)
{
    const std::weak_ptr<bool> alive = FAlive;
    const auto waiting = [&] { return !alive.expired() && aPort->IsDeviceBusy() && !FSafetyTimerTimeOut; };
    while (waiting()) {
        SetProgressState(S::prst_Wait);
        if (alive.expired())
            return false;
        waitEventsUntil([&] { return !waiting(); }, PortListModemWaitStepMs);
    }
    return !alive.expired();
}

void TCommunicationPortList::StartSafetyTimer(int aSeconds, uint16_t aID)
{
    if (FSafetyTimer->GetEnabled())
        return;
    FSafetyTimer->SetInterval(static_cast<uint32_t>(aSeconds) * 1000U);
    FSafetyTimerTimeOut = false;
    FSafetyTimer->SetEnabled(true);
    FSafetryTimerPrcID = aID;
}

void TCommunicationPortList::StopSafetyTimer(uint16_t aID)
{
    if (aID == FSafetryTimerPrcID)
        FSafetyTimer->SetEnabled(false);
}

// ---- USB-Bluetooth pairing

void TCommunicationPortList::RefreshBlueToothComportPairList()
{
    if (FtempComportBTPairSearch->IsDeviceBusy() || FSafetyTimer->GetEnabled() || FRefreshBTPortOsszerendelesProgress)
        return;
    BeginUpdateCommList();
    FCommPortListItems->BeginUpdate();
    FRefreshBTPortOsszerendelesProgress = true;
    SetProgressState(S::prst_SearchUSBAndBTPair);
    TCommunicationPortListItems copies(nullptr);
    for (int i = 0; i < FCommPortListItems->Count(); ++i)
        if (const Item* item = FCommPortListItems->GetItem(i); PortListIsBTZEM908(*item))
            copies.Add()->Assign(const_cast<Item*>(item));
    if (copies.Count() > 0) {
        if (FKenyszeritettPortOsszerendelesBe)
            for (int i = 0; i < FCommPortListItems->Count(); ++i) {
                Item* item = FCommPortListItems->GetItem(i);
                if (!item->GetToBeDeleted() && !item->GetOutUsed() && PortListIsUsbZEM908(*item)
                    && item->GetSiblingComportNev().isEmpty())
                    item->SetItemIsNew(true);
            }
        // Walked by name: the pair tests let other work run, which may change the entries.
        QStringList ports;
        for (int i = 0; i < FCommPortListItems->Count(); ++i)
            ports << FCommPortListItems->GetItem(i)->GetComportNev();
        for (const QString& port : ports) {
            Item* item = FCommPortListItems->FoundItemByComportNev(port);
            if (!item || item->GetToBeDeleted() || item->GetOutUsed() || !item->GetItemIsNew()
                || !item->GetSiblingComportNev().isEmpty())
                continue;
            Item* sibling = FCommPortListItems->FoundItemBySiblingComportNev(port);
            if (PortListIsBTZEM908(*item)) {
                if (sibling && !sibling->GetOutUsed()) {
                    if (PortListIsUsbZEM908(*sibling))
                        item->SetSiblingComportNev(sibling->GetComportNev());
                    else
                        sibling->SetSiblingComportNev(QString());
                }
            } else if (PortListIsUsbZEM908(*item)) {
                if (sibling && sibling->GetTypeID() == PortListBTModemTypeID && !sibling->GetOutUsed()) {
                    item->SetSiblingComportNev(sibling->GetComportNev());
                    continue;
                }
                if (sibling && !sibling->GetOutUsed())
                    sibling->SetSiblingComportNev(QString());
                if (!PairUsbModem(port, item->GetSubTypeID(), copies))
                    return; // the list went away while a modem was tested
            }
        }
    }
    FCommPortListItems->EndUpdate();
    SetProgressState(S::prst_SearchEndUSBAndBTPair);
    EndUpdateCommList();
    FRefreshBTPortOsszerendelesProgress = false;
}

// Tries the Bluetooth serial modems in turn until the USB modem's module greets on one. False when the
// list went away meanwhile.
bool TCommunicationPortList::PairUsbModem(
    const QString& aUsbPort, int aSubTypeID, TCommunicationPortListItems& aBTCopies)
{
    for (int i = 0; i < aBTCopies.Count(); ++i) {
        Item* bt = aBTCopies.GetItem(i);
        SetProgressState(S::prst_TestUSBAndBTPairIsOk);
        bool found = false;
        bool connected = false;
        try {
            if (!FindBTPortOfUsbModem(aUsbPort, aSubTypeID, bt, connected, found))
                return false;
        } catch (const std::exception&) {
            if (FtempComportBTPairSearch->GetConnected())
                FtempComportBTPairSearch->Close();
            break;
        }
        if (!bt->GetSiblingComportNev().isEmpty())
            continue;
        if (!connected || !found) {
            SetProgressState(S::prst_USBAndBTPairNotOkNotFound);
            continue;
        }
        bt->SetSiblingComportNev(aUsbPort);
        if (Item* usb = FCommPortListItems->FoundItemByComportNev(aUsbPort))
            usb->SetSiblingComportNev(bt->GetComportNev());
        if (Item* btEntry = FCommPortListItems->FoundItemByComportNev(bt->GetComportNev()))
            btEntry->SetSiblingComportNev(aUsbPort);
        SetProgressState(S::prst_USBAndBTPairOkFound);
        break;
    }
    return true;
}

// Asks the USB modem whether aBT's port is its own Bluetooth serial port (a Bluetooth modem already
// paired is not asked). False when the list went away meanwhile.
bool TCommunicationPortList::FindBTPortOfUsbModem(
    const QString& aUsbPort, int aSubTypeID, const Item* aBT, bool& aConnected, bool& aFound)
{
    TZEM908ComPort* modem = FtempComportBTPairSearch.get();
    if (modem->GetConnected())
        modem->Close();
    modem->SetDevSubTypeID(aSubTypeID);
    modem->SetPort(aUsbPort);
    modem->GetCommandEngineComPortSettings()->SetPort(aUsbPort);
    if (!aBT->GetSiblingComportNev().isEmpty())
        return true;
    modem->Open();
    aConnected = modem->GetConnected();
    if (!aConnected)
        return true;
    const bool accepted = modem->SendFindBTModulCmdToModem(aBT->GetComportNev());
    StartSafetyTimer(PortListPairTestSeconds, PortListPairTestID);
    if (accepted && !WaitWhileModemBusy(modem))
        return false;
    StopSafetyTimer(PortListPairTestID);
    modem->Close();
    aFound = accepted && modem->GetModeBTFindSuccessfull() && !FSafetyTimerTimeOut;
    return true;
}

// ---- Bluetooth LE devices

TBluetoothLE* TCommunicationPortList::EnsureBluetoothLE()
{
    if (!FBluetoothLE) {
        FBluetoothLE = CreateBluetoothLE();
        if (FBluetoothLE) {
            FBluetoothLE->SetEnabled(false);
            FBluetoothLE->OnEndDiscoverDevices
                = [this](const QList<TBLEDeviceInfo>& Devices) { BluetoothLEEndDiscoverDevices(Devices); };
        }
    }
    return FBluetoothLE.get();
}

void TCommunicationPortList::RefreshBLEListToList()
{
    if (FRefreshUpdateProgress)
        return;
    BeginUpdateCommList();
    RefreshBLEDevices(false);
    EndUpdateCommList();
}

// The update opened here is closed once: at once when nothing starts, else by the end of the discovery
// or by the discovery timer giving up.
bool TCommunicationPortList::RefreshBLEDevices(bool aWait)
{
    TBluetoothLE* ble = EnsureBluetoothLE();
    if (!ble || FDiscoveringIsProgress)
        return false;
    const std::weak_ptr<bool> alive = FAlive;
    BeginUpdateCommList();
    try {
        ble->SetEnabled(true);
        if (!ble->GetEnabled() || !StartBLEDiscovery()) {
            EndUpdateCommList();
            return false;
        }
        SetProgressState(S::prst_SearchBluetoothBLEDevices);
        while (aWait && !alive.expired() && FDiscoveringIsProgress) {
            SetProgressState(S::prst_WaitSearchBluetoothBLEDevices);
            if (alive.expired())
                break;
            waitEventsUntil([&] { return alive.expired() || !FDiscoveringIsProgress; }, PortListModemWaitStepMs);
        }
        return !alive.expired();
    } catch (const std::exception&) {
        FDiscoveryTimer->SetEnabled(false);
        FDiscoveringIsProgress = false;
        SetProgressState(S::prst_SearchEndBluetoothBLEDevices);
        EndUpdateCommList();
        return false;
    }
}

bool TCommunicationPortList::StartBLEDiscovery()
{
    if (FDiscoveringIsProgress || !FBluetoothLE || !FBluetoothBLSettings)
        return false;
    FDiscoveryTimer->SetEnabled(false);
    FDiscoveryTimerState = TBLE_DiscoveryState::tBLEDisSt_Idle;
    FFoundedDeviceCount = 0;
    const QUuid filter
        = FBluetoothBLSettings->IsServiceUUIDEmpty() ? QUuid() : FBluetoothBLSettings->GetSelectedServiceUUID();
    StartDiscoveryTimer(TBLE_DiscoveryState::tBLEDisSt_WaitDiscoveryEnd);
    // Marked first: a component may report the end from inside the call.
    FDiscoveringIsProgress = true;
    if (FBluetoothLE->DiscoverDevices(FBluetoothBLSettings->GetMaxDiscoveryTimeInMiliSec(), filter))
        return true;
    FDiscoveringIsProgress = false;
    FDiscoveryTimer->SetEnabled(false);
    return false;
}

void TCommunicationPortList::StartDiscoveryTimer(TBLE_DiscoveryState aState)
{
    FDiscoveryTimerState = aState;
    FDiscoveryTimer->SetEnabled(false);
    FDiscoveryTimer->SetInterval(static_cast<uint32_t>(FBluetoothBLSettings->GetMaxDiscoveryTimeInMiliSec()));
    FDiscoveryTimer->SetEnabled(true);
}

// A discovery that does not end in its time is cancelled; one whose cancel does not end in another such
// time is given up.
void TCommunicationPortList::DiscoveryTimerTick()
{
    FDiscoveryTimer->SetEnabled(false);
    if (FDiscoveryTimerState == TBLE_DiscoveryState::tBLEDisSt_WaitDiscoveryEnd) {
        StartDiscoveryTimer(TBLE_DiscoveryState::tBLEDisSt_WaitCancelEnd);
        try {
            if (FBluetoothLE)
                FBluetoothLE->CancelDiscovery();
            return;
        } catch (const std::exception&) {
            FDiscoveryTimer->SetEnabled(false);
        }
    }
    FDiscoveryTimerState = TBLE_DiscoveryState::tBLEDisSt_Idle;
    EndBLEDiscoveryUpdate();
}

void TCommunicationPortList::EndBLEDiscoveryUpdate()
{
    if (!FDiscoveringIsProgress)
        return;
    FDiscoveringIsProgress = false;
    SetProgressState(S::prst_SearchEndBluetoothBLEDevices);
    EndUpdateCommList();
}

void TCommunicationPortList::BluetoothLEEndDiscoverDevices(const QList<TBLEDeviceInfo>& aDevices)
{
    FDiscoveryTimer->SetEnabled(false);
    FDiscoveryTimerState = TBLE_DiscoveryState::tBLEDisSt_Idle;
    if (!FDiscoveringIsProgress)
        return;
    FBLECommPortListItems->SetAllItemTorlendoState(true);
    SetProgressState(S::prst_SearchEndBluetoothBLEDevices);
    // A discovery that found nothing leaves the entries as they were: a radio that saw nothing this time
    // does not make the modems the user chose from vanish.
    if (!aDevices.isEmpty()) {
        FFoundedDeviceCount = static_cast<int32_t>(aDevices.size());
        SetProgressState(S::prst_FoundBluetoothBLEDevice);
        FBLECommPortListItems->BeginUpdate();
        try {
            FillBLEEntries(aDevices);
        } catch (const std::exception&) {
            // What was filled stays; the entries not seen are removed below all the same.
        }
        FBLECommPortListItems->DelAllTorlendoItem();
        FBLECommPortListItems->EndUpdate();
        MergeBLEListToList();
    }
    FDiscoveringIsProgress = false;
    EndUpdateCommList();
}

namespace {

void PortListFillBLEEntry(Item& aEntry, const TBLEDeviceInfo& aDevice)
{
    const QString name = aDevice.Name.isEmpty() ? QStringLiteral("Unknown") : aDevice.Name;
    const QString caption = aDevice.Identifier + QStringLiteral(" (Name: ") + name + QLatin1Char(')');
    aEntry.SetToBeDeleted(false);
    aEntry.SetBLEName(name);
    aEntry.SetVtlBLEModem(false);
    aEntry.SetBLEBluetoothModem(true);
    aEntry.SetBLEIdentifier(aDevice.Identifier);
    aEntry.SetBLEPaired(aDevice.Paired);
    aEntry.SetHasMoreModemSettings(false);
    aEntry.SetCaption(caption);
    aEntry.SetComportNev(aDevice.Identifier);
    aEntry.SetAliasName(RemoveCaptionPlaceholders(caption));
}

void PortListApplyBLERow(Item& aEntry, const TCompatibleModemRow& aRow)
{
    const QString caption = QString::fromLatin1(aRow.CaptionTemplate);
    const QString id = aEntry.GetBLEIdentifier();
    const QString name = aEntry.GetBLEName();
    aEntry.SetVtlBLEModem(true);
    aEntry.SetTypeID(aRow.TypeID);
    aEntry.SetSubTypeID(aRow.SubTypeID);
    aEntry.SetHasMoreModemSettings(aRow.More);
    aEntry.SetDescriptionAndCaptionName(RemoveCaptionPlaceholders(caption));
    aEntry.SetEnabledMoreModemSettings(aRow.More && !aEntry.GetOutUsed());
    aEntry.SetDisabledModemDTRChanged(aRow.DTR);
    aEntry.SetCaption(FormatCaption(caption, id, name));
    aEntry.SetAliasName(RemoveCaptionPlaceholders(caption) + QStringLiteral(" (") + name + QLatin1Char(')'));
    aEntry.SetShortCaption(FormatShortCaption(QString::fromLatin1(aRow.ShortCaptionTemplate), id, name));
}

} // namespace

void TCommunicationPortList::FillBLEEntries(const QList<TBLEDeviceInfo>& aDevices)
{
    const auto entryFor = [this](const TBLEDeviceInfo& Device) {
        Item* entry = FBLECommPortListItems->FoundItemByBLEIdentifier(Device.Identifier);
        if (!entry) {
            entry = FBLECommPortListItems->Add();
            entry->SetGroupID(Item::GroupBLE);
        }
        return entry;
    };
    for (const TBLEDeviceInfo& device : aDevices)
        PortListFillBLEEntry(*entryFor(device), device);
    for (const TBLEDeviceInfo& device : FBluetoothLE->AllDiscoveredDevices()) {
        if (Item* entry = FBLECommPortListItems->FoundItemByBLEIdentifier(device.Identifier))
            entry->SetToBeDeleted(false);
        else
            PortListFillBLEEntry(*entryFor(device), device);
    }
    for (const int row : PortListRowsOfKind(PortListBLEKind)) {
        const QString pattern = PortListPatternText(CompatibleModemTable[row].DescriptionPattern);
        for (int i = 0; i < FBLECommPortListItems->Count(); ++i) {
            Item* entry = FBLECommPortListItems->GetItem(i);
            if (entry->GetBLEName().contains(pattern) && !entry->GetToBeDeleted())
                PortListApplyBLERow(*entry, CompatibleModemTable[row]);
        }
    }
}

void TCommunicationPortList::MergeBLEListToList()
{
    FCommPortListItems->BeginUpdate();
    FCommPortListItems->SetAllBLEItemTorlendoState(true);
    try {
        for (int i = 0; i < FBLECommPortListItems->Count(); ++i) {
            Item* ble = FBLECommPortListItems->GetItem(i);
            if (!ble->GetBLEPaired())
                continue;
            Item* entry = FCommPortListItems->FoundItemByBLEIdentifier(ble->GetBLEIdentifier());
            if (!entry)
                entry = FCommPortListItems->Add();
            entry->Assign(ble);
            entry->SetToBeDeleted(false);
        }
    } catch (const std::exception&) {
        // The entries copied so far stay; those left marked go below.
    }
    FCommPortListItems->DelAllTorlendoItem();
    FCommPortListItems->Sort();
    FCommPortListItems->EndUpdate();
}

int TCommunicationPortList::FindBLEDevices(
    const QString& aSearchName, TZEM908BTPortListItems* aList, bool aExact, bool aClear)
{
    if (!aList)
        return -1;
    const std::weak_ptr<bool> alive = FAlive;
    aList->BeginUpdate();
    if (aClear)
        aList->Clear();
    const bool discovered = RefreshBLEDevices(true);
    // A list freed during the discovery may have owned aList too: nothing more is touched.
    if (alive.expired())
        return -4;
    int result = -4;
    if (discovered) {
        result = 0;
        for (int i = 0; i < FBLECommPortListItems->Count(); ++i) {
            const Item* ble = FBLECommPortListItems->GetItem(i);
            const bool match = aExact ? ble->GetBLEName() == aSearchName : ble->GetBLEName().contains(aSearchName);
            if (!match)
                continue;
            aList->AddNewItem(ble->GetBLEName(), ble->GetBLEIdentifier(), QString())->SetBLEModulType(true);
            ++result;
        }
    }
    aList->EndUpdate();
    return result;
}
