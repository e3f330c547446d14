/*
 * Creates digit items, finds them by position or DigitID, and steps through the modified ones.
 * AddNewItem goes through InsertNewItem with index -1. The stepping keeps no cursor: the caller
 * passes the last position or item back in and gets the next modified one until null is returned.
 */
#include "hart/TFeatureDigitsItems.h"

#include <algorithm>

TFeatureDigitsItem* TFeatureDigitsItems::InsertNewItem(int aIndex, int32_t aDigitID, uint8_t aByteIndex,
    uint8_t aBitStartIndex, uint8_t aBitsWidth, bool aUsedOn, bool aEnabled, const QString& aCaptionName)
{
    // Only an exact match of byte, start bit and width counts as a duplicate. Overlapping fields
    // of different width pass this test, and so does a repeated DigitID.
    if (!AcceptsNew([&](const TFeatureDigitsItem* I) {
            return I->GetByteIndex() == aByteIndex && I->GetBitStartIndex() == aBitStartIndex
                && I->GetBitsWidth() == aBitsWidth;
        }))
        return nullptr;
    TFeatureDigitsItem* item = aIndex < 0 ? Add() : Insert(aIndex);
    if (!item)
        return nullptr;
    // The item is filled within one update, which ends after it has been marked valid.
    item->BeginUpdate();
    item->SetDigitID(aDigitID);
    item->SetByteIndex(aByteIndex);
    item->SetBitStartIndex(aBitStartIndex);
    item->SetBitsWidth(aBitsWidth);
    item->SetUsedOn(aUsedOn);
    item->SetEnabled(aEnabled);
    item->SetCaptionName(aCaptionName);
    item->SetValueOkValid(true);
    item->EndUpdate();
    return item;
}

TFeatureDigitsItem* TFeatureDigitsItems::AddNewItem(int32_t aDigitID, uint8_t aByteIndex, uint8_t aBitStartIndex,
    uint8_t aBitsWidth, bool aUsedOn, bool aEnabled, const QString& aCaptionName)
{
    return InsertNewItem(-1, aDigitID, aByteIndex, aBitStartIndex, aBitsWidth, aUsedOn, aEnabled, aCaptionName);
}

TFeatureDigitsItem* TFeatureDigitsItems::FoundItemByByteAndBitStartIndexAndBitsWidth(
    uint8_t aByteIndex, uint8_t aBitStartIndex, uint8_t aBitsWidth) const
{
    return FindFirst([&](const TFeatureDigitsItem* I) {
        return I->GetByteIndex() == aByteIndex && I->GetBitStartIndex() == aBitStartIndex
            && I->GetBitsWidth() == aBitsWidth;
    });
}

TFeatureDigitsItem* TFeatureDigitsItems::FoundItemByDigitID(int32_t aDigitID) const
{
    // DigitID is not tested for uniqueness on insertion; with repeated identifiers FindFirst
    // decides which item is returned.
    return FindFirst([&](const TFeatureDigitsItem* I) { return I->GetDigitID() == aDigitID; });
}

TFeatureDigitsItem* TFeatureDigitsItems::StepNextModifieditem(int aIndex) const
{
    // The search begins after aIndex: -1 starts at item 0, and lower values are raised to 0 as
    // well.
    for (int i = std::max(aIndex + 1, 0); i < Count(); ++i)
        if (GetItem(i)->GetModified())
            return GetItem(i);
    return nullptr;
}

TFeatureDigitsItem* TFeatureDigitsItems::StepNextModifieditem(const TFeatureDigitsItem* aLastItem) const
{
    // The item's index is read at the time of the call, so the search goes on from where the item
    // stands now.
    return aLastItem ? StepNextModifieditem(aLastItem->GetIndex()) : nullptr;
}
