/*
 * Drives the main window and its network windows from outside: pseudo-terminals stand in for
 * serial ports, and a simulated HART device answers on some of them. The NetworksTest cases share
 * the fixture's Form and its Dialogs record, where message boxes land in Shown and take their
 * replies from Answers. Cases that talk to a device follow one order: open the simulator, add the
 * device, add the network on its path, attach the events, connect the port, detect, and only then
 * send commands. Dialog input is queued on a timer before the call that opens the dialog. The last
 * three tests exercise the row model, the scanning window and a button rule without the main
 * window.
 */
#include "AppTestSupport.h"
#include "SimServer.h"

#include "app/TAddNetworkForm.h"
#include "app/TNodeListForm.h"
#include "app/TNodeTabHost.h"
#include "app/TNodeokListForm.h"
#include "app/TOneNetworksNodeItem.h"
#include "app/TScanningNetworkForm.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGeneric.h"
#include "logview/TLogForm.h"
#include "platform/UserDialogs.h"
#include "support/PtyPair.h"
#include "support/WaitUntil.h"
#include "transport/TBluetoothLE.h"
#include "transport/TComEngine.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Cancel is held while the dialog's own port-list refresh (started when it shows) runs.
void CancelAfterItsRefresh(TAddNetworkForm* Dialog)
{
    // The wait is bounded and its result is not looked at, so reject() is called after the limit
    // even if the refresh still runs.
    WaitUntil([Dialog] { return !Dialog->SelfRefreshRuns(); }, 60000);
    Dialog->reject();
}

using NetworksTest = AppMainWindowTest;

// Adds one network, checks each place where it shows up, then tries three additions that must
// fail: a port already in use, a time-out of 0 and a path without a device.
TEST_F(NetworksTest, ANetworkOnATypedPseudoTerminal)
{
    hartsim::SimServer sim;
    ASSERT_TRUE(sim.Open());
    sim.AddDevice();
    const QString path = sim.SlavePath();
    ASSERT_TRUE(AddNetworkOn(path));
    EXPECT_EQ(Form->GetNodeTabHost()->count(), 1);
    EXPECT_EQ(Form->GetNodeTabHost()->tabText(0), QStringLiteral("Node 00[%1] - Device list...").arg(path));
    // One network needs no tab strip; NumberingTabsAndTheLimitOfTen checks that a second one makes
    // it appear.
    EXPECT_FALSE(Form->GetNodeTabHost()->tabBar()->isVisible());
    QTreeWidgetItem* root = Form->GetNodeokListForm()->TreeView()->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Network 00 [%1]").arg(path));
    EXPECT_TRUE(SystemLogLines().contains(
        QStringLiteral("H\u00e1l\u00f3zat (Network) hozz\u00e1adva: Node [00], com port: %1").arg(path)));
    EXPECT_TRUE(Form->Action(QStringLiteral("MainFormAction_DelNetwork"))->isEnabled());
    TComEngine* engine = NodeForm(0)->GetHartNetwork()->GetComEngine();
    EXPECT_EQ(engine->GetPort(), path);
    // The test sets no time-out itself, so 800 is what AddNetworkOn leaves in the engine.
    EXPECT_EQ(engine->GetWaitTimeout(), 800);
    SaveWindowShot(*Form, QStringLiteral("main_window_one_network"));

    // The same port again: the warning, and No ends the dialog with nothing added.
    Dialogs.Answers = { TModalResult::mrNo };
    EXPECT_FALSE(AddNetworkOn(path));
    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    EXPECT_EQ(Dialogs.Shown.last(),
        QStringLiteral("The selected com port (%1) already in use!\nChoose another port?").arg(path));
    EXPECT_EQ(Form->NetworkCount(), 1);

    // A time-out of 0 is refused with a word, not dropped for the old value.
    {
        // A second, free port leaves the time-out as the only ground for refusal; the first port
        // would bring up the in-use warning instead.
        PtyPair other;
        TAddNetworkForm* form = Form->GetAddNetworkForm();
        // AddNewNetwork returns only once the dialog has ended, so the input is queued beforehand
        // and runs in the dialog's event loop. The capture of the port by reference holds because
        // the port outlives that call.
        QTimer::singleShot(0, form, [form, &other] {
            WaitUntil([form] { return form->isVisible(); });
            form->findChild<QComboBox*>(QStringLiteral("ComPortComboBox"))->setEditText(other.SlavePath());
            form->findChild<QSpinBox*>(QStringLiteral("TimeOutSpinEdit"))->setValue(0);
            form->OkClick();
            EXPECT_TRUE(form->isVisible());
            CancelAfterItsRefresh(form);
        });
        EXPECT_FALSE(Form->AddNewNetwork());
        EXPECT_EQ(Dialogs.Shown.last(), QStringLiteral("The timeout time must be above 0 msec!"));
    }

    // A path that names no device keeps the dialog open with a warning; Cancel then ends it.
    TAddNetworkForm* dialog = Form->GetAddNetworkForm();
    // Same scheme as above: queued first, run while AddNewNetwork waits. It must end the dialog
    // itself, or the call below would not come back.
    QTimer::singleShot(0, dialog, [dialog] {
        WaitUntil([dialog] { return dialog->isVisible(); });
        SaveWindowShot(*dialog, QStringLiteral("add_network"));
        dialog->findChild<QPushButton*>(QStringLiteral("MoreLessButton"))->click();
        SaveWindowShot(*dialog, QStringLiteral("add_network_more"));
        dialog->findChild<QComboBox*>(QStringLiteral("ComPortComboBox"))
            ->setEditText(QStringLiteral("/dev/no-such-port"));
        dialog->OkClick();
        EXPECT_TRUE(dialog->isVisible());
        CancelAfterItsRefresh(dialog);
    });
    EXPECT_FALSE(Form->AddNewNetwork());
    EXPECT_EQ(Dialogs.Shown.last(), QStringLiteral("Please select a communication channel!"));
}

// Bluetooth mode: the refresh is the Bluetooth LE list-to-list refresh, which ends (and frees Cancel) even
// when the Bluetooth module cannot load, says when no paired device was found, and a serial path left from
// the serial mode is no Bluetooth choice.
TEST_F(NetworksTest, BluetoothModeRefreshesItsOwnListAndTakesNoSerialPath)
{
    // The null pointer plays the part of a module that cannot load. The factory is set for the
    // whole program, so it is put back once the dialog has ended; otherwise later tests would get
    // it too.
    SetBluetoothLEFactory([] { return std::unique_ptr<TBluetoothLE>(); });
    PtyPair serial;
    TAddNetworkForm* dialog = Form->GetAddNetworkForm();
    // Starts as false, so the test also fails if the queued steps do not get as far as pressing
    // OK.
    bool stillOpenAfterOk = false;
    QTimer::singleShot(0, dialog, [&] {
        WaitUntil([dialog] { return dialog->isVisible(); });
        auto* refresh = dialog->findChild<QPushButton*>(QStringLiteral("RefreshComPortListButton"));
        auto* ports = dialog->findChild<QComboBox*>(QStringLiteral("ComPortComboBox"));
        // The serial port list's own refresh at showing ends first.
        WaitUntil([dialog] { return !dialog->SelfRefreshRuns(); }, 60000);
        auto* modes = dialog->findChild<QComboBox*>(QStringLiteral("CommModeComboBox"));
        // The entry is found by its stored mode value, so the order of the list does not matter.
        // Qt emits activated() only for a user's choice, not for setCurrentIndex(), hence the
        // explicit emit that follows.
        modes->setCurrentIndex(modes->findData(static_cast<int>(TCommunicationMode::tComMode_Bluetooth)));
        emit modes->activated(modes->currentIndex());
        refresh->click();
        WaitUntil([dialog] { return !dialog->SelfRefreshRuns(); }, 60000);
        // This path names an existing pseudo-terminal, so the refusal comes from the mode and not
        // from a missing port.
        ports->setEditText(serial.SlavePath());
        dialog->OkClick();
        stillOpenAfterOk = dialog->isVisible();
        dialog->reject();
        // A dialog still open here would keep AddNewNetwork waiting and hang the test, so the
        // failure is recorded and the dialog is ended through done().
        if (dialog->isVisible()) {
            ADD_FAILURE() << "Cancel refused although no refresh runs";
            static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
        }
    });
    EXPECT_FALSE(Form->AddNewNetwork());
    SetBluetoothLEFactory({});
    EXPECT_TRUE(stillOpenAfterOk);
    // Searched for anywhere in the record, since the refusal of OK comes after it and is the last
    // message.
    EXPECT_TRUE(Dialogs.Shown.contains(QStringLiteral("Paired device not found!")))
        << Dialogs.Shown.join(u'|').toStdString();
    EXPECT_EQ(Dialogs.Shown.last(), QStringLiteral("Please select a communication channel!"));
}

// Numbers are not reused while networks remain, but the limit counts the open networks. Adding 0,
// 1, 2 and deleting 1 leaves 0 and 2; the next one becomes 3, not 1. Six more make nine, and one
// further addition reaches ten.
TEST_F(NetworksTest, NumberingTabsAndTheLimitOfTen)
{
    std::vector<std::unique_ptr<PtyPair>> ports;
    for (int i = 0; i < 10; ++i)
        ports.push_back(std::make_unique<PtyPair>());
    ASSERT_TRUE(AddNetworkOn(ports[0]->SlavePath()));
    ASSERT_TRUE(AddNetworkOn(ports[1]->SlavePath()));
    EXPECT_TRUE(Form->GetNodeTabHost()->tabBar()->isVisible()) << "two networks show the tab strip";
    ASSERT_TRUE(AddNetworkOn(ports[2]->SlavePath()));
    ASSERT_TRUE(Form->DeleteNetworkByNodeID(1));
    EXPECT_TRUE(SystemLogLines().contains(QStringLiteral("Network delete: Node [01], com port is free again.")));
    ASSERT_TRUE(AddNetworkOn(ports[3]->SlavePath()));
    // GetNetworkItem takes a position, DeleteNetworkByNodeID a node number. After the deletion
    // positions 0, 1 and 2 hold nodes 0, 2 and 3.
    EXPECT_EQ(Form->GetNetworkItem(2)->NodeID, 3);
    for (int i = 4; i < 10; ++i)
        ASSERT_TRUE(AddNetworkOn(ports[i]->SlavePath()));
    ASSERT_EQ(Form->NetworkCount(), 9);
    // Reuses the port of the deleted network, which also shows that the deletion released it: a
    // port still in use would have brought up the warning.
    ASSERT_TRUE(AddNetworkOn(ports[1]->SlavePath()));
    EXPECT_FALSE(Form->Action(QStringLiteral("MainFormAction_AddNetwork"))->isEnabled()) << "the tenth network";
    // The limit is held twice: the menu action is disabled, and a direct call is refused with a
    // message as well.
    EXPECT_FALSE(Form->AddNewNetwork());
    EXPECT_EQ(Dialogs.Shown.last(), QStringLiteral("The maximum number of nodes: 10, you can not create more!"));
    // Unlike a single deletion, emptying the whole list sets the numbering back to 0.
    Form->DeleteAllNetworks();
    EXPECT_EQ(Form->GetNodeokListForm()->GetNodesNum(), 0);
    ASSERT_TRUE(AddNetworkOn(ports[0]->SlavePath()));
    EXPECT_EQ(Form->GetNetworkItem(0)->NodeID, 0) << "numbering starts again";
}

// The "Window" menu ends with a separator and the open network windows, the current one ticked; choosing
// one brings its window forward.
TEST_F(NetworksTest, TheWindowMenuListsTheOpenNetworkWindows)
{
    PtyPair first;
    PtyPair second;
    ASSERT_TRUE(AddNetworkOn(first.SlavePath()));
    ASSERT_TRUE(AddNetworkOn(second.SlavePath()));
    auto* menu = Form->findChild<QMenu*>(QStringLiteral("WindowMenu"));
    ASSERT_NE(menu, nullptr);
    // Emits aboutToShow by hand, as opening the menu would, since the window entries are made at
    // that moment, and returns what follows the "close all" action. If that action were not in the
    // menu, indexOf would give -1 and the whole menu would be returned.
    const auto listed = [&] {
        emit menu->aboutToShow();
        QList<QAction*> entries;
        const QList<QAction*> all = menu->actions();
        for (int i = all.indexOf(Form->Action(QStringLiteral("MainFormAction_AllWindowClose"))) + 1; i < all.size();
             ++i)
            entries << all[i];
        return entries;
    };
    QList<QAction*> entries = listed();
    // Three entries: the separator and two windows.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[0]->isSeparator());
    EXPECT_EQ(entries[1]->text(), QStringLiteral("&1 ") + NodeForm(0)->windowTitle());
    EXPECT_EQ(entries[2]->text(), QStringLiteral("&2 ") + NodeForm(1)->windowTitle());
    EXPECT_FALSE(entries[1]->isChecked());
    EXPECT_TRUE(entries[2]->isChecked()) << "the network added last is current";
    entries[1]->trigger();
    EXPECT_EQ(Form->GetNodeTabHost()->currentWidget(), NodeForm(0));
    // Fetched again because the entries are rebuilt on each showing; the action pointers from the
    // earlier list must not be used after this.
    entries = listed();
    ASSERT_EQ(entries.size(), 3) << "made anew, not added to";
    EXPECT_TRUE(entries[1]->isChecked());
    Form->DeleteNetworkAt(0);
    // The separator and the one window left.
    EXPECT_EQ(listed().size(), 2);
}

// A dropped network takes its node window, log window and log-menu entry with it; the other stays whole.
TEST_F(NetworksTest, DroppingANetworkFreesWhatCameWithIt)
{
    PtyPair first;
    PtyPair second;
    ASSERT_TRUE(AddNetworkOn(first.SlavePath()));
    ASSERT_TRUE(AddNetworkOn(second.SlavePath()));
    const TOneNetworksNodeItem* item = Form->GetNetworkItem(0);
    // A QPointer becomes null when its object is destroyed, so the checks after the deletion need
    // not touch freed memory. The item itself is not read again once its network is deleted.
    const QPointer<TNodeListForm> node = item->NodeForm.data();
    const QPointer<TLogForm> log = item->LogForm.get();
    const QPointer<QAction> entry = item->NodeLogFormMenuItem.get();
    ASSERT_TRUE(node && log && entry);

    // The checks follow without a wait: this network was not connected and owes its device
    // nothing, so its windows are gone when the call returns. The next test covers a deletion that
    // takes longer.
    ASSERT_TRUE(Form->DeleteNetworkByNodeID(0));
    EXPECT_FALSE(node);
    EXPECT_FALSE(log);
    EXPECT_FALSE(entry);
    ASSERT_EQ(Form->NetworkCount(), 1);
    EXPECT_EQ(Form->GetNodeTabHost()->count(), 1);
    const TOneNetworksNodeItem* other = Form->GetNetworkItem(0);
    // The remaining network moves up to position 0 but keeps its number 1.
    EXPECT_EQ(other->NodeID, 1);
    EXPECT_TRUE(other->NodeForm && other->LogForm && other->NodeLogFormMenuItem);
    EXPECT_EQ(other->NodeForm->GetHartNetwork()->GetComEngine(), other->Engine.get());
}

// A device that fell silent inside a write may still be in its remote mode, and the cancel it is owed goes
// out when it answers again. Deleting its network or closing the program sends it first, the port
// closing after the answer; without it the device would stay locked to a program that has gone.
TEST_F(NetworksTest, ClosingANetworkFirstCancelsTheRemoteModeItsDeviceIsOwed)
{
    // One simulated line with its network. Only the simulator is owned here; the pointers refer to
    // objects held by the simulator, the main window and the network, and Node dangles once its
    // network has closed.
    struct Line {
        hartsim::SimServer Sim;
        hartsim::SimDevice* Device = nullptr;
        TNodeListForm* Node = nullptr;
        THART_VtlGeneric* Maker = nullptr;
    };
    // Both networks' devices fall silent inside a write at the same time.
    Line lines[2];
    for (int i = 0; i < 2; ++i) {
        Line& line = lines[i];
        ASSERT_TRUE(line.Sim.Open());
        line.Device = &line.Sim.AddDevice();
        // Set before detection, because the device object that detection creates is cast to
        // THART_VtlGeneric below and the test stops if it is of another class.
        line.Device->Identity.ManufacturerID = line.Device->Identity.PrivateLabel = 151;
        line.Device->Identity.DeviceType = 0x62;
        ASSERT_TRUE(AddNetworkOn(line.Sim.SlavePath()));
        line.Node = NodeForm(i);
        TBaseHARTNetwork* network = line.Node->GetHartNetwork();
        line.Node->AttachNetworkEvents();
        ASSERT_TRUE(line.Node->TryConnectToCommunicationPort());
        // Detection at the transport's own wait (a loaded machine may answer late); the short wait only for
        // what follows.
        network->SpecialDetect(1, false, 0, 0, false);
        ASSERT_TRUE(WaitUntil([&] { return network->DeviceCount() == 1 && !network->DetectingIsProgress(); }, 20000));
        network->GetComEngine()->SetWaitTimeout(60);
        line.Maker = dynamic_cast<THART_VtlGeneric*>(network->GetDevice(0));
        ASSERT_TRUE(line.Maker);
        // Only command 132, the parameter write, goes unanswered, so the device still enters its
        // remote mode beforehand. The fault stays until ClearFaults().
        hartsim::SimFault silence;
        silence.FaultKind = hartsim::SimFault::Silence;
        silence.Command = 132;
        silence.Count = -1;
        line.Device->AddFault(silence);
        // The value and the tick come before PrepareParamWriteBatch(), which prepares the batch
        // that the next call starts.
        line.Maker->SetParam(5, 2.5);
        line.Maker->SetParamChecked(5, true);
        line.Maker->PrepareParamWriteBatch();
        network->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_SendParams);
    }
    // A loop of its own, so that both writes are already running before either is waited for. The
    // faults are lifted only after the cancel is owed and the network is idle: the device can
    // answer again, but is still in remote mode when closing begins.
    for (Line& line : lines) {
        TBaseHARTNetwork* network = line.Node->GetHartNetwork();
        ASSERT_TRUE(WaitUntil([&] { return line.Maker->RemoteCancelOwed(); }, 20000));
        ASSERT_TRUE(WaitUntil([&] { return network->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }));
        line.Device->ClearFaults();
        ASSERT_TRUE(line.Device->Maker.InRemoteMode());
    }

    // The deletion takes the first line and leaves the second open, so closing the program still
    // finds a network with a cancel owed.
    for (const bool closeProgram : { false, true }) {
        SCOPED_TRACE(closeProgram ? "program closed" : "network deleted");
        Line& line = lines[closeProgram ? 1 : 0];
        const QPointer<TNodeListForm> form = line.Node;
        if (closeProgram)
            Form->close();
        else
            ASSERT_TRUE(Form->DeleteNetworkByNodeID(0));
        // A closing network leaves NetworkCount at once and is counted by ClosingNetworkCount
        // until its port is closed. The counts are 1 and 1 after the deletion, 0 and 1 after the
        // program is closed.
        EXPECT_EQ(Form->NetworkCount(), closeProgram ? 0 : 1);
        EXPECT_EQ(Form->ClosingNetworkCount(), 1);
        if (!closeProgram) {
            // Node may still be used here, as the window stays, disabled, until the cancel has
            // been answered.
            EXPECT_FALSE(line.Node->isEnabled());
            SaveWindowShot(*Form, QStringLiteral("main_window_network_closing"));
        }
        // A closing network keeps its port until it has gone.
        EXPECT_TRUE(Form->FindNetworkByPortName(line.Sim.SlavePath()));
        // The window's destruction marks the end of the closing.
        ASSERT_TRUE(WaitUntil([&] { return !form; }, 10000));
        EXPECT_EQ(Form->ClosingNetworkCount(), 0);
        EXPECT_FALSE(line.Device->Maker.InRemoteMode());
        // The last mode request carried 2, the cancel; the next test looks for the same value at
        // the end of command 130.
        EXPECT_EQ(line.Device->Maker.ModeRequests.last(), 2);
    }
}

// The program is closed (its close box, or Exit) while the write of P05 is out, P04 taken before it: the
// session ends with that write, and nothing more is written, whatever the device does with it (answers,
// refuses, or falls silent, when the write is not sent again). A device that answers hears the cancel before
// the port closes and keeps none of the session; a silent one is sent the cancel it is owed, unanswered.
TEST_F(NetworksTest, ClosingWhileAWriteIsOutWritesNothingMore)
{
    struct Case {
        const char* Name;
        bool Exit;
        std::optional<hartsim::SimFault::Kind> Fault; // on the write out and after it
    };
    const Case cases[] = {
        { "close box, the write answered", false, std::nullopt },
        { "Exit, the write refused", true, hartsim::SimFault::ResponseCode },
        { "close box, the device silent from the write on", false, hartsim::SimFault::Silence },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case closes a program of its own.
        if (&c != &cases[0]) {
            // The old window is destroyed before SetUp() builds the next one. A fatal failure
            // inside SetUp() only leaves SetUp(), so the macro is needed to stop the test here
            // too.
            Form.reset();
            ASSERT_NO_FATAL_FAILURE(SetUp());
        }
        hartsim::SimServer sim;
        ASSERT_TRUE(sim.Open());
        hartsim::SimDevice& device = sim.AddDevice();
        device.Identity.ManufacturerID = device.Identity.PrivateLabel = 151;
        device.Identity.DeviceType = 0x62;
        // These differ from the 4.5, 2.5 and 3.5 written below, so a value kept from the cancelled
        // session would show.
        device.Maker.Params[4].Value = 1;
        device.Maker.Params[5].Value = 2;
        device.Maker.Params[6].Value = 3;
        ASSERT_TRUE(AddNetworkOn(sim.SlavePath()));
        const QPointer<TNodeListForm> node = NodeForm(0);
        TBaseHARTNetwork* network = node->GetHartNetwork();
        node->AttachNetworkEvents();
        ASSERT_TRUE(node->TryConnectToCommunicationPort());
        // Detection at the transport's own wait (a loaded machine may answer late); the short wait only for
        // what follows.
        network->SpecialDetect(1, false, 0, 0, false);
        ASSERT_TRUE(WaitUntil([&] { return network->DeviceCount() == 1 && !network->DetectingIsProgress(); }, 20000));
        network->GetComEngine()->SetWaitTimeout(60);
        auto* maker = dynamic_cast<THART_VtlGeneric*>(network->GetDevice(0));
        ASSERT_TRUE(maker);
        for (const auto& [p, value] : { std::pair { 4, 4.5 }, { 5, 2.5 }, { 6, 3.5 } }) {
            maker->SetParam(p, value);
            maker->SetParamChecked(p, true);
        }
        // Position of the P05 write in the device's request log; -1 until it has been seen. It
        // also keeps the callback from closing the program a second time.
        qsizetype out = -1;
        // Runs as the simulator records traffic, before the device logs or handles the request.
        // With six requests logged (0 to 5), out becomes 6, the place this write is about to take,
        // and a fault added here already applies to it.
        sim.OnTranscript = [&](const hartsim::SimTranscriptEntry& Entry) {
            hartsim::SimRequestReader reader;
            reader.Feed(Entry.Bytes);
            const std::optional<hartsim::SimRequest> request
                = Entry.EntryKind == hartsim::SimTranscriptEntry::Request ? reader.TakeRequest() : std::nullopt;
            // The first data byte is the parameter number, so the write of P04 passes and only
            // that of P05 triggers the close.
            if (out >= 0 || !request || request->Command != 132 || request->Data.isEmpty() || request->Data[0] != 5)
                return;
            // The request arriving now is the one out when the program closes.
            out = device.RequestLog.size();
            if (c.Fault) {
                hartsim::SimFault fault;
                fault.FaultKind = *c.Fault;
                fault.Value = 3;
                fault.Count = -1;
                // A refusal is limited to the write so that the cancel is still accepted; silence
                // is left without that limit and covers what follows as well.
                if (*c.Fault == hartsim::SimFault::ResponseCode)
                    fault.Command = 132;
                device.AddFault(fault);
            }
            // Closing starts inside the callback, while the write has no answer yet.
            if (c.Exit)
                Form->Action(QStringLiteral("MainFormAction_Exit"))->trigger();
            else
                Form->close();
        };
        maker->PrepareParamWriteBatch();
        network->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_SendParams);
        ASSERT_TRUE(WaitUntil([&] { return !node; }, 20000));
        // The callback refers to locals of this pass, so it is removed before they go out of
        // scope.
        sim.OnTranscript = nullptr;
        ASSERT_GE(out, 0);
        EXPECT_EQ(Form->ClosingNetworkCount(), 0);
        bool cancelled = false;
        // Starts behind the write that was out, which is itself a 132 and allowed.
        for (qsizetype i = out + 1; i < device.RequestLog.size(); ++i) {
            EXPECT_NE(device.RequestLog[i].Command, 132) << "a write after the close";
            cancelled
                = cancelled || (device.RequestLog[i].Command == 130 && device.RequestLog[i].Data.endsWith(char(2)));
        }
        // Holds for the silent device too, since its log records requests it does not answer.
        EXPECT_TRUE(cancelled) << "the cancel of the session went out before the port closed";
        // A silent device does not act on the cancel, so its mode and values are not checked.
        if (c.Fault == hartsim::SimFault::Silence)
            continue;
        EXPECT_FALSE(device.Maker.InRemoteMode());
        // P04 had already been taken by the device, yet it is back at 1: the cancel undoes the
        // whole session, not just the write that was out.
        EXPECT_DOUBLE_EQ(device.Maker.Params[4].Value, 1);
        EXPECT_DOUBLE_EQ(device.Maker.Params[5].Value, 2);
        EXPECT_DOUBLE_EQ(device.Maker.Params[6].Value, 3);
    }
}

// One device with identifier 0 and one valid one show how rows are judged and coloured; then the
// port is lost under the open window.
TEST_F(NetworksTest, RowsOfFoundDevicesAndALostPort)
{
    hartsim::SimServer sim;
    ASSERT_TRUE(sim.Open());
    hartsim::SimDevice& zero = sim.AddDevice();
    zero.Identity.DeviceID = 0;
    hartsim::SimDevice& good = sim.AddDevice();
    good.Identity.PollingAddress = 1;
    good.Identity.DeviceID = 41394;
    good.Identity.DeviceType = 5;
    ASSERT_TRUE(AddNetworkOn(sim.SlavePath()));
    TNodeListForm* node = NodeForm(0);
    TBaseHARTNetwork* network = node->GetHartNetwork();
    network->GetComEngine()->SetWaitTimeout(60);
    network->GetComEngine()->SetGapTime(30);
    node->AttachNetworkEvents();
    ASSERT_TRUE(node->TryConnectToCommunicationPort());
    network->SpecialDetect(1, false, 0, 2, false);
    ASSERT_TRUE(WaitUntil([&] { return network->DeviceCount() == 2 && !network->DetectingIsProgress(); }, 10000));
    // As the detection adds them, one by one.
    node->ClearDeviceRows();
    for (int i = 0; i < network->DeviceCount(); ++i)
        node->AddDeviceRow(i);

    const TNodeDeviceRows& rows = node->Rows();
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Row(0).State, TDeviceRowState::InvalidID);
    EXPECT_EQ(rows.Row(0).Cells[dlcStatus], QStringLiteral("WARNING: Invalid DeviceID!"));
    EXPECT_EQ(rows.Row(1).State, TDeviceRowState::Valid);
    // 41394 is A1B2 in hexadecimal, padded to six digits; the type 5 is padded to two.
    EXPECT_EQ(rows.Row(1).Cells[dlcDeviceID], QStringLiteral("00A1B2"));
    EXPECT_EQ(rows.Row(1).Cells[dlcDeviceTypeID], QStringLiteral("05"));
    QTreeWidgetItem* invalid = node->DeviceListView()->topLevelItem(0);
    // Only the status and identifier cells turn red; the tag cell shows that the rest of the row
    // is grey.
    EXPECT_EQ(invalid->background(dlcStatus).color(), QColor(Qt::red));
    EXPECT_EQ(invalid->background(dlcDeviceID).color(), QColor(Qt::red));
    EXPECT_EQ(invalid->background(dlcTag).color(), QColor(192, 192, 192));
    // The tick is taken back before setCheckState() returns, as the next line checks without
    // waiting, and the row model does not take it over either.
    invalid->setCheckState(dlcNo, Qt::Checked);
    EXPECT_EQ(invalid->checkState(dlcNo), Qt::Unchecked) << "a row with an invalid identifier cannot be ticked";
    EXPECT_FALSE(rows.Row(0).Checked);
    Form->resize(1100, 500);
    SaveWindowShot(*Form, QStringLiteral("node_window_rows"));

    // The simulator goes away: one message naming the loss with its reason (the line hung up), a grey list,
    // only the port actions left.
    Dialogs.Shown.clear();
    sim.Close();
    ASSERT_TRUE(WaitUntil([&] { return node->IsFormDisabledAtModemError(); }, 5000));
    // The condition cannot become true, so this is a plain pause of 200. It gives a repeated
    // message time to appear, without which the count of exactly one below would prove little.
    WaitUntil([] { return false; }, 200);
    const QString lost = network->GetComEngine()->GetPortErrorText();
    EXPECT_EQ(lost.toStdString(), (ComPortLostText() + QStringLiteral(" (") + PortHungUpText() + u')').toStdString());
    EXPECT_EQ(Dialogs.Shown.count(lost + QStringLiteral("\r\nCheck the Modem and / or the communication port!")), 1)
        << Dialogs.Shown.join(u'|').toStdString();
    EXPECT_FALSE(node->DeviceListView()->isEnabled());
    EXPECT_EQ(node->DeviceListView()->topLevelItem(1)->background(dlcTag).color(), QColor(128, 128, 128));
    for (const char* name : { "Action_NodeSettings", "Action_Connect", "Action_Disconnect" })
        EXPECT_TRUE(node->Action(QString::fromLatin1(name))->isEnabled()) << name;
    for (const char* name : { "Action_DeviceDetecting", "Action_DeviceDetectingAll", "Action_PollingStartStop",
             "Action_DeviceSettings", "Action_TrendWindowOn", "Action_ShowDeviceEchoMapWindow" })
        EXPECT_FALSE(node->Action(QString::fromLatin1(name))->isEnabled()) << name;
    SaveWindowShot(*node, QStringLiteral("node_window_port_lost"));
}

// The row model alone, with no window or port. The last argument of AddRow decides whether an
// identifier of 0 is accepted: with true the row takes actions but keeps a warning.
TEST(NodeDeviceRows, StatusTextsAndStates)
{
    TNodeDeviceRows rows;
    TDevice device;
    device.DevID = 0;
    rows.AddRow(device, QStringLiteral("Pelkor"), true);
    EXPECT_EQ(rows.Row(0).State, TDeviceRowState::ZeroIDAllowed);
    EXPECT_TRUE(rows.RowAcceptsActions(0));
    // The given text is kept and the warning added to it: "OK!" becomes "OK! BUT WARNING: Invalid
    // DeviceID!".
    rows.SetRowStatusText(0, QStringLiteral("OK!"));
    EXPECT_EQ(rows.Row(0).Cells[dlcStatus], QStringLiteral("OK! BUT WARNING: Invalid DeviceID!"));
    device.DevID = 7;
    rows.AddRow(device, QStringLiteral("Pelkor"), false);
    EXPECT_EQ(rows.Row(1).Cells[dlcNo], QStringLiteral("2"));
    rows.SetChecked(1, true);
    // A conflict removes the tick, sets its own status text and colours the row; going back to
    // Valid below clears that text.
    rows.SetRowState(1, TDeviceRowState::AddressConflict);
    EXPECT_FALSE(rows.Row(1).Checked);
    EXPECT_EQ(rows.Row(1).Cells[dlcStatus], QStringLiteral("Error! \"Polling Address\" conflict!"));
    EXPECT_EQ(TNodeDeviceRows::CellBackground(TDeviceRowState::AddressConflict, dlcTag, false), QColor(Qt::yellow));
    rows.SetRowState(1, TDeviceRowState::Valid);
    EXPECT_TRUE(rows.Row(1).Cells[dlcStatus].isEmpty());
    rows.Clear();
    rows.AddRow(device, QString(), false);
    EXPECT_EQ(rows.Row(0).Cells[dlcNo], QStringLiteral("1")) << "numbers start again after a new detection";
}

TEST(ScanningNetworkForm, CellsOfTheSearchedAddresses)
{
    TScanningNetworkForm form(nullptr);
    form.InitState(15);
    // Addresses 0 to 15 make 16 cells. Each takes three characters, two of text and a separator,
    // so the cell of address 3 starts at 9 and that of address 4 at 12.
    EXPECT_EQ(form.FoundDevicesText().count(QStringLiteral("__")), 16);
    // The last argument picks what the cell shows: 2 writes the address itself, 1 writes "xx".
    form.UpdateLabelsAndProgressBar(QStringLiteral("Address 3"), 3, 2);
    EXPECT_EQ(form.FoundDevicesText().mid(9, 2), QStringLiteral("03"));
    form.UpdateLabelsAndProgressBar(QStringLiteral("Address 4"), 4, 1);
    EXPECT_EQ(form.FoundDevicesText().mid(12, 2), QStringLiteral("xx"));
    int aborts = 0;
    form.OnAbortNetworkScanning = [&](TObject*) { ++aborts; };
    form.show();
    SaveWindowShot(form, QStringLiteral("scanning_network"));
    // Rejecting the window requests the abort through the callback, once, and switches the message
    // to say that it is in progress.
    form.reject();
    EXPECT_EQ(aborts, 1);
    EXPECT_EQ(form.MessageText(), QStringLiteral("The aborting in progress..."));
}

TEST(AddNetworkForm, ResistorClickRules)
{
    // RSNowDown is the button's state after the click, so in each case it is the opposite of
    // Before.Resistor, while LPDown equals Before.LoopPower.
    struct Case {
        TLPRSButtons Before;
        bool RSNowDown;
        bool LPDown;
        TLPRSButtons After;
    };
    // From loop power alone a click adds the resistor, giving both; a further click drops loop
    // power and keeps the resistor, although the button itself has just gone up. From the resistor
    // alone a click clears both.
    const Case cases[] = {
        { { true, true }, false, true, { false, true } }, // both on, RS pressed: resistor only
        { { false, false }, true, false, { false, true } },
        { { true, false }, true, true, { true, true } },
        { { false, true }, false, false, { false, false } },
    };
    for (const Case& c : cases) {
        const TLPRSButtons after = AddNetworkRSClick(c.Before, c.RSNowDown, c.LPDown);
        EXPECT_EQ(after.LoopPower, c.After.LoopPower);
        EXPECT_EQ(after.Resistor, c.After.Resistor);
    }
}

} // namespace
