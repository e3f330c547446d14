#pragma once
// Access to FTDI USB-serial chips. The device list (vendor and product ids, serial number, description,
// chip type, serial port) is read from sysfs through the port enumerator and needs no library. The
// operations on the chip itself (open, reset, latency timer, CBUS bit-bang) go through libftdi1, loaded
// at run time; without it they all report failure (false, -1 or an empty text) and the rest of the
// program works on. Opening a chip takes it from the kernel's serial driver until it is closed, so the
// listing never opens one.
//
// Misuse raises Exception: opening while a chip is open, closing or asking the port number with none.

#include "platform/TComponent.h"
#include "transport/FTDI_Backend.h"
#include "transport/FTDI_DeviceNodeItem.h"
#include "transport/PortEnumerator.h"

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
    // The Linux driver has no port cycling: always false.
    bool CycleDevice();
    // Through the serial driver's latency_timer file where it has one, else through the chip.
    bool SetLatencyTimer(uint8_t msec);
    bool GetLatencyTimer(uint8_t& aLatencyTime);
    // The Linux driver has no pipe retry count: always false.
    bool SetResetPipeRetryCount(uint32_t dwCount);
    // The number of the open chip's port (ttyUSB3 gives 3), -1 when it has none.
    int GetComPortNum();
    QString GetDeviceLibVer() const;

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

    std::unique_ptr<IFTDIBackend> FBackend;
    TPortEnumerator FEnumerator;
    std::unique_ptr<TFTDI_DeviceNodeItems> FDeviceList;
    bool FConnected = false;
    QString FConnectedComportName;
};
