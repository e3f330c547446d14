// The gateway command engine: its requests byte for byte, its reply check and unwrapping, its log lines,
// and functions 3 and 23 against libmodbus as a real Modbus slave on a pseudo-terminal.

#include "transport/TTUC700CommandEngine.h"
#include "support/HexBytes.h"

#include "ModbusPeer.h"
#include "support/PtyPair.h"
#include "support/TestLogSink.h"
#include "transport/ModbusRtu.h"
#include "transport/TDeviceInfo_TUC700.h"
#include "transport/TMyPNModbusSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the gateway command engine by hand: a test asks for a request, compares the assembled
// bytes, then feeds reply bytes to ExecuteProcessRecivedData and reads the resulting state. The
// fixture hooks the engine's log, frame and change events into Log, Reported and Changes, and sets
// Modbus address 1. A parameterised fixture builds on it to run one request against many replies.
// A last fixture adds a pseudo-terminal, over which libmodbus answers the engine's real requests.
// The engine does no transport in these tests; the test carries the bytes both ways.
struct TUC700EngineTest : testing::Test {
    TUC700EngineTest()
    {
        Engine.OnLogMsg = LogToSink(Log);
        Engine.OnOutgoingFrameAssembledComplete = [this](TObject*, const QByteArray& Frame) { Reported << Frame; };
        Engine.OnChanged = [this](TObject*) { ++Changes; };
        Engine.SetModbusAddress(1);
    }

    // Returns the frame only if the engine reports success and a count that matches its size. The
    // count starts at -1, which no size can equal, so a count left unset also gives the empty
    // array that stands for no frame.
    QByteArray Outgoing() const
    {
        QByteArray frame;
        int count = -1;
        return Engine.GetOutgoingFrame(frame, count) && count == frame.size() ? frame : QByteArray();
    }

    // Declared ahead of the engine, so the sink behind its log handler is built before it and
    // destroyed after it.
    TestLogSink Log;
    TTUC700CommandEngine Engine { nullptr };
    QList<QByteArray> Reported;
    int Changes = 0;
};

TEST_F(TUC700EngineTest, HartFrameGoesOutInAFunction65Request)
{
    ASSERT_TRUE(Engine.SendHARTFrame(Hex("0280000082")));
    // Address 01, function 41 (65), length 05, the five HART bytes unchanged, then the CRC 00 F7.
    EXPECT_EQ(Outgoing(), Hex("014105028000008200F7"));
    EXPECT_EQ(Reported, QList<QByteArray> { Hex("014105028000008200F7") });
    EXPECT_EQ(Engine.GetSendedModbusFunctionCode(), 65);
    EXPECT_TRUE(Log.Contains("SUB_CMD|Out frame assembled. OutFrame: 01 41 05 02 80 00 00 82 00 F7 "));
}

TEST_F(TUC700EngineTest, RequestsOfFunctions3And23)
{
    ASSERT_TRUE(Engine.SendCMDGetDevTag());
    // Function 3 from register 3 for four registers, followed by the CRC.
    EXPECT_EQ(Outgoing(), Hex("010300030004B409"));

    // Reads 3 registers from 0x10 and writes 2 registers from 0x20. Two registers need 4 data
    // bytes but only three are given, so the frame announces 04 and ends its data with a padding
    // 00.
    ASSERT_TRUE(Engine.SendMBusFncCmd(23, 0x10, 3, 0x20, 2, Hex("AABBCC")));
    EXPECT_EQ(Outgoing(),
        ModbusRtu::WithCrc(Hex("01170010000300200002"
                               "04"
                               "AABBCC00")));
}

TEST_F(TUC700EngineTest, RefusedRequestsLeaveNoFrameToSend)
{
    ASSERT_TRUE(Engine.SendCMDGetDevTag());
    Reported.clear();
    // Each refusal must keep the previous request from going out in its place.
    const auto refusals = { +[](TTUC700CommandEngine& e) { return e.SendHARTFrame(QByteArray()); },
        +[](TTUC700CommandEngine& e) { return e.SendHARTFrame(QByteArray(256, '\x02')); },
        +[](TTUC700CommandEngine& e) { return e.SendMBusFncCmd(23, 0, 1); },
        +[](TTUC700CommandEngine& e) { return e.SendMBusFncCmd(16, 0, 1); },
        +[](TTUC700CommandEngine& e) { return e.SendMBusFncCmd(3, 0, 1, 0, 1, QByteArray(2, 0)); },
        +[](TTUC700CommandEngine& e) { return e.SendMBusFncCmd(23, 0, 1, 0, 128, QByteArray(255, 0)); } };
    // The unary plus turns each lambda into a plain function pointer, since the list needs one
    // element type. Refused are an empty HART frame, one of 256 bytes, which a one-byte length
    // cannot express, function 23 without data to write, function 16, function 3 with data, and
    // function 23 with 128 registers, whose 256 bytes again exceed one byte.
    for (auto refusal : refusals) {
        // A good request goes first each time; without it an empty result would not show that the
        // refusal discarded the earlier frame.
        ASSERT_TRUE(Engine.SendCMDGetDevTag());
        EXPECT_FALSE(refusal(Engine));
        EXPECT_EQ(Outgoing(), QByteArray());
    }
    EXPECT_EQ(Reported.size(), 6); // only the tag requests
    // 255 bytes is the longest HART frame accepted; address, function, length and two CRC bytes
    // add the 5.
    ASSERT_TRUE(Engine.SendHARTFrame(QByteArray(255, '\x02')));
    EXPECT_EQ(Outgoing().size(), 255 + 5);
}

TEST_F(TUC700EngineTest, AddressComesFromTheAttachedSettings)
{
    std::unique_ptr<TMyPNModbusSettings> settings(NewObject<TMyPNModbusSettings>(nullptr));
    Engine.SetPNModbusSettings(settings.get());
    EXPECT_EQ(Engine.GetModbusAddress(), 1); // the settings' default
    settings->SetDeviceMBusAddress(7);
    // The engine was not told about the new address; it takes 7 from the settings when it builds
    // the request.
    ASSERT_TRUE(Engine.SendHARTFrame(Hex("02")));
    EXPECT_EQ(Outgoing().left(2), Hex("0741"));

    // With settings attached, the setter writes through to them.
    Engine.SetModbusAddress(9);
    EXPECT_EQ(settings->GetDeviceMBusAddress(), 9);
    // The engine does not own the settings. When they are destroyed it drops its pointer and keeps
    // the last address, 9.
    settings.reset();
    EXPECT_EQ(Engine.GetPNModbusSettings(), nullptr);
    EXPECT_EQ(Engine.GetModbusAddress(), 9);
}

// One reply and the state expected after it. Processed is the return value, and an empty HartReply
// means that no HART frame may be delivered. Name becomes part of the test name, so it must be
// unique and made of letters and digits.
struct TProcessCase {
    const char* Name;
    QByteArray Reply;
    bool Processed;
    TCommandEngineCommError CommError;
    TCommandEngineFrameError FrameError;
    uint8_t ExceptionCode;
    QByteArray HartReply;
};

struct TUC700ProcessTest : TUC700EngineTest, testing::WithParamInterface<TProcessCase> { };

TEST_P(TUC700ProcessTest, ChecksAndUnwrapsTheReply)
{
    const TProcessCase& c = GetParam();
    // The reply is judged against this request: it must come from address 1 and carry function 65.
    ASSERT_TRUE(Engine.SendHARTFrame(Hex("0280000082")));
    EXPECT_EQ(Engine.ExecuteProcessRecivedData(c.Reply), c.Processed);
    EXPECT_EQ(Engine.GetLastCommError(), c.CommError);
    EXPECT_EQ(Engine.GetLastFrameError(), c.FrameError);
    EXPECT_EQ(Engine.GetModbusErrorCode(), c.ExceptionCode);
    // A Modbus exception code appears in the general error word as well.
    EXPECT_EQ(Engine.GetErrorAndStatus().Error, c.ExceptionCode);
    QByteArray hart;
    EXPECT_EQ(Engine.GetReceivedHARTFrame(hart), !c.HartReply.isEmpty());
    EXPECT_EQ(hart, c.HartReply);
    // The progress flag must be cleared after failed replies too.
    EXPECT_FALSE(Engine.GetProcessingProgress());
}

using CE = TCommandEngineCommError;
using FE = TCommandEngineFrameError;

// The first reply is 01 41 09, nine HART bytes and a two-byte CRC. C1 is function 41 with the high
// bit set, which marks an exception whose code follows. Exceptions with a good CRC count as
// processed without a communication error, because the gateway did answer. Replies that are
// missing, short, damaged or from another slave or function are frame errors and leave the
// exception code at 0.
INSTANTIATE_TEST_SUITE_P(Replies, TUC700ProcessTest,
    testing::Values(TProcessCase { "HartReply", Hex("014109FFFF068000020000846A38"), true, CE::SCmErr_OK,
                        FE::scfErr_None, 0, Hex("FFFF06800002000084") },
        TProcessCase { "NoHartAnswer", ModbusRtu::WithCrc(Hex("01C106")), true, CE::SCmErr_OK, FE::scfErr_None, 6, {} },
        TProcessCase { "IndexError", ModbusRtu::WithCrc(Hex("01C104")), true, CE::SCmErr_OK, FE::scfErr_None, 4, {} },
        TProcessCase {
            "EmptyTunnelReply", ModbusRtu::WithCrc(Hex("014100")), true, CE::SCmErr_OK, FE::scfErr_None, 0, {} },
        TProcessCase { "Nothing", QByteArray(), false, CE::SCmErr_FRAMEERROR, FE::scfErr_NoFrame, 0, {} },
        // A reply cut short fails instead of taking its CRC from the bytes that did arrive.
        TProcessCase { "CutShort", Hex("014109FFFF0680"), false, CE::SCmErr_FRAMEERROR, FE::scfErr_Length, 0, {} },
        TProcessCase { "ExceptionCutShort", Hex("01C106"), false, CE::SCmErr_FRAMEERROR, FE::scfErr_Length, 0, {} },
        TProcessCase {
            "WrongCrc", Hex("014109FFFF068000020000846A39"), false, CE::SCmErr_FRAMEERROR, FE::scfErr_CRC, 0, {} },
        TProcessCase { "OtherSlave", ModbusRtu::WithCrc(Hex("0241020102")), false, CE::SCmErr_FRAMEERROR,
            FE::scfErr_InvalidFrame, 0, {} },
        TProcessCase { "OtherFunction", ModbusRtu::WithCrc(Hex("0103020102")), false, CE::SCmErr_FRAMEERROR,
            FE::scfErr_InvalidFrame, 0, {} }),
    [](const testing::TestParamInfo<TProcessCase>& info) { return std::string(info.param.Name); });

TEST_F(TUC700EngineTest, ProcessingLogLines)
{
    ASSERT_TRUE(Engine.SendHARTFrame(Hex("0280000082")));
    Engine.ExecuteProcessRecivedData(Hex("014109FFFF068000020000846A38"));
    EXPECT_TRUE(Log.Contains("SUB_CMD|Received frame: 01 41 09 FF FF 06 80 00 02 00 00 84 6A 38 "));
    EXPECT_TRUE(Log.Contains("SUB_CMD|Processing... -> CommError: Ok - None; FrameError: None; SendFNC: 65; "
                             "ReceivedFNC: 65; Response error & status codes: 0, 0"));

    // The logged function is 65 again, C1 without its high bit, and the exception code 6 takes the
    // error position.
    Engine.ExecuteProcessRecivedData(ModbusRtu::WithCrc(Hex("01C106")));
    EXPECT_TRUE(Log.Contains("SUB_CMD|Processing... -> CommError: Ok - None; FrameError: None; SendFNC: 65; "
                             "ReceivedFNC: 65; Response error & status codes: 6, 0"));

    // The last CRC byte is raised by one. The CRC travels low byte first, so 6A 39 is logged as
    // 396A against the calculated 386A.
    Engine.ExecuteProcessRecivedData(Hex("014109FFFF068000020000846A39"));
    EXPECT_TRUE(Log.Contains("SUB_CMD|Processing... -> CommError: Frame error; FrameError: CRC Error "
                             "(Calculated: 386A; Received: 396A); "));
}

TEST_F(TUC700EngineTest, ResetForgetsTheGateway)
{
    // Tag, address, sent function, exception code and frame are all given a value first, so that
    // each check after Reset shows a real clearing.
    Engine.GetDeviceInfo()->SetDeviceTag("TANK");
    ASSERT_TRUE(Engine.SendHARTFrame(Hex("02")));
    Engine.ExecuteProcessRecivedData(ModbusRtu::WithCrc(Hex("01C106")));
    Engine.Reset();
    EXPECT_EQ(Engine.GetModbusAddress(), 0);
    EXPECT_EQ(Engine.GetSendedModbusFunctionCode(), 0);
    EXPECT_EQ(Engine.GetModbusErrorCode(), 0);
    EXPECT_EQ(Engine.GetDeviceInfo()->GetDeviceTag(), "");
    EXPECT_EQ(Outgoing(), QByteArray());
}

TEST(TUC700EngineText, ExceptionTexts)
{
    EXPECT_EQ(TTUC700CommandEngine::GetErrorMsgAtMBusErrorCode(6), "Error during HART communication");
    // A code without a text of its own gets this general one.
    EXPECT_EQ(TTUC700CommandEngine::GetErrorMsgAtMBusErrorCode(9), "unknow error code!");
}

// --- Against libmodbus as the gateway on the far end of a pseudo-terminal. ---

struct TUC700LibmodbusTest : TUC700EngineTest {
    // One request out, the whole reply back.
    QByteArray Transact(const QByteArray& Request, int ReplyLength)
    {
        // The caller says how many bytes the full reply has and checks the size of what came back.
        Pty.Write(Request);
        return Pty.ReadAtLeast(ReplyLength, 3000);
    }
    PtyPair Pty;
};

TEST_F(TUC700LibmodbusTest, TagFromTheTagRegisters)
{
    // "TA", "NK" with zero bytes between the letters, then blanks.
    ModbusPeer peer(Pty.SlavePath(), 1, { 0, 0, 0, 0x5441, 0x004E, 0x4B00, 0x2020 });
    ASSERT_TRUE(peer.IsOpen());
    // Asks for registers 3 to 6, the last four of the list above, which arrive as 54 41 00 4E 4B
    // 00 20 20. Leaving out zero bytes and trailing blanks gives TANK.
    ASSERT_TRUE(Engine.SendCMDGetDevTag());
    // Four registers make 8 data bytes; address, function, byte count and CRC make the other 5.
    const QByteArray reply = Transact(Outgoing(), 5 + 8);
    ASSERT_EQ(reply.size(), 13);
    EXPECT_TRUE(Engine.ExecuteProcessRecivedData(reply));
    EXPECT_EQ(Engine.GetDeviceInfo()->GetDeviceTag(), "TANK");
    EXPECT_EQ(Changes, 1);
}

TEST_F(TUC700LibmodbusTest, ReadWriteRegistersReadsBackWhatItWrote)
{
    ModbusPeer peer(Pty.SlavePath(), 1, {});
    ASSERT_TRUE(peer.IsOpen());
    // The odd third byte travels padded with a 0 into the second register.
    ASSERT_TRUE(Engine.SendMBusFncCmd(23, 10, 2, 10, 2, Hex("123456")));
    // Function 23 writes before it reads, so reading the same two registers returns the 4 bytes
    // just written.
    const QByteArray reply = Transact(Outgoing(), 5 + 4);
    ASSERT_EQ(reply.size(), 9);
    EXPECT_TRUE(Engine.ExecuteProcessRecivedData(reply));
    QByteArray data;
    // The same getter also delivers register data, not only tunnelled HART frames.
    ASSERT_TRUE(Engine.GetReceivedHARTFrame(data));
    EXPECT_EQ(data, Hex("12345600"));
}

TEST_F(TUC700LibmodbusTest, PeerExceptionIsDeliveredWithItsCode)
{
    ModbusPeer peer(Pty.SlavePath(), 1, {}, 8);
    ASSERT_TRUE(peer.IsOpen());
    // Past the peer's registers: libmodbus answers "illegal data address" (2).
    ASSERT_TRUE(Engine.SendMBusFncCmd(3, 100, 4));
    // An exception reply is 5 bytes long: address, function, code and CRC.
    const QByteArray reply = Transact(Outgoing(), 5);
    EXPECT_TRUE(Engine.ExecuteProcessRecivedData(reply));
    EXPECT_EQ(Engine.GetModbusErrorCode(), 2);
    EXPECT_EQ(TTUC700CommandEngine::GetErrorMsgAtMBusErrorCode(2), "Wrong \"Start\" value");
    // The failed register read must not touch the device data.
    EXPECT_EQ(Engine.GetDeviceInfo()->GetDeviceTag(), "");
}

} // namespace
