// A K400 on a simulated line, found and driven by the program's network: the factory makes the K400's
// device object, a polling cycle reads one command 141, and the background-image batches run as the
// programming window starts them.

#include "NetworkFixture.h"
#include "SimModelK400.h"

#include "hart/THART_VtlK400.h"
#include "hart/THART_VtlK400MeasBlock.h"
#include "models/k400/TDev_HartVtlK400.h"
#include "models/k400/rules/K400WindowRules.h"
#include "models/network/THARTNetwork.h"

#include <gtest/gtest.h>

namespace {

class K400NetworkTest : public NetworkTest {
protected:
    std::unique_ptr<TBaseHARTNetwork> MakeNetwork() override
    {
        // The model packages are registered before the network is made, so that the K400 is known
        // by the time DetectOne runs.
        RegisterModelPackages();
        return std::make_unique<THARTNetwork>(nullptr, 3);
    }
    void SetUp() override
    {
        NetworkTest::SetUp();
        Sim = &AddDevice(1, 0x000401, 151, 12);
        // The returned object holds the settings specific to the K400, such as its temperature and
        // how it confirms an image. Tests change them after detection.
        K400 = hartsim::ConfigureK400Device(*Sim);
        Sim->Dynamic[0].Value = 4.5f;
        Sim->Dynamic[0].UnitCode = 45;
        Sim->LoopCurrent = 13.0f;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use Engine400
        // without checking it for null.
        ASSERT_TRUE(DetectOne(1));
        Engine400 = dynamic_cast<THART_VtlK400*>(Net->GetDevice(0));
        ASSERT_NE(Engine400, nullptr);
        RecordEvents();
    }
    // Keeps the order and the repeats, so a test can compare the exact sequence of commands.
    QList<uint8_t> SeenCommands() const
    {
        QList<uint8_t> out;
        for (const SimSeen& seen : Seen())
            out << seen.Command;
        return out;
    }
    // Runs the engine's prepared batch as the programming window does.
    void RunSettingsBatch()
    {
        // Clearing both logs first leaves only this batch to be checked. The caller must have
        // prepared the batch on the engine before.
        ClearSeen();
        Events.clear();
        Net->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_SendSettings);
        ASSERT_TRUE(WaitIdle(30000));
    }

    hartsim::SimDevice* Sim = nullptr;
    std::shared_ptr<hartsim::SimK400> K400;
    THART_VtlK400* Engine400 = nullptr;
};

} // namespace

TEST_F(K400NetworkTest, TheFactoryMakesTheK400AndAPollingCycleReadsOneCommand141)
{
    // GetDevice_ gives the program's device object, while GetDevice in SetUp gives the protocol
    // engine.
    EXPECT_NE(dynamic_cast<TDev_HartVtlPelkorK400*>(Net->GetDevice_(0)), nullptr);
    Net->SetPollingNoWindowModeEnabled(true);
    ASSERT_TRUE(Net->AddItemToPollingList(0));
    ASSERT_TRUE(Net->DevicePollingOn_ONECycle());
    ASSERT_TRUE(WaitIdle(10000));
    // A single 141 has to supply the measured value, the current and the temperature checked
    // below.
    EXPECT_EQ(SeenCommands(), QList<uint8_t>({ 141 }));
    const THART_VtlK400MeasBlock& block = *Engine400->K400MeasBlock();
    EXPECT_FLOAT_EQ(block.GetPV(), 4.5f);
    EXPECT_FLOAT_EQ(block.OutputCurrent(), 13.0f);
    EXPECT_FLOAT_EQ(block.SensorTemperature(), K400->Temperature);
}

TEST_F(K400NetworkTest, SaveOnALockedDeviceEntersWithThePasswordAndWaitsForTheImage)
{
    // The device holds the password with one decimal digit in each hex digit, so 0x0119 matches
    // the number 119 given to the engine.
    Sim->Maker.Password = 0x0119;
    Engine400->SetPassword(119);
    K400->BkgImageRepliesBeforeConfirm = 2;
    ASSERT_TRUE(Engine400->PrepareBkgImageSaveBatch());
    RunSettingsBatch();
    // One 141 comes before the 130, 132, 130 sequence. Three follow it: two replies without the
    // image, as set above, and the third that confirms it.
    EXPECT_EQ(SeenCommands(), QList<uint8_t>({ 141, 130, 132, 130, 141, 141, 141 }));
    EXPECT_TRUE(Events.contains("End 0")) << Events.join('\n').toStdString();
    EXPECT_TRUE(Engine400->IsBkgImagePresent());
    EXPECT_TRUE(K400BkgImageBatchOutcome(false, Engine400->BkgImageWaitFailed(), true).Ok);
    EXPECT_EQ(K400BackgroundControlsFor(true, Engine400->IsBkgImagePresent()).StateText.toStdString(), "Present");
}

TEST_F(K400NetworkTest, ADeviceThatNeverConfirmsEndsAfterFiftyRepliesAsAFailure)
{
    K400->BkgImageNeverConfirms = true;
    ASSERT_TRUE(Engine400->PrepareBkgImageSaveBatch());
    RunSettingsBatch();
    // The extra one is the 141 read at the start of the batch; the rest are the replies waited for
    // before giving up.
    EXPECT_EQ(SeenCommand(141), 1 + THART_VtlK400::BkgImageMaxReplies);
    EXPECT_TRUE(Engine400->BkgImageWaitFailed());
    EXPECT_FALSE(Engine400->IsBkgImagePresent());
    const TK400BkgImageOutcome outcome = K400BkgImageBatchOutcome(false, Engine400->BkgImageWaitFailed(), true);
    EXPECT_FALSE(outcome.Ok);
    // Only the start of the message is compared, so its ending can change without breaking the
    // test.
    EXPECT_TRUE(outcome.Message.startsWith("The device did not confirm the background image"));
}
