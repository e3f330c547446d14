#pragma once
// libftdi1 loaded with dlopen, so that the program runs where it is not installed (Loaded() is then
// false). A chip opened here is taken from the kernel's serial driver for the time it is open and given
// back on close.

#include "transport/IFTDIBackend.h"

#include <memory>

struct ftdi_context;

class TLibFtdiBackend : public IFTDIBackend {
public:
    TLibFtdiBackend();
    ~TLibFtdiBackend() override;
    TLibFtdiBackend(const TLibFtdiBackend&) = delete;
    TLibFtdiBackend& operator=(const TLibFtdiBackend&) = delete;

    bool Loaded() const override { return FContext != nullptr; }
    uint32_t LibraryVersion() const override { return FVersion; }
    bool Open(const TFTDIOpenTarget& aTarget) override;
    void Close() override;
    bool Reset() override;
    bool SetLatencyTimer(uint8_t aMilliseconds) override;
    bool GetLatencyTimer(uint8_t& aMilliseconds) override;
    bool SetBitMode(uint8_t aMask, uint8_t aMode) override;
    bool ReadPins(uint8_t& aPins) override;
    bool ReadEEPROM(TFTDIEEPROMValues& aValues) override;
    bool WriteEEPROM(const TFTDIEEPROMValues& aValues) override;
    bool ResetUsbDevice() override;
    QString LastError() const override;

private:
    struct TEntryPoints;
    bool Bind();
    bool Failed(int aResult);
    bool ReadDecodedEEPROM();

    void* FHandle = nullptr;
    std::unique_ptr<TEntryPoints> FApi;
    ftdi_context* FContext = nullptr;
    bool FOpen = false;
    uint32_t FVersion = 0;
    QString FLastError;
};
