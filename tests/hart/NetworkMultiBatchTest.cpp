// Multi-device batches on a simulated line with three devices: the identification of all devices after
// detection, its cancel and its errors, the walk over separators, control and repeating steps, a caller's
// batch on the selected devices, and the background command.

#include "NetworkRunFixture.h"

#include "support/WaitUntil.h"

using hartsim::SimFault;
using S = TSystemStatus;
using M = TRetryErrorMode;

namespace {

// Sets up the three devices for each test: indices 0 and 1 answer an identification with three
// requests, index 2 with four because of its long tag. Most expected counts below follow from
// these numbers.
class MultiBatchTest : public NetworkRunTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only leaves that function; the wrapper makes this one
        // stop as well, before it uses a network that was not built.
        ASSERT_NO_FATAL_FAILURE(NetworkRunTest::SetUp());
        // Two HART 5 devices and a HART 7 device (which also reads its long tag).
        ListDevices({ 1, 2, 20 });
        // Recording starts after the devices are listed, because the tests check the first entries
        // of Events by position.
        RecordEvents();
        RecordRunEvents();
        Log.Lines.clear();
    }
    // Waits for the end event and then for the idle state, since the return to state 0 is reported
    // after the end. Ms limits only the first wait. A test that runs a second batch must reset
    // BatchEnded first, or the old flag ends this wait at once.
    bool WaitBatchEnd(int Ms = 15000)
    {
        return WaitUntil([&] { return BatchEnded; }, Ms) && WaitIdle();
    }
    // New texts on the line, so that a read shows in the engines.
    void RenameDevices()
    {
        for (int i = 0; i < 3; ++i) {
            SimOf(i).Identity.Tag = QStringLiteral("NEWTAG%1").arg(i);
            SimOf(i).Identity.Message = QStringLiteral("NEW MESSAGE %1").arg(i);
        }
    }
    // The HART tag field holds eight characters, so a shorter text such as NEWTAG0 can come back
    // padded with a space; trimming lets it be compared with the simulator's text.
    QString TagOf(int Index) const { return Net->GetDevice(Index)->GetTag().trimmed(); }
    QString MessageOf(int Index) const { return Net->GetDevice(Index)->GetMessage().trimmed(); }
};

} // namespace

TEST_F(MultiBatchTest, IdentificationReadsTagAndMessageOfEveryDevice)
{
    RenameDevices();
    Net->GetTagsMessage();
    ASSERT_TRUE(WaitBatchEnd());

    // The state changes before the start event here, while a caller's batch reports its start
    // first.
    EXPECT_EQ(Events.value(0), "State 3");
    EXPECT_EQ(Events.value(1), "BatchStart 0 6") << "two per device taking part";
    EXPECT_EQ(EventsStartingWith("BatchEnd"), QStringList { "BatchEnd 0" });
    EXPECT_EQ(Events.last(), "State 0");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TagOf(i), QStringLiteral("NEWTAG%1").arg(i));
        EXPECT_EQ(MessageOf(i), QStringLiteral("NEW MESSAGE %1").arg(i));
        // Commands 13, 12 and 1 read the tag, the message and the primary variable; command 20
        // reads the long tag, which only the HART 7 device at index 2 is asked for.
        EXPECT_EQ(RequestsTo(i, 13), 1) << i;
        EXPECT_EQ(RequestsTo(i, 12), 1) << i;
        EXPECT_EQ(RequestsTo(i, 1), 1) << i;
        EXPECT_EQ(RequestsTo(i, 20), i == 2 ? 1 : 0) << i;
        EXPECT_TRUE(Net->GetDevice(i)->IsBatchListEmpty());
    }
    // Every reply reaches the windows; the requests go out without the network's sending line.
    EXPECT_EQ(EventsStartingWith("Changed").size(), 10);
    EXPECT_EQ(EventsStartingWith("BatchProgress 1").size(), 10);
    EXPECT_EQ(Log.Lines.filter(QStringLiteral("STX|Sending...")).size(), 0);
}

// The cancel is requested while the first query of device 1 is under way. The cancel handler then
// either lets it stand, which ends the run, or withdraws it, which lets the run go on to the last
// device.
TEST_F(MultiBatchTest, CancelDuringTheSecondDeviceStopsThere)
{
    struct Case {
        bool Keep; // the window keeps the cancel request
        QString End;
        int ThirdDeviceRequests;
    };
    const Case cases[] = {
        { true, QStringLiteral("BatchEndCancel 1 6 0"), 0 },
        { false, QStringLiteral("BatchEnd 0"), 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.End.toStdString());
        Events.clear();
        BatchEnded = false;
        ClearSeen();
        // With the cancel withdrawn, device 1 goes on to further queries; without this flag each
        // of them would cancel again and the handler would be asked more than once.
        bool cancelled = false;
        Net->OnDevicesBatchCMDProgress
            = [&](TObject*, bool Query, int Dev, int, uint8_t, int, uint8_t, const QString&) {
                  if (Query && Dev == 1 && !cancelled) {
                      cancelled = true;
                      Net->CancelInProgressProcess();
                  }
              };
        Net->OnDevicesBatchCMDCancel = [&](TObject*, uint8_t Dev, int, uint8_t Step, bool& Enabled) {
            Events << QStringLiteral("BatchCancel? %1 %2").arg(Dev).arg(Step);
            // Enabled is the handler's answer to the network: true keeps the cancel, false
            // withdraws it.
            Enabled = c.Keep;
        };
        Net->GetTagsMessage();
        ASSERT_TRUE(WaitBatchEnd());
        EXPECT_EQ(EventsStartingWith("BatchCancel?"), QStringList { "BatchCancel? 1 0" });
        EXPECT_TRUE(Events.contains(c.End)) << Events.join('\n').toStdString();
        EXPECT_EQ(RequestsTo(0), 3);
        // The query already under way is still sent, so a kept cancel leaves one request rather
        // than none.
        EXPECT_EQ(RequestsTo(1), c.Keep ? 1 : 3);
        EXPECT_EQ(RequestsTo(2), c.ThirdDeviceRequests);
        EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
    }
}

TEST_F(MultiBatchTest, NoDeviceTakingPartEndsWithErrorAtOnce)
{
    // A zero device identifier takes a device out of the batch, so here no device is left to ask.
    for (int i = 0; i < 3; ++i)
        Net->GetDevice(i)->DeviceIdentData()->SetDevID(0);
    Net->GetTagsMessage();
    // Checked without waiting: the end with error is raised before GetTagsMessage returns.
    EXPECT_EQ(EventsStartingWith("Batch"), QStringList { "BatchEnd 1" });
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
    // Runs the line for a while longer to show that no request follows late.
    RunLineFor(3 * Wait);
    EXPECT_TRUE(Seen().isEmpty());

    // With the zero-identifier mode on the device takes part.
    Net->SetDevIDPossibleZeroModeATDevIndex(1, true);
    // The search starts after the given index, so -1 begins at device 0. Device 0 is passed for
    // its zero identifier and 1 is found; after 1 only device 2 remains, also zero, and the result
    // is -1.
    EXPECT_EQ(Net->GetNextMultiBatchDevIndex(-1), 1);
    EXPECT_EQ(Net->GetNextMultiBatchDevIndex(1), -1);
}

// A silent device: the window is asked (initial answer Retry) and its answer decides.
TEST_F(MultiBatchTest, SilentDeviceIsDecidedByTheWindow)
{
    struct Case {
        const char* Name;
        std::optional<M> Answer; // nullopt: no error handler
        // The number of requests left unanswered; -1 keeps the device silent for good. With 2, the
        // first send and its transport retry are lost, and the retry chosen by the window gets its
        // reply.
        int SilentReplies;
        bool EndError;
        int ThirdDeviceRequests;
        const char* LogLine;
    };
    const Case cases[] = {
        { "next device", M::rt_errMode_Next, -1, false, 4, "go to next..." },
        { "retry", M::rt_errMode_Retry, 2, false, 4, "retry..." },
        { "end", M::rt_errMode_End, -1, true, 0, nullptr },
        { "no action asks for a hang", M::rt_errMode_OK, -1, true, 0, nullptr },
        { "no handler", std::nullopt, -1, true, 0, nullptr },
    };
    // Kept aside because the last case replaces the handler with an empty one, while the others
    // need it in place.
    const auto handler = Net->OnDevicesBatchCMDError;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Events.clear();
        Log.Lines.clear();
        BatchEnded = false;
        ClearSeen();
        // A fault of -1 never runs out, so it has to be removed before the next case adds its own.
        SimOf(1).ClearFaults();
        // Two transmissions (one transport retry) make one silence.
        SimOf(1).AddFault(FaultOf(SimFault::Silence, c.SilentReplies));
        ErrorAnswer = c.Answer;
        Net->OnDevicesBatchCMDError = c.Answer ? handler : TDeviceBatchCMDErrorEvent();
        Net->GetTagsMessage();
        ASSERT_TRUE(WaitBatchEnd());
        EXPECT_EQ(EventsStartingWith("BatchEnd"), QStringList { QStringLiteral("BatchEnd %1").arg(c.EndError) });
        if (c.Answer) {
            EXPECT_EQ(EventsStartingWith("BatchError").value(0),
                QStringLiteral("BatchError 1 2|Error: No answer!\r\nDevice: 1"));
        }
        // Four requests show that the run went past the silent device; zero shows that it ended
        // there.
        EXPECT_EQ(RequestsTo(2), c.ThirdDeviceRequests);
        if (c.LogLine) {
            EXPECT_EQ(Log.Lines.filter(QString::fromLatin1(c.LogLine)).size(), 1) << Log.Lines.join('\n').toStdString();
        }
        EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
    }
}

TEST_F(MultiBatchTest, DamagedRepliesAreSentAgainThenTheWindowDecides)
{
    // Two damaged replies: sent again without asking.
    SimOf(0).AddFault(FaultOf(SimFault::BadChecksum, 2));
    Net->GetTagsMessage();
    ASSERT_TRUE(WaitBatchEnd());
    EXPECT_EQ(EventsStartingWith("BatchEnd"), QStringList { "BatchEnd 0" });
    EXPECT_TRUE(EventsStartingWith("BatchError").isEmpty());
    // Two damaged replies and the good one: three sends of command 13.
    EXPECT_EQ(RequestsTo(0, 13), 3);

    // Damaged for good: five resends, then the window is asked with End, which ends with error.
    Events.clear();
    BatchEnded = false;
    ClearSeen();
    SimOf(0).AddFault(FaultOf(SimFault::BadChecksum, -1));
    Net->GetTagsMessage();
    ASSERT_TRUE(WaitBatchEnd());
    // The first send and five resends.
    EXPECT_EQ(RequestsTo(0, 13), 6);
    EXPECT_EQ(EventsStartingWith("BatchError").value(0).section('|', 0, 0), "BatchError 0 4");
    EXPECT_TRUE(EventsStartingWith("BatchError").value(0).contains("HART: CRC"));
    EXPECT_EQ(EventsStartingWith("BatchEnd"), QStringList { "BatchEnd 1" });
}

// Separators are called and passed, control steps move the cursor, a repeating step goes out once per
// item; none of them is sent as a request of its own, and a device whose batch holds no request is
// passed.
TEST_F(MultiBatchTest, IdentificationHonoursSeparatorsControlAndRepeatingSteps)
{
    int separators = 0;
    int items = 0;
    // The script replaces the device's own identification steps. The arguments of AddBatchItem
    // tell the kinds of step apart: the first sends a request, the second repeats it, the third is
    // a control step and the fourth a separator.
    Device(0).Engine().IdentScript = [&](THART_Generic& e) {
        e.AddBatchItem({}, {}, [] { return uint8_t { bcr_Next }; });
        e.AddBatchItem([&e] { return e.RdTagDescDate(); });
        e.AddBatchItem({}, {}, {}, [&] {
            ++separators;
            return uint8_t { 4 };
        });
        // Reset whenever the list is built, so that a rebuilt list repeats its step the same
        // number of times.
        items = 0;
        // The repeat function returns 1, then 2, then 255, which ends the repetition. With the
        // item the step already stands on, that makes three sends of command 12.
        e.AddBatchItem([&e] { return e.RdMessage(); }, [&] { return uint8_t(++items < 3 ? items : 255); });
        e.AddBatchItem({}, {}, [] { return uint8_t { bcr_SkipNext }; });
        e.AddBatchItem([&e] { return e.RdPrimaryVariable(); });
        e.AddBatchItem([&e] { return e.RdCurrentPercentOfRange(); });
    };
    // This batch holds a separator and no request: the separator is still called, which brings the
    // count to two, but nothing is sent to the device.
    Device(1).Engine().IdentScript = [&](THART_Generic& e) {
        e.AddBatchItem({}, {}, {}, [&] {
            ++separators;
            return uint8_t { 4 };
        });
    };
    Net->GetTagsMessage();
    ASSERT_TRUE(WaitBatchEnd());
    EXPECT_EQ(EventsStartingWith("BatchEnd"), QStringList { "BatchEnd 0" });
    EXPECT_EQ(separators, 2);
    EXPECT_EQ(RequestsTo(0, 13), 1);
    EXPECT_EQ(RequestsTo(0, 12), 3) << "the item the step stands on and two more";
    EXPECT_EQ(RequestsTo(0, 1), 0) << "left out by the control step";
    EXPECT_EQ(RequestsTo(0, 2), 1);
    // One tag read, three message reads and one read of command 2: 1 + 3 + 1 = 5.
    EXPECT_EQ(RequestsTo(0), 5);
    EXPECT_EQ(RequestsTo(1), 0);
    EXPECT_EQ(RequestsTo(2), 4);
}

// The end step in the list of device 1 ends the whole run and not just that device's part, so
// device 2 is never asked although its own list holds requests.
TEST_F(MultiBatchTest, ControlStepEndingTheIdentificationEndsItWithoutError)
{
    Device(1).Engine().IdentScript
        = [](THART_Generic& e) { e.AddBatchItem({}, {}, [] { return uint8_t { bcr_EndBatch }; }); };
    Net->GetTagsMessage();
    ASSERT_TRUE(WaitBatchEnd());
    EXPECT_EQ(EventsStartingWith("BatchEnd"), QStringList { "BatchEnd 0" });
    EXPECT_EQ(RequestsTo(0), 3);
    EXPECT_EQ(RequestsTo(2), 0);
}

TEST_F(MultiBatchTest, CallersBatchRunsOnTheSelectedDevicesOnly)
{
    Device(0).SetSelected(true);
    Device(2).SetSelected(true);
    // The unselected device gets a list too, so its zero requests can only come from the missing
    // selection.
    for (int i = 0; i < 3; ++i)
        Net->GetDevice(i)->PrepareMeasBatch();
    Net->StartMultiBatchCommandList(S::sys_stat_BatchReading);
    ASSERT_TRUE(WaitBatchEnd());
    EXPECT_EQ(Events.value(0), "BatchStart 0 6");
    EXPECT_EQ(Events.value(1), "State 5");
    EXPECT_EQ(EventsStartingWith("BatchEnd"), QStringList { "BatchEnd 0" });
    EXPECT_EQ(RequestsTo(0), 3);
    EXPECT_EQ(RequestsTo(1), 0);
    EXPECT_EQ(RequestsTo(2), 3);
    // Unlike the identification, a caller's batch logs a sending line for each request: three for
    // each of the two selected devices.
    EXPECT_EQ(Log.Lines.filter(QStringLiteral("STX|Sending...")).size(), 6);
    EXPECT_TRUE(Net->GetDevice(0)->IsBatchListEmpty());
    EXPECT_FALSE(Net->GetDevice(1)->IsBatchListEmpty()) << "an unselected device keeps its list";

    // Nothing selected has a batch: nothing happens at all.
    Events.clear();
    // The first run emptied the lists of devices 0 and 2, and device 1 still has one but is not
    // selected.
    Net->StartMultiBatchCommandList(S::sys_stat_BatchReading);
    EXPECT_TRUE(Events.isEmpty());
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
}

// The identification asks the window after the first silence; a caller's batch first repeats the
// request by itself and asks only once, when the repeats are used up.
TEST_F(MultiBatchTest, CallersBatchResendsASilentDeviceThenAsks)
{
    struct Case {
        M Answer;
        int SecondDeviceRequests;
        bool EndError;
    };
    const Case cases[] = {
        { M::rt_errMode_Next, 3, false },
        { M::rt_errMode_OK, 0, true }, // no action would leave the run waiting: it ends
    };
    // Added once before the loop: with -1 the silence lasts through both cases.
    SimOf(0).AddFault(FaultOf(SimFault::Silence, -1));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Answer));
        Events.clear();
        BatchEnded = false;
        ClearSeen();
        Device(0).SetSelected(true);
        Device(1).SetSelected(true);
        // A run empties the lists it works through, so each case fills them again.
        Net->GetDevice(0)->PrepareMeasBatch();
        Net->GetDevice(1)->PrepareMeasBatch();
        ErrorAnswer = c.Answer;
        Net->StartMultiBatchCommandList(S::sys_stat_ReadingDeviceData);
        // Twelve unanswered transmissions have to time out one after another, hence the longer
        // limit.
        ASSERT_TRUE(WaitBatchEnd(30000));
        // Six rounds of two transmissions, then the window decides.
        EXPECT_EQ(RequestsTo(0), 12);
        EXPECT_EQ(EventsStartingWith("BatchError"), QStringList { "BatchError 0 2|Error: No answer!\r\nDevice: 0" });
        EXPECT_EQ(RequestsTo(1), c.SecondDeviceRequests);
        EXPECT_EQ(EventsStartingWith("BatchEnd"), QStringList { QStringLiteral("BatchEnd %1").arg(c.EndError) });
    }
}

TEST_F(MultiBatchTest, BackgroundCommandRunsUnderItsOwnState)
{
    THART_Generic* engine = Net->GetDevice(1);
    // The read only prepares the request in the engine; SendOneCmdAtBackground then sends it, so
    // this call has to come first.
    ASSERT_TRUE(engine->RdPrimaryVariable());
    Net->SendOneCmdAtBackground(1);
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }));
    ASSERT_TRUE(WaitIdle());
    // State 24 belongs to the background command and also appears in its start and change events,
    // which tells them from those of a batch.
    EXPECT_EQ(Events.value(0), "State 24");
    EXPECT_EQ(Events.value(1), "Start 1 0 24");
    EXPECT_TRUE(Events.contains("Changed 1 24"));
    EXPECT_TRUE(Events.contains("End 0"));
    EXPECT_EQ(Events.last(), "State 0");
    EXPECT_EQ(RequestsTo(1, 1), 1);
    EXPECT_EQ(Log.Lines.filter(QStringLiteral("STX|Sending...")).size(), 1);
}
