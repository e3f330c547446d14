#pragma once
// Root of the program's components: an owned component whose assignment between program components is
// a no-op in the base, so each subclass copies only its own properties.

#include "platform/TComponent.h"

class TMyBaseComponent : public TComponent {
public:
    explicit TMyBaseComponent(TComponent* AOwner)
        : TComponent(AOwner)
    {
    }

    // Into another TMyBaseComponent nothing is copied and nothing is raised; any other target raises
    // EConvertError.
    void AssignTo(TPersistent* Dest) override;
};

// The name most components derive from; the same class.
using TMyComponent = TMyBaseComponent;
