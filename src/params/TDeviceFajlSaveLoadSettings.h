#pragma once
// Per-format settings of a settings-file component: title and version text written into the header,
// default extension, which form to write and read, and whether the items carry a CRC.

#include "params/SettingsFileTypes.h"
#include "platform/TComponent.h"

#include <QString>

// Fajl: file. The base of the settings a device file is saved and loaded with.
class TDeviceFajlSaveLoadSettings : public TComponent {
public:
    explicit TDeviceFajlSaveLoadSettings(TComponent* AOwner);

    // Into another settings object: title, default save and load types, default extension and CRC switch
    // (not the version fields nor the last-used types). Anything else raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

    // Whether a derived format accepts the type as its default; the base accepts every value.
    virtual bool IsValidDefaultSaveFileType(TDefaultSaveFajlTypes Value) const;
    virtual bool IsValidDefaultLoadFileType(TDefaultLoadFajlTypes Value) const;

    const QString& GetTitle() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    // The extension with its dot, ".xml" by default.
    const QString& GetDefaultFileExt() const { return FSysDefFileExt; }
    void SetDefaultFileExt(const QString& Value) { FSysDefFileExt = Value; }
    TDefaultSaveFajlTypes GetDefaultSaveFileType() const { return FDefaultSaveFileType; }
    // A type the format does not accept is ignored.
    void SetDefaultSaveFileType(TDefaultSaveFajlTypes Value);
    TDefaultLoadFajlTypes GetDefaultLoadFileType() const { return FDefaultLoadFileType; }
    void SetDefaultLoadFileType(TDefaultLoadFajlTypes Value);
    bool GetCRCCheckSumOn() const { return FCRCCheckSumOn; }
    void SetCRCCheckSumOn(bool Value) { FCRCCheckSumOn = Value; }

    // The program's own version text while VersionNumberAuto is on, else the stored text.
    QString GetVersionNumber() const;
    // Stored only while VersionNumberAuto is off.
    void SetVersionNumber(const QString& Value);
    bool GetVersionNumberAuto() const { return FAutoVersionNum; }
    void SetVersionNumberAuto(bool Value) { FAutoVersionNum = Value; }
    // Write the Version element; when loading, check it.
    bool GetVersionNumberIncludeOn() const { return FIncludeVersionNumberOn; }
    void SetVersionNumberIncludeOn(bool Value) { FIncludeVersionNumberOn = Value; }

    // The form of the last save / load.
    TSavedFajlTypes GetSavedFileType() const { return FAktSaveFileType; }
    void SetSavedFileType(TSavedFajlTypes Value) { FAktSaveFileType = Value; }
    TLoadedFajlTypes GetLoadedFileType() const { return FAktLoadFileType; }
    void SetLoadedFileType(TLoadedFajlTypes Value) { FAktLoadFileType = Value; }

private:
    QString FTitle;
    QString FVersionNum;
    bool FAutoVersionNum = true;
    bool FIncludeVersionNumberOn = true;
    bool FCRCCheckSumOn = false;
    TDefaultSaveFajlTypes FDefaultSaveFileType = TDefaultSaveFajlTypes::dsft_AutoByExt;
    TDefaultLoadFajlTypes FDefaultLoadFileType = TDefaultLoadFajlTypes::dlft_AutoByExt;
    TSavedFajlTypes FAktSaveFileType = TSavedFajlTypes::sft_NotDefined;
    TLoadedFajlTypes FAktLoadFileType = TLoadedFajlTypes::lft_Unknown;
    QString FSysDefFileExt = QStringLiteral(".xml");
};
