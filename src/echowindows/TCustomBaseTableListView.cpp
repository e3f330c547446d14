/*
 * Shows a table of items as list rows and carries edits back to it. The table comes from a holder
 * or is bound directly, and the holder takes precedence. One event link is registered with
 * whichever is bound; its callbacks, set in the constructor, refresh rows, repaint, or follow
 * selection and enabled state. Edit commands act only in edit mode: deletions first copy the
 * view's selection into the items, then the table does the work. Menu entries depend on the access
 * settings and the table's state, so they are updated after rows change.
 */
#include "echowindows/TCustomBaseTableListView.h"

#include "controls/TComponentWatch.h"
#include "echowindows/ListStateImages.h"
#include "foundation/TBaseTableEventLinks.h"
#include "foundation/TBaseTableHolder.h"
#include "foundation/TBaseTableItem.h"
#include "foundation/TBaseTableItems.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace {
// Names the translation context explicitly, since a free function has no tr() of its own class.
QString TableTr(const char* Text)
{
    return QCoreApplication::translate("TCustomBaseTableListView", Text);
}

// Moving up and down are not in the default set, so those two entries stay hidden until the
// settings include them.
TEditModeOnAccessSettings DefaultTableAccess()
{
    using A = TEditModeOnAccessSetting;
    return { A::emas_EditItem, A::emas_AddNewItem, A::emas_InsertNewItem, A::emas_DelItems, A::emas_DelItemsContents,
        A::emas_DelEmptyItems, A::emas_SelectAll, A::emas_DeSelectAll, A::emas_SelectInvert };
}
} // namespace

TCustomBaseTableListView::TCustomBaseTableListView(QWidget* Parent)
    : TCustomBaseTableListView(Parent, new TBaseTableListModel)
{
}

TCustomBaseTableListView::TCustomBaseTableListView(QWidget* Parent, TBaseTableListModel* Model)
    : TMyCustomListViewV2(Parent)
    , FModel(Model)
    , FEditModeOnAccessSettings(DefaultTableAccess())
    , FLink(CreateHolderEventLink())
    , FHolder(std::make_unique<TComponentWatch<TBaseTableHolder>>([this] { HolderRemoved(); }))
    , FValueValidSettings(CreateValueValidVisibilitySettings())
{
    // As the model's parent, the view deletes it, including one passed in by a derived class.
    FModel->setParent(this);
    setModel(FModel);
    FLink->SetOnEnabledStateChanged([this](TObject*) {
        // With FCheckEnabledState off, the list does not follow the table's enabled state at all.
        if (!FCheckEnabledState)
            return;
        TBaseTableHolder* holder = FHolder->Get();
        // The holder's state counts before that of the items. With neither bound, the list is
        // disabled.
        const bool enabled = holder ? holder->GetEnabled() : (Items() && Items()->GetEnabled());
        setEnabled(enabled);
    });
    FLink->SetOnChanged([this](TObject*) { ModelChanged(); });
    // A changed item leaves the number of rows alone, so a repaint is enough.
    FLink->SetOnItemChanged([this](TObject*, TBaseTableItem*) { viewport()->update(); });
    FLink->SetOnItemSelected([this](TObject*, TBaseTableItem* Item) { FollowItemSelection(Item); });
    // The move items exist only now that this class's menu override can run.
    CreateEditModePopupMenuItems();
    // Needs the menu entries created just before, because it sets their visibility.
    ApplyEditModeOnAccessSettings();
}

TCustomBaseTableListView::~TCustomBaseTableListView()
{
    // Both bindings are released while FLink still exists, so that neither the holder nor the
    // table keeps a pointer to a destroyed link.
    SetBaseTableHolder(nullptr);
    SetBaseTableItems(nullptr);
    FValueValidSettings->ClearListOwner();
}

// ---- binding ----------------------------------------------------------------------------------------

TBaseTableHolder* TCustomBaseTableListView::GetBaseTableHolder() const
{
    return FHolder->Get();
}

TBaseTableItems* TCustomBaseTableListView::Items() const
{
    // While a holder is set its table is the answer even when that is null. The directly bound
    // table is used only without a holder.
    if (TBaseTableHolder* holder = FHolder->Get())
        return holder->GetBaseTableItems();
    return FDirectItems.Get();
}

void TCustomBaseTableListView::BindLink(TBaseTableItems* Items)
{
    if (Items)
        Items->RegisterLink(FLink.get());
}

void TCustomBaseTableListView::UnbindLink(TBaseTableItems* Items)
{
    if (Items)
        Items->UnRegisterLink(FLink.get());
}

void TCustomBaseTableListView::SetBaseTableHolder(TBaseTableHolder* Value)
{
    if (FHolder->Get() == Value)
        return;
    // The link leaves the old holder before the new one is stored, so that it is not registered
    // with both.
    if (TBaseTableHolder* old = FHolder->Get())
        old->UnRegisterLink(FLink.get());
    FHolder->Set(Value);
    // Three outcomes: a new holder supplies the rows, no holder and no direct table empties the
    // list, and no holder with a direct table brings that table's rows back.
    if (Value) {
        Value->RegisterLink(FLink.get());
        RebuildRows();
    } else if (!FDirectItems.Get()) {
        FModel->SetItems(nullptr);
        FModel->SetRowCount(0);
    } else {
        RebuildRows();
    }
}

void TCustomBaseTableListView::HolderRemoved()
{
    // The model is turned away from the lost holder's table first, to the direct table or to none,
    // and only then are the rows built again.
    FModel->SetItems(FDirectItems.Get());
    RebuildRows();
}

void TCustomBaseTableListView::SetBaseTableItems(TBaseTableItems* Value)
{
    // Binding the same table twice must not register the link twice.
    if (FDirectBound && FDirectItems.Holds(Value))
        return;
    UnbindLink(FDirectItems.Get());
    FDirectItems.Reset(Value);
    // Remembers that a table was bound, so DropVanishedItems can tell a table that has since been
    // destroyed from one that was never there.
    FDirectBound = Value != nullptr;
    if (Value) {
        BindLink(Value);
        RebuildRows();
    } else if (!FHolder->Get()) {
        // With a holder set this branch is skipped, because the rows shown are the holder's.
        FModel->SetItems(nullptr);
        FModel->SetRowCount(0);
        UpdateEditModePopupMenuItems();
    }
}

bool TCustomBaseTableListView::DropVanishedItems()
{
    // FDirectBound still set while the pointer has become null means that the bound table was
    // destroyed. The link is not unregistered, as there is nothing left to unregister from.
    if (!FDirectBound || FDirectItems.Get())
        return false;
    FDirectBound = false;
    FDirectItems.Reset();
    if (!FHolder->Get()) {
        FModel->SetItems(nullptr);
        FModel->SetRowCount(0);
    }
    return true;
}

void TCustomBaseTableListView::paintEvent(QPaintEvent* Event)
{
    // Checked before each paint, so that rows of a destroyed table are not drawn.
    DropVanishedItems();
    TMyCustomListViewV2::paintEvent(Event);
}

void TCustomBaseTableListView::RebuildRows()
{
    DropVanishedItems();
    TBaseTableItems* items = Items();
    FModel->SetItems(items);
    FModel->SetRowCount(items ? items->GetTableSize() : 0);
    viewport()->update();
    // A newly bound table starts with its first row current and selected. ModelChanged, by
    // contrast, keeps the user's place.
    if (FModel->rowCount() > 0) {
        const QModelIndex first = FModel->index(0, 0);
        selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(first);
    }
    UpdateEditModePopupMenuItems();
}

void TCustomBaseTableListView::ModelChanged()
{
    TBaseTableItems* items = Items();
    FModel->SetItems(items);
    // The current row is read before the row count changes, since removing rows can move or clear
    // the current index.
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    FModel->SetRowCount(items ? items->GetTableSize() : 0);
    FModel->InvalidateRows();
    // The row is restored by position and only if it still exists: with row 4 current and three
    // rows left, nothing is selected here.
    if (current >= 0 && current < FModel->rowCount())
        selectionModel()->setCurrentIndex(
            FModel->index(current, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    UpdateEditModePopupMenuItems();
}

void TCustomBaseTableListView::FollowItemSelection(TBaseTableItem* Item)
{
    // Brings a selection made in the table into the view. It is the opposite direction to
    // CopySelectionToItems.
    if (!Item || !Items())
        return;
    const int row = Item->GetIndex();
    if (row < 0 || row >= FModel->rowCount())
        return;
    // A hidden list must not take the focus.
    if (isVisible())
        setFocus();
    SetItemSelected(row, Item->GetSelected());
    // NoUpdate moves only the current index, so other selected rows remain selected.
    if (Item->GetSelected())
        selectionModel()->setCurrentIndex(FModel->index(row, 0), QItemSelectionModel::NoUpdate);
}

// ---- settings --------------------------------------------------------------------------------------

TOwnedObject<TBaseTableHolder> TCustomBaseTableListView::CreateDefaultHolder() const
{
    return MakeOwnedObject<TBaseTableHolder>(nullptr);
}

std::unique_ptr<TBaseTableEventLinks> TCustomBaseTableListView::CreateHolderEventLink()
{
    return std::make_unique<TBaseTableEventLinks>(nullptr);
}

std::unique_ptr<TCustomBaseTLVShowValueValidSettings> TCustomBaseTableListView::CreateValueValidVisibilitySettings()
{
    return std::make_unique<TCustomBaseTLVShowValueValidSettings>(this);
}

void TCustomBaseTableListView::ReplaceValueValidSettings(std::unique_ptr<TCustomBaseTLVShowValueValidSettings> Value)
{
    // A call from the constructor cannot reach a derived class's override, so a derived class can
    // hand in its own settings object here afterwards. Null keeps the present one, as the list is
    // never without settings.
    if (!Value)
        return;
    FValueValidSettings->ClearListOwner();
    FValueValidSettings = std::move(Value);
}

void TCustomBaseTableListView::SetValueValidVisibilitySettings(const TCustomBaseTLVShowValueValidSettings* Value)
{
    // The values are copied and the caller keeps its object. Passing the list's own settings does
    // nothing.
    if (Value && Value != FValueValidSettings.get())
        FValueValidSettings->Assign(const_cast<TCustomBaseTLVShowValueValidSettings*>(Value));
}

void TCustomBaseTableListView::ValueValidSettingsChanged()
{
    viewport()->update();
}

void TCustomBaseTableListView::SetEditModeOnAccessSettings(TEditModeOnAccessSettings Value)
{
    if (FEditModeOnAccessSettings == Value)
        return;
    FEditModeOnAccessSettings = Value;
    ApplyEditModeOnAccessSettings();
}

void TCustomBaseTableListView::ApplyEditModeOnAccessSettings()
{
    // Whether moving is on at all results from applying the access set, so this has to come before
    // the move entries are shown or hidden.
    FItemMoveEnabled = ApplyEditModeAccess(FEditModeOnAccessSettings);
    ApplyMoveItemsVisibility();
}

void TCustomBaseTableListView::ApplyMoveItemsVisibility()
{
    using A = TEditModeOnAccessSetting;
    SetEditModeMenuItemVisible(EditModeTag::MoveSeparator, FItemMoveEnabled);
    SetEditModeMenuItemVisible(EditModeTag::MoveItem, FItemMoveEnabled);
    // The separator and the parent entry follow the move mode alone, while each direction also
    // needs its own access flag.
    SetEditModeMenuItemVisible(
        EditModeTag::MoveItemUp, FItemMoveEnabled && FEditModeOnAccessSettings.Contains(A::emas_MoveItemUp));
    SetEditModeMenuItemVisible(
        EditModeTag::MoveItemDown, FItemMoveEnabled && FEditModeOnAccessSettings.Contains(A::emas_MoveItemDown));
}

void TCustomBaseTableListView::SetItemMoveModeEnabled(bool Value)
{
    using A = TEditModeOnAccessSetting;
    // The two access flags change only when the mode does. A repeated call with the same value
    // therefore keeps a set that allows just one direction.
    if (FItemMoveEnabled != Value) {
        FItemMoveEnabled = Value;
        if (Value)
            FEditModeOnAccessSettings.Include(A::emas_MoveItemUp).Include(A::emas_MoveItemDown);
        else
            FEditModeOnAccessSettings.Exclude(A::emas_MoveItemUp).Exclude(A::emas_MoveItemDown);
    }
    ApplyMoveItemsVisibility();
}

void TCustomBaseTableListView::SetShowRenumberingMenu(bool Value)
{
    if (FShowRenumberingMenu == Value)
        return;
    FShowRenumberingMenu = Value;
    SetEditModeMenuItemVisible(EditModeTag::Renumbering, Value);
}

void TCustomBaseTableListView::SetDecimalNum(uint8_t Value)
{
    // More than nine decimals is ignored and the old format stays.
    if (Value > 9)
        return;
    FDecimalNum = Value;
    // A Value of 2 gives "%0.2f".
    FFormatSettings = QStringLiteral("%0.") + QString::number(Value) + QStringLiteral("f");
    viewport()->update();
}

void TCustomBaseTableListView::SetListEnabled(bool Value)
{
    // While the list follows its table's state, one without a table cannot be enabled or disabled
    // from outside.
    if (FCheckEnabledState && !Items())
        return;
    setEnabled(Value);
}

// ---- columns ----------------------------------------------------------------------------------------

int TCustomBaseTableListView::AddTaggedColumn(
    int Tag, const QString& Caption, int Width, int MinWidth, bool AutoSize, int Index)
{
    const int column = AddColumn(Tag, Caption, Width, MinWidth, AutoSize, Index);
    // A negative result means that no column was added, so there is none to tag.
    if (column >= 0)
        FModel->SetColumnTag(column, Tag);
    return column;
}

void TCustomBaseTableListView::CreateDefaultColumns()
{
    // The number column sizes itself only when no status column is there to do so.
    AddTaggedColumn(TableColumn::No, TableTr("No."), 35, 35, !FStatusColumnOn);
    if (FStatusColumnOn)
        AddTaggedColumn(TableColumn::Status, TableTr("Status"), 45, 45, true, FStatusColumnIndex);
}

void TCustomBaseTableListView::SetStatusColumnOn(bool Value)
{
    if (FStatusColumnOn == Value)
        return;
    FStatusColumnOn = Value;
    if (!Value) {
        // After the deletion the column now last on screen is looked up by visual position, as its
        // logical index may differ. The count check covers a header left without columns.
        if (DeleteColumnByTag(TableColumn::Status) && header()->count() > 0) {
            // The last column left fills to its header's width.
            const int last = header()->logicalIndex(header()->count() - 1);
            header()->setSectionResizeMode(last, QHeaderView::ResizeToContents);
        }
        return;
    }
    if (FindColumnByTag(TableColumn::Status) < 0)
        AddTaggedColumn(TableColumn::Status, TableTr("Status"), 45, 45, true);
    const int status = FindColumnByTag(TableColumn::Status);
    // A negative index means the last place, and one that is too large is cut to it: in a header
    // of 4 columns, 9 becomes 3.
    const int target = FStatusColumnIndex < 0 ? header()->count() - 1 : FStatusColumnIndex;
    // moveSection works with visual positions, so the logical index is translated first.
    header()->moveSection(header()->visualIndex(status), std::min(target, header()->count() - 1));
    const int visual = header()->visualIndex(status);
    // The column just before the status column becomes resizable by hand. At position 0 there is
    // none.
    if (visual > 0) {
        const int before = header()->logicalIndex(visual - 1);
        header()->setSectionResizeMode(before, QHeaderView::Interactive);
    }
}

// ---- menu ---------------------------------------------------------------------------------------------

void TCustomBaseTableListView::CreateEditModePopupMenuItems()
{
    // The base entries come first, so the move entries are added after them.
    TMyCustomListViewV2::CreateEditModePopupMenuItems();
    AddEditModeMenuSeparator(EditModeTag::MoveSeparator, true, FItemMoveEnabled);
    AddEditModeMenuItem(EditModeTag::MoveItem, TableTr("Move Item"), true, FItemMoveEnabled);
    AddEditModeSubMenuItem(EditModeTag::MoveItemUp, EditModeTag::MoveItem, TableTr("Move Up"), false, FItemMoveEnabled,
        QKeySequence(Qt::CTRL | Qt::Key_U));
    AddEditModeSubMenuItem(EditModeTag::MoveItemDown, EditModeTag::MoveItem, TableTr("Move Down"), false,
        FItemMoveEnabled, QKeySequence(Qt::CTRL | Qt::Key_D));
}

int TCustomBaseTableListView::SelectedRow() const
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return -1;
    // With several rows selected the current one is preferred. If it is not among them, the first
    // of the list stands in.
    if (currentIndex().isValid() && rows.contains(currentIndex().row()))
        return currentIndex().row();
    return rows.first();
}

int TCustomBaseTableListView::FocusedRow() const
{
    // The focused row need not be selected, unlike the one SelectedRow returns.
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void TCustomBaseTableListView::UpdateEditModePopupMenuItems()
{
    TBaseTableItems* items = Items();
    TBaseTableMenuState state;
    state.EditModeOn = GetEditModeOn();
    state.Bound = items != nullptr;
    // Without a table the size fields keep their defaults, and Bound tells that state apart from
    // an empty table.
    if (items) {
        state.TableSize = items->GetTableSize();
        state.TableIsFull = items->TableIsFull();
        state.TableIsMinimalSize = items->TableIsMinimalSize();
    }
    state.RowSelected = SelectedRow() >= 0;
    state.ItemMoveEnabled = FItemMoveEnabled;
    state.FileModes = FileModes();
    state.Access = FEditModeOnAccessSettings;
    const auto enabling = BaseTableListMenuEnabling(state);
    // An empty result means that everything is off. The two move entries are this class's own and
    // are switched off separately.
    if (enabling.empty()) {
        DisableEditModeMenuItems();
        SetEditModeMenuItemEnabled(EditModeTag::MoveItemUp, false);
        SetEditModeMenuItemEnabled(EditModeTag::MoveItemDown, false);
        return;
    }
    for (const auto& [tag, enabled] : enabling)
        SetEditModeMenuItemEnabled(tag, enabled);
}

void TCustomBaseTableListView::EditModeMenuItemClick(QAction* Item)
{
    TMyCustomListViewV2::EditModeMenuItemClick(Item);
    // The base class has already handled the click. The check here keeps a disabled or hidden
    // entry from moving a row.
    if (!Item || !Item->isEnabled() || !Item->isVisible())
        return;
    const int tag = EditModeMenuItemTag(Item);
    if (tag == EditModeTag::MoveItemUp)
        MoveFocusedRow(true);
    else if (tag == EditModeTag::MoveItemDown)
        MoveFocusedRow(false);
}

// ---- table operations -------------------------------------------------------------------------------

void TCustomBaseTableListView::MoveFocusedRow(bool Up)
{
    TBaseTableItems* items = Items();
    const int row = FocusedRow();
    if (!GetEditModeOn() || !items || row < 0)
        return;
    TBaseTableItem* item = items->GetItem(row);
    if (!item)
        return;
    // Selection belongs to a row, not to an item. Left in place, it would stay on the item that
    // takes over this row.
    SetItemSelected(row, false);
    // The focused row's own item moves: row numbers may repeat or have gaps, so a lookup by number could
    // move another row.
    if (Up)
        items->MoveItemUp(item, 1);
    else
        items->MoveItemDown(item, 1);
    // The item is asked where it ended up, so a move that had no effect simply selects the same
    // row again.
    const int now = item->GetIndex();
    if (now >= 0 && now < FModel->rowCount())
        selectionModel()->setCurrentIndex(
            FModel->index(now, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TCustomBaseTableListView::CopySelectionToItems()
{
    TBaseTableItems* items = Items();
    if (!items)
        return;
    // Taken once before the loop, because SetSelected can come back through the link to
    // FollowItemSelection and alter the view's selection meanwhile.
    const QList<int> selected = SelectedRows();
    // Every item is written, true or false, so marks from an earlier selection do not survive and
    // get deleted too.
    for (int row = 0; row < FModel->rowCount(); ++row)
        if (TBaseTableItem* item = items->GetItem(row))
            item->SetSelected(selected.contains(row));
}

void TCustomBaseTableListView::DoDelItems()
{
    TBaseTableItems* items = Items();
    if (!GetEditModeOn() || !items)
        return;
    // The table deletes by the marks on its items, which may differ from what the view shows until
    // they are copied.
    CopySelectionToItems();
    items->DelAllSelectedItems();
}

void TCustomBaseTableListView::DoDelItemsContents()
{
    TBaseTableItems* items = Items();
    if (!GetEditModeOn() || !items)
        return;
    CopySelectionToItems();
    items->ClearAllSelectedItemsValue();
}

void TCustomBaseTableListView::DoDelEmptyItems()
{
    // Empty items are found by the table itself, so the selection is not copied.
    if (TBaseTableItems* items = Items(); GetEditModeOn() && items)
        items->DelEmptyItems();
}

void TCustomBaseTableListView::DoRenumbering()
{
    if (TBaseTableItems* items = Items(); GetEditModeOn() && items)
        items->ReNumbering();
}

void TCustomBaseTableListView::CheckedAll()
{
    // Needs a holder that has a table. Otherwise the call does nothing, as in the two methods that
    // follow.
    if (TBaseTableHolder* holder = FHolder->Get(); holder && holder->GetBaseTableItems())
        holder->GetBaseTableItems()->CheckedAll();
}

void TCustomBaseTableListView::UnCheckedAll()
{
    if (TBaseTableHolder* holder = FHolder->Get(); holder && holder->GetBaseTableItems())
        holder->GetBaseTableItems()->UnCheckedAll();
}

void TCustomBaseTableListView::InvertChecked()
{
    if (TBaseTableHolder* holder = FHolder->Get(); holder && holder->GetBaseTableItems())
        holder->GetBaseTableItems()->CheckedInvert();
}

void TCustomBaseTableListView::ItemCheckedChanged(int Row)
{
    TBaseTableItems* items = Items();
    // The view already holds the new check state here, and it is written back to the item. Without
    // a table, null is passed on as the item.
    const bool checked = IsItemChecked(Row);
    ListItemUpdate(
        items ? items->GetItem(Row) : nullptr, [checked](TBaseTableItem& Item) { Item.SetChecked(checked); });
}

QString TCustomBaseTableListView::ItemSearchKey(int Row) const
{
    // The key comes from the item's own number, which need not equal its row position.
    return ListItemNumberKey(FModel->ItemAt(Row), &TBaseTableItem::GetNoIndex);
}

QPixmap TCustomBaseTableListView::RowImage(int Row) const
{
    return ListRowStateImage(*FModel, Row);
}
