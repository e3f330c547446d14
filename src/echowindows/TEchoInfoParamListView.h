#pragma once
// The list of the echo information parameters of one TEchoMapInfoParameters holder ("Pnn - name", value,
// unit, state image). Rows the user may not read stay empty and editing follows the user's write rights,
// both judged by the level the holder carries; the rows come from TEchoInfoParamRowsModel.

#include "echowindows/TMyCustomListViewV2.h"
#include "echowindows/rules/TShowValueValidSettings.h"
#include "platform/OwnedObject.h"

#include <functional>
#include <memory>

class TEchoInfoParamRowsModel;
class TEchoMapInfoParameters;
class TEchoMapInfoParamItem;

// (Sender, the parameter, ModifySuccess): the host edits a free-standing copy and reports success.
using TEchoInfoParamLVItemModifyEvent
    = std::function<void(QObject* Sender, TEchoMapInfoParamItem* Item, bool& ModifySuccess)>;

class TCustomBaseEchoInfoParamListView : public TMyCustomListViewV2, private IValueValidSettingsOwner {
    Q_OBJECT
public:
    enum : int { NameColumnTag = 1001, ValueColumnTag = 1002, UnitColumnTag = 1003 };

    explicit TCustomBaseEchoInfoParamListView(QWidget* Parent = nullptr);
    ~TCustomBaseEchoInfoParamListView() override;

    TEchoMapInfoParameters* GetEchoInfoParamHolder() const;
    void SetEchoInfoParamHolder(TEchoMapInfoParameters* Value);
    TEchoInfoParamRowsModel* RowsModel() const { return FRows; }
    TEditModeOnAccessSettings GetEditModeOnAccessSettings() const { return FEditModeOnAccessSettings; }
    void SetEditModeOnAccessSettings(TEditModeOnAccessSettings Value);
    TCustomBaseEIPLVShowValueValidSettings* ValueValidVisibilitySettings() const { return FValueValidSettings.get(); }
    bool GetCheckUserSecurityLevel() const;
    void SetCheckUserSecurityLevel(bool Value);
    bool GetCheckEnabledState() const { return FCheckEnabledState; }
    void SetCheckEnabledState(bool Value);
    int GetDecimalNum() const;
    // Values above 9 are ignored.
    void SetDecimalNum(int Value);
    // Ignored while the enabled state is checked and no parameter list is bound.
    void SetListEnabled(bool Value);

    void CheckedAll() override;
    void UnCheckedAll() override;
    void InvertChecked() override;

    TEchoInfoParamLVItemModifyEvent OnUserEditItem;
    TEchoInfoParamLVItemModifyEvent OnUserAddItem;
    TEchoInfoParamLVItemModifyEvent OnUserInsertItem;

protected:
    void UpdateEditModePopupMenuItems() override;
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
    void DrawCellHook(
        QPainter* Painter, int Row, const QRect& BarRect, const QRect& CellRect, int Column) const override;
    int CellTextIndent(int Row, int Column) const override;
    bool HasItemSearchKeys() const override { return true; }
    QString ItemSearchKey(int Row) const override;

public:
    // A new, empty holder of the list's model type, for a caller that has none; the list does not use it.
    TOwnedObject<TEchoMapInfoParameters> CreateDefaultHolder() const;

private:
    // The list's own not-valid display settings.
    std::unique_ptr<TCustomBaseEIPLVShowValueValidSettings> CreateValueValidVisibilitySettings();
    void ValueValidSettingsChanged() override;
    void RowsRebuilt(int Row);
    int SelectedRow() const;

    TEchoInfoParamRowsModel* FRows;
    std::unique_ptr<TCustomBaseEIPLVShowValueValidSettings> FValueValidSettings;
    TEditModeOnAccessSettings FEditModeOnAccessSettings;
    bool FCheckEnabledState = true;
    int FRememberedRow = -1;
};

// The echo information parameter list the windows show: the base as it stands.
class TEchoInfoParamListView : public TCustomBaseEchoInfoParamListView {
    Q_OBJECT
public:
    using TCustomBaseEchoInfoParamListView::TCustomBaseEchoInfoParamListView;
};
