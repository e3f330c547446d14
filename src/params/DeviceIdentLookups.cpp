/*
 * Translates HART manufacturer and device type numbers to names and back by linear search over two
 * constant tables. The lookups by number first pass the identifiers through EffectiveManufacturer,
 * so 69 with type 236 is handled as 151. Device type names exist for manufacturer 151 only, and 0
 * or an empty text is the answer when a reverse lookup or a type name finds nothing.
 */
#include "params/DeviceIdentLookups.h"

#include <array>

namespace {

// The rows of the published HART manufacturer code table the program carries; the other identifiers get
// the numeric fallback of GetHARTManufacturerName.
constexpr auto ManufacturerRows = std::to_array<THARTManufacturerRow>({
    { 1, "Acromag" },
    { 5, "Elsag Bailey" },
    { 18, "Elsag Bailey" },
    { 22, "ABB Automation" },
    { 26, "ABB Automation" },
    { 38, "Rosemount" },
    { 47, "Metso Automation" },
    { 87, "Metso Automation" },
    { 118, "Action Instruments" },
    { 137, "Action Instruments" },
    { 151, "VANTREL" },
    { 166, "Fluid Components Intl" },
});

// The compiler counts the rows, so a row added or taken out needs no other edit.
constexpr auto MakerDeviceTypeRows = std::to_array<TDeviceTypeRow>({
    { 1, "DN600" },
    { 2, "DV600" },
    { 3, "DR600" },
    { 4, "DJ600" },
    { 5, "PB700" },
    { 6, "FL600" },
    { 7, "RAJ400" },
    { 8, "RAR400" },
    { 9, "RAW400" },
    { 10, "RAK400" },
    { 11, "FL900" },
    { 12, "K400" },
    { 18, "BQN900_V2" },
    { 19, "BQN900_V1" },
    { 20, "QQ/QZ" },
    { 21, "XS/XQ" },
    { 30, "HZ800" },
    { 31, "RVG-700" },
    { 236, "JP800" },
    { 0x970D, "DJ900" },
    { 32, "GOB900" },
});

const THARTManufacturerRow* FindManufacturer(uint16_t FactoryID)
{
    for (const THARTManufacturerRow& row : ManufacturerRows)
        if (row.ID == FactoryID)
            return &row;
    return nullptr;
}

const TDeviceTypeRow* FindDeviceType(uint16_t DeviceTypeID)
{
    for (const TDeviceTypeRow& row : MakerDeviceTypeRows)
        if (row.TypeID == DeviceTypeID)
            return &row;
    return nullptr;
}

// The shared rule works in int; its result is either the 16-bit FactoryID or 151, so the narrowing
// loses nothing.
uint16_t EffectiveManufacturer(uint16_t FactoryID, uint16_t DeviceTypeID)
{
    return static_cast<uint16_t>(EffectiveManufacturerID(FactoryID, DeviceTypeID));
}

// Adds 32 to the letters A to Z and leaves every other code unit alone, so the result does not
// depend on the locale.
char16_t LowerAscii(char16_t C)
{
    return (C >= u'A' && C <= u'Z') ? static_cast<char16_t>(C + (u'a' - u'A')) : C;
}

} // namespace

std::span<const THARTManufacturerRow> HARTManufacturerTable()
{
    // The span points into a constant with static storage, so callers may keep it for the whole
    // run.
    return ManufacturerRows;
}

std::span<const TDeviceTypeRow> MakerDeviceTypeTable()
{
    return MakerDeviceTypeRows;
}

bool SameTextAscii(const QString& A, const QString& B)
{
    // Lowering maps one code unit to one, so texts of different length cannot match; the test also
    // keeps the index into B in range.
    if (A.size() != B.size())
        return false;
    for (qsizetype i = 0; i < A.size(); ++i)
        if (LowerAscii(A[i].unicode()) != LowerAscii(B[i].unicode()))
            return false;
    return true;
}

QString GetHARTManufacturerName(uint16_t FactoryID, uint16_t DeviceTypeID)
{
    if (const THARTManufacturerRow* row = FindManufacturer(EffectiveManufacturer(FactoryID, DeviceTypeID)))
        return QString::fromUtf8(row->Name);
    if (DeviceTypeID == 0)
        return {};
    // The reported identifier, not the private-label substitute (which always has a row).
    return QStringLiteral("%1").arg(FactoryID, 2, 10, QLatin1Char('0'));
}

uint8_t GetHARTManufacturerIDByName(const QString& Name, uint16_t DeviceTypeID)
{
    if (DeviceTypeID == PrivateLabelDeviceTypeID) {
        const THARTManufacturerRow* label = FindManufacturer(PrivateLabelManufacturerID);
        if (label && SameTextAscii(Name, QString::fromUtf8(label->Name)))
            return MakerManufacturerID;
    }
    // Names repeat in the table: 5 and 18 share one, so that name gives 5, and going from number
    // to name and back need not return the starting number. The narrowing to eight bits holds
    // because the largest identifier in the table is 166; a row above 255 would come back
    // truncated.
    for (const THARTManufacturerRow& row : ManufacturerRows)
        if (SameTextAscii(Name, QString::fromUtf8(row.Name)))
            return static_cast<uint8_t>(row.ID);
    return 0;
}

QString GetDeviceTypeNameByTypeID(uint16_t DeviceTypeID, uint16_t FactoryID)
{
    // Type codes mean something only together with the manufacturer: without this test, type 3 of
    // a foreign device would get the maker's name for 3.
    if (EffectiveManufacturer(FactoryID, DeviceTypeID) != MakerManufacturerID)
        return {};
    const TDeviceTypeRow* row = FindDeviceType(DeviceTypeID);
    return row ? QString::fromUtf8(row->Name) : QString();
}

bool IsKnownDeviceTypeID(uint16_t DeviceTypeID, uint16_t FactoryID)
{
    return EffectiveManufacturer(FactoryID, DeviceTypeID) == MakerManufacturerID && FindDeviceType(DeviceTypeID);
}

uint16_t GetDeviceTypeIDByName(const QString& Name, uint16_t FactoryID)
{
    if (FactoryID == PrivateLabelManufacturerID) {
        const TDeviceTypeRow* label = FindDeviceType(PrivateLabelDeviceTypeID);
        // The row is used without a null test, so the device type table must keep its entry for
        // 236. On a match FactoryID, a local copy, becomes 151 and the search below runs; other
        // names from 69 end with 0.
        if (SameTextAscii(Name, QString::fromUtf8(label->Name)))
            FactoryID = MakerManufacturerID;
    }
    if (FactoryID != MakerManufacturerID)
        return 0;
    for (const TDeviceTypeRow& row : MakerDeviceTypeRows)
        if (SameTextAscii(Name, QString::fromUtf8(row.Name)))
            return row.TypeID;
    return 0;
}
