// The transport engine in gateway mode over a real pseudo-terminal, with a scripted PolyNODE gateway on the
// far end: HART frames go out inside function-65 requests, replies are unwrapped or turned into the
// caller's errors, silence is retried by the gateway settings. Times are short here; the settings'
// defaults are the program's.

#include "foundation/TLogModel.h"
#include "support/HexBytes.h"
#include "support/PtyPair.h"
#include "support/TestLogSink.h"
#include "support/WaitUntil.h"
#include "transport/ModbusRtu.h"
#include "transport/TComEngine.h"
#include "transport/TCustomComPort.h"
#include "transport/TMyPNModbusSettings.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A bare HART frame without preambles: 02 80 00 00 followed by the XOR of those bytes, 02 ^ 80 =
// 82.
const QByteArray Command0 = Hex("0280000082");
// Slave 01, function 41 hex (65), byte count 05, the five bytes of Command0, then the two CRC
// bytes 00 F7. The constant is written out instead of computed, so it also pins the order of the
// CRC bytes.
const QByteArray Command0Request = Hex("014105028000008200F7");
// Byte count 09 covers FF FF 06 80 00 02 00 00 84, which is exactly HartReply; 6A 38 is the CRC.
// Changing one of these two constants means changing the other.
const QByteArray Command0Reply = Hex("014109FFFF068000020000846A38");
const QByteArray HartReply = Hex("FFFF06800002000084");

// Each test plays the gateway by hand: it sends through Engine, reads the request from Pty with
// NextRequest, writes an answer there and waits with WaitOutcome until a handler has filled
// Replies or Errors. Real time runs here, so the checks on time allow some slack.
class ComEngineGatewayTest : public ::testing::Test {
protected:
    static constexpr int TimeOut = 150;
    static constexpr int Gap = 30;

    void SetUp() override
    {
        ASSERT_TRUE(Pty.IsOpen());
        Engine = std::make_unique<TComEngine>();
        // The mode comes first, because the settings and the port set below belong to the gateway
        // link. SetPort in this mode reaches both the gateway port and the settings, as
        // OpenAndCloseAnnounceTheMode checks.
        Engine->SetComMode(TComMode::tComM_PolyNODEModBUSOverHART);
        Engine->SetLogForm(&Log);
        TMyPNModbusSettings* settings = Engine->GetPNModbusSettings();
        settings->SetTimeOutTimeInMiliSec(TimeOut);
        settings->SetGapTimeInMiliSec(Gap);
        Engine->SetPort(Pty.SlavePath());
        Engine->OnReceived = [this](TObject*, const QByteArray& Buffer, uint16_t Count) {
            EXPECT_EQ(Count, Buffer.size());
            // The engine must be idle again before it calls a handler, for a reply as well as for
            // an error, so that a handler finds it ready for another frame.
            EXPECT_EQ(Engine->GetComState(), TComState::cst_IDLE);
            Replies << Buffer;
        };
        Engine->OnError = [this](TObject*, const QString& Text) {
            EXPECT_EQ(Engine->GetComState(), TComState::cst_IDLE);
            Errors << Text;
        };
        Engine->OnErrorByDataSend = [this](TObject*, const QString& Text) { SendErrors << Text; };
        ASSERT_TRUE(Engine->Open());
        // Drops the lines written while opening, so a test sees just what its own calls log.
        Log.Lines.clear();
    }

    // Members are destroyed in reverse order, which would take the three lists away before Engine,
    // whose handlers append to them. Resetting the engine here, while everything it refers to is
    // still alive, avoids that.
    void TearDown() override { Engine.reset(); }

    // The next request the gateway receives (a function-65 request is its byte count plus five bytes).
    QByteArray NextRequest(int ms = 2000)
    {
        // The third byte holds the byte count, so three bytes are enough to know the length. After
        // a timeout the short head is returned as it is, and the caller's comparison fails instead
        // of the index below running past the end.
        QByteArray head = Pty.ReadAtLeast(3, ms);
        if (head.size() < 3)
            return head;
        // For Command0Request the count is 5, so 10 bytes are due in all: with 3 already read, 7
        // more are awaited. The cast to uint8_t keeps a count above 127 from turning negative
        // where char is signed.
        return head + Pty.ReadAtLeast(static_cast<uint8_t>(head[2]) + 5 - static_cast<int>(head.size()), ms);
    }

    // Count is the total since the test began, as neither list is cleared between transactions:
    // after one error, the following reply is awaited with 2. Refusals collected in SendErrors do
    // not count.
    bool WaitOutcome(int Count = 1, int Ms = 3000)
    {
        return WaitUntil([&] { return Replies.size() + Errors.size() >= Count; }, Ms);
    }

    PtyPair Pty;
    TestLogSink Log;
    std::unique_ptr<TComEngine> Engine;
    QList<QByteArray> Replies;
    QStringList Errors;
    QStringList SendErrors;
};

TEST_F(ComEngineGatewayTest, HartFrameTravelsInsideFunction65AndComesBackUnwrapped)
{
    ASSERT_TRUE(Engine->Send(Command0));
    EXPECT_EQ(NextRequest(), Command0Request);
    Pty.Write(Command0Reply);
    ASSERT_TRUE(WaitOutcome());
    EXPECT_EQ(Replies, QList<QByteArray> { HartReply });
    EXPECT_TRUE(Errors.isEmpty());

    // The dumps put the CRC in square brackets, apart from the address, function, count and data.
    const QStringList expected {
        "STX|MBUS-OutFrame: 01 41 05 02 80 00 00 82 [00 F7] ",
        "ACK|MBUS-InputFrame: 01 41 09 FF FF 06 80 00 02 00 00 84 [6A 38] ",
        "SYS|Processing received MBUS-frame...",
        "SYS|MBUS-frame processed ok.",
        "SYS|Unpacking HART frame from MBUS-frame ok. Send unpacked frame to HART engine...",
        "ACK|" + TLogModel::RXDumpLog(HartReply),
    };
    for (const QString& line : expected)
        EXPECT_TRUE(Log.Contains(line)) << qPrintable(line) << "\n" << qPrintable(Log.Lines.join('\n'));
    // The gateway engine's own lines are in the log under their class word.
    EXPECT_TRUE(Log.Contains("SUB_CMD|Processing... -> CommError: Ok - None; FrameError: None; SendFNC: 65; "
                             "ReceivedFNC: 65; Response error & status codes: 0, 0"));
    // The loop above proves presence but not order. The unpacking line has to be logged before the
    // dump of the HART frame it announces.
    EXPECT_LT(Log.Lines.indexOf(expected[4]), Log.Lines.indexOf(expected[5]));
}

TEST_F(ComEngineGatewayTest, ReplyInChunksWithinTheGapIsOneReply)
{
    // The pause between the chunks is 150 / 5 = 30 ms, as long as the fixture's whole gap. The
    // longer gap leaves 120 ms of room, so a busy machine does not split the reply.
    constexpr int LongGap = 150;
    Engine->GetPNModbusSettings()->SetGapTimeInMiliSec(LongGap);
    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_EQ(NextRequest(), Command0Request);
    // The first chunk, 01 41 09 FF, ends inside the data, so the engine already has the byte count
    // but neither the rest of the frame nor its CRC.
    Pty.Write(Command0Reply.left(4));
    // A condition that never holds makes WaitUntil run for its full time, which serves as a delay.
    WaitUntil([] { return false; }, LongGap / 5);
    Pty.Write(Command0Reply.mid(4));
    ASSERT_TRUE(WaitOutcome());
    // One more gap after the outcome, so that a second delivery or a late error would show up in
    // the checks below.
    WaitUntil([] { return false; }, LongGap);
    EXPECT_EQ(Replies, QList<QByteArray> { HartReply });
    EXPECT_TRUE(Errors.isEmpty());
}

// One answer of the gateway that must not reach OnReceived, with the error text the caller gets
// and the log lines that explain it.
struct TFailedReplyCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* Name;
    QByteArray Reply;
    QString Error;
    QStringList LogLines;
};

class ComEngineGatewayReplyTest : public ComEngineGatewayTest,
                                  public ::testing::WithParamInterface<TFailedReplyCase> { };

TEST_P(ComEngineGatewayReplyTest, RejectedReplyIsReportedOnceWithoutRetry)
{
    const TFailedReplyCase& c = GetParam();
    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_EQ(NextRequest(), Command0Request);
    Pty.Write(c.Reply);
    ASSERT_TRUE(WaitOutcome());
    EXPECT_EQ(Errors, QStringList { c.Error });
    EXPECT_TRUE(Replies.isEmpty());
    for (const QString& line : c.LogLines)
        EXPECT_TRUE(Log.Contains(line)) << qPrintable(line) << "\n" << qPrintable(Log.Lines.join('\n'));
    // The caller decides what follows: the engine sends nothing more by itself.
    EXPECT_TRUE(Pty.Read(TimeOut + 100).isEmpty());
    // Checked again after the 250 ms of silence above, longer than the 150 ms wait, so a timer
    // left running would have shown itself as a second error.
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_EQ(Engine->GetComState(), TComState::cst_IDLE);
}

// Shared by the cases where the frame itself is not accepted: cut short, wrong CRC, other slave,
// other function. The caller hears "No answer!" for them, and this line tells them apart from real
// silence.
const QString NotProcessed = "SYS|Error - not successfull processing received MBUS-frame...";

// C1 is function 41 with its high bit set, the Modbus mark of an exception, and the byte after it
// is the code; code 6 alone is turned into "No answer!". WithCrc gives OtherSlave and
// OtherFunction a valid CRC, so they fail by address or function, while WrongCrc differs from
// Command0Reply in its last byte, 39 for 38. NoHartFrameInside is a valid frame with byte count 0,
// so it fails later, at unpacking.
INSTANTIATE_TEST_SUITE_P(Replies, ComEngineGatewayReplyTest,
    ::testing::Values(TFailedReplyCase { "NoHartAnswer", ModbusRtu::WithCrc(Hex("01C106")), "No answer!",
                          { "ERR|MBUS-frame received error! -> Error code: 6 ErrorMsg: Error during HART communication",
                              "FERR|No answer!" } },
        TFailedReplyCase { "OtherException", ModbusRtu::WithCrc(Hex("01C105")), "MBUS-frame received error!",
            { "ERR|MBUS-frame received error! -> Error code: 5 ErrorMsg: Other error at receiving or processing" } },
        TFailedReplyCase { "UnknownException", ModbusRtu::WithCrc(Hex("01C109")), "MBUS-frame received error!",
            { "ERR|MBUS-frame received error! -> Error code: 9 ErrorMsg: unknow error code!" } },
        // Cut short: the CRC is not taken from the data bytes that did arrive.
        TFailedReplyCase { "CutShort", Hex("014109FFFF06800002"), "No answer!", { NotProcessed } },
        TFailedReplyCase { "WrongCrc", Hex("014109FFFF068000020000846A39"), "No answer!", { NotProcessed } },
        TFailedReplyCase {
            "OtherSlave", ModbusRtu::WithCrc(Hex("024109FFFF06800002000084")), "No answer!", { NotProcessed } },
        TFailedReplyCase { "OtherFunction", ModbusRtu::WithCrc(Hex("010302FFFF")), "No answer!", { NotProcessed } },
        TFailedReplyCase { "NoHartFrameInside", ModbusRtu::WithCrc(Hex("014100")),
            "Error unpacking HARTFrame from MBUS-frame!", { "ERR|Error unpacking HART frame from MBUS-frame!" } }),
    [](const ::testing::TestParamInfo<TFailedReplyCase>& info) { return std::string(info.param.Name); });

TEST_F(ComEngineGatewayTest, SilentGatewayGetsTheRequestTwiceThenNoAnswer)
{
    // SetUp leaves the retry limit alone, so this is the default: one retry, two transmissions.
    EXPECT_EQ(Engine->GetAktMaxRetryCount(), 1);
    EXPECT_EQ(Engine->GetWaitTime(), TimeOut);
    EXPECT_EQ(Engine->GetReplyGapTime(), Gap);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Engine->Send(Command0));
    EXPECT_EQ(NextRequest(), Command0Request);
    EXPECT_EQ(NextRequest(), Command0Request);
    const qint64 retryAt = clock.elapsed();
    ASSERT_TRUE(WaitOutcome());
    // Both time checks are lower bounds, 140 ms for the retry and 290 ms for the error, so a slow
    // machine cannot break them.
    EXPECT_GE(retryAt, TimeOut - 10);
    EXPECT_GE(clock.elapsed(), 2 * TimeOut - 10);
    EXPECT_EQ(Errors, QStringList { "No answer!" });
    EXPECT_TRUE(Log.Contains("RETRY|MBUS-OutFrame: 01 41 05 02 80 00 00 82 [00 F7] "));
    // A third request would have to appear within these 200 ms.
    EXPECT_TRUE(Pty.Read(TimeOut + 50).isEmpty());
}

TEST_F(ComEngineGatewayTest, ReSendLastFrameWritesTheWholeRequestAgain)
{
    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_EQ(NextRequest(), Command0Request);
    // An exception ends the first transaction with an error, and the frame must still be there to
    // be sent again.
    Pty.Write(ModbusRtu::WithCrc(Hex("01C105")));
    ASSERT_TRUE(WaitOutcome());
    // The first Send logged the same STX line, so without clearing, the check below would pass on
    // the old one.
    Log.Lines.clear();
    ASSERT_TRUE(Engine->ReSendLastFrame());
    EXPECT_EQ(NextRequest(), Command0Request);
    EXPECT_TRUE(Log.Contains("RETRY|Resend Last frame (Retry num: 1):"));
    EXPECT_TRUE(Log.Contains("STX|MBUS-OutFrame: 01 41 05 02 80 00 00 82 [00 F7] "));
    Pty.Write(Command0Reply);
    // The exception above was the first outcome, so the reply is the second.
    ASSERT_TRUE(WaitOutcome(2));
    EXPECT_EQ(Replies, QList<QByteArray> { HartReply });
}

TEST_F(ComEngineGatewayTest, SettingsGiveSlaveAddressPortAndLine)
{
    // This object goes away when the test body ends, before TearDown destroys the engine, so the
    // engine must neither delete it nor need it by then.
    std::unique_ptr<TMyPNModbusSettings> given(NewObject<TMyPNModbusSettings>(nullptr));
    given->SetDeviceMBusAddress(7);
    given->SetTimeOutTimeInMiliSec(TimeOut);
    given->SetGapTimeInMiliSec(Gap);
    given->SetMaxRetryCount(0);
    // Address 7 and 19200 baud differ from the values a fresh link has, 1 and 9600, so finding
    // them in the engine proves they were taken over.
    given->SetBaudRate(TBaudRate::br19200);
    given->SetPort(Pty.SlavePath());
    Engine->SetPNModbusSettings(given.get());
    EXPECT_EQ(Engine->GetPNModbusSettings()->GetDeviceMBusAddress(), 7);
    EXPECT_EQ(Engine->GetComPortForMBusMode()->GetBaudRate(), TBaudRate::br19200);
    EXPECT_EQ(Engine->GetAktMaxRetryCount(), 0);
    EXPECT_EQ(Engine->GetPort(), Pty.SlavePath());
    Engine->SetPNModbusSettings(nullptr); // nothing happens
    EXPECT_EQ(Engine->GetPNModbusSettings()->GetDeviceMBusAddress(), 7);

    ASSERT_TRUE(Engine->Send(Command0));
    // The address byte is now 07, which changes the CRC as well, so the expected request is
    // computed rather than taken from Command0Request.
    EXPECT_EQ(NextRequest(), ModbusRtu::WithCrc(Hex("0741050280000082")));
    Pty.Write(ModbusRtu::WithCrc(Hex("07410101")));
    ASSERT_TRUE(WaitOutcome());
    // The single data byte 01 is delivered although it is no complete HART frame: the payload is
    // handed on as it came.
    EXPECT_EQ(Replies, QList<QByteArray> { Hex("01") });
}

TEST_F(ComEngineGatewayTest, OpenAndCloseAnnounceTheMode)
{
    Engine->Close();
    EXPECT_TRUE(Log.Contains("SYS|HART-OVER ModBus mode off."));
    EXPECT_FALSE(Engine->GetConnected());
    ASSERT_TRUE(Engine->Open());
    // The log was cleared after the opening in SetUp, so this line belongs to the Open just above.
    EXPECT_TRUE(Log.Contains("SYS|Spec. HART-OVER-ModBus activated..."));
    EXPECT_TRUE(Engine->GetConnected());
    EXPECT_EQ(Engine->GetComPortForMBusMode()->GetPort(), Pty.SlavePath());
    EXPECT_EQ(Engine->GetPNModbusSettings()->GetPort(), Pty.SlavePath());
}

TEST(ComEngineGatewayDefaults, GatewayLinkUsesTheSettingsDefaults)
{
    // No port is opened here: the values have to be in place as soon as the mode is chosen.
    TComEngine engine;
    engine.SetComMode(TComMode::tComM_PolyNODEModBUSOverHART);
    EXPECT_EQ(engine.GetWaitTime(), 3000);
    EXPECT_EQ(engine.GetReplyGapTime(), 400);
    EXPECT_EQ(engine.GetAktMaxRetryCount(), 1);
    const TCustomComPort* port = engine.GetComPortForMBusMode();
    EXPECT_EQ(port->GetBaudRate(), TBaudRate::br9600);
    EXPECT_EQ(port->GetParity()->GetBits(), TParityBits::prOdd);
    EXPECT_EQ(port->GetDataBits(), TDataBits::dbEight);
    EXPECT_EQ(port->GetStopBits(), TStopBits::sbOneStopBit);
    EXPECT_EQ(port->GetFlowControl()->GetControlRTS(), TRTSFlowControl::rtsToggle);

    // A retry limit beyond what the one-byte counter can count is held at its largest value.
    engine.GetPNModbusSettings()->SetMaxRetryCount(1000);
    // Cutting 1000 to one byte would give 232; the limit has to stop at 255 instead.
    EXPECT_EQ(engine.GetAktMaxRetryCount(), 255);
}

} // namespace
