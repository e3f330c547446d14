/*
 * Stores an observer's callbacks for the events of an echo map, together with the observing object
 * as owner. The observer fills in the callbacks through the setters, and whoever fires an event
 * fetches the matching one through its getter. The class only holds data: nothing here fires an
 * event or registers the link, so setting a callback has no effect until the link is registered
 * with a holder.
 */
#pragma once
// Observer link of the generic engine's echo map (TEchoMapHolder::RegisterLink). The holder does not own
// the link; a link freed without being unregistered drops out of its list.

#include "echo/EchomapContainerTypes.h"
#include "foundation/WeakRef.h"
#include "platform/TObject.h"

// The TWeakReferable base is what allows a list to refer to the link without owning it.
class TEchomapEventsLink : public TPersistent, public TWeakReferable {
public:
    // AOwner is the observing object.
    explicit TEchomapEventsLink(TPersistent* AOwner)
        : FOwner(AOwner)
    {
    }

    TPersistent* GetOwner() const override { return FOwner; }

    // The getters return copies, so a callback can be replaced while it runs; the setters take
    // their argument by value and move it into the field.
    TNotifyEvent GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    TEchoMapItemChangedEvent GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TEchoMapItemChangedEvent Value) { FOnItemChanged = std::move(Value); }
    // Adding and inserting are separate events here, unlike in TEchoMapsItemsEventLinks, where one
    // callback covers both. An observer that wants every new point has to set this one and
    // OnItemInsert.
    TEchoMapItemChangedEvent GetOnItemAdd() const { return FOnAddItem; }
    void SetOnItemAdd(TEchoMapItemChangedEvent Value) { FOnAddItem = std::move(Value); }
    TEchoMapItemChangedEvent GetOnItemInsert() const { return FOnInsertItem; }
    void SetOnItemInsert(TEchoMapItemChangedEvent Value) { FOnInsertItem = std::move(Value); }
    TEchoMapItemDelEvent GetOnItemDel() const { return FOnDelItem; }
    void SetOnItemDel(TEchoMapItemDelEvent Value) { FOnDelItem = std::move(Value); }
    TNotifyEvent GetOnBeginUpdate() const { return FOnBeginUpdate; }
    void SetOnBeginUpdate(TNotifyEvent Value) { FOnBeginUpdate = std::move(Value); }
    TNotifyEvent GetOnEndUpdate() const { return FOnEndUpdate; }
    void SetOnEndUpdate(TNotifyEvent Value) { FOnEndUpdate = std::move(Value); }
    TEchoMapItemSelectedEvent GetOnItemSelected() const { return FOnSelectedItem; }
    void SetOnItemSelected(TEchoMapItemSelectedEvent Value) { FOnSelectedItem = std::move(Value); }
    TNotifyEvent GetOnEnabledStateChanged() const { return FOnEnabledChanged; }
    void SetOnEnabledStateChanged(TNotifyEvent Value) { FOnEnabledChanged = std::move(Value); }
    TEchoMapParamInfoChangedEvent GetOnParamInfoChanged() const { return FOnParamInfoChanged; }
    void SetOnParamInfoChanged(TEchoMapParamInfoChangedEvent Value) { FOnParamInfoChanged = std::move(Value); }
    TNotifyEvent GetOnSetRefreshFlag() const { return FOnSetRefreshFlag; }
    void SetOnSetRefreshFlag(TNotifyEvent Value) { FOnSetRefreshFlag = std::move(Value); }
    TNotifyEvent GetOnClearRefreshFlag() const { return FOnClearRefreshFlag; }
    void SetOnClearRefreshFlag(TNotifyEvent Value) { FOnClearRefreshFlag = std::move(Value); }
    TEchoMapRefreshFlagChangedEvent GetOnRefreshFlagChanged() const { return FOnRefreshFlagChanged; }
    void SetOnRefreshFlagChanged(TEchoMapRefreshFlagChangedEvent Value) { FOnRefreshFlagChanged = std::move(Value); }

private:
    // Only the pointer is kept and the link never frees it, so the observer must still exist
    // whenever GetOwner's result is used.
    TPersistent* FOwner;
    TNotifyEvent FOnChanged;
    TEchoMapItemChangedEvent FOnItemChanged;
    TEchoMapItemChangedEvent FOnAddItem;
    TEchoMapItemChangedEvent FOnInsertItem;
    TEchoMapItemDelEvent FOnDelItem;
    TNotifyEvent FOnBeginUpdate;
    TNotifyEvent FOnEndUpdate;
    TEchoMapItemSelectedEvent FOnSelectedItem;
    // A plain notification passes only the sender, so the handler has to read the new enabled
    // state from there.
    TNotifyEvent FOnEnabledChanged;
    TEchoMapParamInfoChangedEvent FOnParamInfoChanged;
    TNotifyEvent FOnSetRefreshFlag;
    TNotifyEvent FOnClearRefreshFlag;
    // Has an event type of its own, while the set and clear callbacks above are plain
    // notifications; the three are stored independently, and setting one does not set the others.
    TEchoMapRefreshFlagChangedEvent FOnRefreshFlagChanged;
};
