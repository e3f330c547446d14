#pragma once
// Access to FTDI USB-serial chips. The device list (vendor and product ids, serial number, description,
// chip type, serial port) is read from sysfs through the port enumerator and needs no library. The
// operations on the chip itself (open, reset, latency timer, CBUS bit-bang) go through libftdi1, loaded
// at run time; without it they all report failure (false, -1 or an empty text) and the rest of the
// program works on. Opening a chip takes it from the kernel's serial driver until it is closed, so the
// listing never opens one.
//
// Misuse raises Exception: opening while a chip is open, closing or asking the port number with none.
// A text the chip cannot hold (a character beyond 8 bits) raises EConvertError.
//
// Selective suspend is the USB device's runtime power management (power/control "auto" or "on", and
// power/autosuspend_delay_ms): it takes effect at once, and writing it needs the right to write those
// sysfs files (root, or a udev rule), else it fails with LastErrorText saying so.

#include "platform/TComponent.h"
#include "transport/IFTDIBackend.h"
#include "transport/PortEnumerator.h"
#include "transport/TFTDI_DeviceNodeItem.h"
#include "transport/TFTDI_EEPROM_Data.h"

#include <memory>

// FTDI's vendor id; the list holds the chips that carry it.
constexpr uint16_t FTDIVendorID = 0x0403;

// The chip type from the USB device release number (bcdDevice), as FTDI's own driver tells its chips
// apart; HasSerialNumber separates the 232AM from the 232BM, which share release 2.00.
ftdiDeviceChipType FTDIChipTypeFromBcdDevice(uint16_t aBcdDevice, bool aHasSerialNumber);
// A 32-bit version as text: eight hexadecimal digits in four dotted pairs without leading "0" and "."
// (0x00030215 gives "3.02.15"); version 0 gives "00.00.00.00".
QString FTDIVersionText(uint32_t aVersion);

class TFTDIChipClass : public TComponent {
public:
    // Chip operations through libftdi1; the list from the system's sysfs.
    explicit TFTDIChipClass(TComponent* AOwner);
    TFTDIChipClass(TComponent* AOwner, std::unique_ptr<IFTDIBackend> aBackend, const TPortEnumerator& aEnumerator);
    ~TFTDIChipClass() override;

    // libftdi1 is loaded: the chip operations can work.
    bool CheckDllFileExists() const;
    TFTDI_DeviceNodeItems* GetDeviceList() const { return FDeviceList.get(); }
    const TPortEnumerator& GetEnumerator() const { return FEnumerator; }
    void SetEnumerator(const TPortEnumerator& Value) { FEnumerator = Value; }

    // Reads the chips into the device list, reusing its nodes from the start. False (the list as it was)
    // when no chip is found.
    bool RefreshDeviceInfoList() { return CreateDeviceInfoList(); }
    bool CreateDeviceInfoList();
    int GetDeviceCount() const;

    // Whether such a chip is attached (the chip is not opened for it).
    bool DeviceIsPresentByDescription(const QString& DeviceDescription) const;
    bool DeviceIsPresentBySerialNumber(const QString& DeviceSerialNumber) const;
    bool DeviceIsPresentByLocation(uint32_t DeviceLocation) const;

    bool OpenDeviceByIndex(int DevItemIndex);
    bool OpenDeviceByDescription(const QString& DeviceDescription);
    bool OpenDeviceBySerialNumber(const QString& DeviceSerialNumber);
    bool OpenDeviceByDeviceLocation(uint32_t DeviceLocation);
    // Finds the chip of that serial port (refreshing the list once when needed); false when none has it.
    bool OpenDeviceByPortName(const QString& aPorName);
    void CloseDevice();
    bool GetConnected() const { return FConnected; }
    const QString& GetConnectedComportName() const { return FConnectedComportName; }

    bool ResetDevice();
    // Resets the open chip's USB device (it leaves the bus and comes back, as a port cycle does).
    bool CycleDevice();
    // Through the serial driver's latency_timer file where it has one, else through the chip.
    bool SetLatencyTimer(uint8_t msec);
    bool GetLatencyTimer(uint8_t& aLatencyTime);
    // The Linux driver has no pipe retry count: always false.
    bool SetResetPipeRetryCount(uint32_t dwCount);
    // The number of the open chip's port (ttyUSB3 gives 3), -1 when it has none.
    int GetComPortNum();
    QString GetDeviceLibVer() const;
    // The serial driver is part of the kernel: its version is the kernel's.
    QString GetDeviceDriverVer() const;
    // Why the last chip operation failed (library missing, no permission, ...); empty after success.
    const QString& LastErrorText() const { return FLastErrorText; }

    // The open chip's EEPROM image: read sets Valid, programming sets WriteSuccessfull.
    TFTDI_EEPROM_Data* GetEEPROM_Datas() const { return FEEPROM_Datas.get(); }
    bool ReadSettingsEEPROMData();
    bool WriteSettingsEEPROMData();

    // Selective suspend of the open chip's USB device (see above). aIdleTimeOutInSec from 5 to 3600
    // sets the idle time before suspending, other values leave it. The device is recorded in the suspended
    // list; disabling drops it from there again.
    bool SetEnableSelectiveSuspend(bool aEnabled, int aIdleTimeOutInSec, bool aSetImmediately);
    bool SetEnableSelectiveSuspend(bool aEnabled, bool aSetImmediately)
    {
        return SetEnableSelectiveSuspend(aEnabled, 0, aSetImmediately);
    }
    bool EnabledSelectiveSuspend(bool aSetImmediately) { return SetEnableSelectiveSuspend(true, aSetImmediately); }
    bool DisableSelectiveSuspend(bool aSetImmediately) { return SetEnableSelectiveSuspend(false, aSetImmediately); }
    // Closes an open chip, opens the one with that serial number and enables; false for an empty serial
    // number or a chip that does not open.
    bool EnabledSelectiveSuspend(const QString& aSerialNumber, bool aSetImmediately);
    // Records the chip as the last suspended one and disables (opening it by its serial number when none
    // is open).
    bool DisableSelectiveSuspend(const QString& aComPortName, const QString& aSerialNumber, bool aSetImmediately);
    void SetLastSuspendedItem(const QString& aComPortName, const QString& aSerialNumber);
    TFTDI_DeviceNodeItems* GetSuspendedItems() const { return FSuspendedItems.get(); }
    TFTDI_DeviceNodeItem* GetLastSuspendedItem() const { return FLastSuspendedItem; }

    bool GetBitMode(uint8_t& aBitMode);
    bool SetBitMode(uint8_t aMask, uint8_t aEnable);
    // CBUS bit-bang on the chip of aComPortName: pins aEnable (low four bits) as outputs with the levels
    // aData; the chip is closed afterwards.
    bool WriteBitBangValueByPortName(const QString& aComPortName, uint8_t aEnable, uint8_t aData);
    // Reads the CBUS pins of the chip of aComPortName; the chip stays open.
    bool ReadBitBangValueByPortName(const QString& aComPortName, uint8_t& aData);

private:
    static constexpr uint8_t CBUSBitBangMode = 0x20;
    bool OpenTarget(const TFTDIOpenTarget& aTarget, const QString& aWho, const TFTDI_DeviceNodeItem* aNode);
    bool OpenNode(const TFTDI_DeviceNodeItem* aNode, const QString& aWho);
    void RequireClosed(const QString& aWho) const;
    QList<TSerialPortInfo> Chips() const;
    bool OpenForBitBang(const QString& aComPortName);
    QString LatencyTimerPath() const;
    // The open chip as the port enumerator sees it; false when none is open or it is not listed.
    bool ConnectedChip(TSerialPortInfo& aChip) const;
    bool Fail(const QString& aText);
    bool WriteSysfsText(const QString& aPath, const QByteArray& aText);
    void RecordSuspended(const TSerialPortInfo& aChip);

    std::unique_ptr<IFTDIBackend> FBackend;
    TPortEnumerator FEnumerator;
    std::unique_ptr<TFTDI_DeviceNodeItems> FDeviceList;
    bool FConnected = false;
    QString FConnectedComportName;
    std::unique_ptr<TFTDI_DeviceNodeItems> FSuspendedItems;
    TFTDI_DeviceNodeItem* FLastSuspendedItem = nullptr;
    std::unique_ptr<TFTDI_EEPROM_Data> FEEPROM_Datas;
    QString FLastErrorText;
};
