/*
 * Creates bit items and finds them by position. AddNewItem is InsertNewItem with a negative index,
 * so both share the duplicate test and the filling of the new item.
 */
#include "hart/TFeatureBitsItems.h"

TFeatureBitsItem* TFeatureBitsItems::InsertNewItem(
    int aIndex, uint8_t aByteIndex, uint8_t aBitIndex, bool aUsedOn, bool aEnabled, const QString& aCaptionName)
{
    // Byte and bit together identify an item; the caption and the flags play no part in the test.
    if (!AcceptsNew([&](const TFeatureBitsItem* I) {
            return I->GetByteIndex() == aByteIndex && I->GetBitIndex() == aBitIndex;
        }))
        return nullptr;
    TFeatureBitsItem* item = aIndex < 0 ? Add() : Insert(aIndex);
    if (!item)
        return nullptr;
    // The setters run between BeginUpdate and EndUpdate, so the item is complete when the update
    // ends.
    item->BeginUpdate();
    item->SetByteIndex(aByteIndex);
    item->SetBitIndex(aBitIndex);
    item->SetUsedOn(aUsedOn);
    item->SetEnabled(aEnabled);
    item->SetCaptionName(aCaptionName);
    item->SetValueOkValid(true);
    item->EndUpdate();
    return item;
}

TFeatureBitsItem* TFeatureBitsItems::AddNewItem(
    uint8_t aByteIndex, uint8_t aBitIndex, bool aUsedOn, bool aEnabled, const QString& aCaptionName)
{
    return InsertNewItem(-1, aByteIndex, aBitIndex, aUsedOn, aEnabled, aCaptionName);
}

TFeatureBitsItem* TFeatureBitsItems::FoundItemByByteAndBitIndex(uint8_t aByteIndex, uint8_t aBitIndex) const
{
    return FindFirst(
        [&](const TFeatureBitsItem* I) { return I->GetByteIndex() == aByteIndex && I->GetBitIndex() == aBitIndex; });
}

TFeatureBitsItem* TFeatureBitsItems::FoundItemByByteBitID(uint8_t aByteBitID) const
{
    // The identifier is 8 times the byte index plus the bit index: byte 2, bit 3 is found under
    // 19.
    return FindFirst([&](const TFeatureBitsItem* I) { return I->GetByteBitID() == aByteBitID; });
}
