#pragma once
// The GOB900's command 48 bytes decoded: byte 0 and byte 1 as error flags and bytes 2 and 3 as one error
// code (byte 2 the high byte). The bytes themselves are kept by the family holder.

#include "hart/TAdditionalTransmitterStatusAndError.h"

struct TGOB900Byte00Bits {
    uint8_t AllBits = 0;
    bool Bit(int Index) const { return (AllBits >> Index & 1) != 0; }
    bool ErrorF0F1Fail() const { return Bit(0); }
    bool ErrorU0U1Fail() const { return Bit(1); }
    bool ErrorF0F1NotEq() const { return Bit(2); }
    bool ErrorU0U1NotEq() const { return Bit(3); }
    bool ErrorEFail() const { return Bit(4); }
    bool ErrorF0ToU0() const { return Bit(5); }
    bool ErrorF0ToU1() const { return Bit(6); }
    bool MemoryError() const { return Bit(7); }
};

struct TGOB900Byte01Bits {
    uint8_t AllBits = 0;
    bool Bit(int Index) const { return (AllBits >> Index & 1) != 0; }
    bool ErrorF0() const { return Bit(0); }
    bool ErrorF1() const { return Bit(1); }
    bool ErrorU0() const { return Bit(2); }
    bool ErrorU1() const { return Bit(3); }
    bool ErrorF0ToF1() const { return Bit(4); }
    bool ErrorF1ToF0() const { return Bit(5); }
    bool ErrorU0ToU1() const { return Bit(6); }
    bool ErrorU1To0() const { return Bit(7); }
};

class TAdditionalTransmitterStatusAndErrorGOB900 : public TAdditionalTransmitterStatusAndError {
public:
    // Create with NewObject so that InitValues reaches the layout.
    using TAdditionalTransmitterStatusAndError::TAdditionalTransmitterStatusAndError;

    // All clear for a byte the last reply did not deliver.
    TGOB900Byte00Bits Byte00Bits() const { return { DeliveredByte(0) }; }
    TGOB900Byte01Bits Byte01Bits() const { return { DeliveredByte(1) }; }
    // Byte 2 x 256 + byte 3.
    uint16_t ErrorCodes() const { return static_cast<uint16_t>(DeliveredByte(2) << 8 | DeliveredByte(3)); }

private:
    uint8_t DeliveredByte(int Index) const { return IsByteUsed(Index) ? GetStatusByteIndex(Index) : 0; }
};
