#pragma once
// One 16-bit parameter word of a device, read by parameter number with sub-command 49, with byte and bit
// access (byte 0 is the low byte).

#include "foundation/TBaseTableItem.h"

class TParameterNItem : public TBaseTableItem {
public:
    void AssignTo(TPersistent* Dest) override;

    uint8_t GetParameterNum() const { return FParamNum; }
    void SetParameterNum(uint8_t Value);
    uint16_t GetValue() const { return FParamValue; }
    // A differing value is stored with a valid value and one value change.
    void SetValue(uint16_t Value);

    // Byte 0 (low) or 1 (high); false for another index.
    bool GetValue(uint8_t aByteIndex, uint8_t& aByteValue) const;
    bool SetValue(uint8_t aByteIndex, uint8_t aByteValue);
    // Bit 0..7 of byte 0 or 1; false for another index.
    bool GetValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool& aBitValue) const;
    bool SetValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool aBitValue);

    // The base clear, then the value 0 with a value change.
    void ClearValue() override;

protected:
    void Init() override;

private:
    // Replaces the word in one bracket; a value change only when it differs.
    void ReplaceWord(uint16_t Value);

    uint8_t FParamNum = 0;
    uint16_t FParamValue = 0;
};
