/*
 * Narrows the default save and load forms to those whose enum value is below the text form's, so
 * the order in which those enums are declared decides what passes.
 */
#include "params/TTableFileSettings.h"

TTableFileSettings::TTableFileSettings(TComponent* AOwner, const QString& Title, const QString& DefaultFileExt)
    : TDeviceFajlSaveLoadSettings(AOwner)
{
    SetTitle(Title);
    SetDefaultFileExt(DefaultFileExt);
}

bool TTableFileSettings::IsValidDefaultSaveFileType(TDefaultSaveFajlTypes Value) const
{
    return static_cast<uint8_t>(Value) < static_cast<uint8_t>(TDefaultSaveFajlTypes::dsft_TEXTFile);
}

bool TTableFileSettings::IsValidDefaultLoadFileType(TDefaultLoadFajlTypes Value) const
{
    return static_cast<uint8_t>(Value) < static_cast<uint8_t>(TDefaultLoadFajlTypes::dlft_TEXTFile);
}
