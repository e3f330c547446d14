/*
 * Sets the defaults of the gateway link and copies its values to another settings object, the
 * slave address here and the rest through the inherited helper.
 */
#include "transport/TMyPNModbusSettings.h"

TMyPNModbusSettings::TMyPNModbusSettings(TComponent* AOwner)
    : TSerialLinkSettings(AOwner)
{
}

void TMyPNModbusSettings::Init()
{
    TSerialLinkSettings::Init();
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

void TMyPNModbusSettings::AssignTo(TPersistent* Dest)
{
    auto* target = dynamic_cast<TMyPNModbusSettings*>(Dest);
    if (!target) {
        TSerialLinkSettings::AssignTo(Dest);
        return;
    }
    if (target == this)
        return;
    // Written past the setter, so that no listener sees the new address beside the old line
    // settings; Changed follows when the copy is complete.
    target->FDeviceMBusAddress = FDeviceMBusAddress;
    CopyLinkSettingsTo(*target);
    target->Changed();
}
