/*
 * Shows the parameters of a holder as rows of a tree and lets the user tick, edit and reset them.
 * An event link registered with the holder's parameters drives the display: list changes rebuild
 * the tree, and a change of one item rewrites its row. Ticks go back from the row to the item.
 * FUpdating is raised while code writes rows or ticks, so that the two directions do not trigger
 * each other. Rows hold no item pointer; ItemOf and RowOf translate through the parameter number
 * in the key column.
 */
#include "devicewindows/TParameterList_Frame.h"
#include "ui_TParameterList_Frame.h"

#include "devicewindows/ParameterTreeRows.h"
#include "devicewindows/TEditParameterForm.h"
#include "devicewindows/TParameterListActions.h"
#include "devicewindows/rules/ParameterRows.h"
#include "params/ParameterContainerTypes.h"
#include "params/TParameterHolder.h"
#include "params/TParameterHolderEventLinks.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/UserDialogs.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

namespace {

// Small drawn status pictures by index: 0 none, 1 note, 2 ok, 3 missing, 5 error, 7 locked, 8 saved.
QColor ParameterListImageColor(int Index)
{
    // An index without a colour, such as 0 or 4, gives an invalid QColor, which StatusImage turns
    // into an empty icon.
    switch (Index) {
    case 1:
        return QColor(0x30, 0x70, 0xD0);
    case 2:
    case 8:
        return QColor(0x20, 0xA0, 0x20);
    case 3:
        return QColor(0x90, 0x90, 0x90);
    case 5:
        return QColor(0xD0, 0x20, 0x20);
    case 7:
        return QColor(0xD0, 0x90, 0x10);
    default:
        return {};
    }
}

} // namespace

TParameterList_Frame::TParameterList_Frame(QWidget* Parent)
    : QWidget(Parent)
    , TComponent(nullptr)
    , Action_SaveToFile(new QAction(tr("Save to file..."), this))
    , Action_LoadFromFile(new QAction(tr("Load from file..."), this))
    , Action_GroupView(new QAction(tr("Group view On"), this))
    , FHolderLink(std::make_unique<TParameterHolderEventLinks>())
{
    setObjectName(QStringLiteral("TParameterList_Frame"));
    Ui::TParameterList_Frame ui;
    ui.setupUi(this);
    ParameterListView = ui.ParameterListView;
    FActions = new TParameterListActions(ParameterListView, this);
    Action_SaveToFile->setObjectName(QStringLiteral("Action_SaveToFile"));
    Action_LoadFromFile->setObjectName(QStringLiteral("Action_LoadFromFile"));
    Action_GroupView->setObjectName(QStringLiteral("Action_GroupView"));
    Action_GroupView->setCheckable(true);
    // Set before toggled is connected, so the starting state causes no rebuild.
    Action_GroupView->setChecked(FGroupViewMode);
    FActions->Menu()->addAction(Action_GroupView);
    FActions->Menu()->addSeparator();
    FActions->Menu()->addAction(Action_SaveToFile);
    FActions->Menu()->addAction(Action_LoadFromFile);
    FActions->OnEditParameters = [this] { EditSelectedParameter(); };
    FActions->OnSetToDefaultValue = [this] { ResetSelectedParameter(true); };
    FActions->OnSetToLastValue = [this] { ResetSelectedParameter(false); };
    connect(Action_GroupView, &QAction::toggled, this, [this](bool On) { SetGroupViewMode(On); });
    // The filter sees the tree's key presses before the tree does, so the edit key opens the
    // editor instead of the tree's own handling.
    ParameterListView->installEventFilter(this);
    SetupParameterTree(ParameterListView, tr("Units"), 80);
    FHolderLink->SetOnChanged([this](TObject*) { RebuildList(); });
    FHolderLink->SetOnEndUpdate([this](TObject*) { RebuildList(); });
    FHolderLink->SetOnAddItem([this](TObject*, int32_t, TParameterItem*) { RebuildList(); });
    // A changed item may no longer pass the filter, and then its row has to go through a rebuild.
    // Otherwise the row is rewritten in place, which keeps the current row and the scroll
    // position.
    FHolderLink->SetOnItemChanged([this](TObject*, int32_t, TParameterItem* Item) {
        if (FUpdating || !Item)
            return;
        QTreeWidgetItem* row = RowOf(Item->GetParameterNumberID());
        if (row && !RowShown(*Item))
            RebuildList();
        else if (row)
            WriteRow(row, *Item);
    });
    connect(ParameterListView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Row, int Column) {
        // itemChanged also fires for texts, icons and flags written by WriteRow. Only the caption
        // column carries the check box, and FUpdating sorts out the writes made by code.
        if (Column == ColCaption && !FUpdating)
            RowCheckChanged(Row);
    });
    connect(ParameterListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelectedParameter(); });
    connect(ParameterListView, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
    UpdateActions();
}

TParameterList_Frame::~TParameterList_Frame()
{
    // The link must be unregistered while FHolderLink still exists; members are destroyed only
    // after this body has run. The tree is still there too, as child widgets go with the QWidget
    // base.
    SetParameterHolder(nullptr);
}

void TParameterList_Frame::SetParameterHolder(TParameterHolder* Value)
{
    if (Value == FParameterHolder)
        return;
    // Done while FParameterHolder still names the old holder; afterwards its parameters could no
    // longer be reached to remove the link.
    if (FParameterHolder)
        FParameterHolder->GetParameters()->UnRegisterLink(FHolderLink.get());
    ReplaceWatched(FParameterHolder, Value);
    if (Value)
        Value->GetParameters()->RegisterLink(FHolderLink.get());
    RebuildList();
}

void TParameterList_Frame::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // The holder is going away, so the pointer is dropped before the tree and the actions are
    // updated; from then on ItemOf returns null.
    if (Operation == TOperation::opRemove && AComponent == FParameterHolder) {
        FParameterHolder = nullptr;
        ParameterListView->clear();
        UpdateActions();
    }
}

void TParameterList_Frame::SetUserSecurityLevel(uint8_t Value)
{
    if (Value == FUserSecurityLevel)
        return;
    FUserSecurityLevel = Value;
    RebuildList();
}

void TParameterList_Frame::SetParametersEditable(bool Value)
{
    FParametersEditable = Value;
    ParametersEditableChanged(Value);
}

void TParameterList_Frame::SetGroupViewMode(bool Value)
{
    if (Value == FGroupViewMode)
        return;
    // Stored before the action is updated: setChecked emits toggled, which calls this method
    // again, and the equal value ends that second call.
    FGroupViewMode = Value;
    Action_GroupView->setChecked(Value);
    RebuildList();
}

void TParameterList_Frame::SetShowStatesImages(bool Value)
{
    if (Value == FShowStatesImages)
        return;
    FShowStatesImages = Value;
    RebuildList();
}

int TParameterList_Frame::AktParameterNum() const
{
    // Counts the parameter rows shown, not the items of the holder, so filtered items are left
    // out.
    return FParameterHolder ? static_cast<int>(ParameterTreeRows(ParameterListView).size()) : 0;
}

QIcon TParameterList_Frame::StatusImage(int Index)
{
    const QColor color = ParameterListImageColor(Index);
    if (!color.isValid())
        return {};
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(color.darker(150));
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(picture);
}

// ---- Rows ----

void TParameterList_Frame::RebuildList()
{
    // Creating rows sets their check boxes, and each would otherwise reach RowCheckChanged as if
    // the user had ticked it.
    FUpdating = true;
    ParameterListView->clear();
    TParameterItems* items = FParameterHolder ? FParameterHolder->GetParameters() : nullptr;
    for (int i = 0; items && i < items->Count(); ++i) {
        TParameterItem* item = items->GetItem(i);
        // Shown items get their index in the holder's list, not their row position, and the rest
        // keep -1. With three items of which the second is hidden, the result is 0, -1, 2.
        item->SetIndexID_SetByUser(-1);
        if (!RowShown(*item))
            continue;
        const TParameterRow cells = ParameterRowOf(*item, FUserSecurityLevel);
        QTreeWidgetItem* row = AddParameterTreeRow(ParameterListView, cells.Group, FGroupViewMode, item->GetChecked());
        WriteRow(row, *item);
        item->SetIndexID_SetByUser(i);
    }
    ParameterListView->expandAll();
    FUpdating = false;
    UpdateActions();
}

bool TParameterList_Frame::RowShown(const TParameterItem& Item) const
{
    // The callback can only hide more rows; it cannot bring back one that the security level
    // leaves out. Without a callback nothing more is hidden.
    return ParameterRowListed(Item, FUserSecurityLevel) && !(RowHidden && RowHidden(Item));
}

void TParameterList_Frame::WriteRow(QTreeWidgetItem* Row, const TParameterItem& Item)
{
    const TParameterRow cells = ParameterRowOf(Item, FUserSecurityLevel);
    const TParameterListStatus status = ParameterListStatusOf(Item.GetStatusIndex(), Item.GetStatus());
    // RebuildList calls this with the flag already raised. Restoring the earlier value instead of
    // clearing it keeps the rest of the rebuild silent.
    const bool wasUpdating = FUpdating;
    FUpdating = true;
    Row->setText(ColCaption, cells.Caption);
    Row->setToolTip(ColCaption, cells.Caption);
    // A file's value that no number stands for shows as the file wrote it.
    Row->setText(ColValue, Item.GetValueUnusable() ? Item.GetUnusableValueText() : cells.Value);
    Row->setText(ColUnit, cells.Unit);
    Row->setText(ColStatus, status.Text);
    Row->setToolTip(ColStatus, status.Text);
    Row->setText(ColReadOnly, cells.ReadOnly);
    Row->setText(ColChanged, cells.Changed);
    Row->setText(ColKey, cells.Key);
    Row->setCheckState(ColCaption, Item.GetChecked() ? Qt::Checked : Qt::Unchecked);
    // A row that can never be applied shows its box, but the user cannot tick it.
    Row->setFlags(
        ParameterRowCheckable(Item) ? Row->flags() | Qt::ItemIsUserCheckable : Row->flags() & ~Qt::ItemIsUserCheckable);
    // The picture index is stored even when pictures are switched off, so it can be read from the
    // row either way.
    Row->setData(ColStatus, Qt::UserRole, status.ImageIndex);
    Row->setIcon(ColCaption, FShowStatesImages ? StatusImage(status.ImageIndex) : QIcon());
    // Any status text counts as an error except an empty one and these three. The comparison is
    // exact, including case.
    const bool error = !status.Text.isEmpty() && status.Text != QLatin1String("OK!")
        && status.Text != QLatin1String("Ok") && status.Text != QLatin1String("Ok - saved");
    // Reads back the changed column, so it has to follow the setText calls above.
    StyleParameterRow(
        Row, error, !Row->text(ColChanged).isEmpty(), Item.GetParamGroup() == TParamItemBesorolasType::pt_Service);
    FUpdating = wasUpdating;
}

TParameterItem* TParameterList_Frame::ItemOf(const QTreeWidgetItem* Row) const
{
    if (!Row || !FParameterHolder)
        return nullptr;
    return FParameterHolder->GetParameters()->GetItemByPID(ParameterRowNumber(Row->text(ColKey)));
}

bool TParameterList_Frame::RowEditable(const QTreeWidgetItem* Row) const
{
    const TParameterItem* item = ItemOf(Row);
    return item && ParameterRowCheckable(*item);
}

void TParameterList_Frame::RowCheckChanged(QTreeWidgetItem* Row)
{
    TParameterItem* item = ItemOf(Row);
    if (!item)
        return;
    // The flags already keep the user from ticking such a row, but a check state set in another
    // way also emits itemChanged and arrives here.
    if (!RowEditable(Row)) {
        // A parameter that cannot be applied (the device type lacks it, it is read-only, the user's level
        // does not allow writing it) cannot be chosen: the tick is taken back.
        FUpdating = true;
        Row->setCheckState(ColCaption, item->GetChecked() ? Qt::Checked : Qt::Unchecked);
        FUpdating = false;
        return;
    }
    // Writing the tick to the item can come back through the link as an item change; the flag
    // makes that handler skip it, since the row already shows the new state.
    FUpdating = true;
    item->SetChecked(Row->checkState(ColCaption) == Qt::Checked);
    FUpdating = false;
    UpdateActions();
    if (OnCheckChanged)
        OnCheckChanged();
}

// Has to run after anything that alters rows, ticks or the current row. Saving needs at least one
// ticked row, while the edit entries depend on the current row alone, ticked or not.
void TParameterList_Frame::UpdateActions()
{
    bool anyChecked = false;
    for (QTreeWidgetItem* row : ParameterTreeRows(ParameterListView))
        anyChecked = anyChecked || row->checkState(ColCaption) == Qt::Checked;
    Action_SaveToFile->setEnabled(anyChecked);
    const QTreeWidgetItem* current = ParameterListView->currentItem();
    // The key test excludes rows without a parameter number before RowEditable looks the item up.
    const bool editable = FParametersEditable && current && !current->text(ColKey).isEmpty() && RowEditable(current);
    FActions->UpdateEnabled(AktParameterNum() > 0, editable);
}

// ---- Editing ----

bool TParameterList_Frame::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == ParameterListView && IsParameterEditKey(Event)) {
        EditSelectedParameter();
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

// The common gate for editing and resetting. It returns null silently when editing is off or the
// current row has no parameter, and with a warning when the parameter itself may not be changed.
// Double click and the edit key do not pass through the menu's enabled state, so the checks are
// repeated here.
TParameterItem* TParameterList_Frame::EditableSelectedItem()
{
    if (!FParametersEditable)
        return nullptr;
    QTreeWidgetItem* row = ParameterListView->currentItem();
    TParameterItem* item = ItemOf(row);
    if (!item)
        return nullptr;
    if (!RowEditable(row) || !item->IsEditableMe(FUserSecurityLevel) || item->GetReadOnlyParameter()) {
        UserDialogs().MessageDlg(ParameterNotEditableText(*item), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return nullptr;
    }
    return item;
}

void TParameterList_Frame::ResetSelectedParameter(bool ToDefault)
{
    TParameterItem* item = EditableSelectedItem();
    if (!item)
        return;
    if (ToDefault)
        item->ResetValueDefault();
    else
        item->ResetValueToLastOkValue();
    // Set before the row is written, because WriteRow derives the status text and picture from
    // this index.
    item->SetStatusIndex(-1);
    if (QTreeWidgetItem* row = RowOf(item->GetParameterNumberID()))
        WriteRow(row, *item);
}

void TParameterList_Frame::EditSelectedParameter()
{
    // Menu, double click and edit key all lead here; when a dialog of this frame is already open,
    // no second editor is started.
    if (RaiseOpenDialogOf(this))
        return;
    TParameterItem* item = EditableSelectedItem();
    if (!item)
        return;
    TEditParameterForm editor(this);
    editor.SetParameterItem(item);
    editor.exec();
    // The row is looked up again by number, because a rebuild during the dialog deletes all
    // earlier row objects. It can also be missing if the parameter is no longer shown.
    if (QTreeWidgetItem* again = RowOf(item->GetParameterNumberID()))
        WriteRow(again, *item);
    SetFocusParameterListView();
}

void TParameterList_Frame::SetFocusParameterListView()
{
    // Focus is left alone when the frame is hidden or disabled.
    if (isVisible() && isEnabled())
        ParameterListView->setFocus();
}

QTreeWidgetItem* TParameterList_Frame::RowOf(int Number) const
{
    return ParameterTreeRowOf(ParameterListView, Number);
}
