#pragma once
// What both settings-holder kinds share (TBasePropertyHolder and TBasePropertyHolderToSubCommandEngine):
// the owner, the nested update bracket, the observer links of kind TLink and the change events. Each kind
// names its own link registration and update calls on top of OpenBracket and CloseBracket.
//
// Notification: outside a bracket Changed calls every link's OnChanged, then the holder's own OnChanged.
// Inside a bracket it only records the change; the outermost CloseBracket then calls Changed once and, in
// every case, the links' and own OnEndUpdate. The outermost OpenBracket calls OnBeginUpdate the same way.

#include "foundation/EventLinkList.h"
#include "platform/TComponent.h"
#include "platform/TUpdateCount.h"

template <class TLink> class TPropertyHolderCore : public TPersistent {
public:
    explicit TPropertyHolderCore(TComponent* AOwner)
        : FOwner(AOwner)
    {
    }
    TPropertyHolderCore(const TPropertyHolderCore&) = delete;
    TPropertyHolderCore& operator=(const TPropertyHolderCore&) = delete;

    void AfterConstruction() override { Init(); }

    TComponent* Owner() const { return FOwner; }
    TPersistent* GetOwner() const override { return FOwner; }

    bool UpdateInProgress() const { return FUpdate.Active(); }

    const TNotifyEvent& GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    const TNotifyEvent& GetOnBeginUpdate() const { return FOnBeginUpdate; }
    void SetOnBeginUpdate(TNotifyEvent Value) { FOnBeginUpdate = std::move(Value); }
    const TNotifyEvent& GetOnEndUpdate() const { return FOnEndUpdate; }
    void SetOnEndUpdate(TNotifyEvent Value) { FOnEndUpdate = std::move(Value); }

protected:
    virtual void Changed()
    {
        FUpdate.Mark();
        if (UpdateInProgress())
            return;
        FEventLinks.Fire(&TLink::GetOnChanged, this);
        CallEvent(TNotifyEvent(FOnChanged), this);
    }
    virtual void DoBeginUpdate()
    {
        FEventLinks.Fire(&TLink::GetOnBeginUpdate, this);
        CallEvent(TNotifyEvent(FOnBeginUpdate), this);
    }
    virtual void DoEndUpdate()
    {
        FEventLinks.Fire(&TLink::GetOnEndUpdate, this);
        CallEvent(TNotifyEvent(FOnEndUpdate), this);
    }
    // Sets the defaults of the subclass's properties; empty in the base.
    virtual void Init() { }

    void OpenBracket()
    {
        if (!FUpdate.Active())
            DoBeginUpdate();
        FUpdate.Begin();
    }
    // An unmatched close does nothing.
    void CloseBracket()
    {
        if (!FUpdate.End())
            return;
        if (FUpdate.Changed())
            Changed();
        FUpdate.TakeChanged();
        DoEndUpdate();
    }

    TEventLinkList<TLink>& EventLinks() { return FEventLinks; }
    // A change recorded since the last bracket opened (or since ClearAnyChanged).
    bool AnyChanged() const { return FUpdate.Changed(); }
    void ClearAnyChanged() { FUpdate.TakeChanged(); }

private:
    TComponent* FOwner;
    TUpdateCount FUpdate;
    TEventLinkList<TLink> FEventLinks;
    TNotifyEvent FOnChanged;
    TNotifyEvent FOnBeginUpdate;
    TNotifyEvent FOnEndUpdate;
};
