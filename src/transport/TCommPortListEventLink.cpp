/*
 * Copies the observer callbacks of a port-list link into another link of that kind; with a
 * different destination the cast yields null and only the base copy runs.
 */
#include "transport/TCommPortListEventLink.h"

void TCommPortListEventLink::AssignTo(TPersistent* Dest)
{
    if (auto* d = dynamic_cast<TCommPortListEventLink*>(Dest)) {
        d->FOnStartUpdateCommList = FOnStartUpdateCommList;
        d->FOnEndUpdateCommList = FOnEndUpdateCommList;
        d->FOnUpdateProgressCommList = FOnUpdateProgressCommList;
        d->FOnDevicesArrived = FOnDevicesArrived;
        d->FOnDevicesRemoved = FOnDevicesRemoved;
        d->FOnDevicesPortArrived = FOnDevicesPortArrived;
        d->FOnDevicesPortRemove = FOnDevicesPortRemove;
    }
    TBaseEventLink::AssignTo(Dest);
}
