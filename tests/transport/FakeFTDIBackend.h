/*
 * Tests steer the answers through public fields and read the records from the same place. Open
 * sets IsOpen, and the chip calls return it, so they fail until an open has succeeded. Latency and
 * bit modes are recorded even while closed, whereas the EEPROM calls change nothing unless the
 * chip is open and EEPROMWorks is set.
 */
#pragma once
// A scripted stand-in for libftdi1: records what was opened and asked, answers as told.

#include "transport/IFTDIBackend.h"

#include <QList>

class FakeFTDIBackend : public IFTDIBackend {
public:
    bool Loaded() const override { return IsLoaded; }
    uint32_t LibraryVersion() const override { return Version; }
    bool Open(const TFTDIOpenTarget& aTarget) override
    {
        // Recorded before the outcome is known, so Opened counts attempts, refused ones included.
        Opened.append(aTarget);
        IsOpen = OpenSucceeds;
        return IsOpen;
    }
    void Close() override
    {
        ++Closes;
        IsOpen = false;
    }
    bool Reset() override { return IsOpen; }
    bool SetLatencyTimer(uint8_t ms) override
    {
        Latency = ms;
        return IsOpen;
    }
    bool GetLatencyTimer(uint8_t& ms) override
    {
        ms = Latency;
        return IsOpen;
    }
    bool SetBitMode(uint8_t aMask, uint8_t aMode) override
    {
        BitModes.append({ aMask, aMode });
        return IsOpen;
    }
    bool ReadPins(uint8_t& aPins) override
    {
        aPins = Pins;
        return IsOpen;
    }

    bool ReadEEPROM(TFTDIEEPROMValues& aValues) override
    {
        if (!IsOpen || !EEPROMWorks)
            return false;
        aValues = EEPROM;
        return true;
    }
    bool WriteEEPROM(const TFTDIEEPROMValues& aValues) override
    {
        if (!IsOpen || !EEPROMWorks)
            return false;
        EEPROM = aValues;
        ++EEPROMWrites;
        return true;
    }
    bool ResetUsbDevice() override
    {
        // An attempt on an open chip is counted even when ResetWorks makes it fail; a call while
        // closed is not.
        UsbResets += IsOpen ? 1 : 0;
        return IsOpen && ResetWorks;
    }
    QString LastError() const override
    {
        return IsLoaded ? "chip said no" : "libftdi1 (libftdi1.so.2) is not installed";
    }

    bool IsLoaded = true;
    bool EEPROMWorks = true;
    bool ResetWorks = true;
    int EEPROMWrites = 0;
    int UsbResets = 0;
    TFTDIEEPROMValues EEPROM;
    bool OpenSucceeds = true;
    bool IsOpen = false;
    // Reads as "1.05.00" through FTDIVersionText.
    uint32_t Version = 0x00010500;
    uint8_t Latency = 16;
    uint8_t Pins = 0;
    int Closes = 0;
    QList<TFTDIOpenTarget> Opened;
    QList<QPair<uint8_t, uint8_t>> BitModes;
};
