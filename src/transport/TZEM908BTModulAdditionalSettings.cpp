/*
 * Holds the Bluetooth module's name, PIN and type and tells listeners when one changes. The
 * setters go through Store, which drops equal values and otherwise calls Changed to set the mark
 * and notify. The three name fields are not stored apart: they are cut out of the additional name
 * on each read, and writing the user's name rebuilds the whole additional name.
 */
#include "transport/TZEM908BTModulAdditionalSettings.h"

#include "transport/TZEM908CommandEngine.h"
#include "transport/ZEM908Codec.h"

namespace {

const QString DefaultPIN = QStringLiteral("8527");
const QString OldModuleNamePrefix = QStringLiteral("ZEM908-BT");
constexpr int BLENameField = 2;

} // namespace

TZEM908BTModulAdditionalSettings::TZEM908BTModulAdditionalSettings(TZEM908CommandEngine* aOwnerCommandEngine)
    : TBasePropertyHolder(aOwnerCommandEngine)
    , FOwnerCommandEngine(aOwnerCommandEngine)
    , FBluetoothModulPINPSW(DefaultPIN)
{
}

void TZEM908BTModulAdditionalSettings::Init()
{
    TBasePropertyHolder::Init();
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
    Changed();
}

void TZEM908BTModulAdditionalSettings::Changed()
{
    // Marked before the base call, so that a listener it notifies already sees IsChanged() true.
    FChangedSettings = true;
    TBasePropertyHolder::Changed();
}

void TZEM908BTModulAdditionalSettings::DoBeginUpdate()
{
    FChangedSettings = false;
    TBasePropertyHolder::DoBeginUpdate();
}

void TZEM908BTModulAdditionalSettings::DoEndUpdate()
{
    // A change made inside a bracket therefore loses its mark when the bracket ends; whoever needs
    // it must look before that.
    FChangedSettings = false;
    TBasePropertyHolder::DoEndUpdate();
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
    // Without an engine the version counts as 0, which selects the old naming: additional name "7"
    // gives "ZEM908-BT7". With version 71 the result is "7" alone.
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
    // The new name goes through the normal setter, so it marks the change and notifies like any
    // other. With "A*B*C" and Value "D" the additional name becomes "A*B*D".
    if (Value != BLENameStr())
        SetBTModulAdditionalName(
            ZEM908Codec::ReplaceNameField(FBluetoothModulAdditionalName, FBLENameStringSeparator, BLENameField, Value));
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
        TBasePropertyHolder::AssignTo(Dest);
        return;
    }
    // Written straight to the fields, not through the setters, so the target's changed mark stays
    // as it was.
    dest->FBluetoothModulAdditionalName = FBluetoothModulAdditionalName;
    dest->FBluetoothModulPINPSW = FBluetoothModulPINPSW;
    dest->FBluetoothModulType = FBluetoothModulType;
    dest->FBLENameStringSeparator = FBLENameStringSeparator;
}
