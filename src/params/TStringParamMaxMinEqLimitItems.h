/*
 * Adapts the general limit collection to texts. Each query hands the base class a small test
 * function, which narrows the item to the String type and asks it about the text, while the base
 * decides how the items' answers combine. Range items come from the class given to the
 * constructor, equality items from AddEqual.
 */
#pragma once
// The value limits of a String parameter item: characters by UTF-16 code unit, or whole texts.

#include "params/TBaseMaxMinEqLimitItems.h"
#include "params/TStringParamEqualLimitItem.h"

class TStringParamMaxMinEqLimitItems : public TBaseMaxMinEqLimitItems {
public:
    explicit TStringParamMaxMinEqLimitItems(TPersistent* AOwner)
        : TBaseMaxMinEqLimitItems(
            AOwner, ItemClassOf<TStringParamMaxMinLimitItem>, TMaxMinEqLimitValueType::mmLvT_String)
    {
    }

    TBaseMaxMinEqLimitItem* AddEqual() override
    {
        auto* item = new TStringParamEqualLimitItem();
        item->Create(this);
        return item;
    }
    TStringParamMaxMinLimitItem* GetItem(int Index) const
    {
        return dynamic_cast<TStringParamMaxMinLimitItem*>(TBaseMaxMinEqLimitItems::GetItem(Index));
    }
    TStringParamMaxMinLimitItem* GetLastNotInLimitsSelectedLimitItem() const
    {
        return dynamic_cast<TStringParamMaxMinLimitItem*>(
            TBaseMaxMinEqLimitItems::GetLastNotInLimitsSelectedLimitItem());
    }

    bool IsValueInLimits(const QString& aValue)
    {
        // An item of another type counts as not passing.
        return IsValueInLimitsBy([&](TBaseMaxMinEqLimitItem* item) {
            auto* text = dynamic_cast<TStringParamMaxMinLimitItem*>(item);
            return text && text->IsValueInLimit(aValue);
        });
    }
    bool GetFirstLimitInOkValue(QString& aOkValue)
    {
        // aOkValue is captured by reference, so the item that answers fills the caller's text
        // directly.
        return GetFirstLimitInOkValueBy([&](TBaseMaxMinEqLimitItem* item) {
            auto* text = dynamic_cast<TStringParamMaxMinLimitItem*>(item);
            return text && text->GetFirstLimitInValue(aOkValue);
        });
    }

protected:
    TBaseMaxMinEqLimitItems* NewSameCollection() const override { return new TStringParamMaxMinEqLimitItems(nullptr); }
};
