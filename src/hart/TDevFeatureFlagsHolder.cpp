/*
 * Holds a 32-bit word of feature flags with its default and saved counterparts, and two lists of
 * items, single bits and digit fields, that describe parts of it. The byte setters replace eight
 * bits and hand the result to the whole-word setters, which report the change. Modified and
 * downloaded marks sit on the items and can be handled byte by byte, so that a write of one byte
 * can be confirmed without losing edits still pending in it.
 */
#include "hart/TDevFeatureFlagsHolder.h"

namespace {

// The word has bytes 0 to 3; a higher index would shift by 32 bits or more, which is undefined for
// uint32_t.
constexpr uint8_t FeatureFlagsLastByte = 3;

bool featureFlagsByteOf(uint32_t aWord, uint8_t aByteIndex, uint8_t& aByteValue)
{
    if (aByteIndex > FeatureFlagsLastByte)
        return false;
    // Byte 0 is the lowest: byte 2 of 0x11223344 is 0x22.
    aByteValue = static_cast<uint8_t>(aWord >> (8 * aByteIndex));
    return true;
}

uint32_t featureFlagsWithByte(uint32_t aWord, uint8_t aByteIndex, uint8_t aByteValue)
{
    // The callers check the index first. Putting 0xAB into byte 1 of 0x11223344 gives 0x1122AB44.
    const unsigned shift = 8u * aByteIndex;
    return (aWord & ~(0xFFu << shift)) | (static_cast<uint32_t>(aByteValue) << shift);
}

} // namespace

TDevFeatureFlagsHolder::TDevFeatureFlagsHolder(TComponent* AOwner)
    : TBaseDevFeatureFlagsHolder(AOwner)
    , FFeatureFlagsBitsObj(std::make_unique<TFeatureBitsItems>(this))
    , FFeatureFlagsDigitsObj(std::make_unique<TFeatureDigitsItems>(this))
{
}

// The items go before the base part, which they point to.
TDevFeatureFlagsHolder::~TDevFeatureFlagsHolder()
{
    FFeatureFlagsBitsObj.reset();
    FFeatureFlagsDigitsObj.reset();
}

void TDevFeatureFlagsHolder::Init()
{
    FFeatureFlagsValue = 0;
    FDefaultFeatureFlagsValue = 0;
    FSavedFeatureFlagsValue = 0;
}

void TDevFeatureFlagsHolder::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TDevFeatureFlagsHolder*>(Dest);
    if (!dest) {
        TBaseDevFeatureFlagsHolder::AssignTo(Dest);
        return;
    }
    // Written directly, not through the setters, which would report each differing word and clear
    // the downloaded state of dest.
    dest->FFeatureFlagsValue = FFeatureFlagsValue;
    dest->FDefaultFeatureFlagsValue = FDefaultFeatureFlagsValue;
    dest->FSavedFeatureFlagsValue = FSavedFeatureFlagsValue;
    dest->FFeatureFlagsBitsObj->Assign(FFeatureFlagsBitsObj.get());
    dest->FFeatureFlagsDigitsObj->Assign(FFeatureFlagsDigitsObj.get());
    dest->CopyStateFlags(*this);
}

void TDevFeatureFlagsHolder::SetFeatureFlagsValue(uint32_t Value)
{
    // The same value leaves the downloaded state as it is; only a differing one clears it.
    if (Value == FFeatureFlagsValue)
        return;
    BeginUpdate();
    SetDownloadedOk(false);
    FFeatureFlagsValue = Value;
    DoValueChanged();
    EndUpdate();
}

void TDevFeatureFlagsHolder::SetDefaultFeatureFlagsValue(uint32_t Value)
{
    if (Value == FDefaultFeatureFlagsValue)
        return;
    FDefaultFeatureFlagsValue = Value;
    DoChanged();
}

void TDevFeatureFlagsHolder::SetSavedFeatureFlagsValue(uint32_t Value)
{
    if (Value == FSavedFeatureFlagsValue)
        return;
    FSavedFeatureFlagsValue = Value;
    DoChanged();
}

void TDevFeatureFlagsHolder::SetFeatureFlagsBits(TFeatureBitsItems* Value)
{
    if (Value && Value != FFeatureFlagsBitsObj.get())
        FFeatureFlagsBitsObj->Assign(Value);
}

void TDevFeatureFlagsHolder::SetFeatureFlagsDigits(TFeatureDigitsItems* Value)
{
    if (Value && Value != FFeatureFlagsDigitsObj.get())
        FFeatureFlagsDigitsObj->Assign(Value);
}

bool TDevFeatureFlagsHolder::SetByteValue(uint8_t aByteIndex, uint8_t aByteValue)
{
    if (aByteIndex > FeatureFlagsLastByte)
        return false;
    SetFeatureFlagsValue(featureFlagsWithByte(FFeatureFlagsValue, aByteIndex, aByteValue));
    return true;
}

bool TDevFeatureFlagsHolder::GetByteValue(uint8_t aByteIndex, uint8_t& aByteValue) const
{
    return featureFlagsByteOf(FFeatureFlagsValue, aByteIndex, aByteValue);
}

bool TDevFeatureFlagsHolder::SetSavedByteValue(uint8_t aByteIndex, uint8_t aByteValue)
{
    if (aByteIndex > FeatureFlagsLastByte)
        return false;
    SetSavedFeatureFlagsValue(featureFlagsWithByte(FSavedFeatureFlagsValue, aByteIndex, aByteValue));
    return true;
}

bool TDevFeatureFlagsHolder::GetSavedByteValue(uint8_t aByteIndex, uint8_t& aByteValue) const
{
    return featureFlagsByteOf(FSavedFeatureFlagsValue, aByteIndex, aByteValue);
}

void TDevFeatureFlagsHolder::ValueToSavedCore()
{
    BeginUpdate();
    SetFeatureFlagsValue(FSavedFeatureFlagsValue);
    // Needed even when the setter above returned early on an equal value, as it then touches no
    // state.
    UpdateStates();
    EndUpdate();
}

void TDevFeatureFlagsHolder::ValueToDefaultCore()
{
    BeginUpdate();
    SetFeatureFlagsValue(FDefaultFeatureFlagsValue);
    // The changed state comes out true here when the default differs from the saved value.
    UpdateStates();
    EndUpdate();
}

void TDevFeatureFlagsHolder::ValueOkSavedCore()
{
    BeginUpdate();
    SetSavedFeatureFlagsValue(FFeatureFlagsValue);
    FFeatureFlagsBitsObj->SetAllItemModifyState(false);
    FFeatureFlagsDigitsObj->SetAllItemModifyState(false);
    UpdateStates();
    EndUpdate();
}

bool TDevFeatureFlagsHolder::UpdateStates()
{
    SetValidState(true);
    SetChangedState(FSavedFeatureFlagsValue != FFeatureFlagsValue);
    return true;
}

void TDevFeatureFlagsHolder::BeginItemsUpdate()
{
    BeginUpdate();
    FFeatureFlagsBitsObj->BeginUpdate();
    FFeatureFlagsDigitsObj->BeginUpdate();
}

void TDevFeatureFlagsHolder::EndItemsUpdate()
{
    // Closed in reverse order, so the holder's bracket is still open while both lists close
    // theirs.
    FFeatureFlagsDigitsObj->EndUpdate();
    FFeatureFlagsBitsObj->EndUpdate();
    EndUpdate();
}

void TDevFeatureFlagsHolder::SetSelectedByteModifyState(uint8_t aByteIndex, bool aModified)
{
    BeginItemsUpdate();
    ForEachItemOfByte(aByteIndex, [aModified](TFeatureFlagsItemBase* I) { I->SetModified(aModified); });
    EndItemsUpdate();
}

bool TDevFeatureFlagsHolder::IsSelectedByteModified(uint8_t aByteIndex) const
{
    bool modified = false;
    ForEachItemOfByte(aByteIndex, [&modified](const TFeatureFlagsItemBase* I) { modified |= I->GetModified(); });
    return modified;
}

bool TDevFeatureFlagsHolder::IsAnyByteModified() const
{
    return FFeatureFlagsBitsObj->IsAnyItemModified() || FFeatureFlagsDigitsObj->IsAnyItemModified();
}

namespace {

// The bits of the word an item describes; none for a digit whose field does not lie inside its byte.
uint32_t ItemMask(const TFeatureFlagsItemBase* Item)
{
    // An ID of 32 or more gives no bits, as shifting by it would be undefined.
    if (const auto* bit = dynamic_cast<const TFeatureBitsItem*>(Item))
        return bit->GetByteBitID() < 32 ? 1u << bit->GetByteBitID() : 0u;
    const auto* digit = dynamic_cast<const TFeatureDigitsItem*>(Item);
    if (!digit || !digit->IsValidField() || digit->GetByteIndex() > 3)
        return 0;
    // The start index is the field's highest bit. For width 3 and start 6 in byte 1, the field is
    // 7, shifted by 6 + 1 - 3 = 4 to 0x70, then by 8 to 0x7000.
    const uint32_t field = (1u << digit->GetBitsWidth()) - 1u;
    return field << (digit->GetBitStartIndex() + 1u - digit->GetBitsWidth()) << (8u * digit->GetByteIndex());
}

} // namespace

// Collects the bits of the word that are covered by items with pending edits, going through its
// four bytes. Except is left out by pointer, so null leaves no modified item out.
uint32_t TDevFeatureFlagsHolder::PendingEditMask(const TFeatureFlagsItemBase* Except) const
{
    uint32_t mask = 0;
    for (uint8_t byte = 0; byte < 4; ++byte)
        ForEachItemOfByte(byte, [&](const TFeatureFlagsItemBase* I) {
            if (I != Except && I->GetModified())
                mask |= ItemMask(I);
        });
    return mask;
}

void TDevFeatureFlagsHolder::ConfirmWrittenItem(TFeatureFlagsItemBase* Written)
{
    BeginItemsUpdate();
    SetDownloadedOk(true);
    ForEachItemOfByte(Written->GetByteIndex(), [Written](TFeatureFlagsItemBase* I) {
        // The byte holds the bits of its other items too, so the unedited ones are marked
        // downloaded along with Written. An item with a pending edit keeps both its marks, so that
        // the edit still counts as open.
        if (I != Written && I->GetModified())
            return;
        I->SetModified(false);
        I->SetDownloadedOk(true);
    });
    EndItemsUpdate();
}

void TDevFeatureFlagsHolder::SetSelectedByteDownloadedOk(uint8_t aByteIndex, bool aDownloadedOk)
{
    BeginItemsUpdate();
    SetDownloadedOk(aDownloadedOk);
    ForEachItemOfByte(aByteIndex, [aDownloadedOk](TFeatureFlagsItemBase* I) { I->SetDownloadedOk(aDownloadedOk); });
    EndItemsUpdate();
}

bool TDevFeatureFlagsHolder::IsSelectedByteDownloadedOk(uint8_t aByteIndex) const
{
    // One downloaded item is enough for true; a byte without items gives false.
    bool downloaded = false;
    ForEachItemOfByte(
        aByteIndex, [&downloaded](const TFeatureFlagsItemBase* I) { downloaded |= I->GetDownloadedOk(); });
    return downloaded;
}

void TDevFeatureFlagsHolder::SetAllByteDownloadedOk()
{
    BeginItemsUpdate();
    SetDownloadedOk(true);
    FFeatureFlagsBitsObj->SetAllItemDownloadedOkState(true);
    FFeatureFlagsDigitsObj->SetAllItemDownloadedOkState(true);
    EndItemsUpdate();
}

bool TDevFeatureFlagsHolder::IsAllByteDownlowdedOk() const
{
    // An empty list counts as downloaded, so a holder without digit items depends on its bits
    // alone, and one with no items at all gives true.
    const auto all = [](const auto& Items) { return Items.IsReallyEmpty() || Items.IsAllItemDownloadedOk(); };
    return all(*FFeatureFlagsBitsObj) && all(*FFeatureFlagsDigitsObj);
}
