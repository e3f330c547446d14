#pragma once
// Link of an item with a value: the base link's events plus valid-state and value changes.

#include "foundation/TBaseEventLink.h"

class TBaseItemEventLink : public TBaseEventLink {
public:
    using TBaseEventLink::TBaseEventLink;

    using TBaseEventLink::GetOnBeforeDestroy;
    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeforeDestroy;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEndUpdate;
    TNotifyEvent GetOnEnabledStateChanged() const { return GetOnEnabledChanged(); }
    void SetOnEnabledStateChanged(TNotifyEvent Value) { SetOnEnabledChanged(std::move(Value)); }

    TNotifyEvent GetOnValidChanged() const { return FOnValidChanged; }
    void SetOnValidChanged(TNotifyEvent Value) { FOnValidChanged = std::move(Value); }
    TNotifyEvent GetOnValueChanged() const { return FOnValueChanged; }
    void SetOnValueChanged(TNotifyEvent Value) { FOnValueChanged = std::move(Value); }

    // Into another TBaseItemEventLink: its two events, then the base link's five.
    void AssignTo(TPersistent* Dest) override
    {
        if (auto* dest = dynamic_cast<TBaseItemEventLink*>(Dest)) {
            dest->FOnValidChanged = FOnValidChanged;
            dest->FOnValueChanged = FOnValueChanged;
        }
        TBaseEventLink::AssignTo(Dest);
    }

private:
    TNotifyEvent FOnValidChanged;
    TNotifyEvent FOnValueChanged;
};
