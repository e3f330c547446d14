/*
 * Bundles the callbacks that a listener registers with a slot collection, which fetches them
 * through the getters when it fires an event. The using lines make the base's bracket and change
 * events public beside the per-slot ones.
 */
#pragma once
// Link of a slot collection: bracket and change events of the collection, and per-slot events (changed,
// added or inserted, being deleted).

#include "foundation/TBaseEventLink.h"

#include <functional>

// Only pointers to the slot appear here, so the declaration is enough and the item's header need
// not be included.
class TDevSlotItem;

using TDevSlotItemChangedEvent = std::function<void(TObject* Sender, TDevSlotItem* Item)>;
using TDevSlotItemDelEvent = std::function<void(TObject* Sender, TDevSlotItem* Item)>;

class TDevSlotItemsEventLinks : public TBaseEventLink {
public:
    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEndUpdate;
    using TBaseEventLink::TBaseEventLink;

    // Returns a copy of the handler, so a caller can run it even if the handler replaces itself on
    // the link meanwhile.
    TDevSlotItemChangedEvent GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TDevSlotItemChangedEvent Value) { FOnItemChanged = std::move(Value); }
    TDevSlotItemChangedEvent GetOnAddOrInsertItem() const { return FOnAddOrInsertItem; }
    void SetOnAddOrInsertItem(TDevSlotItemChangedEvent Value) { FOnAddOrInsertItem = std::move(Value); }
    TDevSlotItemDelEvent GetOnDelItem() const { return FOnDelItem; }
    void SetOnDelItem(TDevSlotItemDelEvent Value) { FOnDelItem = std::move(Value); }

private:
    TDevSlotItemChangedEvent FOnItemChanged;
    TDevSlotItemChangedEvent FOnAddOrInsertItem;
    TDevSlotItemDelEvent FOnDelItem;
};
