#pragma once
// One multi-bit field ("digit") of the feature-flags word: bits BitStartIndex - BitsWidth + 1 to
// BitStartIndex of byte ByteIndex, written by command 206 under its DigitID. A value-name table gives the
// field's values their captions.
//
// A field must lie inside its byte (width 1 to 8, start bit 0 to 7, start bit at least width - 1); any
// other field reads -1 and is never written.

#include "hart/TFeatureFlagsItemBase.h"

#include <memory>

class TValueNameList;
class TValueNameLists;
class TValueNameListsItem;

class TFeatureDigitsItem : public TFeatureFlagsItemBase {
public:
    TFeatureDigitsItem();
    ~TFeatureDigitsItem() override;

    // Into another digit item: every field, the value-name table and its selection, then its change.
    void AssignTo(TPersistent* Dest) override;

    uint8_t GetBitStartIndex() const { return FBitStartIndex; }
    void SetBitStartIndex(uint8_t Value) { Store(FBitStartIndex, Value); }
    uint8_t GetBitsWidth() const { return FBitsWidth; }
    void SetBitsWidth(uint8_t Value) { Store(FBitsWidth, Value); }
    int32_t GetDigitID() const { return FDigitID; }
    void SetDigitID(int32_t Value) { Store(FDigitID, Value); }
    // The field lies inside its byte.
    bool IsValidField() const;

    // The field's value; -1 without a holder, for an unreadable byte or an invalid field.
    int32_t GetValue() const;
    // Writes a different, non-negative value (its low BitsWidth bits) through the holder; the item is
    // then modified and not confirmed.
    void SetValue(int32_t aValue);
    int32_t GetSavedValue() const;
    void SetSavedValue(int32_t aValue);
    double GetValueInDouble() const { return GetValue(); }
    // Truncated, low 8 bits.
    void SetValueInDouble(double aValue);
    double GetSavedValueInDouble() const { return GetSavedValue(); }
    void SetSavedValueInDouble(double aValue);

    // ---- Value names ----
    TValueNameLists* GetValueNameListsTable() const { return FValueNameTable.get(); }
    int32_t GetSelectedValueNameListIndex() const { return FMySelectedValueNameListIndexInTable; }
    void SetSelectedValueNameListIndex(int32_t Value) { Store(FMySelectedValueNameListIndexInTable, Value); }
    int32_t GetSelectedValueNameListGroupIndex() const { return FMySelectedVNLGroupIndexInTable; }
    void SetSelectedValueNameListGroupIndex(int32_t Value) { Store(FMySelectedVNLGroupIndexInTable, Value); }
    // The row at the selected index of the selected group, or null.
    TValueNameListsItem* GetSelectedValueNameListsItem() const;
    TValueNameList* GetSelectedValueNameList() const;
    // Caption (empty) and code (0) of the entry with that value in the selected list.
    QString GetNameFromSelectedVNListByValue(double aValue) const;
    uint16_t GetCodeFromSelectedVNListByValue(double aValue) const;
    QString GetNameFromSelectedVNListBySelfValue() const { return GetNameFromSelectedVNListByValue(GetValue()); }
    uint16_t GetCodeFromSelectedVNListBySelfValue() const { return GetCodeFromSelectedVNListByValue(GetValue()); }
    // Appends an entry to the list of aGroupID (a new list when forced or when the group has none).
    bool AddNewValueNameListItemTo(int32_t aGroupID, const QString& aGroupCaption, const QString& aCaption,
        int32_t aCode, double aValue, bool aForcedNewGroup);
    // Group 0, "Group0".
    bool AddNewValueNameListItemTo(int32_t aCode, const QString& aCaption, double aValue);

protected:
    void Init() override;

private:
    int32_t FieldOf(uint8_t aByte) const;
    bool ReadByte(uint8_t& aByte, bool Saved) const;

    uint8_t FBitStartIndex = 0;
    uint8_t FBitsWidth = 4;
    int32_t FDigitID = -1;
    std::unique_ptr<TValueNameLists> FValueNameTable;
    int32_t FMySelectedValueNameListIndexInTable = 0;
    int32_t FMySelectedVNLGroupIndexInTable = 0;
};
