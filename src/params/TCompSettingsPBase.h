#pragma once
// A settings sub-component: lives inside its owner and is streamed with the owner's properties. The
// parameter-binding settings of controls and the parameter holder's version binding derive from it;
// DoChanged is their change hook.

#include "foundation/TMyBaseComponent.h"
#include "platform/Events.h"

class TCompSettingsPBase : public TMyComponent {
public:
    explicit TCompSettingsPBase(TComponent* AOwner)
        : TMyComponent(AOwner)
    {
    }

    TNotifyEvent OnChanged;

protected:
    // Fires OnChanged(Self) when set.
    virtual void DoChanged() { CallEvent(OnChanged, this); }
};
