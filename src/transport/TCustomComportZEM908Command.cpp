// The modem port's command channel: how a modem command takes the line over, runs its transaction and
// gives the line back. The HART side of the port calls these steps; the transaction states, time-outs,
// retries and command lists live here.

#include "transport/TCustomComportZEM908.h"

#include "transport/TZEM908CmdEConfigSettings.h"
#include "transport/TZEM908CommandEngine.h"

#include "foundation/TMyTimer.h"

// The transaction is not built yet: an assembled frame is not sent, so the line stays with the user.
void TCustomComportZEM908::CommandFrameAssembled(const QByteArray&) { }

void TCustomComportZEM908::CommandEngineChanged() { }

// Bytes that reach the port while a command owns the line are the command's; they never reach OnRxChar.
void TCustomComportZEM908::CommandRxChar(int Count)
{
    Read(Count);
}

void TCustomComportZEM908::CommandException(TComExceptions, const QString&, int, const QString&) { }

void TCustomComportZEM908::CommandTimerTick()
{
    CommandTimeOutTimer().SetEnabled(false);
}

void TCustomComportZEM908::SetBLEDeviceIdentifier(const QString&) { }

bool TCustomComportZEM908::BLELinkConnected() const
{
    return false;
}

void TCustomComportZEM908::SendReadFwVerAndStatusCmdToModem() { }

void TCustomComportZEM908::SendAllAdditionalConfigSettingsToModem()
{
    GetCommandEngine()->SendCompleteConfigSettings(FAdditionalConfigSettings.get());
}
