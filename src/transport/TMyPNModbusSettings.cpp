#include "transport/TMyPNModbusSettings.h"

#include "transport/ComPortLineFraming.h"
#include "transport/TCustomComPort.h"

TMyPNModbusSettings::TMyPNModbusSettings(TComponent* AOwner)
    : TBasePropertyHolderToSubCommandEngine(AOwner)
    , FParity(std::make_unique<TComParity>())
{
    FParity->SetBits(TParityBits::prOdd);
    FParity->OnChange = [this](TObject*) { Changed(); };
}

TMyPNModbusSettings::~TMyPNModbusSettings()
{
    FParity->OnChange = nullptr;
}

void TMyPNModbusSettings::Init()
{
    TBasePropertyHolderToSubCommandEngine::Init();
    FDeviceMBusAddress = DefaultDeviceMBusAddress;
    FTimeOutTimeInMiliSec = DefaultTimeOutTimeInMiliSec;
    FGapTimeInMiliSec = DefaultGapTimeInMiliSec;
    FMaxRetryCount = DefaultMaxRetryCount;
    FBaudRate = DefaultBaudRate;
    FCustomBaudRate = 0;
    FStopBits = TStopBits::sbOneStopBit;
    FDataBits = TDataBits::dbEight;
    FPort.clear();
    FPortAutoApplyOn = true;
}

void TMyPNModbusSettings::SetDeviceMBusAddress(uint8_t Value)
{
    Store(FDeviceMBusAddress, Value);
}

void TMyPNModbusSettings::SetTimeOutTimeInMiliSec(int32_t Value)
{
    Store(FTimeOutTimeInMiliSec, Value);
}

void TMyPNModbusSettings::SetGapTimeInMiliSec(int32_t Value)
{
    Store(FGapTimeInMiliSec, Value);
}

void TMyPNModbusSettings::SetMaxRetryCount(int32_t Value)
{
    Store(FMaxRetryCount, Value);
}

void TMyPNModbusSettings::SetBaudRate(TBaudRate Value)
{
    Store(FBaudRate, Value);
}

void TMyPNModbusSettings::SetCustomBaudRate(int32_t Value)
{
    Store(FCustomBaudRate, Value);
}

void TMyPNModbusSettings::SetParity(TComParity* Value)
{
    if (!Value || Value == FParity.get() || Value->IsEqual(*FParity))
        return;
    // The copy raises no OnChange of its own: this is one change of the holder.
    Value->AssignTo(FParity.get());
    Changed();
}

void TMyPNModbusSettings::SetStopBits(TStopBits Value)
{
    Store(FStopBits, Value);
}

void TMyPNModbusSettings::SetDataBits(TDataBits Value)
{
    Store(FDataBits, Value);
}

void TMyPNModbusSettings::SetPort(const QString& Value)
{
    Store(FPort, Value);
}

void TMyPNModbusSettings::AssignTo(TPersistent* Dest)
{
    auto* target = dynamic_cast<TMyPNModbusSettings*>(Dest);
    if (!target) {
        TBasePropertyHolderToSubCommandEngine::AssignTo(Dest);
        return;
    }
    if (target == this)
        return;
    target->FDeviceMBusAddress = FDeviceMBusAddress;
    target->FTimeOutTimeInMiliSec = FTimeOutTimeInMiliSec;
    target->FGapTimeInMiliSec = FGapTimeInMiliSec;
    target->FMaxRetryCount = FMaxRetryCount;
    target->FBaudRate = FBaudRate;
    target->FCustomBaudRate = FCustomBaudRate;
    FParity->AssignTo(target->FParity.get());
    target->FStopBits = FStopBits;
    target->FDataBits = FDataBits;
    target->FPort = FPort;
    target->FPortAutoApplyOn = FPortAutoApplyOn;
    target->Changed();
}

bool TMyPNModbusSettings::ApplyToComport(TCustomComPort* aComPort) const
{
    if (!aComPort)
        return false;
    ApplyLineSettingsToPort(*aComPort, *this);
    return true;
}

bool TMyPNModbusSettings::ApplyPortNameToComport(TCustomComPort* aComPort) const
{
    if (!aComPort)
        return false;
    ApplyPortNameToPort(*aComPort, FPort);
    return true;
}

bool TMyPNModbusSettings::LoadFromComport(TCustomComPort* aComPort)
{
    if (!aComPort)
        return false;
    BeginUpdate();
    CopyLineFraming(*this, *aComPort);
    SetPort(aComPort->GetPort());
    Changed();
    EndUpdate();
    return true;
}
