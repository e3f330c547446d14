// The K400 engine against hartsim's K400 profile in this process: the polled measurement with command
// 141, the command 128 and 129 layouts, the echo-map marks, and the background-image save and clear that
// wait for the device's confirmation.

#include "BatchWalk.h"
#include "SimMakerSupport.h"
#include "SimModelK400.h"

#include "hart/THART_VtlK400.h"
#include "hart/THART_VtlK400MeasBlock.h"
#include "hart/TPollingParameterHolder.h"
#include "models/k400/rules/K400WindowRules.h"
#include "params/TVMTHolder.h"

#include <gtest/gtest.h>

#include <algorithm>

using hartsim::SimDevice;

namespace {

using Commands = QList<uint16_t>;

// The identity the engine addresses. HART long frames carry the maker, device type and device ID,
// so these numbers must agree with the simulated device; 0x123456 is the same ID that SetUp gives
// it.
TDevice K400Device()
{
    TDevice device;
    device.Saddress = 0;
    device.DevID = 0x123456;
    device.DevFactID = 151;
    device.DevTypeID = 12;
    device.DevHARTType = 5;
    return device;
}

// The K400 engine asking any command of the device.
class TK400AnyCommand : public THART_VtlK400 {
public:
    using THART_VtlK400::THART_VtlK400;
    // Builds a frame for a bare command number, bypassing the batch, so that a command the model
    // has no parser for can be asked too.
    bool Ask(uint16_t Command) { return BuildLongFrame(Command); }
};

// The result is cast to int so that it compares with the plain integer counts in the tests without
// a sign or width mismatch.
int countOf(const Commands& Sent, uint16_t Command)
{
    return static_cast<int>(std::count(Sent.begin(), Sent.end(), Command));
}

// Joins one simulated device and one engine in memory. A test changes Device or K400, prepares a
// batch on Engine and calls Walk, which passes each step's request to the device and its reply
// back to the engine; the results are then read from Block or the engine's parameters. Both sides
// are new for each test.
class K400EngineTest : public ::testing::Test {
protected:
    // The profile is applied before the measured values are set, so that 7.25, unit 45 and 9.5 are
    // what the device reports. The returned K400 state is kept because tests change it while the
    // device is in use.
    void SetUp() override
    {
        Device.Identity.DeviceID = 0x123456;
        K400 = hartsim::ConfigureK400Device(Device);
        Device.Dynamic[0].Value = 7.25f;
        Device.Dynamic[0].UnitCode = 45;
        Device.LoopCurrent = 9.5f;
        Engine->SetDeviceIDData(K400Device());
    }
    // Runs the prepared batch to its end and returns the commands sent and the result of each, in
    // order. Called without a Prepare call before it, there is no new batch to run.
    TBatchWalk Walk()
    {
        return WalkBatch(*Engine, [this](THART_Generic& E) { return ExchangeWithSimDevice(Device, E); });
    }
    THART_VtlK400MeasBlock& Block() { return *Engine->K400MeasBlock(); }
    // The P49 values the device received with command 132, in order.
    QList<uint8_t> P49Writes() const { return FP49Writes; }
    // Puts a recorder in front of the device's command 132 handler. The original is copied first
    // and called afterwards, so the device still carries out the write. Call it once, before the
    // walk: a second call would wrap the recorder itself and note each write twice.
    void RecordP49Writes()
    {
        const hartsim::SimCommandHandler write = Device.Handler(132);
        Device.SetHandler(132, [this, write](SimDevice& D, const hartsim::SimRequest& R) {
            // The first data byte is the parameter number and the value follows as a float from
            // byte 1. The empty check must come first, as the byte is read right after it.
            if (!R.Data.isEmpty() && static_cast<uint8_t>(R.Data[0]) == THART_VtlK400::CommandBkgImageParam)
                FP49Writes << static_cast<uint8_t>(hartsim::GetFloat(R.Data, 1));
            return write(D, R);
        });
    }

    SimDevice Device;
    std::shared_ptr<hartsim::SimK400> K400;
    TOwnedObject<THART_VtlK400> Engine { NewObject<THART_VtlK400>(nullptr) };

private:
    QList<uint8_t> FP49Writes;
};

} // namespace

TEST_F(K400EngineTest, IsTheEchoMapModelWithItsPollingItemAndTableSize)
{
    EXPECT_EQ(Engine->GetClassName().toStdString(), "HART_VtlK400");
    EXPECT_EQ(Engine->GetP00NumberID(), 0);
    EXPECT_EQ(Engine->VMTTable()->GetTableMaxSize(), 99);
    EXPECT_TRUE(Engine->DeviceIsSupportedWriteDevIDCmd140());
    EXPECT_EQ(Engine->GetCommandNameStr(141).toStdString(), "Read Device variables (EXT)");
    TPollingParamItems& items = *Engine->PollingParameterHolder()->PollingParameterTable();
    // This has to be an ASSERT, because the lines below read item 0 and would have nothing to read
    // from an empty table.
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.GetItem(0)->GetNumberID(), 74);
    EXPECT_EQ(items.GetItem(0)->GetValueUnitStr().toStdString(), "dB");
    // Nothing extra is polled until a trend window asks for it.
    EXPECT_FALSE(items.GetItem(0)->GetChecked());
    EXPECT_TRUE(items.GetItem(0)->GetUplDwnl());
}

TEST_F(K400EngineTest, PollingIsOneCommand141FillingEveryMeasuredValue)
{
    Device.Maker.StatusWord = 0x0001;
    // The two bytes differ, so a swapped byte order would show up as 0x0201.
    K400->WarningBits = 0x0102;
    Engine->PrepareMeasBatch();
    TBatchWalk walk = Walk();
    EXPECT_EQ(walk.Sent, Commands({ 141 }));
    EXPECT_EQ(walk.Results, QList<TComError>({ TComError::cerr_OK }));

    THART_VtlK400MeasBlock& b = Block();
    EXPECT_TRUE(b.GetPV_Valid());
    EXPECT_FLOAT_EQ(b.GetPV(), 7.25f);
    EXPECT_EQ(b.GetPVUnit().toStdString(), "m");
    EXPECT_FLOAT_EQ(b.OutputCurrent(), 9.5f);
    EXPECT_EQ(b.WarningBits(), 0x0102);
    // From here most expected values are taken from the simulator's state instead of being written
    // out, so the test checks where each field sits in the reply and does not depend on the
    // profile's numbers.
    EXPECT_FLOAT_EQ(b.BaseValue(), K400->BaseValue);
    EXPECT_FLOAT_EQ(b.GetLEV(), K400->Level);
    EXPECT_FLOAT_EQ(b.GetDist(), K400->Distance);
    EXPECT_EQ(b.GetDistUnit().toStdString(), "m");
    EXPECT_EQ(b.LEVDistUnit().toStdString(), "m");
    EXPECT_DOUBLE_EQ(b.GetTOT1(), K400->TOT1);
    EXPECT_DOUBLE_EQ(b.GetTOT2(), K400->TOT2);
    EXPECT_FLOAT_EQ(b.SensorTemperature(), K400->Temperature);
    EXPECT_EQ(b.SensorTemperatureUnit().toStdString(), "°C");
    EXPECT_EQ(b.SensorPercentRangeExt(), K400->SensorPercentExt);
    EXPECT_EQ(b.OutputPercentRangeExt(), K400->OutputPercentExt);
    EXPECT_EQ(b.GetStatusStateInStr().toStdString(), "Ok");

    // Checking the signal-to-noise item adds its read to the cycle.
    Engine->PollingParameterHolder()->PollingParameterTable()->GetItem(0)->SetChecked(true);
    Engine->PrepareMeasBatch();
    walk = Walk();
    // The measurement stays first and the checked item adds one command 131, giving two commands
    // in the cycle.
    EXPECT_EQ(walk.Sent.first(), 141);
    EXPECT_EQ(countOf(walk.Sent, 131), 1);
    EXPECT_EQ(walk.Sent.size(), 2);
}

TEST_F(K400EngineTest, AShortCommand141ReplyChangesNothing)
{
    Engine->PrepareMeasBatch();
    Walk();
    const float pv = Block().GetPV();
    // A device that leaves off the last byte.
    hartsim::SetMakerCommand(
        Device, 141, 0, hartsim::MakerAccess::Any, false, [](SimDevice&, hartsim::SimMaker& M, const QByteArray&) {
            QByteArray out = hartsim::MakerErrStat(M);
            out.append(QByteArray(40, '\x11'));
            return hartsim::MakerOk(out);
        });
    // The handler reads the error word when it answers, so setting it now still reaches the reply.
    // If the engine took the leading error and status bytes before checking the length, the error
    // below would no longer be 0.
    Device.Maker.ErrorWord = 0x0001;
    Engine->PrepareMeasBatch();
    const TBatchWalk walk = Walk();
    EXPECT_EQ(walk.Sent, Commands({ 141 }));
    EXPECT_NE(walk.Results.first(), TComError::cerr_OK);
    EXPECT_FLOAT_EQ(Block().GetPV(), pv);
    EXPECT_EQ(Block().es().error, 0);
    EXPECT_EQ(Block().GetStatusStateInStr().toStdString(), "Ok");
}

TEST_F(K400EngineTest, StatusAndStartReadsAreCommand141)
{
    Engine->PrepareGetDeviceStatusBatch();
    EXPECT_EQ(Walk().Sent, Commands({ 141 }));
    Engine->PrepareStartInfoBatch();
    EXPECT_EQ(Walk().Sent, Commands({ 141 }));
}

TEST_F(K400EngineTest, Commands128And129UseTheK400Layouts)
{
    // Unit 33 is chosen so that the expected text, °F, differs from the °C of the polling test and
    // must come from the reply.
    K400->SensorPercent = 61.5f;
    K400->TemperatureUnit = 33;
    K400->Temperature = 70.5f;
    Engine->ClearBatchList();
    ASSERT_TRUE(Engine->RdDevVar_Vol());
    ASSERT_EQ(ExchangeWithSimDevice(Device, *Engine), TComError::cerr_OK);
    EXPECT_FLOAT_EQ(Block().GetPV(), 7.25f);
    EXPECT_FLOAT_EQ(Block().SensorTemperature(), 70.5f);
    EXPECT_EQ(Block().SensorTemperatureUnit().toStdString(), "°F");
    EXPECT_FLOAT_EQ(Block().SensorPercentRange(), 61.5f);
    EXPECT_FLOAT_EQ(Block().GetCurrent(), 9.5f);

    // Pressure and temperature change between the two reads, so the values checked next can only
    // have come from the second reply.
    Device.Dynamic[0].Value = 2.0f;
    K400->Temperature = 10.0f;
    ASSERT_TRUE(Engine->RdDevVar_Flow());
    ASSERT_EQ(ExchangeWithSimDevice(Device, *Engine), TComError::cerr_OK);
    EXPECT_FLOAT_EQ(Block().GetPV(), 2.0f);
    EXPECT_FLOAT_EQ(Block().SensorTemperature(), 10.0f);
    // 129 carries no current and no sensor percent.
    EXPECT_FLOAT_EQ(Block().GetCurrent(), 9.5f);
    EXPECT_FLOAT_EQ(Block().SensorPercentRange(), 61.5f);
}

TEST_F(K400EngineTest, EchoMapReadAlsoReadsTheThreshold)
{
    Engine->PrepareEchomapReadBatch();
    const TBatchWalk walk = Walk();
    // Command 136 is sent once more than the map has entries. The count is taken from the device,
    // so the test follows a change in the map's size.
    EXPECT_EQ(countOf(walk.Sent, 136), 1 + static_cast<int>(Device.Maker.EchoMap.size()));
    // Parameters 29 and 4 must end up marked as checked; their reads are among the twelve commands
    // 131 counted below.
    EXPECT_EQ(Engine->GetParam(29).Checked, true);
    EXPECT_EQ(Engine->GetParam(4).Checked, true);
    EXPECT_EQ(countOf(walk.Sent, 131), 12);
}

TEST_F(K400EngineTest, SaveOnALockedDeviceWritesP49InProgrammingModeAndWaitsForTheImage)
{
    RecordP49Writes();
    Device.Maker.Password = 0x1234;
    Engine->SetPassword(1234); // travels as the BCD digits 0x1234
    // Three replies without the image and a fourth that confirms it make the four commands 141 at
    // the end of the expected list.
    K400->BkgImageRepliesBeforeConfirm = 3;
    ASSERT_TRUE(Engine->PrepareBkgImageSaveBatch());
    const TBatchWalk walk = Walk();
    // The order matters: a status read, 130 to enter programming mode, the P49 write with 132, 130
    // again to leave it, and then the wait for the image.
    EXPECT_EQ(walk.Sent, Commands({ 141, 130, 132, 130, 141, 141, 141, 141 }));
    EXPECT_EQ(walk.Results, QList<TComError>(walk.Sent.size(), TComError::cerr_OK));
    EXPECT_EQ(P49Writes(), QList<uint8_t>({ 1 }));
    // The mark on P49 must be gone after the write, or the parameter would still count as
    // selected.
    EXPECT_FALSE(Engine->GetParam(THART_VtlK400::CommandBkgImageParam).Checked);
    EXPECT_TRUE(Engine->IsBkgImagePresent());
    EXPECT_FALSE(Engine->BkgImageWaitFailed());
    EXPECT_TRUE(K400BkgImageBatchOutcome(false, Engine->BkgImageWaitFailed(), true).Ok);
}

TEST_F(K400EngineTest, ClearWaitsUntilTheImageIsGone)
{
    RecordP49Writes();
    // Bit 15 of the status word tells that an image is stored. It is set here so that there is
    // something to clear.
    Device.Maker.StatusWord |= 0x8000;
    K400->BkgImageRepliesBeforeConfirm = 0;
    ASSERT_TRUE(Engine->PrepareBkgImageClearBatch());
    const TBatchWalk walk = Walk();
    // With no unconfirmed replies asked for, the first command 141 after the write already ends
    // the wait.
    EXPECT_EQ(walk.Sent, Commands({ 141, 130, 132, 130, 141 }));
    // P49 takes 2 to clear the image, where saving writes 1.
    EXPECT_EQ(P49Writes(), QList<uint8_t>({ 2 }));
    EXPECT_FALSE(Engine->IsBkgImagePresent());
    EXPECT_FALSE(Engine->BkgImageWaitFailed());
}

// A device that never confirms: the waiting step stops after its fifty replies and the batch is reported
// as failed, not as a stored image.
TEST_F(K400EngineTest, AnUnconfirmedSaveEndsAfterFiftyRepliesAsAFailure)
{
    K400->BkgImageNeverConfirms = true;
    // Both passes use the same engine and device, so the second also starts from an engine whose
    // last wait failed.
    for (bool saving : { true, false }) {
        SCOPED_TRACE(saving ? "save" : "clear");
        if (saving)
            Engine->PrepareBkgImageSaveBatch();
        else {
            // The clear pass must start with the image bit set; without it the image would already
            // count as gone and the wait would have nothing to run out on.
            Device.Maker.StatusWord &= 0x7FFF;
            Device.Maker.StatusWord |= 0x8000;
            Engine->PrepareBkgImageClearBatch();
        }
        const TBatchWalk walk = Walk();
        // One read opens the batch and the wait then uses up its limit of fifty, which makes 51 in
        // all.
        EXPECT_EQ(countOf(walk.Sent, 141), 1 + THART_VtlK400::BkgImageMaxReplies);
        EXPECT_EQ(walk.Sent.last(), 141);
        EXPECT_TRUE(Engine->BkgImageWaitFailed());
        // The image state stays as it was before the batch: absent after the failed save, present
        // after the failed clear.
        EXPECT_EQ(Engine->IsBkgImagePresent(), !saving);
        const TK400BkgImageOutcome outcome = K400BkgImageBatchOutcome(false, true, saving);
        EXPECT_FALSE(outcome.Ok);
        EXPECT_TRUE(outcome.Message.startsWith(QStringLiteral("The device did not confirm the background image")));
    }
    // A new batch starts with a clean outcome.
    K400->BkgImageNeverConfirms = false;
    K400->BkgImageRepliesBeforeConfirm = 0;
    Engine->PrepareBkgImageSaveBatch();
    // Checked before the walk, because preparing the batch is what must reset the failure; a check
    // made only afterwards could not tell when it was cleared.
    EXPECT_FALSE(Engine->BkgImageWaitFailed());
    Walk();
    EXPECT_FALSE(Engine->BkgImageWaitFailed());
    EXPECT_TRUE(Engine->IsBkgImagePresent());
}

// One rule for every engine: a command no parser of the model reads is an unknown command.
// The model's rule: a reply neither the echo-map engine nor command 141 takes is a slave error, also for a
// command no parser reads.
TEST_F(K400EngineTest, AnAnsweredCommandTheModelDoesNotParseIsASlaveError)
{
    // The device answers 160 with no data and no error, so the expected slave error can only come
    // from the engine's own handling of the reply.
    Device.SetHandler(160, [](SimDevice&, const hartsim::SimRequest&) { return hartsim::SimReply { 0, {}, false }; });
    TOwnedObject<TK400AnyCommand> engine(NewObject<TK400AnyCommand>(nullptr));
    engine->SetDeviceIDData(K400Device());
    const struct {
        uint16_t Command;
        TComError Expected;
    } cases[] = { { 160, TComError::cerr_SLAVEERROR }, { 141, TComError::cerr_OK } };
    // Command 141 runs on the same engine after the refused 160, which shows that a refused reply
    // does not spoil the next exchange.
    for (const auto& c : cases) {
        ASSERT_TRUE(engine->Ask(c.Command));
        EXPECT_EQ(ExchangeWithSimDevice(Device, *engine), c.Expected) << c.Command;
    }
}
