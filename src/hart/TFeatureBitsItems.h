#pragma once
// The flag bits of a feature-flags word.

#include "hart/TFeatureBitsItem.h"
#include "hart/TFeatureFlagsItems.h"

class TFeatureBitsItems : public TFeatureFlagsItems<TFeatureBitsItem> {
public:
    using TFeatureFlagsItems::TFeatureFlagsItems;

    // A new item filled inside one update and marked valid; null when adding is not possible or the bit
    // is already described (dupError raises instead).
    TFeatureBitsItem* AddNewItem(
        uint8_t aByteIndex, uint8_t aBitIndex, bool aUsedOn, bool aEnabled, const QString& aCaptionName);
    TFeatureBitsItem* InsertNewItem(
        int aIndex, uint8_t aByteIndex, uint8_t aBitIndex, bool aUsedOn, bool aEnabled, const QString& aCaptionName);
    TFeatureBitsItem* FoundItemByByteAndBitIndex(uint8_t aByteIndex, uint8_t aBitIndex) const;
    TFeatureBitsItem* FoundItemByByteBitID(uint8_t aByteBitID) const;
};
