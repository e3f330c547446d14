#pragma once
// Observer link of a level-to-volume table (TVMTHolder::RegisterLink): table changed, row changed, added,
// inserted, deleted and selected, the outermost update bracket's begin and end, and the enabled state. The
// table does not own the link; a link freed without being unregistered drops out of its list.

#include "foundation/WeakRef.h"
#include "params/VMTContainerTypes.h"
#include "platform/TObject.h"

class TVMTHolderEventsLink : public TPersistent, public TWeakReferable {
public:
    // AOwner is the observing object.
    explicit TVMTHolderEventsLink(TPersistent* AOwner)
        : FOwner(AOwner)
    {
    }

    TPersistent* GetOwner() const override { return FOwner; }

    TNotifyEvent GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    TVMTItemChangedEvent GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TVMTItemChangedEvent Value) { FOnItemChanged = std::move(Value); }
    TVMTItemChangedEvent GetOnItemAdd() const { return FOnItemAdd; }
    void SetOnItemAdd(TVMTItemChangedEvent Value) { FOnItemAdd = std::move(Value); }
    TVMTItemChangedEvent GetOnItemInsert() const { return FOnItemInsert; }
    void SetOnItemInsert(TVMTItemChangedEvent Value) { FOnItemInsert = std::move(Value); }
    TVMTItemDelEvent GetOnItemDel() const { return FOnItemDel; }
    void SetOnItemDel(TVMTItemDelEvent Value) { FOnItemDel = std::move(Value); }
    TNotifyEvent GetOnBeginUpdate() const { return FOnBeginUpdate; }
    void SetOnBeginUpdate(TNotifyEvent Value) { FOnBeginUpdate = std::move(Value); }
    TNotifyEvent GetOnEndUpdate() const { return FOnEndUpdate; }
    void SetOnEndUpdate(TNotifyEvent Value) { FOnEndUpdate = std::move(Value); }
    TVMTItemSelectedEvent GetOnItemSelected() const { return FOnItemSelected; }
    void SetOnItemSelected(TVMTItemSelectedEvent Value) { FOnItemSelected = std::move(Value); }
    TNotifyEvent GetOnEnabledStateChanged() const { return FOnEnabledStateChanged; }
    void SetOnEnabledStateChanged(TNotifyEvent Value) { FOnEnabledStateChanged = std::move(Value); }

private:
    TPersistent* FOwner;
    TNotifyEvent FOnChanged;
    TVMTItemChangedEvent FOnItemChanged;
    TVMTItemChangedEvent FOnItemAdd;
    TVMTItemChangedEvent FOnItemInsert;
    TVMTItemDelEvent FOnItemDel;
    TNotifyEvent FOnBeginUpdate;
    TNotifyEvent FOnEndUpdate;
    TVMTItemSelectedEvent FOnItemSelected;
    TNotifyEvent FOnEnabledStateChanged;
};
