/*
 * Keeps the link values and the close-after-command choice and reports their changes through
 * OnChanged. Each change ends in DoChange, which either notifies at once or leaves a mark for
 * EndUpdate to find.
 */
#include "transport/TZEM908BluetoothBLSettings.h"

TZEM908BluetoothBLSettings::TZEM908BluetoothBLSettings()
    : TBluetoothBLLinkValues(DefaultGapTimeInMiliSec)
{
    SetDefaults();
}

TZEM908BluetoothBLSettings::TZEM908BluetoothBLSettings(TCustomComPort* aComPort)
    : TBluetoothBLLinkValues(DefaultGapTimeInMiliSec)
    , FComPort(aComPort)
{
    SetDefaults();
}

void TZEM908BluetoothBLSettings::SetDefaults()
{
    ResetLinkValues(DefaultGapTimeInMiliSec);
    FClosePortAfterFinishCmd = false;
}

void TZEM908BluetoothBLSettings::EndUpdate()
{
    if (FUpdate.End() && FUpdate.Changed())
        DoChange();
}

void TZEM908BluetoothBLSettings::SetClosePortAfterFinishCmd(bool Value)
{
    if (Value == FClosePortAfterFinishCmd)
        return;
    FClosePortAfterFinishCmd = Value;
    DoChange();
}

void TZEM908BluetoothBLSettings::DoChange()
{
    // Marked before the bracket test, so that EndUpdate knows something changed; outside a bracket
    // TakeChanged removes the mark again before listeners run.
    FUpdate.Mark();
    if (IsUpdating())
        return;
    FUpdate.TakeChanged();
    CallEvent(OnChanged, this);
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
    CopyLinkValuesTo(*target);
    target->FClosePortAfterFinishCmd = FClosePortAfterFinishCmd;
    // Notifies even when the copied values equal the old ones.
    target->DoChange();
}
