#pragma once
// The editor of the threshold point the user grabbed on the echo chart. Every edit is written back into
// the point at once and the store recalculates its threshold maps, so the threshold line follows each
// keystroke. With no point shown it shows a prompt and the device's threshold offset (P34), maximum
// distance (P04) and minimum distance (P05), which ApplyToParamItemsTo writes into the store's
// echo-information parameters. The eight buttons carry no caption or handler: the host binds them to its
// actions. The frame holds the point, the store and the parameters without owning them and lets go of
// each as soon as it is freed.

#include "echowindows/rules/ThresholdItemEditRules.h"

#include <QFrame>

#include <memory>

class QPushButton;
class TEchoInfoStorageHolder;
class TEchomapInfoParamItemEventLink;
class TThresholdSettingsItem;
class TThresholdSettingsItemEventLink;
template <class T> class TComponentWatch;
template <class T> class TWeakRef;

namespace Ui {
class TThresholdSettingsItemEditFrame;
}

class TThresholdSettingsItemEditFrame : public QFrame {
    Q_OBJECT
public:
    explicit TThresholdSettingsItemEditFrame(QWidget* Parent = nullptr);
    ~TThresholdSettingsItemEditFrame() override;

    TThresholdSettingsItem* GetThresholdSettingsItem() const { return FThresholdSettingsItem; }
    void SetThresholdSettingsItem(TThresholdSettingsItem* Value);
    TEchoInfoStorageHolder* GetEchoInfoStorageHolder() const;
    void SetEchoInfoStorageHolder(TEchoInfoStorageHolder* Value);
    bool GetEditAllFieldsEnabled() const { return FEditAllFieldsEnabled; }
    void SetEditAllFieldsEnabled(bool Value);
    bool GetMainThresholdOffsetEditEnabled() const { return FMainThresholdOffsetEditEnabled; }
    void SetMainThresholdOffsetEditEnabled(bool Value);

    // Writes the edited parameters into the store's parameter list; true when any was applied.
    bool ApplyToParamItemsTo(bool aAllItem);

    // The buttons the host binds to its actions, by object name.
    QPushButton* Button(const char* Name) const;

private:
    void ShowPanels();
    void LoadItemFields();
    bool WriteItemFields();
    void ReloadInfoParamEdits();
    // A change of a value edit, and a click on "Enabled" or "Locked": each writes the edits back to the point.
    void DistCoarseValueSPEChange();
    void EnabledCheckBoxClick();
    void LockedOnCheckBoxClick();
    void WriteBackEdits();
    void BindParams();
    void UnbindParams();
    void PointDestroyed();
    void ParamDestroyed(TEchoMapInfoParamItem* Param);
    void StoreRemoved();

    std::unique_ptr<Ui::TThresholdSettingsItemEditFrame> FUi;
    TThresholdSettingsItem* FThresholdSettingsItem = nullptr;
    std::unique_ptr<TThresholdSettingsItemEventLink> FThresholdSettingsItemEventLink;
    std::unique_ptr<TComponentWatch<TEchoInfoStorageHolder>> FEchoInfoStorageHolder;
    TThresholdEditParams FParams;
    std::unique_ptr<TEchomapInfoParamItemEventLink> FParamLinks[6];
    bool FEditAllFieldsEnabled = false;
    bool FUpdateProgress = false;
    bool FUpdateInfoParamsProgress = false;
    const bool FAutoApplyToEnabled = true;
    bool FMainThresholdOffsetEditEnabled = false;
};
