// The recording engine on a simulated line: normal recording cycling over its batch, the silent
// recording yielding to other operations and resumed by the idle checker (on a manual clock), the start
// trigger, a failed group skipped for one cycle, the stops, and the end when the device's manual menu
// locks it.

#include "NetworkRunFixture.h"

#include "support/WaitUntil.h"

using hartsim::SimFault;
using S = TSystemStatus;
using R = TRecordingState;

namespace {

class RecordingTest : public NetworkRunTest {
protected:
    // Two devices; device 0 offers recording with a batch of commands 1, 2 and 3 (or the test's).
    void SetUpDevices(bool MakerEngines = false)
    {
        dynamic_cast<FakeWindowsNetwork&>(*Net).MakerEngines = MakerEngines;
        ListDevices({ 1, 2 });
        Device(0).RecordingMode = true;
        Device(0).Engine().RecordingScript = [](THART_Generic& e) {
            e.AddBatchItem([&e] { return e.RdPrimaryVariable(); });
            e.AddBatchItem([&e] { return e.RdCurrentPercentOfRange(); });
            e.AddBatchItem([&e] { return e.RdCurrAndFourDVar(); });
        };
        RecordEvents();
        RecordRunEvents();
        Log.Lines.clear();
    }
    void TearDown() override
    {
        if (Net)
            Net->StopRecording(-1, true);
        NetworkRunTest::TearDown();
    }
    // The commands of the recording's requests, in order (from its CmdQwery reports).
    QList<int> RecordedQueries() const
    {
        QList<int> commands;
        for (const QString& line : EventsStartingWith("RecProgress 0 "))
            if (line.section(' ', 3, 3).toInt() == static_cast<int>(R::rec_stat_CmdQwery))
                commands << line.section(' ', 2, 2).toInt();
        return commands;
    }
    bool WaitQueries(int Count, int Ms = 10000)
    {
        return WaitUntil([&] { return RecordedQueries().size() >= Count; }, Ms);
    }
    bool WaitStop(int Ms = 10000)
    {
        return WaitUntil([&] { return !Net->RecordingIsProgress(); }, Ms) && WaitIdle();
    }
    static QString Progress(int Dev, int Cmd, R State, int Mode)
    {
        return QStringLiteral("RecProgress %1 %2 %3 %4").arg(Dev).arg(Cmd).arg(static_cast<int>(State)).arg(Mode);
    }
};

} // namespace

TEST_F(RecordingTest, OnlyADeviceWithARecordingBatchCanRecord)
{
    SetUpDevices();
    EXPECT_FALSE(Net->StartRecordingNow(0, 0, 1)) << "the device offers no recording";
    EXPECT_FALSE(Net->StartRecordingNow(0, 0, 9)) << "no such device";
    EXPECT_FALSE(Net->StartRecordingNow(2, 0, 0)) << "no such mode";
    Device(0).Engine().RecordingScript = nullptr;
    EXPECT_FALSE(Net->StartRecordingNow(0, 0, 0)) << "the engine has no batch for the mode";
    EXPECT_FALSE(Net->StartRecordingAndWaitStartTrigger(1, 0, 0));
    EXPECT_FALSE(Net->RecordingIsProgress());
    EXPECT_TRUE(Events.isEmpty());
    RunLineFor(3 * Wait);
    EXPECT_TRUE(Seen().isEmpty());
}

TEST_F(RecordingTest, NormalRecordingCyclesAndStopsAtTheNextReply)
{
    SetUpDevices();
    ASSERT_TRUE(Net->StartRecordingNow(0, 7, 0));
    EXPECT_TRUE(Net->RecordingIsProgress());
    EXPECT_EQ(Device(0).Engine().RecordedOptions, 7);
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_RecordingNormalMode);
    EXPECT_EQ(Log.Lines.value(0), "SYS|Start recording (Normal Mode)... [Device: 97.62.000101]");
    EXPECT_EQ(Events.value(0), Progress(0, 0, R::rec_stat_StartNormalMode, 0));
    EXPECT_TRUE(Events.contains("RecStart 0"));

    ASSERT_TRUE(WaitQueries(7));
    EXPECT_EQ(RecordedQueries().mid(0, 7), (QList<int> { 1, 2, 3, 1, 2, 3, 1 }));
    EXPECT_EQ(EventsStartingWith("RecFirstCycleEnd").size(), 1);
    EXPECT_TRUE(Events.contains(Progress(0, 1, R::rec_stat_CmdAnswer, 0)));

    const int before = static_cast<int>(RecordedQueries().size());
    Net->StopRecording(-1, false);
    EXPECT_TRUE(Net->RecordingIsProgress()) << "a normal recording ends at its next reply";
    ASSERT_TRUE(WaitStop());
    EXPECT_EQ(RecordedQueries().size(), before);
    EXPECT_EQ(EventsStartingWith("RecStop"), QStringList { "RecStop 0" });
    EXPECT_EQ(Log.Lines.filter("End recording").value(0), "SYS|End recording (Normal mode). [Device: 97.62.000101]");
    EXPECT_EQ(Events.last(), "State 0");
}

// A silent recording yields to a single-device batch and resumes from step 0 once the network has been
// idle for the suspend time; StopRecording then ends it at its next reply.
TEST_F(RecordingTest, SilentRecordingYieldsToABatchAndResumesAfterTheIdleTime)
{
    UseManualClock();
    SetUpDevices();
    ASSERT_TRUE(Net->StartRecordingNow(1, 0, 0));
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_RecordingSilentMode);
    EXPECT_EQ(Log.Lines.value(0), "SYS|Start recording (Silent Backgroung Mode)... [Device: 97.62.000101]");

    // At the reply to the second step, a window starts a batch on the other device.
    bool started = false;
    Net->OnRecordingProgress = [&](TObject*, int Dev, int Cmd, TRecordingState State, int Mode) {
        Events << Progress(Dev, Cmd, State, Mode);
        if (!started && State == R::rec_stat_CmdAnswer && Cmd == 2) {
            started = true;
            Net->GetDevice(1)->PrepareMeasBatch();
            Net->StartSingleBatchCommandList(1, S::sys_stat_BatchReading);
        }
    };
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(RecordedQueries(), (QList<int> { 1, 2 }));
    EXPECT_TRUE(Events.contains(Progress(0, 0, R::rec_stat_Suspended, 1)));
    EXPECT_EQ(RequestsTo(1), 3);
    EXPECT_EQ(EventsStartingWith("Idle"), QStringList { "Idle 10" });

    // Idle for ten seconds: the recording runs again from step 0.
    AdvanceSeconds(9);
    EXPECT_EQ(RecordedQueries().size(), 2);
    AdvanceSeconds(1);
    QStringList countdown;
    for (int left = 10; left >= 0; --left)
        countdown << QStringLiteral("Idle %1").arg(left);
    countdown << "Idle -1";
    EXPECT_EQ(EventsStartingWith("Idle"), countdown);
    ASSERT_TRUE(WaitQueries(4));
    EXPECT_EQ(RecordedQueries().mid(0, 4), (QList<int> { 1, 2, 1, 2 }));
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_RecordingSilentMode);

    Net->StopRecording(0, false);
    EXPECT_TRUE(Net->RecordingIsProgress());
    ASSERT_TRUE(WaitStop());
    EXPECT_EQ(EventsStartingWith("RecStop"), QStringList { "RecStop 0" });
    EXPECT_EQ(Log.Lines.filter("End recording").value(0),
        "SYS|End recording (Silent Background mode). [Device: 97.62.000101]");
}

// Started while polling holds the line, a silent recording waits at once; the idle checker starts over
// while the network stays busy and resumes the recording at the first expiry that finds it idle.
TEST_F(RecordingTest, SilentRecordingWaitsWhileTheNetworkIsBusy)
{
    UseManualClock();
    SetUpDevices();
    Net->SetPollingNoWindowModeEnabled(true);
    ASSERT_TRUE(Net->AddItemToPollingList(1));
    ASSERT_TRUE(Net->DevicePollingOn_ATNoWindowModeEnabled());
    ASSERT_TRUE(Net->StartRecordingNow(1, 0, 0));
    EXPECT_TRUE(Events.contains(Progress(0, 0, R::rec_stat_Suspended, 1)));
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_NetworkPolling);

    AdvanceSeconds(10);
    EXPECT_EQ(EventsStartingWith("Idle").mid(10), (QStringList { "Idle 0", "Idle -1", "Idle 10" }));
    EXPECT_TRUE(RecordedQueries().isEmpty());
    EXPECT_EQ(RequestsTo(0), 0);

    Net->DevicesPollingStopImmediately();
    ASSERT_TRUE(WaitIdle());
    AdvanceSeconds(10);
    ASSERT_TRUE(WaitQueries(3));
    EXPECT_EQ(RecordedQueries().mid(0, 3), (QList<int> { 1, 2, 3 }));
}

// A modal device window holds a silent recording without the idle checker; it resumes when the window
// closes.
TEST_F(RecordingTest, ProgrammingWindowHoldsTheSilentRecording)
{
    UseManualClock();
    SetUpDevices();
    ASSERT_TRUE(Net->StartRecordingNow(1, 0, 0));
    ASSERT_TRUE(WaitQueries(2));
    int queriesWhileOpen = -1;
    int before = -1;
    Device(1).OnWhileModal = [&] {
        const int opened = static_cast<int>(RecordedQueries().size());
        AdvanceSeconds(30);
        RunLineFor(5 * Wait);
        before = static_cast<int>(RecordedQueries().size());
        queriesWhileOpen = before - opened;
    };
    Net->ShowDeviceProgAblak(1);
    EXPECT_EQ(queriesWhileOpen, 0);
    EXPECT_TRUE(EventsStartingWith("Idle").isEmpty());
    EXPECT_TRUE(Events.contains(Progress(0, 0, R::rec_stat_Suspended, 1)));
    ASSERT_TRUE(WaitQueries(before + 2));
    EXPECT_EQ(RecordedQueries().value(before), 1) << "resumed from step 0";
}

TEST_F(RecordingTest, StartTriggers)
{
    SetUpDevices();
    // Normal mode holds the network while it waits.
    ASSERT_TRUE(Net->StartRecordingAndWaitStartTrigger(0, 0, 0));
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_RecordingNormalMode);
    EXPECT_TRUE(Events.contains("RecWait 0"));
    EXPECT_TRUE(Events.contains(Progress(0, 0, R::rec_stat_NormalModeWaitStartTrigger, 0)));
    EXPECT_EQ(Log.Lines.value(0), "SYS|Start recording (Normal Mode) - Wait start date! [Device: 97.62.000101]");
    RunLineFor(3 * Wait);
    EXPECT_TRUE(Seen().isEmpty());
    ASSERT_TRUE(Net->StartRecordingStartTrigger(0));
    EXPECT_EQ(Log.Lines.filter("Timer triggered").value(0),
        "SYS|Start recording (Normal Mode) - Timer triggered! [Device: 97.62.000101]");
    ASSERT_TRUE(WaitQueries(2));

    // A trigger for another device ends the recording.
    EXPECT_FALSE(Net->StartRecordingStartTrigger(1));
    EXPECT_FALSE(Net->RecordingIsProgress());
    EXPECT_EQ(EventsStartingWith("RecStop"), QStringList { "RecStop 0" });
    ASSERT_TRUE(WaitIdle());

    // Silent mode waits without holding the network.
    Events.clear();
    ASSERT_TRUE(Net->StartRecordingAndWaitStartTrigger(1, 0, 0));
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
    EXPECT_TRUE(Events.contains("RecWait 1"));
    EXPECT_TRUE(Events.contains(Progress(0, 0, R::rec_stat_SilentModeWaitStartTrigger, 1)));
    ASSERT_TRUE(Net->StartRecordingStartTrigger(0));
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_RecordingSilentMode);
    ASSERT_TRUE(WaitQueries(2));

    // A recording that has sent nothing yet (waiting) stops at once.
    Net->StopRecording(-1, true);
    ASSERT_TRUE(WaitStop());
    ASSERT_TRUE(Net->StartRecordingAndWaitStartTrigger(0, 0, 0));
    Net->StopRecording(0, false);
    EXPECT_FALSE(Net->RecordingIsProgress());
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
}

// A step that fails drops the rest of its group for this cycle; the recording goes on.
TEST_F(RecordingTest, AFailedGroupIsSkippedForOneCycle)
{
    SetUpDevices();
    int separatorCalls = 0;
    Device(0).Engine().RecordingScript = [&](THART_Generic& e) {
        e.AddBatchItem([&e] { return e.RdPrimaryVariable(); });
        e.AddBatchItem([&e] { return e.RdCurrentPercentOfRange(); });
        e.AddBatchItem({}, {}, {}, [&] {
            ++separatorCalls;
            return uint8_t { 4 };
        });
        e.AddBatchItem([&e] { return e.RdCurrAndFourDVar(); });
    };
    // The first request of command 1 stays silent through the transport's three retries.
    SimOf(0).AddFault(FaultOf(SimFault::Silence, 4, 1));
    ASSERT_TRUE(Net->StartRecordingNow(0, 0, 0));
    ASSERT_TRUE(WaitQueries(5));
    EXPECT_EQ(RecordedQueries().mid(0, 5), (QList<int> { 1, 3, 1, 2, 3 }));
    EXPECT_EQ(separatorCalls, 1) << "called when the failed group is skipped, not when it is passed";
    EXPECT_TRUE(Events.contains(Progress(0, 1, R::rec_stat_CmdNoAnswer, 0)));
    EXPECT_TRUE(Net->RecordingIsProgress());
}

// Line noise in place of a reply is sent again like a damaged checksum, so the cycle keeps its order.
TEST_F(RecordingTest, AGarbledReplyIsSentAgain)
{
    SetUpDevices();
    SimFault noise = FaultOf(SimFault::Garbled, 1, 2);
    noise.Bytes = QByteArray::fromHex("3c007e5512a0f0");
    SimOf(0).AddFault(noise);
    ASSERT_TRUE(Net->StartRecordingNow(0, 0, 0));
    ASSERT_TRUE(WaitUntil([&] { return Seen().size() >= 4; }, 10000));
    QList<int> sent;
    for (const SimSeen& s : Seen().mid(0, 4))
        sent << s.Command;
    EXPECT_EQ(sent, (QList<int> { 1, 2, 2, 3 })) << "command 2 sent again, then the cycle goes on";
    EXPECT_TRUE(Net->RecordingIsProgress());
}

// A recording batch that cannot go on ends with error instead of waiting with no request out.
TEST_F(RecordingTest, ABatchWithoutAWayOnEndsWithError)
{
    struct Case {
        const char* Name;
        std::function<void(THART_Generic&, int&)> Script;
    };
    const Case cases[] = {
        { "control step answering outside 0 to 3",
            [](THART_Generic& e, int&) {
                e.AddBatchItem([&e] { return e.RdPrimaryVariable(); });
                e.AddBatchItem({}, {}, [] { return uint8_t { 7 }; });
            } },
        { "groups skipped round and round",
            [](THART_Generic& e, int& calls) {
                e.AddBatchItem({}, {}, [&calls] { return uint8_t(++calls == 1 ? bcr_Next : bcr_SkipGroup); });
                e.AddBatchItem([&e] { return e.RdPrimaryVariable(); });
                e.AddBatchItem({}, {}, {}, [] { return uint8_t { 4 }; });
            } },
    };
    SetUpDevices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Events.clear();
        int calls = 0;
        Device(0).Engine().RecordingScript = [&](THART_Generic& e) { c.Script(e, calls); };
        ASSERT_TRUE(Net->StartRecordingNow(0, 0, 0));
        ASSERT_TRUE(WaitStop());
        EXPECT_EQ(RecordedQueries(), QList<int> { 1 });
        EXPECT_EQ(EventsStartingWith("RecStop"), QStringList { "RecStop 1" });
    }
}

TEST_F(RecordingTest, ManualMenuOfTheMakersDeviceEndsTheRecording)
{
    SetUpDevices(true);
    Device(0).Engine().RecordingScript
        = [](THART_Generic& e) { e.AddBatchItem([&e] { return dynamic_cast<THART_VtlGeneric&>(e).RdDevVar_Vol(); }); };
    ASSERT_TRUE(Net->StartRecordingNow(0, 0, 0));
    ASSERT_TRUE(WaitQueries(2));
    SimOf(0).Maker.StatusWord |= 0x0008;
    ASSERT_TRUE(WaitStop());
    EXPECT_EQ(EventsStartingWith("RecStop"), QStringList { "RecStop 1" });
    ASSERT_EQ(EventsStartingWith("RecError").size(), 1);
    EXPECT_TRUE(EventsStartingWith("RecError").value(0).startsWith("RecError Remote mode locked by manual menu!"));
    EXPECT_TRUE(Events.contains("FrameError 128 22"));
}

TEST_F(RecordingTest, OtherOperationsEndARunningRecordingFirst)
{
    SetUpDevices();
    ASSERT_TRUE(Net->StartRecordingNow(0, 0, 0));
    ASSERT_TRUE(WaitQueries(2));
    // Detection takes the line: the recording ends at once, and detection ends normally.
    bool detectEnded = false;
    Net->OnEndOfDetect = [&](TObject*, uint8_t) { detectEnded = true; };
    Net->SpecialDetect(1, false, 1, 2, true);
    EXPECT_FALSE(Net->RecordingIsProgress());
    EXPECT_EQ(EventsStartingWith("RecStop"), QStringList { "RecStop 0" });
    ASSERT_TRUE(WaitUntil([&] { return detectEnded; }));
    EXPECT_EQ(Net->DeviceCount(), 2);

    // A cancel in a recording state stops a silent recording at once.
    ASSERT_TRUE(WaitIdle());
    Events.clear();
    ASSERT_TRUE(Net->StartRecordingNow(1, 0, 0));
    ASSERT_TRUE(WaitQueries(1));
    Net->CancelInProgressProcess();
    EXPECT_FALSE(Net->RecordingIsProgress());
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
}
