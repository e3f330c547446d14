// The FLxxx and FL900 engines fed with byte tables: the requests of the service commands, the family's
// layouts of 128 and 129, the shortest replies each parser takes, and slave errors for what no parser
// takes.

#include "models/fl900/engine/THART_VtlFLxxx.h"
#include "models/fl900/engine/THART_VtlFLxxxMeasBlock.h"

#include "SimFrame.h"
#include "params/TVMTHolder.h"
#include "support/HartEngineReplies.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

namespace {

// The bytes come from the simulator's own encoder, so an engine that swapped the bytes of a float
// would not match them.
QByteArray beFloat(float Value)
{
    QByteArray out;
    hartsim::PutFloat(out, Value);
    return out;
}

class FLxxxEngineTest : public ::testing::Test {
protected:
    // The builders refuse to make a service request without a valid device ID, so the fixture sets
    // one before each test.
    void SetUp() override { Engine->SetDeviceIDData(Hart5Device()); }
    // The reply is made to fit the request the engine built last, so a test has to build its
    // request before calling this.
    TComError Reply(const QByteArray& Data) { return Engine->Process(ReplyTo(*Engine, Data)); }
    QByteArray LastRequestData() const { return LastRequest().Data; }
    uint16_t LastRequestCommand() const { return LastRequest().Command; }
    // Without a readable request this gives an empty one, so a test fails on its comparison
    // instead of reading an empty optional.
    hartsim::SimRequest LastRequest() const { return LastRequestOf(*Engine).value_or(hartsim::SimRequest {}); }
    // A command 128 reply: error 0x0800, status 0x0011, PV 1.25 m, 21.5 degC, range 64.5 %, 13.2 mA.
    static QByteArray Volume128()
    {
        // The length is 2 + 2 + 1 + 4 + 1 + 4 + 4 + 4 = 22 bytes, the shortest reply command 128
        // takes. The test of short replies cuts it to 21.
        return Hex("0800 0011 2D") + beFloat(1.25f) + Hex("20") + beFloat(21.5f) + beFloat(64.5f) + beFloat(13.2f);
    }

    TOwnedObject<THART_VtlFL900> Engine { NewObject<THART_VtlFL900>(nullptr) };
};

} // namespace

TEST_F(FLxxxEngineTest, TheFL900HasATableOf99RowsAndTheDeviceIDWrite)
{
    EXPECT_EQ(Engine->GetClassName(), "HART_VtlFL900");
    EXPECT_EQ(Engine->GetP00NumberID(), 0);
    EXPECT_EQ(Engine->VMTTable()->GetTableMaxSize(), 99);
    EXPECT_TRUE(Engine->DeviceIsSupportedWriteDevIDCmd140());
    EXPECT_NE(dynamic_cast<THART_VtlFL900MeasBlock*>(Engine->MeasBlock()), nullptr);
    EXPECT_TRUE(Engine->MeasBlockFL()->GetRelayPresent());
    EXPECT_EQ(Engine->GetCommandNameStr(183), "Gain test value");
    EXPECT_EQ(Engine->GetCommandNameStr(184), "Read program header");
    // Commands without a name of their own in this engine keep the text of the generic engine,
    // shown here with 128.
    EXPECT_EQ(Engine->GetCommandNameStr(128), THART_VtlGeneric(nullptr).GetCommandNameStr(128));

    // The family engine is made as well, to show that writing the device ID through command 140 is
    // added by the model and not inherited.
    auto family = TOwnedObject<THART_VtlFLxxx>(NewObject<THART_VtlFLxxx>(nullptr));
    EXPECT_EQ(family->GetClassName(), "HART_VtlFLxxx");
    EXPECT_FALSE(family->DeviceIsSupportedWriteDevIDCmd140());
}

TEST_F(FLxxxEngineTest, TheMeasurementBatchIsCommand128Alone)
{
    Engine->PrepareMeasBatch();
    // The size is asserted before front() is used, since front() on an empty list is undefined.
    ASSERT_EQ(Engine->BatchList().size(), 1);
    ASSERT_TRUE(Engine->BatchList().front().QueryFnc());
    EXPECT_EQ(LastRequestCommand(), 128);
}

TEST_F(FLxxxEngineTest, ServiceRequestsCarryTheirDataMostSignificantByteFirst)
{
    // The thirteen bytes of the record all differ, from 01 to 0D, so a swapped byte or field shows
    // up in the comparison.
    Engine->SetPWMBlock({ 0x01020304, 0x0506, 0x0708090A, 0x0B0C, 0x0D });
    const struct {
        // Both PWM requests use command 154 and carry the whole record; the byte in front tells
        // them apart, 0 for the read and the given number, here 3, for the write.
        std::function<bool()> Build;
        uint16_t Command;
        QByteArray Data;
    } cases[] = {
        { [this] { return Engine->RdPWMTable(); }, 154, Hex("00 01020304 0506 0708090A 0B0C 0D") },
        { [this] { return Engine->WrPWMTable(3); }, 154, Hex("03 01020304 0506 0708090A 0B0C 0D") },
        { [this] { return Engine->WrCurrentTestValue(12.5f); }, 181, beFloat(12.5f) },
        { [this] { return Engine->WriteHARTSignalTestMode(2); }, 182, Hex("02") },
        { [this] { return Engine->WriteGainTestValue(7); }, 183, Hex("07") },
        { [this] { return Engine->ReadProgramHeader(); }, 184, QByteArray() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        ASSERT_TRUE(c.Build());
        EXPECT_TRUE(LastRequest().LongFrame);
        EXPECT_EQ(LastRequestCommand(), c.Command);
        // Comparing hex text makes a failing row readable byte by byte.
        EXPECT_EQ(LastRequestData().toHex(), c.Data.toHex());
    }
}

TEST_F(FLxxxEngineTest, WithoutAValidDeviceIDNoServiceRequestIsBuilt)
{
    // A separate engine is needed here, because the fixture's one already has its device ID.
    auto engine = TOwnedObject<THART_VtlFL900>(NewObject<THART_VtlFL900>(nullptr));
    const QByteArray before = engine->GetOutgoingFrame();
    EXPECT_FALSE(engine->RdPWMTable());
    EXPECT_FALSE(engine->WrPWMTable(1));
    EXPECT_FALSE(engine->WrCurrentTestValue(4));
    EXPECT_FALSE(engine->WriteHARTSignalTestMode(1));
    EXPECT_FALSE(engine->WriteGainTestValue(1));
    EXPECT_FALSE(engine->ReadProgramHeader());
    // A refused builder must leave the outgoing frame alone, so that a caller who ignores the
    // false does not find a half-built request.
    EXPECT_EQ(engine->GetOutgoingFrame(), before);
}

TEST_F(FLxxxEngineTest, ThePWMReplyFillsTheRecordAndTheInitClearsIt)
{
    ASSERT_TRUE(Engine->RdPWMTable());
    // The first four bytes are the error and status words; the record follows in the order 4, 2,
    // 4, 2 and 1 bytes, which makes 17 in all.
    EXPECT_EQ(Reply(Hex("0001 0010 11121314 1516 21222324 2526 27")), TComError::cerr_OK);
    EXPECT_EQ(Engine->PWMBlock(), (THART_PWMBlock { 0x11121314, 0x1516, 0x21222324, 0x2526, 0x27 }));
    EXPECT_EQ(Engine->ErrStat(), (THART_ERRSTAT { 0x0001, 0x0010 }));
    Engine->Init();
    EXPECT_EQ(Engine->PWMBlock(), THART_PWMBlock {});
}

TEST_F(FLxxxEngineTest, EachServiceReplyIsTakenFromItsShortestLengthAndShorterOnesAreSlaveErrors)
{
    using TBuild = std::function<bool(THART_VtlFL900&)>;
    const struct {
        TBuild Build;
        // The lengths follow from the contents: 17 is four bytes of error and status plus the 13
        // of the PWM record, 8 is the same four plus a float, and 4 is those words alone.
        int Shortest; // data bytes after the two status bytes
        bool StoresErrStat;
        bool ReportsChange; // only the PWM record is news to the windows
    } cases[] = {
        { [](THART_VtlFL900& E) { return E.RdPWMTable(); }, 17, true, true },
        { [](THART_VtlFL900& E) { return E.WrCurrentTestValue(4); }, 8, true, false },
        { [](THART_VtlFL900& E) { return E.WriteHARTSignalTestMode(1); }, 4, true, false },
        { [](THART_VtlFL900& E) { return E.WriteGainTestValue(1); }, 1, false, false },
        { [](THART_VtlFL900& E) { return E.ReadProgramHeader(); }, 64, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shortest);
        // A new engine for each row keeps the error and status words at zero, so a value stored
        // for one row cannot pass for a result of the next.
        auto engine = TOwnedObject<THART_VtlFL900>(NewObject<THART_VtlFL900>(nullptr));
        engine->SetDeviceIDData(Hart5Device());
        int changes = 0;
        engine->OnChange = [&changes](TObject*, uint8_t) { ++changes; };
        ASSERT_TRUE(c.Build(*engine));
        // The data is 4 + 60 = 64 bytes, just enough for the longest row, the program header. The
        // other rows take a prefix of it.
        const QByteArray data = Hex("1234 5678") + QByteArray(60, '\x5A');
        // One byte short must be refused before anything is stored. For the gain test, whose
        // shortest length is 1, this means a reply without data.
        EXPECT_EQ(engine->Process(ReplyTo(*engine, data.left(c.Shortest - 1))), TComError::cerr_SLAVEERROR);
        EXPECT_EQ(engine->ErrStat(), THART_ERRSTAT {});
        EXPECT_EQ(engine->PWMBlock(), THART_PWMBlock {});
        EXPECT_EQ(changes, 0);
        // The request is not built again: after the refused reply the engine still takes a good
        // one for the same request.
        EXPECT_EQ(engine->Process(ReplyTo(*engine, data.left(c.Shortest))), TComError::cerr_OK);
        // The gain test and program header replies start with the same bytes 1234 5678, yet these
        // are not taken as error and status.
        EXPECT_EQ(engine->ErrStat(), c.StoresErrStat ? (THART_ERRSTAT { 0x1234, 0x5678 }) : THART_ERRSTAT {});
        EXPECT_EQ(changes, c.ReportsChange ? 1 : 0);
    }
}

// The model's rule: a reply neither the family nor the model takes is a slave error, also for a command no
// parser knows.
TEST_F(FLxxxEngineTest, ARepliedCommandNoParserKnowsIsASlaveError)
{
    // The derived engine opens the inherited frame builder to the test, so that a request can be
    // made for a command that has no method of its own.
    struct TAnyCommandEngine : THART_VtlFL900 {
        using THART_VtlFL900::THART_VtlFL900;
        bool Build(uint8_t Cmd) { return BuildLongFrame(Cmd); }
    };
    auto engine = TOwnedObject<TAnyCommandEngine>(NewObject<TAnyCommandEngine>(nullptr));
    engine->SetDeviceIDData(Hart5Device());
    ASSERT_TRUE(engine->Build(185));
    // The frame itself is well formed and answers the request just built, so the error comes from
    // no parser taking the command.
    EXPECT_EQ(engine->Process(ReplyTo(*engine, Hex("0000 0000"))), TComError::cerr_SLAVEERROR);
}

TEST_F(FLxxxEngineTest, Command128FillsTheFamilyValuesAndEachChangeNotifiesOnItsOwn)
{
    THART_VtlFLxxxMeasBlock& block = *Engine->MeasBlockFL();
    int changes = 0;
    // This counts the block's own notifications, which are separate from the engine's OnChange
    // counted in the service reply test.
    block.OnChanged = [&changes](TObject*) { ++changes; };
    ASSERT_TRUE(Engine->RdDevVar_Vol());
    EXPECT_EQ(Reply(Volume128()), TComError::cerr_OK);
    EXPECT_TRUE(block.GetValid());
    EXPECT_FLOAT_EQ(block.GetPV(), 1.25f);
    EXPECT_EQ(block.GetPVUnitCode(), 0x2D);
    EXPECT_EQ(block.GetPVUnit(), Engine->GetDim(0x2D));
    EXPECT_FLOAT_EQ(block.TempValue(), 21.5f);
    EXPECT_EQ(block.TempUnitCode(), 0x20);
    EXPECT_EQ(block.TempUnit(), Engine->GetDim(0x20));
    EXPECT_FLOAT_EQ(block.SensPRange(), 64.5f);
    EXPECT_FLOAT_EQ(block.GetCurrent(), 13.2f);
    EXPECT_EQ(block.es(), (THART_ERRSTAT { 0x0800, 0x0011 }));
    // The block and the engine each keep the error and status words, and both have to be filled
    // from the one reply.
    EXPECT_EQ(Engine->ErrStat(), (THART_ERRSTAT { 0x0800, 0x0011 }));
    // No update bracket: every value that changed told the observers by itself.
    EXPECT_GT(changes, 5);
}

TEST_F(FLxxxEngineTest, Command129LeavesTheSensorRangeAndCurrentAndShortRepliesChangeNothing)
{
    THART_VtlFLxxxMeasBlock& block = *Engine->MeasBlockFL();
    ASSERT_TRUE(Engine->RdDevVar_Vol());
    ASSERT_EQ(Reply(Volume128()), TComError::cerr_OK);

    ASSERT_TRUE(Engine->RdDevVar_Flow());
    // Command 129 needs 2 + 2 + 1 + 4 + 1 + 4 + 9 = 23 bytes, though the values checked here end
    // after the fourteenth. The nine filler bytes would read as huge floats, so taking them for
    // the range or the current would fail the checks below.
    const QByteArray flow = Hex("0000 0001 2D") + beFloat(2.5f) + Hex("21") + beFloat(70.0f) + QByteArray(9, '\x7F');
    EXPECT_EQ(Reply(flow.left(22)), TComError::cerr_SLAVEERROR);
    // The PV is still that of the command 128 reply, so the length is checked before the first
    // value is stored.
    EXPECT_FLOAT_EQ(block.GetPV(), 1.25f);
    EXPECT_EQ(Reply(flow), TComError::cerr_OK);
    EXPECT_FLOAT_EQ(block.GetPV(), 2.5f);
    EXPECT_FLOAT_EQ(block.TempValue(), 70.0f);
    EXPECT_EQ(block.TempUnitCode(), 0x21);
    EXPECT_FLOAT_EQ(block.SensPRange(), 64.5f);
    EXPECT_FLOAT_EQ(block.GetCurrent(), 13.2f);

    ASSERT_TRUE(Engine->RdDevVar_Vol());
    EXPECT_EQ(Reply(Volume128().left(21)), TComError::cerr_SLAVEERROR);
    // The refused reply carried 1.25; the PV staying at 2.5 shows that none of it was taken.
    EXPECT_FLOAT_EQ(block.GetPV(), 2.5f);
}

TEST_F(FLxxxEngineTest, ClearingTheBlockEmptiesTheFamilyValues)
{
    THART_VtlFLxxxMeasBlock& block = *Engine->MeasBlockFL();
    ASSERT_TRUE(Engine->RdDevVar_Vol());
    // The block is filled first, since clearing one that is already empty would prove nothing.
    ASSERT_EQ(Reply(Volume128()), TComError::cerr_OK);
    block.ClearValues();
    EXPECT_EQ(block.TempValue(), 0);
    EXPECT_EQ(block.SensPRange(), 0);
    EXPECT_TRUE(block.TempUnit().isEmpty());
    EXPECT_EQ(block.TempUnitCode(), 0);
    EXPECT_EQ(block.GetPV(), 0);
}

TEST_F(FLxxxEngineTest, ThePasswordBatchEntersWritesAndLeaves)
{
    Engine->PreparePasswordWriteBatch();
    QList<uint16_t> sent;
    for (const TBatchListItem& step : Engine->BatchList()) {
        // Running a step builds its request over the previous one, so the command is noted
        // straight after each step. No replies are needed to walk the list.
        ASSERT_TRUE(step.QueryFnc());
        sent << LastRequestCommand();
    }
    // The order matters: 139 does the writing and must stand between the two 130 requests that
    // open and close the mode.
    EXPECT_EQ(sent, QList<uint16_t>({ 130, 139, 130 }));
}
