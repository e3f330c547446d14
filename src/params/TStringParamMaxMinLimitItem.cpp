/*
 * Tests a text character by character against two inclusive bounds and can hand out one of them as
 * a replacement text. The base class's switches decide whether the minimum, the maximum or neither
 * counts. A setter reports a bound through LimitChanged only when it differs, while AssignTo
 * writes the target's bounds directly.
 */
#include "params/TStringParamMaxMinLimitItem.h"

void TStringParamMaxMinLimitItem::Init()
{
    TBaseMaxMinEqLimitItem::Init();
    SetValueType(TMaxMinEqLimitValueType::mmLvT_String);
    FMaxCharValue = u'z';
    FMinCharValue = u'A';
}

bool TStringParamMaxMinLimitItem::IsValueInLimit(const QString& aValue)
{
    bool result = true;
    if (GetLimitCheckOn()) {
        const bool maxOn = GetMaxValueCheckOn();
        const bool minOn = GetMinValueCheckOn();
        for (const QChar c : aValue) {
            // Both bounds belong to the range: from 'A' (0x41) to 'z' (0x7A), '_' (0x5F) passes
            // and '1' (0x31) fails.
            if ((maxOn && c.unicode() > FMaxCharValue.unicode()) || (minOn && c.unicode() < FMinCharValue.unicode())) {
                result = false;
                break;
            }
        }
    }
    SetIsValueCheckOkAtLast(result);
    return result;
}

bool TStringParamMaxMinLimitItem::GetFirstLimitInValue(QString& aOkValue)
{
    const bool maxOn = GetMaxValueCheckOn();
    const bool minOn = GetMinValueCheckOn();
    // Equality mode gives the maximum even when only the minimum is tested.
    if (GetEqModeOn() && (maxOn || minOn))
        aOkValue = QString(FMaxCharValue);
    else if (minOn)
        aOkValue = QString(FMinCharValue);
    else if (maxOn)
        aOkValue = QString(FMaxCharValue);
    else
        return false;
    return true;
}

void TStringParamMaxMinLimitItem::SetMaxValue(QChar Value)
{
    if (Value == FMaxCharValue)
        return;
    FMaxCharValue = Value;
    LimitChanged();
}

void TStringParamMaxMinLimitItem::SetMinValue(QChar Value)
{
    if (Value == FMinCharValue)
        return;
    FMinCharValue = Value;
    LimitChanged();
}

void TStringParamMaxMinLimitItem::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TStringParamMaxMinLimitItem*>(Dest)) {
        dest->FMaxCharValue = FMaxCharValue;
        dest->FMinCharValue = FMinCharValue;
    }
    TBaseMaxMinEqLimitItem::AssignTo(Dest);
}
