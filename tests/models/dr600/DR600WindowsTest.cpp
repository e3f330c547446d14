// The DR600 windows on a simulated DR600 of the maker: the edition programming window after its first read,
// the pages by measurement mode, the simulation group and the measurement window's blinking, "Clear TOT1"
// behind the device password, and the status window's texts and colours.

#include "SimWindowFixture.h"

#include "SimConfig.h"
#include "SimModels.h"
#include "controls/TMyBaseCustomComboBox.h"
#include "devicewindows/TApplication_Frame.h"
#include "devicewindows/TBitCheckList.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TDeviceWindowsNetwork.h"
#include "devicewindows/TLoggerFrame.h"
#include "devicewindows/TMeasureConfigFrame_Dx600.h"
#include "devicewindows/TMeasureOptimalizeFrame_Dx600.h"
#include "devicewindows/TOpenDevicePasswordForm.h"
#include "devicewindows/TOutputsFrame_Dx600.h"
#include "devicewindows/TParameters_Frame.h"
#include "echowindows/TEchoMapFrame.h"
#include "hart/THART_VtlDx600.h"
#include "models/common/TSzimulaciosSettingsFrame.h"
#include "models/dr600/TDev_HartVtlDR600.h"
#include "models/dr600/THARTVtlDR600MeasWForm.h"
#include "models/dr600/THARTVtlDR600PrgWForm.h"
#include "models/dr600/TVtlDR600DeviceStatusANDErrorForm.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/Clock.h"
#include "platform/UserDialogs.h"
#include "support/EchoMapFileValues.h"
#include "support/MarkingTranslator.h"
#include "support/ParameterListTyping.h"
#include "support/ProcessLocale.h"
#include "support/ScreenFormatScope.h"
#include "support/Shots.h"
#include "support/WindowShots.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// Runs the DR600's windows against a simulated device and checks both sides: what the widgets show
// and what the simulator received or now holds. A test adds a simulator, sets its maker state,
// lets Detect find it and opens the programming window through RunWindow, which hands the window
// to the test's steps. Values for the first read must be in the simulator before the window opens.
// Commands are counted in the server's transcript, so a test clears it just before the action it
// measures and waits for idle before it counts. The device helpers look at network entry 0 alone.
class DR600WindowsTest : public SimWindowFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone; the macro ends this
        // one too, so no device class is registered on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(SimWindowFixture::SetUp());
        UseDevicesOf<TDev_HartVtlPelkorDR600>();
    }
    // The reference stays in the test's hands: values are planted through it before the window
    // reads, and checked through it after the window has written.
    hartsim::SimDevice& AddDR600(uint8_t Address)
    {
        hartsim::SimDevice& sim = AddSimDevice(151, 5, Address);
        hartsim::ConfigureDR600Device(sim);
        return sim;
    }
    // Usable only once Detect has put a device in the network; the cast gives null if entry 0 is
    // of another class.
    TDev_HartGeneric* Device() const { return dynamic_cast<TDev_HartGeneric*>(Net->GetDevice_(0)); }
    // The tests need the DR600's own engine type for its state queries, such as SimulationIsActive
    // and DeviceIsLocked.
    THART_VtlDR600* DR600() const { return dynamic_cast<THART_VtlDR600*>(Device()->DeviceHARTEngine()); }
    void RunWindow(const std::function<void(THARTVtlDR600PrgWForm&)>& Steps)
    {
        RunPrgWindow<THARTVtlDR600PrgWForm>(Device(), Steps);
    }
    // Switches pages as the user does, by selecting the tree item. The search is recursive because
    // an item may sit below another, and the first match wins. The assertion ends this helper
    // only, so after an unknown caption the caller goes on with the page shown before.
    void ShowPage(QWidget& Window, const QString& Caption)
    {
        auto* tree = Window.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"));
        const QList<QTreeWidgetItem*> found = tree->findItems(Caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << Caption.toStdString();
        tree->setCurrentItem(found.first());
    }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex. The helper
    // emits it by hand so that handlers connected to that signal run as after a real pick.
    static void PickMode(THARTVtlDR600PrgWForm& Window, int Mode)
    {
        auto* combo = Window.MeasureConfigFrame()->findChild<QComboBox*>(QStringLiteral("MeasurementMode_ComboBox"));
        combo->setCurrentIndex(Mode);
        emit combo->activated(Mode);
    }
    // QTabWidget keeps its pages in an inner stacked widget, so the page's parent is that stack
    // and the tab widget is one level higher. A page that is not in the tabs gives index -1, which
    // counts as not enabled.
    static bool TabEnabled(THARTVtlDR600PrgWForm& Window, const char* Page)
    {
        QWidget* page = Window.ProfilePage(QString::fromLatin1(Page));
        auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
        return tabs->isTabEnabled(tabs->indexOf(page));
    }
};

} // namespace

TEST_F(DR600WindowsTest, EditionWindowShowsTheDevicesValuesAfterTheFirstRead)
{
    hartsim::SimDevice& sim = AddDR600(2);
    // P0 holds a code, not a list position: the device's 10 must come out as item 1 of the unit
    // list and as the text "cm" on both the Application and the Outputs page.
    sim.Maker.Params[0].Value = 10; // cm
    sim.Maker.Params[1].Value = 1; // level
    sim.Maker.Params[10].Value = 1.5;
    sim.Maker.Params[11].Value = 7.25;
    // The version is kept as a whole number in P97; 123 has to appear as 1.23 in the device
    // information box.
    sim.Maker.Params[97].Value = 123;
    Detect(2, 2);
    RunWindow([&](THARTVtlDR600PrgWForm& window) {
        EXPECT_EQ(window.windowTitle().toStdString(), "Pelkor - PYL-8");
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceName().toStdString(), "PYL-8");
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceFactoryName().toStdString(), "Pelkor");
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceSW_Version().toStdString(), "0:1.23");
        EXPECT_EQ(window.Frames().Application->GetEngineeringUnits_ItemIndex(), 1);
        EXPECT_EQ(window.Frames().Application->GetMertekegyseg().toStdString(), "cm");
        EXPECT_EQ(window.MeasureConfigFrame()->GetMeasurementModeIndex(), 1);
        EXPECT_FLOAT_EQ(window.OutputsFrame()->GetOutputValueFor4mA(), 1.5f);
        EXPECT_FLOAT_EQ(window.OutputsFrame()->GetOutputValueFor20mA(), 7.25f);
        EXPECT_EQ(window.OutputsFrame()->GetMertekegyseg().toStdString(), "cm");
        // Filling the widgets from the first read must not count as an edit, or Send would be
        // enabled before the user touched anything.
        EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
        // P98 = 0010: the relay group shows, the logger group does not.
        EXPECT_TRUE(window.OutputsFrame()->GetRelayBoxVisible());
        EXPECT_FALSE(window.LoggerFrame()->GetLoggerBoxVisible());
        // The manual echo selection (P33, which the DR600's list lacks) is hidden and bound to nothing.
        EXPECT_TRUE(window.OptimalizeFrame()->ManualEchoSelectionEdit()->isHidden());
        // Hiding the field is not enough: a binding to P33 would still tie the frame to a
        // parameter the device does not have, so the rows are searched for it as well.
        for (const TFrameBinding& row : window.OptimalizeFrame()->Bindings())
            EXPECT_NE(row.P, 33) << row.ObjectName;
        for (const char* page : { "Application", "Outputs", "Measurement configuration" }) {
            ShowPage(window, QString::fromLatin1(page));
            SaveShotIfAsked(&window, QStringLiteral("DR600PrgWForm_") + QString::fromLatin1(page).remove(u' '));
        }
        // The echo-map and Special pages are pages of the Advanced presentation.
        window.SetBasicAdvancedMode(false);
        ShowPage(window, QStringLiteral("Echo map"));
        SaveShotIfAsked(&window, QStringLiteral("DR600PrgWForm_EchoMap"));
    });
}

// The list's value dialog as the user works it (the row opened, keys typed over the selected value, the dialog
// left with the mouse on "Ok" or with Enter, Enter), then Send, under a decimal comma and a decimal point. A
// text that says no number sends nothing, nor does "Ok" without typing; a number typed goes to the device as
// typed, also where it looks like the rounded value the list shows; a separator typed over the selected value
// starts the fraction.
TEST_F(DR600WindowsTest, TheListsValueDialogSendsTheTypedNumberAndNothingForATextWithout)
{
    // Stands for "nothing is sent"; the device must then still hold the value it started with.
    const std::optional<float> none;
    // Each case has a parameter of its own, so one Send carries them all and every result can
    // still be told apart. The rows are in ascending parameter order, which the comparison of the
    // written numbers below relies on.
    const struct {
        int P;
        double Device;
        const char* Keys; // nullptr: no typing
        TValueDialogLeave Leave;
        std::optional<float> InC, InDe;
    } cases[] = {
        { 4, 2.4004, nullptr, TValueDialogLeave::OkClicked, none, none },
        { 5, 2.4004, "", TValueDialogLeave::OkClicked, none, none },
        { 6, 2.4004, "e", TValueDialogLeave::OkClicked, none, none },
        { 10, 2.4004, "-", TValueDialogLeave::OkClicked, none, none },
        { 11, 2.4004, "", TValueDialogLeave::EnterEnter, none, none },
        { 14, 2.4004, "e", TValueDialogLeave::EnterEnter, none, none },
        { 26, 2.4004, "2,4", TValueDialogLeave::OkClicked, 24.0f, 2.4f }, // "," is no key of a number under C
        { 27, 2.4004, "1e3", TValueDialogLeave::OkClicked, 1000.0f, 1000.0f },
        { 29, 2.4004, "2.400", TValueDialogLeave::EnterEnter, 2.4f, 2.4f },
        { 31, 7, ",5", TValueDialogLeave::OkClicked, 5.0f, 0.5f },
        { 32, 7, ".5", TValueDialogLeave::OkClicked, 0.5f, 0.5f },
    };
    hartsim::SimDevice& sim = AddDR600(3);
    Detect(3, 3);
    // The same keys are worked under both separators. Typing ",5" over the 7 of P31 gives 5 under
    // a decimal point, where the comma is no key of a number, and 0.5 under a decimal comma.
    for (const bool german : { false, true }) {
        SCOPED_TRACE(german ? "de_DE" : "C");
        // Decimal separator first, then the thousands separator; the two change places between the
        // passes. The scope is local to the loop body, so it covers one pass.
        const TFormatScope format(german ? u',' : u'.', german ? u'.' : u',');
        // The first pass has written to some of these parameters. Setting them all again before
        // the window opens gives the second pass the same starting values.
        for (const auto& c : cases)
            sim.Maker.Params[static_cast<size_t>(c.P)].Value = c.Device;
        RunWindow([&](THARTVtlDR600PrgWForm& window) {
            window.SetBasicAdvancedMode(false);
            ShowPage(window, QStringLiteral("Parameters"));
            TParameters_Frame* frame = window.ParametersFrame();
            for (const auto& c : cases) {
                SCOPED_TRACE(c.P);
                frame->List()->setCurrentItem(frame->RowOf(c.P));
                // EditSelectedParameter does not return while its modal dialog is open, so the
                // work on the dialog is queued first and runs inside the dialog's own event loop.
                // Capturing by reference holds because the call returns only after the dialog has
                // closed.
                QTimer::singleShot(0, [&] {
                    auto* dialog = dynamic_cast<TParameterEditForm*>(QApplication::activeModalWidget());
                    ASSERT_NE(dialog, nullptr);
                    if (c.P == 31 && german)
                        SaveShotIfAsked(dialog, QStringLiteral("TParameterEditForm_DR600"));
                    WorkValueDialog(*dialog, QStringLiteral("ParameterValueEdit"), c.Keys, c.Leave);
                });
                frame->EditSelectedParameter();
            }
            // Cleared after the editing and before Send, so that the numbers collected below come
            // from this Send and not from the window's first read.
            Server.ClearTranscript();
            // Send asks for confirmation; the answer has to be in place before the click.
            Dialogs.Answers = { TModalResult::mrYes };
            window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
            ASSERT_TRUE(WaitIdle());
        });
        QList<int> written;
        for (const auto& c : cases) {
            const std::optional<float> expected = german ? c.InDe : c.InC;
            if (expected)
                written << c.P;
            // Compared as floats, since the expected numbers are floats while the simulator keeps
            // a double. A case without an expected number falls back to the device's starting
            // value.
            EXPECT_FLOAT_EQ(static_cast<float>(sim.Maker.Params[static_cast<size_t>(c.P)].Value),
                expected.value_or(static_cast<float>(c.Device)))
                << "P" << c.P << " typed " << (c.Keys ? c.Keys : "nothing");
        }
        // Values alone would not reveal a needless write of an unchanged number, so the list of
        // written parameters must match too. Under the decimal point that is P26, P27, P29, P31
        // and P32. It is sorted because the order of sending is not part of the check.
        QList<int> sent = WrittenParameterNumbers();
        std::sort(sent.begin(), sent.end());
        EXPECT_EQ(sent, written);
    }
}

// Started under a decimal comma (the C library's and Qt's locale, as the environment gives them), the program
// reads the DR600's echo map (2.4, 5.1 and 7.8 m) and saves it with its decimals: the file reads back as read.
TEST_F(DR600WindowsTest, AnEchoMapSavedUnderADecimalCommaReadsBackAsRead)
{
    // The locale must be in force while the map is read from the device, saved and read back, so
    // the object lives to the end of the test. On a system without this locale the test is skipped
    // instead of passing without having tried a comma.
    const TScopedProcessLocale comma("de_DE.UTF-8");
    if (!comma.IsSet())
        GTEST_SKIP() << comma.NotSetReason();
    AddDR600(2);
    Detect(2, 2);
    // The directory and the saved file are removed when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("echo.map"));
    RunWindow([&](THARTVtlDR600PrgWForm& window) {
        window.SetBasicAdvancedMode(false);
        ShowPage(window, QStringLiteral("Echo map"));
        TEchoMapFrame* frame = window.Frames().EchoMap;
        ASSERT_NE(frame, nullptr);
        // Saving writes the map the frame holds, so it is first read from the device and the read
        // has to finish.
        frame->findChild<QToolButton*>(QStringLiteral("EchoMapLekerGomb"))->click();
        ASSERT_TRUE(WaitIdle());
        // The file dialog's answers are queued before the action is triggered, because the trigger
        // asks for them at once.
        Dialogs.FileAnswers = { file };
        Dialogs.FilterAnswers = { 1 };
        frame->ActionByName(QStringLiteral("Action_EchoMapSaveToFile"))->trigger();
    });
    const std::vector<std::pair<double, double>> values = EchoMapFileValues(file);
    // All three distances have a fraction: a number cut at its separator would come back as 2, 5
    // or 7, and the exact comparison would fail.
    const std::vector<std::pair<double, double>> read = { { 2.4, -12.0 }, { 5.1, -25.0 }, { 7.8, -31.0 } };
    EXPECT_EQ(values, read);
}

TEST_F(DR600WindowsTest, TheOptimisationCaptionsAreWholeAtTheDefaultSize)
{
    AddDR600(2);
    Detect(2, 2);
    RunWindow([&](THARTVtlDR600PrgWForm& window) {
        ShowPage(window, QStringLiteral("Measurement optimalization"));
        // The page has only just been selected; pending layout events must run before the label's
        // size says anything about its text fitting.
        QApplication::processEvents();
        SaveShotIfAsked(&window, QStringLiteral("DR600PrgWForm_MeasurementOptimalization"));
        ExpectLabelWhole(window.findChild<QLabel*>(QStringLiteral("EchoExceptionLabel")));
    });
}

TEST_F(DR600WindowsTest, TheUnitTablesAreShownInTheUsersLanguage)
{
    AddDR600(2);
    Detect(2, 2);
    // Installed before the window is built, so that texts translated during construction get the
    // mark. A caption that bypasses translation stays unmarked and fails the comparison.
    const TMarkingTranslator marking;
    RunWindow([&](THARTVtlDR600PrgWForm& window) {
        auto* modes = window.MeasureConfigFrame()->findChild<QComboBox*>(QStringLiteral("MeasurementMode_ComboBox"));
        ASSERT_NE(modes, nullptr);
        // Guards the access to items 0 and 5 below.
        ASSERT_GE(modes->count(), 6);
        EXPECT_EQ(modes->itemText(0), TMarkingTranslator::Marked("TVtlDx600PrgWForm", "Distance"));
        EXPECT_EQ(modes->itemText(5), TMarkingTranslator::Marked("TVtlDx600PrgWForm", "Flow"));
        EXPECT_EQ(window.Frames()
                      .Application->findChild<QComboBox*>(QStringLiteral("CalculationSystem_ComboBox"))
                      ->itemText(1),
            TMarkingTranslator::Marked("TVtlDx600PrgWForm", "Imperial (US)"));
    });
}

TEST_F(DR600WindowsTest, MeasurementModeChoosesThePagesAndTheOutputsUnit)
{
    AddDR600(3).Maker.Params[1].Value = 1;
    Detect(3, 3);
    RunWindow([&](THARTVtlDR600PrgWForm& window) {
        // A percentage needs neither the tank shape nor the flow settings, and the output range
        // then has no unit to show.
        PickMode(window, 2); // level percentage
        EXPECT_FALSE(TabEnabled(window, "TankSiloTabSheet"));
        EXPECT_FALSE(TabEnabled(window, "FlowTabSheet"));
        EXPECT_EQ(window.OutputsFrame()->GetMertekegyseg().toStdString(), "");
        // Going on from percentage to volume and then to flow takes the tank page from disabled to
        // enabled and back, so the test sees a mode close a page as well as open it.
        PickMode(window, 3); // volume
        EXPECT_TRUE(TabEnabled(window, "TankSiloTabSheet"));
        EXPECT_FALSE(TabEnabled(window, "FlowTabSheet"));
        PickMode(window, 5); // flow
        EXPECT_FALSE(TabEnabled(window, "TankSiloTabSheet"));
        EXPECT_TRUE(TabEnabled(window, "FlowTabSheet"));
    });
}

TEST_F(DR600WindowsTest, SimulationNeedsAModeAndTheMeasurementWindowBlinksWhileItRuns)
{
    hartsim::SimDevice& sim = AddDR600(4);
    Detect(4, 4);
    RunWindow([&](THARTVtlDR600PrgWForm& window) {
        // The default user level 17 shows the group.
        window.ShowUserSecurityLevel(17);
        ASSERT_FALSE(window.SimulationGroup()->isHidden());
        // A refresh of the parameter list hides it again at that level.
        window.SetBasicAdvancedMode(false);
        EXPECT_TRUE(window.SimulationGroup()->isHidden());
        // Shown on the Special page for the first time, the group reads the device's values once.
        ShowPage(window, QStringLiteral("Special"));
        // The page is already selected and the transcript empty, so the commands counted next
        // belong to showing the group. The four reads match the four simulation parameters, P84 to
        // P87.
        Server.ClearTranscript();
        window.ShowUserSecurityLevel(18);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(131), 4);
        EXPECT_EQ(window.SimulationFrame()->GetSimMode(), 0);
        // A second call at the same level must not read again, hence the count that stays at 4
        // without a new clearing.
        window.ShowUserSecurityLevel(18);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(131), 4);
        EXPECT_TRUE(window.SimulationGroup()->isVisible());
        SaveShotIfAsked(&window, QStringLiteral("DR600PrgWForm_Special"));

        Server.ClearTranscript();
        // Mode 0 is "Off", which cannot be started: the click may only bring the message, and
        // command 180 must not go out.
        window.SimulationFrame()->SetSimMode(0);
        window.findChild<QPushButton*>(QStringLiteral("ActivateSimulationGomb"))->click();
        EXPECT_TRUE(Dialogs.Shown.contains(QStringLiteral("Select the appropriate simulation mode!")));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(180), 0);

        window.SimulationFrame()->SetSimMode(1);
        window.SimulationFrame()->SetSimCycleTime(30);
        window.SimulationFrame()->SetSimLowerValue(1.0f);
        window.SimulationFrame()->SetSimUpperValue(4.0f);
        window.findChild<QPushButton*>(QStringLiteral("ActivateSimulationGomb"))->click();
        ASSERT_TRUE(WaitIdle());
        // Mode and cycle time travel in one command 180; P84 and P85 of the simulator show that
        // both arrived.
        EXPECT_EQ(CommandCount(180), 1);
        EXPECT_EQ(sim.Maker.Params[84].Value, 1);
        EXPECT_EQ(sim.Maker.Params[85].Value, 30);
        EXPECT_TRUE(DR600()->SimulationIsActive());
    });

    // The measurement window on the program's clock, moved by hand.
    TManualClock clock;
    SetClock(&clock);
    // The programming window is closed by now, but the device's engine still knows that the
    // simulation runs, and this window takes its state from that engine.
    std::unique_ptr<THARTVtlDR600MeasWForm> meas(
        NewObject<THARTVtlDR600MeasWForm>(Device()->DeviceHARTEngine(), NodeID, 0, 0, 0, 300, 400));
    meas->show();
    // The yellow background, the hint and the blinking are checked only after this call, which
    // brings the window up to the engine's state.
    meas->UpdateMeasValueInWindow();
    QLabel* label = meas->SimulationLabel();
    auto* pv = meas->findChild<QLabel*>(QStringLiteral("PrimaryValueStaticText"));
    EXPECT_EQ(pv->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_FALSE(pv->toolTip().isEmpty());
    EXPECT_TRUE(meas->IsBlinking());
    EXPECT_TRUE(label->isVisible());
    SaveShotIfAsked(meas.get(), QStringLiteral("DR600MeasWForm_Simulation"));
    clock.AdvanceMs(THARTVtlDR600MeasWForm::BlinkIntervalMs);
    // Moving the clock does not repaint anything by itself; the label changes when events run, so
    // the test waits up to two seconds for it. One interval hides the label, the next shows it
    // again.
    EXPECT_TRUE(WaitUntil([&] { return !label->isVisible(); }, 2000));
    clock.AdvanceMs(THARTVtlDR600MeasWForm::BlinkIntervalMs);
    EXPECT_TRUE(WaitUntil([&] { return label->isVisible(); }, 2000));
    // The program must let go of the local clock before it leaves scope; the rest of the test runs
    // without it.
    SetClock(nullptr);

    // Leaving the simulation: the hint goes, the label hides and stays hidden.
    sim.Maker.StatusWord &= static_cast<uint16_t>(~0x0020);
    RunWindow([&](THARTVtlDR600PrgWForm& window) { window.DisableSimulation(); });
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(DR600()->SimulationIsActive());
    // The open measurement window does not have to notice the end by itself; the test updates it
    // and then expects the marks gone.
    meas->UpdateMeasValueInWindow();
    EXPECT_FALSE(meas->IsBlinking());
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(pv->toolTip().isEmpty());
}

TEST_F(DR600WindowsTest, SimulationModesShowTheirCaptionsAndALongCycleTimeGoesBackUnchanged)
{
    hartsim::SimDevice& sim = AddDR600(5);
    // A spin box limited to a shorter time would clamp 3600 when it is shown, and activating would
    // then write the clamped number back. The value is therefore checked in the frame and again in
    // the device.
    sim.Maker.Params[85].Value = 3600;
    sim.Maker.Params[86].Value = 1.5;
    sim.Maker.Params[87].Value = 4.5;
    Detect(5, 5);
    RunWindow([&](THARTVtlDR600PrgWForm& window) {
        window.SetBasicAdvancedMode(false);
        ShowPage(window, QStringLiteral("Special"));
        window.ShowUserSecurityLevel(18);
        ASSERT_TRUE(WaitIdle());
        TSzimulaciosSettingsFrame* frame = window.SimulationFrame();
        EXPECT_EQ(frame->GetSimCycleTime(), 3600);

        // Only the mode is changed here; the cycle time that goes out is the one that was read.
        frame->SetSimMode(1);
        Server.ClearTranscript();
        window.findChild<QPushButton*>(QStringLiteral("ActivateSimulationGomb"))->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(180), 1);
        EXPECT_EQ(sim.Maker.Params[84].Value, 1);
        EXPECT_EQ(sim.Maker.Params[85].Value, 3600);

        // The list shows each mode's caption; the frame reads its value.
        auto* modes = frame->findChild<TMyBaseCustomComboBox*>(QStringLiteral("SimModeComboBox"));
        ASSERT_NE(modes, nullptr);
        EXPECT_TRUE(modes->GetCaptionValueMode());
        const struct {
            int Mode;
            const char* Caption;
        } shown[]
            = { { 0, "Off" }, { 1, "Triangle wave - Simulation between parameter values P86, P87 with cycle time P85" },
                  { 2, "Fix value (P86)" } };
        // Each mode goes in as a number and is read back as the same number, while the box shows
        // the matching caption. An error in either mapping would start another simulation than the
        // one displayed.
        for (const auto& row : shown) {
            frame->SetSimMode(row.Mode);
            EXPECT_EQ(frame->GetSimMode(), row.Mode);
            EXPECT_EQ(modes->GetCaption().toStdString(), row.Caption);
        }
        SaveShotIfAsked(&window, QStringLiteral("DR600PrgWForm_SimulationModes"));
    });
}

// "Activate simulation" sends the mode with its cycle time and values: after a failed read it goes only once
// each was typed, never with the frame's defaults.
TEST_F(DR600WindowsTest, SimulationStartsOnlyWithValuesReadOrTyped)
{
    hartsim::SimDevice& sim = AddDR600(7);
    sim.Maker.Params[86].Value = 2.5;
    Detect(7, 7);
    // The read at showing fails: no parameter the window shows was read.
    sim.AddFault(Refused(131));
    RunWindow([&](THARTVtlDR600PrgWForm& window) {
        // Lifted at once: from here the device would accept commands, so a missing command 180 is
        // the window's doing and not the fault's.
        sim.ClearFaults();
        // The group shows at the default level; away from the Special page nothing is read.
        window.ShowUserSecurityLevel(17);
        ASSERT_FALSE(window.SimulationGroup()->isHidden());
        TSzimulaciosSettingsFrame* frame = window.SimulationFrame();
        auto* activate = window.findChild<QPushButton*>(QStringLiteral("ActivateSimulationGomb"));
        EXPECT_FALSE(activate->isEnabled());
        // The user picks "Fix value (P86)": the value itself was neither read nor typed.
        frame->findChild<QComboBox*>(QStringLiteral("SimModeComboBox"))->setCurrentIndex(2);
        EXPECT_FALSE(activate->isEnabled());
        Server.ClearTranscript();
        // A click on a disabled button does nothing in Qt. Emitting the signal reaches the handler
        // directly and shows that it refuses by itself, without relying on the button's state.
        emit activate->clicked();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(180), 0);
        EXPECT_EQ(sim.Maker.Params[86].Value, 2.5);

        // With the mode already picked, the cycle time and both limits complete the set, and the
        // button becomes enabled. Fix value still sends all of them: P84 to P87 take 2, 30, 1.5
        // and 4.5.
        frame->findChild<QSpinBox*>(QStringLiteral("SimCycleTimeSpinEdit"))->setValue(30);
        frame->findChild<QDoubleSpinBox*>(QStringLiteral("SimLowerValueSpinEdit"))->setValue(1.5);
        frame->findChild<QDoubleSpinBox*>(QStringLiteral("SimUpperValueSpinEdit"))->setValue(4.5);
        EXPECT_TRUE(activate->isEnabled());
        activate->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(180), 1);
        EXPECT_EQ(sim.Maker.Params[84].Value, 2);
        EXPECT_EQ(sim.Maker.Params[85].Value, 30);
        EXPECT_EQ(sim.Maker.Params[86].Value, 1.5);
        EXPECT_EQ(sim.Maker.Params[87].Value, 4.5);
    });
}

TEST_F(DR600WindowsTest, ReadingTheSimulationKeepsAnUnsentEditOfItsParameters)
{
    hartsim::SimDevice& sim = AddDR600(3);
    sim.Maker.Params[85].Value = 40;
    Detect(3, 3);
    RunWindow([&](THARTVtlDR600PrgWForm& window) {
        TParameterItems* items = Device()->DeviceParameterHolder()->GetParameters();
        // The user typed a cycle time of 25 into P85 and has not sent it.
        window.FrameParameterChangeEventHandler(nullptr, 85, 0, 25);
        ASSERT_TRUE(items->GetItemByPID(85)->GetChecked());
        Server.ClearTranscript();
        window.findChild<QPushButton*>(QStringLiteral("ReadSimulationParametersGomb"))->click();
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 20000));
        ASSERT_TRUE(WaitIdle());
        // P85 is read along with the others although it has an edit pending; what matters is where
        // the answer goes.
        EXPECT_EQ(CommandCount(131), 4);
        // The simulation frame shows the device's cycle time; the edit waits for Send.
        EXPECT_EQ(window.SimulationFrame()->GetSimCycleTime(), 40);
        EXPECT_EQ(items->GetPValueATDigitSingle(85), 25);
        EXPECT_TRUE(items->GetItemByPID(85)->GetChecked());
        // P84 was read but not edited, so reading must leave it unmarked; otherwise Send would
        // write it as well.
        EXPECT_FALSE(items->GetItemByPID(84)->GetChecked());
        EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
    });
}

TEST_F(DR600WindowsTest, TheFinalAssemblyNumberIsWrittenOnlyOnceReadOrTyped)
{
    hartsim::SimDevice& sim = AddDR600(6);
    // Differs from the 0 the page starts with, so a successful read is visible.
    sim.Identity.FinalAssemblyNumber = 4321;
    Detect(6, 6);
    RunWindow([&](THARTVtlDR600PrgWForm& window) {
        window.SetBasicAdvancedMode(false);
        ShowPage(window, QStringLiteral("Device Identification"));
        auto* write = window.findChild<QPushButton*>(QStringLiteral("WriteFinalAssemblyNumberGomb"));
        auto* read = window.findChild<QPushButton*>(QStringLiteral("ReadFinalAssemblyNumberGomb"));
        auto* number = window.findChild<QSpinBox*>(QStringLiteral("FinalAssemblyNumberSpinEdit"));
        ASSERT_TRUE(write && read && number);
        // Never read: the 0 the page shows is not the device's and cannot go out.
        EXPECT_FALSE(write->isEnabled());

        Server.ClearTranscript();
        read->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(16), 1);
        EXPECT_EQ(number->value(), 4321);
        EXPECT_TRUE(write->isEnabled());
        write->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(19), 1);
        // The number equals the one before the write, so it proves only that nothing was damaged;
        // that a write took place is shown by the count of command 19.
        EXPECT_EQ(sim.Identity.FinalAssemblyNumber, 4321u);
    });
}

TEST_F(DR600WindowsTest, ClearTOT1AsksThePasswordOfALockedDeviceAndRunsOneCommandJob)
{
    hartsim::SimDevice& sim = AddDR600(5);
    // The device is locked and has a known code, so clearing has to go through the password dialog
    // after the question.
    sim.Maker.Password = 0x1234;
    sim.Maker.StatusWord |= 0x0100; // locked by the user's code
    Detect(5, 5);
    RunWindow([&](THARTVtlDR600PrgWForm& window) {
        Server.ClearTranscript();
        // "No" to the question: nothing.
        Dialogs.Answers = { TModalResult::mrNo };
        window.ClearTOT1Button()->click();
        // "Yes", then the password dialog cancelled: nothing.
        Dialogs.Answers = { TModalResult::mrYes };
        AnswerPasswordDialog(QString());
        window.ClearTOT1Button()->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(130), 0);
        EXPECT_EQ(CommandCount(137), 0);
        // Two clicks, two questions: the first attempt ended at the question, the second one step
        // later at the password.
        EXPECT_EQ(Dialogs.Shown.count(QStringLiteral("Really delete the value TOT1?")), 2);

        Dialogs.Answers = { TModalResult::mrYes };
        AnswerPasswordDialog(QStringLiteral("1234"));
        window.ClearTOT1Button()->click();
        ASSERT_TRUE(WaitIdle());
        // Collects just the two commands of interest, in the order they were sent. The blank
        // before "cmd" and the comma after the number make the match exact, so 130 would not be
        // found in 1301.
        QList<int> commands;
        for (const hartsim::SimTranscriptEntry& entry : Server.Transcript())
            if (entry.EntryKind == hartsim::SimTranscriptEntry::Request)
                for (int command : { 130, 137 })
                    if (entry.Text.contains(QStringLiteral(" cmd %1,").arg(command)))
                        commands.append(command);
        // The clearing command 137 stands between two commands 130, so the job neither starts nor
        // ends with it.
        EXPECT_EQ(commands, QList<int>({ 130, 137, 130 }));
        // The device's own log agrees.
        EXPECT_EQ(sim.RequestCount(137), 1);
        // Taken from the device's side: its last request is the closing 130, and the total has
        // really been cleared.
        EXPECT_EQ(sim.RequestLog.last().Command, 130);
        EXPECT_EQ(sim.Maker.TOT1, 0.0f);
    });
}

// A device locked by its user password, as the simulator's user lock has it: Send asks the password; the
// device refuses the write under a wrong one as write-protected, the window says so and the device keeps its
// value; under the right one the value is written, and the device is locked again afterwards.
TEST_F(DR600WindowsTest, SendToAUserLockedDeviceWalksThePasswordPrompt)
{
    hartsim::SimDevice& sim = AddDR600(5);
    sim.Maker.Password = 0x1234;
    sim.Maker.UserLock = true;
    sim.Maker.Params[5].Value = 0.25;
    Detect(5, 5);
    RunWindow([&](THARTVtlDR600PrgWForm& window) {
        EXPECT_TRUE(DR600()->DeviceIsLocked());
        auto* send = window.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
        // Makes an unsent edit of P5, 0.25 to 0.75, so that Send has something to write.
        window.FrameParameterChangeEventHandler(nullptr, 5, 0, 0.75);
        ASSERT_TRUE(send->isEnabled());

        // Cleared before each attempt, so the number of texts counts that attempt only.
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrYes };
        AnswerPasswordDialog(QStringLiteral("9999"));
        send->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(sim.Maker.Params[5].Value, 0.25);
        // Two texts are expected under the wrong password: Send's question and then the message
        // about the refusal.
        ASSERT_EQ(Dialogs.Shown.size(), 2) << Dialogs.Shown.join('\n').toStdString();
        EXPECT_TRUE(Dialogs.Shown[1].startsWith(QStringLiteral("The device is password protected!")))
            << Dialogs.Shown[1].toStdString();
        EXPECT_TRUE(sim.Maker.Locked());

        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrYes };
        AnswerPasswordDialog(QStringLiteral("1234"));
        // No new edit is made: the refused 0.75 must still be waiting, so the second Send with the
        // right password writes it.
        send->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(sim.Maker.Params[5].Value, 0.75);
        // Only the question this time; a second text would mean an error message.
        EXPECT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join('\n').toStdString();
        // After a successful write nothing is pending, so Send goes grey, while simulator and
        // program both report the lock again.
        EXPECT_FALSE(send->isEnabled());
        EXPECT_TRUE(sim.Maker.Locked());
        EXPECT_TRUE(DR600()->DeviceIsLocked());
    });
}

TEST_F(DR600WindowsTest, TheRunScriptsDeviceShowsItsValuesAndAMovingLevel)
{
    QString error;
    ASSERT_TRUE(
        hartsim::LoadConfigFile(QStringLiteral(LEVRA_SOURCE_DIR "/tools/hartsim/devices/dr600.json"), Server, error))
        << error.toStdString();
    // The file adds its device to the fixture's server; the one just loaded is the last.
    hartsim::SimDevice& sim = Server.Device(Server.DeviceCount() - 1);
    int64_t simMs = 0;
    // The level moves with this variable instead of real time, so the test picks the point of the
    // curve at which it measures.
    sim.MotionClockMs = [&simMs] { return simMs; };
    Detect(0, 0);
    RunWindow([&](THARTVtlDR600PrgWForm& window) {
        EXPECT_FLOAT_EQ(window.OutputsFrame()->GetOutputValueFor20mA(), 5.0f);
        EXPECT_EQ(window.OutputsFrame()->GetMertekegyseg().toStdString(), "m");
        EXPECT_EQ(window.MeasureConfigFrame()->GetMeasurementModeIndex(), 1);
    });

    std::unique_ptr<THARTVtlDR600MeasWForm> meas(
        NewObject<THARTVtlDR600MeasWForm>(Device()->DeviceHARTEngine(), NodeID, 0, 0, 0, 300, 400));
    auto* pv = meas->findChild<QLabel*>(QStringLiteral("PrimaryValueStaticText"));
    // One measurement as the program takes it: the engine prepares its batch, the network runs it
    // once, and the window is then updated. Without the update the label would keep the previous
    // text.
    auto readMeasurement = [&] {
        Device()->DeviceHARTEngine()->PrepareMeasBatch();
        Net->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_ReadingDeviceData);
        EXPECT_TRUE(WaitIdle());
        meas->UpdateMeasValueInWindow();
        return pv->text();
    };
    const QString first = readMeasurement();
    simMs += 30000; // a quarter of the sine's period
    const QString later = readMeasurement();
    // A sine starts at the middle of its range, here 2.5 m, and reaches the top of 4.0 m a quarter
    // of a period later.
    EXPECT_EQ(first.toStdString(), "2.500 m");
    EXPECT_EQ(later.toStdString(), "4.000 m");
}

// Needs no device or network: the form is built alone and given its words directly, hence a plain
// TEST without the fixture.
TEST(DR600StatusWindowTest, TextsAndColours)
{
    auto* form = NewObject<TVtlDR600DeviceStatusANDErrorForm>(nullptr, 1, 2);
    const auto* errors = form->findChild<TBitCheckList*>(QStringLiteral("ErrorCheckListBox"));
    const auto* status = form->findChild<TBitCheckList*>(QStringLiteral("StatusCheckListBox"));
    ASSERT_TRUE(errors && status);
    EXPECT_EQ(errors->item(0)->text().toStdString(), "No Echo");
    EXPECT_EQ(errors->item(14)->text().toStdString(), "Parameter integrity error");
    EXPECT_EQ(status->item(5)->text().toStdString(), "Simulation mode is active");
    for (int bit = 0; bit < 16; ++bit) {
        // Error bits 0 to 7 are red, 8 to 14 yellow, and bit 15 has no colour. Status bits are
        // lime throughout.
        const TWinColor expected = bit < 8 ? TWinColor::clRed : bit < 15 ? TWinColor::clYellow : TWinColor::clNone;
        EXPECT_EQ(errors->EntryColor(bit), expected) << bit;
        EXPECT_EQ(status->EntryColor(bit), TWinColor::clLime) << bit;
    }
    // Error word 0x0101 sets bits 0 and 8, one red and one yellow entry; status word 0x0020 sets
    // bit 5, the simulation.
    form->SetDeviceErrorAndStatus({ 0x0101, 0x0020 });
    SaveShotIfAsked(form, QStringLiteral("DR600StatusWindow"));
    delete form;
}

// The service parameters (simulation P84 to P87, the secret code P99) are hidden from the normal user but read
// at showing all the same (the read asks every parameter of the read groups, and the simulation group shows
// at level 17). The service unlock sends nothing: its rows show what that read got, the device's "OK!" with
// its value, or its refusal with no value, never a status the device did not give.
class DR600ServiceRowsTest : public DR600WindowsTest {
protected:
    // Opens the window with the service parameters answered or refused, checks that the first read
    // asked for each of them, then unlocks and compares the rows. The flag picks both the faults
    // planted and the texts expected.
    void UnlockAndCheck(bool Refused)
    {
        const int service[] = { 84, 85, 86, 87, 99 };
        hartsim::SimDevice& sim = AddDR600(4);
        // Set in both cases: when the read is refused the device does have a value, and the row
        // must still stay empty.
        sim.Maker.Params[99].Value = 1234;
        if (Refused)
            for (int p : service) {
                hartsim::SimFault fault;
                fault.FaultKind = hartsim::SimFault::ResponseCode;
                // Far more than the window asks, so that a repeated request is refused as well.
                fault.Count = 1000;
                fault.Command = 131;
                fault.Value = 2;
                // The first data byte of a command 131 is the parameter number. The prefix limits
                // each fault to one parameter, and the others are still answered.
                fault.DataPrefix = QByteArray(1, static_cast<char>(p));
                sim.AddFault(fault);
            }
        Detect(4, 4);
        RunWindow([&](THARTVtlDR600PrgWForm& window) {
            QList<int> read;
            // Every recorded request is decoded with a fresh reader, so an incomplete one cannot
            // spill into the next. The byte is made unsigned because a plain char may be negative
            // from 128 up.
            for (const QByteArray& bytes : Server.Requests()) {
                hartsim::SimRequestReader reader;
                reader.Feed(bytes);
                const auto request = reader.TakeRequest();
                if (request && request->Command == 131 && !request->Data.isEmpty())
                    read << static_cast<uint8_t>(request->Data.at(0));
            }
            for (int p : service)
                EXPECT_TRUE(read.contains(p)) << "P" << p << " is read at showing";
            auto* frame = window.findChild<TParameters_Frame*>();
            ASSERT_NE(frame, nullptr);
            // A hidden parameter has no row at all, so RowOf gives null here and a row after the
            // unlock.
            EXPECT_EQ(frame->RowOf(84), nullptr) << "hidden from the normal user";
            // The first read has just filled the request list; it is emptied so that any request
            // found below comes from the unlock.
            Server.ClearTranscript();
            window.ShowUserSecurityLevel(127);
            ASSERT_TRUE(WaitIdle());
            EXPECT_TRUE(Server.Requests().isEmpty()) << "the unlock sends nothing";
            for (int p : service) {
                SCOPED_TRACE(p);
                QTreeWidgetItem* row = frame->RowOf(p);
                ASSERT_NE(row, nullptr);
                EXPECT_EQ(
                    row->text(TParameters_Frame::ColStatus).toStdString(), Refused ? "INVALID SELECTION!" : "OK!");
                // The value cell must be empty exactly when the read was refused.
                EXPECT_EQ(row->text(TParameters_Frame::ColValue).isEmpty(), Refused);
            }
            if (!Refused) {
                EXPECT_EQ(frame->RowOf(99)->text(TParameters_Frame::ColValue).toStdString(), "1234");
            }
        });
    }
};

TEST_F(DR600ServiceRowsTest, AnsweredAtShowingTheyShowTheDevicesStatusAndValue)
{
    UnlockAndCheck(false);
}

TEST_F(DR600ServiceRowsTest, RefusedAtShowingTheyShowTheRefusalAndNoValue)
{
    UnlockAndCheck(true);
}
