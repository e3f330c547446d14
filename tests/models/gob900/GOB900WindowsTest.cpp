// The GOB900's windows against a simulated GOB900 found by the program's network: the serial number read
// at detection, the edition programming window (its pages, its filling, no service unlock), the
// measurement window's status text and the trend window's level series.

#include "ModelWindowFixture.h"

#include "devicewindows/TChartModel.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TGenDeviceStatusANDErrorForm.h"
#include "devicewindows/TGenTrendWindow.h"
#include "devicewindows/TLevraChart.h"
#include "devicewindows/TUserSecurityLevelUnlockForm.h"
#include "models/gob900/TDev_HartVtlGOB900.h"
#include "models/gob900/THARTVtlGOB900PrgWForm.h"
#include "models/gob900/TMeasureConfigFrame_GOB900.h"
#include "models/gob900/TMeasureOptimalizeFrame_GOB900.h"
#include "models/gob900/TOutputsFrame_GOB900.h"
#include "models/gob900/engine/THART_VtlGOB900.h"
#include "models/network/THARTNetwork.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItems.h"
#include "platform/UserDialogs.h"
#include "support/Shots.h"
#include "support/SimFaults.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Drives the GOB900 windows against a simulated device and reads the results back from their
// widgets, most of which are looked up by object name. The fixture loads known parameter values
// into the simulator, and the tests compare what the windows show with those numbers. State is
// shared through the simulator, which holds values and faults, the server's transcript, which
// counts the commands sent, and the network, which carries them. Values, faults and status words
// must therefore be set on the simulator before the window or measurement that reads them is
// started, and the network must be idle before results are checked.
class GOB900WindowsTest : public ModelWindowFixture<TDev_HartVtlGOB900, THARTVtlGOB900PrgWForm> {
protected:
    // The index into Params is the P number: entry 4 comes back through GetP4_Value and entry 12
    // is the P12 edited later. The identification test repeats these values as its expected
    // results, so a change here must be made there too.
    void SetUp() override
    {
        SetUpModel(9, [](hartsim::SimDevice& Profile) {
            hartsim::ConfigureGOB900Device(Profile);
            Profile.Maker.Params[0].Value = 10; // liquid level, cm, metric
            Profile.Maker.Params[1].Value = 1; // level
            Profile.Maker.Params[4].Value = 0.125;
            Profile.Maker.Params[8].Value = 12.5;
            Profile.Maker.Params[10].Value = 0.5;
            Profile.Maker.Params[11].Value = 9.75;
            Profile.Maker.Params[12].Value = 2; // error indication 22 mA, automatic
            Profile.Maker.Params[20].Value = 7.9;
        });
    }
    // The cast yields null unless the detected device runs on a GOB900 engine.
    THART_VtlGOB900* DeviceEngine() const { return dynamic_cast<THART_VtlGOB900*>(Device()->DeviceHARTEngine()); }
    // Runs the device's measurement batch once.
    void Measure()
    {
        // The batch has to be prepared before the network is told to run it, and the wait ends
        // only when the results are in or the assertion fails.
        DeviceEngine()->PrepareMeasBatch();
        Net->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_ReadingDeviceData);
        // A fatal assertion leaves only this helper, so a caller that must stop as well wraps the
        // call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(WaitIdle());
    }
};

} // namespace

TEST_F(GOB900WindowsTest, IdentificationReadsTheSerialNumberOnceAndTheWindowShowsTheDevice)
{
    ASSERT_NE(dynamic_cast<TDev_HartVtlPelkorGOB900*>(Device()), nullptr);
    // Drops the traffic of the fixture's setup, so the count below covers only the identification
    // started here.
    Server.ClearTranscript();
    Net->GetTagsMessage();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(CommandCount(200), 1);
    // The single command 200 must have asked for subcommand 48 and nothing else.
    EXPECT_EQ(Sim->SubCmd.Requests, QList<uint8_t>({ 48 }));
    EXPECT_EQ(DeviceEngine()->DeviceIdentData()->GetSerialNumber(), QStringLiteral("GOB-SIM-0042"));
    // A later identification finds it held.
    Net->GetTagsMessage();
    ASSERT_TRUE(WaitIdle());
    // The transcript was not cleared in between, so a count still at 1 means the second
    // identification sent no command 200.
    EXPECT_EQ(CommandCount(200), 1);

    // Cleared again so that the window's own traffic is counted from zero.
    Server.ClearTranscript();
    // The body runs while the window is open and modal. A failed ASSERT inside it returns from the
    // lambda only, not from the test.
    RunWindow([&](THARTVtlGOB900PrgWForm& window) {
        // Nor does the parameter read at showing.
        EXPECT_EQ(CommandCount(200), 0);
        EXPECT_NE(dynamic_cast<THARTVtlGOB900PelkorPrgWForm*>(&window), nullptr);
        EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Pelkor - PQT")))
            << window.windowTitle().toStdString();
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceName(), QStringLiteral("PQT"));
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceSW_Version(), QStringLiteral("2.15"));
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceHW_Version(), QStringLiteral("0001"));

        // The Advanced tree offers no calibration, linearisation table or special page; the Basic tree
        // holds the model's pages.
        auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"));
        ASSERT_NE(tree, nullptr);
        // Reads the tree afresh on each call, because the mode switch changes which pages hang
        // under the first top-level item.
        const auto treePages = [&] {
            QStringList pages;
            for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
                pages << tree->topLevelItem(0)->child(i)->text(0);
            return pages;
        };
        const QStringList advanced = treePages();
        // Without this check an empty tree would pass the three absence checks that follow.
        EXPECT_FALSE(advanced.isEmpty());
        for (const char* absent : { "Calibration", "Linearisation table (VMT)", "Special" })
            EXPECT_FALSE(advanced.contains(QString::fromLatin1(absent))) << advanced.join(u',').toStdString();
        auto* modeSwitch = window.findChild<QToolButton*>(QStringLiteral("ProfileModeSwitchButton"));
        ASSERT_NE(modeSwitch, nullptr);
        modeSwitch->click();
        // Compares the whole list, so an extra page or a changed order fails as well.
        EXPECT_EQ(treePages(),
            QStringList({ QStringLiteral("Device Identification"), QStringLiteral("Application"),
                QStringLiteral("Measurement configuration"), QStringLiteral("Outputs"),
                QStringLiteral("Measurement optimalization") }));

        // The outputs page at the default size: every caption whole, its colon included.
        const QList<QTreeWidgetItem*> outputsNode
            = tree->findItems(QStringLiteral("Outputs"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(outputsNode.size(), 1);
        tree->setCurrentItem(outputsNode.front());
        // Lets the page change and its layout take effect before any widths are measured.
        QCoreApplication::processEvents();
        auto* errorLabel = window.findChild<QWidget*>(QStringLiteral("ErrorIndicationLabel"));
        ASSERT_NE(errorLabel, nullptr);
        // The search is recursive, so it covers labels nested anywhere below the parent of the
        // error indication label.
        for (QLabel* label : errorLabel->parentWidget()->findChildren<QLabel*>()) {
            // Hidden or empty labels have no caption that could be cut off.
            if (label->isVisible() && !label->text().isEmpty()) {
                EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
            }
        }
        SaveShotIfAsked(&window, QStringLiteral("THARTVtlGOB900PelkorPrgWForm_Outputs"));

        // Filled from the device, nothing marked.
        TOutputsFrame_GOB900* outputs = window.OutputsFrame();
        EXPECT_FLOAT_EQ(outputs->GetFixOutputCurrent(), 12.5f);
        EXPECT_FLOAT_EQ(outputs->GetOutputValueFor20mA(), 9.75f);
        // One P12 value feeds two combos: the 2 set in the fixture gives index 2 here and leaves
        // the generator mode at index 0.
        EXPECT_EQ(outputs->GetErrorIndication_ItemIndex(), 2);
        EXPECT_EQ(outputs->GetCurrentGeneratorMode_ItemIndex(), 0);
        EXPECT_EQ(outputs->GetMertekegyseg(), QStringLiteral("cm"));
        EXPECT_EQ(window.MeasureConfigFrame()->GetMeasurementModeIndex(), 1);
        EXPECT_FLOAT_EQ(window.MeasureConfigFrame()->GetP4_Value(), 0.125f);
        // The simulator holds 7.9 and the page gives 7: the fraction is dropped, where rounding
        // would give 8.
        EXPECT_EQ(window.OptimalizeFrame()->GetDampingTime(), 7);
        // Has to come before the edit below, which turns this flag on.
        EXPECT_FALSE(window.IsDevSettingsChanged());

        // "Manual" opens the fixed current alone and marks P12 digit 2 = 1.
        auto* mode = outputs->findChild<QComboBox*>(QStringLiteral("CurrentGeneratorMode_Combobox"));
        mode->setCurrentIndex(1);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand to make this count as an edit.
        emit mode->activated(1);
        EXPECT_TRUE(outputs->findChild<QDoubleSpinBox*>(QStringLiteral("FixOutputCurrent_SpinEdit"))->isEnabled());
        EXPECT_FALSE(outputs->findChild<QDoubleSpinBox*>(QStringLiteral("OutputValueFor4mA_SpinEdit"))->isEnabled());
        EXPECT_EQ(Items()->GetPValueATDigitInteger(12, 2), 1);
        EXPECT_TRUE(window.IsDevSettingsChanged());

        // Ctrl+Shift+F10 opens no unlock dialog, in either mode.
        modeSwitch->click();
        bool unlockOpened = false;
        // Queued before the key press because a modal dialog would block inside keyClick. The
        // timer then fires in the dialog's own event loop and rejects it, so the test fails
        // instead of hanging. The GOB900 window is modal itself and must be excluded, or it would
        // be taken for the unlock dialog and closed.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()); dialog && dialog != &window) {
                unlockOpened = true;
                dialog->reject();
            }
        });
        QTest::keyClick(&window, Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
        // Gives the timer its turn when no dialog opened, while the locals it captured by
        // reference still exist.
        QCoreApplication::processEvents();
        EXPECT_FALSE(unlockOpened);
        EXPECT_EQ(QApplication::activeModalWidget(), &window);

        SaveShotIfAsked(&window, QStringLiteral("THARTVtlGOB900PelkorPrgWForm"));
    });
}

// The device refuses the output current mode (P12): the combo shows no mode and says why, and the page keeps
// the layout it starts with, the 4/20 mA assignments offered and the fixed current not. The mode the user
// picks lays out its own fields.
TEST_F(GOB900WindowsTest, AGeneratorModeNoReadGaveKeepsTheStartingLayout)
{
    // Has to be in place before the window opens, since the parameters are read at showing.
    Sim->AddFault(RefusedReadOf(12));
    RunWindow([&](THARTVtlGOB900PrgWForm& window) {
        QCoreApplication::processEvents();
        TOutputsFrame_GOB900* outputs = window.OutputsFrame();
        auto* mode = outputs->findChild<QComboBox*>(QStringLiteral("CurrentGeneratorMode_Combobox"));
        auto* low = outputs->findChild<QDoubleSpinBox*>(QStringLiteral("OutputValueFor4mA_SpinEdit"));
        auto* high = outputs->findChild<QDoubleSpinBox*>(QStringLiteral("OutputValueFor20mA_SpinEdit"));
        auto* fixed = outputs->findChild<QDoubleSpinBox*>(QStringLiteral("FixOutputCurrent_SpinEdit"));
        ASSERT_TRUE(mode && low && high && fixed);
        // Confirms that the refusal reached the parameter; otherwise the checks below could be
        // passing on a mode that was read.
        ASSERT_TRUE(Items()->GetItemByPID(12)->GetValueNotRead());
        // An index of -1 is Qt's empty selection, which keeps an unread mode distinct from index
        // 0, a real mode.
        EXPECT_EQ(mode->currentIndex(), -1);
        EXPECT_EQ(mode->toolTip().toStdString(), "INVALID SELECTION!");
        EXPECT_TRUE(low->isEnabled());
        EXPECT_TRUE(high->isEnabled());
        EXPECT_FALSE(fixed->isEnabled()) << "the fixed current offered for a mode no read gave";

        mode->setCurrentIndex(1);
        // Picking index 1 swaps the fields: both assignments close and the fixed current opens,
        // although P12 itself was never read.
        emit mode->activated(1);
        EXPECT_FALSE(low->isEnabled());
        EXPECT_FALSE(high->isEnabled());
        EXPECT_TRUE(fixed->isEnabled());
    });
}

TEST_F(GOB900WindowsTest, MeasurementWindowShowsTheErrorWordForABitWithoutText)
{
    auto* window = dynamic_cast<QWidget*>(Device()->ShowDevMeasWin(0, 0, 460, 300));
    ASSERT_NE(window, nullptr);
    // Set before the measurement so that the batch picks it up.
    Sim->Maker.ErrorWord = 0x0020;
    ASSERT_NO_FATAL_FAILURE(Measure());
    // The test refreshes the window explicitly once the batch has finished, so the labels are
    // checked against the new reading.
    Device()->GetDeviceMeasWin()->UpdateMeasValueInWindow();
    auto* status = window->findChild<QLabel*>(QStringLiteral("StatusStaticText"));
    ASSERT_NE(status, nullptr);
    // With no text for the bit, the whole word is shown in decimal: 0x0020 is 2 * 16 = 32.
    EXPECT_EQ(status->text(), QStringLiteral(" -> Error: 32"));
    EXPECT_EQ(status->toolTip(), QStringLiteral(" -> Error: 32"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("MeasModeStaticText"))->text(), QStringLiteral("Level"));
    // isHidden tests the group box's own state, whereas isVisible would also be false if merely a
    // parent were not shown.
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("RelayGroupBox"))->isHidden());
    SaveShotIfAsked(window, QStringLiteral("THARTVtlGOB900MeasWForm"));
    Device()->CloseDevMeasWin();
}

// With every roll-out open, additional status included, the status window still fits the screen: its
// roll-outs scroll inside it.
TEST_F(GOB900WindowsTest, TheStatusWindowFitsTheScreenWithEveryRollOutOpen)
{
    // Supplied before the window opens, so the additional status is there to be read and shown.
    Sim->AdditionalStatus = QByteArray::fromHex("0102030400000000");
    Device()->ShowDevStatusWin(false);
    auto* window = dynamic_cast<TGenDeviceStatusANDErrorForm*>(Device()->DeviceStatusWin());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitIdle());
    window->SetAllCollapsed(false);
    ASSERT_TRUE(window->IsAllExpanded());
    // The roll-outs lay themselves out, then the window follows them.
    const auto settle = [] {
        // One pass may not be enough, because handling a layout event can post further ones.
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    };
    settle();
    // The available geometry leaves out areas such as task bars, and the frame geometry compared
    // with it includes the window's title bar and borders.
    const int screenHeight = window->screen()->availableGeometry().height();
    EXPECT_LE(window->frameGeometry().height(), screenHeight);
    auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("BodyScrollArea"));
    ASSERT_NE(scroll, nullptr);
    // Taller than the screen, the roll-outs scroll; the window shows their whole width.
    EXPECT_GT(scroll->widget()->sizeHint().height(), scroll->viewport()->height());
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(scroll->viewport()->width(), scroll->widget()->minimumSizeHint().width());
    SaveShotIfAsked(window, QStringLiteral("TVtlGOB900DeviceStatusANDErrorForm_Open"));

    // Closed again, the window shrinks to its roll-outs' headers.
    const int open = window->height();
    window->SetAllCollapsed(true);
    settle();
    EXPECT_LT(window->height(), open);
    // A scroll bar maximum of 0 means everything fits and nothing is left to scroll.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    Device()->CloseDevStatusWin();
}

TEST_F(GOB900WindowsTest, TheTrendWindowsLevelSeriesStartsOff)
{
    auto* window = dynamic_cast<TGenTrendWindow*>(Device()->ShowDevTrendWin());
    ASSERT_NE(window, nullptr);
    const TChartModel& chart = window->Chart()->Model();
    // Guards the access to index 2 below; further series are allowed.
    ASSERT_GE(chart.SeriesCount(), 3);
    EXPECT_TRUE(chart.Series(0)->Active);
    EXPECT_TRUE(chart.Series(1)->Active);
    EXPECT_EQ(chart.Series(2)->Name, QStringLiteral("Series_Level"));
    // The level series exists with an axis of its own but starts inactive, unlike the first two.
    EXPECT_FALSE(chart.Series(2)->Active);
    ASSERT_NE(chart.Series(2)->VertAxis, nullptr);
    EXPECT_EQ(chart.Series(2)->VertAxis->Name, QStringLiteral("Level_Axis"));
    // Opens the panels and redraws for the optional screenshot only; the checks above are already
    // done.
    window->SetPanelsVisible(true, true, true, true);
    window->RefreshChartView();
    QApplication::processEvents();
    SaveShotIfAsked(window, QStringLiteral("THARTVtlGOB900TrendWindow"));
}
