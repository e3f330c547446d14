// The network window's settings files on the program's model network: an HZ800's set restored from a file
// reaches the device as its programming window sends it.

#include "AppTestSupport.h"
#include "SimConfig.h"
#include "SimLineClock.h"
#include "SimServer.h"
#include "SimUnits.h"

#include "app/ProgramNetwork.h"
#include "app/TNodeListForm.h"
#include "levra/ProgramModels.h"
#include "transport/TComEngine.h"

#include <QAction>
#include <gtest/gtest.h>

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
