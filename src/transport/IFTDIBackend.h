#pragma once
// The operations that need the FTDI chip itself (not its serial port): one open device at a time. The
// program's backend is libftdi1, loaded at run time (TLibFtdiBackend); tests use a fake.

#include <QByteArray>
#include <QString>

#include <cstdint>

// Which chip to open: by serial number, by description (the USB product string) or by USB location.
struct TFTDIOpenTarget {
    uint16_t VendorID = 0;
    uint16_t ProductID = 0;
    QString SerialNumber; // empty: any
    QString Description; // empty: any
    uint8_t BusNumber = 0; // with DeviceAddress: open by location when not 0
    uint8_t DeviceAddress = 0;
};

// What the chip's EEPROM holds of the program data the program reads and writes. Texts are 8-bit.
struct TFTDIEEPROMValues {
    uint16_t VendorID = 0;
    uint16_t ProductID = 0;
    QByteArray Manufacturer;
    QByteArray Description;
    QByteArray SerialNumber;
    uint16_t MaxPower = 0; // mA
    bool PnP = false;
    bool SelfPowered = false;
    bool RemoteWakeup = false;
    bool HighCurrent = false; // high-drive I/O pins
};

class IFTDIBackend {
public:
    virtual ~IFTDIBackend() = default;
    // The library is present and every entry point was found.
    virtual bool Loaded() const = 0;
    // The library's version as 0x00MMmmuu (major, minor, micro), 0 when unknown.
    virtual uint32_t LibraryVersion() const = 0;
    virtual bool Open(const TFTDIOpenTarget& aTarget) = 0;
    virtual void Close() = 0;
    virtual bool Reset() = 0;
    virtual bool SetLatencyTimer(uint8_t aMilliseconds) = 0;
    virtual bool GetLatencyTimer(uint8_t& aMilliseconds) = 0;
    virtual bool SetBitMode(uint8_t aMask, uint8_t aMode) = 0;
    virtual bool ReadPins(uint8_t& aPins) = 0;
    // The open chip's EEPROM. Writing keeps what the values do not name (pin functions, inversions).
    virtual bool ReadEEPROM(TFTDIEEPROMValues& aValues) = 0;
    virtual bool WriteEEPROM(const TFTDIEEPROMValues& aValues) = 0;
    // Resets the open chip's USB device as a port reset does: it leaves the bus and enumerates again.
    virtual bool ResetUsbDevice() = 0;
    // Why the last operation failed.
    virtual QString LastError() const = 0;
};
