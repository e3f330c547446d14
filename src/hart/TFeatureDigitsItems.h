#pragma once
// The multi-bit fields ("digits") of a feature-flags word.

#include "hart/TFeatureDigitsItem.h"
#include "hart/TFeatureFlagsItems.h"

class TFeatureDigitsItems : public TFeatureFlagsItems<TFeatureDigitsItem> {
public:
    using TFeatureFlagsItems::TFeatureFlagsItems;

    // A new item filled inside one update and marked valid; null when adding is not possible or the field
    // (byte, start bit, width) is already described (dupError raises instead). Without a width: 4.
    TFeatureDigitsItem* AddNewItem(int32_t aDigitID, uint8_t aByteIndex, uint8_t aBitStartIndex, uint8_t aBitsWidth,
        bool aUsedOn, bool aEnabled, const QString& aCaptionName);
    TFeatureDigitsItem* AddNewItem(int32_t aDigitID, uint8_t aByteIndex, uint8_t aBitStartIndex, bool aUsedOn,
        bool aEnabled, const QString& aCaptionName)
    {
        return AddNewItem(aDigitID, aByteIndex, aBitStartIndex, 4, aUsedOn, aEnabled, aCaptionName);
    }
    TFeatureDigitsItem* InsertNewItem(int aIndex, int32_t aDigitID, uint8_t aByteIndex, uint8_t aBitStartIndex,
        uint8_t aBitsWidth, bool aUsedOn, bool aEnabled, const QString& aCaptionName);
    TFeatureDigitsItem* FoundItemByByteAndBitStartIndexAndBitsWidth(
        uint8_t aByteIndex, uint8_t aBitStartIndex, uint8_t aBitsWidth) const;
    TFeatureDigitsItem* FoundItemByDigitID(int32_t aDigitID) const;

    TFeatureDigitsItem* GetFirstModifiedItem() const { return StepNextModifieditem(-1); }
    // The first modified item after position aIndex, or null.
    TFeatureDigitsItem* StepNextModifieditem(int aIndex) const;
    // The first modified item after aLastItem's position; null for null.
    TFeatureDigitsItem* StepNextModifieditem(const TFeatureDigitsItem* aLastItem) const;
};
