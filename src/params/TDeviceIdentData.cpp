/*
 * Keeps the identity record of one HART device and its dependent fields in step. Most setters drop
 * an equal value, store a new one, update what hangs on it and end in Changed, which marks the
 * record valid and fires OnChanged. Manufacturer and type names can follow their IDs through
 * lookup tables, the serial number can follow the device ID, and the HART revision sets the
 * highest short address. Because of that last link, the revision has to be set before an address
 * that needs the larger range.
 */
#include "params/TDeviceIdentData.h"

#include "params/DeviceIdentLookups.h"

#include <cmath>

namespace {

// Revisions after 5 use long-frame addressing and allow polling addresses up to 63.
constexpr int32_t LastShortAddressRevision = 5;
constexpr uint8_t MaxShortAddressOldRevision = 15;
constexpr uint8_t MaxShortAddressNewRevision = 63;

// The calendar date of a stored value; an invalid date (all parts 0) for values no calendar holds.
QDate CalendarDate(TDateTime Value)
{
    constexpr double LastDay = 2958465.0; // 9999-12-31
    // Checked before the conversion, so NaN, infinities and far-off numbers never reach it. The
    // extra day admits times within the last date, such as 2958465.75.
    if (!std::isfinite(Value) || Value < -693593.0 || Value > LastDay + 1)
        return {};
    return DateTimeToQt(Value).date();
}

} // namespace

TDeviceIdentData::TDeviceIdentData(TComponent* AOwner)
    : TComponent(AOwner)
{
    // Written straight to the field, so construction neither fires OnChanged nor marks the record
    // valid.
    FDeviceFactoryName = GetHARTManufacturerName(MakerManufacturerID, 0);
}

void TDeviceIdentData::ClearInit()
{
    // With either name lookup on, the fields keep their values and only the valid mark is dropped.
    // The HART revision, device ID, subtype and final assembly number stay in both cases, and no
    // OnChanged fires.
    if (!FAutoFindFactoryNameByFactID && !FAutoFindDeviceTypeNameByTypeID) {
        FDeviceFactoryID = 0;
        FDeviceOrigFactoryID = 0;
        FDeviceTypeID = 0;
        FDeviceFactoryName.clear();
        FDeviceTypeName.clear();
        FDeviceSerialNumber.clear();
        FDeviceTag.clear();
        FDeviceLongTag.clear();
        FDeviceDescriptor.clear();
        FDeviceMessages.clear();
        FDeviceDate = 0;
        FDeviceShortAddress = 0;
        FDevFwInfo = {};
        FDevicePartNumber.clear();
        FDeviceElteroSzam.clear();
        FDeviceSensorSerialNumber.clear();
    }
    FOkValid = false;
}

void TDeviceIdentData::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TDeviceIdentData*>(Dest);
    if (!dest) {
        TComponent::AssignTo(Dest);
        return;
    }
    // Fields are written directly, so no lookup or address limit of the destination interferes
    // halfway. Its lookup switches and event handler stay its own.
    dest->FDeviceHARTRev = FDeviceHARTRev;
    dest->FDeviceFactoryID = FDeviceFactoryID;
    dest->FDeviceOrigFactoryID = FDeviceOrigFactoryID;
    dest->FDeviceFactoryName = FDeviceFactoryName;
    dest->FDeviceTypeID = FDeviceTypeID;
    dest->FDeviceTypeName = FDeviceTypeName;
    dest->FDeviceDevID = FDeviceDevID;
    // Taken through the getter, so a serial number tied to the device ID arrives as the text a
    // reader would see.
    dest->FDeviceSerialNumber = GetSerialNumber();
    dest->FDeviceSerNumEQDevID = FDeviceSerNumEQDevID;
    dest->FDeviceTag = FDeviceTag;
    dest->FDeviceLongTag = FDeviceLongTag;
    dest->FDeviceDescriptor = FDeviceDescriptor;
    dest->FDeviceMessages = FDeviceMessages;
    dest->FDeviceDate = FDeviceDate;
    dest->FDeviceShortAddress = FDeviceShortAddress;
    dest->FDeviceFinalAssemblyNumber = FDeviceFinalAssemblyNumber;
    dest->FDeviceSubTypeID = FDeviceSubTypeID;
    dest->FDeviceSubTypeName = FDeviceSubTypeName;
    dest->FOkValid = FOkValid;
    dest->FMaxPossibleDevShortAddress = FMaxPossibleDevShortAddress;
    dest->FPrivateLabelDistributorCode = FPrivateLabelDistributorCode;
    dest->FDevFwInfo = FDevFwInfo;
    dest->FDevicePartNumber = FDevicePartNumber;
    dest->FDeviceElteroSzam = FDeviceElteroSzam;
    dest->FDeviceSensorSerialNumber = FDeviceSensorSerialNumber;
    // One notification after the last field, so a handler sees the complete copy.
    dest->Changed();
}

// The three date parts answer 0 when there is no valid date; no real year, month or day is 0, so
// callers can test for it.
uint16_t TDeviceIdentData::GetDateYear() const
{
    const QDate date = CalendarDate(FDeviceDate);
    return date.isValid() ? static_cast<uint16_t>(date.year()) : 0;
}

uint16_t TDeviceIdentData::GetDateMonth() const
{
    const QDate date = CalendarDate(FDeviceDate);
    return date.isValid() ? static_cast<uint16_t>(date.month()) : 0;
}

uint16_t TDeviceIdentData::GetDateDay() const
{
    const QDate date = CalendarDate(FDeviceDate);
    return date.isValid() ? static_cast<uint16_t>(date.day()) : 0;
}

void TDeviceIdentData::Changed()
{
    // Set before the event, so a handler already finds the record valid.
    FOkValid = true;
    CallEvent(FOnChanged, this);
}

void TDeviceIdentData::SetTextField(QString& Field, const QString& Value)
{
    // An equal text neither fires OnChanged nor marks the record valid.
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void TDeviceIdentData::SetDeviceHARTRev(int32_t Value)
{
    if (FDeviceHARTRev == Value)
        return;
    FDeviceHARTRev = Value;
    // Revision 5 gives a limit of 15, revision 6 one of 63. Lowering the limit from 63 to 15 with
    // address 40 moves the address to 15 and fires OnChanged there, then again below; the new
    // revision is already stored by the first event.
    SetMaxPossibleDevShortAddress(
        Value > LastShortAddressRevision ? MaxShortAddressNewRevision : MaxShortAddressOldRevision);
    Changed();
}

void TDeviceIdentData::SetFactoryID(uint16_t Value)
{
    if (FDeviceFactoryID == Value)
        return;
    FDeviceFactoryID = Value;
    // ID 0 keeps the previous name instead of looking one up.
    if (FAutoFindFactoryNameByFactID && Value != 0)
        FDeviceFactoryName = GetHARTManufacturerName(Value, FDeviceTypeID);
    // The type name depends on both IDs, so a new manufacturer means looking it up again.
    if (FAutoFindDeviceTypeNameByTypeID && FDeviceTypeID != 0)
        FDeviceTypeName = GetDeviceTypeNameByTypeID(FDeviceTypeID, Value);
    Changed();
}

void TDeviceIdentData::SetOrigFactoryID(uint16_t Value)
{
    if (FDeviceOrigFactoryID == Value)
        return;
    FDeviceOrigFactoryID = Value;
    Changed();
}

void TDeviceIdentData::SetFactoryName(const QString& Value)
{
    if (FDeviceFactoryName == Value)
        return;
    // With the lookup on and an ID known, the name belongs to the ID and a given one is ignored.
    // With ID 0 a name is accepted and may supply the ID.
    if (FAutoFindFactoryNameByFactID && FDeviceFactoryID != 0)
        return;
    FDeviceFactoryName = Value;
    // A name the lookup does not know gives 0 and leaves the ID alone. The ID is stored directly,
    // because SetFactoryID would replace the name just given.
    if (const uint8_t id = GetHARTManufacturerIDByName(Value, FDeviceTypeID); id != 0)
        FDeviceFactoryID = id;
    Changed();
}

void TDeviceIdentData::SetTypeID(uint16_t Value)
{
    if (FDeviceTypeID == Value)
        return;
    FDeviceTypeID = Value;
    // Both names are looked up again because each lookup takes the type as well as the
    // manufacturer.
    if (FAutoFindFactoryNameByFactID)
        FDeviceFactoryName = GetHARTManufacturerName(FDeviceFactoryID, Value);
    if (FAutoFindDeviceTypeNameByTypeID)
        FDeviceTypeName = GetDeviceTypeNameByTypeID(Value, FDeviceFactoryID);
    Changed();
}

void TDeviceIdentData::SetTypeName(const QString& Value)
{
    if (FDeviceTypeName == Value)
        return;
    // The same rule as for the manufacturer name: a known type ID outranks a given text while the
    // lookup is on.
    if (FAutoFindDeviceTypeNameByTypeID && FDeviceTypeID != 0)
        return;
    FDeviceTypeName = Value;
    if (const uint16_t type = GetDeviceTypeIDByName(Value, FDeviceFactoryID); type != 0)
        FDeviceTypeID = type;
    Changed();
}

void TDeviceIdentData::SetDevID(uint32_t Value)
{
    if (FDeviceDevID == Value)
        return;
    FDeviceDevID = Value;
    // Device ID 1234 makes the stored text "1234", ready before OnChanged fires.
    if (FDeviceSerNumEQDevID)
        FDeviceSerialNumber = QString::number(Value);
    Changed();
}

QString TDeviceIdentData::GetSerialNumber() const
{
    return FDeviceSerNumEQDevID ? QString::number(FDeviceDevID) : FDeviceSerialNumber;
}

void TDeviceIdentData::SetSerialNumber(const QString& Value)
{
    if (FDeviceSerNumEQDevID)
        return;
    SetTextField(FDeviceSerialNumber, Value);
}

void TDeviceIdentData::SetDevSerialNumberEQDevID(bool Value)
{
    if (FDeviceSerNumEQDevID == Value)
        return;
    FDeviceSerNumEQDevID = Value;
    // Tying the two overwrites a serial number entered earlier. Untying leaves the ID's text as
    // the starting value, which SetSerialNumber can then change.
    if (Value)
        FDeviceSerialNumber = QString::number(FDeviceDevID);
}

void TDeviceIdentData::SetTag(const QString& Value)
{
    SetTextField(FDeviceTag, Value);
}

void TDeviceIdentData::SetLongTag(const QString& Value)
{
    SetTextField(FDeviceLongTag, Value);
}

void TDeviceIdentData::SetDescriptor(const QString& Value)
{
    SetTextField(FDeviceDescriptor, Value);
}

void TDeviceIdentData::SetMessages(const QString& Value)
{
    SetTextField(FDeviceMessages, Value);
}

void TDeviceIdentData::SetDate(TDateTime Value)
{
    // A NaN on either side never compares equal, so it always counts as a change.
    if (FDeviceDate == Value)
        return;
    FDeviceDate = Value;
    Changed();
}

void TDeviceIdentData::SetShortAddress(uint8_t Value)
{
    // Too high an address is ignored, not cut down: under a limit of 15, address 40 leaves the old
    // one in place.
    if (FDeviceShortAddress == Value || Value > FMaxPossibleDevShortAddress)
        return;
    FDeviceShortAddress = Value;
    Changed();
}

void TDeviceIdentData::SetMaxPossibleDevShortAddress(uint8_t Value)
{
    if (FMaxPossibleDevShortAddress == Value)
        return;
    FMaxPossibleDevShortAddress = Value;
    // Unlike a new address, one already stored is pulled down to the limit. A limit change that
    // moves no address fires no OnChanged.
    if (FDeviceShortAddress > Value) {
        FDeviceShortAddress = Value;
        Changed();
    }
}

void TDeviceIdentData::SetFinalAssemblyNumber(uint32_t Value)
{
    if (FDeviceFinalAssemblyNumber == Value)
        return;
    FDeviceFinalAssemblyNumber = Value;
    Changed();
}

void TDeviceIdentData::SetSubTypeID(uint16_t Value)
{
    if (FDeviceSubTypeID == Value)
        return;
    FDeviceSubTypeID = Value;
    Changed();
}

void TDeviceIdentData::SetSubTypeName(const QString& Value)
{
    SetTextField(FDeviceSubTypeName, Value);
}

void TDeviceIdentData::SetPrivateLabelDistributorCode(uint16_t Value)
{
    if (FPrivateLabelDistributorCode == Value)
        return;
    FPrivateLabelDistributorCode = Value;
    Changed();
}

void TDeviceIdentData::SetDevFwInfo(const TDevInfoDevStaticControllersFwVersionsType& Value)
{
    if (FDevFwInfo == Value)
        return;
    FDevFwInfo = Value;
    Changed();
}

void TDeviceIdentData::SetDevicePartNumber(const QString& Value)
{
    SetTextField(FDevicePartNumber, Value);
}

void TDeviceIdentData::SetDeviceElteroSzam(const QString& Value)
{
    SetTextField(FDeviceElteroSzam, Value);
}

void TDeviceIdentData::SetDeviceSensorSerialNumber(const QString& Value)
{
    SetTextField(FDeviceSensorSerialNumber, Value);
}

void TDeviceIdentData::SetFactoryNameAutoComplementByFactoryID(bool Value)
{
    if (FAutoFindFactoryNameByFactID == Value)
        return;
    FAutoFindFactoryNameByFactID = Value;
    // Switching on replaces the name at once, with OnChanged only when the text differs. Switching
    // off keeps the current name and lets SetFactoryName change it.
    if (Value)
        SetTextField(FDeviceFactoryName, GetHARTManufacturerName(FDeviceFactoryID, FDeviceTypeID));
}

void TDeviceIdentData::SetDeviceTypeNameAutoComplementByDeviceTypeID(bool Value)
{
    if (FAutoFindDeviceTypeNameByTypeID == Value)
        return;
    FAutoFindDeviceTypeNameByTypeID = Value;
    // Uses the current pair of IDs, so both should be set before the lookup is switched on if a
    // single event is wanted.
    if (Value)
        SetTextField(FDeviceTypeName, GetDeviceTypeNameByTypeID(FDeviceTypeID, FDeviceFactoryID));
}
