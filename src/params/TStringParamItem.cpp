/*
 * Keeps a text value together with its default, saved and previous texts, and judges it by a
 * collection of limits. New values run through AssignValue, which refuses or cuts them, remembers
 * the text they replace and announces the change; the number, reset and limit-value routes end
 * there too. RecheckValueState then derives two flags, whether the text is within the limits and
 * whether it differs from the saved one, so it has to run again when the value or the saved text
 * changes.
 */
#include "params/TStringParamItem.h"

#include "platform/SysUtils.h"

void TStringParamItem::Create(TCollection* Collection, int32_t aParamID)
{
    TBaseParamItem::Create(Collection, aParamID, TParamValueType::pvt_String);
    SetRealParamTypeValue(TRParamType::ptype_String);
}

void TStringParamItem::Init()
{
    TBaseParamItem::Init();
    FDefValue.clear();
    FSavedValue.clear();
    FBeforeLastValue.clear();
    TStringParamMaxMinEqLimitItems* limits = GetValueLimits();
    limits->DelAllItems();
    // The order fixes the indices that the getters below rely on: 0 is the equality limit, 1 and 2
    // are the two range limits.
    limits->AddEqual();
    limits->Add();
    limits->Add();
    StoreValueText(QString());
}

TStringParamEqualLimitItem* TStringParamItem::GetEqualValueLimit() const
{
    return dynamic_cast<TStringParamEqualLimitItem*>(GetValueLimits()->GetItem(0));
}

TStringParamMaxMinLimitItem* TStringParamItem::GetMaxMinValueLimit1() const
{
    return GetValueLimits()->GetItem(1);
}

TStringParamMaxMinLimitItem* TStringParamItem::GetMaxMinValueLimit2() const
{
    return GetValueLimits()->GetItem(2);
}

bool TStringParamItem::LimitCheck(const QString& aValue)
{
    return !GetValueLimits() || GetValueLimits()->IsValueInLimits(aValue);
}

bool TStringParamItem::IsTextPossible(const QString& aValue) const
{
    return const_cast<TStringParamItem*>(this)->LimitCheck(aValue);
}

bool TStringParamItem::AssignValue(const QString& aValue)
{
    if (aValue == FValueInStr)
        return false;
    // The whole text is tested before the length cut, so with refusal on, a text can be refused
    // although its shortened form would pass.
    if (GetDisabledWrongValueAssigment() && !LimitCheck(aValue))
        return false;
    FBeforeLastValue = FValueInStr;
    StoreValueText(aValue);
    const uint16_t maxLength = GetStrMaxLength();
    if (maxLength != 0 && FValueInStr.size() > maxLength) {
        StoreValueText(FValueInStr.left(maxLength));
        RecheckValueState();
    }
    ValueChanged();
    // Compared after the cut: with a maximum of 3 and "abc" held, assigning "abcd" stores "abc"
    // again, so the flag is false although the method answers true.
    SetValueChangedAtLastAssignment(FValueInStr != FBeforeLastValue);
    RecheckValueState();
    return true;
}

bool TStringParamItem::SetValueWithCheck(const QString& new_value)
{
    if (new_value == FValueInStr)
        return true;
    if (GetDisabledWrongValueAssigment() && !LimitCheck(new_value))
        return false;
    if (!GetValueLimits() || !GetValueLimits()->IsAnyCheckOn()) {
        AssignValue(new_value);
        return true;
    }
    QString kept;
    // Each character is tested as a text of its own: if only "x" is outside the limits, "axb"
    // becomes "ab". If none passes, kept stays empty.
    for (const QChar c : new_value)
        if (LimitCheck(QString(c)))
            kept += c;
    AssignValue(kept);
    return true;
}

void TStringParamItem::SetDefaultValue(const QString& aValue)
{
    if (aValue == FDefValue)
        return;
    FDefValue = aValue;
    Changed(false);
}

void TStringParamItem::SetSavedValue(const QString& aValue)
{
    if (aValue == FSavedValue)
        return;
    FSavedValue = aValue;
    RecheckValueState();
    Changed(false);
}

void TStringParamItem::SetStrMaxLength(uint16_t Value)
{
    if (Value == GetStrMaxLength())
        return;
    FValueInStrMaxLength = Value;
    if (Value != 0 && FValueInStr.size() > Value) {
        StoreValueText(FValueInStr.left(Value));
        ValueChanged();
    } else {
        Changed(false);
    }
}

bool TStringParamItem::RecheckValueState()
{
    const bool valid = LimitCheck(FValueInStr);
    SetValueOkValid(valid);
    SetValueChangedState(FValueInStr != FSavedValue);
    return valid;
}

bool TStringParamItem::RecheckValueStateIfLimitsOn()
{
    if (!GetValueLimits() || !GetValueLimits()->IsAnyCheckOn())
        return false;
    return RecheckValueState();
}

bool TStringParamItem::GetValueAsDouble(double& aValue) const
{
    return TryStrToFloat(FValueInStr, aValue);
}

bool TStringParamItem::SetValueAsDouble(double aValue)
{
    QString text;
    try {
        text = FormatValueText(aValue, GetDecimalNum(), GetLeadingZeroNum(), GetTrailingZeroNum());
    } catch (const Exception&) {
        // A number that cannot be written is refused; the item keeps its text.
        return false;
    }
    if (!AssignValue(text))
        return false;
    return RecheckValueState();
}

void TStringParamItem::MarkValueSaved()
{
    BeginUpdate();
    SetSavedValue(FValueInStr);
    // Needed because SetSavedValue returns early, without a re-check, when the saved text is
    // already equal.
    RecheckValueState();
    EndUpdate();
}

bool TStringParamItem::AssignFirstLimitOkValue()
{
    QString value;
    if (!GetValueLimits() || !GetValueLimits()->GetFirstLimitInOkValue(value))
        return false;
    BeginUpdate();
    AssignValue(value);
    RecheckValueState();
    EndUpdate();
    return true;
}

void TStringParamItem::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TStringParamItem*>(Dest)) {
        // The text meets the limits and length the destination has before the base copy, so it may
        // be refused or cut.
        dest->AssignValue(FValueInStr);
        dest->FDefValue = FDefValue;
        dest->FSavedValue = FSavedValue;
        dest->FBeforeLastValue = FValueInStr;
    }
    TBaseParamItem::AssignTo(Dest);
}
