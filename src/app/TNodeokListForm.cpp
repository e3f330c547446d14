/*
 * Keeps one list of entries (a root, networks and their devices) and shows it in two views, a tree
 * with all three levels and a flat list with one row per network. The records in the entries are
 * the truth; the views are written from them, and a user's tick is taken back into the record
 * before the owner is told through an event. FSilent marks the window's own changes to the views
 * so that they are not taken for the user's. Deleting goes in two steps, first marking entries and
 * dropping their items, then purging them, so loops and pointers stay valid in between.
 */
#include "app/TNodeokListForm.h"
#include "ui_TNodeokListForm.h"

#include "app/ShellPictures.h"
#include "controls/SmallControlRoutines.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

#include <utility>

namespace {

// The order must match the columns of the list view. nlcNo has to stay 0, because SetItemTick puts
// the tick in column 0 for both views.
enum TNodesListColumn { nlcNo, nlcPort, nlcDeviceNum, nlcStatus };

// Runs the body with the view's item signals taken as the window's own changes.
class TNodesListSilence {
public:
    // A counter and not a flag, because these objects nest: AddNode, AddListRow and RefreshListRow
    // each make one, so it goes 1, 2, 3 and back to 0, and the signals count again only when the
    // outermost is gone.
    explicit TNodesListSilence(int& Counter)
        : FCounter(Counter)
    {
        ++FCounter;
    }
    ~TNodesListSilence() { --FCounter; }

private:
    int& FCounter;
};

// Lets the overloads with loose arguments share the code of those that take a record. The caption
// and the expanded state are not filled in here; AddNode and UpdateNodeID set them themselves.
TNodeType nodesListRecord(int ID, const QString& Port, bool Enabled, int Devices, const QString& Status)
{
    TNodeType node;
    node.ID = ID;
    node.ComportNev = Port;
    node.Enabled_stat = Enabled;
    node.DeviceNum = Devices;
    node.status = Status;
    return node;
}

} // namespace

// The controls come first, since the root's item needs the tree, and the texts last, since the
// menu entries are made without any. Adding networks stays disabled until the owner allows it.
TNodeokListForm::TNodeokListForm(QWidget* AOwner, bool VisualModeTreeView)
    : QWidget(AOwner)
{
    setObjectName(QStringLiteral("NodeokListForm"));
    CreateControls();
    FTreeViewRootName = tr("HOST PC");
    TEntry* root = NewEntry(TItemTipusok::t_Root);
    root->item_caption_id = FTreeViewRootName;
    {
        // Setting the flags and the tick makes the tree emit itemChanged, which would otherwise be
        // handled as the user ticking the root.
        TNodesListSilence silence(FSilent);
        root->tv_item_id = new QTreeWidgetItem(FTreeView, { FTreeViewRootName });
        root->tv_item_id->setIcon(0, ShellPictures::TreeRootIcon());
        root->tv_item_id->setFlags(root->tv_item_id->flags() | Qt::ItemIsUserCheckable);
        root->tv_item_id->setCheckState(0, Qt::Unchecked);
    }
    SetTreeViewModActive(VisualModeTreeView);
    SetAddNetworkMenuEnabled(false);
    RetranslateUi();
}

// The counter is set and not released again: the views are children that Qt frees later, and the
// handlers that test it must not look up entries that are already gone.
TNodeokListForm::~TNodeokListForm()
{
    FSilent = 1;
    FVirtualItemsLista.clear();
}

void TNodeokListForm::CreateControls()
{
    FUi = std::make_unique<Ui::TNodeokListForm>();
    FUi->setupUi(this);
    FGroupBox = FUi->NodeokGroupBox;
    FTreeView = FUi->NodeokTreeView;
    FListView = FUi->NodeokListView;
    // A starting width only; RefreshListRow widens this column when a network's name needs more.
    FListView->setColumnWidth(nlcNo, 68);
    FListView->setColumnWidth(nlcPort, 55);
    FListView->setColumnWidth(nlcDeviceNum, 75);

    // The pop-up menu's entries come and go with the window's state, so they are made here.
    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("NodeokListPopupmenu"));
    // The entry is made without text, which RetranslateUi supplies, and the given member function
    // is called when it is triggered.
    auto addAction = [this](const char* name, void (TNodeokListForm::*handler)()) {
        auto* action = FPopupMenu->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return action;
    };
    FAddNetworkAction = addAction("AddNetwork1", &TNodeokListForm::AddNetworkClick);
    FPopupMenu->addSeparator();
    FDelNetworkAction = addAction("DelNetwork1", &TNodeokListForm::DelNetworkClick);
    FDelAllNetworkAction = addAction("DelAllNetwork1", &TNodeokListForm::DelAllNetworkClick);
    FDelSelectedNetworkAction = addAction("DelSelectedNetwork1", &TNodeokListForm::DelSelectedNetworkClick);
    FPopupMenu->addSeparator();
    FShowAllNetworkAction = FPopupMenu->addAction(QString());
    FShowAllNetworkAction->setObjectName(QStringLiteral("ShowAllNetwork1"));
    FHideAllAction = FPopupMenu->addAction(QString());
    FHideAllAction->setObjectName(QStringLiteral("HideAll1"));
    // These start disabled and get their state in UpdatePopupMenuStates each time the menu opens.
    // The entry for adding is left out, as its state belongs to SetAddNetworkMenuEnabled.
    for (QAction* action :
        { FDelNetworkAction, FDelAllNetworkAction, FDelSelectedNetworkAction, FShowAllNetworkAction, FHideAllAction })
        action->setEnabled(false);
    FShowAllNetworkAction->setVisible(false);
    FHideAllAction->setVisible(false);
    connect(FPopupMenu, &QMenu::aboutToShow, this, [this] { UpdatePopupMenuStates(); });
    // Qt reports the position for a scroll area in viewport coordinates, so it is the viewport
    // that maps it to the screen; the view itself would be off by its frame and header.
    for (QTreeWidget* view : { FTreeView, FListView })
        connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { FPopupMenu->popup(view->viewport()->mapToGlobal(at)); });

    // Qt emits itemChanged for a new text, icon or tooltip as well as for a tick. That does no
    // harm by itself, because SetEntryCheckedState compares the tick with the record before it
    // reports anything.
    connect(FTreeView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (!FSilent)
            NodeokTreeViewNodeCheckedChange(item);
    });
    // The tick sits in the first column, so changes in the other columns need no look.
    connect(FListView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (!FSilent && column == nlcNo)
            NodeokListViewCheckedChange(row);
    });
    // This signal comes after the selection has moved, so a refusal has to move it back instead of
    // preventing it.
    connect(
        FTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
            if (!FSilent)
                NodeokTreeViewChanging(current, previous);
        });
    connect(
        FTreeView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { ItemDoubleClicked(item); });
    connect(
        FListView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { ItemDoubleClicked(item); });
    connect(FTreeView, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!FSilent)
            ItemExpandedChanged(item, true);
    });
    connect(FTreeView, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!FSilent)
            ItemExpandedChanged(item, false);
    });
}

void TNodeokListForm::RetranslateUi()
{
    // The dock shows the window's title; the frame around the lists carries no second caption.
    FUi->retranslateUi(this);
    FAddNetworkAction->setText(tr("Add network"));
    FDelNetworkAction->setText(tr("Del network"));
    FDelAllNetworkAction->setText(tr("Del all network"));
    FDelSelectedNetworkAction->setText(tr("Del selected network"));
    FShowAllNetworkAction->setText(tr("Show all network"));
    FHideAllAction->setText(tr("Hide all"));
}

// Qt sends LanguageChange when a translator is installed or removed; the menu texts are set again
// then, since they are not part of the form.
void TNodeokListForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

// The one source of this word: captions are built with it, and ReindexListRows passes it on to
// read the network's ID back out of them.
QString TNodeokListForm::NetworkWord() const
{
    return tr("Network");
}

// Switches which view is visible and nothing more. TreeViewOnOff1Click also brings the ticks of
// the newly shown view up to date.
void TNodeokListForm::SetTreeViewModActive(bool Value)
{
    FListViewOrTreeViewMode = Value;
    FTreeView->setVisible(Value);
    FListView->setVisible(!Value);
}

void TNodeokListForm::SetTreeViewRootName(const QString& Value)
{
    // The name is stored here; the root's item takes it over the next time RebuildTree runs, which
    // is when the window is shown.
    FTreeViewRootName = Value;
    Root()->item_caption_id = Value;
}

bool TNodeokListForm::GetAddNetworkMenuEnabled() const
{
    return FAddNetworkAction->isEnabled();
}

void TNodeokListForm::SetAddNetworkMenuEnabled(bool Value)
{
    FAddNetworkAction->setEnabled(Value);
}

// ---- Entries

TNodeokListForm::TEntry* TNodeokListForm::NewEntry(TItemTipusok Type)
{
    // A network entry gets only a node record, a device entry only a device record and the root
    // neither, and the rest of the code tells them apart by testing these pointers.
    auto entry = std::make_unique<TEntry>();
    entry->item_type = Type;
    entry->index = FIndex++;
    if (Type == TItemTipusok::t_Node)
        entry->node = std::make_unique<TNodeType>();
    else if (Type == TItemTipusok::t_Device)
        entry->device = std::make_unique<TDevType>();
    FVirtualItemsLista.push_back(std::move(entry));
    // The pointer stays good while the list grows, because each entry is allocated on its own. It
    // ends when the entry is purged.
    return FVirtualItemsLista.back().get();
}

TNodeokListForm::TEntry* TNodeokListForm::FindNodeEntry(int ID) const
{
    // Entries marked for deletion count as gone although they still exist. If two networks had the
    // same ID, the one added first would be found.
    for (const auto& entry : FVirtualItemsLista)
        if (entry->node && !entry->torlendo_elem && entry->node->ID == ID)
            return entry.get();
    return nullptr;
}

TNodeokListForm::TEntry* TNodeokListForm::FindDeviceEntry(int NodeID, int DevID) const
{
    // A device is identified by the pair of IDs, as the same device ID may occur under several
    // networks.
    for (const auto& entry : FVirtualItemsLista)
        if (entry->device && !entry->torlendo_elem && entry->device->NodeID == NodeID && entry->device->ID == DevID)
            return entry.get();
    return nullptr;
}

const TNodeType* TNodeokListForm::FindNode(int ID) const
{
    const TEntry* entry = FindNodeEntry(ID);
    // The record belongs to the entry, so the caller must not keep the pointer beyond the
    // network's deletion.
    return entry ? entry->node.get() : nullptr;
}

const TDevType* TNodeokListForm::FindDevice(int NodeID, int DevID) const
{
    const TEntry* entry = FindDeviceEntry(NodeID, DevID);
    return entry ? entry->device.get() : nullptr;
}

TNodeokListForm::TEntry* TNodeokListForm::EntryOfTreeItem(const QTreeWidgetItem* Item) const
{
    if (!Item)
        return nullptr;
    for (const auto& entry : FVirtualItemsLista)
        if (entry->tv_item_id == Item && !entry->torlendo_elem)
            return entry.get();
    return nullptr;
}

TNodeokListForm::TEntry* TNodeokListForm::EntryOfListRow(const QTreeWidgetItem* Row) const
{
    if (!Row)
        return nullptr;
    // A list row is tied to its entry by position alone, so the stored row numbers must be right
    // before a signal from the list is handled. The cast is there because Qt's function takes a
    // non-const pointer.
    const int row = FListView->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(Row));
    for (const auto& entry : FVirtualItemsLista)
        if (entry->node && !entry->torlendo_elem && entry->item_index_lv == row)
            return entry.get();
    return nullptr;
}

QTreeWidgetItem* TNodeokListForm::ListRowOf(const TEntry* Entry) const
{
    // Devices and removed networks carry -1 and have no row.
    if (!Entry || Entry->item_index_lv < 0)
        return nullptr;
    return FListView->topLevelItem(Entry->item_index_lv);
}

void TNodeokListForm::SetItemTick(QTreeWidgetItem* Item, bool State)
{
    // Not silenced here: a caller that must not trigger the tick handling makes a
    // TNodesListSilence itself or sets the record first. Qt emits nothing if the tick is already
    // as wanted.
    if (Item)
        Item->setCheckState(0, State ? Qt::Checked : Qt::Unchecked);
}

// ---- Networks

void TNodeokListForm::AddNode(
    int Node_ID, const QString& ComportNev, bool EnNode, int DevNum, const QString& status_str)
{
    AddNode(nodesListRecord(Node_ID, ComportNev, EnNode, DevNum, status_str));
}

void TNodeokListForm::AddNode(const TNodeType& one_node)
{
    // The record is copied, but its expanded state and caption are replaced: a new network starts
    // collapsed and its caption is built from ID and port.
    TEntry* entry = NewEntry(TItemTipusok::t_Node);
    *entry->node = one_node;
    entry->node->expanded = false;
    entry->node->NodeCaption = NodesListRules::NetworkCaption(NetworkWord(), one_node.ID, one_node.ComportNev);
    entry->item_caption_id = entry->node->NodeCaption;
    {
        TNodesListSilence silence(FSilent);
        auto* item = new QTreeWidgetItem(Root()->tv_item_id, { entry->item_caption_id });
        item->setIcon(0, ShellPictures::TreeNetworkIcon());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, one_node.Enabled_stat ? Qt::Checked : Qt::Unchecked);
        entry->tv_item_id = item;
        item->setToolTip(0, entry->item_caption_id);
        FitTreeToCaption(entry->item_caption_id);
        // The signal is silenced, so the root entry's own expanded state does not learn of this;
        // RebuildTree makes up for it by also expanding the root when there are networks.
        Root()->tv_item_id->setExpanded(true);
        AddListRow(entry);
    }
    ++FNodesNum;
    // A new network can change the root's tick, so the counts are taken again, after the entry and
    // its items are complete.
    CountNetworkTicks();
}

void TNodeokListForm::AddListRow(TEntry* Entry)
{
    TNodesListSilence silence(FSilent);
    auto* row = new QTreeWidgetItem(FListView);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    // The row number must be stored before RefreshListRow, which finds the row through it.
    Entry->item_index_lv = FListView->indexOfTopLevelItem(row);
    RefreshListRow(Entry);
}

void TNodeokListForm::RefreshListRow(TEntry* Entry)
{
    // Entries without a row leave here, which also keeps devices away from the node record used
    // below.
    QTreeWidgetItem* row = ListRowOf(Entry);
    if (!row)
        return;
    TNodesListSilence silence(FSilent);
    const TNodeType& node = *Entry->node;
    const QString caption = NodesListRules::NetworkListCaption(node.NodeCaption);
    const QString devices = QString::number(node.DeviceNum);
    if (row->text(nlcNo) != caption) {
        row->setText(nlcNo, caption);
        row->setToolTip(nlcNo, caption);
        // The network's name ("Network 00 [/dev/ttyUSB0]") is shown whole: its column grows to the longest.
        const QAbstractItemView* view = FListView;
        // Asked through the base class, where sizeHintForColumn is public; QTreeView declares it
        // protected. The column only grows: from 68 it may go to 190 for a long name and stays
        // there when a shorter one follows.
        const int needed = std::max(view->sizeHintForColumn(nlcNo), FListView->header()->sectionSizeHint(nlcNo));
        if (FListView->columnWidth(nlcNo) < needed)
            FListView->setColumnWidth(nlcNo, needed);
    }
    if (row->text(nlcPort) != node.ComportNev)
        row->setText(nlcPort, node.ComportNev);
    if (row->text(nlcDeviceNum) != devices)
        row->setText(nlcDeviceNum, devices);
    if (row->text(nlcStatus) != node.status)
        row->setText(nlcStatus, node.status);
    SetItemTick(row, node.Enabled_stat);
}

namespace {

// The most characters of a network's name the tree widens for.
constexpr int NodesListTreeMaxChars = 40;

} // namespace

void TNodeokListForm::FitTreeToCaption(const QString& Caption)
{
    // The tree (and with it the dock) widens to show the longest network name whole: the name, the
    // two levels of indentation, its tick box and icon with their gaps, the frame and a scroll bar.
    QStyle* style = FTreeView->style();
    // For a caption of 150 pixels, indentation 20, tick box 16, icon 16, focus margin 2, frame 1
    // and scroll bar 16 this gives 150 + 40 + 16 + 16 + 8 + 12 + 2 + 16 = 260. An icon size not
    // set on the tree is taken from the style.
    const int needed = FTreeView->fontMetrics().horizontalAdvance(Caption) + 2 * FTreeView->indentation()
        + style->pixelMetric(QStyle::PM_IndicatorWidth)
        + (FTreeView->iconSize().isValid() ? FTreeView->iconSize().width()
                                           : style->pixelMetric(QStyle::PM_SmallIconSize))
        + 4 * style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12 + 2 * FTreeView->frameWidth()
        + style->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A very long port path (/dev/serial/by-id/...) does not take the window: beyond this it is cut,
    // its whole name in the tooltip.
    const int widest = NodesListTreeMaxChars * FTreeView->fontMetrics().averageCharWidth();
    // With characters 7 pixels wide on average the limit is 40 * 7 = 280: a need of 260 gives 260,
    // a need of 500 gives 280. The minimum is raised but not lowered again.
    if (FTreeView->minimumWidth() < std::min(needed, widest))
        FTreeView->setMinimumWidth(std::min(needed, widest));
}

void TNodeokListForm::RefreshNodeCaption(TEntry* Entry)
{
    // The caption depends on ID and port, so this must run after either changes and before
    // RefreshListRow, which takes its text from NodeCaption.
    Entry->node->NodeCaption = NodesListRules::NetworkCaption(NetworkWord(), Entry->node->ID, Entry->node->ComportNev);
    Entry->item_caption_id = Entry->node->NodeCaption;
    if (Entry->tv_item_id && Entry->tv_item_id->text(0) != Entry->item_caption_id) {
        Entry->tv_item_id->setText(0, Entry->item_caption_id);
        Entry->tv_item_id->setToolTip(0, Entry->item_caption_id);
        FitTreeToCaption(Entry->item_caption_id);
    }
}

void TNodeokListForm::UpdateNodeID(
    int ID, const QString& ComportNev, bool EnNode, int DevNum, const QString& status_str)
{
    UpdateNodeID(ID, nodesListRecord(ID, ComportNev, EnNode, DevNum, status_str));
}

void TNodeokListForm::UpdateNodeID(int ID, const TNodeType& one_node)
{
    TEntry* entry = FindNodeEntry(ID);
    if (!entry)
        return;
    // The expanded state belongs to this window and not to the caller's record, so it is saved
    // across the copy. The copy also overwrites the caption, which is why it is built again next.
    const bool expanded = entry->node->expanded;
    *entry->node = one_node;
    entry->node->expanded = expanded;
    RefreshNodeCaption(entry);
    RefreshListRow(entry);
    if (QTreeWidgetItem* item = entry->tv_item_id) {
        if ((item->checkState(0) == Qt::Checked) != one_node.Enabled_stat)
            SetItemTick(item, one_node.Enabled_stat);
        if (item->isExpanded() != expanded) {
            // The record already holds this state, so the signal has nothing to add.
            TNodesListSilence silence(FSilent);
            item->setExpanded(expanded);
        }
    }
}

void TNodeokListForm::UpdateNodeStatusID(int ID, const QString& new_stat)
{
    // The status appears in the list alone, so the tree is left as it is. An unknown ID is
    // ignored.
    if (TEntry* entry = FindNodeEntry(ID)) {
        entry->node->status = new_stat;
        RefreshListRow(entry);
    }
}

void TNodeokListForm::UpdateNodeEnabledStateID(int id, bool state)
{
    TEntry* entry = FindNodeEntry(id);
    if (!entry)
        return;
    // The record changes before the ticks do. The tree's signal then finds no difference and tells
    // the owner nothing, but it still leads to CountNetworkTicks, which brings the root's tick up
    // to date.
    entry->node->Enabled_stat = state;
    RefreshListRow(entry);
    SetItemTick(entry->tv_item_id, state);
}

void TNodeokListForm::UpdateNodePortNevID(int ID, const QString& aPortName)
{
    if (TEntry* entry = FindNodeEntry(ID)) {
        entry->node->ComportNev = aPortName;
        // The port is part of the name, so the caption is made anew before the row is refreshed.
        RefreshNodeCaption(entry);
        RefreshListRow(entry);
    }
}

void TNodeokListForm::UpdateNodeDeviceNumID(int ID, int new_dev_num)
{
    if (TEntry* entry = FindNodeEntry(ID)) {
        // The caller's figure is shown as given. It is not counted from the device entries: adding
        // one leaves it alone, deleting one lowers it.
        entry->node->DeviceNum = new_dev_num;
        RefreshListRow(entry);
    }
}

// ---- Devices

void TNodeokListForm::AddDeviceByNode(
    int Node_ID, int Dev_ID, const QString& DeviceName, bool enabled, const QString& status_str, TDateTime TimeStamp)
{
    TDevType device;
    device.ID = Dev_ID;
    device.NodeID = Node_ID;
    device.DeviceName = DeviceName;
    device.en_state = enabled;
    device.status = status_str;
    device.TimeStamp = TimeStamp;
    AddDeviceByNode(device, Node_ID);
}

void TNodeokListForm::AddDeviceByNode(const TDevType& new_dev, int Node_ID)
{
    // The network must have been added before its devices; a device for an unknown one is dropped.
    // RebuildTree relies on this order too.
    TEntry* node = FindNodeEntry(Node_ID);
    if (!node)
        return;
    TEntry* entry = NewEntry(TItemTipusok::t_Device);
    *entry->device = new_dev;
    // The Node_ID argument wins over the one inside the record.
    entry->device->NodeID = Node_ID;
    entry->device->expanded = false;
    entry->device->DevCaption = NodesListRules::DeviceCaption(new_dev.ID, new_dev.DeviceName);
    entry->item_caption_id = entry->device->DevCaption;
    entry->item_index_lv = -1;
    TNodesListSilence silence(FSilent);
    // Without a tree item for the network, the device is kept as an entry and gets its item at the
    // next RebuildTree.
    if (node->tv_item_id) {
        auto* item = new QTreeWidgetItem(node->tv_item_id, { entry->item_caption_id });
        item->setIcon(0, ShellPictures::TreeDeviceIcon());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, new_dev.en_state ? Qt::Checked : Qt::Unchecked);
        entry->tv_item_id = item;
        // The network takes the new device's expanded state: it collapses.
        node->tv_item_id->setExpanded(entry->device->expanded);
        // Set by hand because the collapse above is silenced and ItemExpandedChanged does not hear
        // of it.
        node->node->expanded = false;
    }
}

bool TNodeokListForm::DelDeviceByNode(int Node_ID, int Dev_ID)
{
    TEntry* node = FindNodeEntry(Node_ID);
    TEntry* device = FindDeviceEntry(Node_ID, Dev_ID);
    if (!node || !device)
        return false;
    // The owner can refuse by setting this to false; without a handler the deletion goes ahead.
    bool enabled = true;
    if (OnDeviceItemDelete)
        OnDeviceItemDelete(this, Node_ID, Dev_ID, enabled);
    if (!enabled)
        return false;
    // The order matters: the item goes while the entry still knows it, the purge then frees the
    // entry, and device must not be used after that. The network's entry is unmarked and survives,
    // so its count can still be lowered, not below 0.
    DeleteTreeItem(device);
    device->torlendo_elem = true;
    PurgeMarkedEntries();
    node->node->DeviceNum = std::max(0, node->node->DeviceNum - 1);
    RefreshListRow(node);
    if (OnDeviceItemDeleteComplete)
        OnDeviceItemDeleteComplete(this, Node_ID, Dev_ID);
    return true;
}

bool TNodeokListForm::DelAllDeviceByNode(int Node_ID)
{
    TEntry* node = FindNodeEntry(Node_ID);
    if (!node)
        return false;
    // Unlike DelDeviceByNode this asks nobody and reports nothing. Entries are only marked inside
    // the loop, as erasing them there would invalidate its iterators.
    for (const auto& entry : FVirtualItemsLista)
        if (entry->device && !entry->torlendo_elem && entry->device->NodeID == Node_ID) {
            DeleteTreeItem(entry.get());
            entry->torlendo_elem = true;
        }
    PurgeMarkedEntries();
    node->node->DeviceNum = 0;
    RefreshListRow(node);
    return true;
}

void TNodeokListForm::UpdateDeviceCheckedState(int Node_ID, int Dev_ID, bool new_ch_state)
{
    TEntry* entry = FindDeviceEntry(Node_ID, Dev_ID);
    if (!entry || entry->device->en_state == new_ch_state)
        return;
    // The record is set first, so the tick's own signal finds nothing changed and the owner is not
    // told of its own command.
    entry->device->en_state = new_ch_state;
    SetItemTick(entry->tv_item_id, new_ch_state);
}

// ---- Deleting

void TNodeokListForm::DeleteTreeItem(TEntry* Entry)
{
    if (!Entry->tv_item_id)
        return;
    // Removing an item can move the tree's current item, and that must not be offered to the owner
    // as a selection by the user.
    TNodesListSilence silence(FSilent);
    // The children's entries lose their handles first: freeing the item frees their items too.
    for (const auto& other : FVirtualItemsLista)
        if (other.get() != Entry && other->tv_item_id && other->tv_item_id->parent() == Entry->tv_item_id)
            other->tv_item_id = nullptr;
    // The handle is cleared before the item is freed, so a lookup made during the removal cannot
    // match a dying item.
    TakeTreeWidgetItem(std::exchange(Entry->tv_item_id, nullptr)).reset();
}

void TNodeokListForm::RemoveNodeItems(TEntry* Entry)
{
    // Marked first, so that ReindexListRows passes over this entry and does not give it a new row.
    // The entry itself stays valid until the caller runs PurgeMarkedEntries.
    Entry->torlendo_elem = true;
    const int nodeID = Entry->node->ID;
    DeleteTreeItem(Entry);
    if (QTreeWidgetItem* row = ListRowOf(Entry)) {
        TNodesListSilence silence(FSilent);
        TakeTreeWidgetItem(row).reset();
    }
    Entry->item_index_lv = -1;
    ReindexListRows();
    // The devices' items went with the network's item and their handles are already null; what
    // remains is to mark their entries.
    for (const auto& entry : FVirtualItemsLista)
        if (entry->device && !entry->torlendo_elem && entry->device->NodeID == nodeID) {
            entry->torlendo_elem = true;
            DeleteTreeItem(entry.get());
        }
}

void TNodeokListForm::DeleteNodeEntry(TEntry* Entry)
{
    // The tree's current item may be the root, a device or nothing at all; none of these is
    // deleted here.
    if (!Entry || !Entry->node)
        return;
    // Copied because the entry is freed by the purge, while the closing event still needs the ID.
    const int nodeID = Entry->node->ID;
    // FKulsoParancsJott is set while DelNodeID runs: a deletion ordered by the program is neither
    // asked about nor reported, one from the menu is both.
    if (!FKulsoParancsJott && OnNodeItemDelete) {
        bool enabled = true;
        OnNodeItemDelete(this, nodeID, enabled);
        if (!enabled)
            return;
    }
    RemoveNodeItems(Entry);
    PurgeMarkedEntries();
    FNodesNum = std::max(0, FNodesNum - 1);
    if (!FKulsoParancsJott && OnNodeItemDeletedComplete)
        OnNodeItemDeletedComplete(this, nodeID);
}

void TNodeokListForm::ReindexListRows()
{
    const QString word = NetworkWord();
    for (const auto& entry : FVirtualItemsLista) {
        if (!entry->node || entry->torlendo_elem)
            continue;
        entry->item_index_lv = -1;
        // Each network looks for the row whose caption holds its ID. With IDs 0, 1 and 2 in rows 0
        // to 2, removing ID 1 moves ID 2 from row 2 to row 1. A network found in no row gets a new
        // one at the end.
        for (int row = 0; row < FListView->topLevelItemCount(); ++row)
            if (NodesListRules::NodeIDFromListCaption(word, FListView->topLevelItem(row)->text(nlcNo))
                == entry->node->ID) {
                entry->item_index_lv = row;
                break;
            }
        if (entry->item_index_lv < 0)
            AddListRow(entry.get());
    }
}

void TNodeokListForm::PurgeMarkedEntries()
{
    // Frees the marked entries, so pointers to them end here. The root is kept even if marked,
    // because Root() is used without a test elsewhere.
    std::erase_if(FVirtualItemsLista, [](const std::unique_ptr<TEntry>& entry) {
        return entry->torlendo_elem && entry->item_type != TItemTipusok::t_Root;
    });
}

bool TNodeokListForm::DelNodeID(int ID)
{
    TEntry* entry = FindNodeEntry(ID);
    if (!entry)
        return false;
    // Keeps the owner's events quiet for this one call and must be taken back afterwards, or later
    // deletions from the menu would go unasked and unreported.
    FKulsoParancsJott = true;
    DeleteNodeEntry(entry);
    FKulsoParancsJott = false;
    return true;
}

void TNodeokListForm::RemoveAllNetworks(bool Notify)
{
    QList<int> removed;
    for (const auto& entry : FVirtualItemsLista) {
        if (entry->item_type == TItemTipusok::t_Root || entry->torlendo_elem)
            continue;
        // Marking and removing the items happens here; the entries stay in the list until the
        // purge at the end, which keeps the loop valid.
        entry->torlendo_elem = true;
        DeleteTreeItem(entry.get());
        if (entry->node)
            removed << entry->node->ID;
    }
    // The IDs were collected beforehand. During these events the networks can no longer be found
    // by ID, although their entries are not freed yet.
    if (Notify && OnNodeItemDeletedComplete)
        for (int id : removed)
            OnNodeItemDeletedComplete(this, id);
    FNodesNum = 0;
    {
        TNodesListSilence silence(FSilent);
        FListView->clear();
    }
    PurgeMarkedEntries();
}

bool TNodeokListForm::DelAllNode()
{
    RemoveAllNetworks(false);
    return true;
}

void TNodeokListForm::AddNetworkClick()
{
    CallEvent(OnAddNetwork, this);
}

void TNodeokListForm::DelNetworkClick()
{
    // The current item is taken from the view that is visible, as the hidden one may have another.
    TEntry* entry = FListViewOrTreeViewMode ? EntryOfTreeItem(FTreeView->currentItem())
                                            : EntryOfListRow(FListView->currentItem());
    DeleteNodeEntry(entry);
}

void TNodeokListForm::DelAllNetworkClick()
{
    // One question covers the whole deletion; the single networks are not asked about. Afterwards
    // each network is reported, then the whole.
    bool enabled = true;
    if (OnNodeAllItemDelete)
        OnNodeAllItemDelete(this, enabled);
    if (!enabled)
        return;
    RemoveAllNetworks(true);
    CallEvent(OnNodeAllItemDeletedComplete, this);
}

void TNodeokListForm::DelSelectedNetworkClick()
{
    bool enabled = true;
    if (OnNodeSelectedItemDelete)
        OnNodeSelectedItemDelete(this, enabled);
    if (!enabled)
        return;
    // The ticked entries are collected before anything is removed. Their pointers hold through the
    // next loop because RemoveNodeItems only marks; the purge follows after it.
    QList<TEntry*> ticked;
    for (const auto& entry : FVirtualItemsLista)
        if (entry->node && !entry->torlendo_elem && entry->node->Enabled_stat)
            ticked << entry.get();
    QList<int> removed;
    for (TEntry* entry : ticked) {
        removed << entry->node->ID;
        RemoveNodeItems(entry);
        FNodesNum = std::max(0, FNodesNum - 1);
    }
    PurgeMarkedEntries();
    // Reported after the purge, so a handler that looks at this window finds the networks gone and
    // the count lowered.
    if (OnNodeItemDeletedComplete)
        for (int id : removed)
            OnNodeItemDeletedComplete(this, id);
    CountNetworkTicks();
    CallEvent(OnNodeSelectedItemDeleteComplete, this);
}

void TNodeokListForm::UpdatePopupMenuStates()
{
    // The number of ticked networks may be out of date, since a tick in the list changes the
    // record without counting.
    CountNetworkTicks();
    bool selection = false;
    if (FListViewOrTreeViewMode) {
        const TEntry* entry = EntryOfTreeItem(FTreeView->currentItem());
        // In the tree the root or a device can be current, which must not enable deleting a
        // network. The list holds nothing but networks, so any current row will do.
        selection = entry && entry->item_type == TItemTipusok::t_Node;
    } else {
        selection = FListView->currentItem() != nullptr;
    }
    const int networks = FListViewOrTreeViewMode ? FNodesNum : FListView->topLevelItemCount();
    const NodesListRules::TNodesMenuStates states = NodesListRules::MenuStates(networks, selection, Level1_ChItemNum);
    FDelNetworkAction->setEnabled(states.DelNetwork);
    FDelAllNetworkAction->setEnabled(states.DelAllNetwork);
    FDelSelectedNetworkAction->setEnabled(states.DelSelectedNetwork);
    FShowAllNetworkAction->setEnabled(states.ShowAllAndHideAll);
    FHideAllAction->setEnabled(states.ShowAllAndHideAll);
}

// ---- Ticks, clicks, expanding

void TNodeokListForm::NodeokTreeViewNodeCheckedChange(QTreeWidgetItem* Item)
{
    TEntry* entry = EntryOfTreeItem(Item);
    if (!entry)
        return;
    const bool ticked = Item->checkState(0) == Qt::Checked;
    if (entry->item_type == TItemTipusok::t_Root) {
        // Each network item's change comes back here as a network change.
        for (const auto& other : FVirtualItemsLista)
            if (other->node && !other->torlendo_elem)
                SetItemTick(other->tv_item_id, ticked);
        // The root has no record of its own to change, and the counting is done by the changes of
        // the network items.
        return;
    }
    SetEntryCheckedState(entry, ticked);
    CountNetworkTicks();
}

void TNodeokListForm::NodeokListViewCheckedChange(QTreeWidgetItem* Row)
{
    if (TEntry* entry = EntryOfListRow(Row))
        SetEntryCheckedState(entry, Row->checkState(nlcNo) == Qt::Checked);
}

void TNodeokListForm::SetEntryCheckedState(TEntry* Entry, bool State)
{
    // The comparison stops echoes: a tick that merely follows the record raises no event. The
    // record is set before the event, so a handler already reads the new state.
    if (Entry->node && Entry->node->Enabled_stat != State) {
        Entry->node->Enabled_stat = State;
        if (OnChangeNodeCheckedState)
            OnChangeNodeCheckedState(this, Entry->node->ID, State);
    } else if (Entry->device && Entry->device->en_state != State) {
        Entry->device->en_state = State;
        if (OnChangeDeviceCheckedState)
            OnChangeDeviceCheckedState(this, Entry->device->NodeID, Entry->device->ID, State);
    }
}

void TNodeokListForm::CountNetworkTicks()
{
    Level1_ItemNum = Level1_ChItemNum = Level1_NoChItemNum = 0;
    for (const auto& entry : FVirtualItemsLista) {
        if (!entry->node || entry->torlendo_elem)
            continue;
        ++Level1_ItemNum;
        if (entry->node->Enabled_stat)
            ++Level1_ChItemNum;
        else
            ++Level1_NoChItemNum;
    }
    QTreeWidgetItem* root = Root()->tv_item_id;
    if (!root)
        return;
    const bool current = root->checkState(0) == Qt::Checked;
    const bool next = NodesListRules::RootTickAfterCount(Level1_ChItemNum, Level1_NoChItemNum, current);
    if (next != current) {
        // Without the silence the root's change would be passed down as a tick by the user: with
        // three networks, unticking one could untick the root and with it the other two.
        TNodesListSilence silence(FSilent);
        SetItemTick(root, next);
    }
}

void TNodeokListForm::NodeokTreeViewChanging(QTreeWidgetItem* Current, QTreeWidgetItem* Previous)
{
    // Setting the selection back emits this signal again. That second call is recognised here, so
    // the owner is not asked about the return.
    if (Current == FRevertingTo)
        return;
    TEntry* entry = EntryOfTreeItem(Current);
    if (!entry)
        return;
    const bool itemTick = Current->checkState(0) == Qt::Checked;
    bool enabled = true;
    if (entry->node && OnChangeNodeCheckedStateEnabled)
        OnChangeNodeCheckedStateEnabled(this, entry->node->ID, entry->node->Enabled_stat, itemTick, enabled);
    else if (entry->device && OnChacngeDeviceCheckedStateEnabled)
        OnChacngeDeviceCheckedStateEnabled(
            this, entry->device->NodeID, entry->device->ID, itemTick, entry->device->en_state, enabled);
    // With no previous item there is nowhere to return to, and the new selection stays even if it
    // was refused.
    if (enabled || !Previous)
        return;
    // Refused: the selection goes back where it was.
    FRevertingTo = Previous;
    FTreeView->setCurrentItem(Previous);
    FRevertingTo = nullptr;
}

void TNodeokListForm::ItemDoubleClicked(QTreeWidgetItem* Item)
{
    // Both views come here; the item's own widget decides whether it is looked up by handle or by
    // row.
    const TEntry* entry = Item->treeWidget() == FTreeView ? EntryOfTreeItem(Item) : EntryOfListRow(Item);
    if (!entry)
        return;
    if (entry->node && OnDBClickATNodeItem)
        OnDBClickATNodeItem(this, entry->node->ID);
    else if (entry->device && OnDBClickATDeviceItem)
        OnDBClickATDeviceItem(this, entry->device->NodeID, entry->device->ID);
}

void TNodeokListForm::ItemExpandedChanged(QTreeWidgetItem* Item, bool Expanded)
{
    TEntry* entry = EntryOfTreeItem(Item);
    // Stored only if the item really is in the reported state. UpdateNodeID and RebuildTree
    // restore the tree from what is kept here.
    if (!entry || Item->isExpanded() != Expanded)
        return;
    if (entry->item_type == TItemTipusok::t_Root)
        entry->expanded = Expanded;
    else if (entry->node)
        entry->node->expanded = Expanded;
    else if (entry->device)
        entry->device->expanded = Expanded;
}

void TNodeokListForm::TreeViewOnOff1Click()
{
    // The mode is switched first and then the view now visible is brought in line with the
    // records, since a tick in one view does not reach the other at once.
    SetTreeViewModActive(!FListViewOrTreeViewMode);
    for (const auto& entry : FVirtualItemsLista) {
        if (!entry->node || entry->torlendo_elem)
            continue;
        if (FListViewOrTreeViewMode)
            SetItemTick(entry->tv_item_id, entry->node->Enabled_stat);
        else
            RefreshListRow(entry.get());
    }
    if (FListViewOrTreeViewMode)
        CountNetworkTicks();
}

// ---- Showing and closing

void TNodeokListForm::RebuildTree()
{
    TNodesListSilence silence(FSilent);
    // This frees the items, so the handles in the entries are stale until the loop below replaces
    // or clears each one; nothing may look an item up in between.
    FTreeView->clear();
    TEntry* root = Root();
    root->tv_item_id = new QTreeWidgetItem(FTreeView, { root->item_caption_id });
    root->tv_item_id->setIcon(0, ShellPictures::TreeRootIcon());
    root->tv_item_id->setFlags(root->tv_item_id->flags() | Qt::ItemIsUserCheckable);
    // Uses the last counts, so CountNetworkTicks must run first: three networks with none unticked
    // give a ticked root, no networks an unticked one.
    root->tv_item_id->setCheckState(0, Level1_ItemNum > 0 && Level1_NoChItemNum == 0 ? Qt::Checked : Qt::Unchecked);
    for (const auto& entry : FVirtualItemsLista) {
        entry->tv_item_id = entry->item_type == TItemTipusok::t_Root ? root->tv_item_id : nullptr;
        if (entry->torlendo_elem)
            continue;
        QTreeWidgetItem* parent = nullptr;
        bool tick = false;
        if (entry->node) {
            parent = root->tv_item_id;
            tick = entry->node->Enabled_stat;
        } else if (entry->device) {
            // The network's item already exists at this point, because a device can only be added
            // after its network and the entries keep that order. A device whose network is not
            // found gets no item.
            if (const TEntry* node = FindNodeEntry(entry->device->NodeID))
                parent = node->tv_item_id;
            tick = entry->device->en_state;
        }
        if (!parent)
            continue;
        auto* item = new QTreeWidgetItem(parent, { entry->item_caption_id });
        item->setIcon(0, entry->node ? ShellPictures::TreeNetworkIcon() : ShellPictures::TreeDeviceIcon());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, tick ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(0, entry->item_caption_id);
        if (entry->node)
            FitTreeToCaption(entry->item_caption_id);
        entry->tv_item_id = item;
    }
    root->tv_item_id->setExpanded(root->expanded || FNodesNum > 0);
    // Expanded in a second pass, when the devices hang below their networks.
    for (const auto& entry : FVirtualItemsLista)
        if (entry->node && entry->tv_item_id)
            entry->tv_item_id->setExpanded(entry->node->expanded);
}

void TNodeokListForm::showEvent(QShowEvent* event)
{
    // Counted before the rebuild, which takes the root's tick from these numbers.
    CountNetworkTicks();
    RebuildTree();
    QWidget::showEvent(event);
}

void TNodeokListForm::closeEvent(QCloseEvent* event)
{
    // The owner hears of the closing before Qt's own handling of the event.
    CallEvent(OnFormClose, this);
    QWidget::closeEvent(event);
}
