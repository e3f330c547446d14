#include "foundation/TBasePropertyHolderToSubCommandEngine.h"

bool TBasePropertyHolderToSubCommandEngine::GetModified()
{
    if (!UpdateInProgress() && AnyChanged())
        FModifyed = true;
    return FModifyed;
}

void TBasePropertyHolderToSubCommandEngine::SetModified(bool Value)
{
    FModifyed = Value;
    // A change made outside a bracket leaves the change record set until the next bracket; without clearing
    // it here the next read would set the flag again and a client could never clear Modified. Inside a
    // bracket the record is kept: the outermost EndUpdate still owes its change notification.
    if (!UpdateInProgress())
        ClearAnyChanged();
}

void TBasePropertyHolderToSubCommandEngine::Changed()
{
    // Modified is set at once, also inside a bracket.
    FModifyed = true;
    TPropertyHolderCore::Changed();
}
