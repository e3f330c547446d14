#pragma once
// File settings of the markers data file.

#include "params/TDeviceFajlSaveLoadSettings.h"

class TMarkersDiagramSaveLoadSettingsClass : public TDeviceFajlSaveLoadSettings {
public:
    // "Markers Diagram Data file", ".dat", the program's own form for saving and loading, CRC on.
    explicit TMarkersDiagramSaveLoadSettingsClass(TComponent* AOwner);

    // Every form but plain text.
    bool IsValidDefaultSaveFileType(TDefaultSaveFajlTypes Value) const override;
    bool IsValidDefaultLoadFileType(TDefaultLoadFajlTypes Value) const override;
};
