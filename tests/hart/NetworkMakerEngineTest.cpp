// The network with the maker's engine against the simulated maker's device: the manual-menu lock, the
// cancel of a remote mode after a failed or cancelled batch (the maker's own manufacturer code), the quiet
// handling of that cancel's answer, the cancel owed to a device that fell silent in a remote mode (sent
// once it answers anything, polling included), a batch taking over from one still running, the parameter
// count of a transfer, what a write's reply says by its response code, what a failed Send says of itself
// and of the session before it, and a question about a write still open when the port goes.

#include "NetworkFixture.h"

#include "SimFrame.h"

#include "hart/THARTVtlDeviceObject.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/TParameterTransfer.h"
#include "hart/TWriteSession.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "support/WaitUntil.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <vector>

using hartsim::SimDevice;
using hartsim::SimFault;
using S = TSystemStatus;

namespace {

// As the edition's network: the maker's engine for both of the edition's manufacturer codes.
class EditionNetwork : public TBaseHARTNetwork {
public:
    using TBaseHARTNetwork::TBaseHARTNetwork;

protected:
    THARTDeviceObject* CreateDeviceObject(const TDevice& Device, int Handle) override
    {
        if (Device.DevFactID == 151 || Device.DevFactID == 211)
            return NewObject<THARTVtlDeviceObject>(this, Handle, MyID());
        return TBaseHARTNetwork::CreateDeviceObject(Device, Handle);
    }
};

SimFault FaultOn(SimFault::Kind Kind, int Command, int Value = 0, int Count = 1)
{
    SimFault fault;
    fault.FaultKind = Kind;
    fault.Count = Count;
    fault.Command = Command;
    fault.Value = Value;
    return fault;
}

class MakerEngineTest : public NetworkTest {
protected:
    std::unique_ptr<TBaseHARTNetwork> MakeNetwork() override { return std::make_unique<EditionNetwork>(nullptr, 2); }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NetworkTest::SetUp());
        AddDevice(3, 0x0A0B0C);
        // The edition's second manufacturer code: a maker's HART 7 device sold under its label.
        AddDevice(20, 0x0D0E0F, 151, 0xE0A1).Identity.PrivateLabel = 211;
        ASSERT_TRUE(DetectOne(3));
        ASSERT_TRUE(DetectOne(20));
        RecordEvents();
    }
    THART_VtlGeneric* Maker(int Handle) { return dynamic_cast<THART_VtlGeneric*>(Net->GetDevice(Handle)); }
    SimDevice& Sim(int Handle) { return Server.Device(Handle); }
    // A plain vector: Qt's list comparison hands a null pointer to memcmp for two empty lists.
    std::vector<int> SentCommands() const
    {
        std::vector<int> commands;
        for (const SimSeen& s : Seen())
            commands.push_back(s.Command);
        return commands;
    }
    std::vector<int> ModeRequests(int Handle)
    {
        return std::vector<int>(Sim(Handle).Maker.ModeRequests.begin(), Sim(Handle).Maker.ModeRequests.end());
    }
    bool Run(int Handle, TSystemStatus State, int Ms = 5000)
    {
        BatchEnded = false;
        Net->StartSingleBatchCommandList(static_cast<uint8_t>(Handle), State);
        const bool ended = WaitUntil([&] { return BatchEnded; }, Ms) && WaitIdle();
        RunLineFor(300);
        return ended;
    }
    void CheckForWrite(int Handle, std::initializer_list<int> Params)
    {
        for (int p : Params) {
            Maker(Handle)->SetParam(p, 2.5);
            Maker(Handle)->SetParamChecked(p, true);
        }
    }
    // A Send whose parameter write meets a device gone silent inside the remote mode; the questions the
    // window was asked, as "text|initial answer".
    QStringList SendIntoSilence(int Handle)
    {
        QStringList asked;
        Net->OnOneDeviceCMDError = [&asked](TObject*, const QString& Text, uint8_t, TRetryErrorMode& Mode) {
            asked << QStringLiteral("%1|%2").arg(Text).arg(static_cast<int>(Mode));
        };
        Sim(Handle).AddFault(FaultOn(SimFault::Silence, 132, 0, -1));
        CheckForWrite(Handle, { 5 });
        Maker(Handle)->PrepareParamWriteBatch();
        EXPECT_TRUE(Run(Handle, S::sys_stat_SendParams, 30000));
        Net->OnOneDeviceCMDError = nullptr;
        Sim(Handle).ClearFaults();
        return asked;
    }
};

} // namespace

TEST_F(MakerEngineTest, BothManufacturerCodesGetTheMakersEngine)
{
    ASSERT_NE(Maker(0), nullptr);
    ASSERT_NE(Maker(1), nullptr);
    EXPECT_EQ(Maker(0)->DeviceIdentData()->GetFactoryID(), 151);
    EXPECT_EQ(Maker(1)->DeviceIdentData()->GetFactoryID(), 211);
}

// A Send that fails before its first write (the device refuses the remote mode) sent nothing: no row of it
// may be taken for a value of the Send before it, which the device kept.
TEST_F(MakerEngineTest, ASendFailingBeforeItsFirstWriteIsNotTakenForTheOneBefore)
{
    CheckForWrite(0, { 5 });
    Maker(0)->PrepareParamWriteBatch();
    ASSERT_TRUE(Run(0, S::sys_stat_SendParams));
    ASSERT_EQ(Maker(0)->WriteSession().Outcome(5), TWriteOutcome::Kept);
    Sim(0).AddFault(FaultOn(SimFault::ResponseCode, 130, 5));
    CheckForWrite(0, { 5 });
    Maker(0)->PrepareParamWriteBatch();
    ASSERT_TRUE(Run(0, S::sys_stat_SendParams));
    EXPECT_TRUE(Maker(0)->WriteSession().SentParameters().isEmpty());
    EXPECT_EQ(Maker(0)->WriteSession().Outcome(5), TWriteOutcome::NotSent);
}

// A write that fails inside the remote mode leaves the device there: the network sends the cancel of the
// mode at once to a device of the maker's own code, and the cancel's answer ends nothing a second time
// (a second end without error would tell the window that the failed write was saved). A device sold under
// the edition's label is not sent the cancel.
TEST_F(MakerEngineTest, FailedWriteLeavesTheRemoteModeQuietly)
{
    struct Case {
        int Handle;
        std::vector<int> Sent;
        std::vector<int> Modes;
    };
    for (const Case& c : { Case { 0, { 130, 132, 130 }, { 1, 2 } }, Case { 1, { 130, 132 }, { 1 } } }) {
        SCOPED_TRACE(c.Handle);
        ClearSeen();
        Events.clear();
        Sim(c.Handle).AddFault(FaultOn(SimFault::ResponseCode, 132, 5));
        CheckForWrite(c.Handle, { 5 });
        Maker(c.Handle)->PrepareParamWriteBatch();
        ASSERT_TRUE(Run(c.Handle, S::sys_stat_SendParams));
        EXPECT_EQ(SentCommands(), c.Sent);
        EXPECT_EQ(ModeRequests(c.Handle), c.Modes);
        const bool cancelled = c.Modes.back() == 2;
        EXPECT_EQ(Sim(c.Handle).Maker.InRemoteMode(), !cancelled);
        EXPECT_EQ(Events.filter("End"), QStringList({ "End 1" }));
        EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
        // The cancel's answer was taken into the engine: it is out of the remote mode.
        EXPECT_EQ(Maker(c.Handle)->DeviceIsRemoteMode(), !cancelled);
    }
}

// A reply the engine cannot take ends the batch inside the remote mode: the cancel of the mode goes out at
// once, while the window's report of the error is still open (a modal report runs the event loop until
// the user answers it), and it goes out once.
TEST_F(MakerEngineTest, SlaveErrorCancelsTheRemoteModeBeforeTheReportIsAnswered)
{
    THART_VtlGeneric* maker = Maker(0);
    maker->ClearBatchList();
    maker->AddBatchItem([maker] { return maker->EnterRemote(); });
    maker->AddBatchItem([maker] { return maker->RdPrimaryVariable(); });
    Sim(0).AddFault(FaultOn(SimFault::ResponseCode, 1, 0));
    QStringList reported;
    std::vector<int> modesWhileOpen;
    Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t, TRetryErrorMode&) {
        reported << Text;
        WaitUntil([&] { return Sim(0).Maker.ModeRequests.size() >= 2; }, 3000);
        RunLineFor(300);
        modesWhileOpen = ModeRequests(0);
    };
    ASSERT_TRUE(Run(0, S::sys_stat_DevicePrograming));
    EXPECT_EQ(reported, QStringList({ THART_Generic::ReplyTooShortText() }));
    EXPECT_EQ(modesWhileOpen, std::vector<int>({ 1, 2 }));
    EXPECT_EQ(ModeRequests(0), std::vector<int>({ 1, 2 }));
    EXPECT_EQ(SentCommands(), std::vector<int>({ 130, 1, 130 }));
    EXPECT_FALSE(Sim(0).Maker.InRemoteMode());
    EXPECT_EQ(Events.filter("End"), QStringList({ "End 1" }));
}

// A device silent to that cancel may still hold the session: the cancel is owed and goes out first in the
// next batch.
TEST_F(MakerEngineTest, CancelMetBySilenceIsOwed)
{
    SimFault silentCancel = FaultOn(SimFault::Silence, 130, 0, -1);
    silentCancel.DataPrefix = QByteArray::fromHex("000002");
    Sim(0).AddFault(silentCancel);
    Sim(0).AddFault(FaultOn(SimFault::ResponseCode, 132, 5));
    CheckForWrite(0, { 5 });
    Maker(0)->PrepareParamWriteBatch();
    ASSERT_TRUE(Run(0, S::sys_stat_SendParams, 10000));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Sim(0).Maker.InRemoteMode());
    EXPECT_TRUE(Maker(0)->RemoteCancelOwed());
    EXPECT_EQ(Log.Lines.filter("does not answer and may still be in remote mode").size(), 1);

    Sim(0).ClearFaults();
    ClearSeen();
    Maker(0)->PrepareGetDeviceStatusBatch();
    ASSERT_TRUE(Run(0, S::sys_stat_GetDevSTATUS));
    EXPECT_EQ(SentCommands(), std::vector<int>({ 130, 128 }));
    EXPECT_FALSE(Sim(0).Maker.InRemoteMode());
    EXPECT_FALSE(Maker(0)->RemoteCancelOwed());
}

TEST_F(MakerEngineTest, CancelledWriteLeavesTheRemoteMode)
{
    CheckForWrite(0, { 5, 6 });
    Maker(0)->PrepareParamWriteBatch();
    BatchEnded = false;
    Net->StartSingleBatchCommandList(0, S::sys_stat_SendParams);
    Net->CancelSingleBatch();
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }) && WaitIdle());
    RunLineFor(300);
    EXPECT_EQ(SentCommands(), std::vector<int>({ 130, 130 }));
    EXPECT_EQ(ModeRequests(0), std::vector<int>({ 1, 2 }));
    // Four steps and two parameters; the first step, a control step, was passed at the start.
    EXPECT_EQ(Events.filter("End"), QStringList({ "EndCancel 0 6 1" }));
}

// Factory calibration is never left unasked; a device that stopped answering is not sent the cancel.
TEST_F(MakerEngineTest, RemoteModeCancelIsNotSentWhereItMustNotBe)
{
    THART_VtlGeneric* maker = Maker(0);
    maker->ClearBatchList();
    maker->AddBatchTo_EnterFactCalMode();
    maker->AddBatchItem([maker] { return maker->RdPrimaryVariable(); });
    Sim(0).AddFault(FaultOn(SimFault::ResponseCode, 1, 5));
    ASSERT_TRUE(Run(0, S::sys_stat_DeviceCalibrating));
    EXPECT_EQ(ModeRequests(0), std::vector<int>({ 85 }));
    EXPECT_EQ(Events.filter("End"), QStringList({ "End 1" }));

    ClearSeen();
    Events.clear();
    Sim(0).Maker.ModeRequests.clear();
    Sim(0).Maker.RemoteMode = 0;
    maker->ClearBatchList();
    maker->AddBatchItem([maker] { return maker->EnterRemote(); });
    maker->AddBatchItem([maker] { return maker->RdPrimaryVariable(); });
    Sim(0).AddFault(FaultOn(SimFault::Silence, 1, 0, -1));
    ASSERT_TRUE(Run(0, S::sys_stat_DevicePrograming, 30000));
    EXPECT_EQ(ModeRequests(0), std::vector<int>({ 1 }));
    EXPECT_EQ(Events.filter("End"), QStringList({ "End 1" }));
}

// A device silent inside the remote mode is not sent the cancel then (it is not there to hear it): the
// window is told, each once, that the device may still be in that mode, which parameter's write failed and
// that the device may still hold the values it accepted until the cancel goes out when it answers again;
// the cancel goes out, once, first in the next batch, so that the batch reads what the device keeps.
TEST_F(MakerEngineTest, SilentSendCancelsTheRemoteModeWhenTheDeviceAnswersAgain)
{
    const QStringList asked = SendIntoSilence(0);
    EXPECT_EQ(asked.join('#').toStdString(),
        "No answer!\r\nThe write of parameter P05 failed.\r\nThe device may still be in remote programming mode!"
        "\r\nThe device may still hold the values it accepted in this session: the session is cancelled when the "
        "device answers again.|"
            + std::to_string(static_cast<int>(TRetryErrorMode::rt_errMode_EndError)));
    EXPECT_EQ(Events.filter("End"), QStringList({ "End 1" }));
    EXPECT_EQ(ModeRequests(0), std::vector<int>({ 1 }));
    ASSERT_TRUE(Sim(0).Maker.InRemoteMode());

    const std::vector<int> sent[] = { { 130, 128 }, { 128 } };
    for (const std::vector<int>& commands : sent) {
        SCOPED_TRACE(commands.size());
        ClearSeen();
        Events.clear();
        Maker(0)->PrepareGetDeviceStatusBatch();
        ASSERT_TRUE(Run(0, S::sys_stat_GetDevSTATUS));
        EXPECT_EQ(Events.filter("End"), QStringList({ "End 0" }));
        EXPECT_EQ(SentCommands(), commands);
        EXPECT_EQ(ModeRequests(0), std::vector<int>({ 1, 2 }));
        EXPECT_FALSE(Sim(0).Maker.InRemoteMode());
        EXPECT_FALSE(Maker(0)->DeviceIsRemoteMode());
    }
    EXPECT_EQ(Log.Lines.filter("remote mode").join('#').toStdString(),
        "SYS!|Device: 97.62.0A0B0C does not answer and may still be in remote mode: the mode is cancelled when it "
        "answers again.#SYS|Device: 97.62.0A0B0C: the owed cancel of its remote mode goes first.");
}

// Polling alone brings the device back: its first answer is followed by the owed cancel, and polling goes
// on.
TEST_F(MakerEngineTest, PollingSendsTheOwedCancelOnceTheDeviceAnswers)
{
    SendIntoSilence(0);
    ASSERT_TRUE(Sim(0).Maker.InRemoteMode());
    ClearSeen();
    Net->SetPollingNoWindowModeEnabled(true);
    ASSERT_TRUE(Net->AddItemToPollingList(0));
    ASSERT_TRUE(Net->DevicePollingOn_ATNoWindowModeEnabled());
    ASSERT_TRUE(WaitUntil([&] { return SeenCommand(128) >= 2; }, 10000));
    Net->DevicesPollingStopImmediately();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ModeRequests(0), std::vector<int>({ 1, 2 }));
    EXPECT_FALSE(Sim(0).Maker.InRemoteMode());
    EXPECT_FALSE(Maker(0)->RemoteCancelOwed());
    // The cancel went out after the first answer, the measurement batch's first request.
    const std::vector<int> sent = SentCommands();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(std::vector<int>(sent.begin(), sent.begin() + 3), std::vector<int>({ 1, 130, 2 }));
}

// A line about to close still gives the cancel to a device that owes it, polling or not: a device that
// answers leaves its remote mode; one still silent keeps the cancel owed, and the close goes on either way.
TEST_F(MakerEngineTest, OwedCancelGoesOutBeforeTheLineCloses)
{
    struct Case {
        const char* Name;
        bool Polling;
        bool StillSilent;
    };
    const Case cases[] = { { "idle", false, false }, { "polling", true, false }, { "still silent", false, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SendIntoSilence(0);
        ASSERT_TRUE(Maker(0)->RemoteCancelOwed());
        if (c.Polling) {
            Net->SetPollingNoWindowModeEnabled(true);
            Net->AddItemToPollingList(1);
            ASSERT_TRUE(Net->DevicePollingOn_ATNoWindowModeEnabled());
            ASSERT_TRUE(WaitUntil([&] { return SeenCommand(1) >= 1; }));
        }
        if (c.StillSilent)
            Sim(0).AddFault(FaultOn(SimFault::Silence, 130, 0, -1));
        ClearSeen();
        bool done = false;
        ASSERT_TRUE(Net->SendOwedRemoteCancelsBeforeClose([&] { done = true; }));
        ASSERT_TRUE(WaitUntil([&] { return done; }, 10000));
        EXPECT_FALSE(Net->PollingStateIsProgress());
        EXPECT_GE(SeenCommand(130), 1);
        EXPECT_EQ(Sim(0).Maker.InRemoteMode(), c.StillSilent);
        EXPECT_EQ(Maker(0)->RemoteCancelOwed(), c.StillSilent);
        Sim(0).ClearFaults();
        RunLineFor(300);
        if (c.StillSilent) {
            // Answering again, it gets the cancel with the next close.
            done = false;
            ASSERT_TRUE(Net->SendOwedRemoteCancelsBeforeClose([&] { done = true; }));
            ASSERT_TRUE(WaitUntil([&] { return done; }, 10000));
            EXPECT_FALSE(Sim(0).Maker.InRemoteMode());
        }
        // Nothing owed: nothing to send, and the close need not wait.
        EXPECT_FALSE(Net->SendOwedRemoteCancelsBeforeClose([] { ADD_FAILURE() << "nothing was owed"; }));
    }
}

// An end handler that starts polling takes the line: the cancel the failure leaves is owed and goes out
// with polling's first answer, and no single-device batch is left in progress to be ended again when the
// port goes.
TEST_F(MakerEngineTest, EndHandlerThatStartsPollingTakesTheLine)
{
    Net->SetPollingNoWindowModeEnabled(true);
    ASSERT_TRUE(Net->AddItemToPollingList(0));
    Net->OnOneDeviceCMDEnd = [this](TObject*, bool Error) {
        Events << QStringLiteral("End %1").arg(Error ? 1 : 0);
        BatchEnded = true;
        Net->DevicePollingOn_ATNoWindowModeEnabled();
    };
    Sim(0).AddFault(FaultOn(SimFault::ResponseCode, 132, 5));
    CheckForWrite(0, { 5 });
    Maker(0)->PrepareParamWriteBatch();
    Net->StartSingleBatchCommandList(0, S::sys_stat_SendParams);
    ASSERT_TRUE(WaitUntil([&] { return SeenCommand(128) >= 2; }, 10000));
    EXPECT_EQ(ModeRequests(0), std::vector<int>({ 1, 2 }));
    EXPECT_TRUE(Net->PollingStateIsProgress());
    Server.Close();
    ASSERT_TRUE(WaitUntil([&] { return !Net->PollingStateIsProgress(); }, 10000));
    RunLineFor(300);
    EXPECT_EQ(Events.filter("End"), QStringList({ "End 1" }));
}

// The port goes while the window's question about the running write is open (the error question after the
// device refused P06, the abort question after the user cancelled while P05's write was out): the batch
// ends there, once, with the port's report, and the question closes with it. An answer given anyway, once the
// port is back, finds nothing to act on: nothing more goes out, and the device keeps what the port left it
// (P05 taken in its remote mode, whose cancel is owed; P06 not written).
TEST_F(MakerEngineTest, AQuestionAnsweredAfterThePortWentActsOnNothing)
{
    struct Case {
        const char* Name;
        bool Abort; // the user cancels while P05's write is out; otherwise the device refuses P06
        TRetryErrorMode Answer; // to the error question
    };
    const Case cases[] = {
        { "error question answered Retry", false, TRetryErrorMode::rt_errMode_Retry },
        { "error question answered Cancel", false, TRetryErrorMode::rt_errMode_EndError },
        { "abort question answered Yes", true, TRetryErrorMode::rt_errMode_OK },
    };
    const auto reportOnly = static_cast<int>(TRetryErrorMode::rt_errMode_immediately_end_process);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The device answers again: the cancel the last case left owed goes out.
        Sim(0).ClearFaults();
        Maker(0)->PrepareGetDeviceStatusBatch();
        ASSERT_TRUE(Run(0, S::sys_stat_GetDevSTATUS));
        ASSERT_FALSE(Sim(0).Maker.InRemoteMode());
        Sim(0).Maker.Params[5].Value = 1;
        Sim(0).Maker.Params[6].Value = 1;
        Events.clear();
        QStringList asked;
        // The question stays open while the port goes and the batch ends; the port is back when it is answered.
        const auto losePortWhileOpen = [&] {
            Server.Close();
            EXPECT_TRUE(WaitUntil([&] { return BatchEnded; }, 5000));
            EXPECT_TRUE(Server.Open());
            Engine.SetPort(Server.SlavePath());
            EXPECT_TRUE(Engine.Open());
            ClearSeen();
            Log.Lines.clear();
        };
        // The window's question closes as the batch ends.
        int withdrawn = 0;
        Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t, TRetryErrorMode& Mode) {
            asked << QStringLiteral("%1|%2").arg(Text.section(u'\r', 0, 0)).arg(static_cast<int>(Mode));
            if (static_cast<int>(Mode) == reportOnly)
                return;
            const TQuestionScope::TOpenQuestion question({});
            losePortWhileOpen();
            withdrawn += question.Withdrawn() ? 1 : 0;
            Mode = c.Answer;
        };
        Net->OnOneDeviceCMDCancel = [&](TObject*, uint8_t, uint8_t, uint8_t, bool& Enabled) {
            Events << QStringLiteral("Cancel?");
            const TQuestionScope::TOpenQuestion question({});
            losePortWhileOpen();
            withdrawn += question.Withdrawn() ? 1 : 0;
            Enabled = true;
        };
        if (c.Abort) {
            Server.OnTranscript = [this](const hartsim::SimTranscriptEntry& Entry) {
                hartsim::SimRequestReader reader;
                reader.Feed(Entry.Bytes);
                const std::optional<hartsim::SimRequest> request
                    = Entry.EntryKind == hartsim::SimTranscriptEntry::Request ? reader.TakeRequest() : std::nullopt;
                if (request && request->Command == 132) {
                    Server.OnTranscript = nullptr;
                    Net->CancelSingleBatch();
                }
            };
        } else {
            SimFault refused = FaultOn(SimFault::ResponseCode, 132, 3, -1);
            refused.DataPrefix = QByteArray::fromHex("06");
            Sim(0).AddFault(refused);
        }
        CheckForWrite(0, { 5, 6 });
        Maker(0)->PrepareParamWriteBatch();
        EXPECT_TRUE(Run(0, S::sys_stat_SendParams));
        Server.OnTranscript = nullptr;
        Net->OnOneDeviceCMDError = nullptr;
        Net->OnOneDeviceCMDCancel = nullptr;

        EXPECT_EQ(Events.filter("End").join(u',').toStdString(), "End 1");
        EXPECT_EQ(Events.filter("Cancel?").size(), c.Abort ? 1 : 0);
        EXPECT_EQ(withdrawn, 1);
        // Nothing was sent after the answer, nor tried (a resend of what went before the port was lost).
        EXPECT_TRUE(SentCommands().empty()) << "sent after the answer: " << SentCommands().size();
        EXPECT_TRUE(Log.Lines.filter(QRegularExpression(QStringLiteral("^(STX|RETRY)"))).isEmpty())
            << Log.Lines.join('\n').toStdString();
        // The question (not for the abort), then the port's report, once.
        ASSERT_EQ(asked.size(), c.Abort ? 1 : 2) << asked.join('#').toStdString();
        if (!c.Abort) {
            EXPECT_TRUE(asked.first().endsWith(
                QStringLiteral("|%1").arg(static_cast<int>(TRetryErrorMode::rt_errMode_EndError))))
                << asked.first().toStdString();
        }
        EXPECT_TRUE(asked.last().endsWith(QStringLiteral("|%1").arg(reportOnly))) << asked.last().toStdString();
        EXPECT_TRUE(Sim(0).Maker.InRemoteMode());
        EXPECT_TRUE(Maker(0)->RemoteCancelOwed());
        EXPECT_EQ(ModeRequests(0).back(), 1);
        EXPECT_NEAR(Sim(0).Maker.Params[5].Value, 2.5, 1e-6);
        EXPECT_NEAR(Sim(0).Maker.Params[6].Value, 1.0, 1e-6);
    }
    Sim(0).ClearFaults();
}

// A write counts in the session once the transport has taken it. The port goes before the Send (the
// transport refuses the first request, the read of the key parameter P00 that decides whether it is
// written), or while the write of P05 waits for the line after the answer to the remote mode: nothing of the
// Send reached the device, so the session holds none of it, and the failure says that this write sent no
// value, beside the port's loss, never what the device keeps of it.
TEST_F(MakerEngineTest, AWriteTheLostPortKeptFromTheLineIsNotSent)
{
    struct Case {
        const char* Name;
        bool KeyParameter; // P00 is written with P05: the batch reads P00 first
        bool LostBeforeTheSend; // else as the write of P05 waits for the link grant
    };
    const Case cases[] = {
        { "refused: the read of P00 first", true, true },
        { "given up: the write of P05 waiting for the line", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The device answers: a cancel the last case left owed goes out.
        Maker(0)->PrepareGetDeviceStatusBatch();
        ASSERT_TRUE(Run(0, S::sys_stat_GetDevSTATUS));
        Sim(0).Maker.Params[5].Value = 1;
        QStringList asked;
        Net->OnOneDeviceCMDError
            = [&asked](TObject*, const QString& Text, uint8_t, TRetryErrorMode&) { asked << Text; };
        const auto progress = Net->OnOneDeviceCMDProgress;
        Net->OnOneDeviceCMDProgress = [&, progress](TObject* Sender, bool Query, uint8_t Dev, uint8_t Count,
                                          uint8_t Pos, uint8_t Cmd, const QString& Text) {
            if (Query && Cmd == 132 && !c.LostBeforeTheSend && Engine.WaitsForLinkGrant())
                Server.Close();
            progress(Sender, Query, Dev, Count, Pos, Cmd, Text);
        };
        if (c.LostBeforeTheSend) {
            Server.Close();
            ASSERT_TRUE(WaitUntil([&] { return Engine.PortLost(); }, 5000));
        }
        Maker(0)->SetP00NumberID(c.KeyParameter ? 0 : -1);
        Maker(0)->ClearParamTableChecked();
        CheckForWrite(0, c.KeyParameter ? std::initializer_list<int> { 0, 5 } : std::initializer_list<int> { 5 });
        Maker(0)->PrepareParamWriteBatch();
        // The transport stays failed: the network's end is all there is to wait for.
        BatchEnded = false;
        Net->StartSingleBatchCommandList(0, S::sys_stat_SendParams);
        ASSERT_TRUE(WaitUntil([&] { return BatchEnded && Net->GetSystemStatus() == S::sys_stat_IDLE; }, 5000));
        Net->OnOneDeviceCMDError = nullptr;
        Net->OnOneDeviceCMDProgress = progress;
        ASSERT_TRUE(Engine.PortLost());
        const TWriteSessionRecord& session = Maker(0)->WriteSession();
        EXPECT_FALSE(session.BatchWrote());
        EXPECT_TRUE(session.SentParameters().isEmpty());
        EXPECT_EQ(session.Outcome(5), TWriteOutcome::NotSent);
        EXPECT_NEAR(Sim(0).Maker.Params[5].Value, 1.0, 1e-6);
        ASSERT_EQ(asked.size(), 1) << asked.join('#').toStdString();
        const QString text = asked.front();
        EXPECT_TRUE(text.startsWith(Engine.GetPortErrorText())) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\r\nThis write sent no value to the device."))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("values it accepted"))) << text.toStdString();
        // The line comes back on a new pseudo-terminal.
        ASSERT_TRUE(Server.Open());
        Engine.SetPort(Server.SlavePath());
        ASSERT_TRUE(Engine.Open());
    }
    Maker(0)->SetP00NumberID(-1);
}

// A batch started while another runs takes over: it runs to its end, and what was left of the older one
// is dropped.
TEST_F(MakerEngineTest, BatchStartedWhileAnotherRunsTakesOver)
{
    for (int p : { 3, 4, 9 })
        Maker(0)->SetParamChecked(p, true);
    Maker(0)->PrepareParamReadBatch();
    BatchEnded = false;
    Net->StartSingleBatchCommandList(0, S::sys_stat_GETParams);
    Maker(1)->PrepareGetDeviceStatusBatch();
    Net->StartSingleBatchCommandList(1, S::sys_stat_GetDevSTATUS);
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }) && WaitIdle());
    RunLineFor(300);
    EXPECT_EQ(Events.filter("End"), QStringList({ "End 0" }));
    EXPECT_EQ(SeenCommand(128), 1);
    EXPECT_LE(SeenCommand(131), 1);
    EXPECT_TRUE(Maker(0)->IsBatchListEmpty());
    EXPECT_EQ(Log.Lines.filter("takes over").size(), 1);
}

// A batch that sets a remote mode itself still gets the owed cancel first: entered again without it, the
// device would keep the failed session's writes with the new session's.
TEST_F(MakerEngineTest, RemoteModeSetAnewComesAfterTheOwedCancel)
{
    SendIntoSilence(0);
    THART_VtlGeneric* maker = Maker(0);
    maker->ClearBatchList();
    maker->AddBatchItem([maker] { return maker->EnterRemote(); });
    maker->AddBatchItem([maker] { return maker->RdPrimaryVariable(); });
    ASSERT_TRUE(Run(0, S::sys_stat_DevicePrograming));
    maker->PrepareGetDeviceStatusBatch();
    ASSERT_TRUE(Run(0, S::sys_stat_GetDevSTATUS));
    EXPECT_EQ(ModeRequests(0), std::vector<int>({ 1, 2, 1 }));
    EXPECT_TRUE(Sim(0).Maker.InRemoteMode());
    EXPECT_FALSE(maker->RemoteCancelOwed());
}

TEST_F(MakerEngineTest, ManualMenuLocksRemoteOperation)
{
    Sim(0).Maker.StatusWord |= 0x0008;
    QStringList asked;
    Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t, TRetryErrorMode& Mode) {
        asked << QStringLiteral("%1|%2").arg(Text).arg(static_cast<int>(Mode));
    };
    Maker(0)->SetParamChecked(5, true);
    Maker(0)->SetParamChecked(6, true);
    Maker(0)->PrepareParamReadBatch();
    ASSERT_TRUE(Run(0, S::sys_stat_GETParams));
    EXPECT_EQ(SentCommands(), std::vector<int>({ 131 }));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].toStdString(),
        "Remote mode locked by manual menu!\r\nPlease exit from the device's manual menu\r\nand try again!|1");
    EXPECT_EQ(Events.filter("End"), QStringList({ "End 1" }));
    EXPECT_TRUE(Events.contains("FrameError 131 0"));

    // A status batch reads the device whatever its menu.
    ClearSeen();
    Events.clear();
    Maker(0)->PrepareGetDeviceStatusBatch();
    ASSERT_TRUE(Run(0, S::sys_stat_GetDevSTATUS));
    EXPECT_EQ(Events.filter("End"), QStringList({ "End 0" }));
}

TEST_F(MakerEngineTest, ParameterTransferCountsItsParameters)
{
    for (int p : { 3, 4, 9 })
        Maker(0)->SetParamChecked(p, true);
    Maker(0)->PrepareParamReadBatch();
    ASSERT_TRUE(Run(0, S::sys_stat_GETParams));
    EXPECT_EQ(Events[1], "Start 0 5 " + StatusName(S::sys_stat_GETParams));
    EXPECT_EQ(SentCommands(), std::vector<int>({ 131, 131, 131 }));
    EXPECT_EQ(Events.filter("Progress 0").last(), "Progress 0 0 5 3 131");
}

// A device of type 236 answers busy while its manual menu is open.
TEST_F(MakerEngineTest, BusyDeviceOfType236IsLockedByItsMenu)
{
    AddDevice(4, 0x000236, 151, 236).AddFault(FaultOn(SimFault::ResponseCode, 1, 32, -1));
    ASSERT_TRUE(DetectOne(4));
    THART_Generic* engine = Net->GetDevice(2);
    QStringList asked;
    Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t, TRetryErrorMode& Mode) {
        asked << QStringLiteral("%1|%2").arg(Text.section('\r', 0, 0)).arg(static_cast<int>(Mode));
    };
    engine->ClearBatchList();
    engine->AddBatchItem([engine] { return engine->RdPrimaryVariable(); });
    ASSERT_TRUE(Run(2, S::sys_stat_GETParams));
    EXPECT_EQ(SentCommands(), std::vector<int>({ 1 }));
    EXPECT_EQ(asked, QStringList({ "Remote mode locked by manual menu!|1" }));
    EXPECT_EQ(Events.filter("End"), QStringList({ "End 1" }));
}

// A failed write session through the parameter transfer, as every window takes it: the rows of the list
// against what the device holds at the end and once it has answered again (the owed cancel going first).
// The key parameter is written in a remote mode of its own, left keeping: it stays when a later cancel drops
// the rest, and stays unknown when that leave went unanswered, whatever the cancel does. A row the user
// discards before the device answers is no longer the session's.
TEST_F(MakerEngineTest, TheRowsOfAFailedSessionSayWhatTheDeviceHolds)
{
    using O = TWriteOutcome;
    const QString tooLarge = QStringLiteral("PARAMETER TOO LARGE!");
    struct Row {
        int P;
        O AtEnd;
        O Later; // once the device has answered again
        bool Refused = false; // the device refused it: its words stay in the status
    };
    struct Case {
        const char* Name;
        int Handle;
        std::vector<Row> Rows;
        std::vector<SimFault> Faults;
        bool Key = false; // P00 is the engine's key parameter
        int Discarded = -1; // the edit the user discards before the device answers again
        bool KeyFailureSkipped = false; // the window answers a failed write of the key with "next"
        const char* Claim = nullptr; // what the error question says of the session
    };
    SimFault leaveSilent = FaultOn(SimFault::Silence, 130, 0, -1);
    leaveSilent.DataPrefix = QByteArray::fromHex("000000");
    SimFault refused5 = FaultOn(SimFault::ResponseCode, 132, 3, -1);
    refused5.DataPrefix = QByteArray::fromHex("05");
    SimFault silent5 = FaultOn(SimFault::Silence, 132, 0, -1);
    silent5.DataPrefix = QByteArray::fromHex("05");
    // The key's write refused, answered with a bad checksum (carried out), or unanswered.
    SimFault refused0 = FaultOn(SimFault::ResponseCode, 132, 3, -1);
    refused0.DataPrefix = QByteArray::fromHex("00");
    SimFault damaged0 = FaultOn(SimFault::BadChecksum, 132, 0, 1);
    damaged0.DataPrefix = QByteArray::fromHex("00");
    SimFault silent0 = FaultOn(SimFault::Silence, 132, 0, -1);
    silent0.DataPrefix = QByteArray::fromHex("00");
    const Case cases[] = {
        { "the key's own leave answered, a later write refused", 0,
            { { 0, O::Kept, O::Kept }, { 5, O::NotKept, O::NotKept, true } }, { refused5 }, true, -1, false,
            "the device keeps the values it accepted before it left the remote programming mode keeping them, and "
            "drops the others when it answers the cancel." },
        // The leave may have reached the device: the cancel it answers later does not say it dropped the key.
        { "the key's own leave unanswered", 0, { { 0, O::Unknown, O::Unknown }, { 5, O::NotSent, O::NotSent } },
            { leaveSilent }, true, -1, false, "may still hold the values it accepted in this session" },
        { "a write refused by a device not cancelled", 1,
            { { 4, O::Kept, O::Kept }, { 5, O::Refused, O::Refused, true } }, { refused5 } },
        { "a device silent, one edit discarded", 0,
            { { 4, O::Unknown, O::Unknown }, { 5, O::Unknown, O::NotKept }, { 6, O::NotSent, O::NotSent } },
            { silent5 }, false, 4 },
        // The key's own leave answered after its write failed, the session then cancelled: the leave keeps
        // only what the device took. A refused key was never taken; one the device may have taken (a damaged
        // reply, none) the leave may have kept, and no cancel drops it.
        { "the key's write refused before its own leave answered", 0,
            { { 0, O::NotKept, O::NotKept, true }, { 5, O::NotKept, O::NotKept, true } }, { refused0, refused5 }, true,
            -1, true },
        { "the key's write answered damaged before its own leave answered", 0,
            { { 0, O::Unknown, O::Unknown }, { 5, O::NotKept, O::NotKept, true } }, { damaged0, refused5 }, true, -1,
            true },
        { "the key's write unanswered before its own leave answered", 0,
            { { 0, O::Unknown, O::Unknown }, { 5, O::NotKept, O::NotKept, true } }, { silent0, refused5 }, true, -1,
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        THART_VtlGeneric* maker = Maker(c.Handle);
        SimDevice& sim = Sim(c.Handle);
        sim.ClearFaults();
        sim.Maker.RemoteMode = 0;
        sim.Maker.ModeRequests.clear();
        maker->SetP00NumberID(c.Key ? 0 : -1);
        TParameterItems items(nullptr);
        std::map<int, double> held;
        std::map<int, double> typed;
        for (const Row& r : c.Rows) {
            held[r.P] = 10 + r.P;
            typed[r.P] = held[r.P] + 1.5;
            sim.Maker.Params[static_cast<size_t>(r.P)] = { held[r.P], 2, 45 };
            TParameterItem* item = items.AddUsed();
            item->SetParameterNumberID(r.P);
            // Read from the device, then typed over.
            item->SetValue(static_cast<float>(held[r.P]));
            item->ValueChangeOKAndClearCheckedState();
            item->SetValue(static_cast<float>(typed[r.P]));
            item->SetChecked(true);
        }
        for (const SimFault& fault : c.Faults)
            sim.AddFault(fault);
        TParameterTransfer transfer(*maker, items);
        transfer.Mark([](const TParameterItem& Item) { return Item.GetChecked(); });
        transfer.HandMarkedToEngine(TTransferDirection::Write);
        Net->OnDeviceChangedPrgCalWF = [&](TObject*, uint8_t, TSystemStatus, TRetryErrorMode&) {
            if (maker->ReplyChanges().Contains(TReplyChange::Parameters))
                transfer.TakeReply();
        };
        QStringList asked;
        Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t, TRetryErrorMode& Mode) {
            asked << Text;
            if (c.KeyFailureSkipped && maker->CmdTransmitted() == HARTCmd::WriteParameter
                && maker->RequestParameterRow() == 0)
                Mode = TRetryErrorMode::rt_errMode_Next;
        };
        maker->PrepareParamWriteBatch();
        ASSERT_TRUE(Run(c.Handle, S::sys_stat_SendParams, 30000));
        Net->OnOneDeviceCMDError = nullptr;
        if (c.Claim) {
            EXPECT_TRUE(asked.join('#').contains(QLatin1String(c.Claim))) << asked.join('#').toStdString();
            EXPECT_FALSE(asked.join('#').contains(QStringLiteral("drops the values it accepted when")));
        }
        transfer.TakeFailedWrite();
        if (c.KeyFailureSkipped) {
            // The device left the key's own mode keeping, entered again and heard the cancel of the rest.
            EXPECT_EQ(ModeRequests(c.Handle), std::vector<int>({ 1, 0, 1, 2 }));
            // The simulated device carries out a write whose reply is damaged, and no other failed one.
            EXPECT_FLOAT_EQ(static_cast<float>(sim.Maker.Params[0].Value),
                static_cast<float>(c.Faults.front().FaultKind == SimFault::BadChecksum ? typed[0] : held[0]));
        }

        // Each row and the device agree: a kept row holds the device's value, every other one is still the
        // user's unsent edit, and the device holds the old value of a row it did not keep.
        const auto expectRows = [&](O Row::*Outcome, int Discarded) {
            for (const Row& r : c.Rows) {
                SCOPED_TRACE(testing::Message() << "P" << r.P);
                const TParameterItem& item = *items.GetItemByPID(r.P);
                const O outcome = r.*Outcome;
                if (r.P == Discarded) {
                    EXPECT_FALSE(TParameterTransfer::IsUnsentEdit(item));
                    EXPECT_FLOAT_EQ(item.GetValue(), static_cast<float>(held[r.P]));
                    EXPECT_TRUE(item.GetStatus().isEmpty()) << item.GetStatus().toStdString();
                    continue;
                }
                EXPECT_EQ(TParameterTransfer::IsUnsentEdit(item), outcome != O::Kept);
                EXPECT_FLOAT_EQ(item.GetValue(), static_cast<float>(typed[r.P]));
                if (outcome != O::Kept) {
                    EXPECT_EQ(item.GetStatus().toStdString(),
                        WriteOutcomeText(outcome, r.Refused ? tooLarge : QString()).toStdString());
                }
                if (outcome == O::Kept) {
                    EXPECT_FLOAT_EQ(static_cast<float>(sim.Maker.Params[static_cast<size_t>(r.P)].Value),
                        static_cast<float>(typed[r.P]));
                } else if (outcome != O::Unknown) {
                    EXPECT_FLOAT_EQ(static_cast<float>(sim.Maker.Params[static_cast<size_t>(r.P)].Value),
                        static_cast<float>(held[r.P]));
                }
            }
        };
        {
            SCOPED_TRACE("at the end");
            expectRows(&Row::AtEnd, -1);
        }
        if (c.Discarded >= 0) {
            TParameterItem* item = items.GetItemByPID(c.Discarded);
            item->ResetValueToLastOkValue();
            item->SetChecked(false);
        }
        // The device answers again: a status read, which sends an owed cancel first.
        sim.ClearFaults();
        maker->PrepareGetDeviceStatusBatch();
        ASSERT_TRUE(Run(c.Handle, S::sys_stat_GetDevSTATUS));
        transfer.TakeCancelAnswered();
        SCOPED_TRACE("once the device answered again");
        expectRows(&Row::Later, c.Discarded);
        Net->OnDeviceChangedPrgCalWF = nullptr;
    }
}

// A Send that fails before its first write says that it wrote nothing, and apart what the session before it
// may have left: the session whose cancel is owed to a device still silent, or whose owed cancel the device
// answered when it went first in this Send. After a session the device kept, nothing is said of that one.
TEST_F(MakerEngineTest, ASendThatWroteNothingSaysSoApartFromTheSessionBefore)
{
    SimFault silentMode = FaultOn(SimFault::Silence, 130, 0, -1);
    SimFault enterRefused = FaultOn(SimFault::ResponseCode, 130, 16, -1);
    enterRefused.DataPrefix = QByteArray::fromHex("000001");
    struct Case {
        const char* Name;
        bool EarlierSilent; // the session before met a silent device; otherwise the device kept it
        SimFault Next; // what stops the next Send before its first write
        const char* Earlier; // what the message says of the session before; nullptr: nothing
    };
    const Case cases[] = {
        { "the device still silent to the owed cancel", true, silentMode,
            "The device may still be in remote programming mode!\r\nThe device may still hold the values it "
            "accepted in the earlier write session: that session is cancelled when the device answers again." },
        { "the owed cancel answered, the remote mode refused", true, enterRefused,
            "The device keeps none of the values written in the earlier write session." },
        { "the session before kept, the remote mode refused", false, enterRefused, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The device answers again: a cancel still owed goes out first.
        Sim(0).ClearFaults();
        Maker(0)->PrepareGetDeviceStatusBatch();
        ASSERT_TRUE(Run(0, S::sys_stat_GetDevSTATUS));
        if (c.EarlierSilent) {
            SendIntoSilence(0);
        } else {
            CheckForWrite(0, { 5 });
            Maker(0)->PrepareParamWriteBatch();
            ASSERT_TRUE(Run(0, S::sys_stat_SendParams));
        }
        ASSERT_EQ(Maker(0)->RemoteCancelOwed(), c.EarlierSilent);
        Sim(0).AddFault(c.Next);
        QStringList asked;
        Net->OnOneDeviceCMDError
            = [&asked](TObject*, const QString& Text, uint8_t, TRetryErrorMode&) { asked << Text; };
        ClearSeen();
        CheckForWrite(0, { 5, 6 });
        Maker(0)->PrepareParamWriteBatch();
        ASSERT_TRUE(Run(0, S::sys_stat_SendParams, 30000));
        Net->OnOneDeviceCMDError = nullptr;
        const QList<SimSeen> seen = Seen();
        EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [](const SimSeen& R) { return R.Command == 132; }));
        ASSERT_EQ(asked.size(), 1) << asked.join('#').toStdString();
        const QString text = asked.front();
        EXPECT_TRUE(text.contains(QStringLiteral("\r\nThis write sent no value to the device."))) << text.toStdString();
        EXPECT_EQ(c.Earlier != nullptr, text.contains(QStringLiteral("earlier write session"))) << text.toStdString();
        if (c.Earlier) {
            EXPECT_TRUE(text.endsWith(QLatin1String(c.Earlier))) << text.toStdString();
        }
        EXPECT_FALSE(text.contains(QStringLiteral("this session"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("The write of parameter"))) << text.toStdString();
    }
    Sim(0).ClearFaults();
}

// What the line showed of a write, by the first status byte of the device's reply, as HART classes response
// codes: an error (1 to 7, 9 to 13, 15 to 23, 28, 29, 32 to 95) was not carried out, a warning (8, 14, 24 to
// 27, 30, 31, 96 to 127) was, with a remark. A first byte with bit 7 set is a communication error, whatever
// its low bits would mean as a response code.
TEST_F(MakerEngineTest, EachResponseCodeIsAnErrorOrAWarningAsHARTClassesIt)
{
    using R = TRequestSeen;
    struct Case {
        SimFault::Kind Kind;
        int Value;
        R Seen;
    };
    const SimFault::Kind code = SimFault::ResponseCode;
    const Case cases[] = {
        { code, 1, R::Refused },
        { code, 2, R::Refused },
        { code, 3, R::Refused },
        { code, 7, R::Refused },
        { code, 8, R::Warned },
        { code, 9, R::Refused },
        { code, 13, R::Refused },
        { code, 14, R::Warned },
        { code, 15, R::Refused },
        { code, 16, R::Refused },
        { code, 23, R::Refused },
        { code, 24, R::Warned },
        { code, 27, R::Warned },
        { code, 28, R::Refused },
        { code, 29, R::Refused },
        { code, 30, R::Warned },
        { code, 31, R::Warned },
        { code, 32, R::Refused },
        { code, 64, R::Refused },
        { code, 95, R::Refused },
        { code, 96, R::Warned },
        { code, 127, R::Warned },
        // Bit 7 with the low bits of a warning code, and of an error code.
        { SimFault::CommError, 8, R::Refused },
        { SimFault::CommError, 0x18, R::Refused },
        { SimFault::CommError, 2, R::Refused },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Kind == code ? "response code " : "communication error ") << c.Value);
        Sim(0).ClearFaults();
        Sim(0).Maker.Params[5].Value = 1;
        SimFault fault = FaultOn(c.Kind, 132, c.Value, -1);
        fault.DataPrefix = QByteArray::fromHex("05");
        Sim(0).AddFault(fault);
        CheckForWrite(0, { 5 });
        Maker(0)->PrepareParamWriteBatch();
        ASSERT_TRUE(Run(0, S::sys_stat_SendParams));
        EXPECT_EQ(Maker(0)->WriteSession().RequestSeen(5), c.Seen);
    }
    Sim(0).ClearFaults();
}
