#include "transport/TMyBluetoothBLSettings.h"

TMyBluetoothBLSettings::TMyBluetoothBLSettings(TComponent* AOwner)
    : TBasePropertyHolderToSubCommandEngine(AOwner)
{
}

void TMyBluetoothBLSettings::Init()
{
    TBasePropertyHolderToSubCommandEngine::Init();
    FDeviceIdentifier.clear();
    FSelectedServiceUUID = QUuid();
    FReadCharacteristicUUID = QUuid();
    FWriteCharacteristicUUID = QUuid();
    FMaxDiscoveryTimeInMiliSec = DefaultMaxDiscoveryTimeInMiliSec;
    FEnabledAutoReConnect = true;
    FTimeOutTimeInMiliSec = DefaultTimeOutTimeInMiliSec;
    FGapTimeInMiliSec = DefaultGapTimeInMiliSec;
    FEnabledServiceFilter = false;
}

void TMyBluetoothBLSettings::SetDeviceIdentifier(const QString& Value)
{
    Store(FDeviceIdentifier, Value);
}

void TMyBluetoothBLSettings::SetSelectedServiceUUID(const QUuid& Value)
{
    Store(FSelectedServiceUUID, Value);
}

void TMyBluetoothBLSettings::SetReadCharacteristicUUID(const QUuid& Value)
{
    Store(FReadCharacteristicUUID, Value);
}

void TMyBluetoothBLSettings::SetWriteCharacteristicUUID(const QUuid& Value)
{
    Store(FWriteCharacteristicUUID, Value);
}

void TMyBluetoothBLSettings::SetMaxDiscoveryTimeInMiliSec(int32_t Value)
{
    Store(FMaxDiscoveryTimeInMiliSec, Value);
}

void TMyBluetoothBLSettings::SetEnabledAutoReConnect(bool Value)
{
    Store(FEnabledAutoReConnect, Value);
}

void TMyBluetoothBLSettings::SetTimeOutTimeInMiliSec(int32_t Value)
{
    Store(FTimeOutTimeInMiliSec, Value);
}

void TMyBluetoothBLSettings::SetGapTimeInMiliSec(int32_t Value)
{
    Store(FGapTimeInMiliSec, Value);
}

void TMyBluetoothBLSettings::SetEnabledServiceFilter(bool Value)
{
    Store(FEnabledServiceFilter, Value);
}

TBLELinkSettings TMyBluetoothBLSettings::LinkSettings() const
{
    return TBLELinkSettings { FDeviceIdentifier, FSelectedServiceUUID, FReadCharacteristicUUID,
        FWriteCharacteristicUUID, FMaxDiscoveryTimeInMiliSec, FEnabledServiceFilter };
}

void TMyBluetoothBLSettings::AssignTo(TPersistent* Dest)
{
    auto* target = dynamic_cast<TMyBluetoothBLSettings*>(Dest);
    if (!target) {
        TBasePropertyHolderToSubCommandEngine::AssignTo(Dest);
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
    target->Changed();
}
