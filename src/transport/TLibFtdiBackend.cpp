/*
 * Reaches one FTDI chip through libftdi1 functions looked up at run time: the constructor loads
 * the library, binds its functions into a table and makes the context that the chip calls share.
 * FOpen gates those calls: Open sets it from the library's answer, Close clears it, and while it
 * is false the other chip methods fail without touching the library. The EEPROM methods work on an
 * image held in the context, which is read and decoded afresh before values are taken from it or
 * changed in it.
 */
#include "transport/TLibFtdiBackend.h"

#include <dlfcn.h>
// Types and constants only: the library itself is bound at run time.
#include <libftdi1/ftdi.h>

// Each decltype takes the signature from the libftdi1 header, so calls through the table are
// type-checked while nothing is linked: decltype does not evaluate its operand.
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
    decltype(&ftdi_read_eeprom) ReadEeprom = nullptr;
    decltype(&ftdi_eeprom_decode) DecodeEeprom = nullptr;
    decltype(&ftdi_get_eeprom_value) GetEepromValue = nullptr;
    decltype(&ftdi_set_eeprom_value) SetEepromValue = nullptr;
    decltype(&ftdi_eeprom_get_strings) GetEepromStrings = nullptr;
    decltype(&ftdi_eeprom_set_strings) SetEepromStrings = nullptr;
    decltype(&ftdi_eeprom_build) BuildEeprom = nullptr;
    decltype(&ftdi_write_eeprom) WriteEeprom = nullptr;
    decltype(&ftdi_get_error_string) ErrorString = nullptr;
    // libusb, which libftdi1 brings along: the USB port reset.
    int (*UsbResetDevice)(struct libusb_device_handle*) = nullptr;
};

namespace {

// A missing symbol leaves target null and returns false, which lets Bind chain the lookups and
// lets a caller ignore the result for an optional function.
template <class Fn> bool Resolve(void* handle, const char* name, Fn& target)
{
    target = reinterpret_cast<Fn>(dlsym(handle, name));
    return target != nullptr;
}

} // namespace

TLibFtdiBackend::TLibFtdiBackend()
{
    // RTLD_NOW makes unresolved symbols fail here instead of at some later call, and RTLD_LOCAL
    // keeps the library's names out of the lookups of other libraries.
    FHandle = dlopen("libftdi1.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!FHandle)
        return;
    FApi = std::make_unique<TEntryPoints>();
    // Bind has to run first because New is one of the pointers it fills. If either step fails, the
    // table and the library go again and FContext stays null, which is what Loaded() tests.
    if (!Bind() || !(FContext = FApi->New())) {
        FApi.reset();
        dlclose(FHandle);
        FHandle = nullptr;
        return;
    }
    // Found among libftdi1's own libraries; without it only the USB reset is missing.
    Resolve(FHandle, "libusb_reset_device", FApi->UsbResetDevice);
    // Give the chip back to the kernel's serial driver when it is closed again.
    FContext->module_detach_mode = AUTO_DETACH_REATACH_SIO_MODULE;
    const ftdi_version_info v = FApi->GetLibraryVersion();
    // Packs one byte per part, so versions compare as plain numbers: 1.5.0 becomes 0x010500.
    FVersion = (uint32_t(v.major & 0xFF) << 16) | (uint32_t(v.minor & 0xFF) << 8) | uint32_t(v.micro & 0xFF);
}

TLibFtdiBackend::~TLibFtdiBackend()
{
    // Closing the chip and freeing the context both call through the table, so they come before it
    // is dropped. The library is unloaded last because the pointers lead into its code.
    if (FContext) {
        Close();
        FApi->Free(FContext);
    }
    FApi.reset();
    if (FHandle)
        dlclose(FHandle);
}

bool TLibFtdiBackend::Bind()
{
    TEntryPoints& a = *FApi;
    // The chain stops at the first name not found, and the constructor then discards the whole
    // table, so the other methods need no null check on these pointers.
    return Resolve(FHandle, "ftdi_new", a.New) && Resolve(FHandle, "ftdi_free", a.Free)
        && Resolve(FHandle, "ftdi_get_library_version", a.GetLibraryVersion)
        && Resolve(FHandle, "ftdi_usb_open_desc_index", a.OpenDescIndex)
        && Resolve(FHandle, "ftdi_usb_open_bus_addr", a.OpenBusAddr) && Resolve(FHandle, "ftdi_usb_close", a.UsbClose)
        && Resolve(FHandle, "ftdi_usb_reset", a.UsbReset) && Resolve(FHandle, "ftdi_set_latency_timer", a.SetLatency)
        && Resolve(FHandle, "ftdi_get_latency_timer", a.GetLatency)
        && Resolve(FHandle, "ftdi_set_bitmode", a.SetBitmode) && Resolve(FHandle, "ftdi_read_pins", a.ReadPins)
        && Resolve(FHandle, "ftdi_read_eeprom", a.ReadEeprom) && Resolve(FHandle, "ftdi_eeprom_decode", a.DecodeEeprom)
        && Resolve(FHandle, "ftdi_get_eeprom_value", a.GetEepromValue)
        && Resolve(FHandle, "ftdi_set_eeprom_value", a.SetEepromValue)
        && Resolve(FHandle, "ftdi_eeprom_get_strings", a.GetEepromStrings)
        && Resolve(FHandle, "ftdi_eeprom_set_strings", a.SetEepromStrings)
        && Resolve(FHandle, "ftdi_eeprom_build", a.BuildEeprom) && Resolve(FHandle, "ftdi_write_eeprom", a.WriteEeprom)
        && Resolve(FHandle, "ftdi_get_error_string", a.ErrorString);
}

// libftdi1 reports errors as negative numbers, so zero and positive results count as success. The
// text is fetched at once, before another call can replace it in the context; a success leaves the
// previous text in FLastError.
bool TLibFtdiBackend::Failed(int aResult)
{
    if (aResult >= 0)
        return false;
    FLastError = QString::fromLocal8Bit(FApi->ErrorString(FContext));
    return true;
}

QString TLibFtdiBackend::LastError() const
{
    if (!FContext)
        return QStringLiteral("libftdi1 (libftdi1.so.2) is not installed");
    // FLastError is shown only while a chip is open; otherwise the fixed text takes its place.
    return FOpen ? FLastError : QStringLiteral("no FTDI chip is open");
}

bool TLibFtdiBackend::ReadDecodedEEPROM()
{
    // Reading brings the raw bytes into the context, and decoding turns them into the fields that
    // the value and string calls use. The 0 turns off the decoder's printed output.
    return FOpen && !Failed(FApi->ReadEeprom(FContext)) && !Failed(FApi->DecodeEeprom(FContext, 0));
}

bool TLibFtdiBackend::ReadEEPROM(TFTDIEEPROMValues& aValues)
{
    if (!ReadDecodedEEPROM())
        return false;
    // A field that the library cannot deliver reads as 0 and does not fail the whole read.
    const auto value = [this](ftdi_eeprom_value Name) {
        int v = 0;
        return FApi->GetEepromValue(FContext, Name, &v) == 0 ? v : 0;
    };
    aValues.VendorID = static_cast<uint16_t>(value(VENDOR_ID));
    aValues.ProductID = static_cast<uint16_t>(value(PRODUCT_ID));
    aValues.MaxPower = static_cast<uint16_t>(value(MAX_POWER));
    // The EEPROM field has the opposite sense, so 0 means PnP is on; WriteEEPROM turns it round
    // again.
    aValues.PnP = value(IS_NOT_PNP) == 0;
    aValues.SelfPowered = value(SELF_POWERED) != 0;
    aValues.RemoteWakeup = value(REMOTE_WAKEUP) != 0;
    aValues.HighCurrent = value(HIGH_CURRENT) != 0;
    // The buffers start zeroed and the library is told one byte less than their size, so the last
    // byte stays zero and ends the string.
    char manufacturer[128] = {}, product[128] = {}, serial[128] = {};
    // On failure here the numeric values above are already stored, so aValues is complete only
    // when the method returns true.
    if (Failed(FApi->GetEepromStrings(
            FContext, manufacturer, sizeof manufacturer - 1, product, sizeof product - 1, serial, sizeof serial - 1)))
        return false;
    aValues.Manufacturer = manufacturer;
    aValues.Description = product;
    aValues.SerialNumber = serial;
    return true;
}

bool TLibFtdiBackend::WriteEEPROM(const TFTDIEEPROMValues& aValues)
{
    // Read first, so that what the values do not name is written back as it was.
    if (!ReadDecodedEEPROM())
        return false;
    const auto set
        = [this](ftdi_eeprom_value Name, int Value) { return !Failed(FApi->SetEepromValue(FContext, Name, Value)); };
    // These calls change only the image in the context, and the first failure ends the chain with
    // the chip's EEPROM still as it was.
    const bool ok = set(VENDOR_ID, aValues.VendorID) && set(PRODUCT_ID, aValues.ProductID)
        && set(MAX_POWER, aValues.MaxPower) && set(IS_NOT_PNP, aValues.PnP ? 0 : 1)
        && set(SELF_POWERED, aValues.SelfPowered) && set(REMOTE_WAKEUP, aValues.RemoteWakeup)
        && set(HIGH_CURRENT, aValues.HighCurrent);
    if (!ok)
        return false;
    // Local copies provide writable, zero-terminated buffers and leave the caller's values
    // untouched.
    QByteArray manufacturer = aValues.Manufacturer, product = aValues.Description, serial = aValues.SerialNumber;
    // The order matters: the strings go into the image, the build turns the image into raw bytes
    // with their checksum, and only the last call writes to the chip.
    return !Failed(FApi->SetEepromStrings(FContext, manufacturer.data(), product.data(), serial.data()))
        && !Failed(FApi->BuildEeprom(FContext)) && !Failed(FApi->WriteEeprom(FContext));
}

bool TLibFtdiBackend::ResetUsbDevice()
{
    if (!FOpen || !FContext->usb_dev)
        return false;
    if (!FApi->UsbResetDevice) {
        FLastError = QStringLiteral("libusb's device reset was not found");
        return false;
    }
    // This result is a libusb code, not one of libftdi1's, so the error text is made from the
    // number and not through Failed.
    const int result = FApi->UsbResetDevice(FContext->usb_dev);
    if (result == 0)
        return true;
    FLastError = QStringLiteral("USB reset failed (libusb error %1)").arg(result);
    return false;
}

bool TLibFtdiBackend::Open(const TFTDIOpenTarget& aTarget)
{
    // The context holds one device at a time, so an open chip must be closed before another can be
    // opened.
    if (!FContext || FOpen)
        return false;
    // An exact USB position needs both numbers and then ignores the IDs and strings. Bus 3 with
    // address 0, for example, falls through to the search below.
    if (aTarget.BusNumber != 0 && aTarget.DeviceAddress != 0) {
        FOpen = FApi->OpenBusAddr(FContext, aTarget.BusNumber, aTarget.DeviceAddress) == 0;
        return FOpen;
    }
    const QByteArray description = aTarget.Description.toLatin1();
    const QByteArray serial = aTarget.SerialNumber.toLatin1();
    // A null string matches any chip, while an empty one would be compared as text. Index 0 takes
    // the first match, so the strings are needed to tell apart chips with the same IDs.
    FOpen = FApi->OpenDescIndex(FContext, aTarget.VendorID, aTarget.ProductID,
                description.isEmpty() ? nullptr : description.constData(),
                serial.isEmpty() ? nullptr : serial.constData(), 0)
        == 0;
    return FOpen;
}

// Repeated calls reach the library only once. FOpen can be true only with a context and a table,
// which is why the other methods test FOpen alone.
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
    unsigned char value = 0;
    // The caller's variable changes only on success, here and in ReadPins.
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
