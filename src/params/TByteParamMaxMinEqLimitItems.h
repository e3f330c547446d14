/*
 * Ties the general limit collection to byte limits. The constructor fixes the item class and value
 * type, the getters narrow the base's results, and each check hands the base a test for a single
 * item.
 */
#pragma once
// The value limits of a Byte parameter item.

#include "params/TBaseMaxMinEqLimitItems.h"
#include "params/TByteParamEqualLimitItem.h"

class TByteParamMaxMinEqLimitItems : public TBaseMaxMinEqLimitItems {
public:
    explicit TByteParamMaxMinEqLimitItems(TPersistent* AOwner)
        : TBaseMaxMinEqLimitItems(AOwner, ItemClassOf<TByteParamMaxMinLimitItem>, TMaxMinEqLimitValueType::mmLvT_Byte)
    {
    }

    TBaseMaxMinEqLimitItem* AddEqual() override
    {
        // Built by hand because the collection's own item class is the range limit; Create links
        // the new item to this collection.
        auto* item = new TByteParamEqualLimitItem();
        item->Create(this);
        return item;
    }
    TByteParamMaxMinLimitItem* GetItem(int Index) const
    {
        // Null when the base finds nothing or the item is not a byte limit.
        return dynamic_cast<TByteParamMaxMinLimitItem*>(TBaseMaxMinEqLimitItems::GetItem(Index));
    }
    TByteParamMaxMinLimitItem* GetLastNotInLimitsSelectedLimitItem() const
    {
        return dynamic_cast<TByteParamMaxMinLimitItem*>(TBaseMaxMinEqLimitItems::GetLastNotInLimitsSelectedLimitItem());
    }

    bool IsValueInLimits(uint8_t aValue, uint8_t aValueUnitCode)
    {
        return IsValueInLimitsBy([&](TBaseMaxMinEqLimitItem* item) {
            auto* numeric = dynamic_cast<TNumTypeMaxMinLimitItem*>(item);
            // The unit code goes first here, the reverse of this method's parameters; a
            // non-numeric item never matches.
            return numeric && numeric->IsValueInLimit(aValueUnitCode, aValue);
        });
    }
    bool GetFirstLimitInOkValue(uint8_t& aOkValue, uint8_t& aOkValueUnitCode)
    {
        return GetFirstLimitInOkValueBy([&](TBaseMaxMinEqLimitItem* item) {
            auto* numeric = dynamic_cast<TNumTypeMaxMinLimitItem*>(item);
            return numeric && numeric->GetFirstLimitInValue(aOkValue, aOkValueUnitCode);
        });
    }

protected:
    TBaseMaxMinEqLimitItems* NewSameCollection() const override { return new TByteParamMaxMinEqLimitItems(nullptr); }
};
