#pragma once
// Observer link: a client fills in the events it cares about and registers the link with a model; the
// model calls them in registration order, each only when set, before its own single-cast event of the
// same kind.
//
// Client convention: create the link with the client as owner, set the wanted events, register it;
// before the client goes, unregister the link and free it. A link freed without being unregistered is
// dropped by the model's list (weak reference), never called through a dangling pointer.
//
// The base holds five events; each subclass makes public the ones its model fires. Getters return the
// event by value, so a handler may free its own link while it runs.

#include "foundation/WeakRef.h"
#include "platform/Events.h"
#include "platform/TObject.h"

class TBaseEventLink : public TPersistent, public TWeakReferable {
public:
    explicit TBaseEventLink(TPersistent* AOwner)
        : FOwner(AOwner)
    {
    }

    TPersistent* GetOwner() const override { return FOwner; }
    TPersistent* Owner() const { return FOwner; }

    // Into another TBaseEventLink: copies the five base events (not those a subclass adds). Any other
    // target raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

protected:
    TNotifyEvent GetOnBeforeDestroy() const { return FOnBeforeDestroy; }
    void SetOnBeforeDestroy(TNotifyEvent Value) { FOnBeforeDestroy = std::move(Value); }
    TNotifyEvent GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    TNotifyEvent GetOnBeginUpdate() const { return FOnBeginUpdate; }
    void SetOnBeginUpdate(TNotifyEvent Value) { FOnBeginUpdate = std::move(Value); }
    TNotifyEvent GetOnEndUpdate() const { return FOnEndUpdate; }
    void SetOnEndUpdate(TNotifyEvent Value) { FOnEndUpdate = std::move(Value); }
    TNotifyEvent GetOnEnabledChanged() const { return FOnEnabledChanged; }
    void SetOnEnabledChanged(TNotifyEvent Value) { FOnEnabledChanged = std::move(Value); }

private:
    TPersistent* FOwner;
    TNotifyEvent FOnBeforeDestroy;
    TNotifyEvent FOnChanged;
    TNotifyEvent FOnBeginUpdate;
    TNotifyEvent FOnEndUpdate;
    TNotifyEvent FOnEnabledChanged;
};
