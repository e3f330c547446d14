/*
 * Narrows the generic limit collection to Float limits: each of the two searches gives the base
 * class a test that it applies to single items, and the typed getters cast what the base returns.
 */
#pragma once
// The value limits of a Float parameter item.

#include "params/TBaseMaxMinEqLimitItems.h"
#include "params/TFloatParamEqualLimitItem.h"

class TFloatParamMaxMinEqLimitItems : public TBaseMaxMinEqLimitItems {
public:
    explicit TFloatParamMaxMinEqLimitItems(TPersistent* AOwner)
        : TBaseMaxMinEqLimitItems(AOwner, ItemClassOf<TFloatParamMaxMinLimitItem>, TMaxMinEqLimitValueType::mmLvT_Float)
    {
    }

    // The collection is constructed with the range limit as its item class, so an equality limit
    // has to be built by hand and tied to this collection through Create.
    TBaseMaxMinEqLimitItem* AddEqual() override
    {
        auto* item = new TFloatParamEqualLimitItem();
        item->Create(this);
        return item;
    }
    TFloatParamMaxMinLimitItem* GetItem(int Index) const
    {
        // An equality limit passes this cast too, since it derives from the range limit; an item
        // of another class gives null.
        return dynamic_cast<TFloatParamMaxMinLimitItem*>(TBaseMaxMinEqLimitItems::GetItem(Index));
    }
    TFloatParamMaxMinLimitItem* GetLastNotInLimitsSelectedLimitItem() const
    {
        return dynamic_cast<TFloatParamMaxMinLimitItem*>(
            TBaseMaxMinEqLimitItems::GetLastNotInLimitsSelectedLimitItem());
    }

    bool IsValueInLimits(uint8_t aValueUnitCode, double aValue)
    {
        return IsValueInLimitsBy([&](TBaseMaxMinEqLimitItem* item) {
            auto* numeric = dynamic_cast<TNumTypeMaxMinLimitItem*>(item);
            return numeric && numeric->IsValueInLimit(aValueUnitCode, aValue);
        });
    }
    bool GetFirstLimitInOkValue(double& aOkValue, uint8_t& aOkValueUnitCode)
    {
        // Both outputs are captured by reference, so the item asked writes straight into the
        // caller's variables.
        return GetFirstLimitInOkValueBy([&](TBaseMaxMinEqLimitItem* item) {
            auto* numeric = dynamic_cast<TNumTypeMaxMinLimitItem*>(item);
            return numeric && numeric->GetFirstLimitInValue(aOkValue, aOkValueUnitCode);
        });
    }

protected:
    TBaseMaxMinEqLimitItems* NewSameCollection() const override { return new TFloatParamMaxMinEqLimitItems(nullptr); }
};
