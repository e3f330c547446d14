/*
 * Keeps the settings of a value test and checks a number or a text against them. Setters ignore an
 * unchanged value and otherwise report through Changed, which runs the handler unless an update is
 * in progress. Each limit lives twice, as a number and as text, and its two setters call each
 * other so that a readable text and its number stay in step. In equality mode the maximum is the
 * value compared with, and setting either limit writes the other too.
 */
#include "controls/TCheckOnOffMaxMinEqSettingsItem.h"

#include "platform/OwnedObject.h"
#include "platform/SysUtils.h"

// FNoIndex is taken once, at initialisation, so a later move within the collection changes neither
// it nor the display name.
void TBaseCheckOnOffMaxMinEqSettingsItem::Init()
{
    TBaseItem::Init();
    FNoIndex = GetIndex();
}

void TBaseCheckOnOffMaxMinEqSettingsItem::SetLimitCheckOnEnabled(bool Value)
{
    if (FLimitCheckOnEnabled != Value) {
        FLimitCheckOnEnabled = Value;
        Changed(false);
    }
}

void TBaseCheckOnOffMaxMinEqSettingsItem::SetMaxValueCheckOn(bool Value)
{
    if (FMaxValueCheckOn != Value) {
        FMaxValueCheckOn = Value;
        Changed(false);
    }
}

void TBaseCheckOnOffMaxMinEqSettingsItem::SetMinValueCheckOn(bool Value)
{
    if (FMinValueCheckOn != Value) {
        FMinValueCheckOn = Value;
        Changed(false);
    }
}

void TBaseCheckOnOffMaxMinEqSettingsItem::SetLimitCheckOn(bool Value)
{
    if (!FEqModeOn || (FMaxValueCheckOn == Value && FMinValueCheckOn == Value))
        return;
    // Written directly, not through the two setters, so that the pair raises a single Changed.
    FMaxValueCheckOn = Value;
    FMinValueCheckOn = Value;
    Changed(false);
}

void TBaseCheckOnOffMaxMinEqSettingsItem::Changed(bool AllItems)
{
    TBaseItem::Changed(AllItems);
    if (!UpdateInProgress())
        CallEvent(FOnChangedEvent, this);
}

QString TBaseCheckOnOffMaxMinEqSettingsItem::GetDisplayName() const
{
    return Format(QStringLiteral("CheckOnOffItem_%0.2d"), { FNoIndex });
}

// Copies the flags and the last result without raising Changed, which the derived class does once
// its limits are in place too. Dest keeps its own handler.
void TBaseCheckOnOffMaxMinEqSettingsItem::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TBaseCheckOnOffMaxMinEqSettingsItem*>(Dest)) {
        dest->FNoIndex = FNoIndex;
        dest->FLimitCheckOnEnabled = FLimitCheckOnEnabled;
        dest->FIsValueCheckOkAtLast = FIsValueCheckOkAtLast;
        dest->FMaxValueCheckOn = FMaxValueCheckOn;
        dest->FMinValueCheckOn = FMinValueCheckOn;
        dest->FEqModeOn = FEqModeOn;
        return;
    }
    TBaseItem::AssignTo(Dest);
}

// Comparisons with NaN fail, as unordered operands do.
bool TNumStrTypeCheckOnOffMaxMinEqSettingsItem::IsNumValueInLimit(double Value)
{
    // An inactive test returns before any result is stored, so GetIsValueCheckOkAtLast stays as it
    // was.
    if (!GetLimitCheckOn())
        return true;
    bool ok = false;
    // Both ends of a range are inside: with 2 to 5 switched on, 5 passes and 5.1 fails. The last
    // branch means minimum only, since GetLimitCheckOn has ensured that one bound is on.
    if (GetEqModeOn())
        ok = Value == FMaxValue;
    else if (GetMinValueCheckOn() && GetMaxValueCheckOn())
        ok = FMinValue <= Value && Value <= FMaxValue;
    else if (GetMaxValueCheckOn())
        ok = Value <= FMaxValue;
    else
        ok = FMinValue <= Value;
    SetIsValueCheckOkAtLast(ok);
    return ok;
}

// Texts compare by character code and case, not by the number they spell: with only a maximum of
// "9" on, "10" passes because 1 sorts before 9.
bool TNumStrTypeCheckOnOffMaxMinEqSettingsItem::IsStrValueInLimit(const QString& Value)
{
    if (!GetLimitCheckOn())
        return true;
    bool ok = false;
    if (GetEqModeOn())
        ok = Value == FMaxValueInStr;
    else if (GetMinValueCheckOn() && GetMaxValueCheckOn())
        ok = QString::compare(FMinValueInStr, Value) <= 0 && QString::compare(Value, FMaxValueInStr) <= 0;
    else if (GetMaxValueCheckOn())
        ok = QString::compare(Value, FMaxValueInStr) <= 0;
    else
        ok = QString::compare(FMinValueInStr, Value) <= 0;
    SetIsValueCheckOkAtLast(ok);
    return ok;
}

// SetMaxValue(2.5) stores the number, then hands its text to the overload below, which stores it,
// parses it and calls back here, where the equality test ends the round. One call can thus raise
// Changed twice, once for each form.
void TNumStrTypeCheckOnOffMaxMinEqSettingsItem::SetMaxValue(double Value)
{
    if (FMaxValue == Value)
        return;
    FMaxValue = Value;
    if (GetEqModeOn())
        FMinValue = Value;
    Changed(false);
    SetMaxValue(FloatToStr(Value));
}

// A text that does not parse is still stored; the number then keeps its former value.
void TNumStrTypeCheckOnOffMaxMinEqSettingsItem::SetMaxValue(const QString& Value)
{
    if (FMaxValueInStr == Value)
        return;
    FMaxValueInStr = Value;
    if (GetEqModeOn())
        FMinValueInStr = Value;
    Changed(false);
    double number = 0;
    if (TryStrToFloat(Value, number))
        SetMaxValue(number);
}

void TNumStrTypeCheckOnOffMaxMinEqSettingsItem::SetMinValue(double Value)
{
    if (FMinValue == Value)
        return;
    FMinValue = Value;
    if (GetEqModeOn())
        FMaxValue = Value;
    Changed(false);
    SetMinValue(FloatToStr(Value));
}

void TNumStrTypeCheckOnOffMaxMinEqSettingsItem::SetMinValue(const QString& Value)
{
    if (FMinValueInStr == Value)
        return;
    FMinValueInStr = Value;
    if (GetEqModeOn())
        FMaxValueInStr = Value;
    Changed(false);
    double number = 0;
    if (TryStrToFloat(Value, number))
        SetMinValue(number);
}

// In a range the minimum wins: 2 to 5 gives 2, while a maximum of 5 alone gives 5. Equality mode
// answers with the maximum, the value its check compares with.
bool TNumStrTypeCheckOnOffMaxMinEqSettingsItem::GetFirstLimitInOkValue(double& Value) const
{
    if (GetEqModeOn() && (GetMaxValueCheckOn() || GetMinValueCheckOn()))
        Value = FMaxValue;
    else if (GetMinValueCheckOn())
        Value = FMinValue;
    else if (GetMaxValueCheckOn())
        Value = FMaxValue;
    else {
        Value = -1;
        return false;
    }
    return true;
}

bool TNumStrTypeCheckOnOffMaxMinEqSettingsItem::GetFirstLimitInOkValue(QString& Value) const
{
    if (GetEqModeOn() && (GetMaxValueCheckOn() || GetMinValueCheckOn()))
        Value = FMaxValueInStr;
    else if (GetMinValueCheckOn())
        Value = FMinValueInStr;
    else if (GetMaxValueCheckOn())
        Value = FMaxValueInStr;
    else {
        Value.clear();
        return false;
    }
    return true;
}

double TNumStrTypeCheckOnOffMaxMinEqSettingsItem::GetFirstLimitInOkValue() const
{
    double value = -1;
    GetFirstLimitInOkValue(value);
    return value;
}

QString TNumStrTypeCheckOnOffMaxMinEqSettingsItem::GetFirstLimitInOkValueStr() const
{
    QString value;
    GetFirstLimitInOkValue(value);
    return value;
}

// The limits go straight into the fields, since the setters would convert and notify midway.
// Changed comes last, when Dest holds limits and flags alike.
void TNumStrTypeCheckOnOffMaxMinEqSettingsItem::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TNumStrTypeCheckOnOffMaxMinEqSettingsItem*>(Dest)) {
        dest->FMaxValue = FMaxValue;
        dest->FMaxValueInStr = FMaxValueInStr;
        dest->FMinValue = FMinValue;
        dest->FMinValueInStr = FMinValueInStr;
        TBaseCheckOnOffMaxMinEqSettingsItem::AssignTo(Dest);
        dest->Changed(false);
        return;
    }
    TBaseCheckOnOffMaxMinEqSettingsItem::AssignTo(Dest);
}

TCheckOnOffMaxMinEqSettingsItem* NewCheckOnOffSettingsItem()
{
    // Held until made, so a failing Create frees it.
    TOwnedObject<TCheckOnOffMaxMinEqSettingsItem> item(new TCheckOnOffMaxMinEqSettingsItem());
    item->Create(nullptr);
    return item.release();
}
