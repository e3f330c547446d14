#pragma once
// The main window's record of one open network: node number, port, its node window and the panel and
// menu entry of its log window. The node window is not owned by the record.

#include <QPointer>
#include <QString>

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
    TComEngine* Engine = nullptr; // owned by the main window
    TLogForm* LogForm = nullptr; // owned by the main window
    QPointer<QDockWidget> NodeLogFormDockPanel;
    QAction* NodeLogFormMenuItem = nullptr;

    bool GetNodeLogFormVisible() const;
    void SetNodeLogFormVisible(bool Value);
    bool GetNodeLogFormEnabled() const;
    QString GetNodeLogFormCaption() const;
};
