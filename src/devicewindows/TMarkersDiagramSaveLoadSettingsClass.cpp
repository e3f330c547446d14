/*
 * Sets the title, extension, default file forms and checksum for saving and loading marker data,
 * and rules out plain text as a default form.
 */
#include "devicewindows/TMarkersDiagramSaveLoadSettingsClass.h"

TMarkersDiagramSaveLoadSettingsClass::TMarkersDiagramSaveLoadSettingsClass(TComponent* AOwner)
    : TDeviceFajlSaveLoadSettings(AOwner)
{
    SetTitle(QStringLiteral("Markers Diagram Data file"));
    SetDefaultFileExt(QStringLiteral(".dat"));
    SetDefaultSaveFileType(TDefaultSaveFajlTypes::dsft_SysDefFile);
    SetDefaultLoadFileType(TDefaultLoadFajlTypes::dlft_SysDefFile);
    SetCRCCheckSumOn(true);
}

// Only the text form is refused, so a form added to the enumeration later would be accepted here.
bool TMarkersDiagramSaveLoadSettingsClass::IsValidDefaultSaveFileType(TDefaultSaveFajlTypes Value) const
{
    return Value != TDefaultSaveFajlTypes::dsft_TEXTFile;
}

bool TMarkersDiagramSaveLoadSettingsClass::IsValidDefaultLoadFileType(TDefaultLoadFajlTypes Value) const
{
    return Value != TDefaultLoadFajlTypes::dlft_TEXTFile;
}
