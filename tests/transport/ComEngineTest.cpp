// The transport engine over a real pseudo-terminal with a scripted HART device on the far end: frames out,
// replies back, reply gaps, retries, refusals, unsolicited bytes and a vanished port. Wait and gap times
// are short here; the defaults are the program's. Times count on a line clock that moves on whenever the
// line is quiet, so every wait and gap is exact however busy the machine.

#include "HartResponder.h"
#include "ResponderLineClock.h"

#include "foundation/TLogModel.h"
#include "platform/EventLoop.h"
#include "support/OpenFailure.h"
#include "support/PtyPair.h"
#include "support/TestLogSink.h"
#include "support/WaitUntil.h"
#include "transport/TComEngine.h"
#include "transport/TZEM908ComPort.h"

#include <QAbstractEventDispatcher>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Five FF preamble bytes, then the same command as a frame: 02 80 00 00 with the XOR checksum 82.
// Here the preambles are part of what the caller sends and what the peer must receive.
const QByteArray Command0 = Hex("FF FF FF FF FF 02 80 00 00 82");

// Peer answers on the far end of Pty from a script that the tests fill with Queue, SetDefault or
// Push, and without a script it stays silent. Line drives the time that Peer and Engine count on,
// which is why these tests may compare times for equality. The handlers just record what they are
// told, and a test may replace one of them for its own needs.
class ComEngineTest : public ::testing::Test {
protected:
    static constexpr int Wait = 120;
    static constexpr int Gap = 40;

    void SetUp() override
    {
        ASSERT_TRUE(Pty.IsOpen());
        Engine = std::make_unique<TComEngine>();
        // A new engine starts in Bluetooth mode, so the serial mode has to be chosen before the
        // port is set and opened.
        Engine->SetComMode(TComMode::tComM_SerialPort);
        Engine->SetLogForm(&Log);
        Engine->SetPort(Pty.SlavePath());
        Engine->SetWaitTimeout(Wait);
        Engine->SetGapTime(Gap);
        Engine->OnReceived = [this](TObject*, const QByteArray& Buffer, uint16_t Count) {
            EXPECT_EQ(Count, Buffer.size());
            EXPECT_EQ(Engine->GetComState(), TComState::cst_IDLE);
            Replies << Buffer;
            // Taken from the peer's clock, the one that stamps requests and chunks, so these times
            // can be subtracted from each other.
            ReplyTimes << Peer.NowMs();
        };
        Engine->OnError = [this](TObject*, const QString& Text) { Errors << Text; };
        Engine->OnErrorByDataSend = [this](TObject*, const QString& Text) { SendErrors << Text; };
        Engine->OnComStateChanged = [this](TObject*, TComState State) { States << State; };
        Engine->OnStateChanged = [this](TObject*, const QString& Text) { StateTexts << Text; };
        Engine->OnMessage = [this](TObject*, const QString& Text) { Messages << Text; };
        ASSERT_TRUE(Engine->Open()) << OpenFailure(*Engine);
        // Needs the finished engine and is created after it, then released before it in TearDown.
        Line = std::make_unique<ResponderLineClock>(Peer, *Engine);
        // Opening reports states and log lines too. They are dropped here, so the exact lists
        // compared in the tests begin with the test's own calls.
        States.clear();
        StateTexts.clear();
        Log.Lines.clear();
    }

    // The engine reports its closing to the handlers above, so it goes first, after the clock it counts on.
    void TearDown() override
    {
        Line.reset();
        Engine.reset();
    }

    // Despite its name this does not look at the engine's state: it waits until replies and errors
    // together reach Count. The total runs from the start of the test, so a second transaction
    // waits for 2, and refusals in SendErrors do not count.
    bool WaitIdleAfter(int Count, int Ms = 3000)
    {
        return WaitUntil([&] { return Replies.size() + Errors.size() >= Count; }, Ms);
    }

    PtyPair Pty;
    // Built from Pty, so it has to stay declared after it.
    HartResponder Peer { Pty };
    TestLogSink Log;
    std::unique_ptr<TComEngine> Engine;
    std::unique_ptr<ResponderLineClock> Line;
    QList<QByteArray> Replies;
    QList<qint64> ReplyTimes;
    QStringList Errors;
    QStringList SendErrors;
    QStringList Messages;
    QList<TComState> States;
    QStringList StateTexts;
};

using S = TComState;

// The wait is the configured time, or 1.1 times the time the frame needs on the line if that is
// longer than the configured time, plus 100 ms for each retry already made.
TEST(ComEngineTiming, WaitAndGapTimesFollowFrameLengthAndRetries)
{
    struct Case {
        int WaitTimeout, RetryCount, TxCount, Wait;
    };
    // The line times fit 11 bits a byte at 1200 baud: 20 * 11 / 1200 s = 183 ms. Fractions are
    // dropped twice, first from the line time and then from the product: 110 bytes take 1008 ms,
    // and 1.1 * 1008 = 1108.8 gives 1108, where the unrounded time would give 1109.
    const Case cases[] = {
        { 1000, 0, 20, 1000 }, // 20 bytes need 183 ms on the line
        { 800, 0, 90, 907 }, // 90 bytes need 825 ms: 1.1 times that
        { 1000, 1, 20, 1100 }, { 1000, 2, 20, 1200 }, { 1000, 0, 109, 1000 }, // 999 ms on the line still fits the wait
        { 1000, 0, 110, 1108 }, // 1008 ms does not
    };
    for (const Case& c : cases)
        EXPECT_EQ(TComEngine::SerialWaitTime(c.WaitTimeout, c.RetryCount, c.TxCount), c.Wait)
            << c.WaitTimeout << " ms, retry " << c.RetryCount << ", " << c.TxCount << " bytes";
    EXPECT_EQ(TComEngine::SerialGapTime(500, 0), 500);
    // The gap grows more slowly than the wait: the second retry adds 100 ms here, against 200 ms
    // there.
    EXPECT_EQ(TComEngine::SerialGapTime(500, 2), 600);
}

TEST(ComEngineDefaults, NewEngineHasTheProgramsSettings)
{
    TComEngine engine;
    EXPECT_EQ(engine.GetComMode(), TComMode::tComM_BluetoothBLE);
    EXPECT_EQ(engine.GetMaxRetryCount(), 5);
    EXPECT_EQ(engine.GetGapTime(), 500);
    EXPECT_EQ(engine.GetWaitTimeout(), 1000);
    EXPECT_EQ(engine.GetComState(), TComState::cst_IDLE);
    EXPECT_EQ(engine.GetComStateText(), "IDLE");
    // The line settings below are those of the serial port, so they are read after leaving the
    // Bluetooth default.
    engine.SetComMode(TComMode::tComM_SerialPort);
    EXPECT_EQ(engine.GetBaudRate(), TBaudRate::br1200);
    EXPECT_EQ(engine.GetDataBits(), TDataBits::dbEight);
    EXPECT_EQ(engine.GetStopBits(), TStopBits::sbOneStopBit);
    EXPECT_EQ(engine.GetParity(), TParityBits::prOdd);
    EXPECT_EQ(engine.GetComPort()->GetFlowControl()->GetControlRTS(), TRTSFlowControl::rtsToggle);
    EXPECT_TRUE(
        engine.GetComPort()->GetCommandSendSettings().Contains(TCommandSendSetting::CmdSendSet_SendImmediately));

    engine.SetMaxRetryCount(10); // out of range: ignored
    EXPECT_EQ(engine.GetMaxRetryCount(), 5);
    engine.SetMaxRetryCount(-1);
    EXPECT_EQ(engine.GetMaxRetryCount(), 5);
    engine.SetMaxRetryCount(0);
    EXPECT_EQ(engine.GetMaxRetryCount(), 0);
    // The accepted range is 0 to 9, both ends included. A value outside it leaves the old one
    // standing, here 5, and is not moved to the nearest limit as the gateway's settings do with
    // 1000.
    engine.SetMaxRetryCount(9);
    EXPECT_EQ(engine.GetMaxRetryCount(), 9);
}

TEST_F(ComEngineTest, FrameGoesOutAndTheReplyComesBack)
{
    const QByteArray reply = HartResponder::AckFor(Command0, Hex("FE 00 97 05 05 01 01 00 00 00 00 01"));
    // Queued before Send, so the answer is ready when the request arrives.
    Peer.Queue({ reply });

    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_TRUE(WaitIdleAfter(1));

    ASSERT_EQ(Peer.Requests().size(), 1);
    EXPECT_EQ(Peer.Requests()[0].Frame, Command0);
    ASSERT_EQ(Replies.size(), 1);
    EXPECT_EQ(Replies[0], reply);
    EXPECT_TRUE(Errors.isEmpty());
    // The full path of a successful transaction. IDLE comes before the reply is handed over, as
    // the OnReceived handler in SetUp checks.
    EXPECT_EQ(States, (QList<S> { S::cst_TX, S::cst_WAIT, S::cst_RX, S::cst_READY, S::cst_IDLE }));
    // The texts come through a handler of their own and must follow the states one for one.
    EXPECT_EQ(StateTexts, (QStringList { "TX", "WAIT", "RX", "READY", "IDLE" }));
    // The brackets set the checksum apart from the rest of the frame.
    EXPECT_EQ(Log.Lines.value(0), "STX|OutFrame: FF FF FF FF FF 02 80 00 00 [82] ");
    // Exactly one line for the request and one for the reply; stopping here on a mismatch also
    // protects the index below.
    ASSERT_EQ(Log.Lines.size(), 2);
    EXPECT_EQ(Log.Lines[1], "ACK|" + TLogModel::RXDumpLog(reply));
}

TEST_F(ComEngineTest, ChunkedReplyIsDeliveredOnceOneGapAfterItsLastChunk)
{
    const QByteArray reply = HartResponder::AckFor(Command0, Hex("FE 00 97 05 05 01 01 00 00 00 00 01"));
    Peer.Queue({ reply, 0, 5, 20 }); // 5-byte chunks every 20 ms, well inside the 40 ms gap

    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_TRUE(WaitIdleAfter(1));
    // Three more gaps, 120 ms, in which a second delivery of the same reply would turn up.
    Line->RunFor(3 * Gap);

    ASSERT_EQ(Replies.size(), 1);
    EXPECT_EQ(Replies[0], reply);
    // Four chunks 20 ms apart span at least 60 ms, more than one gap of 40 ms. A gap counted from
    // the first chunk would therefore end in the middle of the reply, so the test needs at least
    // this many.
    ASSERT_GE(Peer.ChunkTimes().size(), 4);
    const qint64 sinceLastChunk = ReplyTimes[0] - Peer.ChunkTimes().last();
    // The gap starts anew with each chunk, and the line clock makes the result exact.
    EXPECT_EQ(sinceLastChunk, Gap);
    // Later chunks extend the reception without announcing it again.
    EXPECT_EQ(States.count(S::cst_RX), 1);
}

TEST_F(ComEngineTest, SilentPeerGetsOnePlusMaxRetryTransmissionsThenNoAnswer)
{
    // The limit counts repeats, not transmissions: 2 allows three requests in all.
    Engine->SetMaxRetryCount(2);

    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_TRUE(WaitUntil([&] { return !Errors.isEmpty(); }, 5000));
    // Runs on after the error, so that a fourth request would be seen.
    Line->RunFor(Wait);

    ASSERT_EQ(Peer.Requests().size(), 3);
    for (const HartRequest& request : Peer.Requests())
        EXPECT_EQ(request.Frame, Command0);
    // Each retry waits 100 ms longer for the first byte.
    const qint64 firstWait = Peer.Requests()[1].AtMs - Peer.Requests()[0].AtMs;
    // The ten bytes take 91 ms on the line, less than the 120 ms configured, so the waits are 120
    // ms and then 220 ms, a difference of 100.
    const qint64 secondWait = Peer.Requests()[2].AtMs - Peer.Requests()[1].AtMs;
    EXPECT_GE(firstWait, Wait);
    EXPECT_EQ(secondWait - firstWait, 100);

    EXPECT_EQ(Errors, QStringList { "No answer!" });
    EXPECT_TRUE(Replies.isEmpty());
    // Each attempt ends in TIMEDOUT and leads straight to the next TX. FAILED appears once, after
    // the last attempt, and then the engine returns to IDLE.
    EXPECT_EQ(States,
        (QList<S> { S::cst_TX, S::cst_WAIT, S::cst_TIMEDOUT, S::cst_TX, S::cst_WAIT, S::cst_TIMEDOUT, S::cst_TX,
            S::cst_WAIT, S::cst_TIMEDOUT, S::cst_FAILED, S::cst_IDLE }));
    // The first transmission is logged under STX, so two RETRY lines belong to three requests.
    EXPECT_EQ(Log.Lines.filter("RETRY|OutFrame: FF FF FF FF FF 02 80 00 00 [82] ").size(), 2);
    EXPECT_EQ(Log.Lines.last(), "FERR|No answer!");
    // The count stays readable after the failure.
    EXPECT_EQ(Engine->GetRetryCount(), 2);
}

TEST_F(ComEngineTest, NoRetriesWithMaxRetryCountZero)
{
    // Zero is a valid limit: the first timeout is then final and the error follows without a
    // second request.
    Engine->SetMaxRetryCount(0);
    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_TRUE(WaitUntil([&] { return !Errors.isEmpty(); }));
    Line->RunFor(Wait);
    EXPECT_EQ(Peer.Requests().size(), 1);
    EXPECT_EQ(Errors, QStringList { "No answer!" });
}

TEST_F(ComEngineTest, RetryThatIsAnsweredDeliversTheReply)
{
    const QByteArray reply = HartResponder::AckFor(Command0, Hex("00"));
    Peer.Queue({}); // the first request goes unanswered
    Peer.Queue({ reply });

    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_TRUE(WaitIdleAfter(1));
    EXPECT_EQ(Peer.Requests().size(), 2);
    ASSERT_EQ(Replies.size(), 1);
    EXPECT_EQ(Replies[0], reply);
    EXPECT_TRUE(Errors.isEmpty());
    // The count also survives a success, so a caller can tell that the reply needed one repeat.
    EXPECT_EQ(Engine->GetRetryCount(), 1);
}

TEST_F(ComEngineTest, HandlerMaySendTheNextFrameFromOnReceived)
{
    const QByteArray command1 = Hex("FF FF FF FF FF 02 80 01 00 83");
    // The peer gives the same answer to whatever it receives, so the second reply still names
    // command 0. The test looks at the request that went out, not at the reply's content.
    Peer.SetDefault(HartReplyScript { HartResponder::AckFor(Command0, Hex("00")) });
    // Replaces the handler from SetUp, so ReplyTimes stays empty in this test.
    Engine->OnReceived = [&](TObject*, const QByteArray& Buffer, uint16_t) {
        Replies << Buffer;
        // Sends on the first reply only, otherwise each reply would start another transaction. The
        // nested Send succeeds because the engine is already idle when it calls the handler; in TX
        // it would be refused as busy.
        if (Replies.size() == 1) {
            EXPECT_TRUE(Engine->Send(command1));
        }
    };

    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_TRUE(WaitUntil([&] { return Replies.size() == 2; }));
    ASSERT_EQ(Peer.Requests().size(), 2);
    EXPECT_EQ(Peer.Requests()[1].Frame, command1);
}

TEST_F(ComEngineTest, ReSendLastFrameRepeatsTheFrameAndCountsTheRepeats)
{
    const QByteArray reply = HartResponder::AckFor(Command0, Hex("00"));
    // A default instead of a queue, since four requests follow and each needs an answer.
    Peer.SetDefault(HartReplyScript { reply });
    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_TRUE(WaitIdleAfter(1));

    Log.Lines.clear();
    // A repeat asked for by the caller is a new transaction with its own count,
    // GetReSendLastFrameNum, apart from the automatic retries that GetRetryCount reports.
    ASSERT_TRUE(Engine->ReSendLastFrame());
    ASSERT_TRUE(WaitIdleAfter(2));
    EXPECT_EQ(Engine->GetReSendLastFrameNum(), 1);
    ASSERT_EQ(Peer.Requests().size(), 2);
    EXPECT_EQ(Peer.Requests()[1].Frame, Command0);
    // The heading carries the RETRY tag and the number, while the frame itself is logged under STX
    // like a first transmission.
    EXPECT_EQ(Log.Lines.value(0), "RETRY|Resend Last frame (Retry num: 1):");
    EXPECT_EQ(Log.Lines.value(1), "STX|OutFrame: FF FF FF FF FF 02 80 00 00 [82] ");

    ASSERT_TRUE(Engine->ReSendLastFrame());
    ASSERT_TRUE(WaitIdleAfter(3));
    EXPECT_EQ(Engine->GetReSendLastFrameNum(), 2);

    ASSERT_TRUE(Engine->Send(Command0)); // a new frame starts counting anew
    // Send itself resets the number, so it is checked before the reply arrives.
    EXPECT_EQ(Engine->GetReSendLastFrameNum(), 0);
    ASSERT_TRUE(WaitIdleAfter(4));
}

TEST_F(ComEngineTest, RefusedSends)
{
    // An empty frame.
    EXPECT_FALSE(Engine->Send(QByteArray()));
    // A refusal passes through FAILED back to IDLE without touching TX, so the next Send finds the
    // engine ready.
    EXPECT_EQ(States, (QList<S> { S::cst_FAILED, S::cst_IDLE }));
    // Refusals by content or by state arrive at OnErrorByDataSend, while OnError reports
    // transactions that failed.
    EXPECT_EQ(SendErrors, QStringList { "0 bytes send is impossible!" });
    EXPECT_EQ(Log.Lines, QStringList { "ERR|Error: The buffer Count=0! " });
    EXPECT_EQ(Engine->GetLastSendErrorKind(), TComSendErrorKind::EmptyFrame);

    // A frame larger than the send buffer never reaches it.
    States.clear();
    SendErrors.clear();
    // One byte over the limit, the smallest frame that has to be refused.
    EXPECT_FALSE(Engine->Send(QByteArray(TComEngine::BufferSize + 1, '\x01')));
    EXPECT_EQ(States, (QList<S> { S::cst_FAILED, S::cst_IDLE }));
    EXPECT_EQ(SendErrors.size(), 1);
    EXPECT_EQ(Engine->GetLastSendErrorKind(), TComSendErrorKind::FrameTooLong);

    // A send from inside the transmission.
    SendErrors.clear();
    Log.Lines.clear();
    // Starts as true, so the check below also fails if the nested Send was never reached.
    bool nestedResult = true;
    // The TX state is announced from within Send, so this handler runs while the outer call is
    // still at work.
    Engine->OnComStateChanged = [&](TObject*, TComState State) {
        if (State == S::cst_TX)
            nestedResult = Engine->Send(Command0);
    };
    EXPECT_TRUE(Engine->Send(Command0));
    EXPECT_FALSE(nestedResult);
    EXPECT_EQ(SendErrors, QStringList { "Error: TX state active!" });
    // The kind is still Busy although the outer Send has returned true, so it has meaning only
    // after a call that returned false.
    EXPECT_EQ(Engine->GetLastSendErrorKind(), TComSendErrorKind::Busy);
    EXPECT_TRUE(Log.Contains("ERR|Error: TX state active!"));
    EXPECT_EQ(Engine->GetComState(), S::cst_WAIT); // the first frame goes on
    // The handler refers to nestedResult, which is gone by the time TearDown closes the engine.
    Engine->OnComStateChanged = nullptr;
    // 20 ms are enough for the frame to reach the peer and well short of the 120 ms wait, so a
    // second request could not be a retry.
    Line->RunFor(20);
    EXPECT_EQ(Peer.Requests().size(), 1);
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(ComEngineTest, ClosedPortFailsWithNoPortForSend)
{
    std::vector<bool> ends;
    int disconnects = 0;
    Engine->OnDisconnected = [&](TObject*) { ++disconnects; };
    // Close tells of itself in three ways: OnDisconnected, a log line, and a message that also
    // names the port.
    Engine->Close();
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(Engine->GetConnected());
    EXPECT_TRUE(Log.Contains("SYS|Port Closed."));
    EXPECT_TRUE(Messages.contains(Pty.SlavePath() + " Port Closed."));

    States.clear();
    EXPECT_FALSE(Engine->Send(Command0));
    EXPECT_EQ(States, (QList<S> { S::cst_FAILED, S::cst_IDLE }));
    // A closed port is reported through OnError, unlike the refusals in RefusedSends that go to
    // OnErrorByDataSend.
    EXPECT_EQ(Errors, QStringList { "No Port for send!" });
    EXPECT_TRUE(Log.Contains("ERR|No Port for send!"));

    Errors.clear();
    // Fails although no frame was ever sent in this test: the missing port is what gets reported.
    EXPECT_FALSE(Engine->ReSendLastFrame());
    EXPECT_EQ(Errors, QStringList { "No Port for send!" });
}

TEST_F(ComEngineTest, OpenReportsEachStepAndAFailedOpen)
{
    // SetUp has already opened the port, and opening it again would report nothing.
    Engine->Close();
    Log.Lines.clear();
    Messages.clear();
    std::vector<bool> ends;
    int starts = 0;
    Engine->OnStartConnecting = [&](TObject*) { ++starts; };
    Engine->OnConnectingEnd = [&](TObject*, bool Connected) { ends.push_back(Connected); };

    ASSERT_TRUE(Engine->Open()) << Engine->GetComPort()->LastErrorText().toStdString();
    const QString name = Pty.SlavePath();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, std::vector<bool> { true });
    // Log and messages are worded differently, "Opened successfuly." against "Opened.", so each
    // list is compared in full with its own text.
    EXPECT_EQ(Log.Lines, (QStringList { "SYS|Start opening port: " + name, "SYS|" + name + " Opened successfuly." }));
    EXPECT_EQ(Messages, (QStringList { "Start opening port: " + name, name + " Opened." }));

    // Opening an open port does nothing more.
    EXPECT_TRUE(Engine->Open());
    EXPECT_EQ(starts, 1);

    // The port has to be closed before the name is changed, or the Open below would find it open
    // and return true.
    Engine->Close();
    Log.Lines.clear();
    Messages.clear();
    Engine->SetPort("/dev/levra-no-such-port");
    EXPECT_FALSE(Engine->Open());
    // OnConnectingEnd is called after a failure too, with false, so whoever reacted to the start
    // also hears of the end.
    EXPECT_EQ(ends, (std::vector<bool> { true, false }));
    EXPECT_TRUE(Log.Contains("ERR|Failed to open comport! (/dev/levra-no-such-port)"))
        << Log.Lines.join("\n").toStdString();
    EXPECT_TRUE(Messages.contains("Failed to open comport! (/dev/levra-no-such-port)"));
    EXPECT_EQ(Engine->GetComState(), S::cst_IDLE);
}

TEST_F(ComEngineTest, SettingTheSameModeKeepsTheLinkOpenAnotherModeClosesIt)
{
    // Choosing the mode already in use must not disturb the link, so callers may set it without
    // asking first.
    Engine->SetComMode(TComMode::tComM_SerialPort);
    EXPECT_TRUE(Engine->GetConnected());
    Engine->SetComMode(TComMode::tComM_PolyNODEModBUSOverHART);
    // Asks the serial port itself, as the engine is now in gateway mode and the question is
    // whether the old port was left open.
    EXPECT_FALSE(Engine->GetComPort()->GetConnected());
}

TEST_F(ComEngineTest, UnsolicitedBytesAreLoggedOnceOneGapAfterTheFirst)
{
    Peer.Push(Hex("01 02 03"));
    Line->RunFor(Gap / 2);
    // Arrives 20 ms after the first bytes, inside the 40 ms gap, and so joins them in one line of
    // five bytes.
    Peer.Push(Hex("04 05"));
    ASSERT_TRUE(WaitUntil([&] { return !Log.Lines.isEmpty(); }, 1000));
    // Leaves time for a second line, which would mean that the bytes were logged twice or in
    // parts.
    Line->RunFor(2 * Gap);
    EXPECT_EQ(Log.Lines, QStringList { "WARNING|Undefined Receive activity! Received InputFrame: 01 02 03 04 05 " });
    EXPECT_TRUE(Replies.isEmpty());
    // Without a transaction the bytes change no state and reach no handler for replies.
    EXPECT_TRUE(States.isEmpty());
}

TEST_F(ComEngineTest, SendDropsUnsolicitedBytesWithoutALogLine)
{
    Peer.Push(Hex("01 02 03"));
    // 13 ms, less than the gap, so the three bytes have been received but not yet logged when Send
    // comes.
    Line->RunFor(Gap / 3);
    Peer.Queue({ HartResponder::AckFor(Command0, Hex("00")) });
    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_TRUE(WaitIdleAfter(1));
    // If Send left the old gap timer running, its warning would appear in this time.
    Line->RunFor(2 * Gap);
    EXPECT_TRUE(Log.Lines.filter("Undefined Receive activity").isEmpty());
    // The reply must begin with its own bytes, not with the stray 01 02 03 that came before.
    EXPECT_EQ(Replies.value(0), HartResponder::AckFor(Command0, Hex("00")));
}

TEST_F(ComEngineTest, OversizedBurstsStayInsideTheBuffers)
{
    // Unsolicited: logged at once with what fits.
    Peer.Push(QByteArray(3000, '\x11'));
    ASSERT_TRUE(WaitUntil([&] { return !Log.Lines.isEmpty(); }, 2000));
    // Lets the rest of the burst come in and be logged before the next part, so that it cannot mix
    // with the reply tested there.
    Line->RunFor(3 * Gap);
    for (const QString& line : Log.Lines) {
        ASSERT_TRUE(line.startsWith("WARNING|Undefined Receive activity! Received InputFrame: "));
        // The text before the dump contains no "11" and the bytes are separated by spaces, so the
        // count is the number of bytes in the line.
        EXPECT_LE(line.count("11"), TComEngine::BufferSize);
    }

    // A reply larger than the receive buffer is cut to it.
    Log.Lines.clear();
    Peer.Queue({ QByteArray(2500, '\x22') });
    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_TRUE(WaitIdleAfter(1));
    // A reply that is too long is still delivered, once and shortened; it is neither an error nor
    // split into several replies.
    ASSERT_EQ(Replies.size(), 1);
    EXPECT_GT(Replies[0].size(), 0);
    EXPECT_LE(Replies[0].size(), TComEngine::BufferSize);
}

TEST_F(ComEngineTest, LastFrameDiscardDuringWaitLeavesTheTimerToEndInIdle)
{
    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_EQ(Engine->GetComState(), S::cst_WAIT);
    States.clear();
    // Gives up the transaction at once but does not stop the wait that is already running.
    Engine->LastFrameDiscard();
    EXPECT_EQ(States, QList<S> { S::cst_IDLE });
    Line->RunFor(Wait + 100);
    // The second IDLE comes from that wait running out after 120 ms. It announces the state once
    // more, but neither repeats the frame nor reports "No answer!".
    EXPECT_EQ(States, (QList<S> { S::cst_IDLE, S::cst_IDLE }));
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(ComEngineTest, VanishedPortFailsTheTransactionAndIsReportedOnce)
{
    QStringList terminated;
    Engine->OnComEngineTerminatedError
        = [&](TObject*, const QString& Text, int Code) { terminated << QStringLiteral("%1 %2").arg(Text).arg(Code); };
    ASSERT_TRUE(Engine->Send(Command0));

    // The far end goes away: the master side is closed (its descriptor number stays taken).
    const int devNull = ::open("/dev/null", O_RDWR);
    ASSERT_GE(devNull, 0);
    ::dup2(devNull, Pty.MasterFd());
    ::close(devNull);

    ASSERT_TRUE(WaitUntil([&] { return !terminated.isEmpty(); }, 2000));
    // Runs past the 120 ms wait of the interrupted transaction, so a timer still alive would have
    // caused a retry or an error.
    Line->RunFor(Wait + 50);
    EXPECT_EQ(terminated, QStringList { "A kommunikációs port megszünt! -1" });
    // Unlike after a refused send, the engine stays in FAILED and does not return to IDLE.
    EXPECT_EQ(Engine->GetComState(), S::cst_FAILED);
    EXPECT_EQ(Log.Lines.filter("ERR|ComEngineError:  ComportMsg: ReadFile function failed, WinErrorCode: ").size(), 1);
    // The port that cannot be read any more is closed.
    EXPECT_FALSE(Engine->GetConnected());
    EXPECT_TRUE(Log.Contains("SYS|Port Closed."));
    EXPECT_TRUE(Errors.isEmpty()); // no retry after the port is gone

    // Until the next Open every send is refused, and the refusal names the loss with its reason (the line hung
    // up, which no error of the read says), never a transmission under way.
    const QString lost = Engine->GetPortErrorText();
    // The text has the form "loss (reason)", built from the same two functions whose texts the
    // user sees.
    EXPECT_EQ(lost.toStdString(), (ComPortLostText() + QStringLiteral(" (") + PortHungUpText() + u')').toStdString());
    SendErrors.clear();
    EXPECT_FALSE(Engine->Send(Command0));
    EXPECT_EQ(Engine->GetLastSendErrorKind(), TComSendErrorKind::PortLost);
    // Sending again meets the same refusal with the same text, so both ways of sending add one
    // entry to SendErrors.
    EXPECT_FALSE(Engine->ReSendLastFrame());
    EXPECT_EQ(Engine->GetLastSendErrorKind(), TComSendErrorKind::PortLost);
    EXPECT_EQ(SendErrors, (QStringList { lost, lost }));
    // The refusals do not report the loss a second time.
    EXPECT_EQ(terminated.size(), 1);
}

// Whoever hears of a lost port may wait in a message box with its own event loop; the hung-up descriptor
// is closed by then, so that loop sleeps instead of waking on every turn to read nothing.
TEST_F(ComEngineTest, LostPortLeavesTheEventLoopQuietWhileItsLossIsReported)
{
    int reports = 0;
    int busyTurns = 0;
    // Plays the message box: it turns the event loop from inside the report, before control
    // returns to the engine.
    Engine->OnComEngineTerminatedError = [&](TObject*, const QString&, int) {
        ++reports;
        // processEvents returns true for a turn that handled something. A hung-up descriptor still
        // being watched would be ready on each turn and bring the count near 200.
        for (int turn = 0; turn < 200; ++turn)
            busyTurns += QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents) ? 1 : 0;
    };
    ASSERT_TRUE(Engine->Send(Command0));
    // The request has to be with the peer first, so the port is lost during the wait for the reply
    // and not while writing.
    ASSERT_TRUE(WaitUntil([&] { return Peer.Requests().size() == 1; }));

    const int devNull = ::open("/dev/null", O_RDWR);
    ASSERT_GE(devNull, 0);
    ::dup2(devNull, Pty.MasterFd());
    ::close(devNull);

    ASSERT_TRUE(WaitUntil([&] { return reports > 0; }, 2000));
    Line->RunFor(Wait + 50);
    // The loop run inside the handler must not lead to the same loss being reported again from
    // within.
    EXPECT_EQ(reports, 1);
    // A few turns may handle unrelated events, so the limit is low but not zero.
    EXPECT_LT(busyTurns, 20) << "of 200 turns of the loop";
    EXPECT_FALSE(Engine->GetConnected());
}

TEST_F(ComEngineTest, GatewayRefusesFramesTheTunnelCannotCarryWithoutStayingInTx)
{
    // A second pair, because the scripted HART peer serves the first one and would read what
    // belongs to the gateway.
    PtyPair gateway;
    ASSERT_TRUE(gateway.IsOpen());
    // Changing the mode closes the serial port, so the new link needs its own port name and an
    // Open.
    Engine->SetComMode(TComMode::tComM_PolyNODEModBUSOverHART);
    Engine->SetPort(gateway.SlavePath());
    ASSERT_TRUE(Engine->Open());
    States.clear();
    SendErrors.clear();

    // The byte count of a function-65 request is a single byte, so 255 is the most it can express,
    // and 256 bytes are the first length that cannot be carried.
    EXPECT_FALSE(Engine->Send(QByteArray(256, '\x02')));
    EXPECT_EQ(States, (QList<S> { S::cst_FAILED, S::cst_IDLE }));
    EXPECT_EQ(SendErrors.size(), 1);
    // Nothing may have been written, not even the beginning of a request.
    EXPECT_TRUE(gateway.Read(50).isEmpty());
}

} // namespace
