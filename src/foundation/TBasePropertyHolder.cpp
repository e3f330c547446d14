/*
 * Counts nested brackets and holds change notices back until the last one closes, calling links
 * before the holder's own event.
 */
#include "foundation/TBasePropertyHolder.h"

void TBasePropertyHolder::BeginUpdate()
{
    if (FUpdateCount == 0) {
        FAnyChanged = false;
        DoBeginUpdate();
    }
    ++FUpdateCount;
}

void TBasePropertyHolder::EndUpdate()
{
    if (FUpdateCount <= 0)
        return;
    // The count must drop before Changed runs, which would otherwise only record the change again.
    --FUpdateCount;
    if (FUpdateCount != 0)
        return;
    if (FAnyChanged)
        Changed();
    // Changed has set the flag again, so it is cleared afterwards.
    FAnyChanged = false;
    DoEndUpdate();
}

void TBasePropertyHolder::Changed()
{
    FAnyChanged = true;
    if (UpdateInProgress())
        return;
    FEventLinks.Fire(&TBasePropetyHolderEventLink::GetOnChanged, this);
    CallEvent(TNotifyEvent(FOnChanged), this);
}

void TBasePropertyHolder::DoBeginUpdate()
{
    FEventLinks.Fire(&TBasePropetyHolderEventLink::GetOnBeginUpdate, this);
    CallEvent(TNotifyEvent(FOnBeginUpdate), this);
}

void TBasePropertyHolder::DoEndUpdate()
{
    FEventLinks.Fire(&TBasePropetyHolderEventLink::GetOnEndUpdate, this);
    CallEvent(TNotifyEvent(FOnEndUpdate), this);
}
