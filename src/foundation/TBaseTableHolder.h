#pragma once
// The table holder subclasses derive from. The base makes no table; a subclass overrides CreateTableItems.

#include "foundation/TCustomBaseTableHolder.h"

class TBaseTableHolder : public TCustomBaseTableHolder {
public:
    using TCustomBaseTableHolder::TCustomBaseTableHolder;

    TBaseTableItems* GetBaseTableItems() const { return TableItems(); }
    // Copies another table into the holder's own (nothing for the own table or without one).
    void SetBaseTableItems(TBaseTableItems* Value);

protected:
    TBaseTableItems* CreateTableItems() override { return nullptr; }
};
