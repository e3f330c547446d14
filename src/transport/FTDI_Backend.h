#pragma once
// The operations that need the FTDI chip itself (not its serial port): one open device at a time. The
// program's backend is libftdi1, loaded at run time (TLibFtdiBackend); tests use a fake.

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
};
