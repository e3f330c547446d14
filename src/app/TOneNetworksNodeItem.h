#pragma once
// The main window's record of one open network: node number, port, its node window and the panel and
// menu entry of its log window. The record owns the network's engine, its log window and its menu entry
// (each a child of a main-window widget, freed with the network); the node window belongs to the tab
// host, which hands it over when the network goes. The main window frees its records before its children.

#include "platform/OwnedObject.h"

#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class QDockWidget;
class TComEngine;
class TLogForm;
class TNodeListForm;

class TOneNetworksNodeItem {
public:
    int NodeID = -1;
    bool NodeEnabled = false;
    QString NodeCaption;
    QString NodeStatus;
    QPointer<TNodeListForm> NodeForm;
    TOwnedObject<TComEngine> Engine;
    std::unique_ptr<TLogForm> LogForm;
    QPointer<QDockWidget> NodeLogFormDockPanel;
    std::unique_ptr<QAction> NodeLogFormMenuItem;

    TOneNetworksNodeItem();
    ~TOneNetworksNodeItem();
    TOneNetworksNodeItem(const TOneNetworksNodeItem&) = delete;
    TOneNetworksNodeItem& operator=(const TOneNetworksNodeItem&) = delete;

    bool GetNodeLogFormVisible() const;
    void SetNodeLogFormVisible(bool Value);
    bool GetNodeLogFormEnabled() const;
    QString GetNodeLogFormCaption() const;
};
