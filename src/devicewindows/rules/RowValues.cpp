/*
 * Decides whether a parameter row holds a usable number, and if not, why. RowValue on an item is
 * the central test; the lookup by number, RowDigit and RowNoValueReason build on it, so they agree
 * on which rows count.
 */
#include "devicewindows/rules/RowValues.h"

#include "hart/THART_VtlGenericTypes.h"
#include "hart/TParameterTransfer.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"

#include <cmath>

void TakeNoReadOver(TParameterItems& Items)
{
    for (int i = 0; i < Items.Count(); ++i)
        if (TParameterItem* item = Items.GetItem(i); !TParameterTransfer::IsUnsentEdit(*item))
            TParameterTransfer::MarkNotRead(*item);
}

std::optional<double> RowValue(const TParameterItem* Item)
{
    // A value given digit by digit while the row was not read is a value only once every digit is given.
    if (!Item || Item->GetValueNotRead() || !Item->GetValueKnown())
        return std::nullopt;
    const double value = Item->GetValue();
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> RowValue(const TParameterItems& Items, int Number)
{
    return RowValue(Items.GetItemByPID(Number));
}

std::optional<int> RowDigit(const TParameterItems& Items, int Number, int Selector)
{
    const TParameterItem* item = Items.GetItemByPID(Number);
    int32_t digit = -1;
    // RowValue comes first because it also rejects a missing item, which the digit call would
    // dereference.
    if (!RowValue(item) || !item->GetValueATDigit(Selector, digit) || digit < 0)
        return std::nullopt;
    return digit;
}

QString RowNoValueReason(const TParameterItems& Items, int Number)
{
    const TParameterItem* item = Items.GetItemByPID(Number);
    if (!item || RowValue(item))
        return QString();
    if (item->GetValueNotRead())
        return TParameterTransfer::NotReadReason(*item);
    // A finite number gets here only when the value is not fully known, such as digits partly
    // given, and is reported as not read.
    return std::isfinite(item->GetValue()) ? TParameterTransfer::NotReadText() : TParameterTransfer::NoNumberText();
}

std::optional<double> ReplyRowValue(const THART_VtlGenericParamItem& Row)
{
    // The flag alone is not relied on: an unflagged NaN or infinity gives no value either.
    if (Row.NoNumber || !std::isfinite(Row.Value))
        return std::nullopt;
    return Row.Value;
}
