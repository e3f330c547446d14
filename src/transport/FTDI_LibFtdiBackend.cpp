/*
 * Drives one FTDI chip through libftdi1 without linking to it, so the program also starts where
 * the library is absent. The constructor loads the library, fills a table of function pointers and
 * creates the one context the calls share. Open picks a chip and sets FOpen; the chip operations
 * reach the library only while it is set, and Close clears it. The library's 0 for success becomes
 * true here.
 */
#include "transport/FTDI_LibFtdiBackend.h"

#include <dlfcn.h>
// Types and constants only: the library itself is bound at run time.
#include <libftdi1/ftdi.h>

// decltype takes each pointer's type from the library's header without using the function, so no
// link-time reference arises and the signatures follow the header.
struct TLibFtdiBackend::TEntryPoints {
    decltype(&ftdi_new) New = nullptr;
    decltype(&ftdi_free) Free = nullptr;
    decltype(&ftdi_get_library_version) GetLibraryVersion = nullptr;
    decltype(&ftdi_usb_open_desc_index) OpenDescIndex = nullptr;
    decltype(&ftdi_usb_open_bus_addr) OpenBusAddr = nullptr;
    decltype(&ftdi_usb_close) UsbClose = nullptr;
    decltype(&ftdi_usb_reset) UsbReset = nullptr;
    decltype(&ftdi_set_latency_timer) SetLatency = nullptr;
    decltype(&ftdi_get_latency_timer) GetLatency = nullptr;
    decltype(&ftdi_set_bitmode) SetBitmode = nullptr;
    decltype(&ftdi_read_pins) ReadPins = nullptr;
};

namespace {

template <class Fn> bool Resolve(void* handle, const char* name, Fn& target)
{
    target = reinterpret_cast<Fn>(dlsym(handle, name));
    return target != nullptr;
}

} // namespace

TLibFtdiBackend::TLibFtdiBackend()
{
    FHandle = dlopen("libftdi1.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!FHandle)
        return;
    FApi = new TEntryPoints;
    // All or nothing: one missing entry point or a failed context undoes the load, so a non-null
    // FContext implies a complete table.
    if (!Bind() || !(FContext = FApi->New())) {
        delete FApi;
        FApi = nullptr;
        dlclose(FHandle);
        FHandle = nullptr;
        return;
    }
    // Give the chip back to the kernel's serial driver when it is closed again.
    FContext->module_detach_mode = AUTO_DETACH_REATACH_SIO_MODULE;
    const ftdi_version_info v = FApi->GetLibraryVersion();
    // Each part gets its own byte: 1.5.0 becomes 0x00010500.
    FVersion = (uint32_t(v.major & 0xFF) << 16) | (uint32_t(v.minor & 0xFF) << 8) | uint32_t(v.micro & 0xFF);
}

TLibFtdiBackend::~TLibFtdiBackend()
{
    // The chip is closed before its context is freed, and the library is unloaded last because
    // both calls run code in it.
    if (FContext) {
        Close();
        FApi->Free(FContext);
    }
    delete FApi;
    if (FHandle)
        dlclose(FHandle);
}

bool TLibFtdiBackend::Bind()
{
    TEntryPoints& a = *FApi;
    return Resolve(FHandle, "ftdi_new", a.New) && Resolve(FHandle, "ftdi_free", a.Free)
        && Resolve(FHandle, "ftdi_get_library_version", a.GetLibraryVersion)
        && Resolve(FHandle, "ftdi_usb_open_desc_index", a.OpenDescIndex)
        && Resolve(FHandle, "ftdi_usb_open_bus_addr", a.OpenBusAddr) && Resolve(FHandle, "ftdi_usb_close", a.UsbClose)
        && Resolve(FHandle, "ftdi_usb_reset", a.UsbReset) && Resolve(FHandle, "ftdi_set_latency_timer", a.SetLatency)
        && Resolve(FHandle, "ftdi_get_latency_timer", a.GetLatency)
        && Resolve(FHandle, "ftdi_set_bitmode", a.SetBitmode) && Resolve(FHandle, "ftdi_read_pins", a.ReadPins);
}

bool TLibFtdiBackend::Open(const TFTDIOpenTarget& aTarget)
{
    if (!FContext || FOpen)
        return false;
    // A full location wins over ids and texts, which are then not compared; with only one of the
    // two numbers set, the search below is used.
    if (aTarget.BusNumber != 0 && aTarget.DeviceAddress != 0) {
        FOpen = FApi->OpenBusAddr(FContext, aTarget.BusNumber, aTarget.DeviceAddress) == 0;
        return FOpen;
    }
    const QByteArray description = aTarget.Description.toLatin1();
    const QByteArray serial = aTarget.SerialNumber.toLatin1();
    // libftdi reads a null text as any, while an empty one would be compared. Index 0 takes the
    // first match.
    FOpen = FApi->OpenDescIndex(FContext, aTarget.VendorID, aTarget.ProductID,
                description.isEmpty() ? nullptr : description.constData(),
                serial.isEmpty() ? nullptr : serial.constData(), 0)
        == 0;
    return FOpen;
}

void TLibFtdiBackend::Close()
{
    if (FOpen)
        FApi->UsbClose(FContext);
    FOpen = false;
}

bool TLibFtdiBackend::Reset()
{
    return FOpen && FApi->UsbReset(FContext) == 0;
}

bool TLibFtdiBackend::SetLatencyTimer(uint8_t aMilliseconds)
{
    return FOpen && FApi->SetLatency(FContext, aMilliseconds) == 0;
}

bool TLibFtdiBackend::GetLatencyTimer(uint8_t& aMilliseconds)
{
    // Read into a local so that the caller's value stays as it was on failure.
    unsigned char value = 0;
    if (!FOpen || FApi->GetLatency(FContext, &value) != 0)
        return false;
    aMilliseconds = value;
    return true;
}

bool TLibFtdiBackend::SetBitMode(uint8_t aMask, uint8_t aMode)
{
    return FOpen && FApi->SetBitmode(FContext, aMask, aMode) == 0;
}

bool TLibFtdiBackend::ReadPins(uint8_t& aPins)
{
    unsigned char pins = 0;
    if (!FOpen || FApi->ReadPins(FContext, &pins) != 0)
        return false;
    aPins = pins;
    return true;
}
