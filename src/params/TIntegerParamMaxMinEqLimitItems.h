/*
 * Holds the limits of an int32_t value and questions them by handing the base class a lambda that
 * judges one item at a time.
 */
#pragma once
// The value limits of an Integer parameter item.

#include "params/TBaseMaxMinEqLimitItems.h"
#include "params/TIntegerParamEqualLimitItem.h"

class TIntegerParamMaxMinEqLimitItems : public TBaseMaxMinEqLimitItems {
public:
    explicit TIntegerParamMaxMinEqLimitItems(TPersistent* AOwner)
        : TBaseMaxMinEqLimitItems(
            AOwner, ItemClassOf<TIntegerParamMaxMinLimitItem>, TMaxMinEqLimitValueType::mmLvT_Integer)
    {
    }

    TBaseMaxMinEqLimitItem* AddEqual() override
    {
        auto* item = new TIntegerParamEqualLimitItem();
        item->Create(this);
        return item;
    }
    TIntegerParamMaxMinLimitItem* GetItem(int Index) const
    {
        // The result is null when the item at Index is not a TIntegerParamMaxMinLimitItem, so it
        // needs a test before use.
        return dynamic_cast<TIntegerParamMaxMinLimitItem*>(TBaseMaxMinEqLimitItems::GetItem(Index));
    }
    TIntegerParamMaxMinLimitItem* GetLastNotInLimitsSelectedLimitItem() const
    {
        return dynamic_cast<TIntegerParamMaxMinLimitItem*>(
            TBaseMaxMinEqLimitItems::GetLastNotInLimitsSelectedLimitItem());
    }

    bool IsValueInLimits(int32_t aValue, uint8_t aValueUnitCode)
    {
        return IsValueInLimitsBy([&](TBaseMaxMinEqLimitItem* item) {
            // The cast goes to the numeric base type, whose int32_t overload is chosen here by the
            // type of aValue. An item of another type counts as not holding the value.
            auto* numeric = dynamic_cast<TNumTypeMaxMinLimitItem*>(item);
            return numeric && numeric->IsValueInLimit(aValueUnitCode, aValue);
        });
    }
    bool GetFirstLimitInOkValue(int32_t& aOkValue, uint8_t& aOkValueUnitCode)
    {
        return GetFirstLimitInOkValueBy([&](TBaseMaxMinEqLimitItem* item) {
            // The item writes aOkValue and its unit code through the captured references; an item
            // of another type offers no value.
            auto* numeric = dynamic_cast<TNumTypeMaxMinLimitItem*>(item);
            return numeric && numeric->GetFirstLimitInValue(aOkValue, aOkValueUnitCode);
        });
    }

protected:
    TBaseMaxMinEqLimitItems* NewSameCollection() const override { return new TIntegerParamMaxMinEqLimitItems(nullptr); }
};
