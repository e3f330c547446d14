// The serial engine with its caller's completion rule: a whole reply goes up at once, a reply cut into
// late chunks is not cut short, the next request leaves the line to a second master for the link grant,
// and whatever the rule does not recognise still ends on the gap. The rule here is the test peer's own
// frame-length reading, so the engine is checked without the HART codec.

#include "HartResponder.h"

#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "support/PtyPair.h"
#include "support/WaitUntil.h"
#include "transport/TComEngine.h"
#include "transport/TZEM908ComPort.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

const QByteArray CompletionCommand0 = Hex("FF FF FF FF FF 02 80 00 00 82");

int PeerFrameRule(const QByteArray& Received)
{
    const int length = HartResponder::FrameLength(Received);
    if (length == 0)
        return 1;
    if (Received.size() > length)
        return -1;
    return length - static_cast<int>(Received.size());
}

// Counts the lines a hidden log was offered: each one was formatted for nobody.
class HiddenLogSink : public ILogSink {
public:
    void Add_Log(const QString&, const QString&, TLogClassType) override { ++Offered; }
    bool IsLogShown() const override { return false; }
    int Offered = 0;
};

class ComEngineCompletionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Pty.IsOpen());
        Engine = std::make_unique<TComEngine>();
        Engine->SetComMode(TComMode::tComM_SerialPort);
        Engine->SetPort(Pty.SlavePath());
        Engine->SetWaitTimeout(400);
        Engine->SetReplyCompletion(PeerFrameRule);
        Engine->OnReceived = [this](TObject*, const QByteArray& Buffer, uint16_t) {
            Replies << Buffer;
            if (OnReply)
                OnReply();
        };
        Engine->OnError = [this](TObject*, const QString& Text) { Errors << Text; };
        Engine->OnComStateChanged = [this](TObject*, TComState State) { States << State; };
        ASSERT_TRUE(Engine->Open());
        States.clear();
    }
    void TearDown() override { Engine.reset(); }

    TManualClock Line;

    bool WaitReplies(int Count, int Ms = 3000)
    {
        return WaitUntil([&] { return Replies.size() + Errors.size() >= Count; }, Ms);
    }
    // Puts the line's times on a clock that moves only when the test moves it.
    void UseLineClock() { Engine->SetLineClock(&Line); }
    // Waits until the engine has read Count more bytes than before.
    bool WaitBytesRead(int64_t Before, int Count)
    {
        return WaitUntil([&] { return Engine->GetComPort()->GetBytesIn() - Before >= Count; });
    }
    // Moves the line clock on a millisecond at a time, letting the engine see each, so that a time it
    // starts on the way counts from when it started; no byte is under way meanwhile.
    void PassLineMs(int64_t Ms)
    {
        for (int64_t ms = 0; ms < Ms; ++ms) {
            Line.AdvanceMs(1);
            for (int turn = 0; turn < 3; ++turn)
                QCoreApplication::processEvents();
        }
    }

    PtyPair Pty;
    HartResponder Peer { Pty };
    std::unique_ptr<TComEngine> Engine;
    QList<QByteArray> Replies;
    QStringList Errors;
    QList<TComState> States;
    std::function<void()> OnReply;
};

using CS = TComState;

TEST_F(ComEngineCompletionTest, WholeReplyGoesUpAtOnceNotOneGapLater)
{
    // The line clock stands still: no gap can end, so only the rule can deliver the reply.
    UseLineClock();
    Engine->SetGapTime(400);
    const QByteArray reply = HartResponder::AckFor(CompletionCommand0, Hex("FE 00 97 05 05 01 01 00 00 00 00 01"));
    Peer.Queue({ reply, 0, 5, 10 });

    ASSERT_TRUE(Engine->Send(CompletionCommand0));
    ASSERT_TRUE(WaitReplies(1)) << "a whole reply does not wait the 400 ms gap";

    ASSERT_EQ(Replies, QList<QByteArray> { reply });
    EXPECT_EQ(States, (QList<CS> { CS::cst_TX, CS::cst_WAIT, CS::cst_RX, CS::cst_READY, CS::cst_IDLE }));
    // Nothing arrives after it: the reply was not cut early.
    pumpEventsFor(100);
    EXPECT_EQ(Replies.size(), 1);
}

TEST_F(ComEngineCompletionTest, ReplyInChunksLaterThanTheGapIsDeliveredWholeOnce)
{
    Engine->SetGapTime(20);
    const QByteArray reply = HartResponder::AckFor(CompletionCommand0, Hex("FE 00 97 05 05 01 01 00 00 00 00 01"));
    Peer.Queue({ reply, 0, 3, 30 });

    ASSERT_TRUE(Engine->Send(CompletionCommand0));
    ASSERT_TRUE(WaitReplies(1));
    pumpEventsFor(150);

    EXPECT_EQ(Replies, QList<QByteArray> { reply });
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_EQ(Peer.Requests().size(), 1) << "no retry went out";
}

// What the rule does not take as a whole reply still ends one gap after its last byte; one it sees begun
// is waited for as long as its missing bytes need on the line, and then closed as it is. Counted on the
// line clock, to the millisecond.
TEST_F(ComEngineCompletionTest, RepliesTheRuleDoesNotFinishEndOnTheGap)
{
    const QByteArray good = HartResponder::AckFor(CompletionCommand0, Hex("FE 00 97 05 05 01 01 00 00 00 00 01"));
    QByteArray badChecksumTail = good;
    badChecksumTail.append('\x11');
    struct Case {
        const char* Name;
        QByteArray Reply;
        int Delay; // from the last byte to the delivery
    };
    const Case cases[] = {
        { "over-long", badChecksumTail, 60 },
        // No frame header yet by the peer's reading, so taken as begun: the gap, then the gap again (longer
        // than the line time of the one byte the rule asks for).
        { "not HART", Hex("4F 4B 0D 0A"), 60 + 60 },
        // 10 bytes short: the gap and then 1.1 x their 91 ms on the line.
        { "cut short", good.left(good.size() - 10), 60 + 100 },
    };
    UseLineClock();
    Engine->SetGapTime(60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Replies.clear();
        const int64_t before = Engine->GetComPort()->GetBytesIn();
        Peer.Queue({ c.Reply });
        ASSERT_TRUE(Engine->Send(CompletionCommand0));
        ASSERT_TRUE(WaitBytesRead(before, static_cast<int>(c.Reply.size())));
        PassLineMs(c.Delay - 1);
        EXPECT_TRUE(Replies.isEmpty()) << "delivered before its time";
        PassLineMs(1);
        ASSERT_TRUE(WaitReplies(1));
        EXPECT_EQ(Replies, QList<QByteArray> { c.Reply });
    }
}

TEST_F(ComEngineCompletionTest, NextRequestWaitsTheLinkGrantAfterAWholeReply)
{
    UseLineClock();
    Engine->SetGapTime(300);
    Peer.SetDefault(HartReplyScript { HartResponder::AckFor(CompletionCommand0, Hex("00 00")) });
    // The caller sends the next request from inside the reply event, as the network does.
    OnReply = [this] {
        if (Replies.size() < 3) {
            EXPECT_TRUE(Engine->Send(CompletionCommand0));
        }
    };
    ASSERT_TRUE(Engine->Send(CompletionCommand0));
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(WaitReplies(i));
        EXPECT_TRUE(Engine->WaitsForLinkGrant());
        PassLineMs(TComEngine::LinkGrantTime - 1);
        EXPECT_EQ(Peer.Requests().size(), i) << "written before the grant";
        PassLineMs(1);
        ASSERT_TRUE(WaitUntil([&] { return Peer.Requests().size() == i + 1; }));
    }
    ASSERT_TRUE(WaitReplies(3));
}

TEST_F(ComEngineCompletionTest, FrameWaitingForTheLinkGrantCanBeReplacedOrDiscarded)
{
    const QByteArray other = Hex("FF FF FF FF FF 02 81 00 00 83");
    Peer.Queue({ HartResponder::AckFor(CompletionCommand0, Hex("00 00")) });
    Peer.Queue({ HartResponder::AckFor(other, Hex("00 00")) });
    OnReply = [this] { EXPECT_TRUE(Engine->Send(CompletionCommand0)); };
    ASSERT_TRUE(Engine->Send(CompletionCommand0));
    ASSERT_TRUE(WaitReplies(1));
    // The frame waits for the grant; a new one from the caller takes its place, as it would replace a
    // request waiting for its reply.
    ASSERT_EQ(Engine->GetComState(), CS::cst_TX);
    OnReply = [this] {
        EXPECT_TRUE(Engine->Send(CompletionCommand0));
        Engine->LastFrameDiscard();
    };
    EXPECT_TRUE(Engine->Send(other));
    ASSERT_TRUE(WaitReplies(2));
    // The frame given up in the second reply's event never goes out.
    pumpEventsFor(150);
    ASSERT_EQ(Peer.Requests().size(), 2);
    EXPECT_EQ(Peer.Requests()[1].Frame, other);
    EXPECT_EQ(Engine->GetComState(), CS::cst_IDLE);
}

// A chunk already in the driver when the gap runs out (the event loop had not got to it) belongs to the
// reply. Without a rule the gap is all that ends the reply, so this shows the gap's own reading.
TEST_F(ComEngineCompletionTest, ChunkWaitingInTheDriverAtTheGapIsTakenIntoTheReply)
{
    Engine->SetReplyCompletion(nullptr);
    Engine->SetGapTime(20);
    const QByteArray reply = HartResponder::AckFor(CompletionCommand0, Hex("FE 00 97 05 05"));
    ASSERT_TRUE(Engine->Send(CompletionCommand0));
    ASSERT_TRUE(WaitUntil([&] { return Peer.Requests().size() == 1; }));
    // The gap runs on a clock that moves only when told, so that it runs out exactly with the chunk waiting.
    TManualClock clock;
    SetClock(&clock);
    const auto systemClockBack = qScopeGuard([] { SetClock(nullptr); });
    Pty.Write(reply.left(6));
    ASSERT_TRUE(WaitUntil([&] { return Engine->GetComState() == CS::cst_RX; }));
    Pty.Write(reply.mid(6));
    // Both the gap and the chunk are due when the loop runs again. Should the loop read the chunk before it
    // looks at the gap, the chunk starts the gap again; the clock then moves on until that gap runs out too.
    ASSERT_TRUE(WaitUntil([&] {
        if (Replies.isEmpty())
            clock.AdvanceMs(Engine->GetGapTime() + 1);
        return !Replies.isEmpty();
    }));
    EXPECT_EQ(Replies, QList<QByteArray> { reply });
}

TEST_F(ComEngineCompletionTest, HiddenLogIsOfferedNoLines)
{
    HiddenLogSink hidden;
    Engine->SetLogForm(&hidden);
    Peer.Queue({ HartResponder::AckFor(CompletionCommand0, Hex("00 00")) });
    ASSERT_TRUE(Engine->Send(CompletionCommand0));
    ASSERT_TRUE(WaitReplies(1));
    Peer.Push(Hex("01 02 03"));
    pumpEventsFor(Engine->GetGapTime() + 100);
    Engine->Close();
    EXPECT_EQ(hidden.Offered, 0);
    Engine->SetLogForm(nullptr);
}

} // namespace
