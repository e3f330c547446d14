/*
 * Treats a run of bits inside one byte as a small number. Reading fetches the byte from the holder
 * and cuts the field out; writing reads the byte first, replaces the field's bits and hands the
 * whole byte back, so the neighbouring bits survive. Current and saved values go through the same
 * helpers, and both depend on ReadByte for the holder and field checks. A table of value names,
 * owned by the item, turns values into captions and codes.
 */
#include "hart/TFeatureDigitsItem.h"

#include "hart/TBaseDevFeatureFlagsHolder.h"
#include "params/TValueNameListItem.h"
#include "params/TValueNameLists.h"

#include <cmath>

TFeatureDigitsItem::TFeatureDigitsItem()
    : FValueNameTable(std::make_unique<TValueNameLists>(this))
{
}

// Defined here because the header only forward-declares TValueNameLists, and unique_ptr needs the
// complete type to delete it.
TFeatureDigitsItem::~TFeatureDigitsItem() = default;

void TFeatureDigitsItem::Init()
{
    TFeatureFlagsItemBase::Init();
    FBitStartIndex = 0;
    FBitsWidth = 4;
    FDigitID = -1;
    FMySelectedValueNameListIndexInTable = 0;
    FMySelectedVNLGroupIndexInTable = 0;
}

void TFeatureDigitsItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TFeatureDigitsItem*>(Dest);
    if (!dest) {
        TFeatureFlagsItemBase::AssignTo(Dest);
        return;
    }
    CopyBaseFieldsTo(*dest);
    dest->FBitStartIndex = FBitStartIndex;
    dest->FBitsWidth = FBitsWidth;
    dest->FDigitID = FDigitID;
    // The contents are assigned into the destination's own table; the pointer is not shared, so
    // each item keeps owning one table.
    dest->FValueNameTable->Assign(FValueNameTable.get());
    dest->FMySelectedValueNameListIndexInTable = FMySelectedValueNameListIndexInTable;
    dest->FMySelectedVNLGroupIndexInTable = FMySelectedVNLGroupIndexInTable;
    dest->Changed(false);
}

// The start bit is the field's most significant bit: a field that would reach below bit 0 is refused
// rather than shifted by a negative count.
bool TFeatureDigitsItem::IsValidField() const
{
    // With width 4, start bit 3 passes (3 + 1 >= 4) and covers bits 3 to 0, while start bit 2
    // fails because the field would need a bit below 0.
    return FBitsWidth >= 1 && FBitsWidth <= 8 && FBitStartIndex <= 7 && FBitStartIndex + 1 >= FBitsWidth;
}

int32_t TFeatureDigitsItem::FieldOf(uint8_t aByte) const
{
    // Start bit 5 and width 3 give a shift of 3 and a mask of 7, so byte 0x28 yields 5. The caller
    // must have checked IsValidField, or the unsigned subtraction could wrap round.
    const unsigned shift = FBitStartIndex + 1u - FBitsWidth;
    return static_cast<int32_t>((aByte >> shift) & ((1u << FBitsWidth) - 1u));
}

bool TFeatureDigitsItem::ReadByte(uint8_t& aByte, bool Saved) const
{
    const TBaseDevFeatureFlagsHolder* holder = GetFeatureFlagsHolderObj();
    // This check guards the shifts in FieldOf and featureDigitInsert, which do not test the field
    // themselves.
    if (!holder || !IsValidField())
        return false;
    return Saved ? holder->GetSavedValue(GetByteIndex(), aByte) : holder->GetValue(GetByteIndex(), aByte);
}

int32_t TFeatureDigitsItem::GetValue() const
{
    uint8_t byte = 0;
    // A field has at most 8 bits and so reads 0 to 255, which leaves -1 free to mean that there is
    // no value.
    return ReadByte(byte, false) ? FieldOf(byte) : -1;
}

int32_t TFeatureDigitsItem::GetSavedValue() const
{
    uint8_t byte = 0;
    return ReadByte(byte, true) ? FieldOf(byte) : -1;
}

namespace {

// Clears the field's bits and puts the new ones in. With byte 0xFF, value 2, start 5 and width 3,
// the mask is 0x38, the cleared byte 0xC7 and the result 0xD7. Value bits beyond the width are
// masked off, so they cannot spill into neighbouring bits.
uint8_t featureDigitInsert(uint8_t aByte, int32_t aValue, uint8_t aStart, uint8_t aWidth)
{
    const unsigned shift = aStart + 1u - aWidth;
    const unsigned mask = ((1u << aWidth) - 1u) << shift;
    return static_cast<uint8_t>((aByte & ~mask) | ((static_cast<unsigned>(aValue) << shift) & mask));
}

} // namespace

void TFeatureDigitsItem::SetValue(int32_t aValue)
{
    uint8_t byte = 0;
    TBaseDevFeatureFlagsHolder* holder = GetFeatureFlagsHolderObj();
    // ReadByte does more than fetch the byte: it fails without a holder, which is why holder is
    // used below without a null test of its own.
    if (aValue == GetValue() || aValue < 0 || !ReadByte(byte, false))
        return;
    BeginUpdate();
    SetDownloadedOk(false);
    if (holder->SetValue(GetByteIndex(), featureDigitInsert(byte, aValue, FBitStartIndex, FBitsWidth))) {
        SetModified(true);
        ValueChanged();
    }
    EndUpdate();
}

void TFeatureDigitsItem::SetSavedValue(int32_t aValue)
{
    uint8_t byte = 0;
    TBaseDevFeatureFlagsHolder* holder = GetFeatureFlagsHolderObj();
    // The byte is read from the saved word here, so the neighbouring bits written back are the
    // saved ones and not the current ones.
    if (aValue == GetSavedValue() || aValue < 0 || !ReadByte(byte, true))
        return;
    if (holder->SetSavedValue(GetByteIndex(), featureDigitInsert(byte, aValue, FBitStartIndex, FBitsWidth)))
        Changed(false);
}

void TFeatureDigitsItem::SetValueInDouble(double aValue)
{
    // The fraction is dropped before the low byte is taken: 258.9 becomes 258 and then 2.
    SetValue(static_cast<int32_t>(static_cast<int64_t>(std::trunc(aValue)) & 0xFF));
}

void TFeatureDigitsItem::SetSavedValueInDouble(double aValue)
{
    SetSavedValue(static_cast<int32_t>(static_cast<int64_t>(std::trunc(aValue)) & 0xFF));
}

TValueNameListsItem* TFeatureDigitsItem::GetSelectedValueNameListsItem() const
{
    if (!FValueNameTable)
        return nullptr;
    // The selected group is state of the table, so it is set again before each lookup. This
    // changes the table even though the method is const.
    FValueNameTable->SetSelectedGroupID(FMySelectedVNLGroupIndexInTable);
    TSelectedGroupsListsItems* selection = FValueNameTable->GetSelectedGroupListsItems();
    return selection ? selection->GetItem(FMySelectedValueNameListIndexInTable) : nullptr;
}

TValueNameList* TFeatureDigitsItem::GetSelectedValueNameList() const
{
    TValueNameListsItem* item = GetSelectedValueNameListsItem();
    return item ? item->GetValueNameList() : nullptr;
}

QString TFeatureDigitsItem::GetNameFromSelectedVNListByValue(double aValue) const
{
    const TValueNameList* list = GetSelectedValueNameList();
    const TValueNameListItem* entry = list ? list->GetItemByValue(aValue) : nullptr;
    return entry ? entry->GetCaption() : QString();
}

uint16_t TFeatureDigitsItem::GetCodeFromSelectedVNListByValue(double aValue) const
{
    const TValueNameList* list = GetSelectedValueNameList();
    const TValueNameListItem* entry = list ? list->GetItemByValue(aValue) : nullptr;
    // A result of 0 can mean a missing list, a missing entry or an entry whose code is 0.
    return entry ? static_cast<uint16_t>(entry->GetCode()) : 0;
}

bool TFeatureDigitsItem::AddNewValueNameListItemTo(int32_t aGroupID, const QString& aGroupCaption,
    const QString& aCaption, int32_t aCode, double aValue, bool aForcedNewGroup)
{
    if (!FValueNameTable)
        return false;
    // Forcing skips the search, so a second list with the same group identifier can arise.
    TValueNameList* list = aForcedNewGroup ? nullptr : FValueNameTable->GetValueNameListByGroupID(aGroupID);
    if (!list) {
        list = FValueNameTable->Add()->GetValueNameList();
        list->SetGroupID(aGroupID);
        list->SetCaption(aGroupCaption);
    }
    // Entries are appended without looking for an equal value or code already in the list.
    TValueNameListItem* entry = list->Add();
    entry->SetValue(aValue);
    entry->SetCode(aCode);
    entry->SetCaption(aCaption);
    return true;
}

bool TFeatureDigitsItem::AddNewValueNameListItemTo(int32_t aCode, const QString& aCaption, double aValue)
{
    return AddNewValueNameListItemTo(0, QStringLiteral("Group0"), aCaption, aCode, aValue, false);
}
