#pragma once
// The project window "Network list": the open networks and their devices as a tree under "HOST PC", or as
// a list with one row per network. Ticks stand for a shown node window (network) or a measurement window
// (device). The window keeps its own entries, never touches a network, and raises events; the main window
// acts on them and keeps the window in step through the public operations.
//
// Entries are removed in two steps, marked and then purged, so that lookups during a deletion skip them.
//
// The lists and their frame are a form; their entries and the pop-up menu are made in code.

#include "app/rules/NodesListTypes.h"
#include "platform/Events.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QGroupBox;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
namespace Ui {
class TNodeokListForm;
}

using TNodesListForm_ChangeNodeCheckedStateEvent
    = std::function<void(TObject* Sender, int ChangeID, bool NewCheckedState)>;
using TNodesListForm_ChangeNodeCheckedStateEnabledEvent = std::function<void(
    TObject* Sender, int ChangeID, bool OlCheckedState, bool NewCheckedState, bool& EnabledChange)>;
using TNodesListForm_ChangeDeviceCheckedStateEvent
    = std::function<void(TObject* Sender, int ChangeNodeID, int ChangeDevId, bool NewCheckedState)>;
using TNodesListForm_ChangeDeviceCheckedStateEnabledEvent = std::function<void(TObject* Sender, int ChangeNodeID,
    int ChangeDevId, bool OldCheckedState, bool NewCheckedState, bool& EnabledChange)>;
using TNodesListForm_DBClickOnNodeItem = std::function<void(TObject* Sender, int NodeID)>;
using TNodesListForm_DBClickOnDeviceItem = std::function<void(TObject* Sender, int NodeID, int DevID)>;
using TNodesListForm_NodeCanDeleteEvent = std::function<void(TObject* Sender, int NodeID, bool& EnabledDeleteNode)>;
using TNodesListForm_NodeDeletedEvent = std::function<void(TObject* Sender, int NodeID)>;
using TNodeListForm_AllNodeCanDeleteEvent = std::function<void(TObject* Sender, bool& EnabledDeleteAllNode)>;
using TNodeListForm_SelectedNodeCanDeleteEvent = std::function<void(TObject* Sender, bool& EnabledDeleteSelectedNode)>;
using TNodesListForm_DeviceCanDeleteEvent
    = std::function<void(TObject* Sender, int NodeID, int DevID, bool& EnabledDeleteDevice)>;
using TNodesListForm_DeviceDeletedEvent = std::function<void(TObject* Sender, int NodeID, int DevID)>;

// Nodeok: nodes. The list of the program's nodes (networks) and their devices.
class TNodeokListForm : public QWidget, public TObject {
    Q_OBJECT

public:
    TNodeokListForm(QWidget* AOwner, bool VisualModeTreeView);
    ~TNodeokListForm() override;

    bool GetTreeViewModActive() const { return FListViewOrTreeViewMode; }
    void SetTreeViewModActive(bool Value);
    const QString& GetTreeViewRootName() const { return FTreeViewRootName; }
    // Renames the root entry; the tree item keeps its text until the tree is rebuilt.
    void SetTreeViewRootName(const QString& Value);
    bool GetAddNetworkMenuEnabled() const;
    void SetAddNetworkMenuEnabled(bool Value);

    void AddNode(const TNodeType& one_node);
    void AddNode(int Node_ID, const QString& ComportNev, bool EnNode, int DevNum, const QString& status_str);
    // Removes the network and its devices without asking and without OnNodeItemDeletedComplete.
    bool DelNodeID(int ID);
    // Removes every network and device without asking and without notifications.
    bool DelAllNode();
    void UpdateNodeID(int ID, const TNodeType& one_node);
    void UpdateNodeID(int ID, const QString& ComportNev, bool EnNode, int DevNum, const QString& status_str);
    void UpdateNodeStatusID(int ID, const QString& new_stat);
    void UpdateNodeEnabledStateID(int id, bool state);
    void UpdateNodePortNevID(int ID, const QString& aPortName);
    void UpdateNodeDeviceNumID(int ID, int new_dev_num);
    void AddDeviceByNode(const TDevType& new_dev, int Node_ID);
    void AddDeviceByNode(int Node_ID, int Dev_ID, const QString& DeviceName, bool enabled, const QString& status_str,
        TDateTime TimeStamp);
    bool DelDeviceByNode(int Node_ID, int Dev_ID);
    bool DelAllDeviceByNode(int Node_ID);
    void UpdateDeviceCheckedState(int Node_ID, int Dev_ID, bool new_ch_state);

    // Menu handlers (also reachable for the main window's own menus and for tests).
    void AddNetworkClick();
    void DelNetworkClick();
    void DelAllNetworkClick();
    void DelSelectedNetworkClick();
    // Flips between tree and list mode.
    void TreeViewOnOff1Click();
    // Brings the pop-up menu's entries up to date, as opening it does.
    void UpdatePopupMenuStates();

    // Read access for the main window and tests.
    int GetNodesNum() const { return FNodesNum; }
    const TNodeType* FindNode(int ID) const;
    const TDevType* FindDevice(int NodeID, int DevID) const;
    QTreeWidget* TreeView() const { return FTreeView; }
    QTreeWidget* ListView() const { return FListView; }
    QMenu* PopupMenu() const { return FPopupMenu; }

    TNodesListForm_ChangeNodeCheckedStateEvent OnChangeNodeCheckedState;
    TNodesListForm_ChangeNodeCheckedStateEnabledEvent OnChangeNodeCheckedStateEnabled;
    TNodesListForm_ChangeDeviceCheckedStateEvent OnChangeDeviceCheckedState;
    TNodesListForm_ChangeDeviceCheckedStateEnabledEvent OnChacngeDeviceCheckedStateEnabled;
    TNodesListForm_DBClickOnNodeItem OnDBClickATNodeItem;
    TNodesListForm_DBClickOnDeviceItem OnDBClickATDeviceItem;
    TNodesListForm_NodeCanDeleteEvent OnNodeItemDelete;
    TNodesListForm_NodeDeletedEvent OnNodeItemDeletedComplete;
    TNodeListForm_AllNodeCanDeleteEvent OnNodeAllItemDelete;
    TNotifyEvent OnNodeAllItemDeletedComplete;
    TNodeListForm_SelectedNodeCanDeleteEvent OnNodeSelectedItemDelete;
    TNotifyEvent OnNodeSelectedItemDeleteComplete;
    TNodesListForm_DeviceCanDeleteEvent OnDeviceItemDelete;
    TNodesListForm_DeviceDeletedEvent OnDeviceItemDeleteComplete;
    TNotifyEvent OnAddNetwork;
    TNotifyEvent OnFormClose;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using TEntry = TVirtualListForListAndTreeViewItem;

    void CreateControls();
    void RetranslateUi();
    QString NetworkWord() const;
    TEntry* NewEntry(TItemTipusok Type);
    TEntry* FindNodeEntry(int ID) const;
    TEntry* FindDeviceEntry(int NodeID, int DevID) const;
    TEntry* EntryOfTreeItem(const QTreeWidgetItem* Item) const;
    TEntry* EntryOfListRow(const QTreeWidgetItem* Row) const;
    TEntry* Root() const { return FVirtualItemsLista.front().get(); }
    QTreeWidgetItem* ListRowOf(const TEntry* Entry) const;

    void AddListRow(TEntry* Entry);
    void RefreshListRow(TEntry* Entry);
    void RefreshNodeCaption(TEntry* Entry);
    // Widens the tree to show a network's name whole.
    void FitTreeToCaption(const QString& Caption);
    void DeleteTreeItem(TEntry* Entry);
    void DeleteNodeEntry(TEntry* Entry);
    // Removes a network's items and list row and marks it and its devices (the middle steps of a delete).
    void RemoveNodeItems(TEntry* Entry);
    void ReindexListRows();
    void PurgeMarkedEntries();
    void RemoveAllNetworks(bool Notify);

    void NodeokTreeViewNodeCheckedChange(QTreeWidgetItem* Item);
    void NodeokListViewCheckedChange(QTreeWidgetItem* Row);
    void SetEntryCheckedState(TEntry* Entry, bool State);
    void CountNetworkTicks();
    void SetItemTick(QTreeWidgetItem* Item, bool State);
    void NodeokTreeViewChanging(QTreeWidgetItem* Current, QTreeWidgetItem* Previous);
    void ItemDoubleClicked(QTreeWidgetItem* Item);
    void ItemExpandedChanged(QTreeWidgetItem* Item, bool Expanded);
    void RebuildTree();

    // The form: kept, so that a language change can retranslate it.
    std::unique_ptr<Ui::TNodeokListForm> FUi;
    QGroupBox* FGroupBox = nullptr;
    QTreeWidget* FTreeView = nullptr;
    QTreeWidget* FListView = nullptr;
    QMenu* FPopupMenu = nullptr;
    QAction* FAddNetworkAction = nullptr;
    QAction* FDelNetworkAction = nullptr;
    QAction* FDelAllNetworkAction = nullptr;
    QAction* FDelSelectedNetworkAction = nullptr;
    QAction* FShowAllNetworkAction = nullptr;
    QAction* FHideAllAction = nullptr;

    std::vector<std::unique_ptr<TEntry>> FVirtualItemsLista;
    bool FKulsoParancsJott = false;
    QString FTreeViewRootName;
    bool FListViewOrTreeViewMode = true;
    uint16_t FIndex = 0;
    int FNodesNum = 0;
    int Level1_ItemNum = 0;
    int Level1_ChItemNum = 0;
    int Level1_NoChItemNum = 0;
    // Set while the window itself changes items, so their change signals are not taken as the user's.
    int FSilent = 0;
    QTreeWidgetItem* FRevertingTo = nullptr;
};
