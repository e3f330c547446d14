/*
 * Shows a threshold point list as rows and carries the user's edits back to it. The points are
 * reached through FModel, so a new holder must be set in the model before Points returns its list.
 * Notices from the point list arrive through FLink and adjust the rows, the enabled state and the
 * selection, while edits go the other way through handlers the host supplies. FBoundPoints
 * remembers the list that FLink is registered on, so the link is taken off that same list.
 */
#include "echowindows/TThresholdSettingsListView.h"

#include "controls/TComponentWatch.h"
#include "echo/TThresholdSettings.h"
#include "echo/TThresholdSettingsItem.h"
#include "echo/TThresholdSettingsItems.h"
#include "echo/TThresholdSettingsItemsEventLink.h"
#include "echowindows/FreeStandingItem.h"
#include "echowindows/ListStateImages.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace {
QString ThresholdTr(const char* Text)
{
    return QCoreApplication::translate("TThresholdSettingsListView", Text);
}
} // namespace

std::unique_ptr<TThresholdSettings> TCustomBaseThresholdSettingsListView::CreateDefaultHolder() const
{
    return std::make_unique<TThresholdSettings>(nullptr);
}

std::unique_ptr<TThresholdSettingsItemsEventLink> TCustomBaseThresholdSettingsListView::CreateHolderEventLink()
{
    return std::make_unique<TThresholdSettingsItemsEventLink>(nullptr);
}

std::unique_ptr<TCustomBaseThSetLVShowValueValidSettings>
TCustomBaseThresholdSettingsListView::CreateValueValidVisibilitySettings()
{
    return std::make_unique<TCustomBaseThSetLVShowValueValidSettings>(this);
}

TCustomBaseThresholdSettingsListView::TCustomBaseThresholdSettingsListView(QWidget* Parent)
    : TMyCustomListViewV2(Parent)
    , FModel(new TThresholdSettingsListModel(this))
    , FLink(CreateHolderEventLink())
    , FHolder(std::make_unique<TComponentWatch<TThresholdSettings>>([this] { HolderRemoved(); }))
    , FValueValidSettings(CreateValueValidVisibilitySettings())
{
    setModel(FModel);
    FModel->NotValidSettings = FValueValidSettings.get();
    FLink->SetOnEnabledStateChanged([this](TObject*) {
        if (FCheckEnabledState)
            setEnabled(Points() && Points()->GetEnabled());
    });
    FLink->SetOnChanged([this](TObject*) { PointsChanged(); });
    FLink->SetOnItemChanged([this](TObject*, TThresholdSettingsItem*) { viewport()->update(); });
    FLink->SetOnSelectedItem([this](TObject*, TThresholdSettingsItem* Point) { FollowPointSelection(Point); });
    // Applied here directly because SetEditModeOnAccessSettings returns early when the value
    // equals the default.
    ApplyEditModeAccess(FEditModeOnAccessSettings);
}

TCustomBaseThresholdSettingsListView::~TCustomBaseThresholdSettingsListView()
{
    SetThresholdSettingsHolder(nullptr);
    // The settings object was created with this list as its owner, so that reference is dropped
    // before the list is gone.
    FValueValidSettings->ClearListOwner();
}

// ---- binding ----------------------------------------------------------------------------------------

TThresholdSettings* TCustomBaseThresholdSettingsListView::GetThresholdSettingsHolder() const
{
    return FHolder->Get();
}

void TCustomBaseThresholdSettingsListView::SetThresholdSettingsHolder(TThresholdSettings* Value)
{
    if (FHolder->Get() == Value)
        return;
    // The order is fixed. UnbindPoints needs the old holder still in FHolder, since it takes that
    // as the sign that the old point list may be touched. BindPoints reads the list through the
    // model, so the model has to know the new holder first.
    UnbindPoints();
    FHolder->Set(Value);
    FModel->SetHolder(Value);
    if (Value) {
        BindPoints();
        RebuildRows();
    } else {
        FModel->SetRowCount(0);
        UpdateEditModePopupMenuItems();
    }
}

void TCustomBaseThresholdSettingsListView::BindPoints()
{
    FBoundPoints = Points();
    if (FBoundPoints)
        FBoundPoints->RegisterLink(FLink.get());
}

void TCustomBaseThresholdSettingsListView::UnbindPoints()
{
    // With the holder gone its point list is gone as well, so FBoundPoints is then dropped without
    // being called.
    if (FBoundPoints && FHolder->Get())
        FBoundPoints->UnRegisterLink(FLink.get());
    FBoundPoints = nullptr;
}

void TCustomBaseThresholdSettingsListView::HolderRemoved()
{
    // The holder frees its point list with it; the link drops out of that list by itself.
    FBoundPoints = nullptr;
    FModel->SetHolder(nullptr);
    FModel->SetRowCount(0);
    UpdateEditModePopupMenuItems();
}

void TCustomBaseThresholdSettingsListView::RebuildRows()
{
    TThresholdSettingsItems* points = Points();
    FModel->SetRowCount(points ? points->Count() : 0);
    viewport()->update();
    if (FModel->rowCount() > 0) {
        const QModelIndex first = FModel->index(0, 0);
        selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(first);
    }
    UpdateEditModePopupMenuItems();
}

void TCustomBaseThresholdSettingsListView::PointsChanged()
{
    // The row is kept by its number, not by its point, and is read first because changing the row
    // count can move the current index. If row 3 was current and three points remain, 3 is not
    // below 3 and no row is selected here.
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    TThresholdSettingsItems* points = Points();
    FModel->SetRowCount(points ? points->Count() : 0);
    FModel->InvalidateRows();
    if (current >= 0 && current < FModel->rowCount())
        selectionModel()->setCurrentIndex(
            FModel->index(current, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    UpdateEditModePopupMenuItems();
}

void TCustomBaseThresholdSettingsListView::FollowPointSelection(TThresholdSettingsItem* Point)
{
    if (!Point)
        return;
    const int row = Point->GetIndex();
    if (row < 0 || row >= FModel->rowCount())
        return;
    if (isVisible())
        setFocus();
    SetItemSelected(row, Point->GetSelected());
    // SetItemSelected has already set the selection, so NoUpdate moves the current row without
    // dropping other selected rows. A deselected point leaves the current row where it is.
    if (Point->GetSelected())
        selectionModel()->setCurrentIndex(FModel->index(row, 0), QItemSelectionModel::NoUpdate);
}

// ---- settings ---------------------------------------------------------------------------------------

void TCustomBaseThresholdSettingsListView::SetShowColumnsSettings(TShowColumnsSettings Value)
{
    if (FModel->ShowColumnsSettings == Value)
        return;
    FModel->ShowColumnsSettings = Value;
    RearrangeColumns();
    viewport()->update();
}

void TCustomBaseThresholdSettingsListView::SetShowNotValid(bool Value)
{
    if (FModel->ShowNotValid == Value)
        return;
    FModel->ShowNotValid = Value;
    FModel->InvalidateRows();
    viewport()->update();
}

void TCustomBaseThresholdSettingsListView::SetCheckEnabledState(bool Value)
{
    if (FCheckEnabledState == Value)
        return;
    FCheckEnabledState = Value;
    viewport()->update();
}

void TCustomBaseThresholdSettingsListView::SetEnabledValueStr(const QString& Value)
{
    if (FModel->EnabledValueStr == Value)
        return;
    FModel->EnabledValueStr = Value;
    viewport()->update();
}

void TCustomBaseThresholdSettingsListView::SetDisabledValueStr(const QString& Value)
{
    if (FModel->DisabledValueStr == Value)
        return;
    FModel->DisabledValueStr = Value;
    viewport()->update();
}

void TCustomBaseThresholdSettingsListView::SetDecimalNum(uint8_t Value)
{
    // More than nine decimals are refused and the old format stays. A value of 2 gives the format
    // "%0.2f".
    if (Value > 9)
        return;
    FDecimalNum = Value;
    FModel->FormatSettings = QStringLiteral("%0.") + QString::number(Value) + QStringLiteral("f");
    viewport()->update();
}

void TCustomBaseThresholdSettingsListView::SetEditModeOnAccessSettings(TEditModeOnAccessSettings Value)
{
    if (FEditModeOnAccessSettings == Value)
        return;
    FEditModeOnAccessSettings = Value;
    ApplyEditModeAccess(Value);
}

void TCustomBaseThresholdSettingsListView::SetValueValidVisibilitySettings(
    const TCustomBaseThSetLVShowValueValidSettings* Value)
{
    // The values go into the list's own object, because the model holds a pointer to that one.
    // Null and the object itself, which the getter hands out, are ignored.
    if (Value && Value != FValueValidSettings.get())
        FValueValidSettings->Assign(const_cast<TCustomBaseThSetLVShowValueValidSettings*>(Value));
}

void TCustomBaseThresholdSettingsListView::ValueValidSettingsChanged()
{
    viewport()->update();
}

void TCustomBaseThresholdSettingsListView::changeEvent(QEvent* Event)
{
    // Only the control's own flag counts; a parent's Enabled reaches the list as it is.
    if (Event->type() == QEvent::EnabledChange && !FRestoringEnabled) {
        const bool own = !testAttribute(Qt::WA_Disabled);
        if (own != FOwnEnabled) {
            // Without points the change is undone: with FOwnEnabled true, a setEnabled(false) is
            // answered by setEnabled(true). That call sends another EnabledChange at once, and
            // FRestoringEnabled keeps the nested event from being handled as a new request.
            if (FCheckEnabledState && !Points()) {
                FRestoringEnabled = true;
                setEnabled(FOwnEnabled);
                FRestoringEnabled = false;
            } else {
                FOwnEnabled = own;
            }
        }
    }
    TMyCustomListViewV2::changeEvent(Event);
}

// ---- columns ----------------------------------------------------------------------------------------

int TCustomBaseThresholdSettingsListView::AddTaggedColumn(int Tag, int Index)
{
    const TListColumnSpec* spec = ThresholdListColumnSpec(Tag);
    if (!spec)
        return -1;
    const int column = AddColumn(Tag, ThresholdTr(spec->Caption), spec->Width, spec->MinWidth, spec->AutoSize, Index);
    if (column >= 0)
        FModel->SetColumnTag(column, Tag);
    return column;
}

void TCustomBaseThresholdSettingsListView::CreateDefaultColumns()
{
    for (const TListColumnSpec& spec : ThresholdListColumnSpecs())
        if (ThresholdColumnShown(spec.Tag, FModel->ShowColumnsSettings))
            AddTaggedColumn(spec.Tag);
}

void TCustomBaseThresholdSettingsListView::RearrangeColumns()
{
    std::vector<int> current;
    for (int visual = 0; visual < header()->count(); ++visual)
        current.push_back(ColumnTag(header()->logicalIndex(visual)));
    const std::vector<int> wanted = RearrangedThresholdColumns(current, FModel->ShowColumnsSettings);
    // Surplus columns go first so that positions count just the columns that stay. The missing
    // ones are then added from left to right: with A, B, C shown and A, D, C wanted, B is deleted,
    // A is found, D is added at index 1 and C is found. Columns already present are not moved.
    for (int tag : current)
        if (std::find(wanted.begin(), wanted.end(), tag) == wanted.end())
            DeleteColumnByTag(tag);
    for (size_t position = 0; position < wanted.size(); ++position)
        if (FindColumnByTag(wanted[position]) < 0)
            AddTaggedColumn(wanted[position], static_cast<int>(position));
}

// ---- menu and operations ----------------------------------------------------------------------------

int TCustomBaseThresholdSettingsListView::SelectedRow() const
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return -1;
    // The current row wins if it is part of the selection: with rows 2 and 5 selected, a current
    // row 5 gives 5, while a current row 7 gives the first entry of SelectedRows.
    if (currentIndex().isValid() && rows.contains(currentIndex().row()))
        return currentIndex().row();
    return rows.first();
}

void TCustomBaseThresholdSettingsListView::UpdateEditModePopupMenuItems()
{
    TThresholdListMenuState state;
    state.EditModeOn = GetEditModeOn();
    state.Bound = Points() != nullptr;
    state.PointCount = Points() ? Points()->Count() : 0;
    state.RowSelected = SelectedRow() >= 0;
    state.FileModes = FileModes();
    state.Access = FEditModeOnAccessSettings;
    // The rules work on a plain snapshot of the list's state. An empty result means the whole edit
    // menu is disabled; otherwise the tags it names are set one by one.
    const auto enabling = ThresholdListMenuEnabling(state);
    if (enabling.empty()) {
        DisableEditModeMenuItems();
        return;
    }
    for (const auto& [tag, enabled] : enabling)
        SetEditModeMenuItemEnabled(tag, enabled);
}

void TCustomBaseThresholdSettingsListView::DoEditItem()
{
    const int row = SelectedRow();
    TThresholdSettingsItem* point = FModel->PointAt(row);
    if (!GetEditModeOn() || !point || !OnUserEditItem)
        return;
    bool success = false;
    // In online mode the handler works on the point itself, so nothing has to be copied back and
    // success is not looked at.
    if (FOnlineValueEditModeOn) {
        OnUserEditItem(nullptr, point, success, FModel->ShowColumnsSettings);
        return;
    }
    // Otherwise the handler gets a copy, and the real point changes in one Assign on success; a
    // cancelled edit leaves it untouched.
    TOwnedObject<TThresholdSettingsItem> copy = NewFreeStandingItem<TThresholdSettingsItem>();
    copy->Assign(point);
    OnUserEditItem(nullptr, copy.get(), success, FModel->ShowColumnsSettings);
    if (success)
        point->Assign(copy.get());
}

void TCustomBaseThresholdSettingsListView::DoAddNewItem()
{
    TThresholdSettingsItems* points = Points();
    if (!GetEditModeOn() || !points || !OnUserAddItem)
        return;
    // The handler fills a point that belongs to no list, so a refused one leaves the list
    // unchanged and is released on return.
    TOwnedObject<TThresholdSettingsItem> point = NewFreeStandingItem<TThresholdSettingsItem>();
    bool success = false;
    OnUserAddItem(nullptr, point.get(), success, FModel->ShowColumnsSettings);
    if (success)
        points->AddFromOtherItem(point.get());
}

void TCustomBaseThresholdSettingsListView::DoInsertNewItem()
{
    TThresholdSettingsItems* points = Points();
    const int row = SelectedRow();
    // Without a selected row there is no place to insert at, so the request becomes an add.
    // DoAddNewItem repeats the edit mode and list checks itself.
    if (!GetEditModeOn() || !points || row < 0) {
        DoAddNewItem();
        return;
    }
    if (!OnUserInsertItem)
        return;
    TOwnedObject<TThresholdSettingsItem> point = NewFreeStandingItem<TThresholdSettingsItem>();
    bool success = false;
    OnUserInsertItem(nullptr, point.get(), success, FModel->ShowColumnsSettings);
    if (success)
        points->InsertNewItem(
            row, point->GetTSItemID(), point->GetEnabled(), point->GetCaptionName(), point->GetThGroupID());
}

void TCustomBaseThresholdSettingsListView::DoDelItems()
{
    TThresholdSettingsItems* points = Points();
    if (!GetEditModeOn() || !points)
        return;
    // DelAllSelectedItems works from the flags in the points, so the view's selection is copied
    // into them first, and the flags of unselected rows are cleared so that those points stay. The
    // rows are read before the loop because SetSelected can come back through FollowPointSelection
    // and change the selection in the view.
    const QList<int> selected = SelectedRows();
    for (int row = 0; row < FModel->rowCount(); ++row)
        if (TThresholdSettingsItem* point = points->GetItem(row))
            point->SetSelected(selected.contains(row));
    points->DelAllSelectedItems();
}

void TCustomBaseThresholdSettingsListView::ItemCheckedChanged(int Row)
{
    const bool checked = IsItemChecked(Row);
    ListItemUpdate(FModel->PointAt(Row), [checked](TThresholdSettingsItem& Point) { Point.SetEnabled(checked); });
}

QString TCustomBaseThresholdSettingsListView::ItemSearchKey(int Row) const
{
    // Rows are searched by the point's GetTSItemID number and not by its caption name.
    return ListItemNumberKey(FModel->PointAt(Row), &TThresholdSettingsItem::GetTSItemID);
}

QPixmap TCustomBaseThresholdSettingsListView::RowImage(int Row) const
{
    return ListRowStateImage(*FModel, Row);
}
