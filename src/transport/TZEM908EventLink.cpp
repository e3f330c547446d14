/*
 * Overwrites another link's modem port handlers with this link's own, unset ones included, so a
 * handler only the destination had is lost.
 */
#include "transport/TZEM908EventLink.h"

void TZEM908EventLink::AssignTo(TPersistent* Dest)
{
    // A new event field needs its own line here, or assigned links keep their old handler for it.
    if (auto* dest = dynamic_cast<TZEM908EventLink*>(Dest)) {
        dest->FOnCommandEngineError = FOnCommandEngineError;
        dest->FOnCommandEngineStateChanged = FOnCommandEngineStateChanged;
        dest->FOnCommandSuccessfull = FOnCommandSuccessfull;
        dest->FOnModemTurnedOffSuccessfull = FOnModemTurnedOffSuccessfull;
        dest->FOnFindBTModemEnd = FOnFindBTModemEnd;
        dest->FOnSerialCommModeChange = FOnSerialCommModeChange;
        dest->FOnLogMsg = FOnLogMsg;
        dest->FOnCommandListStartProcess = FOnCommandListStartProcess;
        dest->FOnCommandListProcessing = FOnCommandListProcessing;
        dest->FOnCommandListProcessEnd = FOnCommandListProcessEnd;
        dest->FOnConn = FOnConn;
        dest->FOnPowerStateChanged = FOnPowerStateChanged;
    }
    // Outside the cast check, so a Dest of another type still reaches the base class.
    TBaseEventLink::AssignTo(Dest);
}
