/*
 * Holds the four modem settings and, when an engine owns them, has that engine send the whole
 * configuration after a setter call. Store does both jobs: it notifies on a real change and sends
 * on every call unless FSendHeld is set. Replies use the same setters, so SendToEngine stays quiet
 * while the engine is processing one.
 */
#include "transport/TZEM908CmdEConfigSettings.h"

#include "transport/TZEM908CommandEngine.h"

TZEM908CmdEConfigSettings::TZEM908CmdEConfigSettings(TZEM908CommandEngine* aOwnerCommandEngine)
    : TBasePropertyHolder(aOwnerCommandEngine)
    , FOwnerCommandEngine(aOwnerCommandEngine)
{
}

void TZEM908CmdEConfigSettings::Init()
{
    TBasePropertyHolder::Init();
    FOperatingMode = TZEM908ModemMode::zemMMode_HART;
    FSerIntfBaudSettings = TZEM908SerIntfBaud::zemServIntfBaudRate38400;
    FLPRSSettings = TZEM908LPRSMode::zemLPRSMode_RSOnlyOff;
    FBluetoothModulMode = TZEM908BluetoothModulMode::zemBTMode_Off;
}

template <class T> void TZEM908CmdEConfigSettings::Store(T& Field, T Value)
{
    if (Field != Value) {
        Field = Value;
        Changed();
    }
    // An update bracket groups the change events but not the sending: two setter calls between
    // BeginUpdate and EndUpdate send twice. FSendHeld is what joins them, and SetValues sets it.
    if (!FSendHeld)
        SendToEngine();
}

void TZEM908CmdEConfigSettings::SendToEngine()
{
    // While the engine processes a reply, the reply is what changed the settings: nothing to send back.
    if (FOwnerCommandEngine && !FOwnerCommandEngine->GetProcessingProgress())
        FOwnerCommandEngine->SendCompleteConfigSettings();
}

void TZEM908CmdEConfigSettings::Changed()
{
    // Set before the base call, so that a notified listener finds IsChanged() true.
    FChangedConfSettings = true;
    TBasePropertyHolder::Changed();
}

void TZEM908CmdEConfigSettings::DoBeginUpdate()
{
    FChangedConfSettings = false;
    TBasePropertyHolder::DoBeginUpdate();
}

void TZEM908CmdEConfigSettings::DoEndUpdate()
{
    FChangedConfSettings = false;
    TBasePropertyHolder::DoEndUpdate();
}

void TZEM908CmdEConfigSettings::SetOperatingMode(TZEM908ModemMode Value)
{
    Store(FOperatingMode, Value);
}

void TZEM908CmdEConfigSettings::SetServiceInterfaceBaudSettings(TZEM908SerIntfBaud Value)
{
    Store(FSerIntfBaudSettings, Value);
}

void TZEM908CmdEConfigSettings::SetLPRSSettings(TZEM908LPRSMode Value)
{
    Store(FLPRSSettings, Value);
}

void TZEM908CmdEConfigSettings::SetBluetoothModuleMode(TZEM908BluetoothModulMode Value)
{
    Store(FBluetoothModulMode, Value);
}

TZEM908ConfigValues TZEM908CmdEConfigSettings::Values() const
{
    return { FOperatingMode, FSerIntfBaudSettings, FLPRSSettings, FBluetoothModulMode };
}

void TZEM908CmdEConfigSettings::SetValues(const TZEM908ConfigValues& Values)
{
    // Without the hold each of the four setters would send a configuration in which the later
    // values are still the old ones.
    FSendHeld = true;
    BeginUpdate();
    SetOperatingMode(Values.OperatingMode);
    SetServiceInterfaceBaudSettings(Values.SerIntfBaud);
    SetLPRSSettings(Values.LPRSMode);
    SetBluetoothModuleMode(Values.BluetoothModulMode);
    // Released before EndUpdate, because OnChanged may fire there and a listener that calls a
    // setter must get its value sent.
    FSendHeld = false;
    EndUpdate();
    SendToEngine();
}

void TZEM908CmdEConfigSettings::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TZEM908CmdEConfigSettings*>(Dest);
    if (!dest) {
        TBasePropertyHolder::AssignTo(Dest);
        return;
    }
    // Bypasses the target's setters, so its owning engine sends nothing.
    dest->FOperatingMode = FOperatingMode;
    dest->FSerIntfBaudSettings = FSerIntfBaudSettings;
    dest->FLPRSSettings = FLPRSSettings;
    dest->FBluetoothModulMode = FBluetoothModulMode;
}

bool TZEM908CmdEConfigSettings::IsEqual(const TZEM908CmdEConfigSettings* aEConfigSettings) const
{
    return aEConfigSettings && Values() == aEConfigSettings->Values();
}
