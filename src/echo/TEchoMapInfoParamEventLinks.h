/*
 * Holds the callback slots through which an observer hears of one echo-map parameter or of a whole
 * list of them. An observer fills the slots it needs and registers the link with the sender, which
 * picks the slot of an event by naming its getter when it fires. A slot keeps one handler, so
 * setting it again replaces the earlier one.
 */
#pragma once
// Observer links of the echo-map information parameters: of one parameter (TEchomapInfoParamItemEventLink)
// and of their list (TEchoMapInfoParamItemsEventLink), with the list's event types.

#include "foundation/TBaseEventLink.h"
#include "params/TBaseItemEventLink.h"

#include <functional>

class TEchoMapInfoParamItem;

using TEchoMapInfoParamItemsItemChangedEvent = std::function<void(TObject* Sender, TEchoMapInfoParamItem* Item)>;
using TEchoMapInfoParamItemsItemDelEvent = std::function<void(TObject* Sender, TEchoMapInfoParamItem* DeleteItem)>;
using TEchoMapInfoParamItemSelectedEvent = std::function<void(TObject* Sender, TEchoMapInfoParamItem* SelectedItem)>;

class TEchomapInfoParamItemEventLink : public TBaseItemEventLink {
public:
    using TBaseItemEventLink::TBaseItemEventLink;
};

// The using lines re-export base accessors as public members, so that the list can pass their
// addresses to its link list when it fires.
class TEchoMapInfoParamItemsEventLink : public TBaseEventLink {
public:
    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEndUpdate;
    using TBaseEventLink::TBaseEventLink;
    // Adds no slot: both accessors forward to the base link's enabled-changed handler under the
    // name the list uses.
    TNotifyEvent GetOnEnabledStateChanged() const { return GetOnEnabledChanged(); }
    void SetOnEnabledStateChanged(TNotifyEvent Value) { SetOnEnabledChanged(std::move(Value)); }

    // Getters return the handler by value, so a caller runs its own copy even if the slot is
    // replaced meanwhile.
    TEchoMapInfoParamItemsItemChangedEvent GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TEchoMapInfoParamItemsItemChangedEvent Value) { FOnItemChanged = std::move(Value); }
    TEchoMapInfoParamItemsItemChangedEvent GetOnItemAdd() const { return FOnAddOrInsertItem; }
    void SetOnItemAdd(TEchoMapInfoParamItemsItemChangedEvent Value) { FOnAddOrInsertItem = std::move(Value); }
    TEchoMapInfoParamItemsItemDelEvent GetOnItemDel() const { return FOnItemDel; }
    void SetOnItemDel(TEchoMapInfoParamItemsItemDelEvent Value) { FOnItemDel = std::move(Value); }
    TEchoMapInfoParamItemSelectedEvent GetOnItemSelected() const { return FOnItemSelected; }
    void SetOnItemSelected(TEchoMapInfoParamItemSelectedEvent Value) { FOnItemSelected = std::move(Value); }
    TNotifyEvent GetOnUserSecurityLevelChanged() const { return FOnUserSecurityLevelChanged; }
    void SetOnUserSecurityLevelChanged(TNotifyEvent Value) { FOnUserSecurityLevelChanged = std::move(Value); }

private:
    TEchoMapInfoParamItemsItemChangedEvent FOnItemChanged;
    // Same signature as FOnItemChanged but a separate slot, fired when an item enters the list.
    TEchoMapInfoParamItemsItemChangedEvent FOnAddOrInsertItem;
    TEchoMapInfoParamItemsItemDelEvent FOnItemDel;
    TEchoMapInfoParamItemSelectedEvent FOnItemSelected;
    TNotifyEvent FOnUserSecurityLevelChanged;
};
