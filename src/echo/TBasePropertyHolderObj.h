#pragma once
// A settings object with an owner it does not free, nested update brackets, a Modified flag and observer
// links (the threshold curve descriptor and its settings sets rest on it).
//
// Construction: make objects with NewObject<T>(owner). Once every constructor has run, the virtual Init sets
// the property defaults and then the virtual Created builds what the subclass adds on top of them (a
// subclass's set-up that must follow Init lives there).
//
// Notification: Changed marks a pending change and Modified; outside a bracket it calls every link's
// OnChanged in registration order, then the own OnChanged. The outermost BeginUpdate clears the pending mark
// and calls OnBeginUpdate (links, then own); the outermost EndUpdate calls Changed once when anything changed
// inside, then OnEndUpdate. EndUpdate without BeginUpdate does nothing.

#include "echo/TBasePropertyHolderEventLink.h"
#include "foundation/EventLinkList.h"
#include "platform/Events.h"
#include "platform/TComponent.h"
#include "platform/TUpdateCount.h"

class TBasePropertyHolderObj : public TPersistent {
public:
    explicit TBasePropertyHolderObj(TComponent* AOwner)
        : FOwner(AOwner)
    {
    }
    TBasePropertyHolderObj(const TBasePropertyHolderObj&) = delete;
    TBasePropertyHolderObj& operator=(const TBasePropertyHolderObj&) = delete;

    void AfterConstruction() override
    {
        Init();
        Created();
    }

    TComponent* Owner() const { return FOwner; }
    TPersistent* GetOwner() const override { return FOwner; }

    void BeginUpdate();
    void EndUpdate();
    bool UpdateInProgress() const { return FUpdate.Active(); }
    virtual void Changed();

    // Reading outside a bracket with a change pending sets the flag first.
    bool GetModified();
    void SetModified(bool Value) { FModifyed = Value; }

    void RegisterLink(TBasePropertyHolderEventLink* aEventLink) { FEventLinks.Register(aEventLink); }
    void UnRegisterLink(TBasePropertyHolderEventLink* aEventLink) { FEventLinks.Unregister(aEventLink); }

    const TNotifyEvent& GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    const TNotifyEvent& GetOnBeginUpdate() const { return FOnBeginUpdate; }
    void SetOnBeginUpdate(TNotifyEvent Value) { FOnBeginUpdate = std::move(Value); }
    const TNotifyEvent& GetOnEndUpdate() const { return FOnEndUpdate; }
    void SetOnEndUpdate(TNotifyEvent Value) { FOnEndUpdate = std::move(Value); }

protected:
    virtual void DoBeginUpdate();
    virtual void DoEndUpdate();
    virtual void Init() { }
    virtual void Created() { }

    // Stores a differing value and calls Changed.
    template <class T, class V> void Store(T& Field, const V& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }

private:
    TComponent* FOwner;
    TUpdateCount FUpdate;
    TNotifyEvent FOnChanged;
    TNotifyEvent FOnBeginUpdate;
    TNotifyEvent FOnEndUpdate;
    bool FModifyed = false;
    TEventLinkList<TBasePropertyHolderEventLink> FEventLinks;
};
