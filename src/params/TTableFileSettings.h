#pragma once
// Settings of the files of one table (the level-to-volume table, the echo map): title and default extension
// given at creation, and every form but the text form as the default save and load form (a table's text
// form is never offered as a default).

#include "params/TDeviceFajlSaveLoadSettings.h"

class TTableFileSettings : public TDeviceFajlSaveLoadSettings {
public:
    bool IsValidDefaultSaveFileType(TDefaultSaveFajlTypes Value) const override;
    bool IsValidDefaultLoadFileType(TDefaultLoadFajlTypes Value) const override;

protected:
    TTableFileSettings(TComponent* AOwner, const QString& Title, const QString& DefaultFileExt);
};
