// The network window's settings files on the program's model network: an HZ800's set restored from a file
// reaches the device as its programming window sends it.

#include "AppTestSupport.h"
#include "SimConfig.h"
#include "SimLineClock.h"
#include "SimServer.h"
#include "SimUnits.h"

#include "app/ProgramNetwork.h"
#include "app/TNodeListForm.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "hart/TParameterTransfer.h"
#include "levra/ProgramModels.h"
#include "models/hz800/THARTVtlHZ800PrgWForm.h"
#include "models/hz800/TOutputsFrame_HZ800.h"
#include "models/hz800/rules/HZ800Units.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "transport/TComEngine.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

class ModelSettingsFileTest : public AppMainWindowTest {
protected:
    void SetUp() override
    {
        InstallProgramModels();
        ASSERT_NO_FATAL_FAILURE(AppMainWindowTest::SetUp());
        ASSERT_TRUE(Sim.Open());
    }
    void TearDown() override
    {
        LineClock.reset();
        AppMainWindowTest::TearDown();
        SetProgramNetworkMaker({});
    }
    // The run script's HZ800 (tools/hartsim/devices/hz800.json: newer firmware, sensor 0 to 1000 mbar, minimum
    // spans 10 % and 20 %), detected and selected in the program's first network.
    TNodeListForm* DetectHZ800()
    {
        QString error;
        if (!hartsim::LoadConfigFile(QStringLiteral(LEVRA_SOURCE_DIR "/tools/hartsim/devices/hz800.json"), Sim, error)
            || !AddNetworkOn(Sim.SlavePath()))
            return nullptr;
        TNodeListForm* node = NodeForm(0);
        TComEngine* engine = node->GetHartNetwork()->GetComEngine();
        engine->SetWaitTimeout(120);
        engine->SetGapTime(30);
        LineClock = std::make_unique<SimLineClock>(Sim, *engine);
        node->Action(QStringLiteral("Action_DeviceDetecting"))->trigger();
        if (!AppNodeSettled(node, 15000) || node->Rows().Count() != 1)
            return nullptr;
        node->SelectRow(0);
        return node;
    }
    TParameterItems& Items(TNodeListForm* Node) const
    {
        return *dynamic_cast<TDev_HartGeneric*>(Node->GetHartNetwork()->GetDevice_(0))
                    ->DeviceParameterHolder()
                    ->GetParameters();
    }
    // The node list's "Load Settings from file..." of Set, Answer to the download question.
    bool Load(TNodeListForm* Node, const QList<std::pair<int, double>>& Set, TModalResult Answer)
    {
        const int type = Node->GetHartNetwork()->GetDevice(0)->DeviceIdentData()->GetTypeID();
        Dialogs.FileAnswers = { AppWriteParameterSet(Dir.filePath(QStringLiteral("set.par")), type, Set) };
        Dialogs.Answers = { Answer };
        Node->Action(QStringLiteral("Action_LoadDeviceSettingsFromFile"))->trigger();
        return AppNodeSettled(Node, 15000);
    }
    // The parameters the requests of Command carried since the log was cleared, in order.
    QList<int> Requested(uint8_t Command)
    {
        QList<int> numbers;
        for (const hartsim::SimRequestLogEntry& request : Sim.Device(0).RequestLog)
            if (request.Command == Command && !request.Data.isEmpty())
                numbers << static_cast<uint8_t>(request.Data[0]);
        return numbers;
    }
    hartsim::SimServer Sim;
    std::unique_ptr<SimLineClock> LineClock;
};

} // namespace

// The device holds psi (4 mA = 2, 20 mA = 15) when its settings are saved, then goes over to millibar. The
// load of that set, Yes: the assignments go as P02 and P03 in millibar (after the output range check, whose
// firmware version and sensor range the load reads first), P00 and P01 not at all, then P10; the device holds
// 2 and 15 psi again. Devices that name the unit of their assignments and devices that do not.
TEST_F(ModelSettingsFileTest, AnHZ800SetRestoredFromTheNetworkWindowKeepsItsAssignmentsInItsUnit)
{
    QString error;
    ASSERT_TRUE(
        hartsim::LoadConfigFile(QStringLiteral(LEVRA_SOURCE_DIR "/tools/hartsim/devices/hz800.json"), Sim, error))
        << error.toStdString();
    ASSERT_TRUE(AddNetworkOn(Sim.SlavePath()));
    TNodeListForm* node = NodeForm(0);
    TComEngine* engine = node->GetHartNetwork()->GetComEngine();
    engine->SetWaitTimeout(120);
    engine->SetGapTime(30);
    LineClock = std::make_unique<SimLineClock>(Sim, *engine);
    node->Action(QStringLiteral("Action_DeviceDetecting"))->trigger();
    ASSERT_TRUE(AppNodeSettled(node, 15000));
    ASSERT_EQ(node->Rows().Count(), 1);
    node->SelectRow(0);
    hartsim::SimDevice& sim = Sim.Device(0);
    for (const bool namesUnit : { false, true }) {
        SCOPED_TRACE(namesUnit ? "unit named" : "no unit named");
        sim.Maker.HZ800AssignmentsNameUnit = namesUnit;
        sim.Maker.Params[10].Value = 1;
        for (const auto& [number, value] : { std::pair { 2, 2.0 }, { 3, 15.0 } }) {
            sim.Maker.Params[static_cast<size_t>(number)].Value = value * 68.9475728001037;
            hartsim::SimFollowHZ800Unit(sim, static_cast<uint8_t>(number), 1);
        }
        const QString file = Dir.filePath(namesUnit ? QStringLiteral("named.par") : QStringLiteral("plain.par"));
        Dialogs.FileAnswers = { file };
        node->Action(QStringLiteral("Action_SaveDeviceSettingsToFile"))->trigger();
        ASSERT_TRUE(AppNodeSettled(node, 15000));
        sim.Maker.Params[10].Value = 0;
        hartsim::SimFollowHZ800Unit(sim, 10, 1);

        sim.RequestLog.clear();
        Dialogs.Shown.clear();
        Dialogs.FileAnswers = { file };
        Dialogs.Answers = { TModalResult::mrYes };
        node->Action(QStringLiteral("Action_LoadDeviceSettingsFromFile"))->trigger();
        ASSERT_TRUE(AppNodeSettled(node, 15000));
        QList<int> read;
        QList<int> written;
        for (const hartsim::SimRequestLogEntry& request : sim.RequestLog)
            if ((request.Command == 131 || request.Command == 132) && !request.Data.isEmpty())
                (request.Command == 131 ? read : written) << static_cast<uint8_t>(request.Data[0]);
        for (const int number : { 97, 20, 21, 22, 23 })
            EXPECT_TRUE(read.contains(number)) << "P" << number << " read before the download";
        EXPECT_FALSE(written.contains(0));
        EXPECT_FALSE(written.contains(1));
        EXPECT_TRUE(written.contains(2) && written.contains(3) && written.contains(10))
            << Dialogs.Shown.join(u'|').toStdString();
        EXPECT_EQ(sim.Maker.Params[10].Value, 1.0);
        EXPECT_NEAR(sim.Maker.Params[2].Value, 137.895, 1e-3);
        EXPECT_NEAR(sim.Maker.Params[3].Value, 1034.21, 1e-2);
        EXPECT_NEAR(sim.Maker.Params[0].Value, 2.0, 1e-4);
        EXPECT_NEAR(sim.Maker.Params[1].Value, 15.0, 1e-4);
    }
}

// Sets loaded from the network window into an HZ800 of newer firmware leave the device holding exactly the
// set's values, as the HZ800 window would send them: the load reads what its step decides by (the firmware,
// the sensor range, the unit and the assignments in millibar) and nothing else; the range check runs on the
// pair the device will hold, before the download question; an assignment the set lacks goes as the device
// holds it, and a row waiting beside the set (a declined set's, a window's unsent edit) is neither sent nor
// changed.
TEST_F(ModelSettingsFileTest, AnHZ800SetFromTheNetworkWindowLeavesTheDeviceHoldingExactlyTheSet)
{
    using TSet = QList<std::pair<int, double>>;
    constexpr double psi = 68.9475728001037;
    struct TCase {
        const char* Name;
        int DeviceP10; // the device's unit; it holds 0 and 1000 mbar as its assignments
        TSet Declined; // a set declined at the download question first
        bool WindowEditP00; // a programming window's unsent 4 mA edit of 3 in the device's unit, its unit named
        TSet Set;
        QList<int> Written;
        double P02; // the device's assignments afterwards, in millibar
        double P03;
        const char* Refusal; // the range check's message; nothing is written
        bool WindowEditP10 = false; // a programming window's unsent unit edit (psi): the device's unit is unknown
    };
    const TCase cases[] = {
        { "a set without assignments is checked on the device's pair", 0, {}, false, { { 5, 1.1 } }, { 5 }, 0, 1000,
            nullptr },
        { "a declined set's 4 mA waits beside a set of 20 mA only", 0, { { 0, 200 }, { 1, 800 } }, false,
            { { 1, 900 } }, { 2, 3 }, 0, 900, nullptr },
        { "a window's 4 mA edit waits beside a set of 20 mA only", 1, {}, true, { { 1, 12 } }, { 2, 3 }, 0, 12 * psi,
            nullptr },
        { "a set in the device's cmH2O", 4, {}, false, { { 0, 0 }, { 1, 1000 } }, { 2, 3 }, 0, 980.665, nullptr },
        { "a set in the device's psi", 1, {}, false, { { 0, 0 }, { 1, 10 } }, { 2, 3 }, 0, 10 * psi, nullptr },
        { "a span too small in the device's unit", 0, {}, false, { { 0, 0 }, { 1, 50 } }, {}, 0, 1000,
            "the span value is too small!" },
        { "a set of assignments while a unit edit waits unsent", 0, {}, false, { { 0, 0 }, { 1, 900 } }, {}, 0, 1000,
            "the device's value of parameter P10 was not read", true },
    };
    TNodeListForm* node = DetectHZ800();
    ASSERT_NE(node, nullptr);
    hartsim::SimDevice& sim = Sim.Device(0);
    TParameterItems& items = Items(node);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        sim.Maker.Params[10].Value = c.DeviceP10;
        sim.Maker.Params[2].Value = 0;
        sim.Maker.Params[3].Value = 1000;
        hartsim::SimFollowHZ800Unit(sim, 10, c.DeviceP10);
        sim.Maker.Params[5].Value = 0;
        const double heldP00 = sim.Maker.Params[0].Value;
        if (!c.Declined.isEmpty()) {
            ASSERT_TRUE(Load(node, c.Declined, TModalResult::mrCancel));
        }
        const int unitCode = HZ800P10Row(c.DeviceP10)->HARTUnitCode;
        if (c.WindowEditP00) {
            TParameterItem& p00 = *items.GetItemByPID(0);
            p00.SetValueUnitDimCode(unitCode);
            p00.SetValue(3);
            TParameterTransfer::MarkUnsentEdit(p00);
        }
        if (c.WindowEditP10) {
            TParameterItem& p10 = *items.GetItemByPID(10);
            p10.SetValue(1);
            TParameterTransfer::MarkUnsentEdit(p10);
        }
        const TParameterItem& p00 = *items.GetItemByPID(0);
        const float waitingP00 = p00.GetValue();
        const int waitingUnit = p00.GetValueUnitDimCode();
        sim.RequestLog.clear();
        Dialogs.Shown.clear();
        ASSERT_TRUE(Load(node, c.Set, TModalResult::mrYes));
        const QString shown = Dialogs.Shown.join(u'|');
        QList<int> read = Requested(131);
        std::sort(read.begin(), read.end());
        // A waiting unit edit is not read over.
        const QList<int> needed
            = c.WindowEditP10 ? QList<int> { 2, 3, 20, 21, 22, 23, 97 } : QList<int> { 2, 3, 10, 20, 21, 22, 23, 97 };
        EXPECT_EQ(read, needed) << "the load reads what its step needs";
        EXPECT_EQ(Requested(132), c.Written) << shown.toStdString();
        EXPECT_NEAR(sim.Maker.Params[2].Value, c.P02, 1e-3);
        EXPECT_NEAR(sim.Maker.Params[3].Value, c.P03, 1e-3);
        EXPECT_EQ(sim.Maker.Params[10].Value, c.DeviceP10);
        const auto question = std::find_if(Dialogs.Shown.begin(), Dialogs.Shown.end(), [](const QString& Text) {
            return Text.startsWith(u"The checking parameters");
        }) - Dialogs.Shown.begin();
        const bool asked = question < Dialogs.Shown.size();
        if (c.Refusal) {
            EXPECT_TRUE(shown.contains(QLatin1String(c.Refusal))) << shown.toStdString();
            EXPECT_FALSE(asked) << "refused before the download question";
        } else {
            EXPECT_TRUE(asked) << shown.toStdString();
            EXPECT_FALSE(shown.contains(QStringLiteral("output current values"))) << shown.toStdString();
        }
        if (c.WindowEditP10) {
            // Nothing went, and the unit edit still waits.
            EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*items.GetItemByPID(10)));
            EXPECT_EQ(sim.Maker.Params[0].Value, heldP00);
        }
        if (c.Declined.isEmpty() && !c.WindowEditP00)
            continue;
        // The waiting 4 mA was neither sent nor confirmed, and keeps its value and unit.
        EXPECT_NEAR(sim.Maker.Params[0].Value, heldP00, 1e-4);
        EXPECT_FLOAT_EQ(p00.GetValue(), waitingP00);
        EXPECT_EQ(p00.GetValueUnitDimCode(), waitingUnit);
        EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(p00));
        // The user discards it before the next case.
        TParameterItem& discarded = *items.GetItemByPID(0);
        discarded.SetValueChanged(false);
        discarded.SetChecked(false);
    }
}

// A Save right after a failed load of an HZ800 set reads the device first and writes only what it holds (the
// failed set's assignments, left in the list with no window holding them, are read and saved as the device
// holds them); the failure named the assignment the user loaded, not the millibar parameter sent for it.
TEST_F(ModelSettingsFileTest, AnHZ800SaveRightAfterAFailedLoadWritesWhatTheDeviceHolds)
{
    TNodeListForm* node = DetectHZ800();
    ASSERT_NE(node, nullptr);
    TManualClock& clock = LineClock->HoldProgramClock();
    hartsim::SimDevice& sim = Sim.Device(0);
    const QString file = Dir.filePath(QStringLiteral("saved.par"));
    const auto save = [&] {
        Dialogs.FileAnswers = { file };
        node->Action(QStringLiteral("Action_SaveDeviceSettingsToFile"))->trigger();
        return AppNodeSettled(node, 15000);
    };
    ASSERT_TRUE(save());
    // The device refuses the 4 mA assignment's millibar write, the first of the set.
    hartsim::SimFault refused;
    refused.FaultKind = hartsim::SimFault::ResponseCode;
    refused.Value = 3;
    refused.Command = 132;
    refused.DataPrefix = QByteArray(1, '\x02');
    sim.AddFault(refused);
    Dialogs.Shown.clear();
    ASSERT_TRUE(Load(node, { { 0, 200 }, { 1, 800 } }, TModalResult::mrYes));
    const QString failure = Dialogs.Shown.filter(QStringLiteral("Error: ")).join(u'|');
    EXPECT_TRUE(failure.contains(QStringLiteral("P00"))) << Dialogs.Shown.join(u'|').toStdString();
    EXPECT_FALSE(failure.contains(QStringLiteral("P02"))) << failure.toStdString();
    EXPECT_NEAR(sim.Maker.Params[0].Value, 0, 1e-4);
    EXPECT_NEAR(sim.Maker.Params[1].Value, 1000, 1e-4);
    for (const int number : { 0, 1 })
        EXPECT_FALSE(TParameterTransfer::HoldsDeviceValue(*Items(node).GetItemByPID(number)))
            << "P" << number << " is not the device's value";

    clock.AdvanceMs(2000);
    sim.RequestLog.clear();
    Dialogs.Shown.clear();
    ASSERT_TRUE(save());
    EXPECT_FALSE(Requested(131).isEmpty()) << "read again: a write went out since the last read";
    const QString shown = Dialogs.Shown.join(u'|');
    EXPECT_FALSE(shown.contains(QStringLiteral("Not saved"))) << shown.toStdString();
    for (const int number : { 0, 1, 5 }) {
        const double held = sim.Maker.Params[static_cast<size_t>(number)].Value;
        EXPECT_NEAR(AppSavedValue(file, number), held, 1e-4) << "P" << number;
        EXPECT_TRUE(TParameterTransfer::IsDeviceValue(*Items(node).GetItemByPID(number))) << "P" << number;
    }
    EXPECT_NEAR(AppSavedValue(file, 1), 1000, 1e-4) << "the failed set's 800 saved";
}

// The device holds psi (20 mA = 14.504 psi). The user sets the 20 mA assignment to 1 psi in the programming
// window opened from the node list; the output range check refuses the Send, and the window is closed with No
// to downloading the changed settings. The node list's Save then reads the device, also within ten seconds of
// a read of its own, and the file holds the 14.504 psi the device holds as P01; nothing went to the device.
TEST_F(ModelSettingsFileTest, AnHZ800AssignmentDeclinedAtClosingIsSavedAsTheDeviceHoldsIt)
{
    TNodeListForm* node = DetectHZ800();
    ASSERT_NE(node, nullptr);
    TManualClock& clock = LineClock->HoldProgramClock();
    hartsim::SimDevice& sim = Sim.Device(0);
    sim.Maker.Params[10].Value = 1;
    hartsim::SimFollowHZ800Unit(sim, 10, 0);
    const double heldP01 = sim.Maker.Params[1].Value;
    ASSERT_NEAR(heldP01, 14.504, 1e-3);
    const TParameterItem& p01 = *Items(node).GetItemByPID(1);
    const QString file = Dir.filePath(QStringLiteral("saved.par"));
    const auto save = [&] { return AppSaveSettingsToFile(node, Dialogs, file); };
    for (const bool recentRead : { false, true }) {
        SCOPED_TRACE(recentRead ? "within ten seconds of a read" : "no recent read");
        if (recentRead) {
            ASSERT_TRUE(save());
        } else {
            clock.AdvanceMs(11000);
        }
        sim.RequestLog.clear();
        Dialogs.Shown.clear();
        ASSERT_TRUE(AppRunProgWindow<THARTVtlHZ800PrgWForm>(
            node, Dialogs,
            [&](THARTVtlHZ800PrgWForm& Window) {
                Window.OutputsFrame()
                    ->findChild<QDoubleSpinBox*>(QStringLiteral("OutputValueFor20mA_SpinEdit"))
                    ->setValue(1);
                Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
                EXPECT_TRUE(AppNodeSettled(node, 15000));
            },
            TModalResult::mrNo, [this] { LineClock->Settle(); }));
        const QString asked = Dialogs.Shown.join(u'|');
        EXPECT_TRUE(asked.contains(QStringLiteral("the span value is too small!"))) << asked.toStdString();
        EXPECT_TRUE(asked.contains(QStringLiteral("The settings changed!"))) << asked.toStdString();
        EXPECT_FALSE(TParameterTransfer::IsUnsentEdit(p01)) << "the declined value is left in the list";
        EXPECT_NEAR(p01.GetValue(), heldP01, 1e-3) << "the declined value is left in the list";

        clock.AdvanceMs(2000);
        Dialogs.Shown.clear();
        ASSERT_TRUE(save());
        EXPECT_TRUE(Requested(131).contains(1));
        EXPECT_TRUE(Requested(132).isEmpty()) << "wrote to the device";
        EXPECT_NEAR(sim.Maker.Params[1].Value, heldP01, 1e-6);
        EXPECT_NEAR(AppSavedValue(file, 1), heldP01, 1e-3);
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_FALSE(Dialogs.Shown.first().contains(QStringLiteral("Not saved")))
            << Dialogs.Shown.first().toStdString();
        EXPECT_TRUE(TParameterTransfer::IsDeviceValue(p01));
    }
}
