#include "transport/TZEM908BluetoothBLSettings.h"

TZEM908BluetoothBLSettings::TZEM908BluetoothBLSettings()
{
    SetDefaults();
}

TZEM908BluetoothBLSettings::TZEM908BluetoothBLSettings(TCustomComPort* aComPort)
    : FComPort(aComPort)
{
    SetDefaults();
}

void TZEM908BluetoothBLSettings::SetDefaults()
{
    FDeviceIdentifier.clear();
    FSelectedServiceUUID = QUuid();
    FReadCharacteristicUUID = QUuid();
    FWriteCharacteristicUUID = QUuid();
    FMaxDiscoveryTimeInMiliSec = DefaultMaxDiscoveryTimeInMiliSec;
    FEnabledAutoReConnect = true;
    FTimeOutTimeInMiliSec = DefaultTimeOutTimeInMiliSec;
    FGapTimeInMiliSec = DefaultGapTimeInMiliSec;
    FEnabledServiceFilter = false;
    FClosePortAfterFinishCmd = false;
}

void TZEM908BluetoothBLSettings::EndUpdate()
{
    if (FUpdateCount <= 0)
        return;
    if (--FUpdateCount == 0 && FChanged)
        DoChange();
}

void TZEM908BluetoothBLSettings::DoChange()
{
    FChanged = true;
    if (IsUpdating())
        return;
    FChanged = false;
    CallEvent(OnChanged, this);
}

TBLELinkSettings TZEM908BluetoothBLSettings::LinkSettings() const
{
    return TBLELinkSettings { FDeviceIdentifier, FSelectedServiceUUID, FReadCharacteristicUUID,
        FWriteCharacteristicUUID, FMaxDiscoveryTimeInMiliSec, FEnabledServiceFilter };
}

void TZEM908BluetoothBLSettings::AssignTo(TPersistent* Dest)
{
    auto* target = dynamic_cast<TZEM908BluetoothBLSettings*>(Dest);
    if (!target) {
        TPersistent::AssignTo(Dest);
        return;
    }
    if (target == this)
        return;
    target->FDeviceIdentifier = FDeviceIdentifier;
    target->FSelectedServiceUUID = FSelectedServiceUUID;
    target->FReadCharacteristicUUID = FReadCharacteristicUUID;
    target->FWriteCharacteristicUUID = FWriteCharacteristicUUID;
    target->FMaxDiscoveryTimeInMiliSec = FMaxDiscoveryTimeInMiliSec;
    target->FEnabledAutoReConnect = FEnabledAutoReConnect;
    target->FTimeOutTimeInMiliSec = FTimeOutTimeInMiliSec;
    target->FGapTimeInMiliSec = FGapTimeInMiliSec;
    target->FEnabledServiceFilter = FEnabledServiceFilter;
    target->FClosePortAfterFinishCmd = FClosePortAfterFinishCmd;
    target->DoChange();
}
