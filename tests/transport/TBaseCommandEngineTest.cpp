// The engine base: frame assembly, bounded buffers, the frame check's effect on processing, log lines.

#include "transport/TBaseCommandEngine.h"
#include "support/TestLogSink.h"

#include <gtest/gtest.h>

namespace {

// A small engine of a made-up protocol: a frame ends in one check byte (the byte sum); a reply is
// exactly three bytes with a check byte; anything else is a length error.
class SumEngine : public TBaseCommandEngine {
public:
    using TBaseCommandEngine::BeginOutgoingFrame;
    using TBaseCommandEngine::EndOutgoingFrame;
    using TBaseCommandEngine::TBaseCommandEngine;

    // Assembles one whole frame: command byte, payload, then the check byte that AddFrameTrailer
    // appends. The command has to be added as a byte besides being passed to BeginOutgoingFrame:
    // command 01 without payload gives 01 01, the command and its sum.
    void Build(uint8_t Cmd, const QByteArray& Payload)
    {
        BeginOutgoingFrame(Cmd);
        AddByte(Cmd);
        AddBytes(Payload);
        EndOutgoingFrame();
    }

protected:
    // Sums the command and payload bytes before the check byte is placed; the cast keeps the low
    // eight bits, so 10 + 01 + 02 gives 13. The result is the number of trailer bytes written, and
    // 0 tells that the buffer had no room left.
    int AddFrameTrailer() override
    {
        unsigned sum = 0;
        for (int i = 0; i < FOutgoingIndex; ++i)
            sum += FOutgoingFrame[static_cast<size_t>(i)];
        return PutTrailerByte(0, static_cast<uint8_t>(sum)) ? 1 : 0;
    }
    // The order of the checks decides the error: the sum is compared before the length, so 07 05
    // 0C 00 has a matching third byte and is a length error, while 07 05 AB is a CRC error.
    TCommandEngineFrameError CheckInboundFrame() override
    {
        // An empty reply returns before FCmdReceived is set, so the command number of the previous
        // reply stays.
        if (FInboundIndex == 0)
            return TCommandEngineFrameError::scfErr_NoFrame;
        FCmdReceived = FInboundFrame[0];
        if (FInboundIndex < 2)
            return TCommandEngineFrameError::scfErr_InvalidFrame;
        FLastCalcCRC = static_cast<uint8_t>(FInboundFrame[0] + FInboundFrame[1]);
        FLastReceivedCRC = FInboundIndex > 2 ? FInboundFrame[2] : 0;
        if (FLastCalcCRC != FLastReceivedCRC)
            return TCommandEngineFrameError::scfErr_CRC;
        return FInboundIndex == 3 ? TCommandEngineFrameError::scfErr_None : TCommandEngineFrameError::scfErr_Length;
    }
    TCommandEngineCommError ProcessReceivedData(const QByteArray& Data) override
    {
        TBaseCommandEngine::ProcessReceivedData(Data);
        LogProcessingResult();
        return FLastCommError;
    }
};

struct BaseEngineTest : ::testing::Test {
    // Declared before Engine and so destroyed after it: the sink outlives the engine that logs to
    // it.
    TestLogSink Log;
    SumEngine Engine { nullptr };
    QList<QByteArray> Sent;
    BaseEngineTest()
    {
        Engine.OnLogMsg = LogToSink(Log);
        // Sent holds just the frames the engine reported as complete, so a refused frame shows as
        // an empty list.
        Engine.OnOutgoingFrameAssembledComplete = [this](TObject*, const QByteArray& Frame) { Sent << Frame; };
    }
};

TEST_F(BaseEngineTest, AnAssembledFrameIsLoggedReportedAndReadable)
{
    QByteArray frame;
    // An odd start value, to show that a failed GetOutgoingFrame leaves the count untouched.
    int count = -7;
    EXPECT_FALSE(Engine.GetOutgoingFrame(frame, count));
    EXPECT_EQ(count, -7);

    Engine.Build(0x10, QByteArray::fromHex("0102"));
    ASSERT_EQ(Sent.size(), 1);
    EXPECT_EQ(Sent[0], QByteArray::fromHex("10010213"));
    EXPECT_TRUE(Engine.GetOutgoingFrame(frame, count));
    EXPECT_EQ(frame, Sent[0]);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(Engine.OutgoingFrameActualSize(), 4);
    EXPECT_EQ(Engine.GetLastTransmittedCmdNum(), 0x10);
    EXPECT_TRUE(Log.Contains(QStringLiteral("SUB_CMD|Out frame assembled. OutFrame: 10 01 02 13 ")));
}

TEST_F(BaseEngineTest, WordsFollowTheConfiguredByteOrder)
{
    Engine.Build(0x01, {});
    Engine.Build(0x01, QByteArray()); // a fresh frame each time
    EXPECT_EQ(Sent.back(), QByteArray::fromHex("0101"));
    Engine.SetLowByteFirst(false);
    // AddWord returns the new frame length, here 2 + 2. The byte order applies to words added from
    // then on: 1234 goes in as 12 34 now and as 34 12 after the switch back, while bytes already
    // in the frame stay as they are.
    EXPECT_EQ(Engine.AddWord(0x1234), 4); // behind the last frame: 01 01 12 34
    QByteArray frame;
    int count = 0;
    Engine.GetOutgoingFrame(frame, count);
    EXPECT_EQ(frame, QByteArray::fromHex("01011234"));
    Engine.SetLowByteFirst(true);
    Engine.AddWord(0x1234);
    Engine.GetOutgoingFrame(frame, count);
    EXPECT_EQ(frame, QByteArray::fromHex("010112343412"));
    // A null pointer and an empty array both add nothing, so the length stays at 6 even though 5
    // bytes were announced.
    EXPECT_EQ(Engine.AddBytes(nullptr, 5), 6);
    EXPECT_EQ(Engine.AddBytes(QByteArray()), 6);
}

TEST_F(BaseEngineTest, AFrameLongerThanTheBufferIsRefusedNotWrittenPastTheEnd)
{
    // 33 calls of 255 bytes overrun the 8193-byte buffer; the excess is dropped and logged once, and the
    // frame is never reported.
    const QByteArray chunk(255, '\x55');
    Engine.Build(0x20, QByteArray());
    Sent.clear();
    // The frame already holds 2 bytes, command and sum. 32 calls bring it to 8162; the 33rd gets
    // in 31 of its 255 bytes and fills the buffer to 8193.
    for (int i = 0; i < 33; ++i)
        Engine.AddBytes(chunk);
    EXPECT_EQ(Engine.OutgoingFrameActualSize(), CommandEngineFrameBufferSize);
    EXPECT_EQ(Engine.AddByte(0x01), CommandEngineFrameBufferSize);
    int overflowLines = 0;
    for (const QString& line : Log.Lines)
        overflowLines += line.startsWith(QStringLiteral("SUB_CMD|Out frame buffer full"));
    EXPECT_EQ(overflowLines, 1);

    // More than 255 bytes in one call are refused the same way.
    Engine.Build(0x21, QByteArray(300, '\x01'));
    EXPECT_TRUE(Sent.isEmpty());
    EXPECT_FALSE(Engine.IsFrameAssembled());
    EXPECT_EQ(Engine.GetLastFrameError(), TCommandEngineFrameError::scfErr_RequestFrame);
    EXPECT_TRUE(Log.Contains(QStringLiteral("SUB_CMD|Out frame refused: longer than the frame buffer.")));

    // A frame that fills the buffer exactly has no room left for its check byte; one byte less fits.
    for (const int size : { CommandEngineFrameBufferSize, CommandEngineFrameBufferSize - 1 }) {
        Sent.clear();
        Engine.BeginOutgoingFrame(0x22);
        // One call takes at most 255 bytes, so the size is reached in pieces: 8193 is 32 chunks
        // and 33 bytes, 8192 is 32 chunks and 32 bytes.
        for (int i = 0; i < size / 255; ++i)
            Engine.AddBytes(chunk);
        Engine.AddBytes(QByteArray(size % 255, '\x02'));
        EXPECT_EQ(Engine.OutgoingFrameActualSize(), size);
        Engine.EndOutgoingFrame();
        const bool fits = size < CommandEngineFrameBufferSize;
        EXPECT_EQ(Sent.size(), fits ? 1 : 0) << size;
        EXPECT_EQ(Engine.GetLastFrameError(),
            fits ? TCommandEngineFrameError::scfErr_None : TCommandEngineFrameError::scfErr_RequestFrame);
    }
    // The smaller size ran last and Sent is cleared on each pass, so this is the 8192-byte frame
    // plus its check byte.
    EXPECT_EQ(Sent[0].size(), CommandEngineFrameBufferSize);
}

TEST_F(BaseEngineTest, TheFrameCheckDecidesWhetherProcessingFails)
{
    // Of the frame errors listed, just the length error leaves the reply accepted; the others make
    // processing fail. A null LogLine skips the log check.
    struct Case {
        const char* Reply;
        TCommandEngineFrameError Frame;
        TCommandEngineCommError Comm;
        const char* LogLine;
    } const cases[] = {
        { "0705"
          "0c",
            TCommandEngineFrameError::scfErr_None, TCommandEngineCommError::SCmErr_OK,
            "SUB_CMD|Processing... -> CommError: Ok - None; FrameError: None; SendCmd: 7; ReceivedCmd: 7; "
            "Response error codes: 0, 0" },
        { "07050c00", TCommandEngineFrameError::scfErr_Length, TCommandEngineCommError::SCmErr_OK,
            "SUB_CMD|Processing... -> CommError: Ok - None; FrameError: Length Error; SendCmd: 7; ReceivedCmd: 7; "
            "Response error codes: 0, 0" },
        { "0705ab", TCommandEngineFrameError::scfErr_CRC, TCommandEngineCommError::SCmErr_FRAMEERROR,
            "SUB_CMD|Processing... -> CommError: Frame error; FrameError: CRC Error (Calculated: 000C; Received: "
            "00AB); SendCmd: 7; ReceivedCmd: 7; Response error codes: 0, 0" },
        { "07", TCommandEngineFrameError::scfErr_InvalidFrame, TCommandEngineCommError::SCmErr_FRAMEERROR, nullptr },
        { "", TCommandEngineFrameError::scfErr_NoFrame, TCommandEngineCommError::SCmErr_FRAMEERROR,
            "SUB_CMD|Processing... -> CommError: Frame error; FrameError: No frame; SendCmd: 7; ReceivedCmd: 7; "
            "Response error codes: 0, 0" },
    };
    // Sets the SendCmd of 7 that the log lines expect. The cases share one engine and depend on
    // their order: the empty reply shows ReceivedCmd 7 because the case before it left it there.
    Engine.Build(0x07, QByteArray());
    for (const Case& c : cases) {
        Log.Lines.clear();
        const bool ok = Engine.ExecuteProcessRecivedData(QByteArray::fromHex(c.Reply));
        EXPECT_EQ(ok, c.Comm == TCommandEngineCommError::SCmErr_OK) << c.Reply;
        EXPECT_EQ(Engine.GetLastFrameError(), c.Frame) << c.Reply;
        EXPECT_EQ(Engine.GetLastCommError(), c.Comm) << c.Reply;
        if (c.LogLine) {
            EXPECT_TRUE(Log.Contains(QString::fromLatin1(c.LogLine))) << Log.Lines.join('\n').toStdString();
        }
    }
    Log.Lines.clear();
    Engine.ExecuteProcessRecivedData(QByteArray::fromHex("07050c"));
    EXPECT_EQ(Log.Lines.first(), QStringLiteral("SUB_CMD|Received frame: 07 05 0C "));
}

TEST_F(BaseEngineTest, AReplyLargerThanTheBufferIsCutAndLogged)
{
    const QByteArray huge(CommandEngineFrameBufferSize + 100, '\x07');
    Engine.ExecuteProcessRecivedData(huge);
    // Of 8293 bytes 8193 are kept; the 100 dropped ones are counted in the log line.
    EXPECT_EQ(Engine.InboundFrame().size(), CommandEngineFrameBufferSize);
    EXPECT_TRUE(Log.Contains(QStringLiteral("SUB_CMD|In frame buffer full: 100 byte(s) dropped.")));
    Engine.Reset();
    EXPECT_TRUE(Engine.InboundFrame().isEmpty());
    EXPECT_EQ(Engine.GetLastRDRWIndex(), -1);
}

} // namespace
