// The modem's command channel over a real pseudo-terminal with a scripted ZEM908 on the far end: the
// transaction with its line settings and DTR pulse, time-outs and retries, the refusals, the command
// lists, and port faults during a command. Time-outs and gaps are short here; the defaults are the
// program's.

#include "support/FakeZEM908Modem.h"
#include "support/HexBytes.h"

#include "platform/EventLoop.h"
#include "support/PtyPair.h"
#include "support/WaitUntil.h"
#include "transport/TSLComportSettings.h"
#include "transport/TSimpleCmdItems.h"
#include "transport/TZEM908BTModulAdditionalSettings.h"
#include "transport/TZEM908CmdEConfigSettings.h"
#include "transport/TZEM908ComPort.h"
#include "transport/TZEM908CommandEngine.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using S = TCommandEngineState;
using E = TCommandSendError;

// A request is one byte followed by its check byte, which for a single byte equals the byte
// itself.
const QByteArray ReadFW = Hex("0707");
const QByteArray GetStatus = Hex("0404");
// Firmware 4.4 (data 44, status bit 2 set) and 7.3; a status of HART mode, module on, no error.
const QByteArray FW44 = Hex("2C80AC");
// Hex 49 is 73 in decimal, read as version 7.3. The third byte checks the first two: 49 + 80 = C9.
const QByteArray FW73 = Hex("4980C9");
const QByteArray StatusOk = Hex("050005");

// The port with its DTR levels recorded (a pseudo-terminal has no DTR line to look at).
class DtrRecordingPort : public TZEM908ComPort {
public:
    using TZEM908ComPort::TZEM908ComPort;
    // Levels in the order in which they were asked for; Open() empties the list.
    QList<bool> DTR;

protected:
    // The level is noted before the base class acts on it, so the list shows what was requested
    // even where the line cannot follow.
    bool SetDTRLevel(bool Level) override
    {
        DTR << Level;
        return TZEM908ComPort::SetDTRLevel(Level);
    }
};

// Command time-out and reply gap of the tests.
constexpr int TimeOut = 60;
// Silence of this length after a received byte ends the reply. It is shorter than the time-out.
constexpr int Gap = 30;

// Fixture for the tests on the serial path. Modem answers at one end of the pseudo-terminal and
// records each request; Port works at the other end and reports through callbacks into the lists.
// A request without a scripted answer stays unanswered, which is how the time-out tests get their
// silence.
class ModemCommandChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Pty.IsOpen());
        // The user's line is set to 1200 baud with odd parity, unlike the command channel's 38400
        // without parity, so a test can tell which settings are in force and whether they were put
        // back.
        TSLComportSettings* user = Port.GetUserComPortSettings();
        user->BeginUpdate();
        user->SetBaudRate(TBaudRate::br1200);
        user->GetParity()->SetBits(TParityBits::prOdd);
        user->EndUpdate();
        Port.SetPort(Pty.SlavePath());
        Port.SetCommandTimeoutTime(TimeOut);
        Port.SetCommandGapTime(Gap);
        // Bytes delivered to the port's user are collected here. A reply to a command belongs to
        // the command channel and must not turn up in this array.
        Port.OnRxChar = [this](TObject*, int Count) { HartBytes += Port.Read(Count); };
        Port.OnCommandEngineError = [this](TObject*, TCommandSendError Error) { Errors << Error; };
        Port.OnCommandSuccessfull = [this](TObject*, uint16_t CmdNum) { Successes << CmdNum; };
        Port.OnCommandEngineStateChanged = [this](TObject*, TCommandEngineState State) { States << State; };
        Port.OnLogMsg = [this](TObject*, const QString& Class, const QString& Text, TLogClassType) {
            Log << Class + QLatin1Char('|') + Text;
        };
        Port.OnCommandListStartProcess = [this](TObject*, int Count) { ListStarts << Count; };
        Port.OnCommandListProcessEnd = [this](TObject*, bool Successfull) { ListEnds << Successfull; };
    }

    // Opening may move DTR as well; clearing the list afterwards leaves only the levels set by
    // commands.
    bool Open()
    {
        const bool open = Port.Open();
        Port.DTR.clear();
        return open;
    }

    // Until the command channel is idle again after a command (or a list) ran.
    bool WaitIdle(int Ms = 3000)
    {
        // The check for an empty list covers a command that starts a little later than the call.
        // Once states have been recorded, only IsDeviceBusy holds the wait back, so a test may
        // clear States or wait for something more definite.
        return WaitUntil([&] { return !States.isEmpty() && !Port.IsDeviceBusy(); }, Ms);
    }

    // dup2 closes the master side and puts /dev/null under the same descriptor number. The port's
    // end sees the line hang up, while Pty still holds a valid descriptor that it can close later.
    void CloseFarEnd()
    {
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, Pty.MasterFd());
        ::close(devNull);
    }

    PtyPair Pty;
    FakeZEM908Modem Modem { Pty };
    DtrRecordingPort Port { nullptr };
    QByteArray HartBytes;
    QList<TCommandSendError> Errors;
    QList<uint16_t> Successes;
    QList<TCommandEngineState> States;
    QStringList Log;
    // A start carries the number of items in the list, an end whether the list was successful.
    QList<int> ListStarts;
    QList<bool> ListEnds;
};

TEST_F(ModemCommandChannelTest, FirmwareReadGoesOutAs0707AndReads44)
{
    EXPECT_EQ(Port.GetFWVersionInStr(), "??");
    Modem.Answer(ReadFW, FW44);
    ASSERT_TRUE(Open());
    // Both start with values that are neither the user's nor the command's, so a Wait state that
    // never came would fail the checks below.
    TBaudRate baudDuringCommand = TBaudRate::brCustom;
    TParityBits parityDuringCommand = TParityBits::prMark;
    // This replaces the fixture's callback, so it has to record the states itself; WaitIdle
    // depends on them.
    Port.OnCommandEngineStateChanged = [&](TObject*, TCommandEngineState State) {
        States << State;
        if (State == S::cmest_Wait) {
            baudDuringCommand = Port.GetBaudRate();
            parityDuringCommand = Port.GetParity()->GetBits();
        }
    };

    Port.SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Modem.Requests(), QList<QByteArray> { ReadFW });
    EXPECT_EQ(Port.GetFWVersionInStr(), "4.4");
    // Command numbers as reported on success: 2 is the firmware read, 1 the status read.
    EXPECT_EQ(Successes, QList<uint16_t> { 2 });
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_EQ(Port.GetLastCommandSendError(), E::csErr_NoErrorCmdSuccessfull);
    // The whole path of an answered command: write, wait for the first byte, collect until the
    // gap, evaluate, release the line.
    EXPECT_EQ(States, (QList<S> { S::cmest_Tx, S::cmest_Wait, S::cmest_Rx, S::cmest_Ready, S::cmest_Idle }));
    // Besides the engine's own lines (class SUB_CMD), the frame out and the reply.
    EXPECT_EQ(Log.filter(QRegularExpression("^(?!SUB_CMD)")), (QStringList { "STX|07 07 ", "ACK|2C 80 AC " }))
        << qPrintable(Log.join('\n'));
    // DTR is raised around the write and dropped after it.
    EXPECT_EQ(Port.DTR, (QList<bool> { true, false }));
    // The command ran on its own line settings; the user's are back afterwards.
    EXPECT_EQ(baudDuringCommand, TBaudRate::br38400);
    EXPECT_EQ(parityDuringCommand, TParityBits::prNone);
    EXPECT_EQ(Port.GetBaudRate(), TBaudRate::br1200);
    EXPECT_EQ(Port.GetParity()->GetBits(), TParityBits::prOdd);
    EXPECT_TRUE(HartBytes.isEmpty());
}

TEST_F(ModemCommandChannelTest, UnansweredCommandIsWrittenFourTimesThenTimesOut)
{
    // No answer is scripted, so each write runs into its time-out: the first write and three
    // retries.
    ASSERT_TRUE(Open());
    Port.SendReadStatusCmdToModem();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Modem.Requests(), QList<QByteArray>(4, GetStatus));
    const QList<qint64>& at = Modem.RequestTimes();
    ASSERT_EQ(at.size(), 4);
    // Every write must be at least one time-out after the one before it; a retry that came early
    // could collide with a late reply.
    for (int i = 1; i < at.size(); ++i)
        EXPECT_GE(at[i] - at[i - 1], TimeOut) << "between write " << i << " and " << i + 1;
    EXPECT_EQ(Errors, QList<E> { E::csErr_NoAnswerTimeOut });
    EXPECT_EQ(Log.count("RETRY|04 04 "), 3);
    EXPECT_TRUE(Log.contains("Err|No answer!"));
    EXPECT_EQ(States.mid(States.size() - 3), (QList<S> { S::cmest_TimeOut, S::cmest_Failed, S::cmest_Idle }));
    EXPECT_TRUE(Successes.isEmpty());
}

TEST_F(ModemCommandChannelTest, BusyRejectionLeavesTheRunningCommandAlone)
{
    // The answer comes after 3 * 60 / 2 = 90 ms. That leaves time for the refused calls, and the
    // time-out, raised to 240 ms below, keeps a retry from mixing in.
    Modem.Answer(ReadFW, FakeModemAnswer { FW44, 3 * TimeOut / 2 });
    Port.SetCommandTimeoutTime(4 * TimeOut);
    ASSERT_TRUE(Open());
    Port.SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitUntil([&] { return Port.GetCommandEngineState() == S::cmest_Wait; }));

    Port.SendReadFwVerAndStatusCmdToModem();
    Port.SendReadStatusCmdToModem();
    Port.SendCmd(1, -1);
    Port.SendAllAdditionalConfigSettingsToModem();
    // One report for each of the four calls above; none of them is queued for later.
    EXPECT_EQ(Errors, QList<E>(4, E::csErr_DeviceBusy));
    // Operations that need the idle state do nothing at all.
    Port.SendTurnOffCmdToModem();
    Port.SendRSOnCmdToModem();
    EXPECT_EQ(Errors.size(), 4);

    // The running command must end as if nothing had happened: one request, one success and no
    // retry.
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Modem.Requests(), QList<QByteArray> { ReadFW });
    EXPECT_EQ(Successes, QList<uint16_t> { 2 });
    EXPECT_EQ(Port.GetFWVersionInStr(), "4.4");
    EXPECT_FALSE(Log.contains("RETRY|07 07 "));
}

// One refused reply: the name used in the test's title, what the modem sends and the error
// expected for it.
struct TBadReplyCase {
    const char* Name;
    FakeModemAnswer Answer;
    TCommandSendError Error;
};

class ModemBadReplyTest : public ModemCommandChannelTest, public ::testing::WithParamInterface<TBadReplyCase> { };

TEST_P(ModemBadReplyTest, RefusedReplyIsReportedOnceAndTheLineGoesBack)
{
    const TBadReplyCase& c = GetParam();
    Modem.Answer(ReadFW, c.Answer);
    ASSERT_TRUE(Open());
    Port.SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitIdle());
    // In the pause case the last byte comes 90 ms after the second one, while the reply has ended
    // after 30 ms. That leaves 60 ms, and this wait of 80 ms covers it, so a second error caused
    // by the late byte would be seen.
    pumpEventsFor(2 * Gap + 20); // whatever comes late
    EXPECT_EQ(Errors, QList<E> { c.Error });
    // A faulty reply is not asked for again, unlike a missing one.
    EXPECT_EQ(Modem.Requests(), QList<QByteArray> { ReadFW });
    EXPECT_TRUE(Successes.isEmpty());
    EXPECT_EQ(Port.GetFWVersionInStr(), "??");
    EXPECT_EQ(Port.GetCommandEngineState(), S::cmest_Idle);
}

// The first case has AD where 2C + 80 gives AC. The error word has a correct check byte, 00 + 01 =
// 01, so it is refused for its content and not for its form. The last argument makes the case
// names part of the test names.
INSTANTIATE_TEST_SUITE_P(Replies, ModemBadReplyTest,
    ::testing::Values(TBadReplyCase { "WrongCheckByte", { Hex("2C80AD") }, E::csErr_CommandChecksumError },
        // The reply ends where the line fell silent for one gap; the byte that comes later is not part of it.
        TBadReplyCase { "PauseLongerThanTheGap", { FW44, 0, 2, 3 * Gap }, E::csErr_FrameError },
        TBadReplyCase { "ErrorWord", { Hex("000101") }, E::csErr_DevAnsweredErrorSeeErrorCode }),
    [](const ::testing::TestParamInfo<TBadReplyCase>& info) { return std::string(info.param.Name); });

// A reply longer than the 128-byte reply buffer keeps its first 128 bytes (the modem's check takes the
// three-byte reply at its start); the rest is dropped and reaches neither the buffer nor the HART line.
TEST_F(ModemCommandChannelTest, OversizedReplyIsCutToTheReplyBuffer)
{
    // 303 bytes in all: the valid three-byte reply and 300 bytes of filler.
    Modem.Answer(ReadFW, FW44 + QByteArray(300, '\x11'));
    ASSERT_TRUE(Open());
    Port.SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitIdle());
    pumpEventsFor(50);
    EXPECT_TRUE(HartBytes.isEmpty());
    // Three reply bytes and 125 filler bytes make up the 128 that are kept.
    EXPECT_TRUE(Log.contains("ACK|2C 80 AC " + QString("11 ").repeated(125))) << qPrintable(Log.join('\n'));
    EXPECT_EQ(Port.GetFWVersionInStr(), "4.4");
}

TEST_F(ModemCommandChannelTest, ClosedPortIsReportedAndAutoOpenOpensAndClosesIt)
{
    // The refusal is complete when the call returns. The states go straight to Failed without Tx,
    // as nothing was written.
    Port.SendReadFwVersionCmdToModem();
    EXPECT_EQ(Errors, QList<E> { E::csErr_DevicePortNotOpen });
    EXPECT_TRUE(Log.contains("Err|No Port for send - Not open!"));
    EXPECT_EQ(States, (QList<S> { S::cmest_Failed, S::cmest_Idle }));
    EXPECT_TRUE(Modem.Requests().isEmpty());

    Errors.clear();
    Modem.Answer(ReadFW, FW44);
    // With both settings the command opens the port for itself and closes it when it is done.
    Port.SetCommandSendSettings({ TCommandSendSetting::CmdSendSet_OpenPortAutoIfNotOpen,
        TCommandSendSetting::CmdSendSet_ClosePortAutoAfterSendFinish });
    Port.SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Successes, QList<uint16_t> { 2 });
    EXPECT_FALSE(Port.GetConnected());

    // A port the user opened stays open.
    ASSERT_TRUE(Open());
    Port.SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitUntil([&] { return Successes.size() == 2; }));
    EXPECT_TRUE(Port.GetConnected());
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(ModemCommandChannelTest, AutoOpenServesTheCommandBeforeTheAfterOpenList)
{
    Modem.Answer(GetStatus, StatusOk);
    Modem.Answer(ReadFW, FW44);
    // Opening would normally start the list of firmware and status reads, but here the port is
    // opened on behalf of a command that is already waiting.
    Port.SetCommandSendSettings({ TCommandSendSetting::CmdSendSet_OpenPortAutoIfNotOpen,
        TCommandSendSetting::CmdSendSet_ReadFWVerAndStatusAfterOpen });
    Port.SendReadStatusCmdToModem();
    ASSERT_TRUE(WaitIdle());
    // Gives a list that was merely postponed the time to show itself.
    pumpEventsFor(TimeOut);
    EXPECT_EQ(Modem.Requests(), QList<QByteArray> { GetStatus });
    EXPECT_EQ(Successes, QList<uint16_t> { 1 });
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(ModemCommandChannelTest, PortFaultDuringACommandEndsItWithUnknownError)
{
    ASSERT_TRUE(Open());
    // No answer is scripted, so the command is certain to be waiting when the line breaks.
    Port.SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitUntil([&] { return Port.GetCommandEngineState() == S::cmest_Wait; }));
    CloseFarEnd();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Errors, QList<E> { E::csErr_UnknownError }) << qPrintable(Log.join('\n'));
    EXPECT_TRUE(Log.filter("Err|Exception Error: ComportMsg: ").size() == 1) << qPrintable(Log.join('\n'));
    EXPECT_EQ(States.mid(States.size() - 2), (QList<S> { S::cmest_Failed, S::cmest_Idle }));
    // Two time-outs long: a timer left running by the failed command would have fired and added a
    // second error.
    pumpEventsFor(2 * TimeOut);
    EXPECT_EQ(Errors.size(), 1); // no time-out follows
}

// --- Command lists ---

TEST_F(ModemCommandChannelTest, FirmwareAndStatusListOfAnOlderModemSendsTwoCommands)
{
    Modem.Answer(ReadFW, FW44);
    Modem.Answer(GetStatus, StatusOk);
    ASSERT_TRUE(Open());
    Port.SendReadFwVerAndStatusCmdToModem();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Modem.Requests(), (QList<QByteArray> { ReadFW, GetStatus }));
    // The list is announced with six items although only two reach this modem; steps that do not
    // suit firmware 4.4 are passed over without a request.
    EXPECT_EQ(ListStarts, QList<int> { 6 });
    EXPECT_EQ(ListEnds, QList<bool> { true });
    EXPECT_EQ(Successes, (QList<uint16_t> { 2, 1 }));
    // The line stayed with the command channel between the steps.
    EXPECT_EQ(States.count(S::cmest_Idle), 1);
    // Between steps the engine rests in IdleNextCmd, once after each of the two commands sent, and
    // reaches Idle only at the end of the list.
    EXPECT_EQ(States.count(S::cmest_IdleNextCmd), 2);
    EXPECT_EQ(Port.GetSimpleCmdItemsList()->Count(), 0);
}

TEST_F(ModemCommandChannelTest, FirmwareAndStatusListOfANewerModuleAlsoReadsNameAndType)
{
    const QByteArray name = "PN123*SN45678*LEVEL-SENSOR";
    const QByteArray type = "BLE-MODULE-TYPE1";
    // The version read in the first step decides about the later ones: after 7.3 the name and type
    // queries are sent too, which 4.4 does not get.
    Modem.Answer(ReadFW, FW73);
    Modem.Answer(GetStatus, StatusOk);
    Modem.Answer("AT+N?", name);
    Modem.Answer("AT+T?", type);
    ASSERT_TRUE(Open());
    Port.SendReadFwVerAndStatusCmdToModem();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Modem.Requests(), (QList<QByteArray> { ReadFW, GetStatus, "AT+N?", "AT+T?" }));
    EXPECT_EQ(ListEnds, QList<bool> { true });
    EXPECT_EQ(Port.GetBluetoothModuleAdditionalName(), QString::fromLatin1(name));
    EXPECT_EQ(Port.GetBTModulAdditionalConfigSettings()->GetBluetoothModulType(), QString::fromLatin1(type));
}

TEST_F(ModemCommandChannelTest, UnansweredStepLetsTheListGoOnAndEndUnsuccessfully)
{
    Modem.Answer(ReadFW, FW44);
    ASSERT_TRUE(Open());
    Port.SendReadFwVerAndStatusCmdToModem();
    ASSERT_TRUE(WaitIdle());
    // The status step has the usual four writes. Its failure does not stop the list but makes the
    // end result false.
    EXPECT_EQ(Modem.Requests(), (QList<QByteArray> { ReadFW, GetStatus, GetStatus, GetStatus, GetStatus }));
    EXPECT_EQ(ListEnds, QList<bool> { false });
    EXPECT_TRUE(Errors.isEmpty()); // inside a list a time-out is the step's result, not an error report
}

TEST_F(ModemCommandChannelTest, ErrorWordEndsTheListAtOnce)
{
    Modem.Answer(ReadFW, Hex("000101"));
    // The status request could be answered, so its absence below shows that the list was stopped
    // and did not merely fail.
    Modem.Answer(GetStatus, StatusOk);
    ASSERT_TRUE(Open());
    Port.SendReadFwVerAndStatusCmdToModem();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Modem.Requests(), QList<QByteArray> { ReadFW });
    EXPECT_EQ(Errors, QList<E> { E::csErr_DevAnsweredErrorSeeErrorCode });
    EXPECT_EQ(ListEnds, QList<bool> { false });
}

TEST_F(ModemCommandChannelTest, ListOnAClosedPortCannotStart)
{
    Port.SendReadFwVerAndStatusCmdToModem();
    EXPECT_EQ(Errors, (QList<E> { E::csErr_DevicePortNotOpen }));
    // The end is reported even though no step ran, so a user waiting for it is not left hanging.
    EXPECT_EQ(ListEnds, QList<bool> { false });
    EXPECT_FALSE(Port.IsDeviceBusy());
}

TEST_F(ModemCommandChannelTest, OpeningRunsTheFirmwareAndStatusListWhenAsked)
{
    Modem.Answer(ReadFW, FW44);
    Modem.Answer(GetStatus, StatusOk);
    Port.SetCommandSendSettings({ TCommandSendSetting::CmdSendSet_ReadFWVerAndStatusAfterOpen });
    // Nothing is sent by the test itself; WaitIdle holds on until the list started by the opening
    // has reported its first state.
    ASSERT_TRUE(Port.Open());
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Modem.Requests(), (QList<QByteArray> { ReadFW, GetStatus }));
    EXPECT_EQ(ListEnds, QList<bool> { true });
}

// --- Configuration and module operations ---

TEST_F(ModemCommandChannelTest, ModuleOnSendsTheConfigurationOnceEitherWay)
{
    // HART mode and the module on: configuration byte 05, sent with its check byte.
    const QByteArray configOn = Hex("0505");
    Modem.Answer(configOn, StatusOk);
    ASSERT_TRUE(Open());

    // With this setting a change of the configuration is what triggers sending, so a call that
    // changes nothing sends nothing.
    Port.SetCommandSendSettings({ TCommandSendSetting::CmdSendSet_SendImmediately });
    Port.SendBTModulOnCmdToModem();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Modem.Requests(), QList<QByteArray> { configOn });
    // The modem reported the module on: nothing changes, nothing is sent.
    Port.SendBTModulOnCmdToModem();
    pumpEventsFor(TimeOut);
    EXPECT_EQ(Modem.Requests().size(), 1);

    // Without the setting the call sends the configuration itself, even though the module is
    // already known to be on.
    Port.SetCommandSendSettings({});
    // Leftover states from the first command would let WaitIdle pass too soon.
    States.clear();
    Port.SendBTModulOnCmdToModem();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Modem.Requests(), (QList<QByteArray> { configOn, configOn }));
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(ModemCommandChannelTest, AllSettingsListAddsTheModuleNameOnlyWhenItChanged)
{
    const QByteArray configDefault = Hex("0101"); // HART mode, everything else off
    Modem.Answer(ReadFW, FW73);
    Modem.Answer(GetStatus, StatusOk);
    Modem.Answer(configDefault, Hex("010001"));
    Modem.Answer("AT+N=TANKMODEM\n", "OK");
    ASSERT_TRUE(Open());

    Port.SendAllSettingsWithBTMASettingsToModem(); // the module is not known yet
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Modem.Requests(), QList<QByteArray> { configDefault });
    EXPECT_EQ(ListStarts, QList<int> { 1 });

    // The module counts as present only after its firmware and status are known, so both are read
    // before the name is set.
    Port.SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitUntil([&] { return Successes.contains(2); }));
    Port.SendReadStatusCmdToModem();
    ASSERT_TRUE(WaitUntil([&] { return Successes.contains(1); }));
    ASSERT_TRUE(Port.IsBluetoothModulPresent());
    Port.SetBluetoothModuleAdditionalName("TANKMODEM");
    Port.SendAllSettingsWithBTMASettingsToModem();
    ASSERT_TRUE(WaitUntil([&] { return ListEnds.size() == 2; }));
    // The first three requests are the earlier configuration, the firmware read and the status
    // read. The configuration is still 01 although the modem reported 05: the list sends the
    // port's own settings, not the reported state.
    EXPECT_EQ(Modem.Requests().mid(3), (QList<QByteArray> { configDefault, "AT+N=TANKMODEM\n" }));
    EXPECT_EQ(ListEnds, (QList<bool> { true, true }));
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(ModemCommandChannelTest, ModuleCommandsNeedTheModuleAndUsbMode)
{
    ASSERT_TRUE(Open());
    Port.SendBTModulGetPSWCmdToModem(); // firmware not known: no module
    EXPECT_EQ(Errors, QList<E> { E::csErr_NotCompatibleDevice });
    Port.SendSwitchToBTSerialCommMode();
    EXPECT_EQ(Errors.size(), 2);
    EXPECT_TRUE(Log.contains("Err|Device type is not compatible OR Bluetooth module not present!"));

    // From here the refusal has another ground: these commands do not exist in Bluetooth mode, and
    // that is checked before the missing module is.
    Port.SetSendCommandThroughBluetooth(true);
    Port.SendResetCmdToModem();
    Port.SendBTModulGetPSWCmdToModem();
    EXPECT_EQ(Errors.mid(2),
        (QList<E> { E::csErr_ThisCmdNotImplementedThisCommMode, E::csErr_ThisCmdNotImplementedThisCommMode }));
    // Gives a request that was written in spite of the refusal time to reach the modem.
    pumpEventsFor(20);
    EXPECT_TRUE(Modem.Requests().isEmpty());
}

TEST_F(ModemCommandChannelTest, TurnOffClosesThePortAndReportsThePowerState)
{
    Modem.Answer("AT+MO", "OK");
    ASSERT_TRUE(Open());
    int turnedOff = 0;
    Port.OnModemTurnedOffSuccessfull = [&](TObject*) { ++turnedOff; };
    // The modem's OK is taken as the confirmation: the power state changes, the event fires once
    // and the port is closed, although no automatic closing was asked for.
    Port.SendTurnOffCmdToModem();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Modem.Requests(), QList<QByteArray> { "AT+MO" });
    EXPECT_EQ(turnedOff, 1);
    EXPECT_EQ(Port.GetModemPowerState(), TZEM908PowerState::ZEMPwState_PwShoutdown);
    EXPECT_FALSE(Port.GetConnected());
    EXPECT_EQ(Successes, QList<uint16_t> { 12 });
}

} // namespace
