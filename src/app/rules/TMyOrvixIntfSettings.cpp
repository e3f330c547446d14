/*
 * Resets and copies the interface's link settings, writing fields directly so that Init stays
 * silent and a copy notifies its target once, after all values are in place.
 */
#include "app/rules/TMyOrvixIntfSettings.h"

TMyOrvixIntfSettings::TMyOrvixIntfSettings(TComponent* AOwner)
    : TSerialLinkSettings(AOwner)
{
}

void TMyOrvixIntfSettings::Init()
{
    TSerialLinkSettings::Init();
    FTimeOutTimeInMiliSec = DefaultTimeOutTimeInMiliSec;
    FGapTimeInMiliSec = DefaultGapTimeInMiliSec;
    FMaxRetryCount = DefaultMaxRetryCount;
    FAutoBaudEnabled = true;
    FBaudRate = DefaultBaudRate;
    // Directly into the object: Init itself reports nothing.
    TComParity odd;
    odd.SetBits(TParityBits::prOdd);
    odd.AssignTo(FParity.get());
    FStopBits = TStopBits::sbOneStopBit;
    FDataBits = TDataBits::dbEight;
    FPort.clear();
}

void TMyOrvixIntfSettings::AssignTo(TPersistent* Dest)
{
    auto* target = dynamic_cast<TMyOrvixIntfSettings*>(Dest);
    if (!target) {
        // A destination of another class is left to the base class.
        TSerialLinkSettings::AssignTo(Dest);
        return;
    }
    // Assigning to itself changes nothing and sends no notice.
    if (target == this)
        return;
    target->FAutoBaudEnabled = FAutoBaudEnabled;
    CopyLinkSettingsTo(*target);
    target->Changed();
}
