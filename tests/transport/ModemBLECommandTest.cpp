// The modem port's Bluetooth LE command path against a scripted radio module: a command that finds no
// link connects first and then goes out, replies come back through notifications, silence is retried,
// connect failures end the command, and the link is dropped after a command when the settings say so.
// Discovery, time-out and gap times are short here; the defaults are the program's.

#include "ScriptedBLEPeer.h"

#include "platform/EventLoop.h"
#include "platform/TObject.h"
#include "support/WaitUntil.h"
#include "transport/TBLELink.h"
#include "transport/TComEngine.h"
#include "transport/TMyBluetoothBLSettings.h"
#include "transport/TZEM908BluetoothBLSettings.h"
#include "transport/TZEM908CmdEConfigSettings.h"
#include "transport/TZEM908ComPort.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>

namespace {

using S = TCommandEngineState;
using E = TCommandSendError;

const QString ModuleId = QStringLiteral("00:11:22:33:44:55");
constexpr int TimeOut = 80;

// Fixture for the tests on the BLE path. Port sends its frames to Peer, and what the port reports
// comes back through its callbacks into the lists below. A test scripts Peer, sends one command,
// waits with WaitIdle and then compares the lists with what Peer counted.
class ModemBLECommandTest : public ::testing::Test {
protected:
    void SetUp() override { MakePort(); }

    // SetUp has already made a port with an unchanged peer; a test that needs another one calls
    // this again with a Setup that edits the peer. Everything is rebuilt and Peer then points to
    // the new object, so scripts set on the old peer are lost. The recorded lists are not cleared.
    void MakePort(std::function<void(ScriptedBLEPeer&)> Setup = {})
    {
        Port.reset();
        Factory.reset(); // before the new one: the old one removes its factory when destroyed
        Factory = std::make_unique<ScriptedBLEFactory>(std::move(Setup));
        Port = std::make_unique<TZEM908ComPort>(nullptr);
        // The component is made on first use; these tests talk to it from the start.
        Port->GetBLELink()->Component();
        // Peer 0 exists only once the call above has made the component. The fixture does not own
        // it.
        Peer = Factory->Peer(0);
        // This selects the BLE path for the port; clearing it again leads back to USB serial mode,
        // as the test of the port's names shows.
        Port->SetForcedBLEMode(true);
        TZEM908BluetoothBLSettings* settings = Port->GetBluetoothBLSettings();
        // The bracket makes the four values arrive as one change instead of four.
        settings->BeginUpdate();
        settings->SetDeviceIdentifier(ModuleId);
        settings->SetMaxDiscoveryTimeInMiliSec(80);
        settings->SetTimeOutTimeInMiliSec(TimeOut);
        settings->SetGapTimeInMiliSec(20);
        settings->EndUpdate();
        Port->OnCommandEngineError = [this](TObject*, TCommandSendError Error) { Errors << Error; };
        Port->OnCommandSuccessfull = [this](TObject*, uint16_t CmdNum) { Successes << CmdNum; };
        Port->OnCommandEngineStateChanged = [this](TObject*, TCommandEngineState State) { States << State; };
        Port->OnLogMsg = [this](TObject*, const QString& Class, const QString& Text, TLogClassType) {
            Log << Class + QLatin1Char('|') + Text;
        };
    }

    // The lists are declared after Port and would be destroyed before it. Dropping the port here
    // means that a callback fired while it closes still finds them alive.
    void TearDown() override { Port.reset(); }

    bool WaitIdle(int Ms = 3000)
    {
        // The check for an empty list keeps the wait from ending before the first command has
        // reported a state. For a later command the list may still end in the old Idle, so the
        // wait then depends on the send call having made the port busy or added a state before it
        // returns.
        return WaitUntil(
            [&] { return !States.isEmpty() && States.last() == S::cmest_Idle && !Port->IsDeviceBusy(); }, Ms);
    }

    // The module answers every command frame with Reply.
    void AnswerWith(const QByteArray& Reply)
    {
        // Reply is captured by value because the frame arrives after this helper has returned.
        Peer->OnFrame = [this, Reply](const QByteArray&) { Peer->Notify(Reply, 5); };
    }

    std::unique_ptr<ScriptedBLEFactory> Factory;
    ScriptedBLEPeer* Peer = nullptr;
    std::unique_ptr<TZEM908ComPort> Port;
    QList<TCommandSendError> Errors;
    QList<uint16_t> Successes;
    QList<TCommandEngineState> States;
    QStringList Log;
};

TEST(ZEM908BluetoothBLSettings, DefaultsBracketAndCopy)
{
    TZEM908BluetoothBLSettings a;
    EXPECT_EQ(a.GetMaxDiscoveryTimeInMiliSec(), 2500);
    EXPECT_EQ(a.GetTimeOutTimeInMiliSec(), 2500);
    EXPECT_EQ(a.GetGapTimeInMiliSec(), 100);
    EXPECT_TRUE(a.GetEnabledAutoReConnect());
    EXPECT_FALSE(a.GetEnabledServiceFilter());
    EXPECT_FALSE(a.GetClosePortAfterFinishCmd());
    EXPECT_TRUE(a.IsServiceUUIDEmpty());

    int changes = 0;
    // Counts notifications: three setters inside the bracket give one, at EndUpdate, and none
    // before it.
    a.OnChanged = [&](TObject*) { ++changes; };
    a.BeginUpdate();
    a.SetDeviceIdentifier(ModuleId);
    a.SetGapTimeInMiliSec(40);
    a.SetClosePortAfterFinishCmd(true);
    EXPECT_TRUE(a.IsUpdating());
    EXPECT_EQ(changes, 0);
    a.EndUpdate();
    EXPECT_EQ(changes, 1);
    // Outside a bracket a setter notifies at once, but only when the value differs; 40 is already
    // set, so the count stays at 1.
    a.SetGapTimeInMiliSec(40); // unchanged
    EXPECT_EQ(changes, 1);

    TZEM908BluetoothBLSettings b;
    int bChanges = 0;
    b.OnChanged = [&](TObject*) { ++bChanges; };
    // Three values differ from b's defaults, yet the copy is announced as a single change.
    b.Assign(&a);
    EXPECT_EQ(bChanges, 1);
    EXPECT_EQ(b.GetDeviceIdentifier(), ModuleId);
    EXPECT_EQ(b.GetGapTimeInMiliSec(), 40);
    EXPECT_TRUE(b.GetClosePortAfterFinishCmd());
    // A plain TPersistent is no settings object, so the copy must end in an exception and not pass
    // silently.
    TPersistent other;
    EXPECT_THROW(a.AssignTo(&other), EConvertError);
}

TEST_F(ModemBLECommandTest, PortNamesTheModemsServiceAndTheEngineSharesItsModule)
{
    TZEM908BluetoothBLSettings* settings = Port->GetBluetoothBLSettings();
    EXPECT_EQ(settings->GetComPort(), Port.get());
    EXPECT_EQ(settings->GetSelectedServiceUUID(), ScriptedBLEPeer::ServiceUUID);
    EXPECT_EQ(settings->GetReadCharacteristicUUID(), ScriptedBLEPeer::ReadUUID);
    EXPECT_EQ(settings->GetWriteCharacteristicUUID(), ScriptedBLEPeer::WriteUUID);
    EXPECT_EQ(Port->GetDevSubTypeID(), 2001);
    EXPECT_TRUE(Port->GetSendCommandThroughBluetooth());
    EXPECT_EQ(Port->GetCommunicationMode(), TZEM908CommunicationMode::zemCommMode_BTSerialPort);

    // The engine brings its own port. A module address given to SetPort ends up as the device
    // identifier of that port's BLE settings, and the engine's settings are the same ones, so a
    // change through either is seen in both.
    TComEngine engine;
    engine.SetPort(ModuleId);
    EXPECT_EQ(engine.GetComPort()->GetBluetoothBLSettings()->GetDeviceIdentifier(), ModuleId);
    engine.GetBluetoothBLSettings()->SetDeviceIdentifier(QStringLiteral("AA:BB"));
    EXPECT_EQ(engine.GetComPort()->GetBluetoothBLSettings()->GetDeviceIdentifier(), QStringLiteral("AA:BB"));

    Port->SetForcedBLEMode(false);
    EXPECT_EQ(Port->GetCommunicationMode(), TZEM908CommunicationMode::zemCommMode_USBSerialPort);
    EXPECT_FALSE(Port->GetSendCommandThroughBluetooth());
}

TEST_F(ModemBLECommandTest, CommandWithoutLinkConnectsThenGoesOut)
{
    // Over BLE the version comes as text: the characters 7 and 3 are read as version 7.3.
    AnswerWith("73");
    Port->SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(States.contains(S::cmest_WaitConnectTo));
    EXPECT_TRUE(Port->GetBLELink()->Connected());
    // One write shows that the command was held until the link was up, and was neither lost nor
    // sent twice.
    EXPECT_EQ(Peer->Writes.size(), 1);
    EXPECT_TRUE(Errors.isEmpty()) << int(Errors.value(0));
    EXPECT_EQ(Port->GetFWVersion(), (TZEM908FWVersion { 7, 3 }));
    EXPECT_TRUE(Log.contains("|Start opening bluetooth connect (Identifier: " + ModuleId + ")"));
    EXPECT_TRUE(Log.contains("|Conneted process end. Connected state: Connected"));

    // The link stays up for the next command.
    Port->SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Peer->Writes.size(), 2);
    // Still one discovery after two commands: the second used the open link.
    EXPECT_EQ(Peer->DiscoveryCount, 1);
}

TEST_F(ModemBLECommandTest, CommandWithoutLinkFailsAtOnceWithoutAutoReconnect)
{
    Port->GetBluetoothBLSettings()->SetEnabledAutoReConnect(false);
    // Nothing is waited for here: the refusal is complete when the send call returns, so the
    // checks can follow directly.
    Port->SendReadFwVersionCmdToModem();
    EXPECT_EQ(Errors, QList<E> { E::csErr_DevicePortNotOpen });
    EXPECT_TRUE(Log.contains("Err|BLE not connected!"));
    EXPECT_EQ(Port->GetCommandEngineState(), S::cmest_Idle);
    EXPECT_EQ(Peer->DiscoveryCount, 0);
}

TEST_F(ModemBLECommandTest, ConnectFailureEndsTheWaitingCommand)
{
    // Replaces the port from SetUp by one whose only scripted change is a device that is not
    // paired.
    MakePort([](ScriptedBLEPeer& p) { p.Devices.first().Paired = false; });
    Port->SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Log.contains("Err|Selected Bluetooth BLE device is not paired!"));
    EXPECT_TRUE(Log.contains("Err|BLE not connected!"));
    // The waiting command ends with the same error as one that was refused for lack of a link; the
    // cause is found only in the log.
    EXPECT_EQ(Errors, QList<E> { E::csErr_DevicePortNotOpen });
    EXPECT_TRUE(Peer->Writes.isEmpty());
    EXPECT_FALSE(Port->IsDeviceBusy());
}

TEST_F(ModemBLECommandTest, SilentModuleIsRetriedWithThePathsTimeOut)
{
    // Started by the first frame, so discovery and connecting do not count towards the measured
    // time.
    QElapsedTimer clock;
    Peer->OnFrame = [&](const QByteArray&) {
        if (!clock.isValid())
            clock.start();
    };
    Port->SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitIdle(5000));
    EXPECT_EQ(Errors, QList<E> { E::csErr_NoAnswerTimeOut });
    EXPECT_EQ(Peer->Writes.size(), 1 + TCustomComportZEM908::DefaultCommandMaxRetryCount);
    // Each write waits one time-out. With three retries, for example, that is 4 * 80 = 320 ms,
    // less 10 ms of tolerance for the timers.
    EXPECT_GE(clock.elapsed(), (1 + TCustomComportZEM908::DefaultCommandMaxRetryCount) * TimeOut - 10);
    EXPECT_EQ(Log.filter(QRegularExpression("^RETRY\\|")).size(), TCustomComportZEM908::DefaultCommandMaxRetryCount);
}

TEST_F(ModemBLECommandTest, LongNotifiedReplyStillEndsAfterTheGap)
{
    // 40 bytes and then 100 more: more than the reply buffer holds, so the reply starts again with the
    // second chunk; it is no version, and the command ends all the same.
    Peer->OnFrame = [this](const QByteArray&) {
        Peer->Notify(QByteArray(40, 'x'), 5);
        Peer->Notify(QByteArray(100, 'y'), 10);
    };
    Port->SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(Errors.isEmpty());
    // A reply that makes no sense is not retried; only silence is.
    EXPECT_EQ(Peer->Writes.size(), 1);
}

TEST_F(ModemBLECommandTest, LinkIsDroppedAfterTheCommandWhenAsked)
{
    Port->GetBluetoothBLSettings()->SetClosePortAfterFinishCmd(true);
    AnswerWith("73");
    Port->SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitIdle());
    // The link may go down after the port has become idle, so the disconnect gets its own wait.
    ASSERT_TRUE(WaitUntil([&] { return Peer->DisconnectCount == 1; }, 1000));
    EXPECT_FALSE(Port->GetBLELink()->Connected());
    EXPECT_TRUE(Log.contains("|Close bluetooth connect (Identifier: " + ModuleId + ")"));
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(ModemBLECommandTest, NotificationsOutsideACommandAreIgnored)
{
    AnswerWith("73");
    Port->SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitIdle());
    // The link is up and the command is over; from here on, a recorded state could only come from
    // the stray notification.
    States.clear();
    Peer->Notify("LP");
    // Longer than the 20 ms gap, so a reply wrongly started by these bytes would also have had
    // time to end.
    pumpEventsFor(50);
    EXPECT_TRUE(States.isEmpty());
    EXPECT_EQ(Port->GetCommandEngineState(), S::cmest_Idle);
}

} // namespace
