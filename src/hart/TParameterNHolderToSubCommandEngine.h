#pragma once
// The parameter words of a device (ParameterNTable) and the named bits defined on them
// (ParameterNTableBits), as the sub-command storage keeps them.
//
// Construction: NewObject<TParameterNHolderToSubCommandEngine>(owner): the table first, then the bits
// collection, owned by the table and reading its words.

#include "foundation/TBaseTableHolder.h"
#include "hart/TParameterNBitsItems.h"
#include "hart/TParameterNItems.h"

#include <memory>

class TParameterNHolderToSubCommandEngine : public TBaseTableHolder {
public:
    using TBaseTableHolder::TBaseTableHolder;
    ~TParameterNHolderToSubCommandEngine() override;

    void AfterConstruction() override;

    TParameterNItems* GetParameterNTable() const { return dynamic_cast<TParameterNItems*>(TableItems()); }
    // Copies another table's rows into the own table.
    void SetParameterNTable(TParameterNItems* Value);
    TParameterNBitsItems* GetParameterNTableBits() const { return FParameterNTableBitsItemsObj.get(); }
    // Copies another, non-null bits collection's items into the own one (they keep reading the own words).
    void SetParameterNTableBits(TParameterNBitsItems* Value);

    // From another parameter holder: table and bits, then the holder base.
    void Assign(TPersistent* Source) override;

protected:
    TBaseTableItems* CreateTableItems() override { return new TParameterNItems(this); }

private:
    std::unique_ptr<TParameterNBitsItems> FParameterNTableBitsItemsObj;
};
