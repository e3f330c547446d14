// A port whose far end vanishes in the middle of an operation: polling, detection, a single-device batch,
// a multi-device batch and a recording each end at once with their error end, the network returns to
// idle, and once the port is open again the next operation runs.

#include "NetworkRunFixture.h"

#include "support/WaitUntil.h"

#include <QTimer>

using S = TSystemStatus;

namespace {

class PortLossTest : public NetworkRunTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NetworkRunTest::SetUp());
        ListDevices({ 1, 2 });
        RecordEvents();
        RecordRunEvents();
        Log.Lines.clear();
    }
    void TearDown() override
    {
        Server.OnTranscript = nullptr;
        if (Net) {
            Net->DevicesPollingStopImmediately();
            Net->StopRecording(-1, true);
        }
        NetworkRunTest::TearDown();
    }
    // The far end of the line goes away once the simulator has taken Requests more requests, while the
    // program waits for the reply to the last of them.
    void LoseLineAfter(int Requests)
    {
        auto left = std::make_shared<int>(Requests);
        Server.OnTranscript = [this, left](const hartsim::SimTranscriptEntry& Entry) {
            if (Entry.EntryKind != hartsim::SimTranscriptEntry::Request || --*left != 0)
                return;
            Server.ReplyDelayMs = 10000;
            QTimer::singleShot(0, [this] { Server.Close(); });
        };
    }
    // The simulator comes back on a fresh pseudo-terminal and the engine opens it.
    void BringLineBack()
    {
        Server.OnTranscript = nullptr;
        Server.ReplyDelayMs = 0;
        ASSERT_TRUE(Server.Open());
        Engine.SetPort(Server.SlavePath());
        ASSERT_TRUE(Engine.Open());
        Events.clear();
        Log.Lines.clear();
    }
    // Well within the time one request may take with its retries: the end comes from the port, not from
    // the silence.
    static constexpr int PromptMs = 2000;
    bool WaitPollingEnd()
    {
        return WaitUntil([&] { return !Net->PollingStateIsProgress(); }, PromptMs);
    }
};

} // namespace

TEST_F(PortLossTest, PollingEndsWithItsErrorAndStartsAgainOnceThePortIsBack)
{
    Net->SetPollingNoWindowModeEnabled(true);
    ASSERT_TRUE(Net->AddItemToPollingList(0));
    ASSERT_TRUE(Net->AddItemToPollingList(1));
    LoseLineAfter(5);
    ASSERT_TRUE(Net->DevicePollingOn_ATNoWindowModeEnabled());

    ASSERT_TRUE(WaitPollingEnd()) << Log.Lines.join('\n').toStdString();
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
    EXPECT_EQ(EventsStartingWith("PollEnd").size(), 1);
    const QStringList errors = EventsStartingWith("PollError");
    ASSERT_EQ(errors.size(), 1);
    // The fifth request is the second device's command 2.
    EXPECT_TRUE(errors.first().startsWith("PollError 1|")) << errors.first().toStdString();
    EXPECT_TRUE(Events.contains("PollProgress 1 1 8")) << "the port error is reported as progress";
    EXPECT_EQ(Log.Lines.filter("End polling").value(0), "SYS|End polling by Port error.");
    EXPECT_TRUE(Log.Lines.filter("ComEngineError").value(0).startsWith("ERR|")) << "the engine's own line stays";

    // A stop now finds nothing to stop, and nothing hangs on the request it would have waited for.
    Net->DevicesPollingStop();
    EXPECT_FALSE(Net->PollingStateIsProgress());

    BringLineBack();
    ASSERT_TRUE(Net->DevicePollingOn_ATNoWindowModeEnabled());
    ASSERT_TRUE(WaitUntil([&] { return Device(1).MeasUpdates > 0 && Device(0).MeasUpdates > 0; }, 10000));
    Net->DevicesPollingStop();
    ASSERT_TRUE(WaitUntil([&] { return !Net->PollingStateIsProgress(); }, 5000));
    EXPECT_EQ(Log.Lines.filter("End polling").value(0), "SYS|End polling by User.");
}

TEST_F(PortLossTest, AWindowThatTakesThePortsEndStopsPollingAsAPortError)
{
    // The node window takes the engine's port-end report for itself and has the network end what runs.
    Engine.OnComEngineTerminatedError = [this](TObject*, const QString&, int) { Net->TerminatedInProgressProcess(); };
    Net->SetPollingNoWindowModeEnabled(true);
    ASSERT_TRUE(Net->AddItemToPollingList(0));
    LoseLineAfter(3);
    ASSERT_TRUE(Net->DevicePollingOn_ATNoWindowModeEnabled());
    ASSERT_TRUE(WaitPollingEnd()) << Log.Lines.join('\n').toStdString();
    EXPECT_EQ(Log.Lines.filter("End polling").value(0), "SYS|End polling by Port error.");
}

TEST_F(PortLossTest, DetectionEndsWithItsError)
{
    QStringList detectErrors;
    Net->OnErrorByDeviceDetect = [&](TObject*, uint8_t, const QString& Text, bool End) {
        detectErrors << QStringLiteral("%1|%2").arg(End).arg(Text);
    };
    LoseLineAfter(4);
    Net->SpecialDetect(1, false, 0, 20, false);
    ASSERT_TRUE(WaitUntil([&] { return !Net->DetectingIsProgress(); }, PromptMs));
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
    ASSERT_FALSE(detectErrors.isEmpty());
    EXPECT_TRUE(detectErrors.last().startsWith("1|")) << detectErrors.last().toStdString();

    BringLineBack();
    Net->SpecialDetect(1, false, 1, 2, false);
    ASSERT_TRUE(WaitUntil([&] { return !Net->DetectingIsProgress(); }, 10000));
    EXPECT_EQ(Net->DeviceCount(), 2);
}

TEST_F(PortLossTest, SingleDeviceBatchEndsWithError)
{
    QStringList errors;
    Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t, TRetryErrorMode&) { errors << Text; };
    THART_Generic* d = Net->GetDevice(0);
    for (int i = 0; i < 6; ++i)
        d->AddBatchItem([d] { return d->RdPrimaryVariable(); });
    LoseLineAfter(3);
    Net->StartSingleBatchCommandList(0, S::sys_stat_BatchReading);
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }, PromptMs));
    EXPECT_EQ(EventsStartingWith("End "), QStringList { "End 1" });
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);

    BringLineBack();
    BatchEnded = false;
    d->AddBatchItem([d] { return d->RdPrimaryVariable(); });
    Net->StartSingleBatchCommandList(0, S::sys_stat_BatchReading);
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }, 5000));
    EXPECT_EQ(EventsStartingWith("End "), QStringList { "End 0" });
}

TEST_F(PortLossTest, MultiDeviceBatchEndsWithError)
{
    LoseLineAfter(3);
    Net->GetTagsMessage();
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }, PromptMs));
    EXPECT_EQ(EventsStartingWith("BatchEnd"), QStringList { "BatchEnd 1" });
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
}

TEST_F(PortLossTest, RecordingEndsWithError)
{
    Device(0).RecordingMode = true;
    Device(0).Engine().RecordingScript
        = [](THART_Generic& e) { e.AddBatchItem([&e] { return e.RdPrimaryVariable(); }); };
    LoseLineAfter(3);
    ASSERT_TRUE(Net->StartRecordingNow(0, 0, 0));
    ASSERT_TRUE(WaitUntil([&] { return !Net->RecordingIsProgress(); }, PromptMs));
    EXPECT_EQ(EventsStartingWith("RecError").size(), 1);
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
}

// No port was ever there (closed before the start, so no port-lost event comes): every request is refused
// by the transport at once. Polling ends with the same error end as a lost port instead of moving on to
// the next request from inside the refusal, which recursed until the stack ran out.
TEST_F(PortLossTest, PollingWithNoPortEndsWithItsError)
{
    Engine.Close();
    Net->SetPollingNoWindowModeEnabled(true);
    ASSERT_TRUE(Net->AddItemToPollingList(0));
    ASSERT_TRUE(Net->AddItemToPollingList(1));
    Net->DevicePollingOn_ATNoWindowModeEnabled();

    EXPECT_FALSE(Net->PollingStateIsProgress());
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
    EXPECT_EQ(EventsStartingWith("PollEnd").size(), 1);
    const QStringList errors = EventsStartingWith("PollError");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith("PollError 0|")) << errors.first().toStdString();
    EXPECT_TRUE(Events.contains("PollProgress 0 0 8")) << "the port error is reported as progress";
    EXPECT_EQ(Log.Lines.filter("End polling").value(0), "SYS|End polling by Port error.");

    // Once the port is there, polling runs again.
    ASSERT_TRUE(Engine.Open());
    Events.clear();
    Log.Lines.clear();
    ASSERT_TRUE(Net->DevicePollingOn_ATNoWindowModeEnabled());
    ASSERT_TRUE(WaitUntil([&] { return Device(0).MeasUpdates > 0 && Device(1).MeasUpdates > 0; }, 10000));
    Net->DevicesPollingStop();
    ASSERT_TRUE(WaitUntil([&] { return !Net->PollingStateIsProgress(); }, 5000));
    EXPECT_EQ(Log.Lines.filter("End polling").value(0), "SYS|End polling by User.");
}
