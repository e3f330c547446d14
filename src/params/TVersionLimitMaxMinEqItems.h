#pragma once
// The version-limit collection parameter items use: range limits, and exact-version limits by AddEqual.

#include "params/TBaseVersionLimitMaxMinEqItems.h"
#include "params/TVersionLimitEqualItem.h"

class TVersionLimitMaxMinEqItems : public TBaseVersionLimitMaxMinEqItems {
public:
    explicit TVersionLimitMaxMinEqItems(TPersistent* AOwner)
        : TBaseVersionLimitMaxMinEqItems(AOwner, ItemClassOf<TVersionLimitMaxMinItem>)
    {
    }

    TBaseVersionLimitMaxMinEqItem* AddEqual() override
    {
        auto* item = new TVersionLimitEqualItem();
        item->Create(this);
        return item;
    }
};
