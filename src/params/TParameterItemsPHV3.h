#pragma once
// The collection of parameter items of a parameter holder. This is the part the items themselves rely
// on: item lookup by ID (dependences are resolved through it), creation of an item of a given class,
// and the hook an item calls when it becomes selected. The holder's full collection builds on it.

#include "foundation/TBaseItems.h"
#include "params/TBaseParamItem.h"

class TParameterItemsPHV3 : public TBaseItems {
public:
    explicit TParameterItemsPHV3(TPersistent* AOwner)
        : TBaseItems(AOwner, ItemClassOf<TBaseParamItem>)
    {
    }

    TBaseParamItem* GetItem(int Index) const { return static_cast<TBaseParamItem*>(TBaseItems::GetItem(Index)); }
    // The first item with that item ID, in collection order; null when none.
    TBaseParamItem* GetItemByParamID(int32_t aParamID) const;
    bool ItemIsExist(int32_t aParamID) const { return GetItemByParamID(aParamID) != nullptr; }
    // A new item of aItemClass with item ID aParamID at the end of the collection.
    TBaseParamItem* AddItemOfClass(TBaseParamItemClass aItemClass, int32_t aParamID);

    // ReBuildDepencenceSettings of every item; RefreshDependenceParamsValues of every item.
    void ReBuildAllItemsDepencenceSettings();
    void ReRefreshAllParamsValuesFromDepencence();

    // An item of the collection became selected; the base announces nothing.
    virtual void ItemSelected(TBaseParamItem* aItem) { }
};
