#pragma once
// The owner-data list of a device table (TBaseTableItems): one row per table row with its number and state
// image, the table's selection and enabled state kept in step, and the table operations of the edit-mode
// menu (delete, clear contents, delete empty rows, renumber, move up and down). Editing, adding and
// inserting are left to subclasses. Row texts come from a TBaseTableListModel.
//
// The rows are the bound holder's table, else a directly bound row list. A row list is held weakly:
// once it is freed the list finds it gone and shows no rows.

#include "echowindows/TMyCustomListViewV2.h"
#include "echowindows/rules/TBaseTableListModel.h"
#include "echowindows/rules/TShowValueValidSettings.h"
#include "foundation/WeakRef.h"
#include "platform/OwnedObject.h"

#include <memory>

class TBaseTableEventLinks;
class TBaseTableHolder;
class TBaseTableItem;
class TBaseTableItems;
template <class T> class TComponentWatch;

class TCustomBaseTableListView : public TMyCustomListViewV2, public IValueValidSettingsOwner {
    Q_OBJECT
public:
    explicit TCustomBaseTableListView(QWidget* Parent = nullptr);
    ~TCustomBaseTableListView() override;

    void SetBaseTableHolder(TBaseTableHolder* Value);
    TBaseTableHolder* GetBaseTableHolder() const;
    // The rows shown: the holder's table, else the directly bound row list (null once it is gone).
    TBaseTableItems* Items() const;
    TBaseTableListModel* ListModel() const { return FModel; }

    TEditModeOnAccessSettings GetEditModeOnAccessSettings() const { return FEditModeOnAccessSettings; }
    void SetEditModeOnAccessSettings(TEditModeOnAccessSettings Value);
    TCustomBaseTLVShowValueValidSettings* GetValueValidVisibilitySettings() const { return FValueValidSettings.get(); }
    // Copies into the list's own settings object.
    void SetValueValidVisibilitySettings(const TCustomBaseTLVShowValueValidSettings* Value);
    bool GetStatusColumnOn() const { return FStatusColumnOn; }
    void SetStatusColumnOn(bool Value);
    bool GetShowRenumberingMenu() const { return FShowRenumberingMenu; }
    void SetShowRenumberingMenu(bool Value);
    bool GetItemMoveModeEnabled() const { return FItemMoveEnabled; }
    void SetItemMoveModeEnabled(bool Value);
    uint8_t GetDecimalNum() const { return FDecimalNum; }
    virtual void SetDecimalNum(uint8_t Value);
    bool GetCheckEnabledState() const { return FCheckEnabledState; }
    void SetCheckEnabledState(bool Value) { FCheckEnabledState = Value; }
    TBaseTableImageIndexes& ImageIndexes() { return FModel->Images; }
    // Enabled state of the control; ignored while CheckEnabledState is on and no rows are bound.
    void SetListEnabled(bool Value);

    void CheckedAll() override;
    void UnCheckedAll() override;
    void InvertChecked() override;
    void UpdateEditModePopupMenuItems() override;
    void EditModeMenuItemClick(QAction* Item) override;

    // The default columns a newly placed list receives.
    virtual void CreateDefaultColumns();

protected:
    TCustomBaseTableListView(QWidget* Parent, TBaseTableListModel* Model);

    // For subclasses with their own kind of not-valid settings (made with this list as owner).
    void ReplaceValueValidSettings(std::unique_ptr<TCustomBaseTLVShowValueValidSettings> Value);
    // For subclasses: binds a row list directly (none: unbinds).
    void SetBaseTableItems(TBaseTableItems* Value);
    // A column by the model's tag: appended (or moved) through the base and tagged in the model.
    int AddTaggedColumn(int Tag, const QString& Caption, int Width, int MinWidth, bool AutoSize, int Index = -1);
    void RebuildRows();
    int SelectedRow() const;
    int FocusedRow() const;
    void CopySelectionToItems();
    virtual void ApplyEditModeOnAccessSettings();
    virtual void ModelChanged();

    void CreateEditModePopupMenuItems() override;
    void ItemCheckedChanged(int Row) override;
    void DoEditItem() override { }
    void DoAddNewItem() override { }
    void DoInsertNewItem() override { }
    void DoDelItems() override;
    void DoDelItemsContents() override;
    void DoDelEmptyItems() override;
    void DoRenumbering() override;
    void DoLoadFromFile() override { }
    void DoSaveToFile() override { }
    bool HasItemSearchKeys() const override { return true; }
    QString ItemSearchKey(int Row) const override;
    QPixmap RowImage(int Row) const override;
    void ValueValidSettingsChanged() override;
    void paintEvent(QPaintEvent* Event) override;

    QString FFormatSettings = QStringLiteral("%0.2f");

public:
    // A new, empty holder of the list's model type, for a caller that has none; the list does not use it.
    TOwnedObject<TBaseTableHolder> CreateDefaultHolder() const;

private:
    // The link the list registers on its table holder, and the list's own not-valid display settings.
    std::unique_ptr<TBaseTableEventLinks> CreateHolderEventLink();
    std::unique_ptr<TCustomBaseTLVShowValueValidSettings> CreateValueValidVisibilitySettings();
    void BindLink(TBaseTableItems* Items);
    void UnbindLink(TBaseTableItems* Items);
    void HolderRemoved();
    // A row list freed elsewhere: forget it and show no rows.
    bool DropVanishedItems();
    void MoveFocusedRow(bool Up);
    void ApplyMoveItemsVisibility();
    void FollowItemSelection(TBaseTableItem* Item);

    TBaseTableListModel* FModel;
    TEditModeOnAccessSettings FEditModeOnAccessSettings;
    std::unique_ptr<TBaseTableEventLinks> FLink;
    std::unique_ptr<TComponentWatch<TBaseTableHolder>> FHolder;
    TWeakRef<TBaseTableItems> FDirectItems;
    bool FDirectBound = false;
    std::unique_ptr<TCustomBaseTLVShowValueValidSettings> FValueValidSettings;
    bool FStatusColumnOn = false;
    int FStatusColumnIndex = -1;
    bool FShowRenumberingMenu = false;
    uint8_t FDecimalNum = 2;
    bool FItemMoveEnabled = false;
    bool FCheckEnabledState = true;
};
