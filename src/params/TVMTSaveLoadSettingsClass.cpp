/*
 * Hands the table files' title and default extension to the base settings.
 */
#include "params/TVMTSaveLoadSettingsClass.h"

TVMTSaveLoadSettingsClass::TVMTSaveLoadSettingsClass(TComponent* AOwner)
    : TTableFileSettings(AOwner, QStringLiteral("VMT (Linarisation table)"), QStringLiteral(".lin"))
{
}
