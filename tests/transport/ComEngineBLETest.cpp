// The transport engine's Bluetooth LE link against a scripted radio module: connecting (and every way it
// fails), frames out through the write characteristic, replies back through notifications, retries,
// sending on a closed link, closing and a module that drops the link. Discovery, wait and gap times are
// short here; the defaults are the program's.

#include "HartResponder.h"
#include "ScriptedBLEPeer.h"

#include "foundation/TLogModel.h"
#include "platform/EventLoop.h"
#include "platform/TObject.h"
#include "support/TestLogSink.h"
#include "support/WaitUntil.h"
#include "transport/TBLELink.h"
#include "transport/TComEngine.h"
#include "transport/TMyBluetoothBLSettings.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>

namespace {

// The engine's port and the identifier the link looks for among the found devices. Open succeeds
// on an unchanged peer, so the peer's own device list has to carry this same identifier.
const QString ModuleId = QStringLiteral("00:11:22:33:44:55");
// Ten bytes with the preamble; the failed write test counts on that length in its "0/10". The last
// byte is the XOR of those after the preamble: 02 ^ 80 ^ 00 ^ 00 = 82.
const QByteArray Command0 = Hex("FF FF FF FF FF 02 80 00 00 82");
// Twenty-one bytes: two of preamble, a header whose count 0E announces 14 bytes, those 14 and one
// closing byte. The split test cuts it into three sevens, so a change of length changes its
// chunks.
const QByteArray Reply0 = Hex("FF FF 06 80 00 0E 00 00 FE 00 97 05 05 01 01 00 00 00 00 01 FC");

// Holds one engine wired to one scripted module, and records what the engine's events and log
// report. The events write straight into the members below, so the engine must never outlive them.
class ComEngineBLETest : public ::testing::Test {
protected:
    // Both times are in milliseconds and far below the 2500 of the defaults, so the failing paths
    // end quickly. They must still leave room for the slowest scripted reply, whose last chunk
    // comes after 15 ms and is followed by a 10 ms gap.
    static constexpr int Discovery = 80;
    static constexpr int Wait = 80;

    void SetUp() override { MakeEngine(); }

    // Replaces engine, factory and peer together, so a test can call it again to start from a
    // differently scripted module. Setup changes the peer's script before the engine opens
    // anything. The records are kept: a test that calls this in a loop has to clear them itself.
    void MakeEngine(std::function<void(ScriptedBLEPeer&)> Setup = {})
    {
        // The old engine goes while its factory and peer still exist, since its link holds the
        // component that came from them. On the call from SetUp both pointers are null and the
        // resets do nothing.
        Engine.reset();
        Factory.reset(); // before the new one: the old one removes its factory when destroyed
        Factory = std::make_unique<ScriptedBLEFactory>(std::move(Setup));
        Engine = std::make_unique<TComEngine>();
        // The component is made on first use; these tests talk to it from the start.
        Engine->GetBLELink()->Component();
        // Valid only after the component has been made, which is what creates the first peer. The
        // pointer is replaced here on every call, so a test must not keep a copy of it across
        // MakeEngine.
        Peer = Factory->Peer(0);
        Engine->SetLogForm(&Log);
        Engine->SetPort(ModuleId);
        TMyBluetoothBLSettings* settings = Engine->GetBluetoothBLSettings();
        // Set through the settings object, not the engine; the engine reads the same values, as
        // GetWaitTime shows. The gap time is left alone and stays at its default of 10 ms.
        settings->SetMaxDiscoveryTimeInMiliSec(Discovery);
        settings->SetTimeOutTimeInMiliSec(Wait);
        Engine->OnReceived = [this](TObject*, const QByteArray& Buffer, uint16_t) {
            Replies << Buffer;
            ReplyClock.restart();
        };
        Engine->OnError = [this](TObject*, const QString& Text) { Errors << Text; };
        // Write failures have an event of their own and are kept apart from Errors, so a test can
        // tell which of the two the engine raised.
        Engine->OnErrorByDataSend = [this](TObject*, const QString& Text) { SendErrors << Text; };
        Engine->OnComStateChanged = [this](TObject*, TComState State) { States << State; };
        Engine->OnMessage = [this](TObject*, const QString& Text) { Messages << Text; };
        Engine->OnStartConnecting = [this](TObject*) { ++StartConnecting; };
        Engine->OnConnectingEnd = [this](TObject*, bool Connected) { ConnectingEnds << Connected; };
        Engine->OnDisconnected = [this](TObject*) { ++Disconnected; };
    }

    // Destroys the engine while the log, the lists and the peer are still there, so whatever it
    // reports on its way out lands in live members.
    void TearDown() override { Engine.reset(); }

    // The module answers every frame with Reply, in one notification.
    void AnswerWith(const QByteArray& Reply)
    {
        // Reply is captured by value because the handler runs long after this call has returned.
        // The answer comes 5 ms after the frame, so it arrives from the event loop and not from
        // inside the write.
        Peer->OnFrame = [this, Reply](const QByteArray&) { Peer->Notify(Reply, 5); };
    }

    // Empties the log and the event lists, but not Replies nor the counters StartConnecting and
    // Disconnected: those count from the start of the test, whatever was cleared in between.
    void ClearRecords()
    {
        Log.Lines.clear();
        Errors.clear();
        SendErrors.clear();
        States.clear();
        Messages.clear();
        ConnectingEnds.clear();
    }

    // The order of these members matters: they are destroyed from the last to the first, so Engine
    // goes before Log and Factory even when TearDown has not run.
    std::unique_ptr<ScriptedBLEFactory> Factory;
    ScriptedBLEPeer* Peer = nullptr;
    TestLogSink Log;
    std::unique_ptr<TComEngine> Engine;
    QList<QByteArray> Replies;
    QElapsedTimer ReplyClock;
    QStringList Errors;
    QStringList SendErrors;
    QList<TComState> States;
    QStringList Messages;
    QList<bool> ConnectingEnds;
    int StartConnecting = 0;
    int Disconnected = 0;
};

using S = TComState;

TEST(MyBluetoothBLSettings, DefaultsChangesAndCopies)
{
    std::unique_ptr<TMyBluetoothBLSettings> a(NewObject<TMyBluetoothBLSettings>(nullptr));
    EXPECT_TRUE(a->GetDeviceIdentifier().isEmpty());
    EXPECT_TRUE(a->IsServiceUUIDEmpty());
    EXPECT_EQ(a->GetMaxDiscoveryTimeInMiliSec(), 2500);
    EXPECT_TRUE(a->GetEnabledAutoReConnect());
    EXPECT_EQ(a->GetTimeOutTimeInMiliSec(), 2500);
    EXPECT_EQ(a->GetGapTimeInMiliSec(), 10);
    EXPECT_FALSE(a->GetEnabledServiceFilter());

    int changes = 0;
    a->SetOnChanged([&](TObject*) { ++changes; });
    a->SetGapTimeInMiliSec(10); // unchanged: no notification
    EXPECT_EQ(changes, 0);
    // Nine setters follow, each with a value that differs from the default, so each one notifies
    // once and the count ends at 9.
    a->SetDeviceIdentifier(QStringLiteral("AA:BB"));
    a->SetSelectedServiceUUID(ScriptedBLEPeer::ServiceUUID);
    a->SetReadCharacteristicUUID(ScriptedBLEPeer::ReadUUID);
    a->SetWriteCharacteristicUUID(ScriptedBLEPeer::WriteUUID);
    a->SetMaxDiscoveryTimeInMiliSec(900);
    a->SetEnabledAutoReConnect(false);
    a->SetTimeOutTimeInMiliSec(700);
    a->SetGapTimeInMiliSec(30);
    a->SetEnabledServiceFilter(true);
    EXPECT_EQ(changes, 9);
    EXPECT_FALSE(a->IsServiceUUIDEmpty());

    std::unique_ptr<TMyBluetoothBLSettings> b(NewObject<TMyBluetoothBLSettings>(nullptr));
    int bChanges = 0;
    b->SetOnChanged([&](TObject*) { ++bChanges; });
    // A copy notifies once for the whole set, not once for each value. As all nine values were
    // moved off their defaults above, a value that Assign left out would show in the checks below.
    b->Assign(a.get());
    EXPECT_EQ(bChanges, 1);
    EXPECT_EQ(b->GetDeviceIdentifier(), QStringLiteral("AA:BB"));
    EXPECT_EQ(b->GetSelectedServiceUUID(), ScriptedBLEPeer::ServiceUUID);
    EXPECT_EQ(b->GetReadCharacteristicUUID(), ScriptedBLEPeer::ReadUUID);
    EXPECT_EQ(b->GetWriteCharacteristicUUID(), ScriptedBLEPeer::WriteUUID);
    EXPECT_EQ(b->GetMaxDiscoveryTimeInMiliSec(), 900);
    EXPECT_FALSE(b->GetEnabledAutoReConnect());
    EXPECT_EQ(b->GetTimeOutTimeInMiliSec(), 700);
    EXPECT_EQ(b->GetGapTimeInMiliSec(), 30);
    EXPECT_TRUE(b->GetEnabledServiceFilter());

    // A plain TPersistent is not a settings object, so there is nothing to copy into and the
    // assignment raises instead of doing nothing.
    TPersistent other;
    EXPECT_THROW(a->AssignTo(&other), EConvertError);
}

TEST_F(ComEngineBLETest, EngineSettingsNameTheModemsServiceAndFollowThePort)
{
    TMyBluetoothBLSettings* settings = Engine->GetBluetoothBLSettings();
    EXPECT_EQ(settings->GetSelectedServiceUUID(), QUuid(QStringLiteral("{78561101-B19C-45A0-9762-34807607F5A2}")));
    EXPECT_EQ(settings->GetReadCharacteristicUUID(), QUuid(QStringLiteral("{78562001-B19C-45A0-9762-34807607F5A2}")));
    EXPECT_EQ(settings->GetWriteCharacteristicUUID(), QUuid(QStringLiteral("{78562002-B19C-45A0-9762-34807607F5A2}")));
    EXPECT_FALSE(settings->GetEnabledServiceFilter());
    EXPECT_EQ(Engine->GetPort(), ModuleId);
    // SetPort was given the identifier in MakeEngine; the port of a Bluetooth link and the device
    // identifier in the settings are kept equal.
    EXPECT_EQ(settings->GetDeviceIdentifier(), ModuleId);
    EXPECT_EQ(Engine->GetWaitTime(), Wait);
    EXPECT_EQ(Engine->GetReplyGapTime(), 10);
    EXPECT_FALSE(Engine->GetConnected());
    EXPECT_FALSE(Peer->Enabled); // created disabled
}

TEST_F(ComEngineBLETest, OpensTheModuleAndCarriesAFrameBothWays)
{
    // With true, Open returns only when connecting has ended, so the events and the log can be
    // checked on the next line without waiting.
    EXPECT_TRUE(Engine->Open(true));
    EXPECT_TRUE(Engine->GetConnected());
    EXPECT_EQ(StartConnecting, 1);
    EXPECT_EQ(ConnectingEnds, QList<bool> { true });
    EXPECT_EQ(
        Messages, QStringList({ "Start opening BLE connect (ID: " + ModuleId + ")", "Connected (" + ModuleId + ")" }));
    EXPECT_EQ(Log.Lines,
        QStringList(
            { "SYS|Start opening bluetooth connect (Identifier: " + ModuleId + ")", "SYS|End devices discovery.",
                "SYS|End services discovery.", "SYS|Conneted process end. Connected state: Connected" }));
    EXPECT_TRUE(Peer->LastFilter.isNull());

    // Drops the lines of the connecting, so the comparison below sees only the frame and its
    // reply.
    Log.Lines.clear();
    AnswerWith(Reply0);
    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_TRUE(WaitUntil([&] { return !Replies.isEmpty(); }, 1000));
    EXPECT_EQ(Peer->Writes, QList<QByteArray> { Command0 });
    EXPECT_EQ(Replies, QList<QByteArray> { Reply0 });
    EXPECT_EQ(
        Log.Lines, QStringList({ "STX|" + TLogModel::TXDumpLog(Command0), "ACK|" + TLogModel::RXDumpLog(Reply0) }));
    EXPECT_EQ(Engine->GetComState(), S::cst_IDLE);

    // Opening an open link does nothing.
    EXPECT_TRUE(Engine->Open(true));
    EXPECT_EQ(StartConnecting, 1);
}

TEST_F(ComEngineBLETest, ServiceFilterRestrictsTheDiscovery)
{
    Engine->GetBluetoothBLSettings()->SetEnabledServiceFilter(true);
    ASSERT_TRUE(Engine->Open(true));
    EXPECT_EQ(Peer->LastFilter, ScriptedBLEPeer::ServiceUUID);
}

TEST_F(ComEngineBLETest, SendOnAClosedLinkConnectsAndThenSendsTheFrame)
{
    AnswerWith(Reply0);
    // True means that the frame was accepted, not that it was written: the link is still closed
    // here, and connecting goes on in the event loop while the test waits.
    EXPECT_TRUE(Engine->Send(Command0));
    ASSERT_TRUE(WaitUntil([&] { return !Replies.isEmpty(); }, 1000));
    EXPECT_TRUE(Engine->GetConnected());
    EXPECT_EQ(Peer->Writes, QList<QByteArray> { Command0 });
    EXPECT_EQ(Replies, QList<QByteArray> { Reply0 });
    // The log also holds the lines of the connecting, so only the sent frames are picked out.
    // Exactly one may be there: the frame must not go out once for the send and again for the
    // connection.
    EXPECT_EQ(Log.Lines.filter(QRegularExpression("^STX\\|")), QStringList { "STX|" + TLogModel::TXDumpLog(Command0) });
    EXPECT_TRUE(Errors.isEmpty());
}

// The frame of a send whose connection failed is given up: a later Open of the link sends nothing.
TEST_F(ComEngineBLETest, FrameOfAFailedConnectionIsNotSentByALaterOpen)
{
    MakeEngine([](ScriptedBLEPeer& p) { p.Devices.first().Paired = false; });
    AnswerWith(Reply0);
    // Accepted although connecting is going to fail; the caller learns of that later, through
    // OnError and OnConnectingEnd.
    EXPECT_TRUE(Engine->Send(Command0));
    ASSERT_TRUE(WaitUntil([&] { return !ConnectingEnds.isEmpty(); }, 1000));
    EXPECT_EQ(Errors, QStringList { "Selected Bluetooth BLE device is not paired!" });

    Peer->Devices.first().Paired = true;
    ASSERT_TRUE(Engine->Open(true));
    // Longer than the 80 ms wait time, so a frame kept from the failed send would have had time to
    // go out and be answered.
    pumpEventsFor(100);
    EXPECT_TRUE(Peer->Writes.isEmpty());
    EXPECT_TRUE(Replies.isEmpty());
}

TEST_F(ComEngineBLETest, SendOnAClosedLinkFailsWithoutAutoReconnect)
{
    Engine->GetBluetoothBLSettings()->SetEnabledAutoReConnect(false);
    EXPECT_FALSE(Engine->Send(Command0));
    // A refused send passes through FAILED and is back at IDLE when Send returns, so the engine is
    // ready for the next call. Nothing was started on the radio either, as the discovery count
    // shows.
    EXPECT_EQ(States, QList<S>({ S::cst_FAILED, S::cst_IDLE }));
    EXPECT_TRUE(Log.Contains("ERR|Not connected Bluetooth BLE device!"));
    EXPECT_EQ(Errors, QStringList { "Not connected Bluetooth BLE device" });
    EXPECT_EQ(Peer->DiscoveryCount, 0);
}

TEST_F(ComEngineBLETest, EveryConnectFailureIsLoggedReportedAndEndsConnecting)
{
    using P = TBLECharacteristicProperty;
    const QUuid other(QStringLiteral("{00000000-0000-0000-0000-0000000000AA}"));
    struct Case {
        const char* Name;
        std::function<void(ScriptedBLEPeer&)> Setup;
        QString LogLine;
        QString Error;
        // True when the failure comes after service discovery has started. The link has then taken
        // hold of the module and must disconnect it; the four earlier failures leave nothing to
        // disconnect.
        bool ServiceStage;
    };
    // Two cases end in this same text: a read characteristic without the notify property, and a
    // module that refuses the notification although the property is there.
    const QString notify = "Error \"Read Characteristic\" notify. Notify error!";
    const Case cases[] = {
        { "no device", [](ScriptedBLEPeer& p) { p.Devices.clear(); },
            "ERR|Not found Bluetooth BLE devices! Devices count: 0!", "Not found Bluetooth BLE devices!", false },
        { "other device",
            [](ScriptedBLEPeer& p) {
                p.Devices = { { "66:77", "other", true } };
            },
            "ERR|Not found selected Bluetooth BLE device! (Identifier: " + ModuleId + ")",
            "Not found selected Bluetooth BLE device!", false },
        { "not paired", [](ScriptedBLEPeer& p) { p.Devices.first().Paired = false; },
            "ERR|Selected Bluetooth BLE device is not paired!", "Selected Bluetooth BLE device is not paired!", false },
        { "no service discovery", [](ScriptedBLEPeer& p) { p.ServicesStart = false; },
            "ERR|Start discover services Selected Bluetooth BLE device is not possible!",
            "Start discover services Selected Bluetooth BLE device is not possible!", false },
        { "no services", [](ScriptedBLEPeer& p) { p.Services.clear(); },
            "ERR|Not found BLE services! Services count: 0!", "Not found BLE services! Services count: 0!", true },
        { "other service", [other](ScriptedBLEPeer& p) { p.Services.first().Uuid = other; },
            "ERR|Selected service is nil! (Service id: {78561101-B19C-45A0-9762-34807607F5A2})",
            "Selected service is nil!", true },
        { "no write characteristic", [](ScriptedBLEPeer& p) { p.Services.first().Characteristics.removeLast(); },
            "ERR|Error read \"Characteristic\" obj. Read or/and write Characteristic is nil!",
            "Error read \"Characteristic\" obj.", true },
        { "read cannot notify",
            [](ScriptedBLEPeer& p) { p.Services.first().Characteristics.first().Properties = { P::Read }; },
            "ERR|" + notify, notify, true },
        { "notification refused", [](ScriptedBLEPeer& p) { p.NotificationWorks = false; }, "ERR|" + notify, notify,
            true },
        { "write not writable",
            [](ScriptedBLEPeer& p) { p.Services.first().Characteristics.last().Properties = { P::Read }; },
            "ERR|Error \"Write Characteristic\" notify. Notify error!",
            "Error \"Write Characteristic\" notify. Notify error!", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeEngine(c.Setup);
        // The records belong to the fixture and not to the engine, so the last case's entries are
        // still in them. Clearing after MakeEngine also drops anything the old engine reported
        // while it was destroyed.
        ClearRecords();
        EXPECT_FALSE(Engine->Open(true));
        EXPECT_FALSE(Engine->GetConnected());
        EXPECT_TRUE(Log.Contains(c.LogLine)) << Log.Lines.join('\n').toStdString();
        EXPECT_EQ(Errors, QStringList { c.Error });
        EXPECT_EQ(ConnectingEnds, QList<bool> { false });
        EXPECT_EQ(Peer->DisconnectCount > 0, c.ServiceStage);
        EXPECT_FALSE(Engine->GetBLELink()->ConnectingInProgress());
        EXPECT_FALSE(Engine->GetBLELink()->DiscoveryRunning());
    }
}

TEST_F(ComEngineBLETest, CharacteristicsAreFoundInAnyOrder)
{
    using P = TBLECharacteristicProperty;
    // Puts the write characteristic before the read one, and a foreign characteristic and a
    // foreign service in front of them. A link that went by position instead of UUID would pick
    // the wrong ones.
    MakeEngine([](ScriptedBLEPeer& p) {
        auto& list = p.Services.first().Characteristics;
        std::swap(list.first(), list.last());
        list.prepend({ QUuid(QStringLiteral("{00002A00-0000-1000-8000-00805F9B34FB}")), { P::Read } });
        // This comes last because list refers into the first service: prepending may move the
        // services, and the reference would no longer be valid.
        p.Services.prepend({ QUuid(QStringLiteral("{00001800-0000-1000-8000-00805F9B34FB}")), {} });
    });
    EXPECT_TRUE(Engine->Open(true));
    AnswerWith(Reply0);
    ASSERT_TRUE(Engine->Send(Command0));
    EXPECT_TRUE(WaitUntil([&] { return !Replies.isEmpty(); }, 1000));
}

TEST_F(ComEngineBLETest, DiscoveryThatStartsBadlyIsReported)
{
    struct Case {
        std::function<void(ScriptedBLEPeer&)> Setup;
        QString Text;
    };
    // Discovery can fail to start in two ways: the component says no, or it raises. The exception
    // must not leave Open; its text is added to the same message after a dash.
    const Case cases[] = {
        { [](ScriptedBLEPeer& p) { p.DiscoveryStarts = false; }, "Start discovery error!" },
        { [](ScriptedBLEPeer& p) { p.DiscoveryRaises = true; },
            "Start discovery error! - Not found bluetooth device!" },
    };
    for (const Case& c : cases) {
        MakeEngine(c.Setup);
        ClearRecords();
        EXPECT_FALSE(Engine->Open(true));
        EXPECT_TRUE(Log.Contains("ERR|" + c.Text));
        EXPECT_EQ(Errors, QStringList { c.Text });
        EXPECT_EQ(ConnectingEnds, QList<bool> { false });
        EXPECT_FALSE(Engine->GetBLELink()->DiscoveryRunning());
    }
}

TEST_F(ComEngineBLETest, OverrunningDiscoveryIsCancelledAndConnectsWithWhatItFound)
{
    // With -1 the discovery never ends by itself, so only the link's own timer can end it.
    MakeEngine([](ScriptedBLEPeer& p) { p.DiscoveryTimeMs = -1; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(Engine->Open(true));
    // The 5 ms allow for a timer that fires slightly early: with Discovery at 80, anything from 75
    // ms on passes.
    EXPECT_GE(clock.elapsed(), Discovery - 5);
    EXPECT_EQ(Peer->CancelCount, 1);
    EXPECT_TRUE(Log.Contains("SYS|Discovery timer tic..."));
    EXPECT_TRUE(Log.Contains("SYS|Cancel discovery by timer progress..."));
    EXPECT_EQ(ConnectingEnds, QList<bool> { true });
}

TEST_F(ComEngineBLETest, CancelThatNeverEndsFailsConnecting)
{
    MakeEngine([](ScriptedBLEPeer& p) {
        p.DiscoveryTimeMs = -1;
        p.CancelEndsDiscovery = false;
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(Engine->Open(true));
    // Two periods pass: one until the discovery overruns, and one more waiting for the cancel to
    // take effect. That makes 160 ms, less 10 for early timers.
    EXPECT_GE(clock.elapsed(), 2 * Discovery - 10);
    EXPECT_TRUE(Log.Contains("ERR|Error, not success end discovery cancel!"));
    EXPECT_EQ(ConnectingEnds, QList<bool> { false });
    // Unlike the other connect failures, this one raises no OnError; only the log and
    // OnConnectingEnd tell of it.
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_FALSE(Engine->GetBLELink()->DiscoveryRunning());
    EXPECT_EQ(Engine->GetBLELink()->DiscoveryState(), TBLEDiscoveryState::tBLEDisSt_Idle);
}

TEST_F(ComEngineBLETest, ReplySplitOverNotificationsIsDeliveredOnceAfterTheGap)
{
    ASSERT_TRUE(Engine->Open(true));
    // Bytes 0 to 6, 7 to 13 and 14 to 20. The chunks come 5 ms apart, inside the 10 ms gap, so
    // each one starts the gap again and the reply is due about 25 ms after the frame, well before
    // the 80 ms wait ends.
    const QByteArray a = Reply0.left(7), b = Reply0.mid(7, 7), c = Reply0.mid(14);
    QElapsedTimer lastChunk;
    Peer->OnFrame = [&](const QByteArray&) {
        Peer->Notify(a, 5);
        Peer->Notify(b, 10);
        Peer->Notify(c, 15);
        // Started by a precise timer with the delay of the last chunk, so the clock measures from
        // that chunk's arrival and not from the send.
        QTimer::singleShot(15, Qt::PreciseTimer, [&] { lastChunk.start(); });
    };
    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_TRUE(WaitUntil([&] { return !Replies.isEmpty(); }, 1000));
    const qint64 sinceLast = lastChunk.elapsed();
    EXPECT_EQ(Replies, QList<QByteArray> { Reply0 });
    EXPECT_GE(sinceLast, 9);
    EXPECT_LT(sinceLast, 200);
    // Several gaps long, so a second delivery of the same bytes would show up in the count.
    pumpEventsFor(50);
    EXPECT_EQ(Replies.size(), 1);
}

TEST_F(ComEngineBLETest, SilentModuleIsRetriedThenNoAnswer)
{
    ASSERT_TRUE(Engine->Open(true));
    // Retries come on top of the first send: 1 + 2 = 3 writes and two RETRY lines. At 80 ms of
    // silence each, the error is due after about 240 ms, far inside the 2000 ms limit.
    Engine->SetMaxRetryCount(2);
    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_TRUE(WaitUntil([&] { return !Errors.isEmpty(); }, 2000));
    EXPECT_EQ(Errors, QStringList { "No answer!" });
    EXPECT_EQ(Peer->Writes.size(), 3);
    EXPECT_EQ(Log.Lines.filter(QRegularExpression("^RETRY\\|")).size(), 2);
    EXPECT_TRUE(Log.Contains("FERR|No answer!"));
}

TEST_F(ComEngineBLETest, FailedWriteIsReported)
{
    ASSERT_TRUE(Engine->Open(true));
    // Switched off only after opening, so the link is up and the write itself is what fails.
    Peer->WriteWorks = false;
    ClearRecords();
    EXPECT_FALSE(Engine->Send(Command0));
    EXPECT_TRUE(Log.Contains("ERR|Failed to send bytes of data! Send byte: 0/10"));
    EXPECT_EQ(SendErrors, QStringList { "Error: 0 byte send (@send)!" });
    EXPECT_EQ(Engine->GetLastSendErrorKind(), TComSendErrorKind::NothingWritten);
    // A failed write leaves the engine in FAILED when Send returns, whereas a send refused on a
    // closed link is already back at IDLE.
    EXPECT_EQ(Engine->GetComState(), S::cst_FAILED);
}

TEST_F(ComEngineBLETest, ResendWritesTheLastFrameAgain)
{
    ASSERT_TRUE(Engine->Open(true));
    AnswerWith(Reply0);
    ASSERT_TRUE(Engine->Send(Command0));
    ASSERT_TRUE(WaitUntil([&] { return Replies.size() == 1; }, 1000));
    Log.Lines.clear();
    ASSERT_TRUE(Engine->ReSendLastFrame());
    ASSERT_TRUE(WaitUntil([&] { return Replies.size() == 2; }, 1000));
    EXPECT_EQ(Peer->Writes, QList<QByteArray>({ Command0, Command0 }));
    EXPECT_EQ(Engine->GetReSendLastFrameNum(), 1);
    // Only the first two lines are compared, because the line of the second reply follows them.
    EXPECT_EQ(Log.Lines.mid(0, 2),
        QStringList({ "RETRY|Resend Last frame (Retry num: 1):", "STX|" + TLogModel::TXDumpLog(Command0) }));
}

TEST_F(ComEngineBLETest, CloseDisconnectsTheModuleAndReportsIt)
{
    ASSERT_TRUE(Engine->Open(true));
    ClearRecords();
    Engine->Close();
    EXPECT_FALSE(Engine->GetConnected());
    EXPECT_EQ(Peer->DisconnectCount, 1);
    EXPECT_TRUE(Peer->ConnectedDevice.isEmpty());
    EXPECT_TRUE(Log.Contains("SYS|Close bluetooth connect (Identifier: " + ModuleId + ")"));
    EXPECT_EQ(Messages, QStringList { "Close BLE connect (ID: " + ModuleId + ")" });
    EXPECT_EQ(Disconnected, 1);
    // Closed again: nothing more to report.
    Engine->Close();
    EXPECT_EQ(Disconnected, 1);
}

TEST_F(ComEngineBLETest, CloseGivesUpOnAModuleThatStaysConnected)
{
    ASSERT_TRUE(Engine->Open(true));
    // The module ignores the disconnect, so Close blocks until CloseWaitTime has passed and then
    // counts the link as closed anyway, reporting it once as usual.
    Peer->DisconnectWorks = false;
    QElapsedTimer clock;
    clock.start();
    Engine->Close();
    EXPECT_GE(clock.elapsed(), TBLELink::CloseWaitTime - 10);
    EXPECT_FALSE(Engine->GetConnected());
    EXPECT_EQ(Disconnected, 1);
}

TEST_F(ComEngineBLETest, ModuleThatDropsTheLinkIsClosed)
{
    ASSERT_TRUE(Engine->Open(true));
    // No events are pumped before the checks: the link handles the drop inside this call, and lets
    // go of the selected device as well.
    Peer->DropLink();
    EXPECT_FALSE(Engine->GetConnected());
    EXPECT_EQ(Disconnected, 1);
    EXPECT_FALSE(Engine->GetBLELink()->DeviceSelected());
}

TEST_F(ComEngineBLETest, NotificationsWhileIdleAreLoggedAsUnsolicited)
{
    ASSERT_TRUE(Engine->Open(true));
    // Bytes that nobody asked for are gathered until the gap ends and then logged as one line.
    // They are not passed to OnReceived, because no request is waiting for them.
    Engine->SetGapTime(30);
    Log.Lines.clear();
    Peer->Notify(Hex("01 02 03"));
    ASSERT_TRUE(WaitUntil([&] { return !Log.Lines.isEmpty(); }, 1000));
    EXPECT_EQ(Log.Lines,
        QStringList { "WARNING|Undefined Receive activity! Received " + TLogModel::RXDumpLog(Hex("01 02 03")) });
    EXPECT_TRUE(Replies.isEmpty());
}

} // namespace

// Without a scripted peer the program's own component comes from the Bluetooth module, loaded only now.
TEST(BluetoothModule, ProgramsComponentIsLoadedOnFirstUse)
{
    // Stands outside the fixture on purpose: a scripted factory still in place would supply its
    // own peer here instead of the program's component.
    const std::unique_ptr<TBluetoothLE> component = CreateBluetoothLE();
    ASSERT_NE(component, nullptr);
    EXPECT_FALSE(component->IsConnected(QStringLiteral("00:11:22:33:44:55")));
}
