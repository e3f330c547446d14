/*
 * Implements an equality limit whose pass or fail is remembered by the item and whose text, when
 * changed, is reported through LimitChanged.
 */
#include "params/TStringParamEqualLimitItem.h"

void TStringParamEqualLimitItem::Init()
{
    TStringParamMaxMinLimitItem::Init();
    SetEqModeOn(true);
    FEqualValue.clear();
}

bool TStringParamEqualLimitItem::IsValueInLimit(const QString& aValue)
{
    // Always passes while the limit check is off.
    const bool result = !GetLimitCheckOn() || aValue == FEqualValue;
    SetIsValueCheckOkAtLast(result);
    return result;
}

bool TStringParamEqualLimitItem::GetFirstLimitInValue(QString& aOkValue)
{
    if (!GetMaxValueCheckOn() && !GetMinValueCheckOn())
        return false;
    aOkValue = FEqualValue;
    return true;
}

void TStringParamEqualLimitItem::SetEqualValue(const QString& Value)
{
    if (Value == FEqualValue)
        return;
    FEqualValue = Value;
    LimitChanged();
}

void TStringParamEqualLimitItem::AssignTo(TPersistent* Dest)
{
    // Writes the field directly, so this copy does not itself call LimitChanged on the
    // destination.
    if (auto* dest = dynamic_cast<TStringParamEqualLimitItem*>(Dest))
        dest->FEqualValue = FEqualValue;
    TStringParamMaxMinLimitItem::AssignTo(Dest);
}
