#pragma once
// The owner-data list of one threshold point list (the main threshold or the mask points): one point per
// row with its name, enabled state and the value columns that ShowColumnsSettings switches on. A host
// edits, adds and inserts points through the list's events; deleting runs here. Row texts come from a
// TThresholdSettingsListModel.

#include "echowindows/TMyCustomListViewV2.h"
#include "echowindows/rules/TShowValueValidSettings.h"
#include "echowindows/rules/TThresholdSettingsListModel.h"

#include <functional>
#include <memory>

class TThresholdSettings;
class TThresholdSettingsItem;
class TThresholdSettingsItems;
class TThresholdSettingsItemsEventLink;
template <class T> class TComponentWatch;

// The host edits or fills Item, reports whether it did, and learns which columns the list shows.
using TThresholdSettingsLVItemModifyEvent = std::function<void(
    TObject* Sender, TThresholdSettingsItem* Item, bool& ModifySuccess, TShowColumnsSettings AktShowColumnsSettings)>;

class TCustomBaseThresholdSettingsListView : public TMyCustomListViewV2, public IValueValidSettingsOwner {
    Q_OBJECT
public:
    explicit TCustomBaseThresholdSettingsListView(QWidget* Parent = nullptr);
    ~TCustomBaseThresholdSettingsListView() override;

    TThresholdSettings* GetThresholdSettingsHolder() const;
    void SetThresholdSettingsHolder(TThresholdSettings* Value);
    TThresholdSettingsListModel* ListModel() const { return FModel; }

    TShowColumnsSettings GetShowColumnsSettings() const { return FModel->ShowColumnsSettings; }
    void SetShowColumnsSettings(TShowColumnsSettings Value);
    bool GetShowNotValid() const { return FModel->ShowNotValid; }
    void SetShowNotValid(bool Value);
    bool GetCheckEnabledState() const { return FCheckEnabledState; }
    void SetCheckEnabledState(bool Value);
    QString GetEnabledValueStr() const { return FModel->EnabledValueStr; }
    void SetEnabledValueStr(const QString& Value);
    QString GetDisabledValueStr() const { return FModel->DisabledValueStr; }
    void SetDisabledValueStr(const QString& Value);
    bool GetOnlineValueEditModeOn() const { return FOnlineValueEditModeOn; }
    void SetOnlineValueEditModeOn(bool Value) { FOnlineValueEditModeOn = Value; }
    uint8_t GetDecimalNum() const { return FDecimalNum; }
    void SetDecimalNum(uint8_t Value);
    TEditModeOnAccessSettings GetEditModeOnAccessSettings() const { return FEditModeOnAccessSettings; }
    void SetEditModeOnAccessSettings(TEditModeOnAccessSettings Value);
    TCustomBaseThSetLVShowValueValidSettings* GetValueValidVisibilitySettings() const
    {
        return FValueValidSettings.get();
    }
    void SetValueValidVisibilitySettings(const TCustomBaseThSetLVShowValueValidSettings* Value);
    TThresholdImageIndexes& ImageIndexes() { return FModel->Images; }
    // The control's own Enabled (QWidget::setEnabled, the path every caller takes) is ignored while
    // CheckEnabledState is on and no point list is bound: the list keeps the state it had.

    void CheckedAll() override { }
    void UnCheckedAll() override { }
    void InvertChecked() override { }
    void UpdateEditModePopupMenuItems() override;

    // The default columns of a newly placed list, by the column settings.
    void CreateDefaultColumns();

    TThresholdSettingsLVItemModifyEvent OnUserEditItem;
    TThresholdSettingsLVItemModifyEvent OnUserAddItem;
    TThresholdSettingsLVItemModifyEvent OnUserInsertItem;

protected:
    void changeEvent(QEvent* Event) override;
    void ItemCheckedChanged(int Row) override;
    void DoEditItem() override;
    void DoAddNewItem() override;
    void DoInsertNewItem() override;
    void DoDelItems() override;
    void DoDelItemsContents() override { }
    void DoDelEmptyItems() override { }
    void DoRenumbering() override { }
    void DoLoadFromFile() override { }
    void DoSaveToFile() override { }
    bool HasItemSearchKeys() const override { return true; }
    QString ItemSearchKey(int Row) const override;
    QPixmap RowImage(int Row) const override;
    void ValueValidSettingsChanged() override;

public:
    // A new, empty holder of the list's model type, for a caller that has none; the list does not use it.
    std::unique_ptr<TThresholdSettings> CreateDefaultHolder() const;

private:
    // The link the list registers on its threshold settings, and the list's own not-valid display settings.
    std::unique_ptr<TThresholdSettingsItemsEventLink> CreateHolderEventLink();
    std::unique_ptr<TCustomBaseThSetLVShowValueValidSettings> CreateValueValidVisibilitySettings();
    TThresholdSettingsItems* Points() const { return FModel->Points(); }
    void BindPoints();
    void UnbindPoints();
    void HolderRemoved();
    void RebuildRows();
    void PointsChanged();
    void FollowPointSelection(TThresholdSettingsItem* Point);
    int SelectedRow() const;
    int AddTaggedColumn(int Tag, int Index = -1);
    void RearrangeColumns();

    TThresholdSettingsListModel* FModel;
    std::unique_ptr<TThresholdSettingsItemsEventLink> FLink;
    std::unique_ptr<TComponentWatch<TThresholdSettings>> FHolder;
    TThresholdSettingsItems* FBoundPoints = nullptr;
    std::unique_ptr<TCustomBaseThSetLVShowValueValidSettings> FValueValidSettings;
    TEditModeOnAccessSettings FEditModeOnAccessSettings = { TEditModeOnAccessSetting::emas_EditItem };
    bool FOnlineValueEditModeOn = false;
    bool FCheckEnabledState = true;
    uint8_t FDecimalNum = 3;
    // The control's own Enabled as last accepted, and a restore of it under way.
    bool FOwnEnabled = true;
    bool FRestoringEnabled = false;
};

class TThresholdSettingsListView : public TCustomBaseThresholdSettingsListView {
    Q_OBJECT
public:
    using TCustomBaseThresholdSettingsListView::TCustomBaseThresholdSettingsListView;
};
