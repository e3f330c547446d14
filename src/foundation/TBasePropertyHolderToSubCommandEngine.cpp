#include "foundation/TBasePropertyHolderToSubCommandEngine.h"

void TBasePropertyHolderToSubCommandEngine::BeginUpdate()
{
    if (FUpdateCount == 0) {
        FAnyChanged = false;
        DoBeginUpdate();
    }
    ++FUpdateCount;
}

void TBasePropertyHolderToSubCommandEngine::EndUpdate()
{
    if (FUpdateCount <= 0)
        return;
    --FUpdateCount;
    if (FUpdateCount != 0)
        return;
    if (FAnyChanged)
        Changed();
    FAnyChanged = false;
    DoEndUpdate();
}

bool TBasePropertyHolderToSubCommandEngine::GetModified()
{
    if (!UpdateInProgress() && FAnyChanged)
        FModifyed = true;
    return FModifyed;
}

void TBasePropertyHolderToSubCommandEngine::SetModified(bool Value)
{
    FModifyed = Value;
    // A change made outside a bracket leaves FAnyChanged set until the next bracket; without clearing it
    // here the next read would set the flag again and a client could never clear Modified. Inside a bracket
    // the flag is kept: the outermost EndUpdate still owes its change notification.
    if (!UpdateInProgress())
        FAnyChanged = false;
}

void TBasePropertyHolderToSubCommandEngine::Changed()
{
    FAnyChanged = true;
    FModifyed = true;
    if (UpdateInProgress())
        return;
    FEventLinks.Fire(&TBPropHEventLink::GetOnChanged, this);
    CallEvent(TNotifyEvent(FOnChanged), this);
}

void TBasePropertyHolderToSubCommandEngine::DoBeginUpdate()
{
    FEventLinks.Fire(&TBPropHEventLink::GetOnBeginUpdate, this);
    CallEvent(TNotifyEvent(FOnBeginUpdate), this);
}

void TBasePropertyHolderToSubCommandEngine::DoEndUpdate()
{
    FEventLinks.Fire(&TBPropHEventLink::GetOnEndUpdate, this);
    CallEvent(TNotifyEvent(FOnEndUpdate), this);
}
