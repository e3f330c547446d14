/*
 * Holds the handlers through which one observer follows a list of threshold points. The observer
 * stores its functions with the setters and registers the link with the list, which then fetches
 * the matching handler through a getter each time it has something to report. Handlers for single
 * points are kept here, while those for the list as a whole stay in the base link.
 */
#pragma once
// Observer link of a list of threshold settings points (TThresholdSettingsItems) and the list's event types.

#include "foundation/TBaseEventLink.h"

#include <functional>

// A forward declaration is enough, as the event types only pass pointers to the point.
class TThresholdSettingsItem;

using TThresholdSettingsItemsItemChangedEvent = std::function<void(TObject* Sender, TThresholdSettingsItem* Item)>;
using TThresholdSettingsItemsItemDelEvent = std::function<void(TObject* Sender, TThresholdSettingsItem* DeleteItem)>;
using TThresholdSettingsItemsItemSelectedEvent
    = std::function<void(TObject* Sender, TThresholdSettingsItem* SelectedItem)>;

class TThresholdSettingsItemsEventLink : public TBaseEventLink {
public:
    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEndUpdate;
    using TBaseEventLink::TBaseEventLink;
    // Shares the base link's enabled handler under the list's event name, so setting either one
    // replaces the other.
    TNotifyEvent GetOnEnabledStateChanged() const { return GetOnEnabledChanged(); }
    void SetOnEnabledStateChanged(TNotifyEvent Value) { SetOnEnabledChanged(std::move(Value)); }

    // Returned by value, so the caller holds its own copy even if the handler is replaced
    // meanwhile.
    TThresholdSettingsItemsItemChangedEvent GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TThresholdSettingsItemsItemChangedEvent Value) { FOnItemChanged = std::move(Value); }
    TThresholdSettingsItemsItemChangedEvent GetOnItemAdd() const { return FOnAddOrInsertItem; }
    void SetOnItemAdd(TThresholdSettingsItemsItemChangedEvent Value) { FOnAddOrInsertItem = std::move(Value); }
    TThresholdSettingsItemsItemDelEvent GetOnItemDel() const { return FOnItemDel; }
    void SetOnItemDel(TThresholdSettingsItemsItemDelEvent Value) { FOnItemDel = std::move(Value); }
    TThresholdSettingsItemsItemSelectedEvent GetOnSelectedItem() const { return FOnSelectedItem; }
    void SetOnSelectedItem(TThresholdSettingsItemsItemSelectedEvent Value) { FOnSelectedItem = std::move(Value); }

private:
    TThresholdSettingsItemsItemChangedEvent FOnItemChanged;
    TThresholdSettingsItemsItemChangedEvent FOnAddOrInsertItem;
    TThresholdSettingsItemsItemDelEvent FOnItemDel;
    TThresholdSettingsItemsItemSelectedEvent FOnSelectedItem;
};
