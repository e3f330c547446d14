#pragma once
// Observer link of an older-model parameter collection (TParameterItems::RegisterLink): item changed,
// added, inserted and deleted, collection changed, and the outermost update bracket's begin and end. Item
// changed and collection changed are held back while an update is pending. The collection does not own the
// link; a link freed without being unregistered drops out of its list.

#include "foundation/WeakRef.h"
#include "params/ParameterContainerTypes.h"
#include "platform/TObject.h"

class TParameterHolderEventLinks : public TObject, public TWeakReferable {
public:
    TParamItemsChangedEvent GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TParamItemsChangedEvent Value) { FOnItemChanged = std::move(Value); }
    TParamItemsChangedEvent GetOnAddItem() const { return FOnAddItem; }
    void SetOnAddItem(TParamItemsChangedEvent Value) { FOnAddItem = std::move(Value); }
    TParamItemsChangedEvent GetOnInsertItem() const { return FOnInsertItem; }
    void SetOnInsertItem(TParamItemsChangedEvent Value) { FOnInsertItem = std::move(Value); }
    TParamItemDelEvent GetOnDelItem() const { return FOnDelItem; }
    void SetOnDelItem(TParamItemDelEvent Value) { FOnDelItem = std::move(Value); }
    TNotifyEvent GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    TNotifyEvent GetOnBeginUpdate() const { return FOnBeginUpdate; }
    void SetOnBeginUpdate(TNotifyEvent Value) { FOnBeginUpdate = std::move(Value); }
    TNotifyEvent GetOnEndUpdate() const { return FOnEndUpdate; }
    void SetOnEndUpdate(TNotifyEvent Value) { FOnEndUpdate = std::move(Value); }

private:
    TParamItemsChangedEvent FOnItemChanged;
    TParamItemsChangedEvent FOnAddItem;
    TParamItemsChangedEvent FOnInsertItem;
    TParamItemDelEvent FOnDelItem;
    TNotifyEvent FOnChanged;
    TNotifyEvent FOnBeginUpdate;
    TNotifyEvent FOnEndUpdate;
};
