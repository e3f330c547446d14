#include "app/rules/TMyOrvixIntfSettings.h"

#include "transport/ComPortLineFraming.h"
#include "transport/TCustomComPort.h"

TMyOrvixIntfSettings::TMyOrvixIntfSettings(TComponent* AOwner)
    : TBasePropertyHolderToSubCommandEngine(AOwner)
    , FParity(std::make_unique<TComParity>())
{
    FParity->SetBits(TParityBits::prOdd);
    FParity->OnChange = [this](TObject*) { Changed(); };
}

TMyOrvixIntfSettings::~TMyOrvixIntfSettings()
{
    FParity->OnChange = nullptr;
}

void TMyOrvixIntfSettings::Init()
{
    TBasePropertyHolderToSubCommandEngine::Init();
    FTimeOutTimeInMiliSec = 3000;
    FGapTimeInMiliSec = 400;
    FMaxRetryCount = 1;
    FAutoBaudEnabled = true;
    FBaudRate = TBaudRate::br9600;
    // Directly into the object: Init itself reports nothing.
    TComParity odd;
    odd.SetBits(TParityBits::prOdd);
    odd.AssignTo(FParity.get());
    FStopBits = TStopBits::sbOneStopBit;
    FDataBits = TDataBits::dbEight;
    FPort.clear();
}

void TMyOrvixIntfSettings::SetParity(TComParity* Value)
{
    if (!Value || Value == FParity.get() || Value->IsEqual(*FParity))
        return;
    Value->AssignTo(FParity.get());
    Changed();
}

void TMyOrvixIntfSettings::AssignTo(TPersistent* Dest)
{
    auto* target = dynamic_cast<TMyOrvixIntfSettings*>(Dest);
    if (!target) {
        TBasePropertyHolderToSubCommandEngine::AssignTo(Dest);
        return;
    }
    if (target == this)
        return;
    target->FTimeOutTimeInMiliSec = FTimeOutTimeInMiliSec;
    target->FGapTimeInMiliSec = FGapTimeInMiliSec;
    target->FMaxRetryCount = FMaxRetryCount;
    target->FAutoBaudEnabled = FAutoBaudEnabled;
    target->FBaudRate = FBaudRate;
    target->FCustomBaudRate = FCustomBaudRate;
    FParity->AssignTo(target->FParity.get());
    target->FStopBits = FStopBits;
    target->FDataBits = FDataBits;
    target->FPort = FPort;
    target->FPortAutoApplyOn = FPortAutoApplyOn;
    target->Changed();
}

bool TMyOrvixIntfSettings::LoadFromComport(TCustomComPort* aComPort)
{
    if (!aComPort)
        return false;
    BeginUpdate();
    CopyLineFraming(*this, *aComPort);
    SetPort(aComPort->GetPort());
    EndUpdate();
    return true;
}

int TMyOrvixIntfSettings::ApplyToComport(TCustomComPort* aComPort) const
{
    if (!aComPort)
        return 0;
    ApplyLineSettingsToPort(*aComPort, *this);
    return 1;
}

void TMyOrvixIntfSettings::ApplyPortNameToComport(TCustomComPort* aComPort) const
{
    if (!aComPort)
        return;
    ApplyPortNameToPort(*aComPort, FPort);
}
