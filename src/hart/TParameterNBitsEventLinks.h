#pragma once
// Observer links of the parameter-word bit definitions: one for the collection (items added, deleted and
// changed, update brackets, collection changes) and one for a single bit item.

#include "foundation/TBaseEventLink.h"
#include "params/TBaseItemEventLink.h"

#include <functional>

class TParameterNBitsItem;

using TParameterNBitsItemsItemChangedEvent = std::function<void(TObject* Sender, TParameterNBitsItem* Item)>;
using TParamteterNBitsItemsItemDelEvent = std::function<void(TObject* Sender, TParameterNBitsItem* DeleteItem)>;

class TParameterNBitsItemsEventLink : public TBaseEventLink {
public:
    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEndUpdate;
    using TBaseEventLink::TBaseEventLink;

    TParameterNBitsItemsItemChangedEvent GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TParameterNBitsItemsItemChangedEvent Value) { FOnItemChanged = std::move(Value); }
    TParameterNBitsItemsItemChangedEvent GetOnItemAdd() const { return FOnItemAdd; }
    void SetOnItemAdd(TParameterNBitsItemsItemChangedEvent Value) { FOnItemAdd = std::move(Value); }
    TParamteterNBitsItemsItemDelEvent GetOnItemDel() const { return FOnItemDel; }
    void SetOnItemDel(TParamteterNBitsItemsItemDelEvent Value) { FOnItemDel = std::move(Value); }

private:
    TParameterNBitsItemsItemChangedEvent FOnItemChanged;
    TParameterNBitsItemsItemChangedEvent FOnItemAdd;
    TParamteterNBitsItemsItemDelEvent FOnItemDel;
};

// Before-destroy, changed, value changed, valid changed, update brackets and the enabled state.
class TParameterNBitsItemEventLink : public TBaseItemEventLink {
public:
    using TBaseItemEventLink::TBaseItemEventLink;
};
