/*
 * Collects an object's changes in an update bracket and reports them to the event links first,
 * then to its own handlers.
 */
#include "echo/TBasePropertyHolderObj.h"

void TBasePropertyHolderObj::BeginUpdate()
{
    // Only the outermost call fires the begin event, and it does so before the counter opens.
    if (!FUpdate.Active())
        DoBeginUpdate();
    FUpdate.Begin();
}

void TBasePropertyHolderObj::EndUpdate()
{
    if (!FUpdate.End())
        return;
    // Observers get the collected change before the end event.
    if (FUpdate.Changed())
        Changed();
    FUpdate.TakeChanged();
    DoEndUpdate();
}

void TBasePropertyHolderObj::Changed()
{
    FUpdate.Mark();
    // Set even inside a bracket, where the notification itself has to wait.
    FModifyed = true;
    if (UpdateInProgress())
        return;
    FEventLinks.Fire(&TBasePropertyHolderEventLink::GetOnChanged, this);
    CallEvent(TNotifyEvent(FOnChanged), this);
}

bool TBasePropertyHolderObj::GetModified()
{
    if (!UpdateInProgress() && FUpdate.Changed())
        FModifyed = true;
    return FModifyed;
}

void TBasePropertyHolderObj::DoBeginUpdate()
{
    FEventLinks.Fire(&TBasePropertyHolderEventLink::GetOnBeginUpdate, this);
    CallEvent(TNotifyEvent(FOnBeginUpdate), this);
}

void TBasePropertyHolderObj::DoEndUpdate()
{
    FEventLinks.Fire(&TBasePropertyHolderEventLink::GetOnEndUpdate, this);
    CallEvent(TNotifyEvent(FOnEndUpdate), this);
}
