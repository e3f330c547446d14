#pragma once
// A parameter item holding a text: the value is the item's value text itself. A maximum length
// (StrMaxLength, 0 for none) cuts longer texts; limits test characters by UTF-16 code unit or whole texts.

#include "params/TBaseParamItem.h"
#include "params/TStringParamMaxMinEqLimitItems.h"

class TStringParamItem : public TBaseParamItem {
public:
    using TBaseParamItem::Create;
    void Create(TCollection* Collection, int32_t aParamID) override;

    const QString& GetValue() const { return FValueInStr; }
    // The value assignment: an equal text or (with refusal on) an out-of-limit text changes nothing and
    // answers false; a text longer than StrMaxLength is cut.
    bool SetValue(const QString& aValue) { return AssignValue(aValue); }
    void SetValueInStr(const QString& Value) override { AssignValue(Value); }
    // Keeps only the characters that pass the limits one by one (all of them when no limit is on) and
    // assigns the rest; false only when refusal is on and the whole text is outside the limits.
    bool SetValueWithCheck(const QString& new_value);

    const QString& GetDefaultValue() const { return FDefValue; }
    void SetDefaultValue(const QString& aValue);
    const QString& GetSavedValue() const { return FSavedValue; }
    void SetSavedValue(const QString& aValue);
    QString GetDefaultValueInStr() const override { return FDefValue; }
    void SetDefaultValueInStr(const QString& Value) override { SetDefaultValue(Value); }
    QString GetSavedValueInStr() const override { return FSavedValue; }
    void SetSavedValueInStr(const QString& Value) override { SetSavedValue(Value); }
    // A new non-zero length cuts a longer value (a value change); otherwise a change.
    void SetStrMaxLength(uint16_t Value) override;

    TStringParamMaxMinEqLimitItems* GetValueLimits() const
    {
        return static_cast<TStringParamMaxMinEqLimitItems*>(TBaseParamItem::GetValueLimits());
    }
    TStringParamEqualLimitItem* GetEqualValueLimit() const;
    TStringParamMaxMinLimitItem* GetMaxMinValueLimit1() const;
    TStringParamMaxMinLimitItem* GetMaxMinValueLimit2() const;

    bool RecheckValueState() override;
    bool RecheckValueStateIfLimitsOn() override;
    // The text read as a number with the program's number format.
    bool GetValueAsDouble(double& aValue) const override;
    // Assigns the number formatted by the item's float mask; when taken, answers the re-check.
    bool SetValueAsDouble(double aValue) override;
    void ResetValueToSaved() override { AssignValue(FSavedValue); }
    void ResetValueToDefault() override { AssignValue(FDefValue); }
    void SetValueToLast() override { AssignValue(FBeforeLastValue); }
    void MarkValueSaved() override;
    bool AssignFirstLimitOkValue() override;

    // Into a string item: the value through the destination's assignment, default and saved texts, then
    // the base item's copy.
    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;
    TBaseMaxMinEqLimitItems* CreateValueLimits() override { return new TStringParamMaxMinEqLimitItems(this); }
    bool IsTextPossible(const QString& aValue) const override;

private:
    bool LimitCheck(const QString& aValue);
    bool AssignValue(const QString& aValue);

    QString FDefValue;
    QString FSavedValue;
    QString FBeforeLastValue;
};
