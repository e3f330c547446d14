#pragma once
// Settings holder that the data holders of the sub-command engine, and the link settings of the
// transport, derive from: a TBasePropertyHolder-like bracket and link discipline plus a Modified flag
// that a client clears after it has saved or sent the data.
//
// Construction: as TBasePropertyHolder, make it with NewObject<T>(owner) so the virtual Init reaches the
// subclass (AfterConstruction calls it after all constructors have run). The owner frees the holder.
//
// Notification: Changed marks the holder modified at once (also inside a bracket) and, outside a
// bracket, calls every link's OnChanged, then the holder's own. The outermost EndUpdate calls Changed
// once when anything changed, then OnEndUpdate of the links and the holder's own, in every case.
// A holder must not be freed from inside its own notifications.

#include "foundation/EventLinkList.h"
#include "foundation/TBPropHEventLink.h"
#include "platform/TComponent.h"

class TBasePropertyHolderToSubCommandEngine : public TPersistent {
public:
    explicit TBasePropertyHolderToSubCommandEngine(TComponent* AOwner)
        : FOwner(AOwner)
    {
    }
    TBasePropertyHolderToSubCommandEngine(const TBasePropertyHolderToSubCommandEngine&) = delete;
    TBasePropertyHolderToSubCommandEngine& operator=(const TBasePropertyHolderToSubCommandEngine&) = delete;

    void AfterConstruction() override { Init(); }

    TComponent* Owner() const { return FOwner; }
    TPersistent* GetOwner() const override { return FOwner; }

    // Appends Link unless already registered; removes it when present. The holder never frees a link.
    void RegisterLink(TBPropHEventLink* Link) { FEventLinks.Register(Link); }
    void UnRegisterLink(TBPropHEventLink* Link) { FEventLinks.Unregister(Link); }

    void BeginUpdate();
    void EndUpdate();
    bool UpdateInProgress() const { return FUpdateCount != 0; }

    // True from the first change until a client writes false.
    bool GetModified();
    void SetModified(bool Value);

    const TNotifyEvent& GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    const TNotifyEvent& GetOnBeginUpdate() const { return FOnBeginUpdate; }
    void SetOnBeginUpdate(TNotifyEvent Value) { FOnBeginUpdate = std::move(Value); }
    const TNotifyEvent& GetOnEndUpdate() const { return FOnEndUpdate; }
    void SetOnEndUpdate(TNotifyEvent Value) { FOnEndUpdate = std::move(Value); }

protected:
    virtual void Changed();
    virtual void DoBeginUpdate();
    virtual void DoEndUpdate();
    // Sets the defaults of the subclass's properties; empty in the base.
    virtual void Init() {}

private:
    TComponent* FOwner;
    int32_t FUpdateCount = 0;
    bool FAnyChanged = false;
    TNotifyEvent FOnChanged;
    TNotifyEvent FOnBeginUpdate;
    TNotifyEvent FOnEndUpdate;
    bool FModifyed = false;
    TEventLinkList<TBPropHEventLink> FEventLinks;
};
