/*
 * Holds one network's engine, log window and menu entry, and forwards log window queries to the
 * node window, so no copy of that state is kept here.
 */
#include "app/TOneNetworksNodeItem.h"

#include "app/TNodeListForm.h"
#include "logview/TLogForm.h"
#include "transport/TComEngine.h"

#include <QAction>

TOneNetworksNodeItem::TOneNetworksNodeItem() = default;

TOneNetworksNodeItem::~TOneNetworksNodeItem()
{
    // The engine before the log window it writes to.
    Engine.reset();
    LogForm.reset();
    NodeLogFormMenuItem.reset();
}

bool TOneNetworksNodeItem::GetNodeLogFormVisible() const
{
    return NodeForm && NodeForm->IsLogWindowOn();
}

void TOneNetworksNodeItem::SetNodeLogFormVisible(bool Value)
{
    // Without a node window, or while its log is disabled, the request is dropped silently.
    if (NodeForm && NodeForm->IsLogWindowEnabled())
        NodeForm->SetLogWindowOnOffState(Value);
}

bool TOneNetworksNodeItem::GetNodeLogFormEnabled() const
{
    return NodeForm && NodeForm->IsLogWindowEnabled();
}

QString TOneNetworksNodeItem::GetNodeLogFormCaption() const
{
    // Empty if either window is absent.
    return NodeForm && NodeForm->GetLogForm() ? NodeForm->GetLogForm()->windowTitle() : QString();
}
