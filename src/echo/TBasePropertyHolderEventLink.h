/*
 * Makes the change and update-bracket handler accessors of the general link class public and
 * inherits its constructors, adding no state or behaviour of its own.
 */
#pragma once
// Link of a TBasePropertyHolderObj: change and update-bracket events.

#include "foundation/TBaseEventLink.h"

class TBasePropertyHolderEventLink : public TBaseEventLink {
public:
    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEndUpdate;
    using TBaseEventLink::TBaseEventLink;
};
