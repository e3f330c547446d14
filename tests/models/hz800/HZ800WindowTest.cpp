// The HZ800 programming window on a simulated HZ800, driven as a user would while it runs modally: the
// layout by firmware version, the unit change that converts the output values, the upload that sends the
// assignments as P02 and P03 in millibar, the output-range check, the two diagnostic panels; and the
// measurement, trend and status windows.

#include "SimWindowFixture.h"
#include "support/ScreenFormatScope.h"
#include "support/SimFaults.h"
#include "support/WindowShots.h"

#include "SimModelHZ800.h"
#include "SimUnits.h"
#include "controls/TMyBaseSpinEdit.h"
#include "devicewindows/MissingPartsLabel.h"
#include "devicewindows/NoValueControls.h"
#include "devicewindows/TBitCheckList.h"
#include "devicewindows/TChartModel.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TDeviceParameterEditorForm.h"
#include "devicewindows/TLevraChart.h"
#include "devicewindows/TParameterEditForm.h"
#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/rules/UnsentEditRules.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THARTNetworkEventLinks.h"
#include "hart/TParameterTransfer.h"
#include "hart/TWriteSession.h"
#include "models/hz800/TApplication_Frame_HZ800.h"
#include "models/hz800/TDev_HartVtlHZ800.h"
#include "models/hz800/THARTVtlHZ800MeasWForm.h"
#include "models/hz800/THARTVtlHZ800PrgWForm.h"
#include "models/hz800/THARTVtlHZ800TrendWindow.h"
#include "models/hz800/THZ800AdditionalStatusPanel.h"
#include "models/hz800/THZ800ErrorCountersPanel.h"
#include "models/hz800/TOutputsFrame_HZ800.h"
#include "models/hz800/TVtlHZ800DeviceStatusANDErrorForm.h"
#include "models/hz800/rules/HZ800Units.h"
#include "models/network/THARTNetwork.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/FormatSettings.h"
#include "platform/UserDialogs.h"
#include "support/TestLogSink.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

class HZ800WindowTest : public SimWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SimWindowFixture::SetUp());
        RegisterModelPackages();
        Net = std::make_unique<THARTNetwork>(nullptr, NodeID);
        Net->SetComEngine(&Engine);
        Engine.SetLogForm(&Log);
    }
    void TearDown() override
    {
        Engine.SetLogForm(nullptr);
        SimLineFixture::TearDown();
        SetUserDialogs(nullptr);
    }
    hartsim::SimDevice& AddHZ800(uint8_t Address, double P97)
    {
        hartsim::SimDevice& sim = AddSimDevice(151, 5, Address);
        hartsim::ConfigureHZ800Device(sim);
        sim.Maker.Params[97].Value = P97;
        return sim;
    }
    TDev_HartVtlHZ800* Device(int Index = 0) const
    {
        return dynamic_cast<TDev_HartVtlHZ800*>(Net->GetDevice_(static_cast<uint8_t>(Index)));
    }
    TParameterItems* Items(int Index = 0) const { return Device(Index)->DeviceParameterHolder()->GetParameters(); }
    void RunWindow(const std::function<void(THARTVtlHZ800PrgWForm&)>& Steps, int Index = 0)
    {
        RunPrgWindow<THARTVtlHZ800PrgWForm>(Device(Index), Steps);
    }
    // Count HZ800s of firmware 2.14, each set up by Prepare(device, index) and detected together; then Steps on
    // the programming window of each in turn, with the window transcript cleared first.
    void RunWindowOfEach(int Count, const std::function<void(hartsim::SimDevice&, int)>& Prepare,
        const std::function<void(THARTVtlHZ800PrgWForm&, hartsim::SimDevice&, int)>& Steps)
    {
        std::vector<hartsim::SimDevice*> sims;
        for (int index = 0; index < Count; ++index) {
            sims.push_back(&AddHZ800(static_cast<uint8_t>(index + 1), 2.14));
            Prepare(*sims.back(), index);
        }
        Detect(1, Count, Count);
        ASSERT_EQ(Net->DeviceCount(), Count);
        for (int index = 0; index < Count; ++index) {
            Server.ClearTranscript();
            RunWindow(
                [&](THARTVtlHZ800PrgWForm& window) { Steps(window, *sims[static_cast<size_t>(index)], index); }, index);
        }
    }
    void Pick(QComboBox* Combo, int Index)
    {
        ASSERT_NE(Combo, nullptr);
        Combo->setCurrentIndex(Index);
        emit Combo->activated(Index);
    }
    void Send(THARTVtlHZ800PrgWForm& Window)
    {
        Server.ClearTranscript();
        Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
        WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
        EXPECT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 15000));
        EXPECT_TRUE(WaitIdle());
    }
    // The window's Refresh: the device's settings read again.
    void Refresh(THARTVtlHZ800PrgWForm& Window)
    {
        Window.findChild<QPushButton*>(QStringLiteral("DownloadDeviceSettingsFromDeviceGomb"))->click();
        EXPECT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        EXPECT_TRUE(WaitIdle());
    }
    // Selects the tree node of that caption; false when the tree does not list it.
    bool ShowPage(QWidget& Window, const char* Caption)
    {
        auto* tree = Window.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"));
        const QList<QTreeWidgetItem*> found
            = tree->findItems(QString::fromUtf8(Caption), Qt::MatchExactly | Qt::MatchRecursive);
        if (found.size() != 1)
            return false;
        tree->setCurrentItem(found.first());
        return true;
    }
    bool TreeLists(QWidget& Window, const char* Caption) const
    {
        auto* tree = Window.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"));
        return tree->findItems(QString::fromUtf8(Caption), Qt::MatchExactly | Qt::MatchRecursive).size() == 1;
    }
    bool Shown(QWidget& Window, const char* Name) const
    {
        auto* widget = Window.findChild<QWidget*>(QLatin1String(Name));
        return widget && !widget->isHidden();
    }

    // The messages of the output-range check shown so far.
    QStringList RangeMessages() const { return Dialogs.Shown.filter(QStringLiteral("output current values")); }

    TestLogSink Log;
};

TEST_F(HZ800WindowTest, AReadShowsNoHardwareVersionAndTheSensorLimitWithTheUsersSeparators)
{
    hartsim::SimDevice& sim = AddHZ800(1, 2.14);
    sim.Identity.HardwareRevision = 3;
    sim.Maker.Params[21].Value = 1000;
    Detect(1, 1);
    RunWindow([&](THARTVtlHZ800PrgWForm& window) {
        // The HZ800 has no hardware code: a version left from elsewhere goes when its P97 arrives, and the
        // revision level of its electronics (command 0) is not shown as one.
        window.DeviceInfoBox()->SetDeviceHW_Version(QStringLiteral("0010"));
        Refresh(window);
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceSW_Version(), QStringLiteral("2.14"));
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceHW_Version(), QString());
        EXPECT_EQ(window.DeviceInfoBox()->findChild<QLabel*>(QStringLiteral("HWVersionStaticText"))->text(), QString());
        // The sensor's upper limit shows as the list shows a number: with the user's thousands separator.
        QTreeWidgetItem* row = window.ParametersFrame()->RowOf(21);
        ASSERT_NE(row, nullptr);
        const TFormatSettings& format = DefaultFormatSettings();
        EXPECT_EQ(row->text(TParameters_Frame::ColValue),
            QStringLiteral("1") + format.ThousandSeparator + "000" + format.DecimalSeparator + "000");
    });
}

TEST_F(HZ800WindowTest, TheLayoutFollowsTheFirmwareVersion)
{
    struct TCase {
        double P97;
        bool New;
        bool Damping;
        bool MetricLevelUnits3;
        bool Density;
    };
    const TCase cases[] = {
        { 1.98, false, false, false, false },
        { 2.00, true, false, false, false },
        { 2.06, true, true, true, false },
        { 2.14, true, true, true, true },
    };
    for (int i = 0; i < 4; ++i)
        AddHZ800(static_cast<uint8_t>(i + 1), cases[i].P97);
    Detect(1, 4, 4);
    ASSERT_EQ(Net->DeviceCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const TCase& c = cases[i];
        SCOPED_TRACE(c.P97);
        RunWindow(
            [&](THARTVtlHZ800PrgWForm& window) {
                EXPECT_EQ(window.windowTitle(), "Pelkor - PWR");
                // The window opens on its device page, the root of the tree, whatever the layout.
                auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"));
                ASSERT_NE(tree->currentItem(), nullptr);
                EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0)) << tree->currentItem()->text(0).toStdString();
                EXPECT_EQ(window.GetNewFWModeOn(), c.New);
                EXPECT_EQ(window.DeviceInfoBox()->GetDeviceSW_Version(), QString::number(c.P97, 'f', 2));
                // The form starts without the error indication; only the newer generation's layout is applied.
                EXPECT_FALSE(window.OutputsFrame()->GetErrorIndicationFieldOn());
                EXPECT_EQ(Shown(window, "TransmitterAdditionalStatusPanel"), c.New);
                EXPECT_EQ(Shown(window, "ErrorCountersPanel"), c.New);
                EXPECT_EQ(Shown(window, "DensityGroupBox"), c.Density);
                if (c.New) {
                    EXPECT_EQ(Items(i)->GetItemByPID(5)->GetUsed(), c.Density);
                    EXPECT_EQ(Items(i)->GetItemByPID(24)->GetUsed(), c.Damping);
                }
                // The metric level units: cmH2O and mH2O from 2.06 on.
                const QStringList units = window.ApplicationFrame()->GetUnitTable()->Units(1, 0);
                EXPECT_EQ(units.contains("cmH2O"), c.MetricLevelUnits3);
                EXPECT_EQ(units.contains("mH2O"), c.MetricLevelUnits3);
                // Reading the device marks nothing for sending.
                EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
                // The temperature page from 2.02 on, the family's output page with the newer generation.
                EXPECT_EQ(TreeLists(window, "Temperature Sensor"), c.P97 >= 2.02);
                const QString version = QString::number(c.P97, 'f', 2);
                SaveWindowShot(window, QStringLiteral("HZ800PrgWForm_%1").arg(version));
                for (const char* page : { "Application", "Temperature Sensor", "Outputs" })
                    if (ShowPage(window, page))
                        SaveWindowShot(window, QStringLiteral("HZ800PrgWForm_%1_%2").arg(version, page));
                window.SetBasicAdvancedMode(false);
                EXPECT_EQ(TreeLists(window, "Output and PV"), c.New);
                EXPECT_FALSE(TreeLists(window, "Calibration"));
                for (const char* page : { "Output and PV", "Special", "Parameters" })
                    if (ShowPage(window, page)) {
                        // The mode switch's layout settles in posted events: the picture is of the page as
                        // the user sees it.
                        QApplication::processEvents();
                        SaveWindowShot(window, QStringLiteral("HZ800PrgWForm_%1_%2").arg(version, page));
                    }
            },
            i);
    }
}

// The device holds the output assignments in millibar; the page shows them in the unit of P10. A unit change
// shows the same assignments in the new unit and writes only P10; a Refresh shows what the device reports in
// the unit shown; a typed value goes out alone, in millibar.
TEST_F(HZ800WindowTest, TheOutputsShowTheDevicesAssignmentsInTheShownUnitAndSendTheirPairExactly)
{
    hartsim::SimDevice& sim = AddHZ800(2, 2.14);
    for (const int number : { 0, 1, 2, 3 })
        sim.Maker.Params[static_cast<size_t>(number)].UnitCode = 8;
    sim.Maker.Params[0].Value = 100;
    sim.Maker.Params[1].Value = 1000;
    sim.Maker.Params[2].Value = 100;
    sim.Maker.Params[3].Value = 1000;
    Detect(2, 2);
    RunWindow([&](THARTVtlHZ800PrgWForm& window) {
        TOutputsFrame_HZ800* outputs = window.OutputsFrame();
        auto* high = outputs->findChild<QDoubleSpinBox*>("OutputValueFor20mA_SpinEdit");
        auto* unit = outputs->findChild<QLabel*>("Unit20mALabel");
        EXPECT_FLOAT_EQ(outputs->GetOutputValueFor4mA(), 100.0f);
        // What the device reports for P01, in psi: the Parameters page's value under its unit.
        const auto reportedInShownUnit = [&] {
            const TParameterItem* item = Items()->GetItemByPID(1);
            const std::optional<int> code = HZ800P10CodeOfUnitCode(item->GetValueUnitDimCode());
            return HZ800ConvertAssignment(item->GetValue(), code.value_or(1), 1);
        };

        // mBar to psi.
        Pick(window.ApplicationFrame()->findChild<QComboBox*>("CalculationSystem_ComboBox"), 1);
        EXPECT_EQ(window.ApplicationFrame()->GetP10Value(), 1);
        EXPECT_EQ(unit->text(), "psi");
        EXPECT_NEAR(outputs->GetOutputValueFor4mA(), 1.4503774, 1e-5);
        EXPECT_NEAR(high->value(), 14.504, 1e-3);
        // The unit change sends both assignments again, each exactly as the device gave it (in millibar).
        EXPECT_TRUE(Items()->GetPCheckedState(0));
        EXPECT_TRUE(Items()->GetPCheckedState(1));
        EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
        Send(window);
        QList<int> written = WrittenParameterNumbers();
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, QList<int>({ 2, 3, 10 }));
        EXPECT_EQ(sim.Maker.Params[10].Value, 1.0);
        EXPECT_EQ(static_cast<float>(sim.Maker.Params[2].Value), 100.0f);
        EXPECT_EQ(static_cast<float>(sim.Maker.Params[3].Value), 1000.0f);

        // A Refresh shows the device's assignment in psi, as the Parameters page holds it.
        Refresh(window);
        EXPECT_EQ(unit->text(), "psi");
        EXPECT_NEAR(high->value(), reportedInShownUnit(), 1e-3);
        EXPECT_NEAR(high->value(), 14.504, 1e-3);

        // 9 psi typed: the pair goes in millibar, the 4 mA assignment as the device holds it.
        high->setValue(9);
        Send(window);
        written = WrittenParameterNumbers();
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, QList<int>({ 2, 3 }));
        EXPECT_NEAR(sim.Maker.Params[3].Value, 9 * 68.9475728, 1e-2);
        EXPECT_NEAR(sim.Maker.Params[2].Value, 100.0, 1e-4);
        EXPECT_TRUE(RangeMessages().isEmpty()) << RangeMessages().join('|').toStdString();
    });
}

// The device refuses every read of the 4 mA assignment (P00). A new calculation system shows the 20 mA
// assignment in the new unit and sends the pair again, which the device takes as P02 and P03 in millibar: P02
// would be derived from a P00 this window was never given. Nothing is derived from it: Send names P00 and
// sends nothing, and the device keeps its P02 of 100 mbar.
TEST_F(HZ800WindowTest, AUnitChangeDerivesNoAssignmentFromAP00TheDeviceRefused)
{
    constexpr double PoundsPerSquareInchInMillibar = 68.9475728;
    hartsim::SimDevice& sim = AddHZ800(2, 2.14);
    sim.Maker.Params[10].Value = 1; // pressure, imperial, psi
    sim.Maker.Params[0].Value = 100 / PoundsPerSquareInchInMillibar;
    sim.Maker.Params[1].Value = 1000 / PoundsPerSquareInchInMillibar;
    sim.Maker.Params[2].Value = 100;
    sim.Maker.Params[3].Value = 1000;
    sim.AddFault(RefusedReadOf(0));
    Detect(2, 2);
    RunWindow([&](THARTVtlHZ800PrgWForm& window) {
        QCoreApplication::processEvents();
        ASSERT_TRUE(Items()->GetItemByPID(0)->GetValueNotRead());
        Pick(window.ApplicationFrame()->findChild<QComboBox*>("CalculationSystem_ComboBox"), 0);
        ASSERT_EQ(window.ApplicationFrame()->GetP10Value(), 0);
        EXPECT_EQ(window.OutputsFrame()->findChild<QDoubleSpinBox*>("OutputValueFor4mA_SpinEdit")->text(), "")
            << "an assignment the device refused shows a value";
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrOk, TModalResult::mrYes };
        Send(window);
        EXPECT_FALSE(WrittenParameterNumbers().contains(2)) << "P02 was derived from a P00 not read";
        EXPECT_FALSE(WrittenParameterNumbers().contains(0));
        EXPECT_NEAR(sim.Maker.Params[2].Value, 100.0, 1e-4);
        EXPECT_TRUE(Dialogs.Shown.join('|').contains("P00")) << Dialogs.Shown.join('|').toStdString();
    });
}

// P10 codes operating mode, calculation system and unit in its units digit, the temperature compensation in its
// tens. With its read refused none of the three combos of the application page shows a choice, each says why,
// and the outputs show no unit. A unit chosen alone sends nothing and the page names the two parts still to
// choose; a choice of the mode leaves the system to choose; with the third the page asks for the temperature
// compensation, and that last part sends P10 whole (here the value the device holds: a choice of a value the
// device gave none for is a new value), and the device holds it.
TEST_F(HZ800WindowTest, P10NotReadIsSentOnlyOnceAllThreeOfItsPartsAreChosen)
{
    hartsim::SimDevice& sim = AddHZ800(2, 2.14);
    sim.Maker.Params[10].Value = 4; // level, metric, cmH2O
    Detect(2, 2);
    RunWindow([&](THARTVtlHZ800PrgWForm& window) {
        QCoreApplication::processEvents();
        TApplication_Frame_HZ800* application = window.ApplicationFrame();
        auto* mode = application->findChild<QComboBox*>("OperatingMode_ComboBox");
        auto* system = application->findChild<QComboBox*>("CalculationSystem_ComboBox");
        auto* unit = application->findChild<QComboBox*>("EngineeringUnits_ComboBox");
        ASSERT_TRUE(mode && system && unit);
        ASSERT_EQ(application->GetP10Value(), 4);
        ASSERT_EQ(unit->currentText(), "cmH2O");

        sim.AddFault(RefusedReadOf(10));
        Refresh(window);
        QCoreApplication::processEvents();
        const TParameterItem* p10 = Items()->GetItemByPID(10);
        ASSERT_TRUE(p10->GetValueNotRead());
        for (const QComboBox* combo : { mode, system, unit }) {
            SCOPED_TRACE(combo->objectName().toStdString());
            EXPECT_EQ(combo->currentIndex(), -1);
            EXPECT_EQ(combo->toolTip().toStdString(), "INVALID SELECTION!");
        }
        EXPECT_EQ(window.OutputsFrame()->findChild<QLabel*>("Unit20mALabel")->text().toStdString(), "");
        sim.ClearFaults();

        auto* send = window.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
        Pick(unit, 1);
        EXPECT_FALSE(Items()->GetPCheckedState(10));
        EXPECT_FALSE(send->isEnabled());
        EXPECT_EQ(mode->currentIndex(), -1) << "a mode the user did not choose";
        EXPECT_EQ(system->currentIndex(), -1) << "a system the user did not choose";
        const QString missing = MissingPartsShown(application);
        EXPECT_TRUE(missing.contains("Operating mode") && missing.contains("Calculation system"))
            << missing.toStdString();
        EXPECT_FALSE(missing.contains("Engineering units")) << missing.toStdString();

        Pick(mode, 1);
        EXPECT_FALSE(Items()->GetPCheckedState(10));
        EXPECT_EQ(system->currentIndex(), -1);
        EXPECT_EQ(unit->currentText(), "cmH2O");
        EXPECT_TRUE(MissingPartsShown(application).contains("Calculation system"));
        EXPECT_FALSE(MissingPartsShown(application).contains("Operating mode"));

        // The three give the units digit; the tens digit, the temperature compensation, is on its own page.
        Pick(system, 0);
        EXPECT_EQ(application->GetP10Value(), 4);
        EXPECT_FALSE(Items()->GetPCheckedState(10));
        EXPECT_FALSE(send->isEnabled());
        EXPECT_TRUE(MissingPartsShown(application).contains("Temperature compensation"))
            << MissingPartsShown(application).toStdString();

        Pick(window.findChild<QComboBox*>("TempCompModeComboBox"), 0);
        EXPECT_TRUE(Items()->GetPCheckedState(10)) << "the whole choice was not taken as a new value";
        EXPECT_TRUE(send->isEnabled());
        sim.Maker.Params[10].Value = 0;
        Send(window);
        EXPECT_EQ(WrittenParameterNumbers(), QList<int>({ 10 }));
        EXPECT_EQ(sim.Maker.Params[10].Value, 4.0);
        Refresh(window);
        EXPECT_EQ(application->GetP10Value(), 4);
        EXPECT_FALSE(Items()->GetItemByPID(10)->GetValueNotRead());
    });
}

// The parts of a P10 the device gave no value for are picked in the read they answer: a system and a unit
// picked, then a Refresh the device refuses P97 in and a later one that gives P97 but refuses P10 again, leave
// no pick standing. Two of the three parts and the temperature compensation picked afterwards (the mode whose
// units the unit was picked from) send nothing: the page names the part left, the system or the unit picked
// before the reads, and only once it is picked again does Send write P10.
TEST_F(HZ800WindowTest, PartsOfP10PickedBeforeALaterReadAreToPickAgain)
{
    struct TCase {
        const char* Left; // the part picked before the reads and not after
        const char* Caption;
    };
    const TCase cases[] = {
        { "EngineeringUnits_ComboBox", "Engineering units" },
        { "CalculationSystem_ComboBox", "Calculation system" },
    };
    const auto prepare = [](hartsim::SimDevice& Sim, int) {
        Sim.Maker.Params[10].Value = 4; // level, metric, cmH2O
        Sim.AddFault(RefusedReadOf(10));
    };
    RunWindowOfEach(static_cast<int>(std::size(cases)), prepare,
        [&](THARTVtlHZ800PrgWForm& window, hartsim::SimDevice& sim, int index) {
            const TCase& c = cases[index];
            SCOPED_TRACE(c.Caption);
            QCoreApplication::processEvents();
            TApplication_Frame_HZ800* application = window.ApplicationFrame();
            auto* mode = application->findChild<QComboBox*>("OperatingMode_ComboBox");
            auto* system = application->findChild<QComboBox*>("CalculationSystem_ComboBox");
            auto* unit = application->findChild<QComboBox*>("EngineeringUnits_ComboBox");
            auto* compensation = window.findChild<QComboBox*>("TempCompModeComboBox");
            auto* send = window.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
            ASSERT_TRUE(mode && system && unit && compensation);
            ASSERT_TRUE(Items(index)->GetItemByPID(10)->GetValueNotRead());
            Pick(system, 0);
            Pick(unit, 0);
            EXPECT_FALSE(send->isEnabled());

            sim.AddFault(RefusedReadOf(97));
            Dialogs.Answers = { TModalResult::mrYes };
            Refresh(window);
            sim.ClearFaults();
            sim.AddFault(RefusedReadOf(10));
            Dialogs.Answers = { TModalResult::mrYes };
            Refresh(window);
            Dialogs.Answers.clear();
            QCoreApplication::processEvents();
            ASSERT_FALSE(Items(index)->GetItemByPID(97)->GetValueNotRead());
            ASSERT_TRUE(Items(index)->GetItemByPID(10)->GetValueNotRead());

            // The pressure mode lists the units the unit was picked from.
            QComboBox* left = application->findChild<QComboBox*>(QLatin1String(c.Left));
            Pick(mode, 0);
            for (QComboBox* part : { system, unit })
                if (part != left)
                    Pick(part, 0);
            Pick(compensation, 0);
            EXPECT_FALSE(Items(index)->GetPCheckedState(10)) << "P10 made of a part picked before two reads";
            EXPECT_FALSE(send->isEnabled());
            EXPECT_TRUE(MissingPartsShown(application).contains(QLatin1String(c.Caption)))
                << MissingPartsShown(application).toStdString();

            Pick(left, 0);
            ASSERT_EQ(unit->currentText(), "mBar");
            EXPECT_TRUE(Items(index)->GetPCheckedState(10));
            ASSERT_TRUE(send->isEnabled());
            sim.ClearFaults();
            Dialogs.Answers = { TModalResult::mrYes };
            Send(window);
            EXPECT_EQ(WrittenParameterNumbers(), QList<int>({ 10 }));
            EXPECT_EQ(sim.Maker.Params[10].Value, 0.0);
        });
}

// With P10 refused, a part of it picked alone waits on the application page for the others, and closing asks
// about it: Cancel keeps the window and the pick, No closes it and nothing of P10 is written. With P97 refused
// the unit lists are not known and the operating mode stands as the device gave it, which is no pick; picked
// again, the same mode is the user's and waits as any part.
TEST_F(HZ800WindowTest, APartOfP10PickedAloneIsAskedAboutAtClosing)
{
    struct TCase {
        const char* Name;
        int Refused;
    };
    const TCase cases[] = { { "P10Refused", 10 }, { "TheModeTheDeviceGaveWithP97Refused", 97 } };
    const auto prepare = [&](hartsim::SimDevice& Sim, int Index) {
        Sim.Maker.Params[10].Value = 4; // level, metric, cmH2O
        Sim.AddFault(RefusedReadOf(cases[Index].Refused));
    };
    RunWindowOfEach(static_cast<int>(std::size(cases)), prepare,
        [&](THARTVtlHZ800PrgWForm& window, hartsim::SimDevice& sim, int index) {
            const TCase& c = cases[index];
            SCOPED_TRACE(c.Name);
            QCoreApplication::processEvents();
            ASSERT_TRUE(Items(index)->GetItemByPID(c.Refused)->GetValueNotRead());
            EXPECT_FALSE(window.ChangesWaitAtClose());
            auto* mode = window.ApplicationFrame()->findChild<QComboBox*>("OperatingMode_ComboBox");
            Pick(mode, 1);
            ASSERT_FALSE(Items(index)->GetPCheckedState(10));
            Dialogs.Shown.clear();
            Dialogs.Answers = { TModalResult::mrCancel };
            window.close();
            ASSERT_EQ(Dialogs.Shown.size(), 1) << "closing asked nothing about the pick";
            EXPECT_TRUE(window.isVisible()) << "Cancel closed the window";
            EXPECT_EQ(mode->currentIndex(), 1) << "Cancel dropped the pick";
            Dialogs.Answers = { TModalResult::mrNo };
            window.close();
            EXPECT_FALSE(window.isVisible()) << "No kept the window open";
            EXPECT_EQ(CommandCount(132), 0);
            EXPECT_EQ(sim.Maker.Params[10].Value, 4.0);
        });
}

// A device that names no unit for its assignments holds them in the unit of P10. While P10 is not read, that
// unit is not known: the assignments show the device's numbers with no unit beside them, and no number, saying
// why, once the user has picked a unit, which is not the unit the device holds them in. A value typed then is
// in the unit shown. The read that gives P10 shows the device's numbers in its unit.
TEST_F(HZ800WindowTest, AnAssignmentInTheUnitOfAP10NotReadShowsNoNumberBesideAPickedUnit)
{
    hartsim::SimDevice& sim = AddHZ800(2, 2.14);
    sim.Maker.HZ800AssignmentsNameUnit = false;
    sim.Maker.Params[10].Value = 4; // level, metric, cmH2O
    for (const auto& [number, value] : { std::pair { 0, 100.0 }, { 1, 1000.0 } }) {
        sim.Maker.Params[static_cast<size_t>(number)].Value = value;
        sim.Maker.Params[static_cast<size_t>(number)].UnitCode = 0;
    }
    sim.AddFault(RefusedReadOf(10));
    Detect(2, 2);
    RunWindow([&](THARTVtlHZ800PrgWForm& window) {
        QCoreApplication::processEvents();
        ASSERT_TRUE(Items()->GetItemByPID(10)->GetValueNotRead());
        TOutputsFrame_HZ800* outputs = window.OutputsFrame();
        auto* low = outputs->findChild<QDoubleSpinBox*>("OutputValueFor4mA_SpinEdit");
        auto* high = outputs->findChild<QDoubleSpinBox*>("OutputValueFor20mA_SpinEdit");
        auto* unitLabel = outputs->findChild<QLabel*>("Unit4mALabel");
        ASSERT_TRUE(low && high && unitLabel);
        EXPECT_EQ(unitLabel->text().toStdString(), "");
        EXPECT_FALSE(ShowsNoValue(low));
        EXPECT_NEAR(low->value(), 100.0, 1e-3);

        // The unit is shown once all three parts of P10 are picked.
        auto* application = window.ApplicationFrame();
        Pick(application->findChild<QComboBox*>("OperatingMode_ComboBox"), 1);
        Pick(application->findChild<QComboBox*>("CalculationSystem_ComboBox"), 0);
        EXPECT_EQ(unitLabel->text().toStdString(), "");
        EXPECT_NEAR(low->value(), 100.0, 1e-3);
        Pick(application->findChild<QComboBox*>("EngineeringUnits_ComboBox"), 2);
        ASSERT_NE(unitLabel->text().toStdString(), "");
        for (QDoubleSpinBox* field : { low, high }) {
            SCOPED_TRACE(field->objectName().toStdString());
            EXPECT_TRUE(ShowsNoValue(field));
            EXPECT_EQ(field->text().toStdString(), "");
            EXPECT_TRUE(field->toolTip().contains(QStringLiteral("P10"))) << field->toolTip().toStdString();
        }
        EXPECT_NEAR(Items()->GetItemByPID(0)->GetValue(), 100.0, 1e-3);
        EXPECT_FALSE(Items()->GetItemByPID(0)->GetValueChanged());
        if (ShowPage(window, "Outputs"))
            SaveWindowShot(window, QStringLiteral("HZ800PrgWForm_outputs_unit_not_known"));

        high->setValue(5);
        EXPECT_FALSE(ShowsNoValue(high));
        EXPECT_NEAR(high->value(), 5.0, 1e-3);
        EXPECT_NEAR(Items()->GetItemByPID(1)->GetValue(), 5.0, 1e-3);
        Pick(application->findChild<QComboBox*>("EngineeringUnits_ComboBox"), 1);
        EXPECT_FALSE(ShowsNoValue(high)) << "the typed value is in the unit shown";
        EXPECT_TRUE(ShowsNoValue(low));

        // The temperature compensation picked too gives P10, but the 4 mA assignment the device gave is still
        // in a unit not known: the Send that carries the pair with the typed 20 mA one writes nothing.
        Pick(window.findChild<QComboBox*>("TempCompModeComboBox"), 0);
        ASSERT_TRUE(Items()->GetPCheckedState(10));
        const double millibar4mA = sim.Maker.Params[2].Value;
        Send(window);
        EXPECT_EQ(CommandCount(132), 0) << "P02 derived from a number in a unit not known";
        EXPECT_EQ(sim.Maker.Params[2].Value, millibar4mA);

        sim.ClearFaults();
        Dialogs.Answers = { TModalResult::mrYes };
        Refresh(window);
        QCoreApplication::processEvents();
        EXPECT_EQ(unitLabel->text().toStdString(), "cmH2O");
        for (const auto& [field, value] : { std::pair { low, 100.0 }, std::pair { high, 1000.0 } }) {
            SCOPED_TRACE(field->objectName().toStdString());
            EXPECT_FALSE(ShowsNoValue(field));
            EXPECT_NEAR(field->value(), value, 1e-3);
        }
    });
    EXPECT_EQ(CommandCount(132), 0);
}

// The temperature compensation switched on is a Send of P10 alone, whose write the device never answers: it
// may hold the new P10 or still the old one. A Refresh that leaves the unsent P10 out reads the assignments,
// which the device holds in the unit of its P10: they are not read in the unit of the P10 it gave before,
// which is no longer known to be its own. The fields show no number, and a Send that carries the pair writes
// nothing.
TEST_F(HZ800WindowTest, AfterAP10WriteWhoseOutcomeIsUnknownTheAssignmentsAreInNoKnownUnit)
{
    hartsim::SimDevice& sim = AddHZ800(2, 2.14);
    sim.Maker.HZ800AssignmentsNameUnit = false;
    sim.Maker.Params[10].Value = 0; // pressure, metric, mBar, no compensation
    for (const auto& [number, value] : { std::pair { 0, 100.0 }, { 1, 1000.0 }, { 2, 100.0 }, { 3, 1000.0 } }) {
        sim.Maker.Params[static_cast<size_t>(number)].Value = value;
        sim.Maker.Params[static_cast<size_t>(number)].UnitCode = number >= 2 ? 8 : 0;
    }
    Detect(2, 2);
    RunWindow([&](THARTVtlHZ800PrgWForm& window) {
        QCoreApplication::processEvents();
        auto* low = window.OutputsFrame()->findChild<QDoubleSpinBox*>("OutputValueFor4mA_SpinEdit");
        auto* high = window.OutputsFrame()->findChild<QDoubleSpinBox*>("OutputValueFor20mA_SpinEdit");
        ASSERT_TRUE(low && high);
        ASSERT_NEAR(low->value(), 100.0, 1e-3);
        Pick(window.findChild<QComboBox*>("TempCompModeComboBox"), 1);
        ASSERT_TRUE(Items()->GetPCheckedState(10));
        hartsim::SimFault silent;
        silent.FaultKind = hartsim::SimFault::Silence;
        silent.Command = 132;
        silent.Count = -1;
        silent.DataPrefix = QByteArray(1, char(10));
        sim.AddFault(silent);
        Send(window);
        sim.ClearFaults();
        const QList<int> written = WrittenParameterNumbers();
        ASSERT_TRUE(written.contains(10) && !written.contains(2) && !written.contains(3));
        ASSERT_EQ(Items()->GetItemByPID(10)->GetStatus().toStdString(),
            WriteOutcomeText(TWriteOutcome::Unknown).toStdString());

        Dialogs.Answers = { TModalResult::mrNo };
        Refresh(window);
        QCoreApplication::processEvents();
        ASSERT_TRUE(Dialogs.Answers.empty()) << "the Refresh asked nothing about P10";
        ASSERT_TRUE(TParameterTransfer::IsUnsentEdit(*Items()->GetItemByPID(10)));
        ASSERT_TRUE(TParameterTransfer::IsDeviceValue(*Items()->GetItemByPID(0)));
        for (QDoubleSpinBox* field : { low, high }) {
            SCOPED_TRACE(field->objectName().toStdString());
            EXPECT_TRUE(ShowsNoValue(field)) << "shows " << field->text().toStdString();
        }

        high->setValue(2000);
        Send(window);
        EXPECT_EQ(CommandCount(132), 0) << "P02 derived from a number in a unit not known";
        EXPECT_NEAR(sim.Maker.Params[2].Value, 100.0, 1e-3);
        EXPECT_NEAR(sim.Maker.Params[3].Value, 1000.0, 1e-3);
    });
}

// While the device has given no firmware version (P97) the window holds no layout of a version: a read that
// a refusal ends before P97 (the user cancels at the error question), or one that P97's own refusal leaves
// without it, or one that gives P97 as no number, offers no calculation system or unit (their lists are the
// firmware's), shows the operating mode only as the device gave it, and names why on the page; nothing of P10
// is sent however the mode is picked, and no page a version could show is left out. A second window decides
// only by its own read: the version an earlier window read is not this window's. The read that gives P97
// shows the device's unit. The device keeps its P10 throughout.
TEST_F(HZ800WindowTest, WhileTheFirmwareVersionIsNotReadNothingOfP10IsChosenOrSent)
{
    struct TCase {
        const char* Name;
        double P97;
        int Refused; // the row whose read the device refuses (-1: none)
        bool EndsTheRead; // answered with Cancel at the error question (else the read goes on)
        const char* Why; // the unit lists' hint: why P97 gives no version
        bool SecondWindow = false; // a first window read every row before
        bool P97NoNumber = false; // P97 is sent as no number (7F A0 00 00)
    };
    const TCase cases[] = {
        { "P10RefusedOn2.10", 2.10, 10, true, "Not read" },
        { "P00RefusedOn2.14", 2.14, 0, true, "Not read" },
        { "P97Refused", 2.14, 97, false, "INVALID SELECTION!" },
        { "P97RefusedInASecondWindow", 2.14, 97, false, "INVALID SELECTION!", true },
        { "P97SentAsNoNumber", 2.14, -1, false, "The device gave no number as the value", false, true },
    };
    std::vector<hartsim::SimDevice*> sims;
    for (size_t i = 0; i < std::size(cases); ++i) {
        sims.push_back(&AddHZ800(static_cast<uint8_t>(i + 1), cases[i].P97));
        sims.back()->Maker.Params[10].Value = 1; // pressure, imperial, psi
    }
    constexpr auto count = static_cast<uint8_t>(std::size(cases));
    Detect(1, count, count);
    ASSERT_EQ(Net->DeviceCount(), count);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TCase& c = cases[i];
        SCOPED_TRACE(c.Name);
        hartsim::SimDevice& sim = *sims[i];
        if (c.SecondWindow)
            RunWindow(
                [&](THARTVtlHZ800PrgWForm& window) { ASSERT_TRUE(window.GetFirmwareRead()); }, static_cast<int>(i));
        if (c.Refused >= 0) {
            hartsim::SimFault refusal = RefusedReadOf(c.Refused);
            if (c.EndsTheRead)
                refusal.Value = 16; // access restricted: retried, then the user is asked
            sim.AddFault(refusal);
        }
        if (c.P97NoNumber)
            sim.Maker.ParamBits[97] = 0x7FA00000;
        Dialogs.Answers = { TModalResult::mrCancel, TModalResult::mrCancel, TModalResult::mrCancel };
        Server.ClearTranscript();
        RunWindow(
            [&](THARTVtlHZ800PrgWForm& window) {
                QCoreApplication::processEvents();
                TApplication_Frame_HZ800* application = window.ApplicationFrame();
                auto* mode = application->findChild<QComboBox*>("OperatingMode_ComboBox");
                auto* system = application->findChild<QComboBox*>("CalculationSystem_ComboBox");
                auto* unit = application->findChild<QComboBox*>("EngineeringUnits_ComboBox");
                auto* send = window.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
                ASSERT_TRUE(Items(static_cast<int>(i))->GetItemByPID(97)->GetValueNotRead());
                EXPECT_FALSE(window.GetFirmwareRead());
                EXPECT_TRUE(TreeLists(window, "Temperature Sensor")) << "a page left out for a version not read";
                for (const QComboBox* combo : { system, unit }) {
                    SCOPED_TRACE(combo->objectName().toStdString());
                    EXPECT_EQ(combo->count(), 0) << "a list of a firmware not read";
                    EXPECT_EQ(combo->currentIndex(), -1);
                    EXPECT_FALSE(combo->isEnabled());
                    EXPECT_EQ(combo->toolTip().toStdString(), c.Why);
                }
                EXPECT_TRUE(MissingPartsShown(application).contains("P97"))
                    << MissingPartsShown(application).toStdString();
                EXPECT_EQ(window.OutputsFrame()->findChild<QLabel*>("Unit20mALabel")->text().toStdString(), "");

                for (const int picked : { 0, 1 }) {
                    Pick(mode, picked);
                    QCoreApplication::processEvents();
                    EXPECT_FALSE(Items(static_cast<int>(i))->GetPCheckedState(10));
                    EXPECT_FALSE(send->isEnabled()) << "Send offers a P10 nobody chose whole";
                }
                EXPECT_TRUE(MissingPartsShown(application).contains("P97"));
                window.SetBasicAdvancedMode(false);
                EXPECT_TRUE(TreeLists(window, "Output and PV"));
                window.SetBasicAdvancedMode(true);

                EXPECT_EQ(window.DeviceInfoBox()->GetDeviceSW_Version(), QString()) << "a version not read";

                // "Discard the changes?" Yes: the read takes every row.
                sim.ClearFaults();
                sim.Maker.ParamBits[97].reset();
                Dialogs.Answers = { TModalResult::mrYes };
                Refresh(window);
                QCoreApplication::processEvents();
                EXPECT_TRUE(window.GetFirmwareRead());
                EXPECT_EQ(application->GetP10Value(), 1);
                EXPECT_EQ(unit->currentText(), "psi");
                EXPECT_TRUE(MissingPartsShown(application).isEmpty()) << MissingPartsShown(application).toStdString();
                EXPECT_TRUE(TreeLists(window, "Temperature Sensor"));
            },
            static_cast<int>(i));
        EXPECT_TRUE(WrittenParameterNumbers().isEmpty()) << "sent a value nobody gave";
        EXPECT_EQ(sim.Maker.Params[10].Value, 1.0);
    }
}

// The assignments edited in the Advanced Parameters list show their edit and its outcome as any row does
// (P05 beside them): ticked and bold while they wait, also after a Send that sent nothing (declined at the
// question, or the device password cancelled); and once the device took them (as P02 and P03 in millibar),
// its "OK!", no longer bold.
TEST_F(HZ800WindowTest, AssignmentsEditedInTheParameterListShowTheEditAndItsOutcome)
{
    hartsim::SimDevice& sim = AddHZ800(2, 2.14);
    sim.Maker.Password = 0x1234;
    Detect(2, 2);
    const double toMillibar = HZ800FactorToMillibar(static_cast<int>(sim.Maker.Params[10].Value));
    RunWindow([&](THARTVtlHZ800PrgWForm& window) {
        window.SetBasicAdvancedMode(false);
        ASSERT_TRUE(ShowPage(window, "Parameters"));
        TParameters_Frame* frame = window.ParametersFrame();
        struct TRowState {
            QString Status;
            bool Ticked;
            bool Bold;
            bool operator==(const TRowState&) const = default;
        };
        const auto rowState = [&](int Number) {
            const QTreeWidgetItem* row = frame->RowOf(Number);
            return TRowState { row->text(TParameters_Frame::ColStatus),
                row->checkState(TParameters_Frame::ColCaption) == Qt::Checked,
                row->font(TParameters_Frame::ColCaption).bold() };
        };
        const auto expectRowsLikeP05 = [&](const TRowState& Expected) {
            for (const int number : { 0, 1, 5 }) {
                const TRowState state = rowState(number);
                EXPECT_EQ(state, Expected) << "P" << number << " \"" << state.Status.toStdString() << "\" ticked "
                                           << state.Ticked << " bold " << state.Bold;
            }
        };
        for (const auto& [number, text] : { std::pair { 0, "150" }, std::pair { 1, "800" }, std::pair { 5, "1.5" } }) {
            frame->List()->setCurrentItem(frame->RowOf(number));
            QTimer::singleShot(0, [text] {
                auto* editor = dynamic_cast<TParameterEditForm*>(QApplication::activeModalWidget());
                ASSERT_NE(editor, nullptr);
                editor->findChild<TMySpinEdit*>(QStringLiteral("ParameterValueEdit"))->setText(QLatin1String(text));
                editor->findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
            });
            frame->EditSelectedParameter();
        }
        expectRowsLikeP05({ QString(), true, true });

        // Nothing goes: the rows wait as edited.
        Server.ClearTranscript();
        Dialogs.Answers = { TModalResult::mrNo };
        window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
        expectRowsLikeP05({ QString(), true, true });
        Dialogs.Answers = { TModalResult::mrYes };
        AnswerPasswordDialog(QString());
        window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
        EXPECT_TRUE(WaitIdle());
        expectRowsLikeP05({ QString(), true, true });
        EXPECT_TRUE(WrittenParameterNumbers().isEmpty());
        EXPECT_FALSE(Items()->GetItemByPID(2)->GetChecked());
        EXPECT_FALSE(Items()->GetItemByPID(3)->GetChecked());

        AnswerPasswordDialog(QStringLiteral("1234"));
        Send(window);
        QList<int> written = WrittenParameterNumbers();
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, QList<int>({ 2, 3, 5 }));
        EXPECT_NEAR(sim.Maker.Params[2].Value, 150 * toMillibar, 1e-3);
        EXPECT_NEAR(sim.Maker.Params[3].Value, 800 * toMillibar, 1e-3);
        EXPECT_NEAR(sim.Maker.Params[0].Value, 150, 1e-3);
        EXPECT_NEAR(sim.Maker.Params[1].Value, 800, 1e-3);
        expectRowsLikeP05({ QStringLiteral("OK!"), false, false });
        EXPECT_EQ(frame->RowOf(0)->text(TParameters_Frame::ColValue).toStdString(), "150.000");
        EXPECT_EQ(frame->RowOf(1)->text(TParameters_Frame::ColValue).toStdString(), "800.000");
    });
}

// A device that reports the assignments without a unit holds them in the unit of P10 as it reports it now:
// after a unit change and Send, a Refresh shows them in the new unit, and a typed value sends the other
// assignment as the device holds it. A unit named in an earlier report is not the unit of a later one that
// names none. The device that names the unit goes the same way.
TEST_F(HZ800WindowTest, AssignmentsReportedWithOrWithoutAUnitAreReadInTheUnitTheyAreIn)
{
    struct TCase {
        const char* Name;
        bool NamesUnit;
        uint8_t UnitAtFirst; // the unit of the first report: millibar, or none
        uint8_t ItemUnitAfterRefresh; // psi, or none
        const char* PageUnitAfterRefresh;
    };
    const TCase cases[] = {
        { "unit named", true, 8, 6, "psi" },
        { "no unit", false, 0, 0, "" },
        { "no unit after a millibar one", false, 8, 0, "" },
    };
    std::vector<hartsim::SimDevice*> sims;
    for (const TCase& c : cases) {
        hartsim::SimDevice& sim = AddHZ800(static_cast<uint8_t>(sims.size() + 1), 2.14);
        sim.Maker.HZ800AssignmentsNameUnit = c.NamesUnit;
        for (const auto& [number, value] : { std::pair { 0, 100.0 }, { 1, 1000.0 }, { 2, 100.0 }, { 3, 1000.0 } }) {
            sim.Maker.Params[static_cast<size_t>(number)].Value = value;
            sim.Maker.Params[static_cast<size_t>(number)].UnitCode = number >= 2 ? 8 : c.UnitAtFirst;
        }
        sims.push_back(&sim);
    }
    const int count = static_cast<int>(sims.size());
    Detect(1, count, count);
    ASSERT_EQ(Net->DeviceCount(), count);
    for (int index = 0; index < count; ++index) {
        const TCase& c = cases[index];
        hartsim::SimDevice& sim = *sims[static_cast<size_t>(index)];
        SCOPED_TRACE(c.Name);
        RunWindow(
            [&](THARTVtlHZ800PrgWForm& window) {
                auto* low = window.OutputsFrame()->findChild<QDoubleSpinBox*>("OutputValueFor4mA_SpinEdit");
                auto* high = window.OutputsFrame()->findChild<QDoubleSpinBox*>("OutputValueFor20mA_SpinEdit");
                EXPECT_NEAR(low->value(), 100.0, 1e-3);
                Pick(window.ApplicationFrame()->findChild<QComboBox*>("CalculationSystem_ComboBox"), 1);
                EXPECT_NEAR(window.OutputsFrame()->GetOutputValueFor4mA(), 1.4503774, 1e-5);
                Send(window);
                EXPECT_EQ(sim.Maker.Params[10].Value, 1.0);
                EXPECT_NEAR(sim.Maker.Params[2].Value, 100.0, 1e-3);
                EXPECT_NEAR(sim.Maker.Params[3].Value, 1000.0, 1e-3);

                // The device now reports the assignments in psi.
                Refresh(window);
                EXPECT_NEAR(window.OutputsFrame()->GetOutputValueFor4mA(), 1.4503774, 1e-5);
                EXPECT_NEAR(window.OutputsFrame()->GetOutputValueFor20mA(), 14.503774, 1e-4);
                EXPECT_EQ(Items(index)->GetItemByPID(0)->GetValueUnitDimCode(), c.ItemUnitAfterRefresh);
                const QTreeWidgetItem* row = window.ParametersFrame()->RowOf(1);
                ASSERT_NE(row, nullptr);
                EXPECT_EQ(row->text(TParameters_Frame::ColValue), "14.504");
                EXPECT_EQ(row->text(TParameters_Frame::ColUnit), c.PageUnitAfterRefresh);

                high->setValue(15);
                Send(window);
                EXPECT_NEAR(sim.Maker.Params[2].Value, 100.0, 1e-3);
                EXPECT_NEAR(sim.Maker.Params[3].Value, 15 * 68.9475728, 1e-2);

                // The 20 mA assignment the user leaves goes out as the device holds it.
                Refresh(window);
                EXPECT_NEAR(window.OutputsFrame()->GetOutputValueFor20mA(), 15.0, 1e-4);
                low->setValue(2);
                Send(window);
                EXPECT_NEAR(sim.Maker.Params[2].Value, 2 * 68.9475728, 1e-2);
                EXPECT_NEAR(sim.Maker.Params[3].Value, 15 * 68.9475728, 1e-2);
                EXPECT_TRUE(RangeMessages().isEmpty()) << RangeMessages().join('|').toStdString();
            },
            index);
    }
}

TEST_F(HZ800WindowTest, TheOutputRangeIsCheckedBeforeSendingAndAMissingLimitIsLogged)
{
    hartsim::SimDevice& sim = AddHZ800(3, 2.14);
    Detect(3, 3);
    RunWindow([&](THARTVtlHZ800PrgWForm& window) {
        auto* low = window.OutputsFrame()->findChild<QDoubleSpinBox*>("OutputValueFor4mA_SpinEdit");
        auto* high = window.OutputsFrame()->findChild<QDoubleSpinBox*>("OutputValueFor20mA_SpinEdit");
        low->setValue(0);
        high->setValue(50);
        Send(window);
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_TRUE(Dialogs.Shown.first().contains("the span value is too small!"))
            << Dialogs.Shown.first().toStdString();
        EXPECT_TRUE(WrittenParameterNumbers().isEmpty());

        high->setValue(300);
        Send(window);
        EXPECT_EQ(RangeMessages().size(), 1);
        // The 4 mA value is the device's 0 still; it goes with the 20 mA assignment.
        QList<int> written = WrittenParameterNumbers();
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, QList<int>({ 2, 3 }));
        EXPECT_NEAR(sim.Maker.Params[3].Value, 300.0, 1e-3);
        EXPECT_EQ(sim.Maker.Params[2].Value, 0.0);

        // Without the sensor's upper limit in the list nothing is sent, and the log says why.
        Items()->Delete(Items()->GetItemIndexByPID(21));
        high->setValue(400);
        Send(window);
        EXPECT_TRUE(WrittenParameterNumbers().isEmpty());
        EXPECT_TRUE(
            Log.Contains("WARNING|Settings not sent: parameter P21 is missing from the device's parameter list"))
            << Log.Lines.join('\n').toStdString();

        // A 4 mA assignment of 0 is 0 in every unit: a unit change leaves it unmarked.
        Items()->AllValuesChangedOKAndClearCheckedState();
        Pick(window.ApplicationFrame()->findChild<QComboBox*>("CalculationSystem_ComboBox"), 1);
        EXPECT_EQ(low->value(), 0.0);
        EXPECT_FALSE(Items()->GetPCheckedState(0));
        EXPECT_TRUE(Items()->GetPCheckedState(1));
    });
}

// The device refuses reads of its sensor's range (P20 to P23), which the output range check measures the
// assignments against. A Send that carries neither assignment goes; one that carries them writes nothing,
// names every row of the range the window was not given, and the device keeps its pair.
TEST_F(HZ800WindowTest, ASendOfTheAssignmentsWithTheSensorRangeNotReadWritesNothingAndNamesTheRows)
{
    struct TCase {
        QList<int> Refused;
        const char* Named;
    };
    const TCase cases[] = {
        { { 20 }, "Settings not sent: the device's value of parameter P20 was not read" },
        { { 20, 22 }, "Settings not sent: the device's values of parameters P20, P22 were not read" },
    };
    const auto prepare = [&](hartsim::SimDevice& Sim, int Index) {
        for (const int number : cases[Index].Refused)
            Sim.AddFault(RefusedReadOf(number));
    };
    RunWindowOfEach(static_cast<int>(std::size(cases)), prepare,
        [&](THARTVtlHZ800PrgWForm& window, hartsim::SimDevice& sim, int index) {
            const TCase& c = cases[index];
            SCOPED_TRACE(c.Named);
            QCoreApplication::processEvents();
            for (const int number : c.Refused)
                ASSERT_TRUE(Items(index)->GetItemByPID(number)->GetValueNotRead()) << number;
            Pick(window.findChild<QComboBox*>("TempSensorUnitCodeCBox"), 1);
            Dialogs.Shown.clear();
            Send(window);
            EXPECT_EQ(WrittenParameterNumbers(), QList<int>({ 11 })) << Dialogs.Shown.join('|').toStdString();

            const double p02 = sim.Maker.Params[2].Value;
            const double p03 = sim.Maker.Params[3].Value;
            window.OutputsFrame()->findChild<QDoubleSpinBox*>("OutputValueFor20mA_SpinEdit")->setValue(300);
            Dialogs.Shown.clear();
            Log.Lines.clear();
            Send(window);
            EXPECT_TRUE(WrittenParameterNumbers().isEmpty()) << "assignments sent unchecked";
            EXPECT_EQ(sim.Maker.Params[2].Value, p02);
            EXPECT_EQ(sim.Maker.Params[3].Value, p03);
            EXPECT_EQ(Dialogs.Shown, QStringList({ QString::fromLatin1(c.Named) }));
            EXPECT_TRUE(Log.Contains(QStringLiteral("WARNING|") + QString::fromLatin1(c.Named)))
                << Log.Lines.join('\n').toStdString();
            EXPECT_TRUE(Items(index)->GetPCheckedState(1)) << "the edit no longer waits";
        });
}

// A settings file saved while the device held psi (4 mA = 2, 20 mA = 15), loaded after the device went over
// to millibar, reaches the device as the programming window sends it, from every window that sends it: the
// assignments as P02 and P03 in millibar after the output range check, P00 and P01 not at all, then P10; the
// device ends holding the set's assignments in the set's unit. A set whose span the check refuses sends
// nothing and says why; one whose span is near the minimum is warned of before the download question, and
// goes. Devices that name the unit of their assignments and devices that do not.
TEST_F(HZ800WindowTest, ASettingsFileGivesTheDeviceItsAssignmentsInItsUnitFromEveryWindow)
{
    // DeclinedEditor: the network window's load declined at its download question, then the programming
    // window's Send, which carries the set that waits.
    enum class TSender { Editor, ProgrammingWindow, DeclinedEditor };
    // What the output range check makes of the set's span.
    enum class TSpan { Wide, NearTheMinimum, TooSmall };
    struct TCase {
        const char* Name;
        TSender Sender;
        bool NamesUnit;
        double High; // the 20 mA assignment saved, in psi
        TSpan Span = TSpan::Wide;
    };
    const TCase cases[] = {
        { "the network window's load, no unit named", TSender::Editor, false, 15 },
        { "the network window's load, unit named", TSender::Editor, true, 15 },
        { "the programming window's load, no unit named", TSender::ProgrammingWindow, false, 15 },
        { "the programming window's load, unit named", TSender::ProgrammingWindow, true, 15 },
        { "the network window's load declined, no unit named", TSender::DeclinedEditor, false, 15 },
        { "the network window's load declined, unit named", TSender::DeclinedEditor, true, 15 },
        // A span of 0.1 psi, below P22 (10 %) of the 1000 mbar sensor range.
        { "the network window's load, span too small", TSender::Editor, false, 2.1, TSpan::TooSmall },
        // A span of 2 psi (138 mbar), between P22 (10 %) and P23 (20 %) of the sensor range.
        { "the network window's load, span near the minimum", TSender::Editor, false, 4, TSpan::NearTheMinimum },
    };
    std::vector<hartsim::SimDevice*> sims;
    for (const TCase& c : cases) {
        hartsim::SimDevice& sim = AddHZ800(static_cast<uint8_t>(sims.size() + 1), 2.14);
        sim.Maker.HZ800AssignmentsNameUnit = c.NamesUnit;
        sim.Maker.Params[10].Value = 1;
        for (const auto& [number, value] : { std::pair { 2, 2.0 }, { 3, c.High } }) {
            sim.Maker.Params[static_cast<size_t>(number)].Value = value * 68.9475728001037;
            hartsim::SimFollowHZ800Unit(sim, static_cast<uint8_t>(number), 1);
        }
        sims.push_back(&sim);
    }
    const int count = static_cast<int>(sims.size());
    Detect(1, count, count);
    ASSERT_EQ(Net->DeviceCount(), count);
    QTemporaryDir dir;
    for (int index = 0; index < count; ++index) {
        const TCase& c = cases[index];
        hartsim::SimDevice& sim = *sims[static_cast<size_t>(index)];
        SCOPED_TRACE(c.Name);
        ASSERT_NEAR(sim.Maker.Params[0].Value, 2.0, 1e-6);
        // The device's settings read (the programming window's read at showing) and saved, then the device
        // goes over to millibar and is read again.
        const auto read = [&] { RunWindow([](THARTVtlHZ800PrgWForm&) {}, index); };
        read();
        const QString file = dir.filePath(QStringLiteral("hz800-%1.par").arg(index));
        {
            TDeviceParameterEditorForm saver(nullptr, Device(index));
            ASSERT_EQ(saver.SaveToFile(file), 1);
        }
        sim.Maker.Params[10].Value = 0;
        hartsim::SimFollowHZ800Unit(sim, 10, 1);
        ASSERT_NEAR(sim.Maker.Params[1].Value, c.High * 68.9475728, 1e-3);
        read();
        Dialogs.Shown.clear();
        Server.ClearTranscript();
        if (c.Sender == TSender::Editor) {
            TDeviceParameterEditorForm editor(Net.get(), Device(index));
            editor.LoadFromFile(true, file);
            WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
            EXPECT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
            EXPECT_TRUE(WaitIdle());
        } else if (c.Sender == TSender::DeclinedEditor) {
            {
                TDeviceParameterEditorForm editor(Net.get(), Device(index));
                Dialogs.Answers = { TModalResult::mrCancel };
                editor.LoadFromFile(true, file);
            }
            ASSERT_TRUE(Dialogs.Answers.empty()) << "the download question was not asked";
            ASSERT_TRUE(WrittenParameterNumbers().isEmpty()) << "the declined set went";
            ASSERT_TRUE(TParameterTransfer::IsUnsentEdit(*Items(index)->GetItemByPID(0)));
            RunWindow([&](THARTVtlHZ800PrgWForm& window) { Send(window); }, index);
        } else {
            RunWindow(
                [&](THARTVtlHZ800PrgWForm& window) {
                    Dialogs.FileAnswers = { file };
                    window.findChild<QAction*>(QStringLiteral("Action_LoadSettingsFromFile"))->trigger();
                    Send(window);
                },
                index);
        }
        const QList<int> written = WrittenParameterNumbers();
        if (c.Span == TSpan::TooSmall) {
            EXPECT_TRUE(written.isEmpty()) << written.size();
            EXPECT_TRUE(Dialogs.Shown.join('|').contains("the span value is too small!"))
                << Dialogs.Shown.join('|').toStdString();
            EXPECT_EQ(sim.Maker.Params[10].Value, 0.0);
            continue;
        }
        EXPECT_FALSE(written.contains(0));
        EXPECT_FALSE(written.contains(1));
        EXPECT_TRUE(written.contains(2) && written.contains(3) && written.contains(10)) << written.size();
        EXPECT_LT(written.indexOf(3), written.indexOf(10)) << "the millibar assignments before the unit";
        EXPECT_EQ(sim.Maker.Params[10].Value, 1.0);
        EXPECT_NEAR(sim.Maker.Params[2].Value, 137.895, 1e-3);
        EXPECT_NEAR(sim.Maker.Params[3].Value, c.High * 68.9475728, 1e-2);
        EXPECT_NEAR(sim.Maker.Params[0].Value, 2.0, 1e-4);
        EXPECT_NEAR(sim.Maker.Params[1].Value, c.High, 1e-4);
        if (c.Span == TSpan::Wide) {
            EXPECT_TRUE(RangeMessages().isEmpty()) << RangeMessages().join('|').toStdString();
            continue;
        }
        // The warning, then the download question, answered Yes: the set went.
        const QString shown = Dialogs.Shown.join('|');
        ASSERT_EQ(RangeMessages().size(), 1) << shown.toStdString();
        EXPECT_TRUE(RangeMessages().first().startsWith(
            "Attention to the specified output current values is close to the minimum possible span value!"))
            << shown.toStdString();
        EXPECT_TRUE(RangeMessages().first().endsWith("The possible minimum span value of full scale is 0.10 %."))
            << shown.toStdString();
        const auto firstShown = [&](const char* Text) {
            for (qsizetype i = 0; i < Dialogs.Shown.size(); ++i)
                if (Dialogs.Shown[i].contains(QLatin1String(Text)))
                    return i;
            return qsizetype { -1 };
        };
        const qsizetype warning = firstShown("close to the minimum possible span value");
        EXPECT_GE(warning, 0);
        EXPECT_GT(firstShown("Are you sure download new settings"), warning) << shown.toStdString();
    }
}

TEST_F(HZ800WindowTest, DiagnosticPanelsReadTheCountersAndTheAdditionalStatus)
{
    hartsim::SimDevice& sim = AddHZ800(4, 2.14);
    for (size_t i = 0; i < sim.SubCmd.Counters.size(); ++i)
        sim.SubCmd.Counters.at(i) = static_cast<uint16_t>(7000 + i);
    Detect(4, 4);
    RunWindow([&](THARTVtlHZ800PrgWForm& window) {
        THZ800ErrorCountersPanel* counters = window.ErrorCountersPanel();
        EXPECT_EQ(counters->CounterField(0)->text(), "-");
        counters->RefreshButton()->click();
        EXPECT_TRUE(WaitUntil([&] { return counters->CounterField(20)->text() != "-"; }, 5000));
        for (int i = 0; i < THZ800ErrorCountersPanel::CounterCount; ++i)
            EXPECT_EQ(counters->CounterField(i)->text(), QString::number(7000 + i)) << i;
        ASSERT_TRUE(WaitIdle());

        THZ800AdditionalStatusPanel* status = window.AdditionalStatusPanel();
        status->RefreshButton()->click();
        auto* codes = status->findChild<QLineEdit*>("ErrorCodesValue");
        EXPECT_TRUE(WaitUntil([&] { return codes->text() == "300"; }, 5000)) << codes->text().toStdString();
        ASSERT_TRUE(WaitIdle());
        SaveWindowShot(status, QStringLiteral("HZ800AdditionalStatusPanel"));
        SaveWindowShot(counters, QStringLiteral("HZ800ErrorCountersPanel"));

        // Temperature unit and compensation mark P11 and P10's tens digit; the density's Write sends P05.
        Pick(window.findChild<QComboBox*>("TempSensorUnitCodeCBox"), 1);
        EXPECT_EQ(Items()->GetPValueATDigitInteger(11, 0), 33);
        Pick(window.findChild<QComboBox*>("TempCompModeComboBox"), 1);
        EXPECT_EQ(Items()->GetPValueATDigitInteger(10, 2), 1);
        window.findChild<QDoubleSpinBox*>("DensityValueSPE")->setValue(1.25);
        Server.ClearTranscript();
        window.findChild<QPushButton*>("DensityWriteButton")->click();
        WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
        EXPECT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 15000));
        EXPECT_TRUE(WaitIdle());
        const QList<int> written = WrittenParameterNumbers();
        EXPECT_TRUE(written.contains(5) && written.contains(10) && written.contains(11)) << written.size();
        EXPECT_FALSE(written.contains(2));
        EXPECT_NEAR(sim.Maker.Params[5].Value, 1.25, 1e-6);
        EXPECT_EQ(sim.Maker.Params[11].Value, 33.0);
        EXPECT_EQ(sim.Maker.Params[10].Value, 10.0);
    });
}

// The device refuses the density's read (P05, "INVALID SELECTION!"): the field shows no value and says why,
// and its Write sends nothing (the device keeps its density). A later read the device answers shows its
// density, and the field's hint no longer speaks of the refusal.
TEST_F(HZ800WindowTest, ADensityTheDeviceRefusedShowsNoneAndItsWriteSendsNothing)
{
    hartsim::SimDevice& sim = AddHZ800(4, 2.14);
    sim.Maker.Params[5].Value = 1.375;
    Detect(4, 4);
    sim.AddFault(RefusedReadOf(5));
    RunWindow([&](THARTVtlHZ800PrgWForm& window) {
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        ASSERT_TRUE(WaitIdle());
        QApplication::processEvents();
        auto* density = window.findChild<QDoubleSpinBox*>("DensityValueSPE");
        ASSERT_NE(density, nullptr);
        const TParameterItem* p05 = Items()->GetItemByPID(5);
        ASSERT_TRUE(p05->GetValueNotRead());
        EXPECT_TRUE(density->text().isEmpty()) << density->text().toStdString();
        EXPECT_EQ(density->toolTip(), QStringLiteral("INVALID SELECTION!"));

        Dialogs.Answers = { TModalResult::mrYes };
        Server.ClearTranscript();
        window.findChild<QPushButton*>("DensityWriteButton")->click();
        WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 15000));
        ASSERT_TRUE(WaitIdle());
        EXPECT_FALSE(WrittenParameterNumbers().contains(5)) << "wrote a density the device did not give";
        EXPECT_DOUBLE_EQ(sim.Maker.Params[5].Value, 1.375);
        EXPECT_TRUE(p05->GetValueNotRead());
        EXPECT_TRUE(density->text().isEmpty());

        sim.ClearFaults();
        Dialogs.Shown.clear();
        Refresh(window);
        QApplication::processEvents();
        EXPECT_FALSE(Dialogs.Shown.contains(DiscardChangesQuestion())) << "a refused row is no edit";
        EXPECT_TRUE(TParameterTransfer::IsDeviceValue(*p05));
        EXPECT_NEAR(density->value(), 1.375, 1e-4);
        EXPECT_FALSE(density->text().isEmpty());
        EXPECT_NE(density->toolTip(), QStringLiteral("INVALID SELECTION!"));
    });
}

// The window's read leaves out the "Output and PV" page: after it, the page's assignments show no value and say
// "Not read" (never the engine's 0.000), until the page's own Read gives the device's values.
TEST_F(HZ800WindowTest, TheOutputAndPVPageShowsOnlyWhatItsOwnReadGave)
{
    hartsim::SimDevice& sim = AddHZ800(6, 2.14);
    sim.Output.UpperRange = 12.5f;
    Detect(6, 6);
    RunWindow([&](THARTVtlHZ800PrgWForm& window) {
        window.SetBasicAdvancedMode(false);
        ASSERT_TRUE(ShowPage(window, "Output and PV"));
        auto* upper = window.findChild<QDoubleSpinBox*>(QStringLiteral("UpperRangeSpinEdit"));
        auto* lower = window.findChild<QDoubleSpinBox*>(QStringLiteral("LowerRangeSpinEdit"));
        ASSERT_TRUE(upper && lower);
        for (const QDoubleSpinBox* field : { upper, lower }) {
            EXPECT_EQ(field->text().toStdString(), "") << field->objectName().toStdString();
            EXPECT_EQ(field->toolTip().toStdString(), "Not read") << field->objectName().toStdString();
        }
        window.findChild<QPushButton*>(QStringLiteral("ReadOutputInfoGomb"))->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_DOUBLE_EQ(upper->value(), 12.5);
        for (const QDoubleSpinBox* field : { upper, lower }) {
            EXPECT_NE(field->text().toStdString(), "") << field->objectName().toStdString();
            EXPECT_FALSE(ShowsNoValue(field)) << field->objectName().toStdString();
        }
    });
}

TEST_F(HZ800WindowTest, ButtonsAndStatusItemsAreWholeAtTheDefaultSize)
{
    AddHZ800(6, 2.14);
    Detect(6, 6);
    RunWindow([&](THARTVtlHZ800PrgWForm& window) {
        window.SetBasicAdvancedMode(false); // the service pages
        ASSERT_TRUE(ShowPage(window, "Output and PV"));
        QApplication::processEvents();
        SaveShotIfAsked(&window, QStringLiteral("HZ800PrgWForm_OutputAndPV"));
        for (const char* name : { "ReadOutputInfoGomb", "WriteRangeGomb", "DensityWriteButton" })
            ExpectButtonWhole(window.findChild<QPushButton*>(QLatin1String(name)));

        ASSERT_TRUE(ShowPage(window, "Special"));
        QApplication::processEvents();
        SaveShotIfAsked(&window, QStringLiteral("HZ800PrgWForm_Special"));
        auto* list = window.AdditionalStatusPanel()->findChild<TBitCheckList*>("ATStatusErrorByte01_CheckListBox");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 16);
        for (int row = 0; row < list->count(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const QRect shown = list->visualRect(index);
            EXPECT_GE(shown.width(), list->sizeHintForIndex(index).width()) << list->item(row)->text().toStdString();
            EXPECT_TRUE(list->viewport()->rect().contains(shown)) << list->item(row)->text().toStdString();
        }
        // On the page as it opens, without scrolling: every flag of both columns, every counter and both
        // Refresh buttons.
        auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("DiagnosticsScrollArea"));
        ASSERT_NE(scroll, nullptr);
        const auto inSight = [&](QWidget* Widget, const QRect& Rect) {
            const QRect shown(Widget->mapTo(scroll->viewport(), Rect.topLeft()), Rect.size());
            return scroll->viewport()->rect().contains(shown);
        };
        for (int row = 0; row < list->count(); ++row)
            EXPECT_TRUE(inSight(list->viewport(), list->visualRect(list->model()->index(row, 0))))
                << list->item(row)->text().toStdString();
        for (int i = 0; i < THZ800ErrorCountersPanel::CounterCount; ++i)
            EXPECT_TRUE(inSight(
                window.ErrorCountersPanel()->CounterField(i), window.ErrorCountersPanel()->CounterField(i)->rect()))
                << i;
        for (QPushButton* refresh :
            { window.AdditionalStatusPanel()->RefreshButton(), window.ErrorCountersPanel()->RefreshButton() })
            EXPECT_TRUE(inSight(refresh, refresh->rect())) << refresh->objectName().toStdString();
        // Two columns: byte 0's bits in the first, byte 1's beside them, row for row.
        for (int row = 0; row < 8; ++row) {
            const QRect first = list->visualRect(list->model()->index(row, 0));
            const QRect second = list->visualRect(list->model()->index(row + 8, 0));
            EXPECT_EQ(second.top(), first.top()) << row;
            EXPECT_GT(second.left(), first.right()) << row;
        }
    });
}

// Under a decimal comma, as the user's settings give the screen's format.
TEST_F(HZ800WindowTest, PollingShowsTheTemperatureInTheMeasurementAndTrendWindows)
{
    const TFormatScope comma(u',', u'.');
    hartsim::SimDevice& sim = AddHZ800(5, 2.14);
    sim.Dynamic[1].Value = 23.5f;
    sim.Maker.ErrorWord = 0x0008;
    Detect(5, 5);
    THARTNetworkEventLinks nodeWindow;
    nodeWindow.SetOnPollingProgress([this](TObject*, int DevIndex, int, int State) {
        auto* device = dynamic_cast<TDev_HartGeneric*>(Net->GetDevice_(static_cast<uint8_t>(DevIndex)));
        if (auto* window = device ? qobject_cast<TGenTrendWindow*>(device->DeviceTrendWin()) : nullptr)
            window->UpdateMeasValues(State);
    });
    Net->RegisterLink(&nodeWindow);
    TDev_HartVtlHZ800* device = Device();
    auto* meas = qobject_cast<THARTVtlHZ800MeasWForm*>(device->ShowDevMeasWin(10, 10, 320, 300));
    auto* trend = qobject_cast<THARTVtlHZ800TrendWindow*>(device->ShowDevTrendWin());
    ASSERT_NE(meas, nullptr);
    ASSERT_NE(trend, nullptr);
    ASSERT_TRUE(Net->DevicesPollingOn_ATMeasWindowMode());
    EXPECT_TRUE(WaitUntil([&] { return trend->Store().RowCount() >= 2; }, 8000));
    Net->DevicesPollingStop();
    EXPECT_TRUE(WaitIdle());
    Net->UnRegisterLink(&nodeWindow);

    const auto text = [](QWidget* Window, const char* Name) {
        auto* label = Window->findChild<QLabel*>(QLatin1String(Name));
        return label ? label->text() : QStringLiteral("(none)");
    };
    EXPECT_EQ(text(meas, "SecondaryValueStaticText"), QStringLiteral("23,5 °C"));
    EXPECT_EQ(text(meas, "StatusStaticText"), "Value out of range");
    EXPECT_EQ(text(meas, "PrimaryValueStaticText").left(12), "250,000 mBar");
    // The trend writes the temperature's unit as the measurement window does, on its value and its axis.
    EXPECT_EQ(text(trend, "SVStaticText"), QStringLiteral("23,5 °C"));
    TChartModel& chart = trend->Chart()->Model();
    const QString axisTitle = chart.VertAxisOf(chart.Series(2))->Title;
    EXPECT_TRUE(axisTitle.contains(QStringLiteral("°C"))) << axisTitle.toStdString();
    EXPECT_FALSE(axisTitle.contains(QStringLiteral("degC"))) << axisTitle.toStdString();
    EXPECT_DOUBLE_EQ(trend->Store().Value(0, 2), 23.5);
    SaveWindowShot(meas, QStringLiteral("HZ800MeasWForm"));
    trend->SetPanelsVisible(true, true, true, true);
    trend->RefreshChartView();
    QApplication::processEvents();
    SaveWindowShot(trend, QStringLiteral("HZ800TrendWindow"));

    device->ShowDevStatusWin(true);
    auto* status = dynamic_cast<TVtlHZ800DeviceStatusANDErrorForm*>(device->DeviceStatusWin());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->Table().ErrorColors[3], TWinColor::clYellow);
    EXPECT_EQ(status->Table().ErrorColors[0], TWinColor::clRed);
    EXPECT_STREQ(status->Table().StatusTexts[4], "Remote Programming mode");
    EXPECT_STREQ(status->Table().ErrorTexts[14], "Value Error");
    SaveWindowShot(status, QStringLiteral("HZ800StatusWindow"));
}

} // namespace
