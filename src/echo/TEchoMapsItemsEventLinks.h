/*
 * Carries an observer's callbacks for a list of named maps. The list fires an event by naming one
 * of the getters here and passing itself as sender, with the map where the event concerns one. The
 * using declarations make the base link's bracket and change events public beside the three item
 * events stored here.
 */
#pragma once
// Observer link of a list of named echo maps (TEchoMapsItems) and the list's event types.

#include "foundation/TBaseEventLink.h"

#include <functional>

class TEchoMapsItem;

using TEchoMapsItemsItemChangedEvent = std::function<void(TObject* Sender, TEchoMapsItem* Item)>;
using TEchoMapsItemsItemDelEvent = std::function<void(TObject* Sender, TEchoMapsItem* DeleteItem)>;

class TEchoMapsItemsEventLinks : public TBaseEventLink {
public:
    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEndUpdate;
    using TBaseEventLink::TBaseEventLink;

    // Returned by value, so the observer can replace the callback while a copy of it runs.
    TEchoMapsItemsItemChangedEvent GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TEchoMapsItemsItemChangedEvent Value) { FOnItemChanged = std::move(Value); }
    TEchoMapsItemsItemChangedEvent GetOnItemAdd() const { return FOnAddOrInsertItem; }
    void SetOnItemAdd(TEchoMapsItemsItemChangedEvent Value) { FOnAddOrInsertItem = std::move(Value); }
    TEchoMapsItemsItemDelEvent GetOnItemDel() const { return FOnItemDel; }
    void SetOnItemDel(TEchoMapsItemsItemDelEvent Value) { FOnItemDel = std::move(Value); }

private:
    TEchoMapsItemsItemChangedEvent FOnItemChanged;
    // Serves appended and inserted maps alike, since the list fires it for cnAdded without telling
    // them apart.
    TEchoMapsItemsItemChangedEvent FOnAddOrInsertItem;
    TEchoMapsItemsItemDelEvent FOnItemDel;
};
