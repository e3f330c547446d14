/*
 * Opens the base class's protected change and bracket accessors to clients; the before-destroy and
 * enabled-changed events remain out of their reach.
 */
#pragma once
// Link of a TBasePropertyHolder: change and update-bracket events.

#include "foundation/TBaseEventLink.h"

class TBasePropetyHolderEventLink : public TBaseEventLink {
public:
    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEndUpdate;
    using TBaseEventLink::TBaseEventLink;
};
