// The main window's list of open networks: adding, deleting, and the commands that address them.

#include "app/DockPlacer.h"
#include "app/ProgramNetwork.h"
#include "app/TAddNetworkForm.h"
#include "app/TClosingWaitForm.h"
#include "app/TLevra2_MainForm.h"
#include "app/TNodeListForm.h"
#include "app/TNodeTabHost.h"
#include "app/TNodeokListForm.h"
#include "app/TOneNetworksNodeItem.h"
#include "app/TZEM908AdditionalModemSettingsForm.h"
#include "app/rules/ClosingWaitText.h"
#include "hart/TBaseHARTNetwork.h"
#include "logview/TLogForm.h"
#include "platform/Clock.h"
#include "platform/SysUtils.h"
#include "platform/TClockTimer.h"
#include "platform/UserDialogs.h"
#include "transport/TComEngine.h"
#include "transport/TCommunicationPortList.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace {

// Keeps one record per open network, tying together its node window, log window, communication
// engine and menu entry. Adding runs the shared dialog and builds these parts in dependency order;
// deleting moves the record to a second list, where it waits for owed cancels or a time limit
// before being freed. Commands and device events find their record by node ID, port name or active
// tab. The count of networks and the next node ID are separate counters, and both include closing
// networks until the last one has gone. As a menu tag, 1011 is added to the node ID: node 3 is
// stored as 1014 and read back as 3.
constexpr int mainFormNodeLogMenuTag = 1011;
// How long a closing network may wait for its devices' answers to the owed cancels.
constexpr int ClosingNetworkLimitMs = 15000;

} // namespace

// Creates the dialog once and wires its callbacks to this window. It must run before the dialog is
// used, since the modem methods refuse calls while it does not exist.
void TLevra2_MainForm::EnsureAddNetworkDialog()
{
    if (FAddNetworkForm)
        return;
    FAddNetworkForm = std::make_unique<TAddNetworkForm>(this);
    FAddNetworkForm->SetDefaultNetworkSettings(FDefaultNetworkSettings.get());
    FAddNetworkForm->SetCommunicationPortList(FCommunicationPortsList.get());
    FAddNetworkForm->IsPortUsedByNetwork = [this](const QString& port) {
        const TOneNetworksNodeItem* item = FindNetworkByPortName(port);
        // The network being edited does not count as a user of its own port. For a new network the
        // ID is -1, so a match with any network, including a closing one, marks the port as used.
        return item && item->NodeID != FAddNetworkForm->GetNodeID();
    };
    FAddNetworkForm->SetOnClickMoreModemSettingsGomb([this](TObject* Sender, QString& Port, TCommunicationMode Mode) {
        return MoreModemSettingsClick(Sender, Port, Mode);
    });
    FAddNetworkForm->OnMoreModemSettingsSendCmd
        = [this](TObject* Sender, const QString& Port, TCommunicationMode Mode, bool LoopPowerOn, bool ResistorOn) {
              return MoreModemSettingsSendCmd(Sender, Port, Mode, LoopPowerOn, ResistorOn);
          };
    FAddNetworkForm->OnMoreModemSettingsRefreshStatus
        = [this](TObject* Sender, const QString& Port, TCommunicationMode Mode, bool& LoopPowerOn, bool& ResistorOn) {
              return MoreModemSettingsRefreshStatus(Sender, Port, Mode, LoopPowerOn, ResistorOn);
          };
    FAddNetworkForm->OnAfterClosedForm = [this](TObject*, int&) { AddNetworkFormClosed(); };
}

bool TLevra2_MainForm::AddNewNetwork()
{
    EnsureAddNetworkDialog();
    // Closing networks still count here, because the counter drops only when a network is freed.
    // With a limit of 8, for instance, a count of 7 still allows one more and a count of 8 is
    // refused.
    if (FNodeNums > MaxNetworks - 1) {
        UserDialogs().MessageDlg(
            Format(tr("The maximum number of nodes: %d, you can not create more!"), { MaxNetworks }),
            TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
        return false;
    }
    // The default name is handed to the port list before it is asked for the first unused port.
    FCommunicationPortsList->SetDefaultCommPortName(FDefaultNetworkSettings->GetSelectedComPort());
    const QString firstFree = FCommunicationPortsList->GetFirstUnUsedComportName();
    TAddNetworkForm& dialog = *FAddNetworkForm;
    dialog.SetSpecialDetectModeEnabledAndVisible(true);
    dialog.RefreshNetworkSettings();
    // A port of the defaults that the list does not know (a pseudo-terminal) is offered again.
    const QString defaultPort = FDefaultNetworkSettings->GetSelectedComPort();
    // Three conditions must hold: a default is set, the list has no entry for it, and no open or
    // closing network uses it. A default that the list does know gives way to the list's first
    // free port.
    const bool defaultIsFree = !defaultPort.isEmpty()
        && !FCommunicationPortsList->GetComportListItems()->FoundItemByComportNev(defaultPort)
        && !FindNetworkByPortName(defaultPort);
    dialog.SetSelectedComPort(defaultIsFree ? defaultPort : firstFree);
    // Marks the dialog as working on a new network, so the modem callbacks find no engine to
    // borrow a port from.
    dialog.SetNodeID(-1);
    if (dialog.exec() != QDialog::Accepted || dialog.GetSelectedComPort().isEmpty())
        return false;
    BuildNetwork(dialog);
    return true;
}

// Builds the parts in the order they depend on each other: record, node window, log, engine,
// network. The engine needs the log window and the network needs the engine. The node window is
// wired up before it is shown, and the counters move on only after that.
void TLevra2_MainForm::BuildNetwork(TAddNetworkForm& Dialog)
{
    TNodeNetworkSettingsHolder* settings = Dialog.GetNetworkSettings();
    const QString port = Dialog.GetSelectedComPort();
    // The ID is the running number, not the position in the list. After nodes 0, 1 and 2 are added
    // and 1 is deleted, the next network gets 3, so an ID is not reused while other networks
    // remain.
    const int nodeID = FNodeIDNums;
    auto record = std::make_unique<TOneNetworksNodeItem>();
    record->NodeID = nodeID;
    record->NodeCaption = port;
    record->NodeEnabled = true;
    // The plain pointer stays valid after the record moves into the list, since the list owns the
    // record through a unique pointer and only that pointer is moved.
    TOneNetworksNodeItem* item = record.get();
    FNodeLists.push_back(std::move(record));

    // Held here until the tab host takes it.
    auto ownForm = std::make_unique<TNodeListForm>(nullptr, nodeID);
    TNodeListForm* form = ownForm.get();
    form->SetFormTitleComName(port);
    item->NodeForm = form;

    item->LogForm = std::make_unique<TLogForm>(this, nodeID, false);
    TLogForm* log = item->LogForm.get();
    // Sites 0 to 2 are taken as configured; anything else, such as -1 or 5, becomes 3.
    const int defaultSite = FSwitches.NodeLogDefaultDocked >= 0 && FSwitches.NodeLogDefaultDocked <= 2
        ? FSwitches.NodeLogDefaultDocked
        : 3;
    TOneDockedSettingsPersistent record2;
    // Dock positions are stored per port name, not per node ID, so a network opened later on the
    // same port gets its log panel back. Without a saved section the default site is used.
    const bool saved = ProgramSettingsFile::ReadNodeLogDockSection(FSaveLoadSettingsFileNameWithPath, record2, port);
    item->NodeLogFormDockPanel = CreateLogDockPanel(
        log, defaultSite, record2, !saved, FSwitches.NodeLogVisible, QStringLiteral("NodeLogPanel%1").arg(nodeID));

    item->Engine.reset(new TComEngine());
    TComEngine* engine = item->Engine.get();
    engine->SetComMode(ComModeOfCommunicationMode(settings->GetSelectedCommunicationMode()));
    engine->SetPort(port);
    engine->SetWaitTimeout(settings->GetCycleTime());
    engine->SetGapTime(settings->GetGapTime());
    engine->SetPNModbusSettings(settings->GetModBusSettings());
    // A port typed in or taken from the defaults may have no list entry; the engine's DTR setting
    // is then left alone.
    if (const TCommunicationPortListItem* entry = Dialog.GetSelectedComPortListItem())
        engine->SetDTRChangeDisabled(entry->GetDisabledModemDTRChanged());
    engine->SetLogForm(log);

    TOwnedObject<TBaseHARTNetwork> network(NewProgramNetwork(nullptr, nodeID));
    network->SetDeviceIDPossibleZeroModeEnabled(FDevIDPossibleZeroModeOn);
    network->SetOnlyFirstDetect(false);
    network->SetComEngine(engine);

    // Ownership of the network passes to the node window here, so it is freed together with that
    // window. The engine stays with the record and has to outlive both.
    form->SetHartNetwork(std::move(network));
    form->SetLogForm(log);
    form->SetDownloadAutomatikDeviceInfoTagAndMessage(true);
    form->SetDownloadDeviceStatusAutomatikATDShowDevicePrgWin(true);
    form->SetMyNodeNetworkSettings(settings);
    ConnectNodeFormEvents(form);
    // From here the tab host owns the window, and the record keeps only a plain pointer to it. The
    // window is therefore destroyed by taking it back from the host, as is done when the network
    // is freed.
    FNodeTabHost->AddWindow(std::move(ownForm));
    FNodeTabHost->ShowWindow(form);

    FNodeokListForm->AddNode(nodeID, port, true, 0, QString());
    AddSysLog(Format(tr("H\u00e1l\u00f3zat (Network) hozz\u00e1adva: Node [%0.2d], com port: %s"), { nodeID, port }));
    ++FNodeNums;
    // Comes after the count is raised, so that the actions are judged with the new network
    // included.
    UpdateActionStates();
    ++FNodeIDNums;

    item->NodeLogFormMenuItem.reset(FNodeLogMenu->addAction(item->GetNodeLogFormCaption()));
    QAction* entry = item->NodeLogFormMenuItem.get();
    entry->setData(nodeID + mainFormNodeLogMenuTag);
    entry->setCheckable(true);
    entry->setEnabled(item->GetNodeLogFormEnabled());
    entry->setChecked(item->GetNodeLogFormVisible());
    connect(entry, &QAction::triggered, this, [this, entry] {
        // The network is looked up by the ID in the entry instead of captured, so a click that no
        // longer matches an open network does nothing.
        TOneNetworksNodeItem* network = FindNetworkByNodeID(entry->data().toInt() - mainFormNodeLogMenuTag);
        if (!network)
            return;
        network->SetNodeLogFormVisible(!network->GetNodeLogFormVisible());
        // Qt has already flipped the check mark when the action fires. It is set again from the
        // real visibility, in case the window did not follow. Setting it does not fire the
        // triggered signal, so this does not loop.
        entry->setChecked(network->GetNodeLogFormVisible());
    });
}

// Carries the node window's events over to the project tree list, the system log and the tab host.
// The handlers pass node and device IDs on and hold no pointer to the record. They do capture this
// window, which must outlive the node window.
void TLevra2_MainForm::ConnectNodeFormEvents(TNodeListForm* Form)
{
    Form->OnChangeNodeSettings = [this](TObject*, const QString& oldPort, const QString& newPort, int id) {
        FNodeokListForm->UpdateNodePortNevID(id, newPort);
        AddSysLog(Format(tr("Node: Node [%0.2d], com port changed: %s to %s"), { id, oldPort, newPort }));
    };
    Form->OnCloseNodeDeviceForm = [this](TObject*, int id) { FNodeokListForm->UpdateNodeEnabledStateID(id, false); };
    Form->OnAddDeviceToNode
        = [this](TObject*, int nodeID, int devID, const QString& name, TDevice&, uint8_t count, const QString& status) {
              FNodeokListForm->UpdateNodeDeviceNumID(nodeID, count);
              FNodeokListForm->AddDeviceByNode(nodeID, devID, name, false, status, Now());
          };
    Form->OnDeviceDetectEnd = [this](TObject*, int nodeID, int) { FNodeokListForm->DelAllDeviceByNode(nodeID); };
    Form->OnDeviceMeasWinChangeCheckedState = [this](TObject*, int nodeID, int devID, bool state) {
        FNodeokListForm->UpdateDeviceCheckedState(nodeID, devID, state);
    };
    Form->OnHideInHost = [this](TNodeListForm* form) { FNodeTabHost->HideWindow(form); };
    Form->OnShowInHost = [this](TNodeListForm* form) { FNodeTabHost->ShowWindow(form); };
    Form->OnSystemLog = [this](const QString& text) { AddSysLog(text); };
    // Asked for at call time, so the node window receives whatever dialog exists then, which may
    // be null.
    Form->AddNetworkDialog = [this] { return FAddNetworkForm.get(); };
}

// Gives null for an index outside the list. Indexes shift when a network is deleted, so keep the
// node ID rather than the index for later use.
TOneNetworksNodeItem* TLevra2_MainForm::GetNetworkItem(int Index) const
{
    return Index >= 0 && Index < NetworkCount() ? FNodeLists[Index].get() : nullptr;
}

// Searches open networks only. A network that has begun to close is no longer found by its ID, so
// menu and tree commands cannot reach it.
TOneNetworksNodeItem* TLevra2_MainForm::FindNetworkByNodeID(int NodeID) const
{
    for (const auto& item : FNodeLists)
        if (item->NodeID == NodeID)
            return item.get();
    return nullptr;
}

TOneNetworksNodeItem* TLevra2_MainForm::FindNetworkByPortName(const QString& PortName) const
{
    // A closing network holds its port until it has gone.
    for (const auto* list : { &FNodeLists, &FClosingNetworks })
        for (const auto& item : *list)
            if (item->NodeForm && item->NodeForm->GetHartNetwork() && item->NodeForm->GetHartNetwork()->GetComEngine()
                && item->NodeForm->GetHartNetwork()->GetComEngine()->GetPort() == PortName)
                return item.get();
    return nullptr;
}

// Null when the current tab belongs to no open network, or when the window is not held as a tab.
TOneNetworksNodeItem* TLevra2_MainForm::ActiveNetwork() const
{
    QWidget* current = FNodeTabHost->currentWidget();
    for (const auto& item : FNodeLists)
        if (item->NodeForm && item->NodeForm == current && FNodeTabHost->HasTab(current))
            return item.get();
    return nullptr;
}

// Takes the record out of the open list at once, then either frees it or parks it among the
// closing networks. True means that closing has been done or started, so the port may still be in
// use on return.
bool TLevra2_MainForm::DeleteNetworkAt(int Index)
{
    if (Index < 0 || Index >= NetworkCount())
        return false;
    std::unique_ptr<TOneNetworksNodeItem> item = std::move(FNodeLists[Index]);
    FNodeLists.erase(FNodeLists.begin() + Index);
    // Without its node window the record goes as it is (its engine first).
    if (!item->NodeForm)
        return false;
    // In this mode no cancels are sent and nothing waits.
    if (FClosingAtOnce) {
        FreeNetwork(std::move(item));
        return true;
    }
    // A device left in a remote mode would stay locked to the program after the port closed: the cancels
    // it is owed go out first. The network is freed from the event loop, not from inside its own handler.
    const TOneNetworksNodeItem* closing = item.get();
    TNodeListForm* form = item->NodeForm;
    FClosingNetworks.push_back(std::move(item));
    const auto done
        = [this, closing] { QTimer::singleShot(0, this, [this, closing] { FinishClosingNetwork(closing); }); };
    if (form->SendOwedRemoteCancelsBeforeClose(done)) {
        // A device that never ends its exchange does not hold the close up for ever. The limit counts on the
        // program's clock; the network goes from the event loop, not from inside the timer's own handler.
        TClosingLimit& limit = FClosingLimits[closing];
        // The absolute end time is kept beside the timer so that the waiting window can show it:
        // at a tick count of 40000 the deadline becomes 55000.
        limit.DeadlineMs = Clock().TickCountMs() + ClosingNetworkLimitMs;
        limit.Timer = std::make_unique<TClockTimer>(
            ClosingNetworkLimitMs,
            [this, closing] { QTimer::singleShot(0, this, [this, closing] { FinishClosingNetwork(closing); }); },
            TClockTimer::TKind::SingleShot);
        limit.Timer->Start();
        return true;
    }
    // No cancel was owed, so there is nothing to wait for.
    FinishClosingNetwork(closing);
    return true;
}

// Reached from the end of the cancels, from the time limit and from the user's stop. Whichever
// comes first frees the network; a later call finds no record and returns.
void TLevra2_MainForm::FinishClosingNetwork(const TOneNetworksNodeItem* Item)
{
    const auto found = std::find_if(FClosingNetworks.begin(), FClosingNetworks.end(),
        [Item](const std::unique_ptr<TOneNetworksNodeItem>& Closing) { return Closing.get() == Item; });
    if (found == FClosingNetworks.end())
        return;
    // The record leaves the closing list and its timer is dropped before anything is destroyed, so
    // searches made during the teardown no longer meet a network that is half gone.
    std::unique_ptr<TOneNetworksNodeItem> item = std::move(*found);
    FClosingNetworks.erase(found);
    FClosingLimits.erase(Item);
    FreeNetwork(std::move(item));
    // When the program is only waiting to quit, the wait window is brought up to date after each
    // network, and the last one ends the event loop.
    if (FQuitWhenNetworksClosed) {
        ShowClosingWait();
        if (FClosingNetworks.empty())
            QCoreApplication::quit();
    }
}

// Can be called repeatedly: it creates the window on first need, refreshes its list and deadline
// on later calls, and hides it once nothing is closing.
void TLevra2_MainForm::ShowClosingWait()
{
    if (FClosingNetworks.empty()) {
        if (FClosingWaitForm)
            FClosingWaitForm->hide();
        return;
    }
    if (!FClosingWaitForm) {
        FClosingWaitForm = std::make_unique<TClosingWaitForm>();
        FClosingWaitForm->OnStopWaiting = [this] { StopWaitingForClosingNetworks(); };
    }
    QStringList networks;
    // Starts at the present time and keeps the latest limit, as the wait lasts until the slowest
    // network has gone. With 4000 ms left for one and 9000 ms for another, the window gets the
    // 9000 ms deadline. A network without a limit entry adds no time.
    int64_t deadline = Clock().TickCountMs();
    for (const auto& item : FClosingNetworks) {
        const TComEngine* engine = item->NodeForm && item->NodeForm->GetHartNetwork()
            ? item->NodeForm->GetHartNetwork()->GetComEngine()
            : nullptr;
        networks.append(ClosingNetworkName(item->NodeID, engine ? engine->GetPort() : QString()));
        if (const auto limit = FClosingLimits.find(item.get()); limit != FClosingLimits.end())
            deadline = std::max(deadline, limit->second.DeadlineMs);
    }
    FClosingWaitForm->SetWaitingFor(networks, deadline);
    FClosingWaitForm->show();
}

void TLevra2_MainForm::StopWaitingForClosingNetworks()
{
    // The user gives the devices up: every closing network goes at once, its owed cancels unsent.
    while (!FClosingNetworks.empty())
        FinishClosingNetwork(FClosingNetworks.front().get());
}

// The final teardown, which expects a record that has a node window. The port's list entry is
// found first, because its name is read from settings reached through that window.
void TLevra2_MainForm::FreeNetwork(std::unique_ptr<TOneNetworksNodeItem> Item)
{
    std::unique_ptr<TOneNetworksNodeItem> item = std::move(Item);
    const int nodeID = item->NodeID;
    TCommunicationPortListItem* entry = FCommunicationPortsList->GetComportListItems()->FoundItemByComportNev(
        item->NodeForm->GetMyNodeNetworkSettings()->GetSelectedComPort());
    // A port unknown to the list, such as a pseudo-terminal, has no entry to release; the log
    // message further down then leaves the name out.
    if (entry)
        entry->SetUsed(false);
    if (item->NodeForm->GetLogForm()) {
        if (item->NodeLogFormDockPanel)
            item->NodeLogFormDockPanel->hide();
        item->NodeForm->SetLogWindowOnOffState(false);
    }
    // The node window first (it closes and detaches the engine and frees the network), then the engine,
    // then the log window the engine wrote to.
    FNodeTabHost->TakeWindow(item->NodeForm).reset();
    item->Engine.reset();
    item->LogForm.reset();
    FNodeokListForm->DelNodeID(nodeID);
    // The ID counter restarts at 0 only when no network is left, closing ones included. Restarting
    // earlier could give a new network an ID that is still in use.
    FNodeNums = std::max(0, FNodeNums - 1);
    if (FNodeNums == 0)
        FNodeIDNums = 0;
    UpdateActionStates();
    if (entry)
        AddSysLog(Format(
            tr("Network delete: Node [%0.2d], com port is free again (%s)."), { nodeID, entry->GetComportNev() }));
    else
        AddSysLog(Format(tr("Network delete: Node [%0.2d], com port is free again."), { nodeID }));
    if (item->NodeLogFormMenuItem) {
        // The entry is taken out of the menu before it is destroyed.
        FNodeLogMenu->removeAction(item->NodeLogFormMenuItem.get());
        item->NodeLogFormMenuItem.reset();
    }
}

// Turns the lasting node ID into the current list position. An ID that is not open, or is already
// closing, gives false.
bool TLevra2_MainForm::DeleteNetworkByNodeID(int NodeID)
{
    for (int i = 0; i < NetworkCount(); ++i)
        if (FNodeLists[i]->NodeID == NodeID)
            return DeleteNetworkAt(i);
    return false;
}

void TLevra2_MainForm::DeleteAllNetworks()
{
    // Deletes from the front because positions shift. Each call removes a record from the open
    // list, whatever it returns, so the loop ends even while networks are still closing.
    while (!FNodeLists.empty())
        DeleteNetworkAt(0);
    // Closing networks keep their numbers until they have gone.
    if (FClosingNetworks.empty()) {
        FNodeNums = 0;
        FNodeIDNums = 0;
    }
    UpdateActionStates();
}

// Collects the log panels to be saved, keyed by port name like the section read when a network is
// built. Hidden panels and disabled nodes are left out, so they leave no entry in the result.
QList<TNodeLogDockEntry> TLevra2_MainForm::NodeLogPanelsToWrite() const
{
    QList<TNodeLogDockEntry> entries;
    for (const auto& item : FNodeLists) {
        if (!item->NodeForm || !item->NodeForm->GetLogForm() || !item->NodeEnabled || !item->NodeLogFormDockPanel)
            continue;
        if (!item->GetNodeLogFormVisible())
            continue;
        entries.append({ item->NodeForm->GetMyNodeNetworkSettings()->GetSelectedComPort(),
            DockPlacer::RecordOfPanel(*this, *item->NodeLogFormDockPanel) });
    }
    return entries;
}

void TLevra2_MainForm::DelNetworkAction()
{
    TOneNetworksNodeItem* item = ActiveNetwork();
    if (!item)
        return;
    // Only the active tab's network is concerned, and nothing happens without a yes.
    if (AskYesNo(Format(tr("Are you sure you want to delete %0.2d Node?"), { item->NodeID })))
        DeleteNetworkByNodeID(item->NodeID);
}

void TLevra2_MainForm::DelAllNetworkAction()
{
    if (AskYesNo(tr("Are you sure you want to delete all the Node?")))
        DeleteAllNetworks();
}

void TLevra2_MainForm::DetectStartAllNode()
{
    for (const auto& item : FNodeLists)
        if (item->NodeForm)
            item->NodeForm->NodeDetectStart();
}

void TLevra2_MainForm::SetAllNodeLogWindowsVisible(bool Visible)
{
    for (const auto& item : FNodeLists)
        item->SetNodeLogFormVisible(Visible);
}

// Acts on the network of the current tab; with no such network the command is ignored.
void TLevra2_MainForm::ConnectActiveNetwork(bool Connect)
{
    TOneNetworksNodeItem* item = ActiveNetwork();
    if (!item || !item->NodeForm)
        return;
    if (Connect)
        item->NodeForm->TryConnectToCommunicationPort();
    else
        item->NodeForm->DisconnectFromCommunicationPort();
}

void TLevra2_MainForm::RefreshNodeLogMenu()
{
    // Showing or hiding all logs makes sense only with an open network, so both actions follow
    // this flag. The single entries take their check mark and enabled state from their own record.
    const bool any = !FNodeLists.empty();
    for (const auto& item : FNodeLists)
        if (item->NodeLogFormMenuItem) {
            item->NodeLogFormMenuItem->setChecked(item->GetNodeLogFormVisible());
            item->NodeLogFormMenuItem->setEnabled(item->GetNodeLogFormEnabled());
        }
    Action(QStringLiteral("MainFormAction_ShowAllNodeLogWindows"))->setEnabled(any);
    Action(QStringLiteral("MainFormAction_HideAllNodeLogWindows"))->setEnabled(any);
}

// A tick in the project tree opens or closes that device's measurement window. An ID without an
// open network is ignored.
void TLevra2_MainForm::ProjectTreeDeviceTicked(int NodeID, int DevID, bool State)
{
    if (TOneNetworksNodeItem* item = FindNetworkByNodeID(NodeID); item && item->NodeForm)
        item->NodeForm->MeasWindowOnOFF(DevID, State);
}

void TLevra2_MainForm::ShowNetworkWindow(int NodeID)
{
    if (TOneNetworksNodeItem* item = FindNetworkByNodeID(NodeID); item && item->NodeForm)
        item->NodeForm->FormMutat();
}

// Called with a port that has appeared again. The search also covers closing networks, so such a
// window can be enabled as well.
void TLevra2_MainForm::DevicesPortArrived(const QString& PortName)
{
    if (TOneNetworksNodeItem* item = FindNetworkByPortName(PortName); item && item->NodeForm)
        item->NodeForm->SetEnableDisableFormAtModemError(true);
}

void TLevra2_MainForm::DevicesPortRemoved(const QString& PortName)
{
    if (TOneNetworksNodeItem* item = FindNetworkByPortName(PortName); item && item->NodeForm)
        item->NodeForm->SetEnableDisableFormAtModemError(false);
    // A modem dialog still open on the vanished port is closed as a cancel. The names must match
    // exactly; a dialog on another port stays open.
    if (FModemMoreSettings && FModemMoreSettings->isVisible() && FModemMoreSettings->GetComPortName() == PortName)
        FModemMoreSettings->CloseFormCancelNotDoAnything();
}
