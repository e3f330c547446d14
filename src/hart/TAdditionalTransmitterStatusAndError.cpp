/*
 * Translates a byte index 0..24 into the field that holds it, for reading and for writing. The two
 * analog output values are the special case: each is a 32-bit field whose lower three bytes are
 * addressed one at a time through ByteOf and WithByte. The device-specific accessors first convert
 * their own index to a byte index and then use the same path.
 */
#include "hart/TAdditionalTransmitterStatusAndError.h"

namespace {

uint8_t ByteOf(uint32_t Value, int Byte)
{
    return static_cast<uint8_t>(Value >> (Byte * 8));
}

uint32_t WithByte(uint32_t Value, int Byte, uint8_t New)
{
    // Clears only the target byte before the new one is merged in: 0x00332211 with byte 1 set to
    // 0xAB uses mask 0x0000FF00 and gives 0x0033AB11.
    const uint32_t mask = 0xFFu << (Byte * 8);
    return (Value & ~mask) | (static_cast<uint32_t>(New) << (Byte * 8));
}

} // namespace

TAdditionalTransmitterStatusAndError::TAdditionalTransmitterStatusAndError(TComponent* AOwner)
    : TBaseStatusAndErrorHolder(AOwner)
{
}

void TAdditionalTransmitterStatusAndError::Store32(uint32_t& Field, uint32_t Value)
{
    // Writing an equal value sends no notification.
    if (Field != Value) {
        Field = Value;
        NotifyChanged();
    }
}

bool TAdditionalTransmitterStatusAndError::SetByteValue(int Index, uint8_t Value)
{
    if (Index < 0 || Index > 24)
        return false;
    if (Index < 6)
        return StoreByte(FTransmitterStatusBytesHigh[Index], Value);
    if (Index == 6)
        return StoreByte(FOperatingMode1, Value);
    if (Index == 7)
        return StoreByte(FOperatingMode2, Value);
    // Earlier tests have taken 0..7, so this is 8..10, mapped to bytes 0..2 of the field. Bits 24
    // to 31 have no index and keep their value.
    if (Index <= 10) {
        Store32(FAnalogOutputSaturated, WithByte(FAnalogOutputSaturated, Index - 8, Value));
        return true;
    }
    if (Index <= 13) {
        Store32(FAnalogOutputFixed, WithByte(FAnalogOutputFixed, Index - 11, Value));
        return true;
    }
    return StoreByte(FTransmitterStatusBytesLow[Index - 14], Value);
}

bool TAdditionalTransmitterStatusAndError::GetByteValue(int Index, uint8_t& Value) const
{
    // On a bad index Value is left untouched, so callers must check the result.
    if (Index < 0 || Index > 24)
        return false;
    if (Index < 6)
        Value = FTransmitterStatusBytesHigh[Index];
    else if (Index == 6)
        Value = FOperatingMode1;
    else if (Index == 7)
        Value = FOperatingMode2;
    else if (Index <= 10)
        Value = ByteOf(FAnalogOutputSaturated, Index - 8);
    else if (Index <= 13)
        Value = ByteOf(FAnalogOutputFixed, Index - 11);
    else
        Value = FTransmitterStatusBytesLow[Index - 14];
    return true;
}

void TAdditionalTransmitterStatusAndError::InitValues()
{
    // The fields below are assigned directly, bypassing the change notification in Store32.
    TBaseStatusAndErrorHolder::InitValues();
    FTransmitterStatusBytesHigh.fill(0);
    FOperatingMode1 = FOperatingMode2 = 0;
    FAnalogOutputSaturated = FAnalogOutputFixed = 0;
    FTransmitterStatusBytesLow.fill(0);
}

uint8_t TAdditionalTransmitterStatusAndError::GetStatusByteIndex(int Index) const
{
    // A negative result marks an index with no device-specific byte.
    const int byte = DeviceSpecificStatusByte(Index);
    if (byte < 0)
        RaiseByteIndexOutOfRange();
    return GetByteValue(byte);
}

void TAdditionalTransmitterStatusAndError::SetStatusByteIndex(int Index, uint8_t Value)
{
    const int byte = DeviceSpecificStatusByte(Index);
    if (byte < 0)
        RaiseByteIndexOutOfRange();
    SetByteValue(byte, Value);
}

bool TAdditionalTransmitterStatusAndError::GetStatusByteUseEnabled(int Index) const
{
    const int byte = DeviceSpecificStatusByte(Index);
    // Unlike the getter and setter, a bad index just answers false here.
    return byte >= 0 && IsByteUsed(byte);
}

void TAdditionalTransmitterStatusAndError::SetAnalogOutputSaturated(uint32_t Value)
{
    // Replaces the whole field with at most one notification, where three byte writes could send
    // three.
    Store32(FAnalogOutputSaturated, Value);
}

void TAdditionalTransmitterStatusAndError::SetAnalogOutputFixed(uint32_t Value)
{
    Store32(FAnalogOutputFixed, Value);
}
