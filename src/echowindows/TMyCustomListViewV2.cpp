/*
 * Draws and drives a flat report list on top of a tree view, with its own row painting, check
 * boxes and a popup menu for edit mode. Menu entries are found by a numeric tag, and both menu
 * clicks and shortcut keys end in EditModeMenuItemClick, which turns the tag into an operation.
 * Cell texts and check marks live in the model, while FColumns keeps tag, widths and alignment
 * under the same logical column numbers. Painting, mouse hit tests and width measuring rely on the
 * same cell geometry, so margins and box placement have to change together.
 */
#include "echowindows/TMyCustomListViewV2.h"

#include "echowindows/rules/ListTypeAheadSearch.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

// The style sets take the list itself, so their setters can call back into it while the
// constructor is still running. ApplyEditMode comes last because it needs the edit-mode menu and
// sets the selection mode that finally holds.
TMyCustomListViewV2::TMyCustomListViewV2(QWidget* Parent)
    : QTreeView(Parent)
    , FEnabledStyle(std::make_unique<TStyleEnabledDisabledColorSettings>(this))
    , FDisabledStyle(std::make_unique<TStyleEnabledDisabledColorSettings>(this))
    , FSelectedStyle(std::make_unique<TStyleGeneralColorSettings>(this))
    , FFocusedStyle(std::make_unique<TStyleGeneralColorSettings>(this))
    , FNotFocusedStyle(std::make_unique<TStyleGeneralColorSettings>(this))
    , FItems(new QStandardItemModel(this))
{
    CreateOwnEditModeMenu();
    // A report list: flat rows, whole-row selection, no in-place caption editing.
    setModel(FItems);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    // With uniform heights the view measures one row and uses the result for the others, so rows
    // of differing height would be laid out wrongly.
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setSectionsClickable(false);
    // Without this the last column would be stretched to fill the view and would not keep the
    // width it was created with or fitted to.
    header()->setStretchLastSection(false);
    // Puts a column dragged below its floor back to the floor: with a MinWidth of 60, a drag to 40
    // ends at 60. The resize emits the signal again, but 60 is not below 60, so it stops there.
    connect(header(), &QHeaderView::sectionResized, this, [this](int Column, int, int NewSize) {
        if (Column < static_cast<int>(FColumns.size()) && NewSize < FColumns[Column].MinWidth)
            header()->resizeSection(Column, FColumns[Column].MinWidth);
    });

    FEnabledStyle->SetColor(clWindow);
    FEnabledStyle->SetTextColor(clWindowText);
    FDisabledStyle->SetColor(clBtnFace);
    FDisabledStyle->SetTextColor(clGrayText);
    for (TStyleGeneralColorSettings* style : { FSelectedStyle.get(), FFocusedStyle.get() }) {
        style->SetColor(clActiveCaption);
        style->SetTextColor(clCaptionText);
        style->SetBorderColor(clActiveCaption);
    }
    FNotFocusedStyle->SetColor(clGray);
    FNotFocusedStyle->SetTextColor(clWindowText);
    FNotFocusedStyle->SetBorderColor(clGray);
    ApplyBackgroundColour();
    ApplyEditMode();
}

// The menu connections are cut first, so that a menu destroyed during the teardown cannot call a
// slot of a half-destroyed list.
TMyCustomListViewV2::~TMyCustomListViewV2()
{
    disconnect(FForeignMenuConnection);
    disconnect(FPopupConnection);
    // The own edit-mode menu goes with FOwnEditModeMenu, before the view's children.
    for (TBaseStyleColorSettings* style : { static_cast<TBaseStyleColorSettings*>(FEnabledStyle.get()),
             static_cast<TBaseStyleColorSettings*>(FDisabledStyle.get()),
             static_cast<TBaseStyleColorSettings*>(FSelectedStyle.get()),
             static_cast<TBaseStyleColorSettings*>(FFocusedStyle.get()),
             static_cast<TBaseStyleColorSettings*>(FNotFocusedStyle.get()) })
        style->ClearListView();
}

// ---- modes and menus -------------------------------------------------------------------------------

void TMyCustomListViewV2::SetOriginalSelectMode(bool Value)
{
    if (FOrigSelectFocusMode == Value)
        return;
    FOrigSelectFocusMode = Value;
    viewport()->update();
}

void TMyCustomListViewV2::SetEditModeOn(bool Value)
{
    if (FEditModeOn == Value)
        return;
    FEditModeOn = Value;
    ApplyEditMode();
}

// Brings the popup connection and the selection mode in line with FEditModeOn. It may run
// repeatedly: the old connection is dropped first, so a menu about to open does not refresh its
// items twice.
void TMyCustomListViewV2::ApplyEditMode()
{
    disconnect(FPopupConnection);
    if (FEditModeOn) {
        if (FEditModeOnPopupMenu) {
            UpdateEditModePopupMenuItems();
            // The states are refreshed again just before the menu opens, because the list may have
            // changed since edit mode was switched on.
            FPopupConnection = connect(
                FEditModeOnPopupMenu, &QMenu::aboutToShow, this, &TMyCustomListViewV2::UpdateEditModePopupMenuItems);
        }
        ApplyMultiSelect(FMyMultiSelectOn);
    } else {
        // The live mode is saved only on the step out of edit mode. Suppose multi-selection is on:
        // leaving saves true and switches to single selection. A second call outside edit mode
        // finds FEditModeApplied false and keeps that true, where saving again would store the
        // single mode as the user's choice.
        if (FEditModeApplied)
            FMyMultiSelectOn = GetMultiSelect();
        ApplyMultiSelect(false);
    }
    FEditModeApplied = FEditModeOn;
}

// The menu is only remembered here; ControlPopupMenu picks it at the next right click outside edit
// mode.
void TMyCustomListViewV2::SetPopupMenu(QMenu* Value)
{
    FOrigPopupMenu = Value;
}

// A null result means there is no menu for the current mode, and contextMenuEvent then leaves the
// event to the tree view.
QMenu* TMyCustomListViewV2::ControlPopupMenu() const
{
    return FEditModeOn ? FEditModeOnPopupMenu.data() : FOrigPopupMenu.data();
}

// Replaces the list's own menu and fills it. The assignment deletes an earlier own menu, and
// FEditModeOnPopupMenu has to point to the new one before the items are created, since they are
// added through that pointer. The list is the menu's parent, which is how SetEditModePopupMenu
// tells an own menu from a foreign one.
void TMyCustomListViewV2::CreateOwnEditModeMenu()
{
    FOwnEditModeMenu = std::make_unique<QMenu>(this);
    FOwnEditModeMenu->setObjectName(QStringLiteral("PopupMenu_") + objectName());
    FEditModeOnPopupMenu = FOwnEditModeMenu.get();
    CreateEditModePopupMenuItems();
}

// Switches edit mode to another menu, or back to the list's own one for null. A foreign menu stays
// the property of its owner; the list adds the standard entries it lacks and watches for its
// destruction.
void TMyCustomListViewV2::SetEditModePopupMenu(QMenu* Value)
{
    QMenu* current = FEditModeOnPopupMenu;
    if (Value == current)
        return;
    const bool currentIsForeign = current && current->parent() != this;
    if (!Value) {
        // The list keeps its own menu rather than none, so edit mode always has a menu to show.
        if (currentIsForeign || !current) {
            disconnect(FForeignMenuConnection);
            CreateOwnEditModeMenu();
        }
        ApplyEditMode();
        return;
    }
    disconnect(FForeignMenuConnection);
    disconnect(FPopupConnection);
    if (Value->parent() != this) {
        // The own menu is deleted here, so `current` may not be used after this point.
        if (current && !currentIsForeign)
            FOwnEditModeMenu.reset();
        FForeignMenuConnection
            = connect(Value, &QObject::destroyed, this, &TMyCustomListViewV2::ForeignEditModeMenuDestroyed);
    }
    FEditModeOnPopupMenu = Value;
    // Entries whose tags the menu already has are kept as they are and merely connected to the
    // list.
    CreateEditModePopupMenuItems();
    ApplyEditMode();
}

// Falls back to a new own menu when the foreign one goes away. The popup connection ends with its
// sender, so its handle is just cleared. ApplyEditMode then connects the new menu if edit mode is
// on.
void TMyCustomListViewV2::ForeignEditModeMenuDestroyed()
{
    FPopupConnection = {};
    CreateOwnEditModeMenu();
    ApplyEditMode();
}

void TMyCustomListViewV2::CreateEditModePopupMenuItems()
{
    for (const TEditModeMenuItemSpec& item : EditModeMenuItemSpecs(FFileModes)) {
        // An empty caption in the specification marks a separator.
        if (*item.Caption == '\0')
            AddEditModeMenuSeparator(item.Tag, item.Enabled, item.Visible);
        else
            AddEditModeMenuItem(item.Tag, QCoreApplication::translate("TMyCustomListViewV2", item.Caption),
                item.Enabled, item.Visible, item.ShortCut);
    }
}

// Returns 0 for a null action and for one that carries no number, so 0 stands for "no tag" and a
// real entry needs another value.
int TMyCustomListViewV2::EditModeMenuItemTag(const QAction* Item)
{
    return Item ? Item->data().toInt() : 0;
}

namespace {
// Searches depth first: an action is compared before the entries of its submenu, and the first
// match wins. Tags therefore have to be unique across the whole menu, submenus included.
QAction* myListViewFindTagIn(const QList<QAction*>& Actions, int Tag)
{
    for (QAction* action : Actions) {
        if (TMyCustomListViewV2::EditModeMenuItemTag(action) == Tag)
            return action;
        if (action->menu())
            if (QAction* found = myListViewFindTagIn(action->menu()->actions(), Tag))
                return found;
    }
    return nullptr;
}
} // namespace

QAction* TMyCustomListViewV2::FindEditModeMenuItem(int Tag) const
{
    if (!FEditModeOnPopupMenu)
        return nullptr;
    return myListViewFindTagIn(FEditModeOnPopupMenu->actions(), Tag);
}

// Adds one tagged action to Menu and connects it. If the tag already exists anywhere in the
// edit-mode menu, that action is only connected, and its caption, state and shortcut stay
// unchanged. Null thus means that nothing new was created, which is not necessarily a failure.
QAction* TMyCustomListViewV2::AddEditModeMenuAction(
    QMenu* Menu, int Tag, const QString& Caption, bool Enabled, bool Visible, const QKeySequence& ShortCut)
{
    if (QAction* existing = FindEditModeMenuItem(Tag)) {
        // The unique connection matters because this can run several times for one action. A
        // second connection would run the operation twice per click, and inverting the check marks
        // would cancel itself out.
        connect(
            existing, &QAction::triggered, this, &TMyCustomListViewV2::EditModeMenuItemTriggered, Qt::UniqueConnection);
        return nullptr;
    }
    if (!Menu)
        return nullptr;
    QAction* action = Menu->addAction(Caption);
    if (Caption == QLatin1String("-"))
        action->setSeparator(true);
    action->setData(Tag);
    action->setObjectName(QStringLiteral("EditModeMenuItem%1").arg(Tag));
    action->setEnabled(Enabled);
    action->setVisible(Visible);
    action->setShortcut(ShortCut);
    // The list runs the shortcuts itself, only in edit mode; the menu shows them.
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, &TMyCustomListViewV2::EditModeMenuItemTriggered, Qt::UniqueConnection);
    return action;
}

QAction* TMyCustomListViewV2::AddEditModeMenuItem(
    int Tag, const QString& Caption, bool Enabled, bool Visible, const QKeySequence& ShortCut)
{
    return AddEditModeMenuAction(FEditModeOnPopupMenu, Tag, Caption, Enabled, Visible, ShortCut);
}

// Adds an entry below the one tagged ParentTag and gives that parent a submenu on first use. For a
// tag that exists already, or a parent that does not, a null menu is passed on: nothing is created
// and the result is null.
QAction* TMyCustomListViewV2::AddEditModeSubMenuItem(
    int Tag, int ParentTag, const QString& Caption, bool Enabled, bool Visible, const QKeySequence& ShortCut)
{
    QAction* parent = FindEditModeMenuItem(ParentTag);
    if (FindEditModeMenuItem(Tag) || !parent)
        return AddEditModeMenuAction(nullptr, Tag, Caption, Enabled, Visible, ShortCut);
    if (!parent->menu()) {
        // QAction::setMenu does not take ownership, so the submenu is made a child of the
        // edit-mode menu and is deleted with it.
        auto* sub = new QMenu(FEditModeOnPopupMenu);
        parent->setMenu(sub);
    }
    return AddEditModeMenuAction(parent->menu(), Tag, Caption, Enabled, Visible, ShortCut);
}

QAction* TMyCustomListViewV2::AddEditModeMenuSeparator(int Tag, bool Enabled, bool Visible)
{
    return AddEditModeMenuItem(Tag, QStringLiteral("-"), Enabled, Visible);
}

void TMyCustomListViewV2::SetEditModeMenuItemVisible(int Tag, bool Value)
{
    if (QAction* item = FindEditModeMenuItem(Tag))
        item->setVisible(Value);
}

void TMyCustomListViewV2::SetEditModeMenuItemEnabled(int Tag, bool Value)
{
    if (QAction* item = FindEditModeMenuItem(Tag))
        item->setEnabled(Value);
}

// An unknown tag counts as disabled.
bool TMyCustomListViewV2::IsEditModeMenuItemEnabled(int Tag) const
{
    const QAction* item = FindEditModeMenuItem(Tag);
    return item && item->isEnabled();
}

// Entries without a tag, such as those a foreign menu brought along, keep their state.
void TMyCustomListViewV2::DisableEditModeMenuItems()
{
    if (!FEditModeOnPopupMenu)
        return;
    for (QAction* action : FEditModeOnPopupMenu->actions())
        if (EditModeMenuItemTag(action) != 0)
            action->setEnabled(false);
}

// Shows the entries whose access member is in Settings and hides the others. Hiding also blocks an
// entry's shortcut, because EditModeMenuItemClick refuses invisible items. The result tells the
// caller whether these settings allow moving.
bool TMyCustomListViewV2::ApplyEditModeAccess(TEditModeOnAccessSettings Settings)
{
    for (const TEditModeAccessItem& item : EditModeAccessItems())
        SetEditModeMenuItemVisible(item.Tag, Settings.Contains(item.Member));
    return EditModeAccessAllowsMoving(Settings);
}

// Sets the enabled states from the base rules, or disables the tagged entries when edit mode is
// off. Where the rule gives no value, the entry keeps the state it has.
void TMyCustomListViewV2::UpdateEditModePopupMenuItems()
{
    if (!FEditModeOn || !FEditModeOnPopupMenu) {
        DisableEditModeMenuItems();
        return;
    }
    for (const TEditModeMenuItemSpec& item : EditModeMenuItemSpecs(FFileModes))
        if (const std::optional<bool> enabled = BaseEditModeItemEnabled(item.Tag, true, FFileModes))
            SetEditModeMenuItemEnabled(item.Tag, *enabled);
}

// The action comes from sender(), so this works only as a slot. Called directly it gets a null
// action, which EditModeMenuItemClick ignores.
void TMyCustomListViewV2::EditModeMenuItemTriggered()
{
    EditModeMenuItemClick(qobject_cast<QAction*>(sender()));
}

void TMyCustomListViewV2::EditModeMenuItemClick(QAction* Item)
{
    // Shortcuts reach this point without the menu's own checks, so disabled and hidden entries
    // have to be refused here.
    if (!Item || !Item->isEnabled() || !Item->isVisible())
        return;
    switch (EditModeMenuItemTag(Item)) {
    case EditModeTag::CheckInvertAll:
        InvertChecked();
        break;
    case EditModeTag::UncheckAll:
        UnCheckedAll();
        break;
    case EditModeTag::CheckAll:
        CheckedAll();
        break;
    case EditModeTag::EditItem:
        DoEditItem();
        break;
    case EditModeTag::AddNewItem:
        DoAddNewItem();
        break;
    case EditModeTag::InsertNewItem:
        DoInsertNewItem();
        break;
    case EditModeTag::DelItems:
        DoDelItems();
        break;
    case EditModeTag::DelItemsContents:
        DoDelItemsContents();
        break;
    case EditModeTag::SelectAll:
        this->SelectAll();
        break;
    case EditModeTag::DeSelectAll:
        this->DeSelectAll();
        break;
    case EditModeTag::SelectInvert:
        this->SelectInvert();
        break;
    case EditModeTag::DelEmptyItems:
        DoDelEmptyItems();
        break;
    case EditModeTag::Renumbering:
        DoRenumbering();
        break;
    case EditModeTag::LoadFromFile:
        DoLoadFromFile();
        break;
    case EditModeTag::SaveToFile:
        DoSaveToFile();
        break;
    // Tags outside the list above do nothing here.
    default:
        break;
    }
}

// ---- selection and check marks ------------------------------------------------------------------

bool TMyCustomListViewV2::GetMultiSelect() const
{
    // Reads the live selection mode. Outside edit mode that is normally single selection, so the
    // result can be false while FMyMultiSelectOn still remembers true.
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

void TMyCustomListViewV2::ApplyMultiSelect(bool Value)
{
    setSelectionMode(Value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Outside edit mode the value is only remembered, and it takes effect when edit mode is switched
// on.
void TMyCustomListViewV2::SetMultiSelect(bool Value)
{
    if (FEditModeOn)
        ApplyMultiSelect(Value);
    else
        FMyMultiSelectOn = Value;
}

void TMyCustomListViewV2::SetCheckBoxes(bool Value)
{
    if (FCheckBoxes == Value)
        return;
    FCheckBoxes = Value;
    viewport()->update();
}

void TMyCustomListViewV2::SetCheckBoxPoz(int Value)
{
    if (FCheckBoxPoz == Value)
        return;
    FCheckBoxPoz = Value;
    viewport()->update();
}

void TMyCustomListViewV2::SetHideSelection(bool Value)
{
    if (FHideSelection == Value)
        return;
    FHideSelection = Value;
    viewport()->update();
}

bool TMyCustomListViewV2::GetRowSelect() const
{
    return selectionBehavior() == QAbstractItemView::SelectRows;
}

void TMyCustomListViewV2::SetRowSelect(bool Value)
{
    setSelectionBehavior(Value ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    viewport()->update();
}

// Appends a row to the list's own model and returns its index. Columns are added when the row
// needs more than there are (three sub-items need four columns) but are not removed for a shorter
// row. Rows added here do not show if another model has been set on the view.
int TMyCustomListViewV2::AddItem(const QString& Caption, const QStringList& SubItems)
{
    const int row = FItems->rowCount();
    FItems->setRowCount(row + 1);
    if (FItems->columnCount() < SubItems.size() + 1)
        FItems->setColumnCount(static_cast<int>(SubItems.size()) + 1);
    // The model takes ownership of the items.
    FItems->setItem(row, 0, new QStandardItem(Caption));
    for (int i = 0; i < SubItems.size(); ++i)
        FItems->setItem(row, i + 1, new QStandardItem(SubItems.at(i)));
    return row;
}

int TMyCustomListViewV2::ItemCount() const
{
    return model() ? model()->rowCount() : 0;
}

// A row or column outside the model gives an invalid index and so an empty text.
QString TMyCustomListViewV2::CellText(int Row, int Column) const
{
    return model() ? model()->index(Row, Column).data(Qt::DisplayRole).toString() : QString();
}

// A cell that has no check state counts as unchecked.
bool TMyCustomListViewV2::IsItemChecked(int Row) const
{
    return model() && model()->index(Row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// The own model reports this change through dataChanged, so with fitted columns each check mark
// written also measures the columns again.
void TMyCustomListViewV2::SetItemChecked(int Row, bool Value)
{
    if (model())
        model()->setData(model()->index(Row, 0), Value ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    viewport()->update();
}

bool TMyCustomListViewV2::IsItemSelected(int Row) const
{
    return selectionModel() && selectionModel()->isRowSelected(Row, rootIndex());
}

// The Rows flag extends the selection from the first cell to the whole row, which IsItemSelected
// requires before it calls a row selected.
void TMyCustomListViewV2::SetItemSelected(int Row, bool Value)
{
    if (!selectionModel() || !model())
        return;
    selectionModel()->select(model()->index(Row, 0),
        (Value ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
}

QList<int> TMyCustomListViewV2::SelectedRows() const
{
    QList<int> rows;
    for (int row = 0; row < ItemCount(); ++row)
        if (IsItemSelected(row))
            rows.append(row);
    return rows;
}

void TMyCustomListViewV2::SelectAll()
{
    for (int row = 0; row < ItemCount(); ++row)
        SetItemSelected(row, true);
}

void TMyCustomListViewV2::DeSelectAll()
{
    for (int row = 0; row < ItemCount(); ++row)
        SetItemSelected(row, false);
}

void TMyCustomListViewV2::SelectInvert()
{
    for (int row = 0; row < ItemCount(); ++row)
        SetItemSelected(row, !IsItemSelected(row));
}

// ItemCheckedChanged is called for each row, even one that was checked before, and directly after
// that row is set. During the call the rows below still have their old marks.
void TMyCustomListViewV2::CheckedAll()
{
    for (int row = 0; row < ItemCount(); ++row) {
        SetItemChecked(row, true);
        ItemCheckedChanged(row);
    }
}

void TMyCustomListViewV2::UnCheckedAll()
{
    for (int row = 0; row < ItemCount(); ++row) {
        SetItemChecked(row, false);
        ItemCheckedChanged(row);
    }
}

void TMyCustomListViewV2::InvertChecked()
{
    for (int row = 0; row < ItemCount(); ++row) {
        SetItemChecked(row, !IsItemChecked(row));
        ItemCheckedChanged(row);
    }
}

// ---- columns --------------------------------------------------------------------------------------

int TMyCustomListViewV2::AddColumn(int Tag, const QString& Caption, int Width, int MinWidth, bool AutoSize, int Index)
{
    // A tag names one column. If it exists already, its caption and widths stay as they are, Index
    // may still move it, and the result is -1 instead of a column number.
    const int existing = FindColumnByTag(Tag);
    const int column = existing >= 0 ? existing : static_cast<int>(FColumns.size());
    if (existing < 0) {
        // The entry has to exist before the resize below, because the handler in the constructor
        // looks up the floor in FColumns. The stored Width is at least MinWidth: 40 with a minimum
        // of 60 is kept as 60. sizeHint uses it later.
        FColumns.push_back({ Tag, MinWidth, std::max(Width, MinWidth), Qt::AlignLeft });
        // AddItem may have created columns already, so only the missing ones are inserted. With
        // one model column and a new column number 3, this inserts 3 + 1 - 1 = 3 columns.
        if (model() && model()->columnCount() <= column)
            model()->insertColumns(model()->columnCount(), column + 1 - model()->columnCount());
        if (model())
            model()->setHeaderData(column, Qt::Horizontal, Caption);
        header()->resizeSection(column, std::max(Width, MinWidth));
        header()->setSectionResizeMode(column, AutoSize ? QHeaderView::Stretch : QHeaderView::Interactive);
    }
    // Index is a position on screen. Moving a section changes the display order only; the logical
    // numbers used by FColumns and the cells stay the same.
    if (Index >= 0 && Index < header()->count())
        header()->moveSection(header()->visualIndex(column), Index);
    return existing >= 0 ? -1 : column;
}

int TMyCustomListViewV2::FindColumnByTag(int Tag) const
{
    for (size_t i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].Tag == Tag)
            return static_cast<int>(i);
    return -1;
}

bool TMyCustomListViewV2::DeleteColumnByTag(int Tag)
{
    const int column = FindColumnByTag(Tag);
    if (column < 0)
        return false;
    // FColumns and the model lose the same position, which keeps them parallel. Later columns move
    // down by one: with tags 10, 20 and 30, deleting 20 makes 30 column 1. Column numbers taken
    // before the call are then stale, while tags still hold.
    FColumns.erase(FColumns.begin() + column);
    if (model() && column < model()->columnCount())
        model()->removeColumns(column, 1);
    return true;
}

// Gives 0 for a column that has no entry in FColumns, for example one that AddItem created.
int TMyCustomListViewV2::ColumnTag(int Column) const
{
    return Column >= 0 && Column < static_cast<int>(FColumns.size()) ? FColumns[Column].Tag : 0;
}

void TMyCustomListViewV2::SetColumnAlignment(int Column, Qt::Alignment Value)
{
    if (Column >= 0 && Column < static_cast<int>(FColumns.size()))
        FColumns[Column].Alignment = Value;
    viewport()->update();
}

// ---- colours ----------------------------------------------------------------------------------------

void TMyCustomListViewV2::StyleColorSettingsChanged(TBaseStyleColorSettings* Settings, TBaseStyleChangedFlag)
{
    // Only these two sets supply the background kept in the viewport's palette. The colours of the
    // others are read while painting, so a repaint is enough for them.
    if (Settings == FEnabledStyle.get() || Settings == FDisabledStyle.get())
        ApplyBackgroundColour();
    viewport()->update();
}

// Painting takes only colours from the sets (StyleSet), so a change of text style has no effect
// here.
void TMyCustomListViewV2::StyleTextStyleChanged(TBaseStyleColorSettings*) { }

QColor TMyCustomListViewV2::ResolveColour(TColor Value) const
{
    return ColorToQColor(Value, palette());
}

void TMyCustomListViewV2::ApplyBackgroundColour()
{
    // Half-built: the setters of the style sets run before the sets all exist.
    if (!FEnabledStyle || !FDisabledStyle)
        return;
    const QColor colour = ResolveColour(isEnabled() ? FEnabledStyle->GetColor() : FDisabledStyle->GetColor());
    if (!colour.isValid())
        return;
    // The colour goes into the palette as well as into the rows, so the empty area below the last
    // row matches them. Starting from the current palette keeps its other roles.
    QPalette viewportPalette = viewport()->palette();
    viewportPalette.setColor(QPalette::Base, colour);
    viewport()->setPalette(viewportPalette);
}

void TMyCustomListViewV2::changeEvent(QEvent* Event)
{
    QTreeView::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange)
        ApplyBackgroundColour();
}

TListStyleSet TMyCustomListViewV2::StyleSet() const
{
    auto colours = [](const TBaseStyleColorSettings& style) {
        return TListStyleColors { style.GetColor(), style.GetTextColor(), style.GetBorderColor() };
    };
    return { colours(*FEnabledStyle), colours(*FDisabledStyle), colours(*FSelectedStyle), colours(*FFocusedStyle),
        colours(*FNotFocusedStyle) };
}

// ---- column widths ----------------------------------------------------------------------------------------

void TMyCustomListViewV2::SetFitColumnsToContents(bool Value)
{
    // Switching the fit off leaves the columns at their present widths.
    FFitColumnsToContents = Value;
    if (Value)
        FitColumnsToContents();
}

void TMyCustomListViewV2::SetWidthHintFollowsColumns(bool Value)
{
    FWidthHintFollowsColumns = Value;
    updateGeometry();
}

// Returns the larger of the header's own hint and the widest cell. A 50 px text without indent, in
// a check box column with a 13 px box, needs 50 + 10 + 13 + 4 = 77 px. The additions for box,
// image and indent follow those in DrawItem; if they drift apart, fitted texts are shortened or
// columns get too wide.
int TMyCustomListViewV2::ColumnContentWidth(int Column) const
{
    // Measured in the list's font, as the cells are drawn unless a subclass's hook changes it. The cell
    // keeps 4 px at its left and 5 px at its right (CellRect).
    const QFontMetrics metrics(font());
    constexpr int cellMargins = 4 + 5 + 1;
    int widest = header()->sectionSizeHint(Column);
    const int rows = model() ? model()->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        const QString text = CellText(row, Column);
        int room = metrics.horizontalAdvance(text) + cellMargins + CellTextIndent(row, Column);
        if (FCheckBoxes && Column == FCheckBoxPoz)
            room += CheckBoxSize().width() + 4;
        if (Column == 0)
            if (const QPixmap image = RowImage(row); !image.isNull())
                room += image.width() + 2;
        widest = std::max(widest, room);
    }
    return widest;
}

// Resizes the visible columns of interactive mode to their content. Stretched columns are skipped
// because the header works out their width itself.
void TMyCustomListViewV2::FitColumnsToContents()
{
    for (int column = 0; column < header()->count(); ++column) {
        if (header()->isSectionHidden(column) || header()->sectionResizeMode(column) != QHeaderView::Interactive)
            continue;
        const int width = ColumnContentWidth(column);
        // A fitted column's floor is its content, not the width it was created with.
        if (column < static_cast<int>(FColumns.size()))
            FColumns[column].MinWidth = std::min(FColumns[column].MinWidth, width);
        // The floor has to be lowered before this resize, or the sectionResized handler would push
        // the column back. It only goes down: a floor of 80 with 50 px of content becomes 50, and
        // stays 50 when the content grows to 70.
        header()->resizeSection(column, width);
    }
    // Layout and listeners are told once, after all the columns have their new width.
    updateGeometry();
    emit ColumnsFitted();
}

QSize TMyCustomListViewV2::sizeHint() const
{
    QSize hint = QTreeView::sizeHint();
    if (!FFitColumnsToContents)
        return hint;
    // Every column, the frame, and room for the vertical scroll bar so that one appearing later hides nothing.
    int columns = header()->length();
    if (!FWidthHintFollowsColumns) {
        // The created or header widths: a hint that followed the values would move the controls beside the
        // list at every read.
        columns = 0;
        for (int column = 0; column < header()->count(); ++column) {
            if (header()->isSectionHidden(column))
                continue;
            // Takes the created width or the header's need, whichever is larger: 80 created and 95
            // for the caption gives 95. A column without an entry in FColumns counts with its
            // header alone.
            const int created = column < static_cast<int>(FColumns.size()) ? FColumns[column].Width : 0;
            columns += std::max(created, header()->sectionSizeHint(column));
        }
    }
    hint.setWidth(columns + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    return hint;
}

// Raises the minimum width to the hint when both options are on, so a layout cannot squeeze fitted
// columns out of view. The tree view's own minimum remains the lower limit.
QSize TMyCustomListViewV2::minimumSizeHint() const
{
    QSize hint = QTreeView::minimumSizeHint();
    if (FFitColumnsToContents && FMinimumFollowsColumns)
        hint.setWidth(std::max(hint.width(), sizeHint().width()));
    return hint;
}

void TMyCustomListViewV2::SetMinimumFollowsColumns(bool Value)
{
    FMinimumFollowsColumns = Value;
    updateGeometry();
}

void TMyCustomListViewV2::dataChanged(
    const QModelIndex& TopLeft, const QModelIndex& BottomRight, const QList<int>& Roles)
{
    QTreeView::dataChanged(TopLeft, BottomRight, Roles);
    if (FFitColumnsToContents)
        FitColumnsToContents();
}

// A model reset replaces the contents without dataChanged, so the columns are fitted here as well.
void TMyCustomListViewV2::reset()
{
    QTreeView::reset();
    if (FFitColumnsToContents)
        FitColumnsToContents();
}

// ---- drawing ----------------------------------------------------------------------------------------

QSize TMyCustomListViewV2::CheckBoxSize() const
{
    // The size comes from the style, and measuring, painting and the mouse test all use it, so the
    // clickable area matches the drawn box.
    return { style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this),
        style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this) };
}

// Leaves 4 px free at the left of the column and ends on its last pixel, since a QRect built from
// two points includes both. A column at x = 100 with a width of 80 gives 104 to 179, which is 76
// px. Only the top and bottom of RowRect are used.
QRect TMyCustomListViewV2::CellRect(int Column, const QRect& RowRect) const
{
    const int left = header()->sectionViewportPosition(Column) + 4;
    return QRect(QPoint(left, RowRect.top()), QPoint(left + header()->sectionSize(Column) - 5, RowRect.bottom()));
}

void TMyCustomListViewV2::DrawCellHook(QPainter*, int, const QRect&, const QRect&, int) const { }

// A null picture means no image, and then neither measuring nor painting reserves room for one.
QPixmap TMyCustomListViewV2::RowImage(int) const
{
    return {};
}

void TMyCustomListViewV2::SetGridLines(bool Value)
{
    FGridLines = Value;
    viewport()->update();
}

// The base class is not called, so delegates and Qt's own selection drawing play no part; what a
// row shows comes from DrawItem.
void TMyCustomListViewV2::drawRow(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    DrawItem(Painter, Option, Index);
}

// Measures with the painter's current font, which DrawCellHook may have changed, so the text is
// shortened for the font it is drawn in.
void TMyCustomListViewV2::DrawCellText(
    QPainter* Painter, const QRect& TextRect, const QString& Text, Qt::Alignment Align) const
{
    const QFontMetrics metrics(Painter->font());
    const QString shown = ShortenCellText(
        Text, TextRect.width(), [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
    Painter->drawText(TextRect, int(Align | Qt::AlignVCenter | Qt::TextSingleLine), shown);
}

// Paints a whole row: the background first, then the columns in screen order, each with selection
// bar, hook, text, image and check box. The grid comes last so that no bar covers it.
void TMyCustomListViewV2::DrawItem(
    QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    const int row = Index.row();
    const bool enabled = isEnabled();
    const TListStyleSet styles = StyleSet();
    // Covers the full row even when scrolled sideways, and at least the viewport. With an offset
    // of 30, a header of 500 and a viewport of 300 it runs from -30 to 470; without scrolling and
    // with a header of 200 it still reaches 300.
    const QRect rowRect(QPoint(-horizontalOffset(), Option.rect.top()),
        QPoint(std::max(viewport()->width(), header()->length() - horizontalOffset()), Option.rect.bottom()));
    Painter->save();
    const QColor background = ResolveColour(enabled ? styles.Enabled.Color : styles.Disabled.Color);
    if (background.isValid())
        Painter->fillRect(rowRect, background);

    QRect barRect = rowRect;
    TListCellState state;
    state.RowSelected = IsItemSelected(row);
    state.RowFocused = currentIndex().isValid() && currentIndex().row() == row;
    state.ControlEnabled = enabled;
    state.ControlFocused = hasFocus();
    state.HideSelection = FHideSelection;
    state.RowSelect = GetRowSelect();
    const int columns = header()->count();
    // Both colours carry over between columns: where the paint rule yields an invalid colour, the
    // last valid one stays in use.
    QColor pen = Painter->pen().color();
    QColor font = ResolveColour(styles.Enabled.TextColor);
    for (int visual = 0; visual < columns; ++visual) {
        const int column = header()->logicalIndex(visual);
        if (header()->isSectionHidden(column))
            continue;
        QRect cell = CellRect(column, rowRect);
        QRect textRect = cell;
        QRect box;
        if (FCheckBoxes && column == FCheckBoxPoz) {
            box = ListCheckBoxRect(cell.left(), rowRect.top(), rowRect.height(), CheckBoxSize());
            // The text starts 4 px after the box and, in column 0, moves further right by the
            // image's width plus 2 px.
            textRect.setLeft(box.left() + box.width() + 4);
        }
        QPixmap image;
        if (column == 0) {
            image = RowImage(row);
            if (!image.isNull())
                textRect.setLeft(textRect.left() + image.width() + 2);
        }
        state.Column = column;
        const TListCellPaint paint = ListCellPaint(styles, state);
        QColor brush = ResolveColour(paint.Brush);
        if (const QColor c = ResolveColour(paint.Pen); c.isValid())
            pen = c;
        if (const QColor c = ResolveColour(paint.Font); c.isValid())
            font = c;
        if (ListDrawsSelectionBar(paint, FOrigSelectFocusMode, column)) {
            QRect bar = barRect;
            if (!state.RowSelect)
                bar.setRight(cell.right() + 4);
            if (brush.isValid())
                Painter->fillRect(bar, brush);
            Painter->setPen(pen);
            Painter->setBrush(Qt::NoBrush);
            // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so
            // the rectangle is reduced to keep the frame inside the row.
            Painter->drawRect(bar.adjusted(0, 0, -1, -1));
        }
        // The focus frame waits for the last column, because the selection bar of a later column
        // would otherwise paint over it.
        if (FOrigSelectFocusMode && visual == columns - 1 && state.RowFocused && enabled && state.ControlFocused) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = barRect;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, Painter, this);
        }
        // Pen and brush are set afresh for each column, after the bar has used them. The painter's
        // font is not, so a font set by the hook stays in effect for the row's later columns until
        // it is set again or the painter is restored.
        Painter->setPen(font);
        Painter->setBrush(Qt::NoBrush);
        // The hook may paint the cell and set the text's font and colour.
        DrawCellHook(Painter, row, barRect, cell, column);
        textRect.setLeft(textRect.left() + CellTextIndent(row, column));
        const Qt::Alignment align
            = column < static_cast<int>(FColumns.size()) ? FColumns[column].Alignment : Qt::Alignment(Qt::AlignLeft);
        DrawCellText(Painter, textRect, CellText(row, column), align);
        if (!image.isNull()) {
            // The image stands right of the check box if column 0 has one, otherwise at the cell's
            // left edge, and is centred in height: 16 px in a 20 px row leaves 2 px above.
            const int left = box.isValid() ? box.right() + 4 : cell.left();
            const QPoint at(left, rowRect.top() + (rowRect.height() - image.height()) / 2);
            if (enabled) {
                Painter->drawPixmap(at, image);
            } else {
                // The style greys the picture with the palette of the option it is given: it needs one.
                QStyleOption iconOption;
                iconOption.initFrom(this);
                Painter->drawPixmap(at, style()->generatedIconPixmap(QIcon::Disabled, image, &iconOption));
            }
        }
        if (box.isValid()) {
            QStyleOptionButton check;
            check.initFrom(this);
            check.rect = box;
            // Both flags are cleared first so that exactly one of them reaches the style.
            check.state = (check.state & ~(QStyle::State_On | QStyle::State_Off))
                | (IsItemChecked(row) ? QStyle::State_On : QStyle::State_Off);
            style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, Painter, this);
        }
    }
    if (FGridLines) {
        // A report list's grid: a line under the row and one at the right edge of every column.
        Painter->setPen(palette().color(QPalette::Mid));
        Painter->drawLine(rowRect.bottomLeft(), rowRect.bottomRight());
        for (int visual = 0; visual < columns; ++visual) {
            const int column = header()->logicalIndex(visual);
            if (!header()->isSectionHidden(column)) {
                const QRect cell = CellRect(column, rowRect);
                Painter->drawLine(cell.topRight(), cell.bottomRight());
            }
        }
    }
    Painter->restore();
}

// ---- keyboard and mouse -----------------------------------------------------------------------------

void TMyCustomListViewV2::mousePressEvent(QMouseEvent* Event)
{
    // The base class runs first, so the clicked row's selection is already updated when
    // ItemCheckedChanged is called.
    QTreeView::mousePressEvent(Event);
    if (!FCheckBoxes || Event->button() != Qt::LeftButton || FCheckBoxPoz >= header()->count())
        return;
    const QModelIndex index = indexAt(Event->position().toPoint());
    if (!index.isValid())
        return;
    const QRect rowRect = visualRect(index);
    // Must be computed exactly as in DrawItem, or clicks would miss the box that is drawn. The
    // index may belong to another column, as only its row is used.
    const QRect box
        = ListCheckBoxRect(CellRect(FCheckBoxPoz, rowRect).left(), rowRect.top(), rowRect.height(), CheckBoxSize());
    if (!box.contains(Event->position().toPoint()))
        return;
    SetItemChecked(index.row(), !IsItemChecked(index.row()));
    ItemCheckedChanged(index.row());
}

void TMyCustomListViewV2::mouseDoubleClickEvent(QMouseEvent* Event)
{
    QTreeView::mouseDoubleClickEvent(Event);
    if (FEditModeOn && FDbClickEditItemOn)
        DoEditItem();
}

// Runs the first entry, submenus included, whose shortcut equals the key. The result is true as
// soon as an entry matches, even if EditModeMenuItemClick then refuses it as disabled or hidden,
// so such a key does not go on to the tree view.
bool TMyCustomListViewV2::RunEditModeShortCut(const QKeySequence& Key)
{
    if (!FEditModeOnPopupMenu)
        return false;
    std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
        for (QAction* action : actions) {
            if (!action->shortcut().isEmpty() && action->shortcut().matches(Key) == QKeySequence::ExactMatch)
                return action;
            if (action->menu())
                if (QAction* found = find(action->menu()->actions()))
                    return found;
        }
        return nullptr;
    };
    QAction* item = find(FEditModeOnPopupMenu->actions());
    if (!item)
        return false;
    EditModeMenuItemClick(item);
    return true;
}

void TMyCustomListViewV2::keyPressEvent(QKeyEvent* Event)
{
    // Outside edit mode no edit operation is reachable from the keyboard.
    if (!FEditModeOn) {
        QTreeView::keyPressEvent(Event);
        return;
    }
    // Enabled states follow the selection, so they are brought up to date before a key acts on them.
    UpdateEditModePopupMenuItems();
    int key = Event->key();
    // The keypad's Enter is treated as Return, so one shortcut serves both keys.
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    // Keeps just the modifiers a shortcut can name. The keypad flag, for instance, would stop an
    // otherwise equal key from matching.
    const Qt::KeyboardModifiers modifiers
        = Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (RunEditModeShortCut(QKeySequence(QKeyCombination(modifiers, Qt::Key(key))))) {
        Event->accept();
        return;
    }
    QTreeView::keyPressEvent(Event);
    // Reached only if no menu shortcut has taken the key, so a menu entry bound to Delete goes
    // first and the contents are not cleared on top of it.
    if (Event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier
        && IsEditModeMenuItemEnabled(EditModeTag::DelItemsContents)) {
        // The tree view may have left the event ignored, and an ignored key is passed on to the
        // parent widget.
        Event->accept();
        DoDelItemsContents();
    }
}

void TMyCustomListViewV2::contextMenuEvent(QContextMenuEvent* Event)
{
    QMenu* menu = ControlPopupMenu();
    if (!menu) {
        QTreeView::contextMenuEvent(Event);
        return;
    }
    // popup returns at once and does not wait for a choice; the chosen entry arrives later through
    // its triggered signal.
    menu->popup(Event->globalPos());
    Event->accept();
}

QString TMyCustomListViewV2::ItemSearchKey(int) const
{
    return {};
}

// Collects quickly typed characters into one search text. "m" and "o" in quick succession look for
// "mo", while "o" after a pause longer than Qt's input interval starts a new search. Without item
// search keys the tree view's own search is used.
void TMyCustomListViewV2::keyboardSearch(const QString& Search)
{
    if (!HasItemSearchKeys()) {
        QTreeView::keyboardSearch(Search);
        return;
    }
    if (!FTypedTimer.isValid() || FTypedTimer.elapsed() > QApplication::keyboardInputInterval())
        FTypedText.clear();
    // Restarted at each key, so the interval is measured between two keys and not from the first
    // one.
    FTypedTimer.start();
    FTypedText += Search;
    const int start = currentIndex().isValid() ? currentIndex().row() : 0;
    const int row = ListTypeAheadFindRow(
        TListSearchKind::PartialString, ItemCount(), [this](int r) { return ItemSearchKey(r); }, FTypedText, start,
        true);
    // Without a match the current row stays, and the typed text is kept for the next key.
    if (row >= 0)
        setCurrentIndex(model()->index(row, 0));
}
