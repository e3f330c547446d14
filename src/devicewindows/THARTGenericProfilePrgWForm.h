#pragma once
// The programming window with two presentations of the device settings: Advanced (the tree lists the main
// pages) and Basic (the tree lists the simplified pages kept on the hidden page "ProfileMode"), settings
// files (the save and load actions, supplied by the descendants), "Refresh", the unit system of the page
// frames, a counter marking a running settings load, the mode's name in the caption, and the hidden keys
// Ctrl+Shift+F10 and Ctrl+Shift+U that open the user-level unlock dialog.

#include "devicewindows/THARTGenericPrgWForm.h"
#include "platform/TUpdateCount.h"

class QAction;
class QCheckBox;
class QToolButton;

class THARTGenericProfilePrgWForm : public THARTGenericPrgWForm {
    Q_OBJECT
public:
    THARTGenericProfilePrgWForm(THART_Generic* AOwner, TParameterHolder* aParameterHolder);
    void AfterConstruction() override;

    bool GetProfileModeOn() const { return FProfileModeOn; }
    void SetProfileModeOn(bool Value);
    bool GetBasicAdvancedMode() const { return FBasicAdvancedMode; }
    // True: Basic mode. Rebuilds the tree.
    void SetBasicAdvancedMode(bool Value);
    bool GetShowProfileModeStateInCaption() const { return FShowModeStateInCaption; }
    void SetShowProfileModeStateInCaption(bool Value);
    bool GetSystemCalculationMode() const { return FMetricOrUSImperial; }
    void SetSystemCalculationMode(bool Value) { FMetricOrUSImperial = Value; }
    void SetDownloadDeviceSettingsButtonOn(bool Value);
    void SetDownloadDeviceSettingsButtonEnabled(bool Value);
    void SetLastItemIndexATBasicMode(int Value) { FLastItemIndexATBasicMode = Value; }
    bool GetEnabledUserSecurityLevelChange() const { return FEnabledUserSecurityLevelChange; }
    void SetEnabledUserSecurityLevelChange(bool Value) { FEnabledUserSecurityLevelChange = Value; }
    bool FSuperUserSecurityLevelPossible = true;
    bool FCalUserSecurityLevelPossible = false;
    bool FServiceUserSecurityLevelPossible = false;

    void BeginLoadFileUpdate();
    // Nothing without a matching begin.
    void EndLoadFileUpdate();
    bool IsLoadFileUpdating() const { return FLoadFileUpdate.Active(); }
    bool GetLastDevSettingsLoadFromFileIsOk() const { return FLastDevSettingsLoadFromFileIsOk; }
    void SetLastDevSettingsLoadFromFileIsOk(bool Value) { FLastDevSettingsLoadFromFileIsOk = Value; }

    void RebuildNavigationTree();
    // Runs the unlock dialog with the offered levels; after OK the window takes the level reached.
    bool OpenUserSecurityLevelUnlock();

    void UpdateDeviceAllFields() override;
    // The page control of the Basic pages (descendants add their pages to it before the tree is built).
    QTabWidget* BasicModePageControl() const { return ProfileMode_BasicModePageControl; }

protected:
    virtual void UpdatePageFramesFromParameters() { }
    virtual void UpdateParameterListFromParameters() { }
    virtual void SaveSettingsToFile() = 0;
    virtual void LoadSettingsFromFile() = 0;
    virtual void LoadFileUpdateStarted() { }
    virtual void LoadFileUpdateEnded() { }

    void SelectTreeNode(int NodeIndex) override;
    void keyPressEvent(QKeyEvent* Event) override;

    QWidget* ProfileModeTabSheet;
    QTabWidget* ProfileMode_BasicModePageControl;
    QToolButton* ProfileModeSwitchButton;
    QToolButton* LoadDeviceSettingsFromFileGomb;
    QToolButton* SaveDeviceSettingsToFileGomb;
    QCheckBox* SaveAllParametersCheckBox;
    QPushButton* DownloadDeviceSettingsFromDeviceGomb;
    QAction* Action_LoadSettingsFromFile;
    QAction* Action_SaveSettingsToFile;
    QAction* Action_SaveAllParameters;

private:
    void EnterBasicTree();
    void EnterAdvancedTree();
    bool OwnDeviceCanSaveAndLoad() const;

    bool FProfileModeOn = false;
    bool FShowModeStateInCaption = false;
    bool FProfileSwitchEn = true;
    bool FProfileSwitchVisble = false;
    bool FBasicAdvancedMode = false;
    bool FDeviceSettingsDownloadGombVisible = false;
    bool FDeviceSettingsDownloadGombEn = false;
    int FLastItemIndexATBasicMode = 1;
    int FLastItemIndexATAdvancedMode = 1;
    bool FMetricOrUSImperial = true;
    bool FEnabledUserSecurityLevelChange = false;
    bool FLastDevSettingsLoadFromFileIsOk = false;
    TUpdateCount FLoadFileUpdate;
};
