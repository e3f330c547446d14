#pragma once
// The HZ800's command 48 bytes: two bytes of memory-state flags and a 16-bit error code. Bytes the last
// reply did not deliver read as 0.

#include "hart/TAdditionalTransmitterStatusAndError.h"

class TAdditionalTransmitterStatusAndErrorHZ800 : public TAdditionalTransmitterStatusAndError {
public:
    // Create with NewObject so that InitValues reaches the layout.
    using TAdditionalTransmitterStatusAndError::TAdditionalTransmitterStatusAndError;

    // The flags of byte 0 and of byte 1, bit 0 first.
    TTransAddST_BoolArray Byte00Bits() const { return ByteToBits(DeliveredByte(0)); }
    TTransAddST_BoolArray Byte01Bits() const { return ByteToBits(DeliveredByte(1)); }
    // Byte 2 x 256 + byte 3.
    uint16_t ErrorCodes() const { return static_cast<uint16_t>(DeliveredByte(2) << 8 | DeliveredByte(3)); }

private:
    uint8_t DeliveredByte(int Index) const { return IsByteUsed(Index) ? GetByteValue(Index) : 0; }
};
