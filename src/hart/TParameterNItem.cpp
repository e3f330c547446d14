/*
 * Stores one 16-bit word and reports its changes. Byte and bit writes compute a new word and pass
 * it to ReplaceWord, which refreshes the valid state even when the word stays the same; the
 * whole-word SetValue does nothing for an equal value.
 */
#include "hart/TParameterNItem.h"

#include "platform/UpdateBracket.h"

void TParameterNItem::Init()
{
    TBaseTableItem::Init();
    FParamNum = 0;
    FParamValue = 0;
}

void TParameterNItem::SetParameterNum(uint8_t Value)
{
    if (Value == FParamNum)
        return;
    FParamNum = Value;
    Changed(false);
}

void TParameterNItem::SetValue(uint16_t Value)
{
    if (Value == FParamValue)
        return;
    TUpdateBracket<TParameterNItem> bracket(this);
    FParamValue = Value;
    SetValueOkValid(true);
    ValueChanged();
}

bool TParameterNItem::GetValue(uint8_t aByteIndex, uint8_t& aByteValue) const
{
    if (aByteIndex > 1)
        return false;
    // For the word 0x1234, byte 0 is 0x34 and byte 1 is 0x12.
    aByteValue = static_cast<uint8_t>(FParamValue >> (8 * aByteIndex));
    return true;
}

void TParameterNItem::ReplaceWord(uint16_t Value)
{
    TUpdateBracket<TParameterNItem> bracket(this);
    // Compared before the word is overwritten, as the answer is needed after the store.
    const bool differs = Value != FParamValue;
    FParamValue = Value;
    RefreshValueValidState();
    if (differs)
        ValueChanged();
}

bool TParameterNItem::SetValue(uint8_t aByteIndex, uint8_t aByteValue)
{
    if (aByteIndex > 1)
        return false;
    const int shift = 8 * aByteIndex;
    // Writing 0xAB to byte 1 of 0x1234 keeps 0x34 and gives 0xAB34.
    ReplaceWord(static_cast<uint16_t>((FParamValue & ~(0xFF << shift)) | (aByteValue << shift)));
    return true;
}

bool TParameterNItem::GetValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool& aBitValue) const
{
    uint8_t byte = 0;
    if (aBitIndexAtByte > 7 || !GetValue(aByteIndex, byte))
        return false;
    aBitValue = (byte >> aBitIndexAtByte) & 1u;
    return true;
}

bool TParameterNItem::SetValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool aBitValue)
{
    // Checked before the shift: a bit position above 15 would be cut off by the cast and leave an
    // empty mask.
    if (aBitIndexAtByte > 7 || aByteIndex > 1)
        return false;
    // Byte 1, bit 2 gives the mask 0x0400; setting it turns 0x1234 into 0x1634.
    const auto mask = static_cast<uint16_t>(1u << (aBitIndexAtByte + 8 * aByteIndex));
    ReplaceWord(static_cast<uint16_t>(aBitValue ? (FParamValue | mask) : (FParamValue & ~mask)));
    return true;
}

void TParameterNItem::ClearValue()
{
    TUpdateBracket<TParameterNItem> bracket(this);
    TBaseTableItem::ClearValue();
    FParamValue = 0;
    // Reported even if the word was already 0.
    ValueChanged();
}

void TParameterNItem::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TParameterNItem*>(Dest)) {
        dest->FParamNum = FParamNum;
        dest->FParamValue = FParamValue;
    }
    TBaseTableItem::AssignTo(Dest);
}
