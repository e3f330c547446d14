/*
 * Carries the user-settings switch across between command-channel sets, then copies the line
 * settings.
 */
#include "transport/TCommandEComportSettings.h"

void TCommandEComportSettingsCustom::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TCommandEComportSettingsCustom*>(Dest))
        dest->FUseUserComportSettings = FUseUserComportSettings;
    TSLComportSettingsCustom::AssignTo(Dest);
}
