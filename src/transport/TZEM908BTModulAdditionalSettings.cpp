#include "transport/TZEM908BTModulAdditionalSettings.h"

#include "transport/TZEM908CommandEngine.h"
#include "transport/ZEM908Codec.h"

namespace {

const QString DefaultPIN = QStringLiteral("8527");
const QString OldModuleNamePrefix = QStringLiteral("ZEM908-BT");
constexpr int BLENameField = 2;

} // namespace

TZEM908BTModulAdditionalSettings::TZEM908BTModulAdditionalSettings(TZEM908CommandEngine* aOwnerCommandEngine)
    : FOwnerCommandEngine(aOwnerCommandEngine)
{
    TZEM908BTModulAdditionalSettings::Init();
}

void TZEM908BTModulAdditionalSettings::Init()
{
    FBluetoothModulAdditionalName.clear();
    FBluetoothModulPINPSW = DefaultPIN;
    FBluetoothModulType.clear();
    FChangedSettings = false;
}

void TZEM908BTModulAdditionalSettings::Store(QString& Field, const QString& Value)
{
    if (Field == Value)
        return;
    Field = Value;
    FChangedSettings = true;
    if (FUpdateCount == 0)
        CallEvent(OnChanged, this);
}

void TZEM908BTModulAdditionalSettings::SetBTModulAdditionalName(const QString& Value)
{
    Store(FBluetoothModulAdditionalName, Value);
}

void TZEM908BTModulAdditionalSettings::SetPINCode(const QString& Value)
{
    Store(FBluetoothModulPINPSW, Value);
}

void TZEM908BTModulAdditionalSettings::SetBluetoothModulType(const QString& Value)
{
    Store(FBluetoothModulType, Value);
}

QString TZEM908BTModulAdditionalSettings::BTModulName() const
{
    const int version = FOwnerCommandEngine ? FOwnerCommandEngine->GetFWVersionInDec() : 0;
    return version > 70 ? FBluetoothModulAdditionalName : OldModuleNamePrefix + FBluetoothModulAdditionalName;
}

QString TZEM908BTModulAdditionalSettings::GetPartNumberTypeCodeStr() const
{
    return ZEM908Codec::NameField(FBluetoothModulAdditionalName, FBLENameStringSeparator, 0);
}

QString TZEM908BTModulAdditionalSettings::GetSerialNumberStr() const
{
    return ZEM908Codec::NameField(FBluetoothModulAdditionalName, FBLENameStringSeparator, 1);
}

QString TZEM908BTModulAdditionalSettings::BLENameStr() const
{
    return ZEM908Codec::NameField(FBluetoothModulAdditionalName, FBLENameStringSeparator, BLENameField);
}

void TZEM908BTModulAdditionalSettings::SetBLENameStr(const QString& Value)
{
    if (Value != BLENameStr())
        SetBTModulAdditionalName(
            ZEM908Codec::ReplaceNameField(FBluetoothModulAdditionalName, FBLENameStringSeparator, BLENameField, Value));
}

void TZEM908BTModulAdditionalSettings::BeginUpdate()
{
    if (FUpdateCount == 0) {
        FChangedSettings = false;
        CallEvent(OnBeginUpdate, this);
    }
    ++FUpdateCount;
}

void TZEM908BTModulAdditionalSettings::EndUpdate()
{
    if (FUpdateCount <= 0)
        return;
    if (--FUpdateCount == 0) {
        if (FChangedSettings)
            CallEvent(OnChanged, this);
        FChangedSettings = false;
        CallEvent(OnEndUpdate, this);
    }
}

bool TZEM908BTModulAdditionalSettings::IsEqual(const TZEM908BTModulAdditionalSettings* aBTMASettings) const
{
    return aBTMASettings && FBluetoothModulAdditionalName == aBTMASettings->FBluetoothModulAdditionalName
        && FBluetoothModulPINPSW == aBTMASettings->FBluetoothModulPINPSW;
}

void TZEM908BTModulAdditionalSettings::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TZEM908BTModulAdditionalSettings*>(Dest);
    if (!dest) {
        TPersistent::AssignTo(Dest);
        return;
    }
    dest->FBluetoothModulAdditionalName = FBluetoothModulAdditionalName;
    dest->FBluetoothModulPINPSW = FBluetoothModulPINPSW;
    dest->FBluetoothModulType = FBluetoothModulType;
    dest->FBLENameStringSeparator = FBLENameStringSeparator;
}
