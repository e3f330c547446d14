#include "echo/TBasePropertyHolderObj.h"

void TBasePropertyHolderObj::BeginUpdate()
{
    if (FUpdateCount == 0) {
        FAnyChanged = false;
        DoBeginUpdate();
    }
    ++FUpdateCount;
}

void TBasePropertyHolderObj::EndUpdate()
{
    if (FUpdateCount <= 0)
        return;
    if (--FUpdateCount != 0)
        return;
    if (FAnyChanged)
        Changed();
    FAnyChanged = false;
    DoEndUpdate();
}

void TBasePropertyHolderObj::Changed()
{
    FAnyChanged = true;
    FModifyed = true;
    if (UpdateInProgress())
        return;
    FEventLinks.Fire(&TBasePropertyHolderEventLink::GetOnChanged, this);
    CallEvent(TNotifyEvent(FOnChanged), this);
}

bool TBasePropertyHolderObj::GetModified()
{
    if (!UpdateInProgress() && FAnyChanged)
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
