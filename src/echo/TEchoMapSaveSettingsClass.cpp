#include "echo/TEchoMapSaveSettingsClass.h"

TEchoMapSaveSettingsClass::TEchoMapSaveSettingsClass(TComponent* AOwner)
    : TDeviceFajlSaveLoadSettings(AOwner)
{
    SetTitle(QStringLiteral("LEVRA - Echo map"));
    SetDefaultFileExt(QStringLiteral(".map"));
}

bool TEchoMapSaveSettingsClass::IsValidDefaultSaveFileType(TDefaultSaveFajlTypes Value) const
{
    return static_cast<uint8_t>(Value) < 4;
}

bool TEchoMapSaveSettingsClass::IsValidDefaultLoadFileType(TDefaultLoadFajlTypes Value) const
{
    return static_cast<uint8_t>(Value) < 4;
}
