#pragma once
// The parameter list of the offline parameter-set editor: one row per parameter of the older model
// visible at the user level, with a status text and status image per row, grouped by class, check boxes
// that mark the items to save, and editing through the item editor. The list is the form
// TParameterList_Frame.ui; its columns, rows and pop-up actions are made in code.

#include "platform/TComponent.h"

#include <QIcon>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class TParameterListActions;
class QTreeWidget;
class QTreeWidgetItem;
class TParameterHolder;
class TParameterHolderEventLinks;
class TParameterItem;

class TParameterList_Frame : public QWidget, public TComponent {
    Q_OBJECT
public:
    enum TListColumn { ColCaption, ColValue, ColUnit, ColStatus, ColReadOnly, ColChanged, ColKey };

    explicit TParameterList_Frame(QWidget* Parent = nullptr);
    ~TParameterList_Frame() override;

    TParameterHolder* GetParameterHolder() const { return FParameterHolder; }
    void SetParameterHolder(TParameterHolder* Value);
    uint8_t GetUserSecurityLevel() const { return FUserSecurityLevel; }
    void SetUserSecurityLevel(uint8_t Value);
    bool GetParametersEditable() const { return FParametersEditable; }
    void SetParametersEditable(bool Value);
    bool GetGroupViewMode() const { return FGroupViewMode; }
    void SetGroupViewMode(bool Value);
    bool GetShowStatesImages() const { return FShowStatesImages; }
    void SetShowStatesImages(bool Value);
    int AktParameterNum() const;

    void RebuildList();
    QTreeWidgetItem* RowOf(int Number) const;
    // The status image of a row (index of the status table).
    static QIcon StatusImage(int Index);
    void EditSelectedParameter();
    // "Set to default value" and "Set to last value" on the selected row's parameter.
    void ResetSelectedParameter(bool ToDefault);
    void SetFocusParameterListView();

    QTreeWidget* List() const { return ParameterListView; }
    QAction* Action_SaveToFile;
    QAction* Action_LoadFromFile;
    QAction* Action_GroupView;
    // The pop-up menu with the selection and edit commands.
    TParameterListActions* Actions() const { return FActions; }

    // After the frame's own handling of a changed check box.
    std::function<void()> OnCheckChanged;
    // A row the host keeps out of the list, whatever the item says (none when unset); RebuildList after
    // changing what it answers.
    std::function<bool(const TParameterItem&)> RowHidden;

protected:
    virtual void ParametersEditableChanged(bool) { }
    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void WriteRow(QTreeWidgetItem* Row, const TParameterItem& Item);
    // Whether Item has a row: listed at the user level and not hidden by the host.
    bool RowShown(const TParameterItem& Item) const;
    TParameterItem* ItemOf(const QTreeWidgetItem* Row) const;
    bool RowEditable(const QTreeWidgetItem* Row) const;
    void RowCheckChanged(QTreeWidgetItem* Row);
    void UpdateActions();
    // The selected row's item when the user may change it; otherwise null (after the warning, if any).
    TParameterItem* EditableSelectedItem();

    QTreeWidget* ParameterListView = nullptr;
    TParameterListActions* FActions = nullptr;
    TParameterHolder* FParameterHolder = nullptr;
    std::unique_ptr<TParameterHolderEventLinks> FHolderLink;
    uint8_t FUserSecurityLevel = 17;
    bool FParametersEditable = true;
    bool FGroupViewMode = true;
    bool FShowStatesImages = false;
    bool FUpdating = false;
};
