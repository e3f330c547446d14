/*
 * Carries one replaceable handler for each kind of list event, so several observers can follow a
 * list whose own events hold one handler each. An observer fills in the handlers it wants and
 * registers the link with TPollingParamItems, which names the matching getter whenever it fires an
 * event.
 */
#pragma once
// Observer link of a polling parameter list: the list's update brackets, changes and enabled state, and
// per-item events (changed, added or inserted, being deleted, selected).

#include "foundation/TBaseEventLink.h"

#include <functional>

// A forward declaration is enough, as the handlers only take pointers.
class TPollingParamItem;

using TPollingParamTableItemChangedEvent = std::function<void(TObject* Sender, TPollingParamItem* Item)>;
using TPollingParamTableItemDelEvent = std::function<void(TObject* Sender, TPollingParamItem* DeleteItem)>;
using TPollingParamTableItemSelectedEvent = std::function<void(TObject* Sender, TPollingParamItem* SelectedItem)>;

// The using lines make these inherited accessors public here, whatever access the base gives them,
// and take over its constructors.
class TPollingParamTableEventLinks : public TBaseEventLink {
public:
    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEnabledChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEnabledChanged;
    using TBaseEventLink::SetOnEndUpdate;
    using TBaseEventLink::TBaseEventLink;

    // Returns a copy, so replacing the handler later does not alter one already fetched. A handler
    // that was never set comes back empty and must be tested before it is called.
    TPollingParamTableItemChangedEvent GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TPollingParamTableItemChangedEvent Value) { FOnItemChanged = std::move(Value); }
    TPollingParamTableItemChangedEvent GetOnAddOrInsertItem() const { return FOnAddOrInsertItem; }
    void SetOnAddOrInsertItem(TPollingParamTableItemChangedEvent Value) { FOnAddOrInsertItem = std::move(Value); }
    TPollingParamTableItemDelEvent GetOnDelItem() const { return FOnDelItem; }
    void SetOnDelItem(TPollingParamTableItemDelEvent Value) { FOnDelItem = std::move(Value); }
    TPollingParamTableItemSelectedEvent GetOnSelectedItem() const { return FOnSelectedItem; }
    void SetOnSelectedItem(TPollingParamTableItemSelectedEvent Value) { FOnSelectedItem = std::move(Value); }

private:
    TPollingParamTableItemChangedEvent FOnItemChanged;
    TPollingParamTableItemChangedEvent FOnAddOrInsertItem;
    TPollingParamTableItemDelEvent FOnDelItem;
    TPollingParamTableItemSelectedEvent FOnSelectedItem;
};
