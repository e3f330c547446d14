#pragma once
// Settings of the level-to-volume table files: title "VMT (Linarisation table)", extension ".lin", which
// rows a save writes. The text form is read only, so it cannot be chosen as a default form.

#include "params/TTableFileSettings.h"

#include <cstdint>

// Which rows a save writes: all of them, or only those holding a value.
enum class TSaved_VMT_ITEM_TYPE : uint8_t { svmt_All, svmt_Valid };

class TVMTSaveLoadSettingsClass : public TTableFileSettings {
public:
    explicit TVMTSaveLoadSettingsClass(TComponent* AOwner);

    TSaved_VMT_ITEM_TYPE GetSaveModeSettings() const { return FVMTSavedItemTypeSettings; }
    void SetSaveModeSettings(TSaved_VMT_ITEM_TYPE Value) { FVMTSavedItemTypeSettings = Value; }

private:
    TSaved_VMT_ITEM_TYPE FVMTSavedItemTypeSettings = TSaved_VMT_ITEM_TYPE::svmt_Valid;
};
