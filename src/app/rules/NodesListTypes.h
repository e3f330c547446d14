#pragma once
// The network tree's records and the rules that need no widget: captions, tick counting and the pop-up
// menu's enabled states.

#include "platform/TDateTime.h"

#include <QString>

#include <cstdint>
#include <memory>

class QTreeWidgetItem;

// Tipusok: types. The kinds of rows in the node list.
enum class TItemTipusok { t_Root, t_Node, t_Device, t_mWin, t_progWin, t_calWin, t_Other, t_UnKnow };

// A network as the tree shows it.
struct TNodeType {
    QString NodeCaption;
    int32_t ID = 0; // node number
    QString ComportNev;
    bool Enabled_stat = false; // tick: the node window is shown
    QString status;
    int32_t DeviceNum = 0;
    bool expanded = false;
};

// A device as the tree shows it.
struct TDevType {
    int32_t ID = 0; // device index in its network
    QString DevCaption;
    QString DeviceName; // the device's tag
    int32_t NodeID = 0;
    uint8_t DevSAddress = 0;
    uint16_t DevManufactID = 0;
    uint16_t DevType_ID = 0;
    uint32_t DevID = 0;
    bool en_state = false; // tick: the measurement window is on
    QString status;
    TDateTime TimeStamp = 0;
    bool expanded = false;
};

// One shown item; the root is always the first entry.
struct TVirtualListForListAndTreeViewItem {
    TItemTipusok item_type = TItemTipusok::t_UnKnow;
    QString item_caption_id;
    bool item_enabled = true;
    uint16_t index = 0;
    std::unique_ptr<TNodeType> node; // set for t_Node
    std::unique_ptr<TDevType> device; // set for t_Device
    bool torlendo_elem = false; // marked for removal
    int32_t item_index_lv = -1;
    QTreeWidgetItem* tv_item_id = nullptr; // held by the tree
    bool expanded = false;
};

namespace NodesListRules {

// "Network 03 [COM4]" (the word "Network" translated).
QString NetworkCaption(const QString& NetworkWord, int32_t ID, const QString& Port);
// The list view's caption: the part before " [".
QString NetworkListCaption(const QString& Caption);
// "1 [LT101]" for device index 0.
QString DeviceCaption(int32_t ID, const QString& DeviceName);
// The node number a list caption names after the word "Network"; -1 when it names none.
int32_t NodeIDFromListCaption(const QString& NetworkWord, const QString& Caption);

// The root's tick after counting the networks: ticked when all are ticked, unticked when all are
// unticked, otherwise unchanged.
bool RootTickAfterCount(int Ticked, int Unticked, bool Current);

struct TNodesMenuStates {
    bool DelNetwork = false;
    bool DelAllNetwork = false;
    bool DelSelectedNetwork = false;
    bool ShowAllAndHideAll = false;
};
// Tree mode: SelectionIsNetwork = the selected tree item is a network; list mode: a row is selected.
TNodesMenuStates MenuStates(int Networks, bool SelectionIsNetwork, int TickedNetworks);

} // namespace NodesListRules
