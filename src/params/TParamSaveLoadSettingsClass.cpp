/*
 * Sets the title and extension of parameter-set files on construction, and on assignment adds the
 * save selection and group set to the base copy when Dest is of this class.
 */
#include "params/TParamSaveLoadSettingsClass.h"

TParamSaveLoadSettingsClass::TParamSaveLoadSettingsClass(TComponent* AOwner)
    : TDeviceFajlSaveLoadSettings(AOwner)
{
    SetTitle(QStringLiteral("LEVRA - parameter list"));
    SetDefaultFileExt(QStringLiteral(".par"));
}

void TParamSaveLoadSettingsClass::AssignTo(TPersistent* Dest)
{
    TDeviceFajlSaveLoadSettings::AssignTo(Dest);
    if (auto* dest = dynamic_cast<TParamSaveLoadSettingsClass*>(Dest)) {
        dest->FSavedLoadSelect = FSavedLoadSelect;
        dest->FSavedParamSortedGrouptSettings = FSavedParamSortedGrouptSettings;
    }
}
