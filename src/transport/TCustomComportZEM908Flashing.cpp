// DTR flashing of the modem port: the modem shows DTR on a lamp, so a person can tell which of several
// modems a port belongs to.

#include "transport/TCustomComportZEM908.h"

#include "foundation/TMyTimer.h"

bool TCustomComportZEM908::FlashingAllowed() const
{
    return IsCommandEngineIdle() && !GetCommandModeActive() && GetConnected();
}

void TCustomComportZEM908::FlashingDTR(int aFlashingCount, int aFlashingDelayTimeInMSec)
{
    if (GetSendCommandThroughBluetooth())
        return;
    if (aFlashingCount == 0) {
        StopFlashing();
        return;
    }
    if (!GetConnected() && FCommandSendSettings.Contains(TCommandSendSetting::CmdSendSet_OpenPortAutoIfNotOpen)
        && !FFlashingEnabled)
        FFlashingImOpenThePort = ImTryOpenPort();
    if (FFlashingEnabled || !FlashingAllowed() || aFlashingDelayTimeInMSec <= 0)
        return;
    // An on and an off half-period per flash.
    FFlashingCount = aFlashingCount > 0 ? aFlashingCount * 2 : -1;
    FFlashingTimer->SetInterval(static_cast<uint32_t>(aFlashingDelayTimeInMSec));
    FFlashingStateOn = true;
    SetDTRLevel(false);
    FFlashingEnabled = true;
    FFlashingTimer->SetEnabled(true);
}

void TCustomComportZEM908::FlashingDTR(const QString& aPortName, int aFlashingCount, int aFlashingDelayTimeInMSec)
{
    if (!aPortName.isEmpty() && IsCommandEngineIdle() && !GetCommandModeActive() && !FFlashingEnabled
        && !GetSendCommandThroughBluetooth()) {
        if (GetConnected() && GetPort() != aPortName)
            FFlashingPortName = GetPort();
        else
            FFlashingPortName.clear();
        SetPort(aPortName);
    }
    FlashingDTR(aFlashingCount, aFlashingDelayTimeInMSec);
}

void TCustomComportZEM908::StopFlashing()
{
    FFlashingTimer->SetEnabled(false);
    if (FlashingAllowed() && FFlashingEnabled) {
        SetDTRLevel(FDTRChangeDisabled);
        FFlashingStateOn = false;
        if (FFlashingImOpenThePort) {
            FFlashingImOpenThePort = false;
            Close();
        }
        if (!FFlashingPortName.isEmpty()) {
            const QString previous = FFlashingPortName;
            FFlashingPortName.clear();
            SetPort(previous);
        }
    }
    FFlashingEnabled = false;
}

// One half-period. A command that took the line meanwhile, or a closed port, pauses the flashing without
// touching DTR; FlashingDTROff ends it.
void TCustomComportZEM908::FlashingStep()
{
    FFlashingTimer->SetEnabled(false);
    if (!FlashingAllowed() || !FFlashingEnabled)
        return;
    if (FFlashingCount > 0)
        --FFlashingCount;
    if (FFlashingCount > 0 || FFlashingCount == -1) {
        SetDTRLevel(FFlashingStateOn);
        FFlashingStateOn = !FFlashingStateOn;
        FFlashingTimer->SetEnabled(true);
    } else
        StopFlashing();
}
