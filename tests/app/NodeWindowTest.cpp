/*
 * Drives the node window of one HART network end to end against a simulated device line, and
 * checks the plain rule functions behind its actions without a window. A window test adds a
 * network on the simulator, triggers actions by name and waits for the network to settle before it
 * reads rows, log lines, panels or action states. Detection has to come before anything that uses
 * a device, since rows and device objects are then looked up by index. The rule tests fill an
 * input record, change a field at a time and compare the action states that come back.
 */
#include "AppTestSupport.h"
#include "SimLineClock.h"
#include "SimServer.h"

#include "app/TAboutForm.h"
#include "app/TAddNetworkForm.h"
#include "app/TBTModulSetPINCodeForm.h"
#include "app/TModBusSettingsForm.h"
#include "app/TNodeListForm.h"
#include "app/TNodeokListForm.h"
#include "app/TProgramSettingsForm.h"
#include "app/TScanningNetworkForm.h"
#include "app/TZEM908AdditionalModemSettingsForm.h"
#include "app/TZEM908SelectedBTPortForm.h"
#include "controls/TPanelLabel.h"
#include "devicewindows/DeviceWindowInterfaces.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TGenTrendWindow.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_Generic.h"
#include "logview/TLogForm.h"
#include "platform/Clock.h"
#include "platform/TShowThrottle.h"
#include "transport/TComEngine.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Holds the simulated line beside the main window of the base fixture. The simulator is opened
// after the window is up, and a test adds devices to it before it starts a detection.
class NodeWindowTest : public AppMainWindowTest {
protected:
    void SetUp() override
    {
        // A failed ASSERT inside the base SetUp leaves just that function. The wrapper stops this
        // one too, so the simulator is not opened for a window that never came up.
        ASSERT_NO_FATAL_FAILURE(AppMainWindowTest::SetUp());
        ASSERT_TRUE(Sim.Open());
    }
    // The line clock counts on the network's engine, which dies with the window.
    void TearDown() override
    {
        LineClock.reset();
        AppMainWindowTest::TearDown();
    }
    // One network on the simulator, its engine quick enough for tests.
    TNodeListForm* AddSimNetwork()
    {
        // A network that can't be added gives null, which the caller has to check before it uses
        // the form.
        if (!AddNetworkOn(Sim.SlavePath()))
            return nullptr;
        // Form 0 is the network just added as long as it is the first one, so the helper is meant
        // for one call per test.
        TNodeListForm* node = NodeForm(0);
        node->SetLogWindowOnOffState(true); // its lines are kept only while it shows
        // An address without a device costs the full wait timeout, so a short one keeps a
        // detection over empty addresses within the time the tests allow.
        node->GetHartNetwork()->GetComEngine()->SetWaitTimeout(150);
        node->GetHartNetwork()->GetComEngine()->SetGapTime(30);
        return node;
    }
    // Callers dereference the result at once, so Name has to be one the node form knows.
    QAction* Act(TNodeListForm* Node, const char* Name) const { return Node->Action(QString::fromLatin1(Name)); }
    // Runs an action and waits until the network is idle again and no progress window shows.
    bool RunAndSettle(TNodeListForm* Node, const char* Name, int Ms = 10000)
    {
        // A disabled action ignores the trigger, and the wait can then succeed with nothing done.
        // That is why tests go on to check rows, log lines or states and don't rely on the
        // returned value alone.
        Act(Node, Name)->trigger();
        return AppNodeSettled(Node, Ms);
    }
    TDev_HartGeneric* DeviceObject(TNodeListForm* Node, int Index) const
    {
        // Index counts the network's devices from 0, as the rows do. The cast gives null for a
        // device of another class, and the network keeps the ownership.
        return dynamic_cast<TDev_HartGeneric*>(Node->GetHartNetwork()->GetDevice_(Index));
    }

    hartsim::SimServer Sim;
    // Empty unless a test needs to hold the time; resetting it in TearDown does nothing then.
    std::unique_ptr<SimLineClock> LineClock;
};

// One device is taken through detection, ticking, polling, a trend window and unticking. The
// stages build on the state the one before left, so they can't be reordered or split without
// repeating the detection.
TEST_F(NodeWindowTest, DetectListsTheDeviceReadsItsTagAndPollsIt)
{
    Sim.AddDevice();
    TNodeListForm* node = AddSimNetwork();
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(RunAndSettle(node, "Action_DeviceDetecting"));
    // The tag can arrive after the device is listed, so a settled network is not enough. The count
    // is tested first, so Row(0) is not asked of an empty list.
    ASSERT_TRUE(WaitUntil(
        [&] { return node->Rows().Count() == 1 && node->Rows().Row(0).Cells[dlcTag] == QStringLiteral("SIMTAG"); }));
    // The reference points into the form's rows and is read just here, before later steps change
    // them; the check after unticking fetches the row again. The shown number counts from 1 while
    // the address of the same device is 0.
    const TDeviceRow& row = node->Rows().Row(0);
    EXPECT_EQ(row.Cells[dlcNo], QStringLiteral("1"));
    EXPECT_EQ(row.Cells[dlcAddress], QStringLiteral("0"));
    EXPECT_EQ(row.Cells[dlcFactory], QStringLiteral("Pelkor"));
    EXPECT_EQ(row.Cells[dlcDeviceTypeID], QStringLiteral("12"));
    EXPECT_EQ(row.Cells[dlcDeviceID], QStringLiteral("000001"));
    EXPECT_EQ(row.Cells[dlcMessage], QStringLiteral("HART SIMULATOR"));
    EXPECT_TRUE(LogLines(node->GetLogForm())
                    .contains(QStringLiteral("Detection process is complete, the number of devices found: 1")));
    EXPECT_FALSE(Act(node, "Action_StopDeviceDetecting")->isEnabled());
    EXPECT_FALSE(Act(node, "Action_PollingStartStop")->isEnabled()) << "nothing ticked, no trend window";
    // The root of the project tree is the PC and its first child is this network, so the devices
    // are counted one level further down.
    QTreeWidgetItem* network = Form->GetNodeokListForm()->TreeView()->topLevelItem(0)->child(0);
    EXPECT_EQ(network->childCount(), 1) << "the rebuilt rows are in the tree once";

    // Ticking the row enables polling; polling opens its measurement window and fills panel 2.
    node->DeviceListView()->topLevelItem(0)->setCheckState(dlcNo, Qt::Checked);
    ASSERT_TRUE(Act(node, "Action_PollingStartStop")->isEnabled());
    // The same action starts and stops polling: checked means running, and a second trigger ends
    // it.
    Act(node, "Action_PollingStartStop")->trigger();
    EXPECT_TRUE(Act(node, "Action_PollingStartStop")->isChecked());
    EXPECT_FALSE(Act(node, "Action_DeviceDetecting")->isEnabled());
    EXPECT_FALSE(Act(node, "Action_NodeSettings")->isEnabled());
    // The actions polling greys say why.
    for (const char* name : { "Action_DeviceSettings", "Action_ShowDeviceEchoMapWindow" }) {
        EXPECT_FALSE(Act(node, name)->isEnabled()) << name;
        EXPECT_TRUE(Act(node, name)->toolTip().contains(QStringLiteral("polling"))) << name;
    }
    TDev_HartGeneric* object = DeviceObject(node, 0);
    // The measurement window is opened by the polling that has just been started, not by the
    // trigger itself, so it has to be waited for.
    ASSERT_TRUE(WaitUntil([&] { return object->GetDeviceMeasWin() != nullptr; }));
    ASSERT_TRUE(
        WaitUntil([&] { return node->StatusPanelText(2).startsWith(QStringLiteral("Polling progress...  SIMTAG")); }));
    // The device hands out its window through a type that is not a QWidget, and the cast gives
    // null if the object behind it is not a widget.
    auto* meas = dynamic_cast<QWidget*>(object->GetDeviceMeasWin());
    ASSERT_NE(meas, nullptr);
    EXPECT_TRUE(meas->isVisible());
    // The condition is never met, so this is a plain pause that lets polling go on for a while and
    // gives the window values to show in the picture. Its result is ignored on purpose.
    WaitUntil([] { return false; }, 600);
    SaveWindowShot(*meas, QStringLiteral("measurement_window_polled"));
    Form->resize(1100, 500);
    SaveWindowShot(*Form, QStringLiteral("node_window_polling"));
    SaveShotsAtScreenSizes(Form.get(), QStringLiteral("main_window_polling"));

    // A trend window while polling: points arrive; closing frees it.
    node->SelectRow(0);
    // The trend actions work on the selected row, whether or not it is ticked, so the row has to
    // be selected before they are looked at.
    ASSERT_TRUE(Act(node, "Action_TrendWindowOn")->isEnabled());
    Act(node, "Action_TrendWindowOn")->trigger();
    ASSERT_NE(object->GetDeviceTrendWin(), nullptr);
    EXPECT_TRUE(Act(node, "Action_TrendWindowClose")->isEnabled());
    EXPECT_TRUE(object->IsTrendWinVisible());
    auto* trend = dynamic_cast<TGenTrendWindow*>(object->GetDeviceTrendWin());
    ASSERT_NE(trend, nullptr);
    // Two rows are asked for, so a single point at the opening of the window would not pass.
    EXPECT_TRUE(WaitUntil([&] { return trend->Store().RowCount() >= 2; }, 10000)) << "polled cycles reach the trend";
    // After this trigger the trend pointer must not be used any more; what may still be asked is
    // the device object, which now answers null.
    Act(node, "Action_TrendWindowClose")->trigger();
    EXPECT_EQ(object->GetDeviceTrendWin(), nullptr);
    EXPECT_FALSE(Act(node, "Action_TrendWindowClose")->isEnabled());

    // Unticking the last row through the project tree's path stops polling and hides the window.
    node->MeasWindowOnOFF(0, false);
    // Polling does not end inside the call, so the states below are read after the network reports
    // the end.
    ASSERT_TRUE(WaitUntil([&] { return !node->GetHartNetwork()->PollingIsInProgress(); }, 5000));
    EXPECT_FALSE(node->Rows().Row(0).Checked);
    EXPECT_EQ(object->GetDeviceMeasWin(), nullptr);
    EXPECT_FALSE(Act(node, "Action_PollingStartStop")->isChecked());
    // The actions may be enabled a little later than the polling flag falls, so the first of them
    // is waited for and the others are read after it.
    EXPECT_TRUE(WaitUntil([&] { return Act(node, "Action_DeviceDetecting")->isEnabled(); }));
    EXPECT_TRUE(Act(node, "Action_DeviceSettings")->isEnabled());
    // With polling over, the reason is gone from the tooltip and the action's own text is back.
    EXPECT_EQ(Act(node, "Action_DeviceSettings")->toolTip(), QStringLiteral("Remote Programming"));
}

// No row is ticked here, so the open trend window alone is what makes polling possible, and
// closing it at the end takes that possibility away again.
TEST_F(NodeWindowTest, TheTrendWindowAloneStartsPolling)
{
    Sim.AddDevice();
    TNodeListForm* node = AddSimNetwork();
    ASSERT_TRUE(RunAndSettle(node, "Action_DeviceDetecting"));
    ASSERT_EQ(node->Rows().Count(), 1);
    node->SelectRow(0);
    Act(node, "Action_TrendWindowOn")->trigger();
    EXPECT_TRUE(Act(node, "Action_PollingStartStop")->isEnabled()) << "a visible trend window is reason to poll";
    Act(node, "Action_PollingStartStop")->trigger();
    TDev_HartGeneric* object = DeviceObject(node, 0);
    ASSERT_TRUE(WaitUntil([&] { return node->GetHartNetwork()->PollingIsInProgress(); }, 5000));
    // Each answered cycle is one point in the trend store, counted on "Trend Size:".
    auto* trend = dynamic_cast<TGenTrendWindow*>(object->GetDeviceTrendWin());
    ASSERT_NE(trend, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return trend->Store().RowCount() >= 3; }, 10000));
    // The two counts are compared with each other and not with 3, since further points may have
    // arrived after the wait.
    EXPECT_EQ(trend->MeasuredRecordNum(), trend->Store().RowCount());
    EXPECT_TRUE(trend->findChild<QAction*>(QStringLiteral("SaveTrendAction"))->isEnabled());
    SaveWindowShot(*trend, QStringLiteral("trend_window_polled"));
    SaveShotsAtScreenSizes(trend, QStringLiteral("trend_window"));
    // Polling is stopped before the trend window closes, so the action is disabled at the end
    // because nothing is left to poll for.
    Act(node, "Action_PollingStartStop")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !node->GetHartNetwork()->PollingIsInProgress(); }, 5000));
    Act(node, "Action_AllTrendWindowClose")->trigger();
    EXPECT_EQ(object->GetDeviceTrendWin(), nullptr);
    EXPECT_FALSE(Act(node, "Action_PollingStartStop")->isEnabled());
}

// With a network detected and polling, the main window keeps its default size, which a 1024-wide screen
// holds, whatever its node window's status panels show: the panels keep their widths, a text too long for
// its panel (a long port name, the polling timer's longest remaining time) is cut and whole in the panel's
// tooltip. The device list's columns are at least as wide as their captions.
TEST_F(NodeWindowTest, TheMainWindowFitsASmallScreenWhateverThePanelsShow)
{
    Sim.AddDevice();
    TNodeListForm* node = AddSimNetwork();
    ASSERT_NE(node, nullptr);
    TBaseHARTNetwork* network = node->GetHartNetwork();
    TComEngine* engine = network->GetComEngine();
    // The clock needs the network's engine, so it can't be made before the network. It is kept in
    // the fixture and not in a local, so that TearDown can drop it at the right moment even when
    // an ASSERT leaves the test early.
    LineClock = std::make_unique<SimLineClock>(Sim, *engine);
    ASSERT_TRUE(RunAndSettle(node, "Action_DeviceDetecting"));
    ASSERT_EQ(node->Rows().Count(), 1);
    // The polling time limit counts down on the program's clock, which stands still from here on: the
    // panel keeps the longest remaining time for as long as the test looks at it.
    TManualClock& clock = LineClock->HoldProgramClock();
    // The limit is 719 h 59 min 59 s, which is 2591999 seconds or one second short of 720 hours.
    // It is set before polling starts, so the countdown begins at the full value and the panel
    // reads 719:59:59.
    network->SetDevicePollingUserMaxTimerMode(true, 719 * 3600 + 59 * 60 + 59);
    node->DeviceListView()->topLevelItem(0)->setCheckState(dlcNo, Qt::Checked);
    Act(node, "Action_PollingStartStop")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return network->PollingIsInProgress(); }, 5000));
    // The size is taken while polling runs but before the long texts are set, so a later
    // difference can come from them.
    const QSize defaultSize = Form->size();
    ASSERT_LE(defaultSize.width(), 1024);

    const QString closed
        = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0 Port Closed.");
    // The text goes straight to the engine's message handler. Panel 0 gets a long closed-port
    // message this way while the port stays in use and polling runs on.
    engine->OnMessage(engine, closed);
    const QString timer = QStringLiteral("Polling User Max Timer Active! - Remaining time: 719:59:59");
    // The form's own text changes at once, while the label follows after the throttle's gap; that
    // is why this is checked directly and ShownText below is waited for.
    ASSERT_EQ(node->StatusPanelText(3), timer);
    // The panels show a change at most every TShowThrottle::DefaultMinGapMs, a tenth of the limit's tick.
    clock.AdvanceMs(TShowThrottle::DefaultMinGapMs);

    const auto panel
        = [node](int Index) { return node->findChild<TPanelLabel*>(QStringLiteral("NodeStatusPanel%1").arg(Index)); };
    ASSERT_TRUE(WaitUntil([&] { return panel(0)->ShownText() == closed && panel(3)->ShownText() == timer; }));
    // A changed label may have asked for a new layout that is still pending. Without handling it
    // here, a window about to grow would still have its old size.
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->size(), defaultSize) << "the window does not grow for its panels' texts";
    EXPECT_LE(Form->minimumSizeHint().width(), 1024);
    SaveWindowShot(*Form, QStringLiteral("main_window_polling_long_panel_texts"));
    // Panel 0 is held to an exact width, panels 2 and 3 to a least width, so these two may take up
    // spare room.
    EXPECT_EQ(panel(0)->width(), 110);
    for (int index : { 2, 3 })
        EXPECT_GE(panel(index)->width(), 150) << index;
    for (const auto& [index, text] : { std::pair { 0, closed }, std::pair { 3, timer } }) {
        SCOPED_TRACE(index);
        TPanelLabel* shown = panel(index);
        EXPECT_TRUE(shown->IsElided());
        const QPoint centre = shown->rect().center();
        // The event stands in for a resting mouse: it carries the position in the label and on the
        // screen, and the label answers it with the tooltip at once.
        QHelpEvent help(QEvent::ToolTip, centre, shown->mapToGlobal(centre));
        QCoreApplication::sendEvent(shown, &help);
        EXPECT_EQ(QToolTip::text(), text);
        // The application has one tooltip for all widgets, so it is put away before the next panel
        // is asked.
        QToolTip::hideText();
    }

    auto* list = node->findChild<QTreeWidget*>(QStringLiteral("DeviceListView"));
    ASSERT_NE(list, nullptr);
    for (int column = 0; column < list->columnCount(); ++column) {
        const QString caption = list->headerItem()->text(column);
        // The caption is measured in the header's own font, which need not be the font of the
        // rows.
        EXPECT_GE(list->columnWidth(column), list->header()->fontMetrics().horizontalAdvance(caption))
            << caption.toStdString();
    }
    // Polling is ended here so that TearDown finds the network idle.
    Act(node, "Action_PollingStartStop")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !network->PollingIsInProgress(); }, 5000));
}

// The row pop-up menu lists its entries in their order; the user calibration's entry reads "Device
// Calibration" (the tool bar's "Calibration"), follows that action's state and runs it.
TEST_F(NodeWindowTest, TheRowPopupMenuListsItsEntriesAndRunsTheDeviceCalibration)
{
    TNodeListForm* node = AddSimNetwork();
    ASSERT_NE(node, nullptr);
    QStringList entries;
    for (QAction* action : node->PopupMenu()->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Joined into one string, a missing, extra or moved entry shows up in a single comparison with
    // the whole menu.
    EXPECT_EQ(entries.join(QLatin1Char('|')).toStdString(),
        "Detect|Detect All|Stop detect|Polling|Node Settings|-|Connect|Disconnect|-|Device Setting|"
        "Device Calibration|Clear Device counters|Clear all device counters|Echo Diagram|Echo Diagram Close|-|"
        "All measuring window On|Close all measure window|Select invert|-|Trend On|Trend Close|"
        "All Trend Window On|Close All Trend Window|-|Show Device Status Window|Log Window On/Off|Markers|"
        "Recording");
    QAction* calibration = Act(node, "Action_DeviceUserCalibration");
    EXPECT_EQ(calibration->text(), QStringLiteral("Calibration")) << "the tool bar's caption";
    // The entry is an action of its own and not the tool bar's, which lets it carry a longer
    // caption but means it has to take over the enabled state and pass the trigger on.
    auto* entry = node->PopupMenu()->findChild<QAction*>(QStringLiteral("PopupMenu_DeviceCalibration"));
    ASSERT_NE(entry, nullptr);
    int runs = 0;
    // The runs are counted on the tool bar's action, so a count shows that the entry reached it.
    QObject::connect(calibration, &QAction::triggered, [&runs] { ++runs; });
    // The count is kept over both rounds: the disabled entry leaves it at 0, then the enabled one
    // brings it to 1.
    for (const bool enabled : { false, true }) {
        calibration->setEnabled(enabled);
        EXPECT_EQ(entry->isEnabled(), enabled);
        entry->trigger();
        EXPECT_EQ(runs, enabled ? 1 : 0);
    }
}

// The accessibility walk over the shell: every input of the main window (with its network list and node
// window) and of each of the shell's dialogs has a buddy label or an accessible name.
TEST_F(NodeWindowTest, EveryInputOfTheShellsWindowsIsNamed)
{
    TNodeListForm* node = AddSimNetwork();
    ASSERT_NE(node, nullptr);
    ExpectEveryInputNamed(Form.get(), QStringLiteral("main window"));
    ExpectEveryInputNamed(node->window(), QStringLiteral("node window"));
    // The dialogs are made without a parent, so this vector is their sole owner and deletes them
    // when the test ends.
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.emplace_back(std::make_unique<TAboutForm>(nullptr));
    dialogs.emplace_back(std::make_unique<TAddNetworkForm>(nullptr));
    dialogs.emplace_back(std::make_unique<TBTModulSetPINCodeForm>(nullptr));
    dialogs.emplace_back(std::make_unique<TModBusSettingsForm>(nullptr));
    dialogs.emplace_back(std::make_unique<TProgramSettingsForm>(nullptr));
    dialogs.emplace_back(std::make_unique<TScanningNetworkForm>(nullptr));
    dialogs.emplace_back(std::make_unique<TZEM908AdditionalModemSettingsForm>(nullptr));
    dialogs.emplace_back(std::make_unique<TZEM908SelectedBTPortForm>(nullptr));
    dialogs.emplace_back(std::make_unique<TLogForm>(nullptr, 0, false));
    // Each is shown at its own size, so that its picture is what a user sees.
    for (const auto& dialog : dialogs) {
        dialog->show();
        QApplication::processEvents();
        SaveWindowShot(*dialog, QString::fromLatin1(dialog->metaObject()->className()));
        dialog->hide();
    }
}

// No device is added to the simulator, so no address answers and the detection has to end by
// itself.
TEST_F(NodeWindowTest, AnEmptyNetworkEndsTheDetectionWithoutRows)
{
    TNodeListForm* node = AddSimNetwork();
    // Starting at -1 tells a callback that never came from one that reported no devices.
    int reported = -1;
    node->OnDeviceDetectEnd = [&](TObject*, int, int count) { reported = count; };
    // The search ends at address 2, set before the detection starts, so few silent addresses have
    // to time out.
    node->GetMyNodeNetworkSettings()->SetSDEndAddress(2);
    ASSERT_TRUE(RunAndSettle(node, "Action_DeviceDetecting"));
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(node->Rows().Count(), 0);
    EXPECT_TRUE(LogLines(node->GetLogForm())
                    .contains(QStringLiteral("Detection process is complete, the number of devices found: 0")));
    EXPECT_TRUE(Act(node, "Action_NodeSettings")->isEnabled());
}

TEST(NodeWindowRules, FormatMilliseconds)
{
    // The form is hours:minutes.seconds,tenths. 83400 ms is 1 min 23.4 s and gives 0:01.23,4, and
    // 3723400 ms is 1 h 2 min 3.4 s and gives 1:02.03,4.
    EXPECT_EQ(FormatMilliseconds(83400), QStringLiteral("0:01.23,4"));
    EXPECT_EQ(FormatMilliseconds(3723400), QStringLiteral("1:02.03,4"));
    EXPECT_EQ(PollingProgressText(10, QStringLiteral("LT1"), 1500),
        QStringLiteral("Polling progress...  LT1, wait next device (0:00.01,5)"));
    // An empty string means there is no progress to show for this first argument, where 10 above
    // gives a text.
    EXPECT_EQ(PollingProgressText(5, QStringLiteral("LT1"), 0), QString());
}

// The same input is carried through three stages, so a later stage differs from the one before
// just by the fields set in between.
TEST(NodeWindowRules, SelectionEnablesOnlyWhatTheDeviceOffers)
{
    TNodeSelectionInput in;
    in.RowUsable = true;
    in.Selected = true;
    in.NetworkIdle = true;
    in.Device.MakerEngine = true;
    in.Device.PossibleSaveAndLoad = true;
    in.Device.HasTrendWindow = true;
    // The result maps action names to optional states. A name that is absent, or an optional
    // without a value, leaves the action as it is, so Enabled may be dereferenced just where the
    // rule has decided it.
    TNodeActionStates s = NodeSelectionActionStates(in);
    EXPECT_TRUE(*s[QStringLiteral("Action_DeviceSettings")].Enabled);
    EXPECT_TRUE(*s[QStringLiteral("Action_SaveDeviceSettingsToFile")].Enabled);
    EXPECT_TRUE(*s[QStringLiteral("Action_TrendWindowClose")].Enabled);
    // The input does not say that the device has an echo map, so a usable, selected row in an idle
    // network is not enough to enable it.
    EXPECT_FALSE(*s[QStringLiteral("Action_ShowDeviceEchoMapWindow")].Enabled);

    in.Polling = true; // no programming or files while polling, trends stay
    s = NodeSelectionActionStates(in);
    EXPECT_FALSE(*s[QStringLiteral("Action_DeviceSettings")].Enabled);
    EXPECT_FALSE(*s[QStringLiteral("Action_LoadDeviceSettingsFromFile")].Enabled);
    EXPECT_TRUE(*s[QStringLiteral("Action_TrendWindowOn")].Enabled);

    in.RowUsable = false; // a row with an invalid identifier
    in.RecordingRuns = true;
    s = NodeSelectionActionStates(in);
    // An unusable row outranks what the device offers: the trend action that stayed enabled during
    // polling is now off too.
    EXPECT_FALSE(*s[QStringLiteral("Action_TrendWindowOn")].Enabled);
    EXPECT_FALSE(s.contains(QStringLiteral("Action_DeviceUserCalibration"))) << "left as it was";
    EXPECT_FALSE(s[QStringLiteral("Action_DeviceRecording")].Visible.has_value())
        << "a running recording stays offered";
}

TEST(NodeWindowRules, PopupOffersTheStatusWindowOnlyForAUsableRow)
{
    TNodePopupInput in;
    in.ListEnabled = true;
    in.HasRows = true;
    in.RowUsable = true;
    in.Device.HasStatusWindow = true;
    TNodeActionStates s = NodePopupActionStates(in);
    EXPECT_TRUE(*s[QStringLiteral("Action_ShowDeviceStatusWindow")].Enabled);
    EXPECT_TRUE(*s[QStringLiteral("DeviceSettingMenu")].Enabled);
    EXPECT_TRUE(*s[QStringLiteral("Action_ClearAllDeviceCounters")].Enabled);
    in.Device.HasStatusWindow = false;
    // The states are computed afresh from the input, so the changed device field acts without any
    // memory of the call before.
    EXPECT_FALSE(*NodePopupActionStates(in)[QStringLiteral("Action_ShowDeviceStatusWindow")].Enabled);
    in.Device.HasStatusWindow = true;
    in.ListEnabled = false; // the modem-error state
    s = NodePopupActionStates(in);
    // A disabled list outranks the usable row and the device's status window, both of which are
    // still set.
    EXPECT_FALSE(*s[QStringLiteral("Action_ShowDeviceStatusWindow")].Enabled);
    EXPECT_FALSE(*s[QStringLiteral("Action_DeviceSettings")].Enabled);
    in.ListEnabled = true;
    // The list is enabled again first, so polling is what disables the two actions below.
    in.Polling = true;
    s = NodePopupActionStates(in);
    EXPECT_FALSE(*s[QStringLiteral("Action_SelectInvertMeasWindow")].Enabled);
    EXPECT_FALSE(*s[QStringLiteral("Action_ClearSelectedDeviceCounters")].Enabled);
}

} // namespace
