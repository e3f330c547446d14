// Single-device batches on a simulated line: the event order of a batch, the walk over control,
// separator and repeating steps, the resend policy, the window's verdicts, the cancel and its time-out.

#include "NetworkFixture.h"
#include "NetworkRunFixture.h"

#include "support/WaitUntil.h"

#include <QRegularExpression>

using hartsim::SimFault;
using S = TSystemStatus;

namespace {

class SingleBatchTest : public NetworkTest {
public:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NetworkTest::SetUp());
        AddDevice(3, 0x123456);
        ASSERT_TRUE(DetectOne(3));
        Device = Net->GetDevice(0);
        ASSERT_NE(Device, nullptr);
        RecordEvents();
    }
    // Appends a request step for a universal read command.
    void AddRead(uint8_t Command)
    {
        THART_Generic* d = Device;
        switch (Command) {
        case 1:
            d->AddBatchItem([d] { return d->RdPrimaryVariable(); });
            break;
        case 2:
            d->AddBatchItem([d] { return d->RdCurrentPercentOfRange(); });
            break;
        case 3:
            d->AddBatchItem([d] { return d->RdCurrAndFourDVar(); });
            break;
        case 12:
            d->AddBatchItem([d] { return d->RdMessage(); });
            break;
        case 13:
            d->AddBatchItem([d] { return d->RdTagDescDate(); });
            break;
        default:
            FAIL() << "no builder for command " << int(Command);
        }
    }
    void AddControl(uint8_t Answer)
    {
        Device->AddBatchItem({}, {}, [this, Answer] {
            Events << QStringLiteral("Control %1").arg(Answer);
            return Answer;
        });
    }
    void AddSeparator()
    {
        Device->AddBatchItem({}, {}, {}, [this] {
            Events << QStringLiteral("Separator");
            return uint8_t { 4 };
        });
    }
    QList<uint8_t> SentCommands() const
    {
        QList<uint8_t> commands;
        for (const SimSeen& s : Seen())
            commands << s.Command;
        return commands;
    }
    bool Run(TSystemStatus State, int Ms = 5000)
    {
        Net->StartSingleBatchCommandList(0, State);
        return WaitUntil([&] { return BatchEnded; }, Ms) && WaitIdle(Ms);
    }

    THART_Generic* Device = nullptr;
};

} // namespace

TEST_F(SingleBatchTest, OneStepBatchRaisesItsEventsInOrder)
{
    // A link hears the state before the network's own event, and the end after it.
    THARTNetworkEventLinks link;
    link.SetOnSystemStateChanged([&](TObject*, int Status) { Events << QStringLiteral("link State %1").arg(Status); });
    link.SetOnOneDeviceCMDEnd([&](TObject*, bool Error) { Events << QStringLiteral("link End %1").arg(Error); });
    Net->RegisterLink(&link);
    AddRead(1);
    ASSERT_TRUE(Run(S::sys_stat_BatchReading));
    Net->UnRegisterLink(&link);
    const QString reading = StatusName(S::sys_stat_BatchReading);
    EXPECT_EQ(Events,
        QStringList({ "link State " + reading, "State " + reading, "Start 0 1 " + reading, "Progress 1 0 1 0 1",
            "Verdict 0 " + reading + " 0", "Changed 1 " + reading, "Progress 0 0 1 0 1", "End 0", "link End 0",
            "link State 0", "State 0" }));
    EXPECT_EQ(SentCommands(), QList<uint8_t>({ 1 }));
    EXPECT_TRUE(Device->IsBatchListEmpty());
    EXPECT_EQ(Log.Count("STX|Sending... Device: 97.62.123456 - Cmd: 1 "), 1) << Log.Lines.join('\n').toStdString();
}

TEST_F(SingleBatchTest, BatchesThatDeclineToStartLeaveNoTrace)
{
    // An empty list, an unknown handle, a first control step answering 0.
    Net->StartSingleBatchCommandList(0, S::sys_stat_BatchReading);
    AddRead(1);
    Net->StartSingleBatchCommandList(7, S::sys_stat_BatchReading);
    EXPECT_FALSE(Device->IsBatchListEmpty());
    Device->ClearBatchList();
    AddControl(0);
    AddRead(1);
    Net->StartSingleBatchCommandList(0, S::sys_stat_BatchReading);
    RunLineFor(200);
    EXPECT_EQ(Events, QStringList({ "Control 0" }));
    EXPECT_TRUE(Device->IsBatchListEmpty());
    EXPECT_TRUE(Seen().isEmpty());
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
}

// Which requests a batch sends, and the last progress notice (total, position), for the control and
// separator steps of a walk.
TEST_F(SingleBatchTest, WalkFollowsControlAndSeparatorSteps)
{
    struct Case {
        const char* Name;
        std::function<void(SingleBatchTest&)> Build;
        QList<uint8_t> Sent;
    };
    const Case cases[] = {
        { "1 goes on",
            [](SingleBatchTest& t) {
                t.AddRead(1);
                t.AddControl(1);
                t.AddRead(2);
            },
            { 1, 2 } },
        { "2 leaves out the next step",
            [](SingleBatchTest& t) {
                t.AddRead(1);
                t.AddControl(2);
                t.AddRead(2);
                t.AddRead(3);
            },
            { 1, 3 } },
        { "2 as the second-last step ends the batch",
            [](SingleBatchTest& t) {
                t.AddRead(1);
                t.AddControl(2);
                t.AddRead(2);
            },
            { 1 } },
        { "3 skips to the end of the group",
            [](SingleBatchTest& t) {
                t.AddRead(1);
                t.AddControl(3);
                t.AddRead(2);
                t.AddSeparator();
                t.AddRead(3);
            },
            { 1, 3 } },
        { "3 without a separator goes on with the next step",
            [](SingleBatchTest& t) {
                t.AddRead(1);
                t.AddControl(3);
                t.AddRead(2);
            },
            { 1, 2 } },
        { "0 ends the batch",
            [](SingleBatchTest& t) {
                t.AddRead(1);
                t.AddControl(0);
                t.AddRead(2);
            },
            { 1 } },
        { "a first control step moves the start",
            [](SingleBatchTest& t) {
                t.AddControl(2);
                t.AddRead(1);
                t.AddRead(2);
            },
            { 2 } },
        { "a separator is passed",
            [](SingleBatchTest& t) {
                t.AddRead(1);
                t.AddSeparator();
                t.AddRead(2);
            },
            { 1, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearSeen();
        Events.clear();
        BatchEnded = false;
        c.Build(*this);
        ASSERT_TRUE(Run(S::sys_stat_BatchReading));
        QList<uint8_t> sent;
        for (const SimSeen& s : Seen())
            sent << s.Command;
        EXPECT_EQ(sent, c.Sent);
        EXPECT_TRUE(Events.contains("End 0"));
        EXPECT_FALSE(Events.contains("End 1"));
    }
}

TEST_F(SingleBatchTest, RepeatingStepRaisesTheTotalOutsideParameterTransfers)
{
    for (const TSystemStatus state : { S::sys_stat_BatchReading, S::sys_stat_GETParams }) {
        SCOPED_TRACE(StatusName(state).toStdString());
        ClearSeen();
        Events.clear();
        BatchEnded = false;
        int items = 0;
        Device->AddBatchItem([this] { return Device->RdPrimaryVariable(); },
            [&items] { return ++items <= 3 ? uint8_t(items) : uint8_t(255); });
        AddRead(2);
        ASSERT_TRUE(Run(state));
        EXPECT_EQ(SentCommands(), QList<uint8_t>({ 1, 1, 1, 1, 2 }));
        // The last notice answers the final step: the position grew by 4 over the repeating step.
        const QString total = state == S::sys_stat_BatchReading ? "5" : "2";
        EXPECT_EQ(Events.filter("Progress 0").last(), "Progress 0 0 " + total + " 4 2");
    }
}

// The transport tries 4 times (3 retries), the network sends the request again 5 times: 24 requests, then
// the window hears "No answer!" with the initial answer rt_errMode_EndError, and the batch ends with error.
TEST_F(SingleBatchTest, SilentDeviceEndsWithNoAnswerAfterTwentyFourRequests)
{
    Server.Device(0).AddFault(FaultOf(SimFault::Silence, -1));
    QStringList asked;
    Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t Dev, TRetryErrorMode& Mode) {
        asked << QStringLiteral("%1 %2 %3").arg(Text).arg(Dev).arg(static_cast<int>(Mode));
    };
    AddRead(1);
    ASSERT_TRUE(Run(S::sys_stat_BatchReading, 30000));
    EXPECT_EQ(Seen().size(), 24);
    EXPECT_EQ(asked, QStringList({ "No answer! 0 5" }));
    EXPECT_EQ(Events.last(2), QStringList({ "End 1", "State 0" }));
    EXPECT_EQ(Log.Count("FERR|No answer!"), 6);
}

// The user cancels while the last round of a silent device's resends is out. A round that outlasts the cancel's
// time-out is ended by it, 5000 ms after the cancel, with no question and the requests the resends gave by then:
// the ordinary sixth round, or the round a Retry at the error question sent. A round whose silence comes first
// asks the error question as any silence past the resends does (initial answer rt_errMode_EndError), the
// cancel waiting with it: the batch ends by the answer when it comes first, else by the time-out, which closes
// the question still open. The batch ends once, and nothing is sent after the end.
TEST_F(SingleBatchTest, ACancelDuringTheLastRoundOfResendsEndsTheBatchOnce)
{
    const struct {
        const char* Name;
        int WaitTimeout; // ms; each retry of a round waits 100 ms longer
        bool RetryAtTheFirstQuestion;
        int CancelAtRequest;
        bool TimeOutUnderTheQuestion;
        int Asked;
        const char* End;
        int Requests;
        bool EndsAtTheTimeOut;
    } cases[] = {
        // The sixth round's requests go out 0, 1500, 3100 and 4800 ms after the cancel; its silence is due at 6600.
        { "the last round outlasts the time-out", 1500, false, 21, false, 0, "EndCancel 0 1 0", 24, true },
        // The retried round's go out 0, 2000 and 4100 ms after the cancel; the fourth would at 6300.
        { "a retried round outlasts the time-out", 2000, true, 25, false, 1, "EndCancel 0 1 0", 27, true },
        { "the silence first, answered at once", Wait, false, 21, false, 1, "End 1", 24, false },
        { "the silence first, the time-out while asked", Wait, false, 21, true, 1, "EndCancel 0 1 0", 24, true },
    };
    const auto now = [this] { return LineClock->ProgramClock().TickCountMs(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine.SetWaitTimeout(c.WaitTimeout);
        Server.Device(0).ClearFaults();
        Server.Device(0).AddFault(FaultOf(SimFault::Silence, -1));
        ClearSeen();
        Events.clear();
        Log.Lines.clear();
        BatchEnded = false;
        int64_t cancelledAt = -1;
        int requests = 0;
        Server.OnTranscript = [&](const hartsim::SimTranscriptEntry& Entry) {
            if (Entry.EntryKind == hartsim::SimTranscriptEntry::Request && ++requests == c.CancelAtRequest) {
                Net->CancelSingleBatch();
                cancelledAt = now();
            }
        };
        int64_t endedAt = -1;
        const auto end = Net->OnOneDeviceCMDEnd;
        Net->OnOneDeviceCMDEnd = [&, end](TObject* Sender, bool Error) {
            endedAt = now();
            end(Sender, Error);
        };
        const auto endCancel = Net->OnOneDeviceCMDEndCancel;
        Net->OnOneDeviceCMDEndCancel = [&, endCancel](TObject* Sender, uint8_t Dev, uint8_t Total, uint8_t Pos) {
            endedAt = now();
            endCancel(Sender, Dev, Total, Pos);
        };
        QStringList asked;
        bool withdrawn = false;
        Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t Dev, TRetryErrorMode& Mode) {
            asked << QStringLiteral("%1 %2 %3").arg(Text).arg(Dev).arg(static_cast<int>(Mode));
            // The window's question is open while the line goes on.
            const TQuestionScope::TOpenQuestion question({});
            if (c.RetryAtTheFirstQuestion && asked.size() == 1)
                Mode = TRetryErrorMode::rt_errMode_Retry;
            if (c.TimeOutUnderTheQuestion)
                PassMs(TBaseHARTNetwork::DefaultCancelTimeOut + 100);
            withdrawn = question.Withdrawn();
        };
        AddRead(1);
        Net->StartSingleBatchCommandList(0, S::sys_stat_BatchReading);
        ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }, 60000));
        ASSERT_TRUE(WaitIdle());
        RunLineFor(3 * TBaseHARTNetwork::DefaultCancelTimeOut);
        Server.OnTranscript = nullptr;
        Net->OnOneDeviceCMDEnd = end;
        Net->OnOneDeviceCMDEndCancel = endCancel;
        Net->OnOneDeviceCMDError = nullptr;
        ASSERT_GE(cancelledAt, 0);
        EXPECT_EQ(asked, QStringList(c.Asked, QStringLiteral("No answer! 0 5")));
        EXPECT_EQ(withdrawn, c.TimeOutUnderTheQuestion) << "a question open at the end closes with the batch";
        EXPECT_EQ(Events.filter(QRegularExpression(QStringLiteral("^End"))), QStringList({ c.End }));
        EXPECT_EQ(Seen().size(), c.Requests) << "nothing is sent after the end";
        EXPECT_EQ(Log.Count("SYS|ERROR: HALT PROGRESS @ TIME OUT!"), c.EndsAtTheTimeOut ? 1 : 0);
        if (c.EndsAtTheTimeOut && !c.TimeOutUnderTheQuestion) {
            EXPECT_EQ(endedAt - cancelledAt, TBaseHARTNetwork::DefaultCancelTimeOut);
        }
        EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
    }
}

// The user cancels while an ordinary round of a silent device's resends is out (not the last): the round's
// silence, which would be sent again, ends the batch by the cancel at once, with no question, no time-out, and
// the requests of the rounds up to then; nothing is sent after the end.
TEST_F(SingleBatchTest, ACancelDuringAnOrdinaryRoundOfResendsEndsTheBatchAtItsSilence)
{
    const struct {
        int CancelAtRequest; // the round is (request - 1) / 4 + 1
        int Requests;
    } cases[] = { { 1, 4 }, { 6, 8 }, { 16, 16 }, { 17, 20 } };
    const auto now = [this] { return LineClock->ProgramClock().TickCountMs(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cancel at request " << c.CancelAtRequest);
        Server.Device(0).ClearFaults();
        Server.Device(0).AddFault(FaultOf(SimFault::Silence, -1));
        ClearSeen();
        Events.clear();
        Log.Lines.clear();
        BatchEnded = false;
        int64_t cancelledAt = -1;
        int requests = 0;
        Server.OnTranscript = [&](const hartsim::SimTranscriptEntry& Entry) {
            if (Entry.EntryKind == hartsim::SimTranscriptEntry::Request && ++requests == c.CancelAtRequest) {
                Net->CancelSingleBatch();
                cancelledAt = now();
            }
        };
        int64_t endedAt = -1;
        const auto endCancel = Net->OnOneDeviceCMDEndCancel;
        Net->OnOneDeviceCMDEndCancel = [&, endCancel](TObject* Sender, uint8_t Dev, uint8_t Total, uint8_t Pos) {
            endedAt = now();
            endCancel(Sender, Dev, Total, Pos);
        };
        QStringList asked;
        Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t, TRetryErrorMode&) { asked << Text; };
        AddRead(1);
        AddRead(2);
        Net->StartSingleBatchCommandList(0, S::sys_stat_BatchReading);
        ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }, 60000));
        ASSERT_TRUE(WaitIdle());
        RunLineFor(3 * TBaseHARTNetwork::DefaultCancelTimeOut);
        Server.OnTranscript = nullptr;
        Net->OnOneDeviceCMDEndCancel = endCancel;
        Net->OnOneDeviceCMDError = nullptr;
        ASSERT_GE(cancelledAt, 0);
        EXPECT_TRUE(asked.isEmpty()) << asked.join(',').toStdString();
        EXPECT_EQ(Events.filter(QRegularExpression(QStringLiteral("^End"))), QStringList({ "EndCancel 0 2 0" }));
        EXPECT_EQ(Seen().size(), c.Requests) << "nothing is sent after the end";
        EXPECT_EQ(SentCommands(), QList<uint8_t>(c.Requests, 1)) << "the second step is never sent";
        EXPECT_EQ(Log.Count("SYS|ERROR: HALT PROGRESS @ TIME OUT!"), 0);
        EXPECT_GT(endedAt, cancelledAt);
        EXPECT_LT(endedAt - cancelledAt, TBaseHARTNetwork::DefaultCancelTimeOut) << "ended at the silence";
        EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
    }
}

// A checksum error is a resend kind: sent again unasked while reading, but never while writing.
TEST_F(SingleBatchTest, ChecksumErrorIsResentWhileReadingAndAskedWhileWriting)
{
    Server.Device(0).AddFault(FaultOf(SimFault::BadChecksum, -1));
    QStringList asked;
    Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t, TRetryErrorMode& Mode) {
        asked << QStringLiteral("%1|%2").arg(Text).arg(static_cast<int>(Mode));
    };
    AddRead(1);
    ASSERT_TRUE(Run(S::sys_stat_GETParams));
    EXPECT_EQ(Seen().size(), 6); // the request and 5 resends
    EXPECT_EQ(Log.Lines.filter("Resend Last frame").size(), 5);
    EXPECT_EQ(Events.filter("ErrorVerdict").size(), 1);

    ClearSeen();
    Events.clear();
    asked.clear();
    BatchEnded = false;
    AddRead(1);
    ASSERT_TRUE(Run(S::sys_stat_SendParams));
    EXPECT_EQ(Seen().size(), 1);
    const QString sending = StatusName(S::sys_stat_SendParams);
    EXPECT_TRUE(Events.contains("ErrorVerdict 0 " + sending + " 7"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("HART: CRC\r\nThe reply was damaged on the line (its checksum does not hold).\r\n"))
        << asked[0].toStdString();
    EXPECT_TRUE(asked[0].endsWith("|5")) << asked[0].toStdString();
    EXPECT_EQ(Events.last(2), QStringList({ "End 1", "State 0" }));
}

// Bytes that are no reply of the device asked are no refusal: line noise behind two preambles (whose next
// byte would read as response code 91 or 7, or as a communication error), a damaged, cut-short or other
// address's reply are each named for what they were in the question a write puts to the window, never with
// a response code's text or the name of their first byte, and never sent again unasked.
TEST_F(SingleBatchTest, AFailedWriteStepNamesWhatCameBack)
{
    const auto garbled = [](const char* Bytes) {
        SimFault fault = FaultOf(SimFault::Garbled, 1, 1);
        fault.Bytes = QByteArray::fromHex(Bytes);
        return fault;
    };
    const QString noise = QStringLiteral("HART: SYNCH\r\nNo reply came back, only line noise.");
    const struct {
        const char* Name;
        SimFault Damage;
        QString Asked;
    } cases[] = {
        { "noise reading as response code 91", garbled("FFFF5BFF"), noise },
        { "noise reading as response code 7", garbled("FFFF0700"), noise },
        { "noise reading as a communication error", garbled("FFFFC00000"), noise },
        { "bad checksum", FaultOf(SimFault::BadChecksum, 1, 1),
            "HART: CRC\r\nThe reply was damaged on the line (its checksum does not hold)." },
        { "cut before its checksum", FaultOf(SimFault::Cut, 1, 1, 3),
            "HART: CRC\r\nThe reply was damaged on the line (its checksum does not hold)." },
        { "another address", FaultOf(SimFault::ForeignAddress, 1, 1),
            "HART: LADDR\r\nThe reply came from another address." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearSeen();
        Events.clear();
        BatchEnded = false;
        QStringList asked;
        Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t, TRetryErrorMode&) { asked << Text; };
        Server.Device(0).AddFault(c.Damage);
        AddRead(1);
        ASSERT_TRUE(Run(S::sys_stat_SendParams));
        EXPECT_EQ(SentCommands(), QList<uint8_t>({ 1 }));
        // The two lines of the reply, then what the write session holds.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].section(QStringLiteral("\r\n"), 0, 1).toStdString(), c.Asked.toStdString());
        EXPECT_EQ(Device->LastRequestSeen(), TRequestSeen::Damaged);
        // What the window makes of the failure concerns the request sent, not the reply before it.
        EXPECT_EQ(Device->CmdReceived(), 1);
    }
}

// A whole reply of this device to another command than the one asked carries no word of the device about the
// request: the question names it for what it was, never with the "Device : OK!" of its response code 0.
TEST_F(SingleBatchTest, AReplyToAnotherCommandIsNeverTheDevicesOK)
{
    hartsim::SimReplyFrame other;
    other.LongFrame = true;
    other.LongAddress = Server.Device(0).LongAddress();
    other.Command = 2;
    other.Data = QByteArray(8, '\0');
    for (const S state : { S::sys_stat_SendParams, S::sys_stat_GETParams }) {
        SCOPED_TRACE(StatusName(state).toStdString());
        ClearSeen();
        Events.clear();
        BatchEnded = false;
        QStringList asked;
        Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t, TRetryErrorMode&) { asked << Text; };
        SimFault fault = FaultOf(SimFault::Garbled, 1, 1);
        fault.Bytes = hartsim::EncodeSimReply(other);
        Server.Device(0).AddFault(fault);
        AddRead(1);
        ASSERT_TRUE(Run(state));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].section(QStringLiteral("\r\n"), 0, 1).toStdString(),
            "HART: CMD\r\nThe reply answered another command.");
        EXPECT_FALSE(asked[0].contains(QStringLiteral("OK!"))) << asked[0].toStdString();
        Net->OnOneDeviceCMDError = nullptr;
    }
}

// A reply damaged on the line in a way the device can be asked again for (a broken checksum, a
// communication error it reports) costs one resend unasked while reading; noise in place of the reply is
// the window's to decide. The log line of the damaged reply shows neither the noise as the device's answer
// nor the command read before it.
TEST_F(SingleBatchTest, OneDamagedReplyIsSentAgainOnceOrAskedAbout)
{
    struct Case {
        const char* Name;
        SimFault Damage;
        QString Line;
        bool ResentUnasked;
    };
    const QString head = QStringLiteral("FERR|Processing ... Device: 97.62.123456, HART: ");
    SimFault noise = FaultOf(SimFault::Garbled, 1, 1);
    noise.Bytes = QByteArray::fromHex("3c007e5512a0f0");
    const Case cases[] = {
        { "noise instead of the reply", noise, head + "SYNCH, Device: ?? -> Cmd: ??", false },
        { "broken checksum", FaultOf(SimFault::BadChecksum, 1, 1), head + "CRC, Device: ?? -> Cmd: ?? 1 ??", true },
        { "communication error reported by the device", FaultOf(SimFault::CommError, 1, 1, 0x08),
            head + "OK, Device: CHK ERROR! -> Cmd: 1; Response Err.Codes: 136, 0, 0", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearSeen();
        Events.clear();
        Log.Lines.clear();
        BatchEnded = false;
        Server.Device(0).AddFault(c.Damage);
        AddRead(13);
        AddRead(1);
        ASSERT_TRUE(Run(S::sys_stat_GETParams));
        EXPECT_EQ(Log.Count(c.Line), 1) << Log.Lines.join('\n').toStdString();
        if (c.ResentUnasked) {
            EXPECT_EQ(SentCommands(), QList<uint8_t>({ 13, 1, 1 }));
            EXPECT_EQ(Events.filter("ErrorVerdict").size(), 0);
            EXPECT_TRUE(Events.contains("End 0"));
        } else {
            // No window answers here: the error question's initial answer ends the batch.
            EXPECT_EQ(SentCommands(), QList<uint8_t>({ 13, 1 }));
            EXPECT_EQ(Events.filter("ErrorVerdict").size(), 1);
            EXPECT_TRUE(Events.contains("End 1"));
        }
    }
}

TEST_F(SingleBatchTest, InvalidSelectionSkipsTheStepOfAParameterTransfer)
{
    struct Case {
        TSystemStatus State;
        QList<uint8_t> Sent;
        bool Error;
    };
    for (const Case& c : { Case { S::sys_stat_GETParams, { 1, 2 }, false },
             Case { S::sys_stat_SendSettings, { 1, 2 }, false }, Case { S::sys_stat_BatchReading, { 1 }, true } }) {
        SCOPED_TRACE(StatusName(c.State).toStdString());
        ClearSeen();
        Events.clear();
        BatchEnded = false;
        Server.Device(0).AddFault(FaultOf(SimFault::ResponseCode, 1, 1, 2));
        AddRead(1);
        AddRead(2);
        ASSERT_TRUE(Run(c.State));
        EXPECT_EQ(SentCommands(), c.Sent);
        EXPECT_TRUE(Events.contains(QStringLiteral("End %1").arg(c.Error)));
    }
}

TEST_F(SingleBatchTest, WindowVerdictOnAnAnsweredStepDecides)
{
    struct Case {
        TRetryErrorMode Verdict;
        QList<uint8_t> Sent;
        QString End;
        QStringList Asked;
    };
    using M = TRetryErrorMode;
    // A good reply the window ends with error is never reported as "HART: OK / Device : OK!".
    const QString hartText = QStringLiteral("The device's reply was not accepted!");
    const Case cases[] = {
        { M::rt_errMode_OK, { 1, 2 }, "End 0", {} },
        { M::rt_errMode_Next, { 1, 2 }, "End 0", {} },
        { M::rt_errMode_Retry, { 1, 1, 2 }, "End 0", {} },
        { M::rt_errMode_End, { 1 }, "End 0", {} },
        { M::rt_errMode_immediately_end_process, { 1 }, "End 1", {} },
        { M::rt_errMode_EndError, { 1 }, "End 1", { hartText + "|1" } },
        { M::rt_errModeEndErrorAndShowErr, { 1 }, "End 1", { hartText + "|1" } },
        // Verdicts that would leave nothing outstanding end the batch with error at once.
        { M::rt_errMode_EndErrorQuery, { 1 }, "End 1", {} },
        { M::rt_errMode_RetryIfNotUptoLimitQwery, { 1 }, "End 1", {} },
        { M::rt_errMode_RetryClearRetryNumber, { 1 }, "End 1", {} },
    };
    QStringList asked;
    Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t, TRetryErrorMode& Mode) {
        asked << QStringLiteral("%1|%2").arg(Text).arg(static_cast<int>(Mode));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Verdict));
        ClearSeen();
        Events.clear();
        asked.clear();
        BatchEnded = false;
        bool first = true;
        Net->OnDeviceChangedPrgCalWF = [&](TObject*, uint8_t, TSystemStatus, TRetryErrorMode& Mode) {
            if (first)
                Mode = c.Verdict;
            first = false;
        };
        AddRead(1);
        AddRead(2);
        ASSERT_TRUE(Run(S::sys_stat_DevicePrograming, 3000));
        EXPECT_EQ(SentCommands(), c.Sent);
        EXPECT_EQ(Events.filter("End").join(','), c.End);
        EXPECT_EQ(asked, c.Asked);
    }
}

TEST_F(SingleBatchTest, CancelTakesEffectAtTheNextAnswerUnlessTheWindowWithdrawsIt)
{
    for (const bool keep : { true, false }) {
        SCOPED_TRACE(keep);
        ClearSeen();
        Events.clear();
        BatchEnded = false;
        Net->OnOneDeviceCMDCancel = [&](TObject*, uint8_t, uint8_t, uint8_t, bool& Enabled) {
            Events << QStringLiteral("Cancel? %1").arg(Enabled);
            Enabled = keep;
        };
        AddRead(1);
        AddRead(2);
        Net->StartSingleBatchCommandList(0, S::sys_stat_BatchReading);
        Net->CancelSingleBatch();
        ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }) && WaitIdle());
        EXPECT_EQ(Events.filter("Cancel?"), QStringList({ "Cancel? 1" }));
        EXPECT_EQ(SentCommands(), keep ? QList<uint8_t>({ 1 }) : QList<uint8_t>({ 1, 2 }));
        EXPECT_EQ(Events.filter("End").join(','), keep ? "EndCancel 0 2 0" : "End 0");
        EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
        EXPECT_TRUE(Device->IsBatchListEmpty());
    }
}

// A parameter read or write stopped through CancelInProgressProcess really stops.
TEST_F(SingleBatchTest, CancelInProgressProcessStopsAParameterTransfer)
{
    for (const TSystemStatus state : { S::sys_stat_GETParams, S::sys_stat_SendParams, S::sys_stat_OneCMD }) {
        SCOPED_TRACE(StatusName(state).toStdString());
        ClearSeen();
        Events.clear();
        BatchEnded = false;
        AddRead(1);
        AddRead(2);
        Net->StartSingleBatchCommandList(0, state);
        Net->CancelInProgressProcess();
        ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }) && WaitIdle());
        EXPECT_EQ(SentCommands(), QList<uint8_t>({ 1 }));
        EXPECT_EQ(Events.filter("End").join(','), "EndCancel 0 2 0");
    }
}

// No answer comes (the device takes longer than the transport waits for): the cancel is forced by the
// time-out, the request is dropped, and the late answer moves nothing.
TEST_F(SingleBatchTest, CancelWithoutAnswerIsForcedByTheTimeOut)
{
    Engine.SetWaitTimeout(20000);
    Server.ReplyDelayMs = 6500;
    AddRead(1);
    AddRead(2);
    Net->StartSingleBatchCommandList(0, S::sys_stat_BatchReading);
    const int64_t start = Clock().TickCountMs();
    Net->CancelSingleBatch();
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }, 8000));
    EXPECT_EQ(Clock().TickCountMs() - start, TBaseHARTNetwork::DefaultCancelTimeOut);
    EXPECT_EQ(Log.Count("SYS|ERROR: HALT PROGRESS @ TIME OUT!"), 1);
    // The time-out ends the batch by the cancel without asking the window again.
    EXPECT_TRUE(Events.filter("Cancel?").isEmpty());
    EXPECT_EQ(Events.filter("End").join(','), "EndCancel 0 2 0");
    EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
    PassMs(1500);
    EXPECT_EQ(SentCommands(), QList<uint8_t>({ 1 }));
    EXPECT_EQ(Events.filter("End").size(), 1);
}

TEST_F(SingleBatchTest, AutoRepeatRunsAgainAfterItsCountdown)
{
    AddRead(1);
    Net->StartSingleBatchCommandListAutoTimerRepeatMode(0, 1, S::sys_stat_ReadingDeviceData);
    EXPECT_TRUE(Net->AutoRepeatTimerIsProgress());
    ASSERT_TRUE(WaitUntil([&] { return SeenCommand(1) == 3; }, 8000));
    const QString waiting = StatusName(S::sys_stat_IDLE_BUT_AutoRepeatTimerActive);
    // On, first run; then per run: armed with the full period, one tick down, next run.
    EXPECT_EQ(Events.filter("Repeat").mid(0, 6),
        QStringList({ "Repeat 1 1", "Repeat 1 4", "Repeat 1 2", "Repeat 0 3", "Repeat 0 4", "Repeat 1 2" }));
    EXPECT_TRUE(Events.contains("State " + waiting));
    EXPECT_FALSE(Device->IsBatchListEmpty()); // the repeated batch keeps its list
    ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == S::sys_stat_IDLE_BUT_AutoRepeatTimerActive; }));
    Net->StopAutoTimerRepeatMode();
    EXPECT_FALSE(Net->AutoRepeatTimerIsProgress());
    EXPECT_EQ(Events.last(2), QStringList({ "State 0", "Repeat 0 0" }));
    EXPECT_TRUE(Device->IsBatchListEmpty());
    const int runs = SeenCommand(1);
    PassMs(2500);
    EXPECT_EQ(SeenCommand(1), runs);
}

// After every good end the countdown starts again from the whole period, one tick a second, however long
// the run took; the next run starts at the tick after 0.
TEST_F(SingleBatchTest, AutoRepeatCountdownStartsFromThePeriodAfterEachGoodEnd)
{
    // The simulator answers after 400 ms: a run takes a good part of the period.
    Server.ReplyDelayMs = 400;
    AddRead(1);
    QList<std::pair<int64_t, QString>> notices;
    Net->OnRepeatTimerProgress = [&](TObject*, uint32_t Left, int State) {
        notices.append({ LineClock->ProgramClock().TickCountMs(), QStringLiteral("%1 %2").arg(Left).arg(State) });
    };
    Net->StartSingleBatchCommandListAutoTimerRepeatMode(0, 3, S::sys_stat_ReadingDeviceData);
    RunLineFor(14000);
    Net->StopAutoTimerRepeatMode();
    const QStringList round = { "3 2", "2 3", "1 3", "0 3", "0 4" };
    int rounds = 0;
    for (qsizetype i = 0; i + round.size() <= notices.size(); ++i) {
        if (notices[i].second != round[0])
            continue;
        ++rounds;
        for (qsizetype k = 1; k < round.size(); ++k) {
            EXPECT_EQ(notices[i + k].second, round[k]) << i << ' ' << k;
            EXPECT_EQ(notices[i + k].first - notices[i].first, 1000 * k) << i << ' ' << k;
        }
    }
    EXPECT_GE(rounds, 2);
}

TEST_F(SingleBatchTest, AutoRepeatEndsAtAnErrorEnd)
{
    AddRead(1);
    Net->StartSingleBatchCommandListAutoTimerRepeatMode(0, 1, S::sys_stat_ReadingDeviceData);
    ASSERT_TRUE(WaitFor("Repeat 1 2"));
    Server.Device(0).AddFault(FaultOf(SimFault::ResponseCode, -1, 1, 5));
    ASSERT_TRUE(WaitFor("End 1", 5000));
    EXPECT_FALSE(Net->AutoRepeatTimerIsProgress());
    EXPECT_EQ(Events.filter("Repeat").last(), "Repeat 0 0");
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Device->IsBatchListEmpty());
}

// A batch prepared for the auto-repeated device and started while auto-repeat is on runs as prepared.
TEST_F(SingleBatchTest, StartingABatchForTheRepeatedDeviceRunsTheNewList)
{
    AddRead(1);
    Net->StartSingleBatchCommandListAutoTimerRepeatMode(0, 5, S::sys_stat_ReadingDeviceData);
    ASSERT_TRUE(WaitFor("Repeat 5 2"));
    ClearSeen();
    Device->ClearBatchList();
    AddRead(13);
    BatchEnded = false;
    Events.clear();
    ASSERT_TRUE(Run(S::sys_stat_BatchReading));
    EXPECT_FALSE(Net->AutoRepeatTimerIsProgress());
    EXPECT_EQ(SentCommands(), QList<uint8_t>({ 13 }));
    EXPECT_TRUE(Events.contains("End 0"));
}

// The request assembled by the caller goes out as step 0 of the engine's list.
TEST_F(SingleBatchTest, PlainSendOpensABatchUnderOneCommand)
{
    AddRead(2);
    ASSERT_TRUE(Device->RdPrimaryVariable());
    Net->SendOneCmd(0);
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }) && WaitIdle());
    const QString one = StatusName(S::sys_stat_OneCMD);
    EXPECT_EQ(Events.mid(0, 3), QStringList({ "State " + one, "Start 0 1 " + one, "Progress 1 0 1 0 1" }));
    // Step 0 is the plain request; the walk goes on from step 1, which this list does not have.
    EXPECT_EQ(SentCommands(), QList<uint8_t>({ 1 }));
    EXPECT_TRUE(Events.contains("End 0"));
}

TEST_F(SingleBatchTest, PortThatCannotBeUsedEndsTheBatchWithError)
{
    Engine.Close();
    QStringList asked;
    Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t, TRetryErrorMode& Mode) {
        asked << QStringLiteral("%1|%2").arg(Text).arg(static_cast<int>(Mode));
    };
    AddRead(1);
    ASSERT_TRUE(Run(S::sys_stat_BatchReading));
    EXPECT_EQ(asked, QStringList({ "No Port for send!|5" }));
    EXPECT_EQ(Events.filter("End"), QStringList({ "End 1" }));
}

// The windows decide on the cause the network keeps beside an error's text, never on its words.
TEST_F(SingleBatchTest, ErrorCauseTravelsBesideTheText)
{
    std::vector<TNetworkErrorCause> causes;
    Net->OnOneDeviceCMDError
        = [&](TObject*, const QString&, uint8_t, TRetryErrorMode&) { causes.push_back(Net->LastErrorCause()); };
    Server.Device(0).AddFault(FaultOf(SimFault::ResponseCode, 1, 1, HARTWriteProtectedResponseCode));
    AddRead(1);
    ASSERT_TRUE(Run(S::sys_stat_BatchReading));
    ASSERT_EQ(causes.size(), 1u);
    EXPECT_TRUE(causes[0].IsWriteProtected());
    EXPECT_EQ(causes[0].Codes.ResponsesCMD, HARTWriteProtectedResponseCode);

    causes.clear();
    Server.Device(0).AddFault(FaultOf(SimFault::ResponseCode, 1, 1, HARTBusyResponseCode));
    AddRead(1);
    ASSERT_TRUE(Run(S::sys_stat_DevicePrograming));
    ASSERT_FALSE(causes.empty());
    EXPECT_FALSE(causes.back().IsWriteProtected());
    EXPECT_EQ(causes.back().Source, TNetworkErrorCause::TSource::Reply);

    causes.clear();
    Engine.Close();
    AddRead(1);
    ASSERT_TRUE(Run(S::sys_stat_BatchReading));
    ASSERT_EQ(causes.size(), 1u);
    EXPECT_EQ(causes[0].Source, TNetworkErrorCause::TSource::Transport);
    EXPECT_EQ(causes[0].ComError, TComErrorKind::NoPort);
    EXPECT_FALSE(causes[0].IsWriteProtected());
}

// Each kind of reply has its log line; a reply the engine cannot parse ends the batch as a slave error.
TEST_F(SingleBatchTest, RepliesAreLoggedByTheirOutcome)
{
    struct Case {
        const char* Name;
        SimFault::Kind Kind;
        int Value;
        QString Line;
        QStringList Asked;
    };
    const QString head = QStringLiteral("Processing ... Device: 97.62.123456, HART: ");
    const Case cases[] = {
        { "accepted", SimFault::Noise, 0, "SYS|" + head + "OK, Device: OK! -> Cmd: 1", {} },
        { "busy", SimFault::ResponseCode, 32,
            "FERR!|" + head + "OK, Device: DEVICE BUSY! -> Cmd: 1; Response Err.Codes: 0, 32, 0",
            { "HART: OK\r\nDevice : DEVICE BUSY!|5" } },
        { "too short to parse", SimFault::ResponseCode, 0,
            "FERR|" + head + "OK, SLAVE ENGINE ERROR,  Device: OK! -> Cmd: 1; Response Err.Codes: 0, 0, 0",
            { THART_Generic::ReplyTooShortText() + "|1" } },
    };
    QStringList asked;
    Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t, TRetryErrorMode& Mode) {
        asked << QStringLiteral("%1|%2").arg(Text).arg(static_cast<int>(Mode));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Log.Lines.clear();
        asked.clear();
        BatchEnded = false;
        Server.Device(0).AddFault(FaultOf(c.Kind, 1, 1, c.Value));
        AddRead(1);
        ASSERT_TRUE(Run(S::sys_stat_BatchReading));
        EXPECT_EQ(Log.Count(c.Line), 1) << Log.Lines.join('\n').toStdString();
        EXPECT_EQ(asked, c.Asked) << asked.join('\n').toStdString();
    }
    // The batch with the busy answer was asked about once and ended with error; so was the unparsable one.
    EXPECT_EQ(Events.filter("End 1").size(), 2);
}
