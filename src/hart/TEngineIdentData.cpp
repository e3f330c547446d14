/*
 * Keeps the identity of one device and holds its dependent values in step. A setter ignores an
 * equal value, updates whatever hangs on the new one and then calls Changed, which marks the data
 * valid and fires the event. The maker and type names can follow the numeric IDs, the serial
 * number can follow the device ID, and the HART revision sets the highest short address. Because
 * of that limit, the revision should be set before the address.
 */
#include "hart/TEngineIdentData.h"

#include "hart/HARTTypes.h"

namespace {

// Revisions up to 5 allow short addresses 0 to 15, later ones 0 to 63.
constexpr int32_t LastShortAddressRevision = 5;
constexpr uint8_t MaxShortAddressOldRevision = 15;
constexpr uint8_t MaxShortAddressNewRevision = 63;

} // namespace

TEngineIdentData::TEngineIdentData(TComponent* AOwner)
    : TComponent(AOwner)
{
    // Written directly, so a new object has a name for its initial ID without being marked valid
    // or firing the event. No type is known yet, hence the 0.
    FDeviceFactoryName = GetManufacturerName(FDeviceFactoryID, 0);
}

void TEngineIdentData::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TEngineIdentData*>(Dest);
    if (!dest) {
        TComponent::AssignTo(Dest);
        return;
    }
    // Direct writes keep the target's own rules out of the copy: its setters could refuse an
    // address or look names up again. The two automatic-name switches and the event handler are
    // not copied, so the target keeps its own.
    dest->FDeviceHARTRev = FDeviceHARTRev;
    dest->FDeviceFactoryID = FDeviceFactoryID;
    dest->FDeviceOrigFactoryID = FDeviceOrigFactoryID;
    dest->FDeviceFactoryName = FDeviceFactoryName;
    dest->FDeviceTypeID = FDeviceTypeID;
    dest->FDeviceTypeName = FDeviceTypeName;
    dest->FDeviceDevID = FDeviceDevID;
    // Taken through the getter, so the target receives the text that this object reports, even
    // when it comes from the device ID.
    dest->FDeviceSerialNumber = GetSerialNumber();
    dest->FDeviceSerNumEQDevID = FDeviceSerNumEQDevID;
    dest->FDeviceTag = FDeviceTag;
    dest->FDeviceLongTag = FDeviceLongTag;
    dest->FDeviceDescriptor = FDeviceDescriptor;
    dest->FDeviceMessages = FDeviceMessages;
    dest->FDeviceDate = FDeviceDate;
    dest->FDeviceShortAddress = FDeviceShortAddress;
    dest->FDeviceFinalAssemblyNumber = FDeviceFinalAssemblyNumber;
    dest->FOkValid = FOkValid;
    dest->FMaxPossibleDevShortAddress = FMaxPossibleDevShortAddress;
    dest->FPrivateLabelDistributorCode = FPrivateLabelDistributorCode;
    dest->Changed();
}

void TEngineIdentData::Changed()
{
    // Set before the event, so that a handler already sees the data as valid.
    FOkValid = true;
    CallEvent(FOnChanged, this);
}

void TEngineIdentData::SetTextField(QString& Field, const QString& Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void TEngineIdentData::SetDeviceHARTRev(int32_t Value)
{
    if (FDeviceHARTRev == Value)
        return;
    FDeviceHARTRev = Value;
    // A lower limit can pull the address down and fire an event of its own. Going from revision 7
    // to 5 with address 40 sets the address to 15 and fires, and then the revision change fires
    // again.
    SetMaxPossibleDevShortAddress(
        Value > LastShortAddressRevision ? MaxShortAddressNewRevision : MaxShortAddressOldRevision);
    Changed();
}

void TEngineIdentData::SetFactoryID(uint16_t Value)
{
    if (FDeviceFactoryID == Value)
        return;
    FDeviceFactoryID = Value;
    // The names are renewed before Changed so that a handler sees ID and name together. An ID of 0
    // leaves the present maker name alone.
    if (FAutoFindFactoryNameByFactID && Value != 0)
        FDeviceFactoryName = GetManufacturerName(Value, FDeviceTypeID);
    if (FAutoFindDeviceTypeNameByTypeID && FDeviceTypeID != 0)
        FDeviceTypeName = GetDeviceTypeName(FDeviceTypeID, Value);
    Changed();
}

void TEngineIdentData::SetOrigFactoryID(uint16_t Value)
{
    if (FDeviceOrigFactoryID == Value)
        return;
    FDeviceOrigFactoryID = Value;
    Changed();
}

void TEngineIdentData::SetFactoryName(const QString& Value)
{
    // While the automatic name is on and the ID is not 0, the name belongs to the lookup and a
    // text from outside is dropped silently. With ID 0 it can be set freely.
    if (FDeviceFactoryName == Value || (FAutoFindFactoryNameByFactID && FDeviceFactoryID != 0))
        return;
    FDeviceFactoryName = Value;
    Changed();
}

void TEngineIdentData::SetTypeID(uint16_t Value)
{
    if (FDeviceTypeID == Value)
        return;
    FDeviceTypeID = Value;
    // The maker lookup takes the type as well, so a new type can alter both names.
    if (FAutoFindFactoryNameByFactID)
        FDeviceFactoryName = GetManufacturerName(FDeviceFactoryID, Value);
    if (FAutoFindDeviceTypeNameByTypeID)
        FDeviceTypeName = GetDeviceTypeName(Value, FDeviceFactoryID);
    Changed();
}

void TEngineIdentData::SetTypeName(const QString& Value)
{
    // Same rule as for the maker name, here with the type ID: the lookup owns the name unless the
    // ID is 0.
    if (FDeviceTypeName == Value || (FAutoFindDeviceTypeNameByTypeID && FDeviceTypeID != 0))
        return;
    FDeviceTypeName = Value;
    Changed();
}

void TEngineIdentData::SetDevID(uint32_t Value)
{
    if (FDeviceDevID == Value)
        return;
    FDeviceDevID = Value;
    // Keeps the stored text equal to the ID, so that it is still right once the link between them
    // is switched off.
    if (FDeviceSerNumEQDevID)
        FDeviceSerialNumber = QString::number(Value);
    Changed();
}

QString TEngineIdentData::GetSerialNumber() const
{
    return FDeviceSerNumEQDevID ? QString::number(FDeviceDevID) : FDeviceSerialNumber;
}

void TEngineIdentData::SetDevSerialNumberEQDevID(bool Value)
{
    if (FDeviceSerNumEQDevID == Value)
        return;
    FDeviceSerNumEQDevID = Value;
    // Switching on replaces any earlier serial text with the ID in decimal. Switching off leaves
    // those digits as the stored text.
    if (Value)
        FDeviceSerialNumber = QString::number(FDeviceDevID);
}

void TEngineIdentData::SetTag(const QString& Value)
{
    SetTextField(FDeviceTag, Value);
}

void TEngineIdentData::SetLongTag(const QString& Value)
{
    SetTextField(FDeviceLongTag, Value);
}

void TEngineIdentData::SetDescriptor(const QString& Value)
{
    SetTextField(FDeviceDescriptor, Value);
}

void TEngineIdentData::SetMessages(const QString& Value)
{
    SetTextField(FDeviceMessages, Value);
}

void TEngineIdentData::SetDate(TDateTime Value)
{
    if (FDeviceDate == Value)
        return;
    FDeviceDate = Value;
    Changed();
}

void TEngineIdentData::SetShortAddress(uint8_t Value)
{
    // An address above the limit is ignored without a sign to the caller: with a limit of 15, 15
    // is stored and 16 is not.
    if (FDeviceShortAddress == Value || Value > FMaxPossibleDevShortAddress)
        return;
    FDeviceShortAddress = Value;
    Changed();
}

void TEngineIdentData::SetMaxPossibleDevShortAddress(uint8_t Value)
{
    FMaxPossibleDevShortAddress = Value;
    // Keeps the address within the limit. The new limit fires an event only when it moves the
    // address.
    if (FDeviceShortAddress > Value) {
        FDeviceShortAddress = Value;
        Changed();
    }
}

void TEngineIdentData::SetFinalAssemblyNumber(uint32_t Value)
{
    if (FDeviceFinalAssemblyNumber == Value)
        return;
    FDeviceFinalAssemblyNumber = Value;
    Changed();
}

void TEngineIdentData::SetPrivateLabelDistributorCode(uint16_t Value)
{
    if (FPrivateLabelDistributorCode == Value)
        return;
    FPrivateLabelDistributorCode = Value;
    Changed();
}

void TEngineIdentData::SetFactoryNameAutoComplementByFactoryID(bool Value)
{
    if (FAutoFindFactoryNameByFactID == Value)
        return;
    FAutoFindFactoryNameByFactID = Value;
    // Switching on replaces a name set by hand and fires only if the looked-up one differs.
    // Switching off keeps the present name and lets SetFactoryName change it again.
    if (Value)
        SetTextField(FDeviceFactoryName, GetManufacturerName(FDeviceFactoryID, FDeviceTypeID));
}

void TEngineIdentData::SetDeviceTypeNameAutoComplementByDeviceTypeID(bool Value)
{
    if (FAutoFindDeviceTypeNameByTypeID == Value)
        return;
    FAutoFindDeviceTypeNameByTypeID = Value;
    // The type is looked up together with the factory ID, since the lookup needs both.
    if (Value)
        SetTextField(FDeviceTypeName, GetDeviceTypeName(FDeviceTypeID, FDeviceFactoryID));
}
