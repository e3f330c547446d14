#pragma once
// One value of a device parameter in the newer parameter model: a number, a byte, a text, or one digit
// segment of a parameter the device keeps as up to four digits. The base holds what the four value types
// share: identity, marks, the security word, the value, default value and saved value as text with units,
// the valid, changed and insecure states, and the item's own value limits, firmware-version limits,
// value-name lists and dependences on other items. TFloatParamItem, TIntegerParamItem, TByteParamItem and
// TStringParamItem add the typed value.
//
// Construction: an item is made by its class and then Create(Collection, aParamID) joins it to a
// collection (or to none, for a free-standing item); see NewParamItem. Free it with FreeObject or through
// its collection.
//
// Notification: observers register TParamItemEventLink objects. OnChanged, OnValueChanged and
// OnValidChanged reach the links outside update brackets; inside one, the outermost EndUpdate sends one
// value change (or one change) and then the valid change. OnEnabledStateChanged, OnValueUnitChanged and
// OnSelectedChanged go out at once. Links are called in registration order, each event only when set.

#include "foundation/EventLinkList.h"
#include "foundation/TBaseItem.h"
#include "foundation/TCustomUnitCodeTableComp.h"
#include "foundation/WeakRef.h"
#include "params/DependenceTypes.h"
#include "params/ParamItemTypes.h"
#include "params/THARTValueConverter.h"
#include "params/TParamItemEventLink.h"
#include "platform/OwnedObject.h"

#include <QString>

#include <cstdint>
#include <functional>

class TBaseMaxMinEqLimitItems;
class TBaseVersionLimitMaxMinEqItems;
class TBaseParamItemDependenceSettings;
class TValueNameLists;
class TValueNameList;
class TValueNameListsItem;
class TRealParamItem;
class TParameterItemsPHV3;
class TBaseParamItem;

// A special conversion the value dependence may use instead of copying: called with the item, the
// dependence item and the value-which setting; true when it did the transfer.
using TMySpecValueConvertFunction = std::function<bool(TBaseParamItem* aMyBaseItem, TBaseParamItem* aDepParamItem,
    TDependenceValueWhichValueSettings aWhichValueSettings)>;

// The class of a parameter item: makes an unbound item of that class.
using TBaseParamItemClass = TBaseParamItem* (*)();

template <class T> TBaseParamItem* ParamItemClassOf()
{
    return new T();
}

class TBaseParamItem : public TBaseItem, public TWeakReferable {
public:
    TBaseParamItem();
    ~TBaseParamItem() override;

    // Construction phases. The three-argument form stores the item ID and value type, creates the value
    // and version limits, runs Init and joins Collection (which may be null). The typed items override
    // the two-argument form with their own value type and device parameter type.
    void Create(TCollection* Collection) override;
    virtual void Create(TCollection* Collection, int32_t aParamID);
    virtual void Create(TCollection* Collection, int32_t aParamID, TParamValueType aParamType);

    // Empty for a negative parameter number; "P05_B_Level (PID=12)" for a segment, "P05_Level (PID=12)"
    // otherwise.
    QString GetDisplayName() const override;
    // Into another parameter item: identity, marks, security, flags, texts, units, formats, limits,
    // value names, dependences (resolved again in the destination's collection) and states, then the base
    // item's copy; finally the destination's dependences are applied again. No value setter runs, so
    // limits are not checked and no value notification is sent. Typed items copy their values first.
    void AssignTo(TPersistent* Dest) override;
    void Changed(bool AllItems) override;

    // The collection the item is in, when it is a parameter collection.
    TParameterItemsPHV3* GetParameterItems() const;

    // Identity and marks. Setters store only a differing value and then call Changed.
    int32_t GetParameterID() const { return FParamID; }
    TParamValueType GetParameterType() const { return FParamType; }
    int32_t GetParameterNumberID() const { return FParamNumberID; }
    void SetParameterNumberID(int32_t Value);
    TParamSegmentedType GetParameterSegmentedType() const { return FParamSegmentTypeID; }
    void SetParameterSegmentedType(TParamSegmentedType Value);
    TRParamType GetRealParamTypeValue() const { return FRealParamTypeValue; }
    // Stores only; no notification.
    void SetRealParamTypeValue(TRParamType Value) { FRealParamTypeValue = Value; }
    TParamItemGroupType GetParamGroup() const { return FParamGroup; }
    void SetParamGroup(TParamItemGroupType Value);
    const QString& GetCaption() const { return FCaption; }
    void SetCaption(const QString& Value);
    bool GetUsed() const { return FUsed; }
    void SetUsed(bool Value);
    bool GetEnabled() const { return FEnabled; }
    // After Changed, OnEnabledStateChanged of every link.
    void SetEnabled(bool Value);
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool Value);
    bool GetUplDwnChecked() const { return FUplDwlChecked; }
    void SetUplDwnChecked(bool Value);
    int32_t GetAttribute() const { return FAttribute; }
    void SetAttribute(int32_t Value);
    bool GetSelected() const { return FSelected; }
    // After Changed, the parameter collection announces the selection, then OnSelectedChanged of every
    // link.
    void SetSelected(bool Value);
    int32_t GetVisualGroupTag() const { return FVisualGroupTag; }
    void SetVisualGroupTag(int32_t Value) { FVisualGroupTag = Value; }
    bool GetLastChangedExcludedOn() const { return FExcludedOnLastChangedTime; }
    void SetLastChangedExcludedOn(bool Value) { FExcludedOnLastChangedTime = Value; }
    // The device parameter the item is a segment of (not owned; null once that parameter is gone).
    TRealParamItem* GetMyRealParamItem() const { return FRealParamItem.Get(); }
    void SetMyRealParamItem(TRealParamItem* Value);

    // Security word: bits 0, 2, 4, 6 visible and 1, 3, 5, 7 editable for the normal, special,
    // calibration and service user; bit 14 write access, bit 15 read access.
    uint16_t GetSecurityLevel() const { return FSecurityLevel; }
    void SetSecurityLevel(uint16_t Value);
    TParamAccessLevels GetSecurityAccessLevel() const;
    void SetSecurityAccessLevel(TParamAccessLevels Value);
    bool IsReadAccess() const { return (FSecurityLevel & SecurityWord::ReadAccess) != 0; }
    bool IsWriteAccess() const { return (FSecurityLevel & SecurityWord::WriteAccess) != 0; }
    bool IsReadOnly() const { return IsReadAccess() && !IsWriteAccess(); }
    bool IsWriteOnly() const { return !IsReadAccess() && IsWriteAccess(); }
    // Visible (editable) for a user code: the word restricts no one (bits 0 to 13 zero), or it shares a
    // visible (editable) bit with the code.
    bool IsVisibleMe(uint16_t user_security_level) const;
    bool IsEditableMe(uint16_t user_security_level) const;
    bool IsReadableMe(uint16_t user_security_level) const { return IsVisibleMe(user_security_level) && IsReadAccess(); }
    bool IsWriteableMe(uint16_t user_security_level) const
    {
        return IsEditableMe(user_security_level) && IsWriteAccess();
    }
    // Firmware version checks through the version limits; true when the item has none.
    bool IsVersionVisibleMe(uint32_t aVersion) const;
    bool IsVersionEditableMe(uint32_t aVersion) const;
    bool IsVersionEditAndVisibleMe(uint32_t aVersion) const
    {
        return IsVersionVisibleMe(aVersion) && IsVersionEditableMe(aVersion);
    }

    // Value as text. Numeric items: writing parses the text with the program's number format and
    // assigns it; a text that does not parse, or a value the item refuses, is ignored. String items take
    // the text as the value.
    virtual QString GetValueInStr() const { return FValueInStr; }
    virtual void SetValueInStr(const QString& Value);
    // String items: the value; others: the text last given from outside, with its first "." shown as the
    // program's decimal separator.
    QString GetValueInString() const;
    // Cuts a string item's value text to aLength characters (no notification); nothing for other items.
    void SetLen(int aLength);

    virtual QString GetDefaultValueInStr() const { return QString(); }
    virtual void SetDefaultValueInStr(const QString& Value) { }
    virtual QString GetSavedValueInStr() const { return QString(); }
    virtual void SetSavedValueInStr(const QString& Value) { }

    // Units. The shown unit is empty while the unit is not visible.
    virtual QString GetValueUnit() const { return FValueUnitVisible ? FValueUnit : QString(); }
    QString GetValueUnitForced() const { return FValueUnit; }
    // Ignored while unit texts follow unit codes; else a differing text, Changed, OnValueUnitChanged.
    void SetValueUnit(const QString& Value);
    virtual uint8_t GetValueUnitCode() const { return FValueUnitCode; }
    // Stores a new unit code, converting the value into it when conversion is switched on and allowed,
    // and updating the unit text from the unit table when texts follow codes. Changed and
    // OnValueUnitChanged follow; a converted value is re-checked.
    void SetValueUnitCode(uint8_t Value);
    bool GetValueUnitVisible() const { return FValueUnitVisible; }
    void SetValueUnitVisible(bool Value);
    const QString& GetDefaultValueUnit() const { return FDefaultValueUnit; }
    void SetDefaultValueUnit(const QString& Value);
    uint8_t GetDefaultValueUnitCode() const { return FDefaultValueCode; }
    void SetDefaultValueUnitCode(uint8_t Value);
    const QString& GetSavedValueUnit() const { return FSavedValueUnit; }
    void SetSavedValueUnit(const QString& Value);
    uint8_t GetSavedValueUnitCode() const { return FSavedValueUnitCode; }
    void SetSavedValueUnitCode(uint8_t Value);
    bool GetAutoValueUnitByValueUnitCodeOn() const { return FAutoValueUnitByValueUnitCodeOn; }
    void SetAutoValueUnitByValueUnitCodeOn(bool Value);
    bool GetAutoValueConvertOnByUnitCode() const { return FAutoValueConvertOnByUnitCode; }
    void SetAutoValueConvertOnByUnitCode(bool Value) { FAutoValueConvertOnByUnitCode = Value; }
    bool GetAutoValueConvertEnabledByUnitCode() const { return FAutoValueConvertEnabledByUnitCode; }
    void SetAutoValueConvertEnabledByUnitCode(bool Value) { FAutoValueConvertEnabledByUnitCode = Value; }
    bool GetDisabledAutoValueConvertAtUpdateInProgress() const { return FDisabledAutoValueConvertAtUpdateInProgress; }
    void SetDisabledAutoValueConvertAtUpdateInProgress(bool Value)
    {
        FDisabledAutoValueConvertAtUpdateInProgress = Value;
    }
    // The unit table (not owned; null once it has been freed) and the value converter (not owned; the
    // collection that hands it out clears it before the converter goes).
    TCustomUnitCodeTableComp* GetUnitCodeTableComp() const { return FMyUnitCodeToUnitConverter.Get(); }
    void SetUnitCodeTableComp(TCustomUnitCodeTableComp* Value) { FMyUnitCodeToUnitConverter.Reset(Value); }
    THARTValueConverter* GetValueConverterComp() const { return FMyValueConverter; }
    void SetValueConverterComp(THARTValueConverter* Value) { FMyValueConverter = Value; }

    // Number format of the value text: decimals (0 to 6), leading zeros, trailing zeros.
    uint8_t GetDecimalNum() const { return FValueDecimalNum; }
    void SetDecimalNum(uint8_t Value);
    uint8_t GetLeadingZeroNum() const { return FValueLeadingZeroNum; }
    void SetLeadingZeroNum(uint8_t Value);
    uint8_t GetTrailingZeroNum() const { return FValueTrailingZeroNum; }
    void SetTrailingZeroNum(uint8_t Value);
    bool GetValueInDateTimeModeOn() const { return FValueInDateTimeModeOn; }
    // Accepted only for float items.
    void SetValueInDateTimeModeOn(bool Value);
    // Maximum length of a text value (0: none).
    uint16_t GetStrMaxLength() const { return FValueInStrMaxLength; }
    virtual void SetStrMaxLength(uint16_t Value);

    // States.
    bool GetValueOkValid() const override { return FValueValid; }
    void SetValueOkValid(bool Value) override;
    bool GetValueValid() const { return FValueValid; }
    bool GetValueChanged() const { return FChanged; }
    // Forces the changed flag (a change calls Changed).
    void SetValueChangedState(bool Value);
    bool GetValueInsecure() const { return FValueInsecure; }
    void SetValueInsecure(bool Value);
    bool GetValueChangedATLastAssignment() const { return FValueChangedAtLastAssignment; }
    TParameterModificationStates GetModificationStates() const;
    // Not read: the device gave the item no value (its read was refused or never reached it). Whatever its
    // value field holds is no value of the device's, and the controls show none; Reason says why. Only a
    // value the device gives (SetValueNotRead(false)) or the user gives (TakeGivenValue) ends it.
    bool GetValueNotRead() const { return FValueNotRead; }
    const QString& GetNotReadReason() const { return FNotReadReason; }
    // Stores a differing state (the reason kept only while not read) and calls Changed.
    void SetValueNotRead(bool Value, const QString& Reason = {});
    // The value now held was given from outside (typed or chosen by the user) to an item not read: it is
    // read no more and is changed, also when it equals what the item held. Nothing for an item that is read.
    void TakeGivenValue();
    bool GetDisabledWrongValueAssigment() const { return FDisabledWrongValueAssigment; }
    // Switching it on calls Changed when the current value is not valid.
    void SetDisabledWrongValueAssigment(bool Value);

    // Abstract value operations; the typed items fill them in (the base does nothing and answers false).
    // Sets valid and changed from the value; answers valid.
    virtual bool RecheckValueState() { return FValueValid; }
    // RecheckValueState when any value limit is switched on, else false.
    virtual bool RecheckValueStateIfLimitsOn() { return false; }
    virtual bool GetValueAsDouble(double& aValue) const { return false; }
    virtual bool SetValueAsDouble(double aValue) { return false; }
    virtual void ResetValueToSaved() { }
    virtual void ResetValueToDefault() { }
    virtual void MarkValueSaved() { }
    virtual bool AssignFirstLimitOkValue() { return false; }
    // Restores the value that preceded the last successful assignment.
    virtual void SetValueToLast() { }

    // Value and unit together, each in one update bracket (so a unit-code change inside converts nothing
    // while conversion is held off during updates).
    void SetValueToDefaultWithUnit();
    void SetValueToSavedWithUnit();
    // Marks the value and its unit as saved: the item stops being changed.
    void SetValueOkSavedWithUnit();
    // Moves the value to the first in-limit value (falling back to the saved value); nothing while the
    // device parameter that owns the item is changing its value.
    void SetValueToFirstLimitOkValueWithUnit();

    // Would the value pass the item's limit check? Nothing is assigned. A number given to a string item
    // is formatted in the general form; a text given to a numeric item is parsed (integer and byte items
    // as an integer) and an unparsable text answers false.
    bool NewValueIsPossibleAssignIn(double new_value) const;
    bool NewValueIsPossibleAssignIn(int32_t new_value) const;
    bool NewValueIsPossibleAssignIn(uint8_t new_value) const;
    bool NewValueIsPossibleAssignIn(const QString& new_value) const;

    // Links.
    void RegisterLink(TParamItemEventLink* aParamItemEventLink) { FEventLinkList.Register(aParamItemEventLink); }
    void UnRegisterLink(TParamItemEventLink* aParamItemEventLink) { FEventLinkList.Unregister(aParamItemEventLink); }
    int LinkCount() const { return FEventLinkList.Count(); }
    // OnValueChanged of every link, changing nothing; for callers that changed a value behind the setters.
    void DoLinksValueChanged();

    // Value names.
    TValueNameLists* GetValueNameListsTable() const { return FMyValueNameTable.get(); }
    // Copies Value's lists into the item's own.
    void SetValueNameListsTable(TValueNameLists* Value);
    int32_t GetSelectedValueNameListIndex() const { return FMySelectedValueNameListIndexInTable; }
    void SetSelectedValueNameListIndex(int32_t Value);
    int32_t GetSelectedValueNameListGroupIndex() const { return FMySelectedVNLGroupIndexInTable; }
    void SetSelectedValueNameListGroupIndex(int32_t Value);
    // Selects the item's group in its table and gives the row at the selected index, or null.
    TValueNameListsItem* GetSelectedValueNameListsItem() const;
    TValueNameList* GetSelectedValueNameList() const;
    QString GetNameFromSelectedVNListByValue(double aValue) const;
    uint16_t GetCodeFromSelectedVNListByValue(double aValue) const;
    // The same with the item's own value (floats truncated toward zero; strings give empty and 0).
    QString GetNameFromSelectedVNListBySelfValue() const;
    uint16_t GetCodeFromSelectedVNListBySelfValue() const;

    // Limits and dependences.
    TBaseMaxMinEqLimitItems* GetValueLimits() const { return FMyValueLimitsList.get(); }
    TBaseVersionLimitMaxMinEqItems* GetVersionLimits() const { return FMyVersionLimitsList.get(); }
    TBaseParamItemDependenceSettings* GetDependenceSettings() const { return FMyDependenceSettings.get(); }
    // Resolves every dependence's item ID in the item's parameter collection (only inside one).
    void ReBuildDepencenceSettings();
    // Applies every dependence again from the current state of the items it depends on.
    void RefreshDependenceParamsValues();
    // Called by the version limits after a change: Changed when any of them is switched on.
    void VersionLimitsChanged();
    TMySpecValueConvertFunction GetMySpecValueConvertFunction() const { return FMySpecValueConvertFunction; }
    void SetMySpecValueConvertFunction(TMySpecValueConvertFunction Value)
    {
        FMySpecValueConvertFunction = std::move(Value);
    }
    // Calls the special conversion; false when none is set.
    bool CallMySpecValueConvertFunction(TBaseParamItem* aDepParamItem, TDependenceValueWhichValueSettings aWhich);

    // The format mask of the value text for d decimals, l leading and t trailing zeros ("0.###",
    // ".0##", "0000.", or empty for the general format).
    static QString ValueFormatMask(int d, int l, int t);
    // aValue formatted by that mask with the program's number format. A formatting failure is raised to
    // the caller, never shown as a value the item does not hold.
    static QString FormatValueText(double aValue, int d, int l, int t);

protected:
    void Init() override;
    void DoDestroy() override;
    void ValueChanged() override;
    void ValidChanged() override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;

    virtual TBaseMaxMinEqLimitItems* CreateValueLimits();
    virtual TBaseVersionLimitMaxMinEqItems* CreateVersionLimits();
    // The typed limit checks behind NewValueIsPossibleAssignIn; true in the base.
    virtual bool IsNumberPossible(double aValue) const { return true; }
    virtual bool IsTextPossible(const QString& aValue) const { return true; }

    // For the typed items: store the value text as both the value text and the outside text; true when
    // the value text changed.
    bool StoreValueText(const QString& aText);
    void SetValueChangedAtLastAssignment(bool Value) { FValueChangedAtLastAssignment = Value; }
    void SetParameterType(TParamValueType Value) { FParamType = Value; }
    void SetValueInStrFromOut(const QString& Value) { FValueInStrFromOut = Value; }
    // Format counts of a new item, stored without notification (Init only).
    void InitFormatNumbers(uint8_t aDecimals, uint8_t aLeadingZeros, uint8_t aTrailingZeros)
    {
        FValueDecimalNum = aDecimals;
        FValueLeadingZeroNum = aLeadingZeros;
        FValueTrailingZeroNum = aTrailingZeros;
    }
    // Whether the unit dependence is active (it refreshes the unit text although the code is the same).
    bool IsUnitDependenceActive() const;

    // The typed items' value text fields.
    QString FValueInStr;
    QString FValueInStrFromOut;
    uint16_t FValueInStrMaxLength = 0;

private:
    // Stores a differing value and reports the change; the common form of the item's setters.
    template <class T> void StoreAndChange(T& aField, const T& aValue)
    {
        if (aValue == aField)
            return;
        aField = aValue;
        Changed(false);
    }
    bool ConvertValueToUnitCode(uint8_t aNewCode);
    void FireValueUnitChanged();
    void AssignFieldsTo(TBaseParamItem* dest) const;

    TEventLinkList<TParamItemEventLink> FEventLinkList;
    TOwnedObject<TBaseParamItemDependenceSettings> FMyDependenceSettings;
    TOwnedObject<TValueNameLists> FMyValueNameTable;
    int32_t FMySelectedValueNameListIndexInTable = 0;
    int32_t FMySelectedVNLGroupIndexInTable = 0;
    TOwnedObject<TBaseMaxMinEqLimitItems> FMyValueLimitsList;
    TOwnedObject<TBaseVersionLimitMaxMinEqItems> FMyVersionLimitsList;
    TWeakRef<TRealParamItem> FRealParamItem;
    int32_t FParamID = -1;
    TParamValueType FParamType = TParamValueType::pvt_Float;
    int32_t FParamNumberID = -1;
    TParamSegmentedType FParamSegmentTypeID = TParamSegmentedType::pst_NotDefined;
    TRParamType FRealParamTypeValue = TRParamType::ptype_Float;
    TParamItemGroupType FParamGroup = TParamItemGroupType::pt_Normal;
    QString FCaption;
    bool FUsed = false;
    bool FEnabled = true;
    bool FChecked = false;
    bool FUplDwlChecked = false;
    uint16_t FSecurityLevel = SecurityWord::ReadAccess;
    int32_t FAttribute = -1;
    QString FValueUnit;
    uint8_t FValueUnitCode = 0;
    QString FDefaultValueUnit;
    uint8_t FDefaultValueCode = 0;
    QString FSavedValueUnit;
    uint8_t FSavedValueUnitCode = 0;
    bool FValueUnitVisible = true;
    bool FAutoValueUnitByValueUnitCodeOn = false;
    bool FAutoValueConvertOnByUnitCode = false;
    bool FAutoValueConvertEnabledByUnitCode = true;
    bool FDisabledAutoValueConvertAtUpdateInProgress = true;
    uint8_t FValueDecimalNum = 3;
    uint8_t FValueLeadingZeroNum = 0;
    uint8_t FValueTrailingZeroNum = 0;
    bool FValueInDateTimeModeOn = false;
    int32_t FVisualGroupTag = 0;
    bool FValueValid = true;
    bool FChanged = false;
    bool FValueInsecure = false;
    bool FSelected = false;
    bool FDisabledWrongValueAssigment = false;
    bool FValueChangedAtLastAssignment = false;
    bool FValueNotRead = false;
    QString FNotReadReason;
    bool FExcludedOnLastChangedTime = false;
    bool FValidChangedPending = false;
    TWeakRef<TCustomUnitCodeTableComp> FMyUnitCodeToUnitConverter;
    THARTValueConverter* FMyValueConverter = nullptr;
    TMySpecValueConvertFunction FMySpecValueConvertFunction;
};

// Makes an item of aItemClass with the item ID aParamID in Collection (null: a free-standing item).
TBaseParamItem* NewParamItem(TBaseParamItemClass aItemClass, TCollection* Collection, int32_t aParamID);
