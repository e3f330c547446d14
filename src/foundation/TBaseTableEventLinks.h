/*
 * Extends the base link with four row events that carry the affected row, and makes the change and
 * bracket events public. A client sets the handlers and the table reads them through the getters,
 * which return copies, so a handler may free its own link while it runs.
 */
#pragma once
// Link of a device table: change, bracket and enabled-state events, and the row events (changed, added or
// inserted, being deleted, selected).

#include "foundation/BaseTableTypes.h"
#include "foundation/TBaseEventLink.h"

class TBaseTableEventLinks : public TBaseEventLink {
public:
    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEndUpdate;
    using TBaseEventLink::TBaseEventLink;

    // Publishes the base's enabled-changed event under another name; both names share one stored
    // handler.
    TNotifyEvent GetOnEnabledStateChanged() const { return GetOnEnabledChanged(); }
    void SetOnEnabledStateChanged(TNotifyEvent Value) { SetOnEnabledChanged(std::move(Value)); }
    TBaseTableItemChangedEvent GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TBaseTableItemChangedEvent Value) { FOnItemChanged = std::move(Value); }
    TBaseTableItemChangedEvent GetOnItemAdd() const { return FOnAddOrInsertItem; }
    void SetOnItemAdd(TBaseTableItemChangedEvent Value) { FOnAddOrInsertItem = std::move(Value); }
    TBaseTableItemDelEvent GetOnItemDel() const { return FOnDelItem; }
    void SetOnItemDel(TBaseTableItemDelEvent Value) { FOnDelItem = std::move(Value); }
    TBaseTableItemSelectedEvent GetOnItemSelected() const { return FOnSelectedItem; }
    void SetOnItemSelected(TBaseTableItemSelectedEvent Value) { FOnSelectedItem = std::move(Value); }

private:
    // The inherited AssignTo copies the five base events only, so these four handlers stay as they
    // are in the target link.
    TBaseTableItemChangedEvent FOnItemChanged;
    TBaseTableItemChangedEvent FOnAddOrInsertItem;
    TBaseTableItemDelEvent FOnDelItem;
    TBaseTableItemSelectedEvent FOnSelectedItem;
};
