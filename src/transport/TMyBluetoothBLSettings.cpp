/*
 * Starts the link values from the 10 ms default gap, restores them in Init, and hands them to
 * another settings object, leaving any foreign destination to the base class.
 */
#include "transport/TMyBluetoothBLSettings.h"

TMyBluetoothBLSettings::TMyBluetoothBLSettings(TComponent* AOwner)
    : TBasePropertyHolderToSubCommandEngine(AOwner)
    , TBluetoothBLLinkValues(DefaultGapTimeInMiliSec)
{
}

void TMyBluetoothBLSettings::Init()
{
    TBasePropertyHolderToSubCommandEngine::Init();
    ResetLinkValues(DefaultGapTimeInMiliSec);
}

void TMyBluetoothBLSettings::AssignTo(TPersistent* Dest)
{
    auto* target = dynamic_cast<TMyBluetoothBLSettings*>(Dest);
    if (!target) {
        TBasePropertyHolderToSubCommandEngine::AssignTo(Dest);
        return;
    }
    // Assigning to itself ends without a notification.
    if (target == this)
        return;
    CopyLinkValuesTo(*target);
    target->Changed();
}
