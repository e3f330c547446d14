#include "params/TVMTSaveLoadSettingsClass.h"

TVMTSaveLoadSettingsClass::TVMTSaveLoadSettingsClass(TComponent* AOwner)
    : TDeviceFajlSaveLoadSettings(AOwner)
{
    SetTitle(QStringLiteral("VMT (Linarisation table)"));
    SetDefaultFileExt(QStringLiteral(".lin"));
}

bool TVMTSaveLoadSettingsClass::IsValidDefaultSaveFileType(TDefaultSaveFajlTypes Value) const
{
    return static_cast<uint8_t>(Value) < 4;
}

bool TVMTSaveLoadSettingsClass::IsValidDefaultLoadFileType(TDefaultLoadFajlTypes Value) const
{
    return static_cast<uint8_t>(Value) < 4;
}
