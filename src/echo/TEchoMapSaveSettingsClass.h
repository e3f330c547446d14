#pragma once
// Settings of the echo-map files: title "LEVRA - Echo map", extension ".map", which points a save writes.
// The text form is not offered, so it cannot be chosen as a default form.

#include "params/TTableFileSettings.h"

#include <cstdint>

// Which points a save writes: all of them, or only those holding a value.
enum class TSaved_EchoMap_ITEM_TYPE : uint8_t { sEchoMap_All, sEchoMap_Valid };

class TEchoMapSaveSettingsClass : public TTableFileSettings {
public:
    explicit TEchoMapSaveSettingsClass(TComponent* AOwner);

    TSaved_EchoMap_ITEM_TYPE GetSaveModeSettings() const { return FSaveItemTypeSettings; }
    void SetSaveModeSettings(TSaved_EchoMap_ITEM_TYPE Value) { FSaveItemTypeSettings = Value; }

private:
    TSaved_EchoMap_ITEM_TYPE FSaveItemTypeSettings = TSaved_EchoMap_ITEM_TYPE::sEchoMap_Valid;
};
