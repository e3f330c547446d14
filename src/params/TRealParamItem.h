#pragma once
// A device parameter: what the device stores under one parameter number, held by one parameter item
// (Float, Integer, Byte, String) or by up to four byte items that are its digit segments A (lowest) to D.
// It combines and splits the parameter's value over its items and carries what belongs to the parameter
// as a whole: caption, description, status text and index, and the result of the last transfer.
//
// The items belong to the parameter-item collection; the slots refer to them weakly, and each item
// refers back to its device parameter (MyRealParamItem). TRealParamItems keeps the device parameters of
// one parameter-item collection, which fills it as items are added, changed and removed.
//
// Value of the segmented types: A + 10·B + 100·C + 1000·D over the filled slots. ptype_Segmented keeps
// one decimal digit per slot (D takes what is left above the thousands); ptype_Segmented_DC_BA keeps the
// two low digits in A and the rest in C; ptype_Segmented_D_C_BA the two low digits in A, the hundreds in
// C and the rest in D.

#include "foundation/TBaseItem.h"
#include "foundation/WeakRef.h"
#include "params/ParamItemTypes.h"

#include <QString>

#include <array>
#include <vector>

class TBaseParamItem;

class TRealParamItem : public TBaseItem, public TWeakReferable {
public:
    void Create(TCollection* Collection) override { Create(Collection, -1, TRParamType::ptype_Float); }
    virtual void Create(TCollection* Collection, int32_t aParamNumberID, TRParamType aParamType);
    // Clears the slots (the items stay alive and lose their reference to this parameter).
    ~TRealParamItem() override;

    // Empty for a negative number; "P05" for the plain types; "P05_SEGMENTED_D_C_A" for segmented types,
    // the slots from D down to A, each its letter when filled and "_" when empty.
    QString GetDisplayName() const override;
    // Into another device parameter: number, type, caption, description, the four slot references (the
    // count of filled slots recounted), status text and index, transfer state, then the base item's copy.
    void AssignTo(TPersistent* Dest) override;

    int32_t GetParameterNumberID() const { return FParamNumberID; }
    void SetParameterNumberID(int32_t Value);
    TRParamType GetParameterType() const { return FParamType; }
    bool IsSegmentedType() const;
    const QString& GetCaptionName() const { return FNameCaption; }
    void SetCaptionName(const QString& Value);
    const QString& GetDescription() const { return FDescription; }
    void SetDescription(const QString& Value);
    const QString& GetStatusStr() const { return FStatusStr; }
    void SetStatusStr(const QString& Value);
    int32_t GetStatusIndex() const { return FStatusIndex; }
    void SetStatusIndex(int32_t Value);
    TRealParamUploadDownloadState GetUploadDownloadState() const { return FUploadDownloadState; }
    void SetUploadDownloadState(TRealParamUploadDownloadState aValue);

    // Slots. Parameter is the single item of a plain type (slot A; null for segmented types). Writing it
    // (plain types only, a different item) empties the other slots and makes the item this parameter's.
    TBaseParamItem* GetParameter() const;
    void SetParameter(TBaseParamItem* Value);
    // The byte items of the slots of a segmented type (null for the plain types). Writing (segmented types
    // only, a different item) fills the slot and makes the item this parameter's.
    TBaseParamItem* GetParameter_A_Segment() const { return GetSegment(0); }
    TBaseParamItem* GetParameter_B_Segment() const { return GetSegment(1); }
    TBaseParamItem* GetParameter_C_Segment() const { return GetSegment(2); }
    TBaseParamItem* GetParameter_D_Segment() const { return GetSegment(3); }
    void SetParameter_A_Segment(TBaseParamItem* Value) { SetParamSegment(0, Value); }
    void SetParameter_B_Segment(TBaseParamItem* Value) { SetParamSegment(1, Value); }
    void SetParameter_C_Segment(TBaseParamItem* Value) { SetParamSegment(2, Value); }
    void SetParameter_D_Segment(TBaseParamItem* Value) { SetParamSegment(3, Value); }
    // Fills slot 0 (A) to 3 (D) of a segmented parameter.
    void SetParamSegment(int aSlot, TBaseParamItem* Value);
    // The item in a slot whatever the type; the integer form answers null outside 0 to 3.
    TBaseParamItem* GetParamSubItem(TParamDigitType aSubItemDigit) const;
    TBaseParamItem* GetParamSubItem(int aSubItemDigitIndex) const;
    int GetSegmentedSize() const { return FSegmentedSize; }
    bool IsAssignedDigit(TParamDigitType aParamDigit) const { return GetParamSubItem(aParamDigit) != nullptr; }
    // No slot filled.
    bool IsAssignedEmpty() const;
    // Whether aParameterItem sits in a slot, and which.
    bool ParameterItemIsIn(const TBaseParamItem* aParameterItem, TParamDigitType& WhichDigit) const;
    // Empties a filled slot: the item forgets this parameter; true when the slot was filled.
    bool RemoveSubitemFromSegment(TParamDigitType Which);
    // The same, and the item is freed (it leaves its parameter-item collection).
    bool DelSubitemFromSegment(TParamDigitType Which);

    // One digit slot's byte of a segmented type; false for the plain types or an empty slot.
    bool GetValueATDigit(TParamDigitType aParamDigit, uint8_t& value) const;
    bool SetValueATDigit(TParamDigitType aParamDigit, uint8_t new_value);

    // True while a Value or ValueInStr write is spreading the value over the items; items do not move
    // themselves into their limits meanwhile.
    bool GetValueChangeingProgress() const { return FValueChangeingProgress; }

    // The parameter's value: the item's for plain types (a string item's text as a number, 0 when it is
    // not one; 0 without an item), the weighted sum over the filled slots for segmented types.
    double GetValue() const;
    // Spreads a differing value over the items in one update bracket (numbers truncated toward zero for
    // the integer, byte and segmented types).
    void SetValue(double Value);
    // Plain types: the item's text. ptype_Segmented: the slots from D down to A, "_" for an empty one.
    // The paired types: the value's decimal digits, so the text reads back to the same value.
    QString GetValueInStr() const;
    // A string parameter takes the text. Otherwise the text is read as a number with the program's
    // number format (segmented types read "_" as 0) and spread; a text that does not parse assigns
    // nothing.
    void SetValueInStr(const QString& Value);
    // Value and ValueInStr writes that take values outside the items' limits (the items then turn not
    // valid): refusal of out-of-limit values is suspended for the write, and restored also on failure.
    void SetForcedValue(double Value);
    void SetForcedValue(const QString& Value);

    // Units, from slot A. ptype_Segmented and ptype_Segmented_DC_BA have none.
    QString GetValueUnit() const;
    // Slot A's stored unit, shown or not.
    QString GetValueUnitForced() const;
    // Sets slot A's unit text when the parameter shows a unit and the text differs (not for segmented
    // types).
    void SetValueUnit(const QString& Value);
    uint8_t GetValueUnitCode() const;
    void SetValueUnitCode(uint8_t Value);
    bool GetValueUnitVisible() const;
    void SetValueUnitVisible(bool Value);
    bool GetAutoValueUnitByValueUnitCodeOn() const;
    void SetAutoValueUnitByValueUnitCodeOn(bool Value);

    // Combined states over the filled slots. Used, Enabled and ValueValid: some slot filled and every
    // filled item has it. ValueChanged and ValueInsecure: any filled item has it.
    bool GetUsed() const;
    bool GetEnabled() const;
    bool GetValueValid() const;
    bool GetValueChanged() const;
    bool GetValueInsecure() const;
    // Some filled item is not read: the parameter's value, built over its slots, is not the device's.
    bool GetValueNotRead() const;
    // Every filled item answers yes (false without a filled slot).
    bool IsReadAccess() const;
    bool IsWriteAccess() const;
    bool IsVisibleMe(uint16_t user_security_level) const;
    bool IsEditableMe(uint16_t user_security_level) const;
    bool IsReadableMe(uint16_t user_security_level) const { return IsVisibleMe(user_security_level) && IsReadAccess(); }
    bool IsWriteableMe(uint16_t user_security_level) const
    {
        return IsEditableMe(user_security_level) && IsWriteAccess();
    }
    // Some filled item is read-only (write-only) and no filled item after the first such one is not.
    bool GetReadOnly() const;
    bool GetWriteOnly() const;

    // Marks: true when any filled item has it (plain types look at slot A only). A differing write sets
    // it on every filled item in one update.
    bool GetChecked() const;
    void SetChecked(bool Value);
    bool GetUplDwnChecked() const;
    void SetUplDwnChecked(bool Value);
    // The first filled item's value (0 without one); a differing write goes to every filled item.
    int32_t GetAttribute() const;
    void SetAttribute(int32_t Value);
    TParamItemGroupType GetParamGroup() const;
    void SetParamGroup(TParamItemGroupType Value);

    // Bulk value operations over the filled slots, each in one update of the parameter. The first four
    // skip read-only items.
    void SetValueToSaved();
    void SetValueToDefault();
    void SetValueToDefaultWithUnit();
    void SetValueToLast();
    // Every filled item marks its value saved (read-only ones too).
    void SetValueOkSaved();
    void SetValueToFirstLimitOkValue();

    // Also bracket the items of the filled slots (after the parameter's own bracket). An EndUpdate closes
    // exactly the items its BeginUpdate opened, even when slots changed in between.
    void BeginUpdate() override;
    void EndUpdate() override;

protected:
    void Init() override;

private:
    TBaseParamItem* GetSegment(int aSlot) const;
    std::vector<TBaseParamItem*> FilledItems() const;
    void SpreadValue(double Value);
    void AssignToSlot(int aSlot, double Value);
    void RecountSegments();
    // Runs aWrite inside one update with ValueChangeingProgress set; both end also on an error.
    template <class F> void WriteValue(F&& aWrite);
    template <class F> void ForEachWritableItem(F&& aDo);

    int32_t FParamNumberID = -1;
    TRParamType FParamType = TRParamType::ptype_Float;
    QString FNameCaption;
    QString FDescription;
    std::array<TWeakRef<TBaseParamItem>, 4> FParamSegments;
    int FSegmentedSize = 0;
    QString FStatusStr;
    int32_t FStatusIndex = 0;
    bool FValueChangeingProgress = false;
    TRealParamUploadDownloadState FUploadDownloadState = TRealParamUploadDownloadState::rpUDS_NotDef;
    // The items each open BeginUpdate bracketed, innermost last.
    std::vector<std::vector<TWeakRef<TBaseParamItem>>> FBracketedItems;
};
