#pragma once
// Observer link of a parameter item. Sender of every event is the item. The link's owner is whoever
// created it; the item never frees a link, and a link freed without being unregistered drops out.

#include "params/TBaseItemEventLink.h"

class TParamItemEventLink : public TBaseItemEventLink {
public:
    using TBaseItemEventLink::TBaseItemEventLink;

    TNotifyEvent GetOnValueUnitChanged() const { return FOnValueUnitChanged; }
    void SetOnValueUnitChanged(TNotifyEvent Value) { FOnValueUnitChanged = std::move(Value); }
    TNotifyEvent GetOnSelectedChanged() const { return FOnSelectedChanged; }
    void SetOnSelectedChanged(TNotifyEvent Value) { FOnSelectedChanged = std::move(Value); }

    // Into another TParamItemEventLink: its two events, then the inherited ones.
    void AssignTo(TPersistent* Dest) override
    {
        if (auto* dest = dynamic_cast<TParamItemEventLink*>(Dest)) {
            dest->FOnValueUnitChanged = FOnValueUnitChanged;
            dest->FOnSelectedChanged = FOnSelectedChanged;
        }
        TBaseItemEventLink::AssignTo(Dest);
    }

private:
    TNotifyEvent FOnValueUnitChanged;
    TNotifyEvent FOnSelectedChanged;
};
