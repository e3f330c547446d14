#pragma once
// Settings of the parameter-set files: title "LEVRA - parameter list", extension ".par", which parameters
// a save writes, the groups of a save by group, and the optional attributes of the XML items.

#include "params/ParameterSaveAndLoaderTypes.h"
#include "params/TDeviceFajlSaveLoadSettings.h"

class TParamSaveLoadSettingsClass : public TDeviceFajlSaveLoadSettings {
public:
    explicit TParamSaveLoadSettingsClass(TComponent* AOwner);

    // Onto another parameter-set settings object: title, default save and load types, extension, CRC switch,
    // SavedModeSettings and SortedParamByGroupSettings (not SaveExtraFields). Other settings objects get the
    // base copy; anything else raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

    TParamSLSSet GetSavedModeSettings() const { return FSavedLoadSelect; }
    void SetSavedModeSettings(TParamSLSSet Value) { FSavedLoadSelect = Value; }
    const TParamSortedGroupTypeSet& GetSortedParamByGroupSettings() const { return FSavedParamSortedGrouptSettings; }
    void SetSortedParamByGroupSettings(const TParamSortedGroupTypeSet& Value)
    {
        FSavedParamSortedGrouptSettings = Value;
    }
    const TFieldTypes& GetSaveExtraFields() const { return FAddExtraFields; }
    void SetSaveExtraFields(const TFieldTypes& Value) { FAddExtraFields = Value; }

private:
    TParamSLSSet FSavedLoadSelect = TParamSLSSet::SL_Checked_param;
    TParamSortedGroupTypeSet FSavedParamSortedGrouptSettings { TParamItemBesorolasType::pt_Normal };
    TFieldTypes FAddExtraFields;
};
