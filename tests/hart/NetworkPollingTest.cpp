// Polling on a simulated line: the cycle over two devices with every reply pushed into its device, the
// polling list kept in step with the windows, the error count of an entry, pause and resume, the stop
// reasons with their log lines, and the user and system time limits on a manual clock.

#include "NetworkRunFixture.h"

#include "hart/THART_GenericMeasBlock.h"
#include "platform/UserDialogs.h"
#include "support/WaitUntil.h"

#include <QRect>

using hartsim::SimFault;
using S = TSystemStatus;

namespace {

// A question that stays open until Until holds, as a modal dialog keeps the event loop running; then it
// gives Answer.
class WaitingDialogs : public TScriptedDialogs {
public:
    TModalResult MessageDlg(const QString& Msg, TMsgDlgType, const QList<TMsgDlgBtn>&) override
    {
        Shown << Msg;
        const bool held = WaitUntil(Until, 5000);
        if (WhileOpen)
            WhileOpen(held);
        return Answer;
    }
    std::function<bool()> Until = [] { return true; };
    std::function<void(bool Held)> WhileOpen;
    TModalResult Answer = TModalResult::mrCancel;
};

class PollingTest : public NetworkRunTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NetworkRunTest::SetUp());
        ListDevices({ 1, 2 });
        SimOf(0).Dynamic[0].Value = 1.5f;
        SimOf(1).Dynamic[0].Value = 7.25f;
        RecordEvents();
        RecordRunEvents();
        Log.Lines.clear();
    }
    void TearDown() override
    {
        if (Net)
            Net->DevicesPollingStopImmediately();
        SetUserDialogs(nullptr);
        NetworkRunTest::TearDown();
    }
    void ShowMeasurement(int Index) { Net->ShowDeviceMeroAblak(Index, QRect(10, 20, 0, 0)); }
    // Polls the devices without windows (the list kept by the test).
    bool StartWithoutWindows(const QList<int>& Devices)
    {
        Net->SetPollingNoWindowModeEnabled(true);
        for (const int device : Devices)
            EXPECT_TRUE(Net->AddItemToPollingList(device));
        return Net->DevicePollingOn_ATNoWindowModeEnabled();
    }
    bool WaitUpdates(int Index, int Count, int Ms = 10000)
    {
        return WaitUntil([&] { return Device(Index).MeasUpdates >= Count; }, Ms);
    }
    bool WaitPollingEnd(int Ms = 10000)
    {
        return WaitUntil([&] { return !Net->PollingStateIsProgress(); }, Ms) && WaitIdle();
    }
    float PVOf(int Index) const { return Net->GetDevice(Index)->MeasBlock()->GetPV(); }
};

} // namespace

TEST_F(PollingTest, TwoDevicesArePolledCycleAfterCycle)
{
    ShowMeasurement(0);
    ShowMeasurement(1);
    ASSERT_TRUE(Net->DevicesPollingOn_ATMeasWindowMode());
    EXPECT_TRUE(Net->PollingStateIsProgress());
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_NetworkPolling);
    EXPECT_EQ(Net->LastPollingDeviceIndex(), -1);
    EXPECT_EQ(Log.Lines.value(0), "SYS|Start polling... (Max timer is active! Remaining time: 720:00:00)");
    EXPECT_EQ(EventsStartingWith("PollStart"), QStringList { "PollStart 2" });

    // Each cycle reads commands 1, 2 and 3 of both devices; each accepted reply reaches its device.
    ASSERT_TRUE(WaitUpdates(1, 6));
    EXPECT_GE(Device(0).MeasUpdates, 6);
    EXPECT_FLOAT_EQ(PVOf(0), 1.5f);
    EXPECT_FLOAT_EQ(PVOf(1), 7.25f);
    EXPECT_GE(EventsStartingWith("PollProgress 0 0 12").size(), 2);
    EXPECT_GE(EventsStartingWith("PollProgress 1 0 12").size(), 2);
    EXPECT_TRUE(Events.contains("PollProgress 0 0 0")) << "the turn passes from device 0 to device 1";
    EXPECT_GE(Net->GetDevice(0)->GetTxCount(), 6u);
    EXPECT_GE(Net->GetDevice(0)->GetRxCount(), 6u);

    // A new value on the line shows in the next cycle.
    SimOf(1).Dynamic[0].Value = -3.0f;
    ASSERT_TRUE(WaitUntil([&] { return PVOf(1) == -3.0f; }, 5000));

    // A stop comes at the next reply.
    Net->DevicesPollingStop();
    ASSERT_TRUE(WaitPollingEnd());
    EXPECT_EQ(Log.Lines.filter("End polling").value(0), "SYS|End polling by User.");
    EXPECT_TRUE(Events.contains("PollProgress 0 -1 0"));
    EXPECT_TRUE(Events.contains("PollProgress 1 -1 0"));
    EXPECT_EQ(EventsStartingWith("PollEnd").size(), 1);
    EXPECT_EQ(Events.last(), "State 0");
    EXPECT_EQ(Net->PollingListCount(), 0) << "the list is rebuilt from the windows at each start";
    EXPECT_EQ(Net->GetPollingProgressState(), -1);
}

TEST_F(PollingTest, NothingToPollStartsNothing)
{
    EXPECT_FALSE(Net->DevicesPollingOn_ATMeasWindowMode());
    EXPECT_FALSE(Net->AddItemToPollingList(0)) << "the caller keeps a list only in no-window mode";
    Net->SetPollingNoWindowModeEnabled(true);
    EXPECT_FALSE(Net->AddItemToPollingList(7));
    EXPECT_FALSE(Net->DevicePollingOn_ATNoWindowModeEnabled());
    EXPECT_FALSE(Net->DevicePollingOn_ONECycle());
    RunLineFor(3 * Wait);
    EXPECT_TRUE(Seen().isEmpty());
    EXPECT_TRUE(Events.isEmpty());
    // The refused one-cycle start does not leave the next polling in one-cycle mode.
    ASSERT_TRUE(Net->AddItemToPollingList(0));
    ASSERT_TRUE(Net->DevicePollingOn_ATNoWindowModeEnabled());
    ASSERT_TRUE(WaitUpdates(0, 6));
    EXPECT_TRUE(Net->PollingStateIsProgress());
}

TEST_F(PollingTest, OneCycleReadsEveryEntryOnce)
{
    Net->SetPollingNoWindowModeEnabled(true);
    ASSERT_TRUE(Net->AddItemToPollingList(0));
    ASSERT_TRUE(Net->AddItemToPollingList(1));
    ASSERT_TRUE(Net->DevicePollingOn_ONECycle());
    ASSERT_TRUE(WaitPollingEnd());
    EXPECT_EQ(RequestsTo(0), 3);
    EXPECT_EQ(RequestsTo(1), 3);
    EXPECT_EQ(Log.Lines.filter("End polling").value(0), "SYS|End polling by One Cycle mode.");
    EXPECT_EQ(Net->PollingListCount(), 2) << "a list kept by the caller stays";
}

// Silence of a device: each silent turn counts once; the fifth in a row raises the device's error, and
// "no more error" follows when good replies have counted the errors down again.
TEST_F(PollingTest, SilenceRaisesTheErrorAtTheFifthFailureAndRecovers)
{
    SimOf(1).AddFault(FaultOf(SimFault::Silence, -1));
    int requestsAtError = -1;
    int updatesAtRecovery = -1;
    Net->OnPollingDeviceError = [&](TObject*, const QString& Text, int Dev) {
        Events << QStringLiteral("PollError %1|%2").arg(Dev).arg(Text);
        if (requestsAtError < 0) {
            requestsAtError = RequestsTo(1);
            SimOf(1).ClearFaults();
        }
    };
    Net->OnPollingDeviceNoMoreError = [&](TObject*, int Dev) {
        Events << QStringLiteral("PollNoMoreError %1").arg(Dev);
        updatesAtRecovery = Device(1).MeasUpdates;
    };
    ASSERT_TRUE(StartWithoutWindows({ 0, 1 }));
    ASSERT_TRUE(WaitForEvent("PollNoMoreError 1", 20000));
    // Five turns of one request each, sent twice (one transport retry).
    EXPECT_EQ(requestsAtError, 10);
    EXPECT_EQ(EventsStartingWith("PollError"), QStringList { "PollError 1|No answer!" });
    // The counter stood at 4: the fourth good reply brings it to 0 (its own update follows the event).
    EXPECT_EQ(updatesAtRecovery, 3);
    EXPECT_GT(Device(0).MeasUpdates, 12) << "the other device is polled all along";
    EXPECT_EQ(Net->FoundPollingListItemByDevIndexID(1)->GetErrorStateTriggered(), false);
    EXPECT_GE(Net->GetDevice(1)->GetLostRxCount(), 5u);
}

// Refused replies: damaged frames count like silence, answers with an error code do not. A reply cut before
// its checksum is one whose checksum fails (CRC), counted as such.
TEST_F(PollingTest, RefusedRepliesAreCountedByTheirKind)
{
    struct Case {
        const char* Name;
        SimFault Fault;
        QList<int> Counters; // the entry's counter at each refused (6) and accepted (3) reply, in order
        QStringList Frames; // the frame-analysis result of each refused reply
        bool NoMoreError;
    };
    const Case cases[] = {
        { "checksum", FaultOf(SimFault::BadChecksum, 2), { 1, 2, 1, 0 }, { "CRC", "CRC" }, true },
        { "cut before its checksum", FaultOf(SimFault::Cut, 2, -1, 3), { 1, 2, 1, 0 }, { "CRC", "CRC" }, true },
        { "response code", FaultOf(SimFault::ResponseCode, 2, -1, 64), { 0, 0, 0, 0 }, { "OK", "OK" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Events.clear();
        // The counter as each next request is built, that is after the reply before it.
        QList<int> counters;
        Net->GetDevice(0)->OnOutgoingFrameAssembled = [&](TObject*, const QByteArray&) {
            const TPollingListItem* entry = Net->FoundPollingListItemByDevIndexID(0);
            if (entry && counters.size() < 5)
                counters << entry->GetError_DBNum();
        };
        QStringList frames;
        Net->OnDeviceFrameError
            = [&](TObject*, THART_Generic* Engine, TSystemStatus) { frames << Engine->GetLastFrameErrorStr(); };
        SimOf(0).AddFault(c.Fault);
        ASSERT_TRUE(StartWithoutWindows({ 0 }));
        ASSERT_TRUE(WaitUntil([&] { return counters.size() >= 5; }));
        counters.removeFirst();
        Net->DevicesPollingStopImmediately();
        Net->OnDeviceFrameError = nullptr;
        EXPECT_EQ(counters, c.Counters);
        EXPECT_EQ(frames, c.Frames);
        int refused = 0;
        for (const QString& line : EventsStartingWith("PollProgress 0 "))
            refused += line.endsWith(" 6") ? 1 : 0;
        EXPECT_EQ(refused, 2) << "every kind is reported as refused";
        EXPECT_EQ(Events.contains("PollNoMoreError 0"), c.NoMoreError);
        EXPECT_TRUE(EventsStartingWith("PollError").isEmpty());
        ASSERT_TRUE(Net->ClearAllItemFromPollingList());
    }
}

// A reply to a polled maker command too short for its parser is refused like a command the engine does
// not parse: the polling error is raised at once, without counting.
TEST_F(PollingTest, ShortReplyToAMakerCommandRaisesThePollingErrorAtOnce)
{
    static_cast<FakeWindowsNetwork&>(*Net).MakerEngines = true;
    ListDevices({ 3 });
    SimOf(2).AddFault(FaultOf(SimFault::ResponseCode, 1, 128, 0));
    ASSERT_TRUE(StartWithoutWindows({ 2 }));
    ASSERT_TRUE(WaitUntil([&] { return RequestsTo(2, 129) >= 2; }));
    Net->DevicesPollingStopImmediately();
    const QStringList errors = EventsStartingWith("PollError");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("PollError 2|Error: ")) << errors[0].toStdString();
    ASSERT_NE(Net->FoundPollingListItemByDevIndexID(2), nullptr);
    EXPECT_EQ(Net->FoundPollingListItemByDevIndexID(2)->GetError_DBNum(), 0);
}

TEST_F(PollingTest, ReasonsFollowTheWindowsWhilePollingRuns)
{
    // Device 0 for both its windows, device 1 for its measurement window only.
    ShowMeasurement(0);
    Net->ShowDeviceTrendAblak(0);
    ShowMeasurement(1);
    ASSERT_EQ(Net->FoundPollingListItemByDevIndexID(0)->GetItemType(), TPollingItemType::pit_MeasTrendWinItem);
    ASSERT_TRUE(Net->DevicesPollingOn_ATMeasWindowMode());
    ASSERT_TRUE(WaitUpdates(1, 3));

    // Device 0 keeps being polled for its trend window.
    Net->HideDeviceMeroAblak(0);
    EXPECT_TRUE(Net->PollingStateIsProgress());
    EXPECT_EQ(Net->FoundPollingListItemByDevIndexID(0)->GetItemType(), TPollingItemType::pit_TrendWinItem);
    const int before0 = Device(0).MeasUpdates;
    ASSERT_TRUE(WaitUpdates(0, before0 + 6));

    // Device 1 leaves the list; device 0 alone goes on.
    Net->HideDeviceMeroAblak(1);
    EXPECT_TRUE(Net->PollingStateIsProgress());
    ASSERT_TRUE(WaitUntil([&] { return Net->PollingListCount() == 1; }));
    const int updates1 = Device(1).MeasUpdates;
    ClearSeen();
    ASSERT_TRUE(WaitUpdates(0, Device(0).MeasUpdates + 6));
    EXPECT_LE(Device(1).MeasUpdates, updates1 + 1) << "at most the reply that was out";
    EXPECT_EQ(RequestsTo(1), 0);

    // The last reason withdrawn: polling stops.
    Net->CloseDeviceTrendAblak(0, true);
    ASSERT_TRUE(WaitPollingEnd());
    EXPECT_EQ(Log.Lines.filter("End polling").value(0), "SYS|End polling by User.");
}

// Closing every trend window pauses polling while the question about unsaved samples is open; the
// answer Cancel resumes it where it stood.
TEST_F(PollingTest, PauseHoldsPollingUntilResumed)
{
    WaitingDialogs dialogs;
    SetUserDialogs(&dialogs);
    Net->ShowDeviceTrendAblak(0);
    Device(0).TrendData = true;
    ASSERT_TRUE(Net->DevicesPollingOn_ATMeasWindowMode());
    ASSERT_TRUE(WaitUpdates(0, 2));

    int requestsWhilePaused = -1;
    dialogs.Until = [&] { return Net->PollingStateIsPaused(); };
    dialogs.WhileOpen = [&](bool Held) {
        ASSERT_TRUE(Held);
        const int before = static_cast<int>(Server.Requests().size());
        RunLineFor(5 * Wait);
        requestsWhilePaused = static_cast<int>(Server.Requests().size()) - before;
        EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_NetworkPolling);
    };
    Net->CloseAllDeviceTrendAblak(true);
    EXPECT_EQ(dialogs.Shown.size(), 1);
    EXPECT_EQ(requestsWhilePaused, 0);
    ASSERT_EQ(EventsStartingWith("Paused").size(), 1);
    const QString step = EventsStartingWith("Paused").value(0).section(' ', 2);
    EXPECT_EQ(EventsStartingWith("Resumed"), QStringList { "Resumed 0 " + step });
    EXPECT_TRUE(Events.contains("PollProgress 0 " + step + " 7"));
    ASSERT_TRUE(WaitUpdates(0, Device(0).MeasUpdates + 3));
    EXPECT_TRUE(Net->PollingStateIsProgress());
}

TEST_F(PollingTest, StopWhilePausedIsAtOnceAndAnUnreachedPauseIsWithdrawn)
{
    WaitingDialogs dialogs;
    SetUserDialogs(&dialogs);
    Net->ShowDeviceTrendAblak(0);
    Device(0).TrendData = true;
    ASSERT_TRUE(Net->DevicesPollingOn_ATMeasWindowMode());

    // The question is answered before polling has reached a reply: the pause is withdrawn and polling
    // goes on.
    Net->CloseAllDeviceTrendAblak(true);
    const int updates = Device(0).MeasUpdates;
    ASSERT_TRUE(WaitUpdates(0, updates + 4));
    EXPECT_TRUE(EventsStartingWith("Paused").isEmpty());

    // A stop while paused needs no reply to come.
    dialogs.Until = [&] { return Net->PollingStateIsPaused(); };
    dialogs.WhileOpen = [&](bool Held) {
        ASSERT_TRUE(Held);
        Net->DevicesPollingStop();
        EXPECT_FALSE(Net->PollingStateIsProgress());
    };
    Net->CloseAllDeviceTrendAblak(true);
    EXPECT_TRUE(EventsStartingWith("Resumed").isEmpty());
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
    EXPECT_EQ(Log.Lines.filter("End polling").value(0), "SYS|End polling by User.");
}

TEST_F(PollingTest, UserTimeLimitEndsPollingWithItsLogLine)
{
    UseManualClock();
    Net->SetDevicePollingUserMaxTimerMode(true, 90);
    EXPECT_TRUE(Net->PollingUserMaxTimerActive());
    ASSERT_TRUE(StartWithoutWindows({ 0 }));
    EXPECT_EQ(Log.Lines.value(0), "SYS|Start polling... (User Max timer is active! Remaining time: 0:01:30)");
    EXPECT_EQ(EventsStartingWith("UserLimit"), QStringList { "UserLimit 90 0" });
    EXPECT_EQ(EventsStartingWith("SystemLimit"), QStringList { "SystemLimit 2592000 0" });

    AdvanceSeconds(90);
    QStringList countdown;
    for (int left = 90; left >= 0; --left)
        countdown << QStringLiteral("UserLimit %1 0").arg(left);
    EXPECT_EQ(EventsStartingWith("UserLimit"), countdown);
    EXPECT_TRUE(Net->PollingStateIsProgress());

    AdvanceSeconds(1);
    EXPECT_EQ(EventsStartingWith("UserLimit").last(), "UserLimit 0 1");
    EXPECT_EQ(EventsStartingWith("SystemLimit").last(), "SystemLimit 2591909 1");
    EXPECT_EQ(Log.Lines.filter("Polling Max Timer").value(0),
        "SYS|Polling Max Timer is elapsed (User max. timer). Polling stop in progress...");
    ASSERT_TRUE(WaitPollingEnd());
    EXPECT_EQ(Log.Lines.filter("End polling").value(0), "SYS|End polling by MaxTime timer. (by User max. timer)");

    // The next run counts the limit again from its start.
    Events.clear();
    Log.Lines.clear();
    ASSERT_TRUE(Net->DevicePollingOn_ATNoWindowModeEnabled());
    EXPECT_EQ(EventsStartingWith("UserLimit"), QStringList { "UserLimit 90 0" });
    Net->DevicesPollingStop();
    ASSERT_TRUE(WaitPollingEnd());
    EXPECT_EQ(Log.Lines.filter("End polling").value(0), "SYS|End polling by User.");
}

TEST_F(PollingTest, UserTimeLimitSettings)
{
    UseManualClock();
    // Bounded by the system limit; 0 switches it off.
    Net->SetDevicePollingUserMaxTimerMode(true, 3000000);
    ASSERT_TRUE(StartWithoutWindows({ 0 }));
    EXPECT_EQ(EventsStartingWith("UserLimit"), QStringList { "UserLimit 2592000 0" });

    // Set while polling runs, a limit counts from the moment it is set.
    Net->SetDevicePollingUserMaxTimerMode(true, 5);
    AdvanceSeconds(3);
    EXPECT_EQ(EventsStartingWith("UserLimit").last(), "UserLimit 2 0");

    // Switched off while polling runs: the system limit goes on counting.
    Net->SetDevicePollingUserMaxTimerMode(true, 0);
    EXPECT_FALSE(Net->PollingUserMaxTimerActive());
    const int systemReports = static_cast<int>(EventsStartingWith("SystemLimit").size());
    AdvanceSeconds(10);
    EXPECT_EQ(EventsStartingWith("SystemLimit").size(), systemReports + 10);
    EXPECT_TRUE(Net->PollingStateIsProgress());
}

TEST_F(PollingTest, ExpiredSystemLimitRefusesEveryLaterStart)
{
    UseManualClock();
    ASSERT_TRUE(StartWithoutWindows({ 0 }));
    // A month of ticks: no listener on the system count, so that they pass quickly.
    Net->OnPollingGlobalMaxTimerProgress = nullptr;
    AdvanceSeconds(2592000);
    EXPECT_EQ(Log.Lines.filter("Polling Max Timer").value(0),
        "SYS|Polling Max Timer is elapsed (System max. timer). Polling stop in progress...");
    ASSERT_TRUE(WaitPollingEnd());
    EXPECT_EQ(Log.Lines.filter("End polling").value(0), "SYS|End polling by MaxTime timer. (by System max. timer)");
    EXPECT_FALSE(Net->DevicePollingOn_ATNoWindowModeEnabled());
    EXPECT_FALSE(Net->DevicesPollingOn_ATMeasWindowMode());
    EXPECT_EQ(Log.Lines.last(), "SYS|The Polling Max Timer has expired! Query the device can not be started again...");
}

TEST_F(PollingTest, APortThatCannotBeWrittenEndsPolling)
{
    Net->SetComEngine(nullptr);
    EXPECT_FALSE(StartWithoutWindows({ 0 }));
    EXPECT_FALSE(Net->PollingStateIsProgress());
    EXPECT_EQ(EventsStartingWith("PollError"), QStringList { "PollError 0|No Port for send!" });
    EXPECT_TRUE(Events.contains("PollProgress 0 0 8"));
    EXPECT_EQ(EventsStartingWith("PollEnd").size(), 1);
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
}
