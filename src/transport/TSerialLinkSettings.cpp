/*
 * Holds the serial settings of an interface holder and moves them to and from a port. Single
 * changes notify through Changed, whereas CopyLinkSettingsTo writes the fields directly and leaves
 * the notification to its caller.
 */
#include "transport/TSerialLinkSettings.h"

#include "transport/ComPortLineFraming.h"
#include "transport/TCustomComPort.h"

TSerialLinkSettings::TSerialLinkSettings(TComponent* AOwner)
    : TBasePropertyHolderToSubCommandEngine(AOwner)
    , FParity(std::make_unique<TComParity>())
{
    // Set before OnChange is attached, so the default parity does not call Changed during
    // construction.
    FParity->SetBits(TParityBits::prOdd);
    FParity->OnChange = [this](TObject*) { Changed(); };
}

TSerialLinkSettings::~TSerialLinkSettings()
{
    // The handler captures this, so it is detached before the members are destroyed.
    FParity->OnChange = nullptr;
}

void TSerialLinkSettings::SetParity(TComParity* Value)
{
    if (!Value || Value == FParity.get() || Value->IsEqual(*FParity))
        return;
    // The copy raises no OnChange of its own: this is one change of the holder.
    Value->AssignTo(FParity.get());
    Changed();
}

void TSerialLinkSettings::CopyLinkSettingsTo(TSerialLinkSettings& Target) const
{
    Target.FTimeOutTimeInMiliSec = FTimeOutTimeInMiliSec;
    Target.FGapTimeInMiliSec = FGapTimeInMiliSec;
    Target.FMaxRetryCount = FMaxRetryCount;
    Target.FBaudRate = FBaudRate;
    Target.FCustomBaudRate = FCustomBaudRate;
    // The values are copied into Target's own parity object, which keeps its identity and its
    // owner's handler.
    FParity->AssignTo(Target.FParity.get());
    Target.FStopBits = FStopBits;
    Target.FDataBits = FDataBits;
    Target.FPort = FPort;
    Target.FPortAutoApplyOn = FPortAutoApplyOn;
}

bool TSerialLinkSettings::ApplyToComport(TCustomComPort* aComPort) const
{
    if (!aComPort)
        return false;
    ApplyLineSettingsToPort(*aComPort, *this);
    return true;
}

bool TSerialLinkSettings::ApplyPortNameToComport(TCustomComPort* aComPort) const
{
    if (!aComPort)
        return false;
    ApplyPortNameToPort(*aComPort, FPort);
    return true;
}

bool TSerialLinkSettings::LoadFromComport(TCustomComPort* aComPort)
{
    if (!aComPort)
        return false;
    // The bracket gathers the changes made by the setters. The explicit Changed makes a load count
    // as a change even if all values were already equal.
    BeginUpdate();
    CopyLineFraming(*this, *aComPort);
    SetPort(aComPort->GetPort());
    Changed();
    EndUpdate();
    return true;
}
