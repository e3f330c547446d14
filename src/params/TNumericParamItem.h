#pragma once
// What the Float, Integer and Byte parameter items share: a value, default value, saved value and the
// value before the last assignment of one number type T, value limits of their own collection class,
// and the assignment, re-check and reset rules of numeric items. The typed items say how T is formatted,
// how a Double becomes T, and how their limits are asked.
//
// Value assignment: an equal value changes nothing (false); with out-of-limit values refused, such a
// value changes nothing (false); otherwise the previous value is kept for SetValueToLast, the value
// stored, its text rebuilt (a changed text sends a value change), the state re-checked and a value
// change sent (true).

#include "params/TBaseMaxMinEqLimitItems.h"
#include "params/TBaseParamItem.h"
#include "platform/SysUtils.h"
#include "platform/UpdateBracket.h"

template <class T, class TLimits, class TRangeLimit, class TEqualLimit>
class TNumericParamItem : public TBaseParamItem {
public:
    using TBaseParamItem::Create;

    T GetValue() const { return FValue; }
    // The assignment above; answers whether the value was taken.
    bool SetValue(T aValue) { return AssignValue(aValue); }
    T GetDefaultValue() const { return FDefValue; }
    void SetDefaultValue(T aValue)
    {
        if (aValue == FDefValue)
            return;
        FDefValue = aValue;
        Changed(false);
    }
    T GetSavedValue() const { return FSavedValue; }
    void SetSavedValue(T aValue)
    {
        if (aValue == FSavedValue)
            return;
        FSavedValue = aValue;
        RecheckValueState();
        Changed(false);
    }

    TLimits* GetValueLimits() const { return static_cast<TLimits*>(TBaseParamItem::GetValueLimits()); }
    // The three default limits: the equality limit (index 0) and two ranges (indexes 1 and 2).
    TEqualLimit* GetEqualValueLimit() const { return dynamic_cast<TEqualLimit*>(GetValueLimits()->GetItem(0)); }
    TRangeLimit* GetMaxMinValueLimit1() const { return dynamic_cast<TRangeLimit*>(GetValueLimits()->GetItem(1)); }
    TRangeLimit* GetMaxMinValueLimit2() const { return dynamic_cast<TRangeLimit*>(GetValueLimits()->GetItem(2)); }

    QString GetValueInStr() const override { return FormatTyped(FValue); }
    QString GetDefaultValueInStr() const override { return FormatTyped(FDefValue); }
    void SetDefaultValueInStr(const QString& Value) override
    {
        T value {};
        if (Value != GetDefaultValueInStr() && ParseTyped(Value, value))
            SetDefaultValue(value);
    }
    QString GetSavedValueInStr() const override { return FormatTyped(FSavedValue); }
    void SetSavedValueInStr(const QString& Value) override
    {
        T value {};
        if (Value != GetSavedValueInStr() && ParseTyped(Value, value))
            SetSavedValue(value);
    }

    bool RecheckValueState() override
    {
        const bool valid = LimitCheck(FValue);
        SetValueOkValid(valid);
        const bool unitChanged = GetAutoValueConvertOnByUnitCode() && GetAutoValueConvertEnabledByUnitCode()
            && GetSavedValueUnitCode() != GetValueUnitCode();
        SetValueChangedState(FValue != FSavedValue || unitChanged);
        return valid;
    }
    bool RecheckValueStateIfLimitsOn() override
    {
        if (!GetValueLimits() || !GetValueLimits()->IsAnyCheckOn())
            return false;
        return RecheckValueState();
    }
    bool GetValueAsDouble(double& aValue) const override
    {
        aValue = static_cast<double>(FValue);
        return true;
    }
    bool SetValueAsDouble(double aValue) override
    {
        T value {};
        return FromDouble(aValue, value) && AssignValue(value);
    }
    void ResetValueToSaved() override { AssignValue(FSavedValue); }
    void ResetValueToDefault() override { AssignValue(FDefValue); }
    void SetValueToLast() override { AssignValue(FBeforeLastValue); }
    void MarkValueSaved() override
    {
        TUpdateBracket bracket(*this);
        SetSavedValue(FValue);
        RecheckValueState();
    }
    bool AssignFirstLimitOkValue() override
    {
        T value {};
        uint8_t unit = GetValueUnitCode();
        if (!GetValueLimits() || !GetValueLimits()->GetFirstLimitInOkValue(value, unit))
            return false;
        TUpdateBracket bracket(*this);
        AssignValue(value);
        SetValueUnitCode(unit);
        RecheckValueState();
        return true;
    }

    // Into an item of the same class: value, default and saved value (the copied value also as the
    // value before the last assignment), then the base item's copy.
    void AssignTo(TPersistent* Dest) override
    {
        if (auto* dest = dynamic_cast<TNumericParamItem*>(Dest)) {
            dest->FValue = FValue;
            dest->FDefValue = FDefValue;
            dest->FSavedValue = FSavedValue;
            dest->FBeforeLastValue = FValue;
        }
        TBaseParamItem::AssignTo(Dest);
    }

protected:
    void Init() override
    {
        TBaseParamItem::Init();
        FValue = FDefValue = FSavedValue = FBeforeLastValue = T {};
        TLimits* limits = GetValueLimits();
        limits->DelAllItems();
        limits->AddEqual();
        limits->Add();
        limits->Add();
        StoreValueText(GetValueInStr());
    }
    TBaseMaxMinEqLimitItems* CreateValueLimits() override { return new TLimits(this); }
    bool IsNumberPossible(double aValue) const override
    {
        T value {};
        return FromDouble(aValue, value) && const_cast<TNumericParamItem*>(this)->LimitCheck(value);
    }

    // The value text of a value.
    virtual QString FormatTyped(T aValue) const = 0;
    // A Double as T; false when T cannot hold it.
    virtual bool FromDouble(double aValue, T& aResult) const = 0;
    // The limit check of a value in the item's unit; true without limits.
    virtual bool LimitCheck(T aValue) = 0;

    bool ParseTyped(const QString& aText, T& aResult) const
    {
        double number = 0;
        return TryStrToFloat(aText, number) && FromDouble(number, aResult);
    }

    bool AssignValue(T aValue)
    {
        if (aValue == FValue)
            return false;
        if (GetDisabledWrongValueAssigment() && !LimitCheck(aValue))
            return false;
        FBeforeLastValue = FValue;
        FValue = aValue;
        SetValueChangedAtLastAssignment(true);
        if (StoreValueText(GetValueInStr()))
            ValueChanged();
        RecheckValueState();
        ValueChanged();
        return true;
    }

private:
    T FValue {};
    T FDefValue {};
    T FSavedValue {};
    T FBeforeLastValue {};
};
