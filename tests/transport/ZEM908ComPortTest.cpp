// The modem port over real pseudo-terminals: the HART line role, the hand-over of the line to a modem
// command and back, the user settings kept in step with the port, DTR flashing, the power state and the
// routing of received bytes and port faults.

#include "platform/EventLoop.h"
#include "support/PtyPair.h"
#include "support/WaitUntil.h"
#include "transport/TCommandEComportSettings.h"
#include "transport/TSLComportSettings.h"
#include "transport/TZEM908CmdEConfigSettings.h"
#include "transport/TZEM908ComPort.h"
#include "transport/TZEM908CommandEngine.h"

#include <QElapsedTimer>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The port with its DTR level changes recorded (a pseudo-terminal has no DTR line to look at) and with
// the command channel's hand-over points within reach.
class RecordingPort : public TZEM908ComPort {
public:
    using TZEM908ComPort::TZEM908ComPort;

    // A modem command takes the line over; ApplySettings also puts the command line settings on.
    void TakeLineForCommand(bool ApplySettings)
    {
        // These two setters stand in for a real command. Nothing is sent and no reply is awaited,
        // so the line stays taken until GiveLineBack.
        SetCommandModeActive(true);
        SetCommandEngineState(TCommandEngineState::cmest_Tx);
        // Without the command line settings the port keeps its HART baud rate and parity, which
        // lets a test look at the ownership of the line alone.
        if (ApplySettings)
            ApplyCommandComPortSettings();
    }
    // Going idle is all it takes: received bytes go to the HART side again, and the user settings
    // are put back on the port.
    void GiveLineBack() { SetCommandEngineState(TCommandEngineState::cmest_Idle); }
    void ReportSuccess(uint16_t CmdNum) { NotifyCommandSuccessfull(CmdNum); }
    using TZEM908ComPort::SetPowerState;

    // Every call is recorded, also one that repeats the level already set, so tests clear the list
    // before the part they measure.
    QList<bool> DTR;
    QList<qint64> DTRTimes;
    // An elapsed time is undefined until the clock is started, so SetUp starts it before a test
    // can open the port or flash DTR.
    QElapsedTimer Clock;

protected:
    // The level is noted before the base class is called, and its result is passed on, so the port
    // behaves as it would without the recording.
    bool SetDTRLevel(bool Level) override
    {
        DTR << Level;
        DTRTimes << Clock.elapsed();
        return TZEM908ComPort::SetDTRLevel(Level);
    }
};

class ZEM908ComPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Pty.IsOpen());
        Port.Clock.start();
        Port.OnRxChar = [this](TObject*, int Count) { Received += Port.Read(Count); };
        Port.OnException
            = [this](TObject*, TComExceptions, const QString& Message, int, const QString&) { Faults << Message; };
        // This only names the terminal. Each test opens the port itself, since some of them need
        // it closed at first.
        Port.SetPort(Pty.SlavePath());
    }

    void CloseFarEnd()
    {
        // Putting /dev/null over the master descriptor closes the terminal's far end while the
        // number stays valid, so no later open can be given the same number.
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, Pty.MasterFd());
        ::close(devNull);
    }

    // Declared before the port, so the port is destroyed first and its terminal is still there at
    // that moment.
    PtyPair Pty;
    RecordingPort Port { nullptr };
    QByteArray Received;
    QStringList Faults;
};

TEST_F(ZEM908ComPortTest, NewPortHasTheCommandChannelDefaults)
{
    EXPECT_EQ(Port.GetCommandGapTime(), 220);
    EXPECT_EQ(Port.GetCommandTimeoutTime(), 220);
    EXPECT_EQ(Port.GetCommandMaxRetryCount(), 3);
    EXPECT_TRUE(Port.GetCommandSendSettings().Empty());
    EXPECT_EQ(Port.GetCommandEngineState(), TCommandEngineState::cmest_Idle);
    EXPECT_EQ(Port.GetLastCommandSendError(), TCommandSendError::csErr_NoErrorCmdSuccessfull);
    EXPECT_EQ(Port.GetModemPowerState(), TZEM908PowerState::ZEMPwState_Normal);
    EXPECT_EQ(Port.GetFWVersionInStr(), "??");
    EXPECT_FALSE(Port.IsDeviceBusy());
    EXPECT_FALSE(Port.IsBluetoothModulPresent());

    // The command channel has two sets of line settings of its own, 38400 without parity for USB
    // and 1200 with odd parity for Bluetooth.
    const TCommandEComportSettings* usb = Port.GetCommandEngineComPortSettings();
    EXPECT_EQ(usb->GetBaudRate(), TBaudRate::br38400);
    EXPECT_EQ(usb->GetParity()->GetBits(), TParityBits::prNone);
    EXPECT_EQ(usb->GetEvents(), TComEvents { TComEvent::evRxChar });
    EXPECT_EQ(usb->GetFlowControl()->GetControlRTS(), TRTSFlowControl::rtsToggle);
    EXPECT_EQ(usb->GetFlowControl()->GetControlDTR(), TDTRFlowControl::dtrDisable);
    const TCommandEComportSettings* bt = Port.GetCommandEngineBTComPortSettings();
    EXPECT_EQ(bt->GetBaudRate(), TBaudRate::br1200);
    EXPECT_EQ(bt->GetParity()->GetBits(), TParityBits::prOdd);
}

TEST_F(ZEM908ComPortTest, CommandTimingOptionsTakeOnlyValuesInRange)
{
    // A value out of range is ignored, not clamped: 11 leaves the 3 in place and does not become
    // 10. Both ends of the range, 0 and 10, are accepted.
    Port.SetCommandMaxRetryCount(11);
    EXPECT_EQ(Port.GetCommandMaxRetryCount(), 3);
    Port.SetCommandMaxRetryCount(-1);
    EXPECT_EQ(Port.GetCommandMaxRetryCount(), 3);
    Port.SetCommandMaxRetryCount(10);
    EXPECT_EQ(Port.GetCommandMaxRetryCount(), 10);
    Port.SetCommandMaxRetryCount(0);
    EXPECT_EQ(Port.GetCommandMaxRetryCount(), 0);

    // Zero is a valid retry count but not a valid timeout.
    Port.SetCommandTimeoutTime(0);
    EXPECT_EQ(Port.GetCommandTimeoutTime(), 220);
    Port.SetCommandTimeoutTime(500);
    EXPECT_EQ(Port.GetCommandTimeoutTime(), 500);
    Port.SetCommandGapTime(-3);
    EXPECT_EQ(Port.GetCommandGapTime(), 220);
    Port.SetCommandGapTime(1);
    EXPECT_EQ(Port.GetCommandGapTime(), 1);
}

TEST_F(ZEM908ComPortTest, ReceivedBytesGoToTheHartLineUnlessACommandOwnsIt)
{
    ASSERT_TRUE(Port.Open());
    Pty.Write("\x01\x02");
    ASSERT_TRUE(WaitUntil([&] { return Received.size() == 2; }));

    Port.TakeLineForCommand(false);
    Pty.Write("\x03\x04\x05");
    // There is no event to wait for when nothing should arrive, so the loop is simply run for a
    // fixed time before the check.
    pumpEventsFor(50);
    EXPECT_EQ(Received, QByteArray("\x01\x02"));
    EXPECT_EQ(Port.InputCount(), 0); // the command channel took them

    Port.GiveLineBack();
    Pty.Write("\x06");
    ASSERT_TRUE(WaitUntil([&] { return Received.size() == 3; }));
    // The bytes taken during the command are not delivered afterwards; only 06 is added.
    EXPECT_EQ(Received, QByteArray("\x01\x02\x06"));
}

TEST_F(ZEM908ComPortTest, UserSettingsAndPortStayInStepExceptWhileACommandOwnsTheLine)
{
    TSLComportSettings* user = Port.GetUserComPortSettings();
    // The change goes straight to the port, even while it is closed.
    user->SetBaudRate(TBaudRate::br1200);
    EXPECT_EQ(Port.GetBaudRate(), TBaudRate::br1200);
    // Settings made on the port itself come back into the user set.
    Port.SetStopBits(TStopBits::sbTwoStopBits);
    EXPECT_EQ(user->GetStopBits(), TStopBits::sbTwoStopBits);
    // The port name goes into the user set and the command channel's USB set.
    EXPECT_EQ(user->GetPort(), Pty.SlavePath());
    EXPECT_EQ(Port.GetCommandEngineComPortSettings()->GetPort(), Pty.SlavePath());

    ASSERT_TRUE(Port.Open());
    Port.TakeLineForCommand(false);
    // The user set takes the new rate at once, but the port stays at 1200 so that the running
    // command is not disturbed. The 2400 reaches it when the state goes back to idle.
    user->SetBaudRate(TBaudRate::br2400);
    EXPECT_EQ(Port.GetBaudRate(), TBaudRate::br1200);
    EXPECT_EQ(user->GetBaudRate(), TBaudRate::br2400);
    Port.GiveLineBack();
    EXPECT_EQ(Port.GetBaudRate(), TBaudRate::br2400);

    // With the command line settings applied, idle brings the HART line settings back.
    user->GetParity()->SetBits(TParityBits::prOdd);
    Port.TakeLineForCommand(true);
    EXPECT_EQ(Port.GetBaudRate(), TBaudRate::br38400);
    EXPECT_EQ(Port.GetParity()->GetBits(), TParityBits::prNone);
    // The copying from the port into the user set has to rest as well. Otherwise the 38400 would
    // overwrite the user's 2400, and idle would have nothing to restore.
    EXPECT_EQ(user->GetBaudRate(), TBaudRate::br2400); // untouched by the command settings
    Port.GiveLineBack();
    EXPECT_EQ(Port.GetBaudRate(), TBaudRate::br2400);
    EXPECT_EQ(Port.GetParity()->GetBits(), TParityBits::prOdd);
    EXPECT_EQ(Port.GetStopBits(), TStopBits::sbTwoStopBits);
    EXPECT_TRUE(Port.GetConnected());
}

TEST_F(ZEM908ComPortTest, OpeningDropsDtrAndRestoresNormalPower)
{
    QList<bool> conns;
    int afterOpen = 0;
    int afterClose = 0;
    Port.OnAfterOpen = [&](TObject*) { ++afterOpen; };
    Port.OnAfterClose = [&](TObject*) { ++afterClose; };

    // A state other than normal is set first, so that the check after opening shows a real change.
    Port.SetPowerState(TZEM908PowerState::ZEMPwState_PwShoutdown);
    ASSERT_TRUE(Port.Open());
    EXPECT_EQ(Port.GetModemPowerState(), TZEM908PowerState::ZEMPwState_Normal);
    // Opening makes exactly one DTR change, to off; with DTR changes disabled it makes none.
    EXPECT_EQ(Port.DTR, QList<bool> { false });
    EXPECT_EQ(afterOpen, 1);
    Port.Close();
    EXPECT_EQ(afterClose, 1);

    Port.DTR.clear();
    Port.SetDTRChangeDisabled(true);
    ASSERT_TRUE(Port.Open());
    EXPECT_TRUE(Port.DTR.isEmpty());
}

TEST_F(ZEM908ComPortTest, FlashingToggles_DtrTwicePerFlashThenStops)
{
    ASSERT_TRUE(Port.Open());
    // Opening has already recorded one change, which would shift the sequence checked below.
    Port.DTR.clear();
    Port.DTRTimes.clear();
    constexpr int Delay = 30;
    Port.FlashingDTR(3, Delay);
    EXPECT_TRUE(Port.GetFlashingDTREnabled());
    ASSERT_TRUE(WaitUntil([&] { return !Port.GetFlashingDTREnabled(); }, 2000));

    // Off at the start, then five half-periods, and the resting level at the end: six changes.
    EXPECT_EQ(Port.DTR, (QList<bool> { false, true, false, true, false, true, false }));
    // Two milliseconds of slack allow for whole-millisecond readings and a timer that fires
    // slightly early. There is no upper limit, as a busy machine may be late by any amount.
    for (int i = 1; i < Port.DTRTimes.size(); ++i)
        EXPECT_GE(Port.DTRTimes[i] - Port.DTRTimes[i - 1], Delay - 2) << "step " << i;
    EXPECT_TRUE(Port.GetConnected());

    // Endless flashing runs until switched off; off leaves DTR at rest.
    Port.DTR.clear();
    Port.FlashingDTROn(10);
    pumpEventsFor(100);
    EXPECT_TRUE(Port.GetFlashingDTREnabled());
    // A step of 10 ms would give about ten changes in 100 ms; half of that is asked for, so a slow
    // run still passes.
    EXPECT_GE(Port.DTR.size(), 5);
    Port.FlashingDTROff();
    EXPECT_FALSE(Port.GetFlashingDTREnabled());
    EXPECT_EQ(Port.DTR.last(), false);
}

TEST_F(ZEM908ComPortTest, FlashingAnotherPortReturnsToThePortInUse)
{
    PtyPair other;
    ASSERT_TRUE(other.IsOpen());
    ASSERT_TRUE(Port.Open());
    Port.FlashingDTR(other.SlavePath(), 1, 10);
    // The switch is made inside the call, before the event loop turns. The return to the first
    // port comes only when the flashing ends, and that port is then open again.
    EXPECT_EQ(Port.GetPort(), other.SlavePath());
    EXPECT_TRUE(Port.GetFlashingDTREnabled());
    ASSERT_TRUE(WaitUntil([&] { return !Port.GetFlashingDTREnabled(); }));
    EXPECT_EQ(Port.GetPort(), Pty.SlavePath());
    EXPECT_TRUE(Port.GetConnected());
}

TEST_F(ZEM908ComPortTest, FlashingOpensAClosedPortOnlyWhenAskedAndClosesItAgain)
{
    // Without the automatic opening setting, flashing a closed port does nothing at all.
    Port.FlashingDTR(1, 10);
    EXPECT_FALSE(Port.GetFlashingDTREnabled());
    EXPECT_FALSE(Port.GetConnected());

    Port.SetCommandSendSettings({ TCommandSendSetting::CmdSendSet_OpenPortAutoIfNotOpen });
    Port.FlashingDTR(1, 10);
    EXPECT_TRUE(Port.GetFlashingDTREnabled());
    EXPECT_TRUE(Port.GetConnected());
    ASSERT_TRUE(WaitUntil([&] { return !Port.GetFlashingDTREnabled(); }));
    // The port is closed because the flashing opened it; a port that was open beforehand stays
    // open.
    EXPECT_FALSE(Port.GetConnected());
}

TEST_F(ZEM908ComPortTest, ACommandPausesFlashingWithoutTouchingDtr)
{
    ASSERT_TRUE(Port.Open());
    Port.FlashingDTROn(10);
    Port.TakeLineForCommand(false);
    // Cleared only after the command has the line, so the changes made when flashing began do not
    // count.
    Port.DTR.clear();
    // Six steps of 10 ms would fall into this time if flashing were not paused.
    pumpEventsFor(60);
    EXPECT_TRUE(Port.DTR.isEmpty());
    EXPECT_TRUE(Port.GetFlashingDTREnabled()); // paused until switched off
    Port.GiveLineBack();
    Port.FlashingDTROff();
    EXPECT_FALSE(Port.GetFlashingDTREnabled());
}

TEST_F(ZEM908ComPortTest, PortFaultsReachOnExceptionOnlyWhileNoCommandOwnsTheLine)
{
    ASSERT_TRUE(Port.Open());
    Port.TakeLineForCommand(false);
    CloseFarEnd();
    pumpEventsFor(100);
    // The fault is kept from OnException while the command owns the line, yet the port is closed
    // all the same.
    EXPECT_TRUE(Faults.isEmpty());

    EXPECT_FALSE(Port.GetConnected()); // a device that went away is closed

    PtyPair second;
    // The first terminal has lost its far end, so the second half of the test needs a new one.
    Port.SetPort(second.SlavePath());
    ASSERT_TRUE(Port.Open());
    // The line is handed back before the far end goes, so that this time the fault belongs to the
    // HART side.
    Port.GiveLineBack();
    const int devNull = ::open("/dev/null", O_RDWR);
    ::dup2(devNull, second.MasterFd());
    ::close(devNull);
    ASSERT_TRUE(WaitUntil([&] { return !Faults.isEmpty(); }, 1000));
    // A terminal that hung up keeps signalling its descriptor as ready, so the loop runs on to
    // show that the fault is not reported again.
    pumpEventsFor(100);
    EXPECT_EQ(Faults, QStringList { "ReadFile function failed" }); // once, not for every turn of the loop
    EXPECT_FALSE(Port.GetConnected());
}

TEST_F(ZEM908ComPortTest, SubTypeDecidesTheSerialModeAndTheModuleKind)
{
    struct Case {
        int SubType;
        bool ThroughBT;
        TZEM908CommunicationMode Mode;
        bool ShouldBeBT, ServiceIntf, BLEType;
    };
    using M = TZEM908CommunicationMode;
    const Case cases[] = {
        { 1, false, M::zemCommMode_USBSerialPort, false, false, false },
        { 2, false, M::zemCommMode_USBSerialPort, true, false, false },
        { 3, false, M::zemCommMode_USBSerialPort, false, true, false },
        { 4, false, M::zemCommMode_USBSerialPort, true, true, false },
        { 2000, false, M::zemCommMode_BTSerialPort, true, false, false },
        { 2001, false, M::zemCommMode_USBSerialPort, true, false, true },
        { 2001, true, M::zemCommMode_BTSerialPort, true, false, true },
    };
    for (const Case& c : cases) {
        // Each case gets a new port, so that no sub type or Bluetooth choice carries over from the
        // case before.
        RecordingPort port(nullptr);
        // The choice matters for sub type 2001, which uses USB without it and Bluetooth with it.
        // Sub type 2000 uses Bluetooth even when it is off.
        port.SetSendCommandThroughBluetooth(c.ThroughBT);
        port.SetDevSubTypeID(c.SubType);
        EXPECT_EQ(port.GetCommunicationMode(), c.Mode) << c.SubType;
        EXPECT_EQ(port.IsShouldBeBluetoothModule(), c.ShouldBeBT) << c.SubType;
        EXPECT_EQ(port.IsServiceProgIntfImplemented(), c.ServiceIntf) << c.SubType;
        EXPECT_EQ(port.IsBLEModulType(), c.BLEType) << c.SubType;
    }
}

TEST_F(ZEM908ComPortTest, ServiceInterfaceBaudBecomesTheUserBaud)
{
    struct Case {
        TZEM908SerIntfBaud Baud;
        TBaudRate Rate;
        // Rates above 115200 have no enumerator in this table; they are set as brCustom with the
        // number given here, and 0 marks a case where it is not compared.
        int32_t Custom;
    };
    using B = TZEM908SerIntfBaud;
    const Case cases[] = {
        { B::zemServIntfBaudRate38400, TBaudRate::br38400, 0 },
        { B::zemServIntfBaudRate57600, TBaudRate::br57600, 0 },
        { B::zemServIntfBaudRate115200, TBaudRate::br115200, 0 },
        { B::zemServIntfBaudRate230400, TBaudRate::brCustom, 230400 },
        { B::zemServIntfBaudRate460800, TBaudRate::brCustom, 460800 },
        { B::zemServIntfBaudRate921600, TBaudRate::brCustom, 921600 },
    };
    for (const Case& c : cases) {
        Port.GetAdditionalConfigSettings()->SetServiceInterfaceBaudSettings(c.Baud);
        EXPECT_TRUE(Port.ChangeUserPortBaudToServiceIntfBaud());
        EXPECT_EQ(Port.GetUserComPortSettings()->GetBaudRate(), c.Rate);
        if (c.Rate == TBaudRate::brCustom) {
            // The last three cases share the same enumerator, so only this number tells them
            // apart.
            EXPECT_EQ(Port.GetUserComPortSettings()->GetCustomBaudRate(), c.Custom);
        }
        // The user set passes the rate on to the port, as no command owns the line.
        EXPECT_EQ(Port.GetBaudRate(), c.Rate);
    }
}

TEST_F(ZEM908ComPortTest, LinksHearOpenCloseAndPowerInOrderBeforeThePortsOwnEvents)
{
    // Both links and the port's own event write into one list, so its order shows who was called
    // first.
    QStringList heard;
    TZEM908EventLink first(nullptr);
    TZEM908EventLink second(nullptr);
    first.SetOnConn([&](TObject*, bool OnOff) { heard << QStringLiteral("first conn %1").arg(OnOff); });
    second.SetOnConn([&](TObject*, bool OnOff) { heard << QStringLiteral("second conn %1").arg(OnOff); });
    first.SetOnPowerStateChanged([&](TObject*, TZEM908PowerState State) {
        heard << QStringLiteral("first power %1").arg(static_cast<int>(State));
    });
    Port.OnAfterOpen = [&](TObject*) { heard << "own open"; };
    Port.RegisterEventLink(&first);
    Port.RegisterEventLink(&second);
    // Were it entered twice, each "first" line would be heard twice.
    Port.RegisterEventLink(&first); // once only

    ASSERT_TRUE(Port.Open());
    Port.Close();
    Port.SetPowerState(TZEM908PowerState::ZEMPwState_Suspended);
    Port.SetPowerState(TZEM908PowerState::ZEMPwState_Suspended); // no change, no call
    // Links are called in the order of registration. The second link has no power handler and is
    // passed over, and closing adds no "own" line because only OnAfterOpen is set.
    EXPECT_EQ(heard,
        (QStringList {
            "first conn 1", "second conn 1", "own open", "first conn 0", "second conn 0", "first power 1" }));

    heard.clear();
    Port.UnRegisterEventLink(&first);
    ASSERT_TRUE(Port.Open());
    EXPECT_EQ(heard, (QStringList { "second conn 1", "own open" }));
}

TEST_F(ZEM908ComPortTest, ARaisingLinkEndsTheWalkButNotThePortsOwnEvent)
{
    QStringList heard;
    TZEM908EventLink raising(nullptr);
    TZEM908EventLink later(nullptr);
    raising.SetOnCommandSuccessfull([&](TObject*, uint16_t) -> void { throw Exception("link fault"); });
    later.SetOnCommandSuccessfull([&](TObject*, uint16_t CmdNum) { heard << QStringLiteral("later %1").arg(CmdNum); });
    Port.OnCommandSuccessfull = [&](TObject*, uint16_t CmdNum) { heard << QStringLiteral("own %1").arg(CmdNum); };
    // The raising link has to be registered before the other one, or "later 7" would be heard
    // before the walk ends.
    Port.RegisterEventLink(&raising);
    Port.RegisterEventLink(&later);
    {
        // A link freed without being unregistered drops out.
        TZEM908EventLink gone(nullptr);
        gone.SetOnCommandSuccessfull([&](TObject*, uint16_t) { heard << "gone"; });
        Port.RegisterEventLink(&gone);
    }
    // The exception stays inside the notification: it does not come out of this call, and the
    // port's own handler still runs.
    Port.ReportSuccess(7);
    EXPECT_EQ(heard, QStringList { "own 7" });
}

TEST(ZEM908EventLinkTest, AssignCopiesEveryEvent)
{
    int calls = 0;
    TZEM908EventLink source(nullptr);
    source.SetOnConn([&](TObject*, bool) { ++calls; });
    source.SetOnPowerStateChanged([&](TObject*, TZEM908PowerState) { ++calls; });
    source.SetOnCommandListProcessEnd([&](TObject*, bool) { ++calls; });
    TZEM908EventLink copy(nullptr);
    copy.Assign(&source);
    // The handlers are called directly below, so the test stops here if one of them was not
    // copied.
    ASSERT_TRUE(copy.GetOnConn() && copy.GetOnPowerStateChanged() && copy.GetOnCommandListProcessEnd());
    copy.GetOnConn()(nullptr, true);
    copy.GetOnPowerStateChanged()(nullptr, TZEM908PowerState::ZEMPwState_Normal);
    copy.GetOnCommandListProcessEnd()(nullptr, true);
    // The copied handlers are the source's own and count in the same variable, one call for each
    // of the three events.
    EXPECT_EQ(calls, 3);
    // An event that the source never set stays empty in the copy.
    EXPECT_FALSE(copy.GetOnLogMsg());
}

} // namespace
