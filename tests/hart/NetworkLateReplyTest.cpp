// A device that answers every request, but only just after the wait time: the transport sends the request
// again, takes the late reply to the first transmission, and the reply to the second one then arrives
// while the next request waits. That reply answers an earlier request: it is dropped with a log line and
// the wait for the current reply goes on, so the device is read.

#include "NetworkRunFixture.h"

#include "support/WaitUntil.h"

using S = TSystemStatus;

namespace {

class LateReplyTest : public NetworkRunTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NetworkRunTest::SetUp());
        ListDevices({ 1, 2 });
        RecordEvents();
        RecordRunEvents();
        Log.Lines.clear();
        // Past the first wait of a request (130 ms for its 13 bytes at a wait time of 60 ms), within
        // the wait of its first retry.
        Server.ReplyDelayMs = 160;
    }
    void TearDown() override
    {
        Server.ReplyDelayMs = 0;
        if (Net)
            Net->DevicesPollingStopImmediately();
        NetworkRunTest::TearDown();
    }
    int DroppedLines() const { return static_cast<int>(Log.Lines.filter("Late reply to an earlier request").size()); }
};

} // namespace

TEST_F(LateReplyTest, BatchReadsEveryStepOfALateDevice)
{
    THART_Generic* d = Net->GetDevice(0);
    d->AddBatchItem([d] { return d->RdPrimaryVariable(); });
    d->AddBatchItem([d] { return d->RdCurrentPercentOfRange(); });
    d->AddBatchItem([d] { return d->RdCurrAndFourDVar(); });
    Net->StartSingleBatchCommandList(0, S::sys_stat_BatchReading);
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }, 10000));
    EXPECT_EQ(EventsStartingWith("End "), QStringList { "End 0" }) << Log.Lines.join('\n').toStdString();
    const QString reading = StatusName(S::sys_stat_BatchReading);
    EXPECT_EQ(EventsStartingWith("Changed "),
        QStringList({ "Changed 1 " + reading, "Changed 2 " + reading, "Changed 3 " + reading }));
    EXPECT_TRUE(EventsStartingWith("FrameError").isEmpty());
    EXPECT_GE(DroppedLines(), 1) << "the second reply to command 1";
    EXPECT_EQ(Log.Lines.filter("Late reply to an earlier request").value(0),
        "WARNING|Late reply to an earlier request dropped (Address: 97 62 00 01 01, Cmd: 1); still waiting for the "
        "reply to Cmd: 2");
}

TEST_F(LateReplyTest, PollingReadsALateDeviceEveryCycle)
{
    Net->SetPollingNoWindowModeEnabled(true);
    ASSERT_TRUE(Net->AddItemToPollingList(0));
    ASSERT_TRUE(Net->AddItemToPollingList(1));
    ASSERT_TRUE(Net->DevicePollingOn_ATNoWindowModeEnabled());
    ASSERT_TRUE(WaitUntil([&] { return Device(0).MeasUpdates >= 6 && Device(1).MeasUpdates >= 6; }, 20000))
        << Log.Lines.join('\n').toStdString();
    EXPECT_TRUE(EventsStartingWith("PollProgress 0 0 13").isEmpty());
    EXPECT_TRUE(EventsStartingWith("PollError").isEmpty());
    EXPECT_GT(DroppedLines(), 0);
}

// The reply to a request is lost and the device's previous reply comes instead, then again and again,
// faster than the wait time: the request's wait is extended once, and the next stale frame sends it again
// rather than holding it open for as long as the stale frames keep coming.
TEST_F(NetworkRunTest, StaleRepliesDoNotHoldARequestOpen)
{
    ListDevices({ 1 });
    RecordEvents();
    hartsim::SimFault stale = FaultOf(hartsim::SimFault::Stale, 1, 2, 20);
    stale.IntervalMs = 100;
    SimOf(0).AddFault(stale);
    ClearSeen();
    THART_Generic* d = Net->GetDevice(0);
    d->AddBatchItem([d] { return d->RdPrimaryVariable(); });
    d->AddBatchItem([d] { return d->RdCurrentPercentOfRange(); });
    Net->StartSingleBatchCommandList(0, S::sys_stat_BatchReading);
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }, 10000));
    EXPECT_TRUE(EventsStartingWith("End ").value(0) == "End 0") << Events.join('\n').toStdString();
    // Between the first request for command 2 and its second transmission at most one stale frame passed.
    int requests = 0;
    int staleBeforeResend = 0;
    for (const hartsim::SimTranscriptEntry& entry : Server.Transcript()) {
        if (entry.EntryKind == hartsim::SimTranscriptEntry::Request && entry.Text.contains(" cmd 2,"))
            ++requests;
        else if (requests == 1 && entry.EntryKind == hartsim::SimTranscriptEntry::Reply && entry.Text == "repeated")
            ++staleBeforeResend;
    }
    EXPECT_EQ(requests, 2);
    QStringList lines;
    for (const hartsim::SimTranscriptEntry& entry : Server.Transcript())
        lines << entry.ToLine();
    EXPECT_LE(staleBeforeResend, 1) << lines.join('\n').toStdString();
}
