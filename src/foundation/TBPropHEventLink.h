/*
 * Makes the change and bracket accessors public while those for OnBeforeDestroy and
 * OnEnabledChanged stay protected, so clients of this link cannot set them.
 */
#pragma once
// Link of a TBasePropertyHolderToSubCommandEngine: change and update-bracket events.

#include "foundation/TBaseEventLink.h"

class TBPropHEventLink : public TBaseEventLink {
public:
    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEndUpdate;
    using TBaseEventLink::TBaseEventLink;
};
