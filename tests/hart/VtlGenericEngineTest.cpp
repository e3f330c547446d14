// The maker's engine without a line: the exact frame of every builder of the maker's commands, builders
// that refuse, canned replies and the fields they fill, replies too short to take, status-word tests,
// progress texts and the reset.

#include "GenericEngineFixture.h"
#include "VtlEngineFixture.h"

#include "SimFrame.h"

#include "hart/THART_VtlGenericMeasBlock.h"
#include "params/TVMTHolder.h"

#include <gtest/gtest.h>

#include <limits>

#include <functional>

namespace {

// The engine's long address for the fixture's device: 97 is maker 151, 62 the type byte, and the
// last three bytes are the device ID 0x123456. A new device ID therefore changes only those three
// bytes.
const QByteArray Address = Hex("97 62 12 34 56");

// Error word, then status word, big-endian.
QByteArray ES(uint16_t Error, uint16_t Status)
{
    // ES(0, 0x0011) gives the bytes 00 00 00 11. Most maker's replies below begin with these four
    // bytes; the password reply carries them behind its echo instead.
    QByteArray bytes;
    hartsim::PutU16(bytes, Error);
    hartsim::PutU16(bytes, Status);
    return bytes;
}

// A reply from the address the engine holds now (which command 140 has already moved on).
QByteArray ReplyFromCurrentAddress(const THART_Generic& Engine, const QByteArray& Data)
{
    hartsim::SimReplyFrame reply;
    reply.LongFrame = true;
    const auto& bytes = Engine.GetLaddress().LAddressBytes;
    // This constructor copies the bytes, so the masking below changes the reply's address and not
    // the engine's own.
    reply.LongAddress = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    // Only the low six bits of the first byte belong to the address, so 0x97 becomes 0x17. HART
    // uses the two upper bits for the master and burst flags.
    reply.LongAddress[0] = static_cast<char>(reply.LongAddress[0] & 0x3F);
    // The command comes from the last built request, so a request must have been built before this
    // helper is called.
    reply.Command = static_cast<uint8_t>(Engine.CmdTransmitted());
    reply.Data = Data;
    return hartsim::EncodeSimReply(reply);
}

// GoogleTest makes a new fixture object for each test, so every test starts with a fresh engine
// and an empty list of changes. Tests that need other tables, passwords or modes set them up
// themselves.
class VtlGenericEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The identity has to be in place before a test builds a request: with a device ID of 0
        // the builders refuse.
        Engine->SetDeviceIDData(Hart5Device());
        // Records the command of each change the engine reports, in order. Tests use the list to
        // tell a reply that was taken from one that was refused, which adds nothing.
        Engine->OnChange = [this](TObject*, uint8_t Command) { Changes.append(Command); };
    }
    // Sends what Build built and answers it with Data.
    TComError Answer(const std::function<bool()>& Build, const QByteArray& Data)
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. A refused
        // build is therefore reported, but Process still runs. The build must come first, since
        // the reply is made from the engine as the request left it.
        EXPECT_TRUE(Build());
        return Engine->Process(ReplyTo(*Engine, Data));
    }
    void AddVMTRows(std::initializer_list<std::pair<float, float>> Rows)
    {
        // The order of the rows sets their pair numbers: the first row added is pair 1 on the wire
        // and item 0 in the table.
        for (const auto& [input, output] : Rows)
            Engine->VMTTable()->AddNewItem(QString(), input, output);
    }

    TOwnedObject<TestVtlEngine> Engine = NewVtlEngine();
    QList<uint8_t> Changes;
};

} // namespace

TEST_F(VtlGenericEngineTest, CreatedAsAMakersDevice)
{
    auto engine = NewVtlEngine();
    EXPECT_EQ(engine->GetClassName(), "HART_VtlGeneric");
    EXPECT_EQ(engine->DeviceIdentData()->GetFactoryID(), 151);
    EXPECT_NE(engine->GetMeasBlock(), nullptr);
    // With -1 no key parameter is chosen, and RdSpecP00Param refuses until SetP00NumberID names
    // one.
    EXPECT_EQ(engine->GetP00NumberID(), -1);
    EXPECT_EQ(engine->VMTTable()->GetTableMaxSize(), 32);
    EXPECT_EQ(engine->VMTTable()->GetTableSize(), 0);
    EXPECT_EQ(engine->VMTTable()->GetInputDimStr(), "m");
    EXPECT_EQ(engine->VMTTable()->GetOutputDimStr(), "m3");
    EXPECT_EQ(engine->GetUserRemoteModeSettings(), TRemoteModeEnTypes { TRemoteModeEnType::tRemMEnT_NormalMode });
    EXPECT_TRUE(engine->EnabledReadPollingParametersAtPolling());
    EXPECT_NE(engine->PollingParameterHolder(), nullptr);
    // 255 stands for "no answer yet": the state returns to it with each new reset request and
    // changes only when a reply brings a state byte.
    EXPECT_EQ(engine->GetFactoryResetState(), 255);
    EXPECT_EQ(engine->AccessCodes().DevIDAccessCode, VtlAccessCodes().DevIDAccessCode);

    // The program-wide access codes reach engines made afterwards.
    const TVtlAccessCodes before = VtlAccessCodes();
    SetVtlAccessCodes({ 0x1111, 0x2222 });
    auto later = NewVtlEngine();
    // Restoring the codes before the checks also shows that the engine keeps the values it was
    // made with: it still holds 0x1111 after the shared codes have changed back.
    SetVtlAccessCodes(before);
    EXPECT_EQ(later->AccessCodes().DevIDAccessCode, 0x1111);
    EXPECT_EQ(later->AccessCodes().FactoryResetAccessCode, 0x2222);
}

TEST_F(VtlGenericEngineTest, EveryBuilderEmitsItsExactFrame)
{
    THART_VtlGeneric& e = *Engine;
    // Passwords go out as packed decimal digits, two to a byte: 4321 is sent as 43 21, not as the
    // binary value 0x10E1.
    e.SetPassword(4321);
    e.SetNewPassword(9876);
    e.SetParam(7, 1.5);
    // Makes parameter 0 the key parameter, which is why RdSpecP00Param sends the number 00 below.
    e.SetP00NumberID(0);
    // Two rows make pair 2 the last one that can be written. The closing item takes the number
    // after it, 3, with both values zero.
    AddVMTRows({ { 1.0f, 10.0f }, { 2.0f, 20.0f } });
    // The arguments stand in the opposite order to the frame: command 151 sends 2.0 (40 00 00 00)
    // first and then 4.0 (40 80 00 00).
    e.SetSensorCalibItem(2, 4.0f, 2.0f);

    struct Case {
        uint8_t Command;
        std::function<bool()> Build;
        const char* Data;
    };
    // The lambdas hold the engine by reference and run one after the other, so all rows use the
    // values set above. In command 151 the flag sets the top bit of the item number: item 2 goes
    // as 02 without it and as 82 with it. Item 10 is folded into the eight slots, 10 - 8 = 2.
    const Case cases[] = {
        { 128, [&] { return e.RdDevVar_Vol(); }, "" },
        { 129, [&] { return e.RdDevVar_Flow(); }, "" },
        { 130, [&] { return e.EnterExit(1234, 1); }, "12 34 01" },
        { 130, [&] { return e.EnterRemote(); }, "43 21 01" },
        { 130, [&] { return e.ExitRemote(); }, "43 21 00" },
        { 130, [&] { return e.CancelRemote(); }, "43 21 02" },
        { 130, [&] { return e.EnterFactCalMode(); }, "43 21 55" },
        { 130, [&] { return e.EnterSensCalMode(); }, "43 21 AA" },
        { 130, [&] { return e.EnterDiagMode(); }, "43 21 AA" },
        { 131, [&] { return e.RdParam(5); }, "05" },
        { 131, [&] { return e.RdSpecP00Param(); }, "00" },
        { 132, [&] { return e.WrParam(7); }, "07 3F C0 00 00" },
        { 133, [&] { return e.RdVMTPair(0); }, "00" },
        { 133, [&] { return e.RdVMTPair(3); }, "03" },
        { 134, [&] { return e.WrVMTPair(2); }, "02 40 00 00 00 41 A0 00 00" },
        { 134, [&] { return e.WrVMTZeroItem(); }, "03 00 00 00 00 00 00 00 00" },
        { 135, [&] { return e.LdDefault(2); }, "02" },
        { 139, [&] { return e.WritePassword(); }, "98 76" },
        { 150, [&] { return e.RdSensCalTableItem(3); }, "03" },
        { 151, [&] { return e.WrSensCalTableItem(2, false); }, "02 40 00 00 00 40 80 00 00" },
        { 151, [&] { return e.WrSensCalTableItem(2, true); }, "82 40 00 00 00 40 80 00 00" },
        // Command 151 reaches items 0 to 7: item 10 is slot 2, number and values alike.
        { 151, [&] { return e.WrSensCalTableItem(10, false); }, "02 40 00 00 00 40 80 00 00" },
        { 152, [&] { return e.DelSensCalTableItem(RestoreSensCalTable); }, "FF" },
        { 153, [&] { return e.ClearSensorInfo(ClearSensorInfo_FirstCalib); }, "01" },
        { 191, [&] { return e.FactoryReset(0xA5C3, 3); }, "03 A5 C3" },
    };
    for (const Case& c : cases) {
        // Stops at a refused build, because the engine would still hold the previous row's frame
        // and the comparison below would report a misleading difference.
        ASSERT_TRUE(c.Build()) << "command " << int(c.Command) << " " << c.Data;
        // Compared as spaced hex text so that a failure shows both frames byte by byte.
        EXPECT_EQ(e.GetOutgoingFrame().toHex(' '), LongFrame(Address, c.Command, Hex(c.Data)).toHex(' '))
            << "command " << int(c.Command) << " " << c.Data;
        EXPECT_EQ(e.CmdTransmitted(), c.Command);
    }
}

TEST_F(VtlGenericEngineTest, DeviceIDWriteGoesToTheOldAddressAndMovesTheEngine)
{
    // The frame is built with the address valid before the call, and the engine then takes the new
    // ID at once, without waiting for a reply. That is why a reply to this command has to be made
    // from the new address.
    ASSERT_TRUE(Engine->WriteVtlDevIDCmd140(0x5A17, 0xABCDEF));
    EXPECT_EQ(Engine->GetOutgoingFrame(), LongFrame(Address, 140, Hex("5A 17 AB CD EF")));
    EXPECT_EQ(Engine->GetNewDeviceDevID(), 0xABCDEFu);
    EXPECT_EQ(Engine->DeviceIdentData()->GetDevID(), 0xABCDEFu);
    EXPECT_EQ(Engine->GetLaddress().ToHex(), "9762ABCDEF");

    // Without an access code only the ID goes; the fixed form sends the engine's code.
    ASSERT_TRUE(Engine->WriteVtlDevIDCmd140(0, 0x010203));
    // Sent to AB CD EF, the ID the previous call moved the engine to, although no device ever
    // answered. The data is three bytes long here instead of five.
    EXPECT_EQ(Engine->GetOutgoingFrame(), LongFrame(Hex("97 62 AB CD EF"), 140, Hex("01 02 03")));
    Engine->SetAccessCodes({ 0x0BAD, 0x0F00 });
    // Takes no arguments: the ID sent is the one the engine already holds, 0x010203, and the code
    // is the first of the pair just set, 0x0BAD. Address and data therefore name the same ID.
    ASSERT_TRUE(Engine->WriteVtlDevIDWithAccessCode());
    EXPECT_EQ(Engine->GetOutgoingFrame(), LongFrame(Hex("97 62 01 02 03"), 140, Hex("0B AD 01 02 03")));
}

TEST_F(VtlGenericEngineTest, RefusedBuildersLeaveFrameAndFields)
{
    ASSERT_TRUE(Engine->RdDevVar_Vol());
    // The last good frame, kept as the reference: each refused builder below must leave it as the
    // outgoing frame.
    const QByteArray frame = Engine->GetOutgoingFrame();
    // One row makes pair 1 valid and pair 2 the first missing one. The row is added after the
    // frame was taken, since filling the table sends nothing.
    AddVMTRows({ { 1.0f, 10.0f } });
    // P101 is the last parameter, so 102 is the nearest number outside. Pair 0 can be read, where
    // it asks for the table size, but it cannot be written.
    const std::pair<const char*, std::function<bool()>> cases[] = {
        { "parameter above P101", [&] { return Engine->RdParam(102); } },
        { "write above P101", [&] { return Engine->WrParam(102); } },
        { "no key parameter", [&] { return Engine->RdSpecP00Param(); } },
        { "pair 0", [&] { return Engine->WrVMTPair(0); } },
        { "missing row", [&] { return Engine->WrVMTPair(2); } },
    };
    for (const auto& [name, build] : cases) {
        EXPECT_FALSE(build()) << name;
        EXPECT_EQ(Engine->GetOutgoingFrame(), frame) << name;
    }
    // The closing item would need number 2, one behind the single row, and a table limited to one
    // row has no place for it.
    Engine->VMTTable()->SetTableMaxSize(1);
    EXPECT_FALSE(Engine->WrVMTZeroItem());

    // The request guard: a device ID of 0 stops every builder before it records anything.
    TDevice zero = Hart5Device();
    zero.DevID = 0;
    Engine->SetDeviceIDData(zero);
    // 85 is 0x55, the mode byte of factory calibration. A refused request must not record it, or
    // later command names and exit handling would follow a mode that was never asked for.
    EXPECT_FALSE(Engine->EnterExit(1234, 85));
    EXPECT_EQ(Engine->GetAktRemoteModeIndex(), 0);
    // This builder normally moves the engine to the new ID straight away, so the ID still being 0
    // shows that the guard comes before that step.
    EXPECT_FALSE(Engine->WriteVtlDevIDCmd140(0, 0x777777));
    EXPECT_EQ(Engine->DeviceIdentData()->GetDevID(), 0u);
    EXPECT_FALSE(Engine->FactoryReset(1, 0));
    EXPECT_EQ(Engine->GetOutgoingFrame(), frame);
}

// No request carries a value no single holds: a parameter, table row or calibration point that is NaN, an
// infinity or beyond a single's range is refused where the request is built, and nothing goes out.
TEST_F(VtlGenericEngineTest, NoRequestCarriesAValueNoSingleHolds)
{
    ASSERT_TRUE(Engine->RdDevVar_Vol());
    const QByteArray frame = Engine->GetOutgoingFrame();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 1e39 is finite as a double but lies above the largest single, about 3.4e38, so a test for
    // NaN and infinity on the double alone would let it through.
    for (const double bad : { nan, inf, -inf, 1e39 }) {
        Engine->SetParam(7, bad);
        EXPECT_FALSE(Engine->WrParam(7)) << bad;
        // Without emptying the table the rows would pile up, and pair 2 would still be the bad
        // value of the first round.
        Engine->VMTTable()->DelAllItems();
        AddVMTRows({ { 1.0f, 10.0f }, { 2.0f, static_cast<float>(bad) } });
        EXPECT_FALSE(Engine->WrVMTPair(2)) << bad;
        EXPECT_TRUE(Engine->WrVMTPair(1)) << "a sound row still goes";
        // Asked again after the good row, so that a successful request in between does not let the
        // bad row through.
        EXPECT_FALSE(Engine->WrVMTPair(2)) << bad;
        // The bad value is the first argument, which is the second value of the frame, so the
        // check has to cover more than the first value sent.
        Engine->SetSensorCalibItem(2, static_cast<float>(bad), 2.0f);
        EXPECT_FALSE(Engine->WrSensCalTableItem(2, false)) << bad;
        // Writing pair 1 has replaced the outgoing frame, so the reference request is built anew
        // before the comparison.
        ASSERT_TRUE(Engine->RdDevVar_Vol());
        EXPECT_EQ(Engine->GetOutgoingFrame(), frame) << bad;
    }
    // The largest single still goes.
    Engine->SetParam(7, std::numeric_limits<float>::max());
    EXPECT_TRUE(Engine->WrParam(7));
}

TEST_F(VtlGenericEngineTest, ParameterReplyTakesAnIntegerOrASingleByAttribute)
{
    struct Case {
        const char* Name;
        const char* Reply; // after the error and status words: number, attribute, unit, value
        double Value;
        uint8_t Attrib;
    };
    // In the first row attribute 11 hex is 17, so 00 00 01 00 is read as the integer 256; with
    // attribute 2 the bytes 3F 80 00 00 are the single 1.0. The last row needs the value kept as a
    // double, since a single would round 4294967295 to 4294967296.
    const Case cases[] = {
        { "attribute 17 is an integer", "05 11 2D 00 00 01 00", 256.0, 17 },
        { "attribute 2 is a single", "05 02 2D 3F 80 00 00", 1.0, 2 },
        { "a large integer stays whole", "05 11 2D FF FF FF FF", 4294967295.0, 17 },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Answer([&] { return Engine->RdParam(5); }, ES(0, 0x0011) + Hex(c.Reply)), TComError::cerr_OK)
            << c.Name;
        const THART_VtlGenericParamItem row = Engine->GetParam(5);
        EXPECT_EQ(row.Value, c.Value) << c.Name;
        EXPECT_EQ(row.Attrib, c.Attrib) << c.Name;
        EXPECT_EQ(row.Dim, "m") << c.Name;
        // The reply's unit byte 2D is 45, stored as the code and also as the text "m".
        EXPECT_EQ(row.DimCode, 45) << c.Name;
        EXPECT_EQ(row.Status, "OK!") << c.Name;
    }
    EXPECT_EQ(Engine->ErrStat(), (THART_ERRSTAT { 0, 0x0011 }));
    // One entry for each reply taken; building the requests adds none.
    EXPECT_EQ(Changes, QList<uint8_t>({ 131, 131, 131 }));

    // A write's reply fills the row the same way.
    Engine->SetParam(9, 2.5);
    ASSERT_EQ(Answer([&] { return Engine->WrParam(9); }, ES(0, 0) + Hex("09 02 2D 40 20 00 00")), TComError::cerr_OK);
    EXPECT_EQ(Engine->GetParam(9).Value, 2.5);
}

TEST_F(VtlGenericEngineTest, ShortOrForeignParameterRepliesStoreOnlyWhatTheyMay)
{
    // A value unlike the 1.0 in the replies, so that an unwanted store would show.
    Engine->SetParam(5, 7.0);
    // Ten data bytes: refused; the row keeps its value but shows the reply's status text.
    ASSERT_EQ(
        Answer([&] { return Engine->RdParam(5); }, ES(0, 0) + Hex("05 02 2D 3F 80 00")), TComError::cerr_UNKOWNCMD);
    EXPECT_EQ(Engine->GetParam(5).Value, 7.0);
    EXPECT_EQ(Engine->GetParam(5).Status, "OK!");
    EXPECT_TRUE(Changes.isEmpty());
    // A reply naming a number outside the table is taken but stores no value.
    ASSERT_EQ(Answer([&] { return Engine->RdParam(5); }, ES(0, 0) + Hex("66 02 2D 3F 80 00 00")), TComError::cerr_OK);
    EXPECT_EQ(Engine->GetParam(5).Value, 7.0);
}

TEST_F(VtlGenericEngineTest, KeyParameterReadGoesToItsOwnItem)
{
    Engine->SetP00NumberID(0);
    // Differs from the 5.0 in the reply, so the checks can tell the table row from the separate
    // key item.
    Engine->SetParam(0, 3.0);
    ASSERT_EQ(
        Answer([&] { return Engine->RdSpecP00Param(); }, ES(0, 0) + Hex("00 05 39 40 A0 00 00")), TComError::cerr_OK);
    EXPECT_EQ(Engine->GetSpecP00ParamItem().Value, 5.0);
    EXPECT_EQ(Engine->GetSpecP00ParamItem().Dim, "%");
    EXPECT_TRUE(Engine->GetSpecP00ParamItem().Checked);
    EXPECT_EQ(Engine->GetParam(0).Value, 3.0); // the table keeps what the user wants to write
    // Only the value is kept apart: the attribute from the reply reaches the table row as well.
    EXPECT_EQ(Engine->GetParam(0).Attrib, 5);

    // An ordinary read of the same parameter goes to the table again.
    ASSERT_EQ(Answer([&] { return Engine->RdParam(0); }, ES(0, 0) + Hex("00 05 39 40 C0 00 00")), TComError::cerr_OK);
    // The ordinary read clears the mark on the key item but leaves its value, so 5.0 is still
    // there and Checked tells whether it belongs to the latest read.
    EXPECT_FALSE(Engine->GetSpecP00ParamItem().Checked);
    EXPECT_EQ(Engine->GetParam(0).Value, 6.0);
    EXPECT_EQ(Engine->GetSpecP00ParamItem().Value, 5.0);
}

TEST_F(VtlGenericEngineTest, MeasuredValueReplies)
{
    // 128: PV in m, level in ft, level percent, current.
    const QByteArray vol = ES(0x0000, 0x0081) + Hex("2D") + FloatBytes(1.5f) + Hex("2C") + FloatBytes(4.25f)
        + FloatBytes(42.5f) + FloatBytes(12.5f);
    ASSERT_EQ(Answer([&] { return Engine->RdDevVar_Vol(); }, vol), TComError::cerr_OK);
    // The reference stays in use across the replies below, because the engine fills this same
    // block each time.
    const THART_VtlGenericMeasBlock& block = *Engine->GetMeasBlock();
    EXPECT_TRUE(block.GetValid());
    EXPECT_EQ(block.es(), (THART_ERRSTAT { 0, 0x0081 }));
    EXPECT_FLOAT_EQ(block.GetPV(), 1.5f);
    EXPECT_EQ(block.GetPVUnit(), "m");
    EXPECT_TRUE(block.GetPV_Valid());
    EXPECT_FLOAT_EQ(block.GetLEV(), 4.25f);
    EXPECT_EQ(block.GetLEVunit(), "ft");
    EXPECT_FLOAT_EQ(block.GetSV(), 4.25f); // the level is shown as SV
    EXPECT_FLOAT_EQ(block.GetLEVpercent(), 42.5f);
    EXPECT_FLOAT_EQ(block.GetCurrent(), 12.5f);
    EXPECT_TRUE(block.GetRelayState());

    // 129: totalisers; a NaN PV is stored as 0 and marked.
    const QByteArray flow = ES(0x0001, 0) + Hex("2D 7F C0 00 00 2D") + FloatBytes(2.0f) + Hex("2B") + FloatBytes(100.5f)
        + FloatBytes(7.0f);
    ASSERT_EQ(Answer([&] { return Engine->RdDevVar_Flow(); }, flow), TComError::cerr_OK);
    EXPECT_DOUBLE_EQ(block.GetTOT1(), 100.5);
    EXPECT_DOUBLE_EQ(block.GetTOT2(), 7.0);
    EXPECT_EQ(block.GetTOTunit(), "CuMtr");
    EXPECT_FLOAT_EQ(block.GetPV(), 0.0f);
    // The stored 0.0 looks like a real measurement, so a reader of the block must ask for validity
    // and not judge by the value.
    EXPECT_FALSE(block.PV_UserValidNotNAN());
    EXPECT_FALSE(block.GetPV_Valid());
    EXPECT_EQ(Changes, QList<uint8_t>({ 128, 129 }));

    // One byte short of each minimum: refused, nothing stored.
    EXPECT_EQ(Answer([&] { return Engine->RdDevVar_Vol(); }, vol.left(21)), TComError::cerr_UNKOWNCMD);
    EXPECT_EQ(Answer([&] { return Engine->RdDevVar_Flow(); }, flow.left(22)), TComError::cerr_UNKOWNCMD);
    // 2.0 is the level of the flow reply. Had the shortened volume reply been stored in part, 4.25
    // would stand here again.
    EXPECT_FLOAT_EQ(block.GetLEV(), 2.0f);
    EXPECT_EQ(Changes.size(), 2);
}

TEST_F(VtlGenericEngineTest, RemoteModeReplyReportsWhetherTheDeviceIsUnlocked)
{
    QList<bool> answers;
    Engine->OnEnterSuccess = [&](TObject* Sender, bool Ok) {
        EXPECT_EQ(Sender, Engine.get());
        answers << Ok;
    };
    // Status 0x0010 is the remote mode bit and gives true. The next reply carries 0x0040, the
    // password bit, without it and gives false, though both replies are taken with cerr_OK.
    ASSERT_EQ(Answer([&] { return Engine->EnterRemote(); }, ES(0, 0x0010)), TComError::cerr_OK);
    ASSERT_EQ(Answer([&] { return Engine->EnterRemote(); }, ES(0, 0x0040)), TComError::cerr_OK);
    EXPECT_EQ(answers, QList<bool>({ true, false }));
    EXPECT_TRUE(Engine->DeviceIsLocked());
    // Three bytes cannot hold both words, so the reply is refused and the callback is not called,
    // not even with false.
    EXPECT_EQ(Answer([&] { return Engine->EnterRemote(); }, Hex("00 00 00")), TComError::cerr_UNKOWNCMD);
    EXPECT_EQ(answers.size(), 2);
}

TEST_F(VtlGenericEngineTest, StatusWordTests)
{
    struct Case {
        uint16_t Error, Status;
        // One character for each test, in the order of the list that builds the string below. The
        // two must be changed together.
        const char* Expected; // manual, remote, simulation, password, user lock, factory lock, diag, cal, calOK
    };
    // Each single-bit row turns on exactly one test, which shows that no two tests share a bit.
    // The last character is 1 while the calibration is in order, so it starts at 1 and drops only
    // in the last row.
    const Case cases[] = {
        { 0x0000, 0x0000, "000000001" },
        { 0x0000, 0x0008, "100000001" },
        { 0x0000, 0x0010, "010000001" },
        { 0x0000, 0x0020, "001000001" },
        { 0x0000, 0x0040, "000100001" },
        { 0x0000, 0x0100, "000010001" },
        { 0x0000, 0x0200, "000001001" },
        { 0x0000, 0x0800, "000000101" },
        { 0x0000, 0x2000, "000000011" },
        { 0x8000, 0xFFFF, "111111110" },
    };
    for (const Case& c : cases) {
        // Command 135 is used because its reply is taken with nothing but the two words, so each
        // row changes only the error and status.
        ASSERT_EQ(Answer([&] { return Engine->LdDefault(0); }, ES(c.Error, c.Status)), TComError::cerr_OK);
        const THART_VtlGeneric& e = *Engine;
        QString bits;
        for (bool b : { e.DeviceIsManualMode(), e.DeviceIsRemoteMode(), e.SimulationIsActive(), e.UserPSWIsPresent(),
                 e.DeviceIsUserLocked(), e.DeviceIsFactLocked(), e.DeviceIsDiagMode(), e.DeviceIsCalMode(),
                 e.DeviceCalibratingStatetOK() })
            bits += b ? '1' : '0';
        EXPECT_EQ(bits, c.Expected) << std::hex << c.Status;
        // Locked means that the password bit is set; the user and factory lock bits do not count
        // here.
        EXPECT_EQ(e.DeviceIsLocked(), e.UserPSWIsPresent());
    }
}

TEST_F(VtlGenericEngineTest, LevelToVolumePairReplies)
{
    // Ten bytes: input unit and value, then output unit and value. With the status words, the
    // table size and the pair number a whole reply has 16.
    const QByteArray pair = Hex("2D") + FloatBytes(1.25f) + Hex("2B") + FloatBytes(8.5f);
    // Pair 0 gives the size only.
    ASSERT_EQ(Answer([&] { return Engine->RdVMTPair(0); }, ES(0, 0) + Hex("03 00") + pair), TComError::cerr_OK);
    TVMTHolder& table = *Engine->VMTTable();
    EXPECT_EQ(table.GetTableSize(), 3);
    EXPECT_TRUE(table.GetValid());
    EXPECT_FALSE(table.GetItem(0)->GetValueOkValid());

    ASSERT_EQ(Answer([&] { return Engine->RdVMTPair(2); }, ES(0, 0) + Hex("03 02") + pair), TComError::cerr_OK);
    // Pair 2 on the wire is item 1 here, because pairs count from 1 and items from 0.
    const TVMTItem& row = *table.GetItem(1);
    EXPECT_FLOAT_EQ(row.GetInputValue(), 1.25f);
    EXPECT_FLOAT_EQ(row.GetOutputValue(), 8.5f);
    EXPECT_EQ(row.GetInputDimStr(), "m");
    EXPECT_EQ(row.GetOutputDimStr(), "CuMtr");
    EXPECT_EQ(row.GetStatus(), "OK!");
    EXPECT_TRUE(row.GetValueOkValid());

    // A device reporting more pairs than the table holds: the table takes as many as it can.
    ASSERT_EQ(Answer([&] { return Engine->RdVMTPair(0); }, ES(0, 0) + Hex("28 00") + pair), TComError::cerr_OK);
    EXPECT_EQ(table.GetTableSize(), 32);

    // A write's reply updates the row only while the table is at least as long as the device's.
    table.SetTableSize(2);
    ASSERT_TRUE(table.UpdateItem(0, 1.0f, "m", 2.0f, "m3", QString()));
    const QByteArray echo = Hex("2D") + FloatBytes(9.0f) + Hex("2B") + FloatBytes(9.5f);
    // The device reports 5 pairs against 2 rows here, so the values 9.0 and 9.5 are not stored
    // even though the reply is taken.
    ASSERT_EQ(Answer([&] { return Engine->WrVMTPair(1); }, ES(0, 0) + Hex("05 01") + echo), TComError::cerr_OK);
    EXPECT_FLOAT_EQ(table.GetItem(0)->GetInputValue(), 1.0f);
    ASSERT_EQ(Answer([&] { return Engine->WrVMTPair(1); }, ES(0, 0) + Hex("02 01") + echo), TComError::cerr_OK);
    EXPECT_FLOAT_EQ(table.GetItem(0)->GetInputValue(), 9.0f);
    // Neither write reply resized the table, not even the one that reported 5 pairs.
    EXPECT_EQ(table.GetTableSize(), 2);

    // Nine bytes of the pair make a reply of 15, one short of the whole.
    EXPECT_EQ(Answer([&] { return Engine->RdVMTPair(1); }, ES(0, 0) + Hex("03 01") + pair.left(9)),
        TComError::cerr_UNKOWNCMD);
}

TEST_F(VtlGenericEngineTest, PasswordReplyTakesItsWordsOnlyWhenTheyCame)
{
    Engine->SetPassword(1111);
    Engine->SetNewPassword(2222);
    // The device's error word refuses the new password.
    ASSERT_EQ(Answer([&] { return Engine->WritePassword(); }, Hex("22 22") + ES(0x0004, 0x0010)), TComError::cerr_OK);
    EXPECT_EQ(Engine->ErrStat(), (THART_ERRSTAT { 0x0004, 0x0010 }));
    EXPECT_EQ(Engine->GetPassword(), 1111);
    // Four data bytes: taken, but they do not hold both words behind the echo, so nothing changes.
    ASSERT_EQ(Answer([&] { return Engine->WritePassword(); }, Hex("22 22 00 00")), TComError::cerr_OK);
    // The words are still those of the previous reply: four bytes hold the echo and only one word,
    // so nothing is read from them.
    EXPECT_EQ(Engine->ErrStat(), (THART_ERRSTAT { 0x0004, 0x0010 }));
    EXPECT_EQ(Engine->GetPassword(), 1111);
    EXPECT_EQ(Answer([&] { return Engine->WritePassword(); }, Hex("22 22 00")), TComError::cerr_UNKOWNCMD);
    // Confirmed: the new password is the one to enter with.
    ASSERT_EQ(Answer([&] { return Engine->WritePassword(); }, Hex("22 22") + ES(0, 0x0010)), TComError::cerr_OK);
    EXPECT_EQ(Engine->GetPassword(), 2222);
}

TEST_F(VtlGenericEngineTest, DeviceIDReplyOnlyWhereTheDeviceTakesIt)
{
    // The engine of this class does not take command 140 replies.
    ASSERT_TRUE(Engine->WriteVtlDevIDCmd140(0, 0x000042));
    // Building the request has already moved the engine to ID 0x000042, so the reply must carry
    // that address.
    EXPECT_EQ(Engine->Process(ReplyFromCurrentAddress(*Engine, ES(0, 0) + Hex("00 00 42"))), TComError::cerr_UNKOWNCMD);

    Engine->Supports140 = true;
    struct Case {
        const char* Name;
        uint32_t Written;
        const char* ReplyID;
        uint32_t Expected;
    };
    const Case cases[] = {
        { "the written ID", 0x111111, "11 11 11", 0x111111 },
        { "another ID than written", 0x222222, "33 33 33", 0x222222 },
        { "written 0, the reply's ID is taken", 0x000000, "44 44 44", 0x444444 },
    };
    // Switched on for the last row, which writes ID 0 and so leaves the engine at device ID 0
    // until the reply names one.
    Engine->SetDevIDIsPossibleZeroModeOn(true);
    for (const Case& c : cases) {
        ASSERT_TRUE(Engine->WriteVtlDevIDCmd140(0, c.Written)) << c.Name;
        ASSERT_EQ(Engine->Process(ReplyFromCurrentAddress(*Engine, ES(0, 0) + Hex(c.ReplyID))), TComError::cerr_OK)
            << c.Name;
        EXPECT_EQ(Engine->DeviceIdentData()->GetDevID(), c.Expected) << c.Name;
        // The address is checked along with the identity, since both have to carry the same ID for
        // the next request to reach the device.
        EXPECT_EQ(Engine->GetLaddress().DeviceID(), c.Expected) << c.Name;
    }
}

TEST_F(VtlGenericEngineTest, SensorTableRepliesStayInsideTheSlots)
{
    // Fourteen bytes: unit, two values, then the extra unit and its value. A whole reply has 4 + 2
    // + 14 = 20 bytes.
    const QByteArray point = Hex("2D") + FloatBytes(1.0f) + FloatBytes(1.1f) + Hex("20") + FloatBytes(21.0f);
    ASSERT_EQ(
        Answer([&] { return Engine->RdSensCalTableItem(3); }, ES(0, 0) + Hex("0D 03") + point), TComError::cerr_OK);
    uint8_t total = 0;
    THART_VtlGenSENSItem item;
    ASSERT_TRUE(Engine->GetSensorCalibItem(3, total, item));
    // 0D hex is 13. The total is what the device reports and may exceed the eight slots kept here,
    // so it must not serve as a loop limit over Items.
    EXPECT_EQ(total, 13);
    EXPECT_EQ(item.Index, 3);
    EXPECT_EQ(item.Dim, "m");
    EXPECT_FLOAT_EQ(item.UnCal, 1.0f);
    EXPECT_FLOAT_EQ(item.Output, 1.1f);
    EXPECT_EQ(item.ExtraDim, "degC");
    EXPECT_FLOAT_EQ(item.Extra, 21.0f);
    EXPECT_EQ(item.Status, "OK!");

    // Item 12 of a device reporting 13: Total is taken, no slot is touched.
    const TVTL_SENSOR_Block before = Engine->SensorTable();
    ASSERT_EQ(
        Answer([&] { return Engine->RdSensCalTableItem(12); }, ES(0, 0) + Hex("0E 0C") + point), TComError::cerr_OK);
    EXPECT_EQ(Engine->SensorTable().Total, 14);
    // Reads do not fold the number as the write builder does: 12 would fold to slot 4, and storing
    // there would overwrite another item's point.
    for (int i = 0; i < VtlSensorTableSlots; ++i)
        EXPECT_FLOAT_EQ(Engine->SensorTable().Items[i].UnCal, before.Items[i].UnCal) << i;
    EXPECT_FALSE(Engine->GetSensorCalibItem(11, total, item));
    // Slots run from 0 to 7, so 8 is the first number refused.
    EXPECT_FALSE(Engine->SetSensorCalibItem(8, 1.0f, 1.0f));

    // The reply 05 04 means five items in all and new index 4. The index goes into slot 1, the one
    // the request named, and not into slot 4.
    ASSERT_EQ(
        Answer([&] { return Engine->WrSensCalTableItem(1, true); }, ES(0, 0x2000) + Hex("05 04")), TComError::cerr_OK);
    EXPECT_EQ(Engine->LastRDWRNewIndex(), 4);
    EXPECT_EQ(Engine->SensorTable().Items[1].Index, 4);
    EXPECT_EQ(Engine->SensorTable().Total, 5);
    // A delete reply carries only the new total behind the status words.
    ASSERT_EQ(Answer([&] { return Engine->DelSensCalTableItem(0); }, ES(0, 0) + Hex("04")), TComError::cerr_OK);
    EXPECT_EQ(Engine->SensorTable().Total, 4);
    // Thirteen of the point's fourteen bytes: one short, so the reply is refused.
    EXPECT_EQ(Answer([&] { return Engine->RdSensCalTableItem(0); }, ES(0, 0) + Hex("04 00") + point.left(13)),
        TComError::cerr_UNKOWNCMD);
}

TEST_F(VtlGenericEngineTest, FactoryResetStateWaitsForTheReply)
{
    ASSERT_TRUE(Engine->FactoryReset(0xA5C3, 0));
    EXPECT_EQ(Engine->GetFactoryResetState(), 255);
    ASSERT_EQ(Engine->Process(ReplyTo(*Engine, ES(0, 0) + Hex("03"))), TComError::cerr_OK);
    EXPECT_EQ(Engine->GetFactoryResetState(), 3);
    EXPECT_EQ(Engine->FactoryResetSecurityLevel(), 3);
    // The second request drops the old state 3 at once, so a result from an earlier reset cannot
    // be taken for the answer to this one.
    ASSERT_TRUE(Engine->FactoryReset(0xA5C3, 0));
    EXPECT_EQ(Engine->GetFactoryResetState(), 255);
    // The state byte is missing, so the reply is refused and the state stays at 255.
    EXPECT_EQ(Engine->Process(ReplyTo(*Engine, ES(0, 0))), TComError::cerr_UNKOWNCMD);
    EXPECT_EQ(Engine->GetFactoryResetState(), 255);
}

TEST_F(VtlGenericEngineTest, UnknownMakersCommandStaysUnknown)
{
    // BuildCommand makes a request for a number without a builder of its own. Sending works, but
    // the reply finds no parser.
    ASSERT_TRUE(Engine->BuildCommand(136));
    EXPECT_EQ(Engine->Process(ReplyTo(*Engine, ES(0, 0) + Hex("00 00 00 00"))), TComError::cerr_UNKOWNCMD);
    // The generic commands still go through the generic parsers.
    EXPECT_EQ(Answer([&] { return Engine->RdPrimaryVariable(); }, Hex("2D") + FloatBytes(2.5f)), TComError::cerr_OK);
    EXPECT_FLOAT_EQ(Engine->GetMeasBlock()->GetPV(), 2.5f);
    // The generic parser reports a message reply of one byte as cerr_SLAVEERROR, whereas the
    // maker's parsers answer a short reply with cerr_UNKOWNCMD.
    EXPECT_EQ(Answer([&] { return Engine->RdMessage(); }, Hex("00")), TComError::cerr_SLAVEERROR);
}

TEST_F(VtlGenericEngineTest, CommandNamesFollowTheRequest)
{
    THART_VtlGeneric& e = *Engine;
    // Five rows give the 05 in the names of the pair commands, which show the table size and then
    // the pair number.
    AddVMTRows({ { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 } });
    struct Case {
        std::function<bool()> Build;
        const char* Name;
    };
    // The order of the rows matters: ExitRemote is named after the mode entered before it, so the
    // same call reads "programming" after EnterRemote and "calibration" after EnterFactCalMode or
    // EnterSensCalMode. Sensor items are shown counted from 1, so index 2 appears as 03, and their
    // total is 00 because no reply has reported one.
    const Case cases[] = {
        { [&] { return e.RdDevVar_Vol(); }, "Read device variable (VOL)" },
        { [&] { return e.RdDevVar_Flow(); }, "Read device variable (Flow)" },
        { [&] { return e.EnterRemote(); }, "Enter remote programming mode..." },
        { [&] { return e.ExitRemote(); }, "Exit remote programming mode..." },
        { [&] { return e.EnterFactCalMode(); }, "Enter remote calibration mode..." },
        { [&] { return e.ExitRemote(); }, "Exit remote calibration mode..." },
        { [&] { return e.EnterSensCalMode(); }, "Enter remote calibration mode..." },
        { [&] { return e.ExitRemote(); }, "Exit remote calibration mode..." },
        { [&] { return e.CancelRemote(); }, "Exit remote programming mode..." },
        { [&] { return e.EnterExit(0, 7); }, "Enter/Exit remote programming mode" },
        { [&] { return e.RdParam(7); }, "Read Parameter (P07)" },
        { [&] { return e.WrParam(52); }, "Write Parameter (P52)" },
        { [&] { return e.RdVMTPair(0); }, "Read single data pair from VM table, read table size..." },
        { [&] { return e.RdVMTPair(3); }, "Read single data pair from VM table (05/03)" },
        { [&] { return e.WrVMTPair(2); }, "Write single data pair to VM table (05/02)" },
        { [&] { return e.WrVMTZeroItem(); }, "Write single data pair to VM table (Closing item)" },
        { [&] { return e.LdDefault(0); }, "Load default..." },
        { [&] { return e.WritePassword(); }, "Set password" },
        { [&] { return e.RdSensCalTableItem(2); }, "Read Sensor Calibration Table (00/03)" },
        { [&] { return e.WrSensCalTableItem(0, false); }, "Write Sensor Calibration Table (00/01)" },
        { [&] { return e.DelSensCalTableItem(1); }, "Delete Sensor Calibration Table Item" },
        { [&] { return e.ClearSensorInfo(0); }, "Clear Sensor Info" },
        { [&] { return e.FactoryReset(0, 0); }, "Perform a Factory Reset" },
        { [&] { return e.WriteVtlDevIDCmd140(0, 0x123456); }, "Write Device ID number" },
        { [&] { return e.RdPrimaryVariable(); }, "Read primary variable" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.Build()) << c.Name;
        EXPECT_EQ(e.GetLastTransmittedCommandNameStr(), c.Name);
    }
    // Looked up by number alone, with no request built. A number without a name gives an empty
    // text, as 171 does.
    EXPECT_EQ(e.GetCommandNameStr(137), "Clear TOT1");
    EXPECT_EQ(e.GetCommandNameStr(149), "Read process value, optimized for FLOW, TOTs in LONG !!!");
    EXPECT_EQ(e.GetCommandNameStr(171), "");
    EXPECT_EQ(e.GetCommandNameStr(46), "Trim DAC span (mA)}");
}

TEST_F(VtlGenericEngineTest, ParameterTableAccess)
{
    THART_VtlGeneric& e = *Engine;
    EXPECT_EQ(e.GetFirstCheckedParam(), VtlNoIndex);
    // Includes P101 so that both the count and the search must reach the last row of the table.
    for (int index : { 3, 50, 101 })
        EXPECT_TRUE(e.SetParamChecked(index, true));
    EXPECT_FALSE(e.SetParamChecked(102, true));
    EXPECT_FALSE(e.SetParam(-1, 1.0));
    EXPECT_EQ(e.GetParamCheckedNum(), 3);
    EXPECT_EQ(e.GetFirstCheckedParam(), 3);
    // The search starts behind the given index, so passing each result back in walks through all
    // marked rows until VtlNoIndex ends it.
    EXPECT_EQ(e.GetNextCheckedParam(3), 50);
    EXPECT_EQ(e.GetNextCheckedParam(50), 101);
    EXPECT_EQ(e.GetNextCheckedParam(101), VtlNoIndex);
    // Reading outside the table returns a row with value 0, so the caller gets no sign that the
    // index was wrong; the setters return false instead.
    EXPECT_EQ(e.GetParam(200).Value, 0.0);
    e.ClearParamTableChecked();
    EXPECT_EQ(e.GetParamCheckedNum(), 0);
}

TEST_F(VtlGenericEngineTest, WriteRemoteModeByParameterRange)
{
    struct Case {
        std::initializer_list<int> Checked;
        TRemoteModeEnType Expected;
    };
    // The rows probe the edges: 50 and 59 need factory calibration while 49 and 60 do not, and 84
    // needs the sensor mode while 83 and 88 do not. In the last row P52 alone would ask for
    // factory calibration, but the sensor mode takes precedence.
    const Case cases[] = {
        { {}, TRemoteModeEnType::tRemMEnT_NormalMode },
        { { 5, 49, 60, 83, 88 }, TRemoteModeEnType::tRemMEnT_NormalMode },
        { { 50 }, TRemoteModeEnType::tRemMEnT_FactCalMode },
        { { 5, 59 }, TRemoteModeEnType::tRemMEnT_FactCalMode },
        { { 84 }, TRemoteModeEnType::tRemMEnT_SensAndDiagMode },
        { { 52, 87, 90 }, TRemoteModeEnType::tRemMEnT_SensAndDiagMode },
    };
    for (const Case& c : cases) {
        // Marks stay set until cleared, so without this a row would also be judged by the
        // parameters of the rows before it.
        Engine->ClearParamTableChecked();
        for (int index : c.Checked)
            Engine->SetParamChecked(index, true);
        EXPECT_EQ(Engine->GetParamWriteRemoteMode(), c.Expected);
    }
}

TEST_F(VtlGenericEngineTest, InitResetsTheMakersState)
{
    THART_VtlGeneric& e = *Engine;
    // Everything is first moved away from its starting value, since otherwise the checks after
    // Init would pass without any reset.
    e.SetPassword(1);
    e.SetNewPassword(2);
    e.SetParam(4, 9.0);
    e.SetParamChecked(4, true);
    e.SetSensorCalibItem(1, 1.0f, 2.0f);
    e.SetSensorCalibAutoExitOn(true);
    AddVMTRows({ { 1, 1 } });
    ASSERT_TRUE(e.EnterFactCalMode());
    ASSERT_TRUE(e.FactoryReset(1, 1));
    // Brings the reset state to 7; after the request alone it would be 255, the same value Init
    // has to restore.
    ASSERT_EQ(e.Process(ReplyTo(e, ES(0, 0) + Hex("07"))), TComError::cerr_OK);

    e.Init();
    EXPECT_EQ(e.GetPassword(), 0);
    EXPECT_EQ(e.GetNewPassword(), 0);
    EXPECT_EQ(e.GetParam(4).Value, 0.0);
    EXPECT_EQ(e.GetParamCheckedNum(), 0);
    EXPECT_FLOAT_EQ(e.SensorTable().Items[1].Output, 0.0f);
    EXPECT_FALSE(e.GetSensorCalibAutoExitOn());
    EXPECT_EQ(e.VMTTable()->GetTableSize(), 0);
    EXPECT_EQ(e.GetAktRemoteModeIndex(), 0);
    EXPECT_EQ(e.GetLastRemoteModeIndex(), 0);
    EXPECT_EQ(e.GetFactoryResetState(), 255);
    EXPECT_TRUE(e.GetOutgoingFrame().isEmpty());
    // The device's address is gone as well, so the engine no longer points at the device that
    // SetUp gave it.
    EXPECT_EQ(e.GetLaddress(), THART_Laddress {});
}
