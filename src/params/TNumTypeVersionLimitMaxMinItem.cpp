/*
 * Tests an unsigned 32-bit number against a maximum and a minimum, without units or conversion.
 * Equality mode keeps the same number in both bounds: the setters write the pair together and the
 * check reads only the maximum. Each check also records its answer in the base class.
 */
#include "params/TNumTypeVersionLimitMaxMinItem.h"

void TNumTypeVersionLimitMaxMinItem::Init()
{
    TBaseVersionLimitMaxMinEqItem::Init();
    FMaxValue = 0;
    FMinValue = 0;
}

bool TNumTypeVersionLimitMaxMinItem::IsValueInLimit(uint32_t aValue)
{
    // A limit that is not switched on accepts every value, and that answer is recorded too.
    bool result = true;
    if (GetLimitCheckOn()) {
        const bool maxOn = GetMaxValueCheckOn();
        const bool minOn = GetMinValueCheckOn();
        if (GetEqModeOn())
            result = aValue == FMaxValue;
        else if (maxOn && minOn)
            result = FMinValue <= aValue && aValue <= FMaxValue;
        else if (maxOn)
            result = aValue <= FMaxValue;
        else
            result = aValue >= FMinValue;
    }
    SetIsValueCheckOkAtLast(result);
    return result;
}

bool TNumTypeVersionLimitMaxMinItem::SetMaxValue(uint32_t aValue)
{
    // The second condition repairs a pair that differs in equality mode: with maximum 7 and
    // minimum 4, setting 7 still writes both and reports the change.
    if (aValue != FMaxValue || (GetEqModeOn() && aValue != FMinValue)) {
        FMaxValue = aValue;
        if (GetEqModeOn())
            FMinValue = aValue;
        LimitChanged();
    }
    // The result is true even when nothing changed, so it does not tell whether LimitChanged was
    // called.
    return true;
}

bool TNumTypeVersionLimitMaxMinItem::SetMinValue(uint32_t aValue)
{
    if (aValue != FMinValue || (GetEqModeOn() && aValue != FMaxValue)) {
        FMinValue = aValue;
        if (GetEqModeOn())
            FMaxValue = aValue;
        LimitChanged();
    }
    return true;
}

void TNumTypeVersionLimitMaxMinItem::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TNumTypeVersionLimitMaxMinItem*>(Dest)) {
        // The bounds bypass the setters, so copying them triggers no LimitChanged here.
        dest->FMaxValue = FMaxValue;
        dest->FMinValue = FMinValue;
    }
    TBaseVersionLimitMaxMinEqItem::AssignTo(Dest);
}
