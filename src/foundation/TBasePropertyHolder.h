#pragma once
// Settings holder: a set of properties with defaults (Init), nested update brackets, observer links and
// change events.
//
// Construction: make holders with NewObject<T>(owner). Init is virtual and must reach the subclass, which
// a C++ constructor cannot do; NewObject calls AfterConstruction once every constructor in the chain has
// run, and AfterConstruction calls Init. So a subclass's constructor creates the objects it owns and its
// Init (calling the inherited Init first) sets property defaults. A holder made with plain new gets no
// Init. The owner frees the holder.
//
// Notification: a setter stores a new value and calls Changed only when the value really differs.
// Outside a bracket Changed calls every link's OnChanged, then the holder's own OnChanged. Inside a
// bracket it only records the change; the outermost EndUpdate then calls Changed once and, in every
// case, the links' and own OnEndUpdate. The outermost BeginUpdate calls OnBeginUpdate the same way.
// A holder must not be freed from inside its own notifications.

#include "foundation/EventLinkList.h"
#include "foundation/TBasePropetyHolderEventLink.h"
#include "platform/TComponent.h"

class TBasePropertyHolder : public TPersistent {
public:
    explicit TBasePropertyHolder(TComponent* AOwner)
        : FOwner(AOwner)
    {
    }
    TBasePropertyHolder(const TBasePropertyHolder&) = delete;
    TBasePropertyHolder& operator=(const TBasePropertyHolder&) = delete;

    void AfterConstruction() override { Init(); }

    TComponent* Owner() const { return FOwner; }
    TPersistent* GetOwner() const override { return FOwner; }

    // Appends Link unless already registered; removes it when present. The holder never frees a link.
    void RegisterEventLink(TBasePropetyHolderEventLink* Link) { FEventLinks.Register(Link); }
    void UnregisterEventLink(TBasePropetyHolderEventLink* Link) { FEventLinks.Unregister(Link); }

    virtual void BeginUpdate();
    virtual void EndUpdate();
    bool UpdateInProgress() const { return FUpdateCount != 0; }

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
    TEventLinkList<TBasePropetyHolderEventLink> FEventLinks;
    TNotifyEvent FOnChanged;
    TNotifyEvent FOnBeginUpdate;
    TNotifyEvent FOnEndUpdate;
};
