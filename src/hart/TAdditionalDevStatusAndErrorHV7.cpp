/*
 * Holds 25 additional status bytes under one byte index, 0 to 24, and gives them out raw or as
 * records with the bits split out. Field maps an index to its member, and indexed reads, writes
 * and the reset go through it, while the record getters read their members directly.
 * Device-specific and standardized bytes also have numberings of their own, which are translated
 * to the byte index first. A number outside these goes to RaiseByteIndexOutOfRange on a read or
 * write, but the use queries just answer false.
 */
#include "hart/TAdditionalDevStatusAndErrorHV7.h"

namespace {

// Command 48 bytes of the standardized status bytes 0..3.
const int StandardizedStatusBytes[] = { 8, 9, 11, 12 };

// The bit array has a different name in some record types, so the caller passes a pointer to the
// member, from which the record type is deduced too. ByteValue and the bits come from the same
// byte and so agree.
template <class Record> Record BitsOf(uint8_t Byte, TTransAddST_BoolArray Record::*Bits)
{
    Record record;
    record.ByteValue = Byte;
    record.*Bits = TBaseStatusAndErrorHolder::ByteToBits(Byte);
    return record;
}

} // namespace

TAdditionalDevStatusAndErrorHV7::TAdditionalDevStatusAndErrorHV7(TComponent* AOwner)
    : TBaseStatusAndErrorHolder(AOwner)
{
}

// Returns null outside 0 to 24. Indexes 0 to 5 lie in the high array, 6 to 13 in single members
// and 14 to 24 in the low array: 16 is element 2 of the low array, 10 is FAnalogChannelSaturated.
// The order of the middle list is the byte order and must stay in step with
// StandardizedStatusBytes.
uint8_t* TAdditionalDevStatusAndErrorHV7::Field(int Index)
{
    if (Index < 0 || Index > 24)
        return nullptr;
    if (Index < 6)
        return &FDeviceSpecStatusBytesHigh[Index];
    if (Index >= 14)
        return &FDeviceSpecStatusBytesLow[Index - 14];
    uint8_t* const middle[]
        = { &FExtendedDeviceStatus, &FDevOperatingMode, &FStandardizedStatus0, &FStandardizedStatus1,
              &FAnalogChannelSaturated, &FStandardizedStatus2, &FStandardizedStatus3, &FAnalogChannelFixed };
    return middle[Index - 6];
}

bool TAdditionalDevStatusAndErrorHV7::SetByteValue(int Index, uint8_t Value)
{
    uint8_t* field = Field(Index);
    // An index without a field returns false and stores nothing; otherwise the answer is that of
    // StoreByte.
    return field && StoreByte(*field, Value);
}

bool TAdditionalDevStatusAndErrorHV7::GetByteValue(int Index, uint8_t& Value) const
{
    // The const_cast lets reads share the mapping of Field; the pointer is only read through. On
    // failure Value keeps what the caller had in it.
    const uint8_t* field = const_cast<TAdditionalDevStatusAndErrorHV7*>(this)->Field(Index);
    if (!field)
        return false;
    Value = *field;
    return true;
}

void TAdditionalDevStatusAndErrorHV7::InitValues()
{
    TBaseStatusAndErrorHolder::InitValues();
    // The result of Field is used without a null check, so this bound must match the range Field
    // accepts.
    for (int i = 0; i <= 24; ++i)
        *Field(i) = 0;
}

uint8_t TAdditionalDevStatusAndErrorHV7::GetDevStatusByteIndex(int Index) const
{
    const int byte = DeviceSpecificStatusByte(Index);
    if (byte < 0)
        RaiseByteIndexOutOfRange();
    return GetByteValue(byte);
}

void TAdditionalDevStatusAndErrorHV7::SetDevStatusByteIndex(int Index, uint8_t Value)
{
    const int byte = DeviceSpecificStatusByte(Index);
    if (byte < 0)
        RaiseByteIndexOutOfRange();
    SetByteValue(byte, Value);
}

bool TAdditionalDevStatusAndErrorHV7::GetDevStatusByteIndexUseEnabled(int Index) const
{
    const int byte = DeviceSpecificStatusByte(Index);
    // The sign is tested first, so IsByteUsed is not asked about a negative index.
    return byte >= 0 && IsByteUsed(byte);
}

uint8_t TAdditionalDevStatusAndErrorHV7::GetDevStandardizedStatusByteIndex(int Index) const
{
    if (Index < 0 || Index > 3)
        RaiseByteIndexOutOfRange();
    // The numbering skips byte 10, which is the saturation byte between status 1 and 2: Index 2
    // reads byte 11.
    return GetByteValue(StandardizedStatusBytes[Index]);
}

void TAdditionalDevStatusAndErrorHV7::SetDevStandardizedStatusByteIndex(int Index, uint8_t Value)
{
    if (Index < 0 || Index > 3)
        RaiseByteIndexOutOfRange();
    SetByteValue(StandardizedStatusBytes[Index], Value);
}

bool TAdditionalDevStatusAndErrorHV7::GetDevStandardizedStatusByteIndexUseEnabled(int Index) const
{
    return Index >= 0 && Index <= 3 && IsByteUsed(StandardizedStatusBytes[Index]);
}

TDevAddST_ExtendedDevStatus TAdditionalDevStatusAndErrorHV7::ExtendedStatus() const
{
    // The record is a copy made on each call; changing it does not change the holder.
    return BitsOf(FExtendedDeviceStatus, &TDevAddST_ExtendedDevStatus::ExtDevStatus);
}

TDevAddST_StandardizedStatus0 TAdditionalDevStatusAndErrorHV7::StandardizedStatus0() const
{
    return BitsOf(FStandardizedStatus0, &TDevAddST_StandardizedStatus0::StandardizedStatus);
}

TDevAddST_StandardizedStatus1 TAdditionalDevStatusAndErrorHV7::StandardizedStatus1() const
{
    return BitsOf(FStandardizedStatus1, &TDevAddST_StandardizedStatus1::StandardizedStatus);
}

TDevAddST_StandardizedStatus2 TAdditionalDevStatusAndErrorHV7::StandardizedStatus2() const
{
    return BitsOf(FStandardizedStatus2, &TDevAddST_StandardizedStatus2::StandardizedStatus);
}

TDevAddST_StandardizedStatus3 TAdditionalDevStatusAndErrorHV7::StandardizedStatus3() const
{
    return BitsOf(FStandardizedStatus3, &TDevAddST_StandardizedStatus3::StandardizedStatus);
}

TDevAddST_AnalogChannelSaturated TAdditionalDevStatusAndErrorHV7::AnalogChannelSaturated() const
{
    return BitsOf(FAnalogChannelSaturated, &TDevAddST_AnalogChannelSaturated::AnalogChannelSaturated);
}

TDevAddST_AnalogChannelFixed TAdditionalDevStatusAndErrorHV7::AnalogChannelFixed() const
{
    return BitsOf(FAnalogChannelFixed, &TDevAddST_AnalogChannelFixed::AnalogChannelFixed);
}
