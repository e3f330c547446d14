// The main window's list of open networks: adding, deleting, and the commands that address them.

#include "app/Levra2MainForm.h"
#include "app/NodesListForms.h"

#include <QAction>
#include <QMenu>

bool TLevra2_MainForm::AddNewNetwork()
{
    return false;
}

bool TLevra2_MainForm::DeleteNetworkByNodeID(int)
{
    return false;
}

void TLevra2_MainForm::DeleteAllNetworks()
{
    // The counters are zeroed before UpdateActionStates, so that nothing reached from there still
    // counts a deleted network.
    FNodeNums = 0;
    FNodeIDNums = 0;
    UpdateActionStates();
}

void TLevra2_MainForm::EnsureAddNetworkDialog()
{
}

QList<TNodeLogDockEntry> TLevra2_MainForm::NodeLogPanelsToWrite() const
{
    return {};
}

void TLevra2_MainForm::DelNetworkAction()
{
}

void TLevra2_MainForm::DelAllNetworkAction()
{
    // Only a yes gets through; any other answer leaves the counters alone.
    if (AskYesNo(tr("Are you sure you want to delete all the Node?")))
        DeleteAllNetworks();
}

void TLevra2_MainForm::DetectStartAllNode()
{
}

void TLevra2_MainForm::SetAllNodeLogWindowsVisible(bool)
{
}

void TLevra2_MainForm::ConnectActiveNetwork(bool)
{
}

void TLevra2_MainForm::RefreshNodeLogMenu()
{
    // Show All and Hide All follow the node count: 0, as after DeleteAllNetworks, disables both,
    // and 1 or more enables both. The action table starts them enabled, so they match the count
    // only after this has run.
    const bool any = FNodeNums > 0;
    Action(QStringLiteral("MainFormAction_ShowAllNodeLogWindows"))->setEnabled(any);
    Action(QStringLiteral("MainFormAction_HideAllNodeLogWindows"))->setEnabled(any);
}

void TLevra2_MainForm::ProjectTreeDeviceTicked(int, int, bool)
{
}

void TLevra2_MainForm::ShowNetworkWindow(int)
{
}

void TLevra2_MainForm::DevicesPortArrived(const QString&)
{
}

void TLevra2_MainForm::DevicesPortRemoved(const QString&)
{
}
