/*
 * Reads level states from a delivered status byte, and stores a warning word in two others as one
 * update.
 */
#include "models/k700/engine/TAdditionalDevStatusAndErrorK700.h"

TTransAddST_LevelStatus TAdditionalDevStatusAndErrorK700::LevelStatus() const
{
    TTransAddST_LevelStatus result;
    if (GetDevStatusByteIndexUseEnabled(0))
        result.LevelStatus = ByteToBits(GetDevStatusByteIndex(0));
    return result;
}

void TAdditionalDevStatusAndErrorK700::SetWarningWord(uint16_t aWarningBits)
{
    BeginUpdate();
    // 0x1234 leaves 0x12 here and 0x34 in byte 5.
    SetDevStatusByteIndex(4, static_cast<uint8_t>(aWarningBits >> 8));
    SetDevStatusByteIndex(5, static_cast<uint8_t>(aWarningBits & 0xFF));
    SetUsedOn(true);
    EndUpdate();
}
