// The HZ800 engine, its measurement block and its command 48 holder, against hartsim's HZ800 profile.

#include "HZ800LineFixture.h"

#include "hart/TBaseSubCommandEngineDataHoldersStorage.h"
#include "hart/TErrorCountersHolderToSubCommandEngine.h"
#include "hart/TVtlHZ800SubCommandEngine.h"
#include "models/hz800/engine/TAdditionalTransmitterStatusAndErrorHZ800.h"
#include "models/hz800/engine/THART_VtlHZ800MeasBlock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The HZ800 engine asking any command of the device.
class THZ800AnyCommand : public THART_VtlHZ800 {
public:
    using THART_VtlHZ800::THART_VtlHZ800;
    // Makes the inherited frame builder callable with a bare command number, so a test can ask for
    // a command without preparing a batch.
    bool Ask(uint16_t Command) { return BuildLongFrame(Command); }
};

TEST(THART_VtlHZ800MeasBlockTest, StatusAndModeTexts)
{
    struct TCase {
        uint16_t Error;
        const char* Text;
    };
    // The lowest set bit picks the text. 0x000C has bits 2 and 3 set and gives the text of bit 2;
    // 0x0008 shows what bit 3 gives alone. In the same way 0x6000 gives the text of bit 13, and
    // 0x4000 that of bit 14.
    const TCase cases[] = {
        { 0x0000, "Ok" },
        { 0x0001, "Sensor Error" },
        { 0x000C, "Programming Error" },
        { 0x0008, "Value out of range" },
        { 0x1000, "Parameter Error" },
        { 0x6000, "Current Test Error" },
        { 0x4000, "Value Error" },
        // Bit 4 is the lowest set bit and has no text, whatever bit 12 says.
        { 0x1010, "" },
        { 0x8000, "" },
    };
    THART_VtlHZ800MeasBlock block;
    for (const TCase& c : cases) {
        block.SetES(c.Error);
        EXPECT_EQ(block.GetStatusStateInStr(), c.Text) << std::hex << c.Error;
        // The short form differs from the long one when there is no error: it is empty instead of
        // "Ok".
        EXPECT_EQ(block.GetShortStatusStateInStr(), c.Error ? c.Text : "") << std::hex << c.Error;
    }
    const char* modes[][2] = { { "Pressure", "Pres." }, { "Level", "Lev" }, { "Temperature", "Temp." }, { "", "" } };
    // SetES takes the error word in the low 16 bits and the status word in the high 16, so mode 1
    // with the remote bit goes in as 0x00110000 and the error stays 0. Mode 3 has no text in
    // either form.
    for (uint32_t mode = 0; mode < 4; ++mode) {
        // The remote-mode bit does not change the mode.
        block.SetES((mode | 0x10) << 16);
        EXPECT_EQ(block.GetModeStateInStr(), modes[mode][0]) << mode;
        EXPECT_EQ(block.GetShortModeStateInStr(), modes[mode][1]) << mode;
    }
}

TEST(THART_VtlHZ800MeasBlockTest, TemperatureIsAlsoTheSecondaryValue)
{
    THART_VtlHZ800MeasBlock block;
    int changes = 0;
    block.OnChanged = [&changes](TObject*) { ++changes; };
    block.SetSensorTemp(21.5f);
    block.SetSensorTempUnitCode(32);
    block.SetSensorTempUnitStr(QStringLiteral("degC"));
    // Each of the three setters changed something, so each raised one notification.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(block.GetSV(), 21.5f);
    EXPECT_EQ(block.GetSVUnitCode(), 32);
    EXPECT_EQ(block.GetSVUnit(), "degC");
    EXPECT_EQ(block.GetSensorTempUnit(), QStringLiteral("°C"));
    block.SetSensorTemp(21.5f);
    // Setting the value already held raises no notification, which keeps a steady reading from
    // causing needless updates.
    EXPECT_EQ(changes, 3);
    // NaN compares unequal to any number, so going from 21.5 to NaN counts as a change.
    block.SetSensorTemp(std::nanf(""));
    EXPECT_EQ(changes, 4);
    block.SetSensorTempUnitCode(33);
    // For codes 32 and 33 the text follows the code and overrides the stored "degC". Code 7 is not
    // a temperature unit the block knows, so the stored string comes back below.
    EXPECT_EQ(block.GetSensorTempUnit(), QStringLiteral("°F"));
    block.SetSensorTempUnitCode(7);
    EXPECT_EQ(block.GetSensorTempUnit(), "degC");
    // Clearing also drops the stored unit string; otherwise code 0 would still fall back to
    // "degC".
    block.ClearValues();
    EXPECT_EQ(block.GetSensorTemp(), 0.0f);
    EXPECT_EQ(block.GetSensorTempUnitCode(), 0);
    EXPECT_EQ(block.GetSensorTempUnit(), "");
}

TEST(TAdditionalTransmitterStatusAndErrorHZ800Test, MissingBytesReadAsZero)
{
    TOwnedObject<TAdditionalTransmitterStatusAndErrorHZ800> holder(
        NewObject<TAdditionalTransmitterStatusAndErrorHZ800>(nullptr));
    // Only bytes 0 and 1 are stored, as after a short reply, so the error code has to be read as 0
    // from bytes that never arrived.
    holder->BeginUpdate();
    holder->SetValueAndIncUsedByteNum(0, 0x81);
    holder->SetValueAndIncUsedByteNum(1, 0x02);
    holder->EndUpdate();
    EXPECT_EQ(holder->ErrorCodes(), 0);
    // Index 0 is the lowest bit: 0x81 sets entries 0 and 7, and 0x02 in the next byte sets entry
    // 1.
    const TTransAddST_BoolArray byte0 = holder->Byte00Bits();
    EXPECT_TRUE(byte0[0]);
    EXPECT_TRUE(byte0[7]);
    EXPECT_FALSE(byte0[1]);
    EXPECT_TRUE(holder->Byte01Bits()[1]);
}

TEST(THART_VtlHZ800Test, NewEngineIsSetUpForThePressureSensor)
{
    TOwnedObject<THART_VtlHZ800> engine(NewObject<THART_VtlHZ800>(nullptr));
    EXPECT_EQ(engine->GetClassName(), "HART_VtlHZ800");
    EXPECT_EQ(engine->GetDim(240), "cmH2O");
    EXPECT_EQ(engine->GetDim(241), "mH2O");
    // The qualified call runs the generic version even though the engine overrides it. Codes 240
    // and 241 are the model's own texts, while code 8 must give the same text as the generic
    // engine.
    EXPECT_EQ(engine->GetDim(8), engine->THART_VtlGeneric::GetDim(8));
    ASSERT_TRUE(engine->GetHZ800MeasBlock());
    ASSERT_TRUE(engine->AdditionalTransmitterStatusAndError());
    TBaseSubCommandEngineDataHoldersStorage* storage = engine->SubCommandDataStorage();
    // Both must hold the same storage object, or data decoded by the sub-command engine would not
    // be seen through the main engine.
    EXPECT_EQ(engine->SubCommandEngine()->GetDataHolderStorage(), storage);
    TCalTableItems_V3* points = storage->GetDeviceCalibrationData()->GetCalibrationPointsTable()->GetCalTable();
    EXPECT_EQ(points->GetTableMinSize(), 2);
    EXPECT_EQ(points->GetTableMaxSize(), 5);
    EXPECT_EQ(storage->GetDeviceParameters()->GetParameterNTable()->Count(), 2);
    EXPECT_NE(engine->SubCommandEngine()->GetFactoryEnterPassword(), 0u);
    engine->PrepareMeasBatch();
    EXPECT_EQ(engine->BatchList().size(), 1u);
}

TEST_F(HZ800LineTest, MeasurementReadsPressureTemperatureAndCurrent)
{
    // The simulator's values are set before the walk because the reply is made from them. Pressure
    // and current are not set here, so the 250 and 8 expected below are the fixture's own.
    Sim->Dynamic[1].Value = 24.25f;
    Sim->Maker.ErrorWord = 0x0008;
    Sim->Maker.StatusWord = 0x0001;
    Engine->PrepareMeasBatch();
    const TWalk walk = Run();
    // A single command 128 brings the values as well as the error and status words: error 0x0008
    // gives the out-of-range text and status 0x0001 the level mode.
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 128 }));
    EXPECT_EQ(walk.Results, AllOk(1));
    const THART_VtlHZ800MeasBlock& block = *Engine->GetHZ800MeasBlock();
    EXPECT_TRUE(block.GetValid());
    EXPECT_FLOAT_EQ(block.GetPV(), 250.0f);
    EXPECT_EQ(block.GetPVUnitCode(), 8);
    EXPECT_FLOAT_EQ(block.GetSensorTemp(), 24.25f);
    EXPECT_FLOAT_EQ(block.GetSV(), 24.25f);
    EXPECT_EQ(block.GetSensorTempUnit(), QStringLiteral("°C"));
    EXPECT_FLOAT_EQ(block.GetCurrent(), 8.0f);
    EXPECT_EQ(block.GetStatusStateInStr(), "Value out of range");
    EXPECT_EQ(block.GetModeStateInStr(), "Level");
}

TEST_F(HZ800LineTest, AShortMeasurementReplyLeavesTheBlockUnchanged)
{
    // This first good walk puts 250 into the block, which gives the check after the short reply
    // something to lose.
    Engine->PrepareMeasBatch();
    Run();
    Sim->Dynamic[0].Value = 999.0f;
    Sim->SetHandler(128, [](hartsim::SimDevice&, const hartsim::SimRequest&) {
        return hartsim::SimReply { 0, QByteArray(21, '\x01'), false };
    });
    // The replaced handler answers with 21 bytes of 0x01. The length has to be checked before any
    // field is stored, or the pressure would be overwritten with a number made of those bytes.
    Engine->PrepareMeasBatch();
    const TWalk walk = Run();
    EXPECT_NE(walk.Results, AllOk(1));
    EXPECT_FLOAT_EQ(Engine->GetHZ800MeasBlock()->GetPV(), 250.0f);
}

TEST_F(HZ800LineTest, AdditionalStatusCarriesTheMemoryFlagsAndTheErrorCode)
{
    ASSERT_TRUE(Engine->RdAllAdditionalTransmitteStatus());
    ASSERT_EQ(Exchange(*Engine), TComError::cerr_OK);
    const TAdditionalTransmitterStatusAndErrorHZ800& holder = *Engine->AdditionalTransmitterStatusAndError();
    // 300 does not fit in one byte, so this also checks that the code is put together from more
    // than one.
    EXPECT_EQ(holder.ErrorCodes(), 300);
    EXPECT_TRUE(holder.Byte01Bits()[0]);
    EXPECT_FALSE(holder.Byte00Bits()[0]);
}

TEST_F(HZ800LineTest, ErrorCountersArriveThroughSubCommandFour)
{
    // Each counter gets its own value, so two swapped positions would show. Values from 500 up
    // (0x01F4) also need both bytes to be decoded.
    for (size_t i = 0; i < Sim->SubCmd.Counters.size(); ++i)
        Sim->SubCmd.Counters.at(i) = static_cast<uint16_t>(500 + i);
    Engine->PrepareReadErrorAndErrorCounters();
    const TWalk walk = Run();
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 200 }));
    EXPECT_EQ(walk.Results, AllOk(1));
    ASSERT_EQ(RequestData(200).size(), 1);
    // The sub-command number travels as the first data byte of command 200. The cast keeps the
    // signed char from turning negative.
    EXPECT_EQ(static_cast<uint8_t>(RequestData(200).first().at(0)), 4);
    const TErrorCountersHolderToSubCommandEngine& counters = *Engine->DeviceErrorCounters();
    for (int i = 0; i < TErrorCountersHolderToSubCommandEngine::AllCounters; ++i)
        EXPECT_EQ(counters.GetCounter(static_cast<TErrorCounterIndex>(i)), 500 + i) << i;
    EXPECT_EQ(Engine->GetCommandNameStr(200), "D. F. C. Cmd (SubCommand : 04)");
}

TEST_F(HZ800LineTest, EverySubCommandIsAnsweredAndNamed)
{
    QList<int> subs;
    for (int sub = 0; sub <= 58; ++sub)
        subs << sub;
    subs << 72;
    for (int sub : subs) {
        // Sub-command 7 writes a row of the points table: a new engine has none to write.
        if (!Engine->HZ800_FactoryCalibrationCommands(static_cast<uint16_t>(sub), 1, 0)) {
            // A refusal to build a request is accepted for sub-command 7 alone. The loop then goes
            // on without an exchange, since there is no frame to send.
            EXPECT_EQ(sub, 7);
            continue;
        }
        const TComError result = Exchange(*Engine);
        // The indexed command 58 is answered, but this engine takes no reply of it.
        EXPECT_EQ(result, sub == 58 ? TComError::cerr_SLAVEERROR : TComError::cerr_OK) << sub;
        EXPECT_EQ(Engine->SubCommandEngine()->GetErrorAndStatus().Error, 0) << sub;
    }
    // The list holds 0 to 58 and 72, which is 60 numbers; without the unsent 7, the device must
    // have seen 59 requests.
    EXPECT_EQ(Sim->SubCmd.Requests.size(), subs.size() - 1);
    // The name follows the request last built, so no exchange is needed before asking for it. Here
    // the index, 3, is part of the text.
    ASSERT_TRUE(Engine->HZ800_FactoryCalibrationCommands(8, 3, 0));
    EXPECT_EQ(Engine->GetCommandNameStr(200), "D. F. C. Cmd (SubCommand : 08; Index: 03)");
}

} // namespace

// The model's rule: a reply neither the family nor the sub-command engine takes is a slave error, also for a
// command no parser reads.
TEST_F(HZ800LineTest, AnAnsweredCommandTheModelDoesNotParseIsASlaveError)
{
    // With this handler the device does answer command 160, so the slave error comes from the
    // engine refusing the reply and not from the device.
    Sim->SetHandler(160, [](hartsim::SimDevice&, const hartsim::SimRequest&) { return hartsim::SimReply {}; });
    TOwnedObject<THZ800AnyCommand> engine = Detect<THZ800AnyCommand>(0);
    ASSERT_TRUE(engine->Ask(160));
    EXPECT_EQ(Exchange(*engine), TComError::cerr_SLAVEERROR);
    // A reply the model parses still does.
    ASSERT_TRUE(engine->Ask(128));
    EXPECT_EQ(Exchange(*engine), TComError::cerr_OK);
}
