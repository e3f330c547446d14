/*
 * Finds the USB chips of one vendor among the serial ports, opens one at a time through a backend
 * and works on its latency timer, pins, EEPROM and USB power saving. The open methods turn an
 * index, serial number, location, port name or description into a target and end in OpenTarget,
 * which marks the object as connected. The port name stored at that point is the key by which
 * later calls find the chip again in a fresh enumeration. Some methods leave an error text through
 * Fail, while others only return false or throw.
 */
#include "transport/TFTDIChipClass.h"

#include "transport/TLibFtdiBackend.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

// Maps the release number of the USB device descriptor to a chip type. The number alone decides
// except for 0x0200, where the presence of a serial number matters; an unlisted release gives
// ftdiDeviceUnknown.
ftdiDeviceChipType FTDIChipTypeFromBcdDevice(uint16_t aBcdDevice, bool aHasSerialNumber)
{
    using T = ftdiDeviceChipType;
    switch (aBcdDevice) {
    case 0x0200:
        // A 232BM whose serial number is switched off reports the release of the 232AM; the 232AM itself
        // is not one of the chip types the program knows.
        return aHasSerialNumber ? T::ftdiDeviceUnknown : T::ftdiDevice232BM;
    case 0x0400:
        return T::ftdiDevice232BM;
    case 0x0500:
        return T::ftdiDevice2232C;
    case 0x0600:
        return T::ftdiDevice232R;
    case 0x0700:
        return T::ftdiDevice2232H;
    case 0x0800:
        return T::ftdiDevice4232H;
    case 0x0900:
        return T::ftdiDevice232H;
    case 0x1000:
        return T::ftdiDeviceXSeries;
    default:
        return T::ftdiDeviceUnknown;
    }
}

QString FTDIVersionText(uint32_t aVersion)
{
    const QString digits = QStringLiteral("%1").arg(aVersion, 8, 16, QLatin1Char('0')).toUpper();
    const QString dotted = digits.mid(0, 2) + '.' + digits.mid(2, 2) + '.' + digits.mid(4, 2) + '.' + digits.mid(6, 2);
    int start = 0;
    while (start < dotted.size() && (dotted[start] == '0' || dotted[start] == '.'))
        ++start;
    return start == dotted.size() ? dotted : dotted.mid(start);
}

TFTDIChipClass::TFTDIChipClass(TComponent* AOwner)
    : TFTDIChipClass(AOwner, std::make_unique<TLibFtdiBackend>(), TPortEnumerator())
{
}

TFTDIChipClass::TFTDIChipClass(
    TComponent* AOwner, std::unique_ptr<IFTDIBackend> aBackend, const TPortEnumerator& aEnumerator)
    : TComponent(AOwner)
    , FBackend(std::move(aBackend))
    , FEnumerator(aEnumerator)
    , FDeviceList(std::make_unique<TFTDI_DeviceNodeItems>(this))
    , FSuspendedItems(std::make_unique<TFTDI_DeviceNodeItems>(this))
    , FEEPROM_Datas(std::make_unique<TFTDI_EEPROM_Data>())
{
}

TFTDIChipClass::~TFTDIChipClass()
{
    if (FConnected && FBackend)
        FBackend->Close();
}

bool TFTDIChipClass::CheckDllFileExists() const
{
    // Asks the backend, not the file system. A true result also means that FBackend is not null,
    // which is why callers test this before using the pointer.
    return FBackend && FBackend->Loaded();
}

QList<TSerialPortInfo> TFTDIChipClass::Chips() const
{
    // Enumerates afresh on every call, so the result follows plugging and unplugging. A chip
    // counts only if the enumerator lists a port for it.
    QList<TSerialPortInfo> chips;
    for (const TSerialPortInfo& port : FEnumerator.Ports())
        if (port.IsUsb && port.VendorID == FTDIVendorID)
            chips.append(port);
    return chips;
}

bool TFTDIChipClass::CreateDeviceInfoList()
{
    const QList<TSerialPortInfo> chips = Chips();
    // Without a chip the old list is left untouched, so false does not mean that FDeviceList is
    // empty.
    if (chips.isEmpty())
        return false;
    FDeviceList->BeginUpdate();
    // The count is fitted first and each slot then overwritten, so after a rebuild a node may
    // stand for another chip. Look nodes up again rather than keeping pointers to them.
    FDeviceList->SetCount(static_cast<int>(chips.size()));
    for (int i = 0; i < chips.size(); ++i) {
        const TSerialPortInfo& chip = chips[i];
        TFTDI_DeviceNodeItem* node = FDeviceList->GetItem(i);
        node->BeginUpdate();
        node->SetFlags(0);
        node->SetDeviceType(FTDIChipTypeFromBcdDevice(chip.BcdDevice, chip.HasSerialNumber));
        node->SetID(uint32_t(chip.VendorID) << 16 | chip.ProductID);
        // Bus 1 with address 5 gives 0x00010005. OpenNode takes this value apart again and
        // DeviceIsPresentByLocation builds it the same way, so the three must change together.
        node->SetLocID(uint32_t(chip.BusNumber) << 16 | chip.DeviceAddress);
        node->SetVID(chip.VendorID);
        node->SetPID(chip.ProductID);
        node->SetSerialNumber(chip.SerialNumber);
        node->SetDescription(chip.Product);
        node->SetftDeviceHandle(0);
        node->SetComportName(chip.PortName);
        node->EndUpdate();
    }
    FDeviceList->EndUpdate();
    return true;
}

int TFTDIChipClass::GetDeviceCount() const
{
    return static_cast<int>(Chips().size());
}

bool TFTDIChipClass::DeviceIsPresentByDescription(const QString& DeviceDescription) const
{
    for (const TSerialPortInfo& chip : Chips())
        if (chip.Product == DeviceDescription)
            return true;
    return false;
}

bool TFTDIChipClass::DeviceIsPresentBySerialNumber(const QString& DeviceSerialNumber) const
{
    for (const TSerialPortInfo& chip : Chips())
        if (chip.SerialNumber == DeviceSerialNumber)
            return true;
    return false;
}

bool TFTDIChipClass::DeviceIsPresentByLocation(uint32_t DeviceLocation) const
{
    // The address part is assigned by the system when a device is plugged in, so a stored location
    // need not match after replugging.
    for (const TSerialPortInfo& chip : Chips())
        if ((uint32_t(chip.BusNumber) << 16 | chip.DeviceAddress) == DeviceLocation)
            return true;
    return false;
}

void TFTDIChipClass::RequireClosed(const QString& aWho) const
{
    if (FConnected)
        throw Exception(QStringLiteral("TFTDIChipClass.%1: Already open").arg(aWho));
}

bool TFTDIChipClass::OpenTarget(const TFTDIOpenTarget& aTarget, const QString& aWho, const TFTDI_DeviceNodeItem* aNode)
{
    RequireClosed(aWho);
    if (!CheckDllFileExists() || !FBackend->Open(aTarget))
        return false;
    // The state changes only after the backend has opened the chip, so a failed open leaves the
    // object closed. Without a node the port name stays empty and the caller has to fill it in, as
    // OpenDeviceByDescription does.
    FConnected = true;
    FConnectedComportName = aNode ? aNode->GetComportName() : QString();
    return true;
}

bool TFTDIChipClass::OpenNode(const TFTDI_DeviceNodeItem* aNode, const QString& aWho)
{
    RequireClosed(aWho);
    // Lookups that find nothing may pass their null straight in.
    if (!aNode)
        return false;
    TFTDIOpenTarget target;
    target.VendorID = aNode->GetVID();
    target.ProductID = aNode->GetPID();
    target.BusNumber = static_cast<uint8_t>(aNode->GetLocID() >> 16);
    target.DeviceAddress = static_cast<uint8_t>(aNode->GetLocID());
    target.SerialNumber = aNode->GetSerialNumber();
    return OpenTarget(target, aWho, aNode);
}

bool TFTDIChipClass::OpenDeviceByIndex(int DevItemIndex)
{
    RequireClosed(QStringLiteral("OpenDeviceByIndex"));
    // Built only when empty, so an index keeps its meaning from the list as last built.
    if (FDeviceList->Count() == 0)
        CreateDeviceInfoList();
    return OpenNode(FDeviceList->GetItem(DevItemIndex), QStringLiteral("OpenDeviceByIndex"));
}

bool TFTDIChipClass::OpenDeviceByDescription(const QString& DeviceDescription)
{
    RequireClosed(QStringLiteral("OpenDeviceByDescription"));
    FTDIChipText(DeviceDescription);
    TFTDIOpenTarget target;
    target.VendorID = FTDIVendorID;
    target.Description = DeviceDescription;
    // The first chip with this product text wins if several share it, and its bus and address
    // single it out in the target. If that one fails to open, no further chip is tried.
    for (const TSerialPortInfo& chip : Chips())
        if (chip.Product == DeviceDescription) {
            target.ProductID = chip.ProductID;
            target.BusNumber = chip.BusNumber;
            target.DeviceAddress = chip.DeviceAddress;
            if (!OpenTarget(target, QStringLiteral("OpenDeviceByDescription"), nullptr))
                return false;
            FConnectedComportName = chip.PortName;
            return true;
        }
    return false;
}

bool TFTDIChipClass::OpenDeviceBySerialNumber(const QString& DeviceSerialNumber)
{
    RequireClosed(QStringLiteral("OpenDeviceBySerialNumber"));
    FTDIChipText(DeviceSerialNumber);
    // A listed entry saves an enumeration; otherwise the list is rebuilt and searched a second
    // time, and a serial number still not found reaches OpenNode as null.
    if (!FDeviceList->FoundItemBySerialNumber(DeviceSerialNumber))
        CreateDeviceInfoList();
    return OpenNode(
        FDeviceList->FoundItemBySerialNumber(DeviceSerialNumber), QStringLiteral("OpenDeviceBySerialNumber"));
}

bool TFTDIChipClass::OpenDeviceByDeviceLocation(uint32_t DeviceLocation)
{
    RequireClosed(QStringLiteral("OpenDeviceByLocation"));
    CreateDeviceInfoList();
    for (int i = 0; i < FDeviceList->Count(); ++i)
        if (FDeviceList->GetItem(i)->GetLocID() == DeviceLocation)
            return OpenNode(FDeviceList->GetItem(i), QStringLiteral("OpenDeviceByLocation"));
    return false;
}

bool TFTDIChipClass::OpenDeviceByPortName(const QString& aPorName)
{
    RequireClosed(QStringLiteral("OpenDeviceBySerialNumber"));
    if (!FDeviceList->FoundItemByComportName(aPorName))
        CreateDeviceInfoList();
    return OpenNode(FDeviceList->FoundItemByComportName(aPorName), QStringLiteral("OpenDeviceBySerialNumber"));
}

void TFTDIChipClass::CloseDevice()
{
    // Closing twice throws, so a caller has to know that a chip is open, as OpenForBitBang does by
    // testing FConnected.
    if (!FConnected)
        throw Exception(QStringLiteral("TFTDIChipClass.CloseDevice: Not open"));
    FBackend->Close();
    FConnected = false;
    FConnectedComportName.clear();
}

bool TFTDIChipClass::ResetDevice()
{
    return FConnected && FBackend->Reset();
}

bool TFTDIChipClass::CycleDevice()
{
    // The library is tested before the connection, so the stored text names the more basic cause.
    // The object still counts as connected after the reset.
    if (!CheckDllFileExists())
        return Fail(FBackend ? FBackend->LastError() : QStringLiteral("libftdi1 is not installed"));
    if (!FConnected)
        return Fail(QStringLiteral("no FTDI chip is open"));
    if (!FBackend->ResetUsbDevice())
        return Fail(FBackend->LastError());
    FLastErrorText.clear();
    return true;
}

bool TFTDIChipClass::SetResetPipeRetryCount(uint32_t)
{
    return false;
}

QString TFTDIChipClass::LatencyTimerPath() const
{
    // Matches by port name; an empty result sends both latency methods to the backend instead of
    // the driver's file.
    for (const TSerialPortInfo& chip : Chips())
        if (chip.PortName == FConnectedComportName)
            return chip.LatencyTimerPath;
    return QString();
}

bool TFTDIChipClass::SetLatencyTimer(uint8_t msec)
{
    if (!FConnected)
        return false;
    const QString path = LatencyTimerPath();
    if (path.isEmpty())
        return FBackend->SetLatencyTimer(msec);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray::number(msec)) > 0;
}

bool TFTDIChipClass::GetLatencyTimer(uint8_t& aLatencyTime)
{
    if (!FConnected)
        return false;
    const QString path = LatencyTimerPath();
    if (path.isEmpty())
        return FBackend->GetLatencyTimer(aLatencyTime);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    // The text "16" with its line end is trimmed and read as 16. Text that is no number, or a
    // value such as 300 that does not fit the byte, gives false and leaves aLatencyTime as it was.
    const uint value = file.read(16).trimmed().toUInt(&ok);
    if (!ok || value > 255)
        return false;
    aLatencyTime = static_cast<uint8_t>(value);
    return true;
}

int TFTDIChipClass::GetComPortNum()
{
    if (!FConnected)
        throw Exception(QStringLiteral("TFTDIChipClass.GetComPortNum: Not open"));
    // Takes the digits at the end of the name: "ttyUSB12" gives 12, and a name without trailing
    // digits gives -1.
    static const QRegularExpression number(QStringLiteral("(\\d+)$"));
    const QRegularExpressionMatch m = number.match(FConnectedComportName);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString TFTDIChipClass::GetDeviceDriverVer() const
{
    return QSysInfo::kernelVersion();
}

QString TFTDIChipClass::GetDeviceLibVer() const
{
    return CheckDllFileExists() ? FTDIVersionText(FBackend->LibraryVersion()) : QString();
}

bool TFTDIChipClass::GetBitMode(uint8_t& aBitMode)
{
    // Delivers what ReadPins reads, not the mode last set with SetBitMode.
    return FConnected && FBackend->ReadPins(aBitMode);
}

bool TFTDIChipClass::SetBitMode(uint8_t aMask, uint8_t aEnable)
{
    return FConnected && FBackend->SetBitMode(aMask, aEnable);
}

bool TFTDIChipClass::OpenForBitBang(const QString& aComPortName)
{
    // A chip already open on the wanted port is used as it is; one on another port is closed
    // first, because opening over it would throw.
    if (FConnected && FConnectedComportName != aComPortName)
        CloseDevice();
    return FConnected || OpenDeviceByPortName(aComPortName);
}

bool TFTDIChipClass::WriteBitBangValueByPortName(const QString& aComPortName, uint8_t aEnable, uint8_t aData)
{
    if (!CheckDllFileExists() || !OpenForBitBang(aComPortName))
        return false;
    // The upper four bits select the outputs and the lower four carry their levels: aEnable 0x03
    // and aData 0x01 give 0x31. Higher bits of both arguments are cut off.
    const uint8_t mask = static_cast<uint8_t>(((aEnable & 0x0F) << 4) | (aData & 0x0F));
    const bool ok = SetBitMode(mask, CBUSBitBangMode);
    // Closes the chip even if it was open before the call; ReadBitBangValueByPortName in contrast
    // leaves it open.
    CloseDevice();
    return ok;
}

bool TFTDIChipClass::ReadBitBangValueByPortName(const QString& aComPortName, uint8_t& aData)
{
    if (!CheckDllFileExists() || !OpenForBitBang(aComPortName))
        return false;
    return GetBitMode(aData);
}

// ---- Errors

bool TFTDIChipClass::Fail(const QString& aText)
{
    FLastErrorText = aText;
    return false;
}

// ---- EEPROM

bool TFTDIChipClass::ReadSettingsEEPROMData()
{
    if (!CheckDllFileExists())
        return Fail(FBackend ? FBackend->LastError() : QStringLiteral("libftdi1 is not installed"));
    if (!FConnected)
        return Fail(QStringLiteral("no FTDI chip is open"));
    // Read into a local first, so a failed read leaves the image in FEEPROM_Datas unchanged.
    TFTDIEEPROMValues values;
    if (!FBackend->ReadEEPROM(values))
        return Fail(FBackend->LastError());
    TFTDI_EEPROM_Data& image = *FEEPROM_Datas;
    image.BeginUpdate();
    image.SetVendorID(values.VendorID);
    image.SetProductID(values.ProductID);
    image.SetManufacturer(QString::fromLatin1(values.Manufacturer));
    image.SetDescription(QString::fromLatin1(values.Description));
    image.SetSerialNumber(QString::fromLatin1(values.SerialNumber));
    image.SetMaxPower(values.MaxPower);
    image.SetPnP(values.PnP);
    image.SetSelfPowered(values.SelfPowered);
    image.SetRemoteWakeup(values.RemoteWakeup);
    image.SetHighCurrent(values.HighCurrent);
    image.SetValid(true);
    image.EndUpdate();
    FLastErrorText.clear();
    return true;
}

bool TFTDIChipClass::WriteSettingsEEPROMData()
{
    TFTDI_EEPROM_Data& image = *FEEPROM_Datas;
    // Cleared before the first check, so each early return below leaves the flag false and only a
    // completed write sets it.
    image.SetWriteSuccessfull(false);
    if (!CheckDllFileExists())
        return Fail(FBackend ? FBackend->LastError() : QStringLiteral("libftdi1 is not installed"));
    if (!FConnected)
        return Fail(QStringLiteral("no FTDI chip is open"));
    TFTDIEEPROMValues values;
    // All ten values come from the image, not just edited ones; read the chip first if the rest
    // are to keep their contents.
    values.VendorID = image.GetVendorID();
    values.ProductID = image.GetProductID();
    values.Manufacturer = FTDIChipText(image.GetManufacturer());
    values.Description = FTDIChipText(image.GetDescription());
    values.SerialNumber = FTDIChipText(image.GetSerialNumber());
    values.MaxPower = image.GetMaxPower();
    values.PnP = image.GetPnP();
    values.SelfPowered = image.GetSelfPowered();
    values.RemoteWakeup = image.GetRemoteWakeup();
    values.HighCurrent = image.GetHighCurrent();
    if (!FBackend->WriteEEPROM(values))
        return Fail(FBackend->LastError());
    image.SetWriteSuccessfull(true);
    FLastErrorText.clear();
    return true;
}

// ---- Selective suspend

bool TFTDIChipClass::ConnectedChip(TSerialPortInfo& aChip) const
{
    if (!FConnected)
        return false;
    // Goes by the port name, so an open chip whose port is no longer listed also gives false, and
    // aChip is then untouched.
    for (const TSerialPortInfo& chip : Chips())
        if (chip.PortName == FConnectedComportName) {
            aChip = chip;
            return true;
        }
    return false;
}

bool TFTDIChipClass::WriteSysfsText(const QString& aPath, const QByteArray& aText)
{
    QFile file(aPath);
    // The flush is part of the test because QFile buffers: a value refused by the kernel shows up
    // only when the bytes are really written.
    if (file.open(QIODevice::WriteOnly) && file.write(aText) == aText.size() && file.flush())
        return true;
    return Fail(QStringLiteral("Cannot write %1: %2 (selective suspend needs write access to the USB device's "
                               "power settings: root, or a udev rule granting it)")
                    .arg(aPath, file.errorString()));
}

void TFTDIChipClass::RecordSuspended(const TSerialPortInfo& aChip)
{
    // The serial number is the key, so recording a chip again updates its node rather than adding
    // a second one. FLastSuspendedItem then points to that node within the list.
    TFTDI_DeviceNodeItem* node = FSuspendedItems->FoundItemBySerialNumber(aChip.SerialNumber);
    if (!node)
        node = FSuspendedItems->AddNewItem();
    node->SetSerialNumber(aChip.SerialNumber);
    node->SetDescription(aChip.Product);
    node->SetDeviceType(FTDIChipTypeFromBcdDevice(aChip.BcdDevice, aChip.HasSerialNumber));
    node->SetVID(aChip.VendorID);
    node->SetPID(aChip.ProductID);
    node->SetID(uint32_t(aChip.VendorID) << 16 | aChip.ProductID);
    node->SetComportName(aChip.PortName);
    FLastSuspendedItem = node;
}

void TFTDIChipClass::SetLastSuspendedItem(const QString& aComPortName, const QString& aSerialNumber)
{
    TFTDI_DeviceNodeItem* node = FSuspendedItems->FoundItemBySerialNumber(aSerialNumber);
    if (!node)
        node = FSuspendedItems->AddNewItem();
    node->SetSerialNumber(aSerialNumber);
    node->SetComportName(aComPortName);
    // Type and IDs are placeholders, as only port and serial number are known here.
    // RecordSuspended fills in the real values once it is given the chip with this serial number.
    node->SetDeviceType(ftdiDeviceChipType::ftdiDevice232R);
    node->SetID(0);
    node->SetVID(0);
    node->SetPID(0);
    FLastSuspendedItem = node;
}

bool TFTDIChipClass::SetEnableSelectiveSuspend(bool aEnabled, int aIdleTimeOutInSec, bool aSetImmediately)
{
    // Telling the device to stay on wakes it, so a suspended chip needs no waking through its port first.
    bool openedHere = false;
    // Disabling with nothing open reopens the last suspended chip by its serial number. openedHere
    // remembers this, so that the chip is closed again on the way out, whether or not the change
    // succeeds.
    if (!aEnabled && FLastSuspendedItem && !FConnected)
        openedHere = OpenDeviceBySerialNumber(FLastSuspendedItem->GetSerialNumber());
    TSerialPortInfo chip;
    if (!ConnectedChip(chip)) {
        if (openedHere)
            CloseDevice();
        return Fail(CheckDllFileExists()
                ? QStringLiteral("no FTDI chip is open")
                : (FBackend ? FBackend->LastError() : QStringLiteral("libftdi1 is not installed")));
    }
    const QString power = chip.UsbDevicePath + QStringLiteral("/power/");
    bool result = true;
    const QString delayPath = power + QStringLiteral("autosuspend_delay_ms");
    // A timeout outside 5 to 3600 seconds leaves the delay as it is and is no error; the same
    // holds for a device without the delay file.
    if (aIdleTimeOutInSec >= 5 && aIdleTimeOutInSec <= 3600 && QFileInfo::exists(delayPath)) {
        QFile delay(delayPath);
        // The file holds milliseconds: 5 seconds become "5000", and the maximum of 3600000 still
        // fits an int.
        const QByteArray wanted = QByteArray::number(aIdleTimeOutInSec * 1000);
        const bool same = delay.open(QIODevice::ReadOnly) && delay.readAll().trimmed() == wanted;
        delay.close();
        if (!same)
            result = WriteSysfsText(delayPath, wanted);
    }
    QFile control(power + QStringLiteral("control"));
    bool changed = false;
    if (!control.open(QIODevice::ReadOnly)) {
        result = Fail(QStringLiteral("The USB device of %1 has no runtime power management (%2)")
                          .arg(chip.PortName, control.fileName()));
    } else {
        // "auto" lets the kernel suspend an idle device, "on" keeps it awake.
        const bool suspendOn = control.readAll().trimmed() == "auto";
        control.close();
        RecordSuspended(chip);
        if (aEnabled != suspendOn) {
            changed = WriteSysfsText(control.fileName(), aEnabled ? "auto" : "on");
            // A delay that could not be written still makes the call fail, though the control
            // change goes ahead.
            result = result && changed;
        }
        if (!aEnabled && changed) {
            // RecordSuspended has just made this chip's node the last suspended one, so it is the
            // node removed here. The pointer must then move on, or it would refer to a deleted
            // node.
            FSuspendedItems->DelItem(FLastSuspendedItem->GetIndex());
            FLastSuspendedItem = FSuspendedItems->LastItem();
        }
    }
    // The change is in force at once: the chip needs no cycling to take it, only closing as asked.
    if (openedHere || (aSetImmediately && changed))
        CloseDevice();
    if (result)
        FLastErrorText.clear();
    return result;
}

bool TFTDIChipClass::EnabledSelectiveSuspend(const QString& aSerialNumber, bool aSetImmediately)
{
    if (aSerialNumber.isEmpty())
        return false;
    // Any open chip is closed, even the wanted one, because OpenDeviceBySerialNumber throws on an
    // open connection.
    if (FConnected)
        CloseDevice();
    if (!OpenDeviceBySerialNumber(aSerialNumber))
        return Fail(CheckDllFileExists() ? QStringLiteral("no FTDI chip with serial number %1").arg(aSerialNumber)
                                         : FBackend->LastError());
    return SetEnableSelectiveSuspend(true, aSetImmediately);
}

bool TFTDIChipClass::DisableSelectiveSuspend(
    const QString& aComPortName, const QString& aSerialNumber, bool aSetImmediately)
{
    // Must come first: with nothing open, SetEnableSelectiveSuspend takes the serial number to
    // open from FLastSuspendedItem. This also covers a chip that this object has not recorded
    // before.
    SetLastSuspendedItem(aComPortName, aSerialNumber);
    return SetEnableSelectiveSuspend(false, aSetImmediately);
}
