/*
 * Copies the handlers of one link into another; the target keeps its owner and its registrations,
 * and no event is called.
 */
#include "foundation/TBaseEventLink.h"

void TBaseEventLink::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TBaseEventLink*>(Dest);
    if (!dest) {
        TPersistent::AssignTo(Dest);
        return;
    }
    dest->FOnBeforeDestroy = FOnBeforeDestroy;
    dest->FOnChanged = FOnChanged;
    dest->FOnBeginUpdate = FOnBeginUpdate;
    dest->FOnEndUpdate = FOnEndUpdate;
    dest->FOnEnabledChanged = FOnEnabledChanged;
}
