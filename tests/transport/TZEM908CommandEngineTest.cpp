// The modem command engine end to end over bytes: the request each command sends, and what each reply
// does to the engine's state.

#include "transport/TZEM908CommandEngine.h"
#include "support/TestLogSink.h"

#include <gtest/gtest.h>

namespace {

using FE = TCommandEngineFrameError;
using CE = TCommandEngineCommError;
using MM = TZEM908ModemMode;
using SB = TZEM908SerIntfBaud;
using LP = TZEM908LPRSMode;
using BT = TZEM908BluetoothModulMode;
using CM = TZEM908CommunicationMode;

// Runs the modem command engine without a port: Send calls produce frames that the fixture
// collects in Sent, and Answer hands back reply bytes as if the modem had sent them. A reply
// carries no command number, so the engine reads it as the answer to the command it sent last, and
// each test must send before it answers. Over USB the engine speaks short binary frames and AT
// texts, through Bluetooth only AT texts. Replies update the configuration, the firmware version
// and the Bluetooth module settings, which the tests compare along with the number of change
// events. The last tests use the two settings classes alone, without an engine.
struct ModemEngineTest : ::testing::Test {
    TestLogSink Log;
    TZEM908CommandEngine Engine { nullptr };
    QList<QByteArray> Sent;
    int Changes = 0;

    ModemEngineTest()
    {
        Engine.OnLogMsg = LogToSink(Log);
        Engine.OnOutgoingFrameAssembledComplete = [this](TObject*, const QByteArray& Frame) { Sent << Frame; };
        Engine.OnChanged = [this](TObject*) { ++Changes; };
    }

    // Makes the engine believe the modem runs Version with status word Status, as if it had said so.
    void KnowFirmware(int Major, int Minor, uint8_t Status = 0x04)
    {
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(Engine.SendCMDReadFWVersion());
        // The version travels as one decimal number, 7.3 as 73, so Minor has to stay within 0 to
        // 9.
        const uint8_t data = static_cast<uint8_t>(Major * 10 + Minor);
        // The status takes the top three bits and the error the low five. Status 4 gives 80, with
        // the error bits at zero.
        const uint8_t es = static_cast<uint8_t>(Status << 5);
        QByteArray reply;
        // The third byte is the sum of the first two, cut to 8 bits: 49 and 80 give C9 for version
        // 7.3 with status 4.
        reply.append(char(data)).append(char(es)).append(char(data + es));
        ASSERT_TRUE(Engine.ExecuteProcessRecivedData(reply));
        // Drops the traces of this exchange, so that a test counts only its own frames and
        // changes.
        Sent.clear();
        Changes = 0;
    }

    bool Answer(const QByteArray& Reply) { return Engine.ExecuteProcessRecivedData(Reply); }
};

// One request and its expected frame. A Param of -1 gives no value; a configuration command then
// sends the current configuration unchanged, as command 3 does with 01 01. SentAs is not checked
// for refused commands.
struct RequestCase {
    int Cmd;
    int Param;
    const char* Frame; // AT frames as text, binary frames in hex; nullptr when refused
    int SentAs; // the command number the engine records
};

// Sends each case and compares the single frame it produced. The cases share one engine, so their
// order matters: a PIN set by one row is still stored for the next ones, which is why 1000000 and
// -5, no usable PINs, send 1234 again.
void CheckRequests(ModemEngineTest& f, const std::vector<RequestCase>& Cases)
{
    for (const RequestCase& c : Cases) {
        f.Sent.clear();
        const bool built = f.Engine.SendCmd(c.Cmd, c.Param);
        EXPECT_EQ(built, c.Frame != nullptr) << "command " << c.Cmd << " param " << c.Param;
        // A refused command must send nothing, and its null Frame must not reach the comparison
        // below.
        if (!c.Frame) {
            EXPECT_TRUE(f.Sent.isEmpty()) << "command " << c.Cmd;
            continue;
        }
        // Stops the helper on failure, which protects the access to the first element below.
        ASSERT_EQ(f.Sent.size(), 1) << "command " << c.Cmd;
        const QByteArray frame(c.Frame);
        // T is no hex digit, so a frame starting with AT cannot be mistaken for hex text.
        EXPECT_EQ(f.Sent[0], frame.startsWith("AT") ? frame : QByteArray::fromHex(frame))
            << "command " << c.Cmd << " param " << c.Param;
        EXPECT_EQ(f.Engine.GetLastTransmittedCmdNum(), c.SentAs) << "command " << c.Cmd;
    }
}

// With one data byte the byte sum equals that byte, hence the doubled values. Starting from 01,
// baud value 5 goes into the top three bits and gives A1, module on adds 04, RS only on adds 08,
// and loop power with RS adds 10. Sending does not alter the stored configuration: command 3 with
// -1 still sends 01 after command 3 with 1 sent 02.
TEST_F(ModemEngineTest, RequestsOverUSB)
{
    // Binary commands end in their byte sum; AT commands to the Bluetooth module carry no check byte.
    // Configuration commands send the current configuration (HART, 38400, RS only off, module off = 01)
    // with their one field changed.
    CheckRequests(*this,
        {
            { 0, -1, "0000", 0 },
            { 1, -1, "0404", 1 },
            { 2, -1, "0707", 2 },
            { 3, 1, "0202", 3 },
            { 3, -1, "0101", 3 },
            { 3, 2, nullptr, 0 },
            { 4, 5, "a1a1", 4 },
            { 4, 6, nullptr, 0 },
            { 5, 1, "0909", 5 },
            { 5, 0, "0101", 5 },
            { 6, 1, "1111", 6 },
            { 6, 7, "0101", 6 },
            { 7, 1, "0505", 7 },
            { 7, -1, "0101", 7 },
            { 8, -1, "0303", 8 },
            { 9, -1, "AT+N=", 9 },
            { 10, 1234, "AT+P=1234", 10 },
            { 10, 1000000, "AT+P=1234", 10 },
            { 10, -5, "AT+P=1234", 10 },
            { 11, -1, "AT+FB", 11 },
            { 12, -1, "AT+MO", 12 },
            { 13, -1, "AT+N?", 13 },
            { 14, -1, "AT+P?", 14 },
            { 15, -1, "AT+T?", 15 },
            { 101, -1, "AT+S?", 101 },
            { 206, -1, "AT+OF", 206 },
            { 108, -1, nullptr, 0 },
            { 255, -1, nullptr, 0 },
            { 42, -1, nullptr, 0 },
        });
    Sent.clear();
    ASSERT_TRUE(Engine.SendCompleteConfigSettings(
        MM::zemMMode_ServiceIntf, SB::zemServIntfBaudRate115200, BT::zemBTMode_On, LP::zemLPRSMode_LoopPowerOnRSOn));
    // 56 is made up of 40 for 115200 baud, 10 for loop power and RS on, 04 for the module on and
    // 02 for the service interface.
    EXPECT_EQ(Sent.back(), QByteArray::fromHex("5656"));
    EXPECT_EQ(Engine.GetLastTransmittedCmdNum(), 255);
    // A null configuration is refused rather than replaced by the current one.
    EXPECT_FALSE(Engine.SendCompleteConfigSettings(nullptr));
}

TEST_F(ModemEngineTest, RequestsThroughBluetoothAreATCommandsOnly)
{
    Engine.SetCommunicationModeState(CM::zemCommMode_BTSerialPort);
    EXPECT_TRUE(Sent.isEmpty()); // switching the module mode here is not a command
    EXPECT_EQ(Engine.GetConfigSettings()->GetBluetoothModuleMode(), BT::zemBTMode_On);
    // Commands that also exist in Bluetooth form are recorded under other numbers, such as 1 as
    // 101. AT+OF serves two commands, recorded as 205 and 206, so the number tells them apart
    // where the text cannot.
    CheckRequests(*this,
        {
            { 0, -1, nullptr, 0 },
            { 1, -1, "AT+S?", 101 },
            { 2, -1, "AT+V?", 102 },
            { 3, 0, nullptr, 0 },
            { 4, 0, nullptr, 0 },
            { 5, 1, "AT+RS", 105 },
            { 5, 0, "AT+OF", 205 },
            { 6, 1, "AT+LP", 106 },
            { 6, 0, "AT+OF", 206 },
            { 7, 1, nullptr, 0 },
            { 8, -1, nullptr, 0 },
            { 9, -1, nullptr, 0 },
            { 10, -1, nullptr, 0 },
            { 11, -1, nullptr, 0 },
            { 12, -1, "AT+MO", 112 },
            { 108, -1, "AT+SU", 108 },
        });
    // The whole configuration shrinks to its loop-power/RS part.
    Sent.clear();
    ASSERT_TRUE(Engine.SendCompleteConfigSettings(
        MM::zemMMode_HART, SB::zemServIntfBaudRate38400, BT::zemBTMode_On, LP::zemLPRSMode_LoopPowerOnRSOn));
    // Only the loop-power and RS setting has an AT command here; the other three values are not
    // sent.
    EXPECT_EQ(Sent.back(), QByteArray("AT+LP"));
}

TEST_F(ModemEngineTest, GoldenReplies)
{
    // Read firmware version: 07 07 answered by 2C 80 AC is version 4.4, error 0, status 4.
    ASSERT_TRUE(Engine.SendCMDReadFWVersion());
    EXPECT_EQ(Sent.back(), QByteArray::fromHex("0707"));
    EXPECT_TRUE(Answer(QByteArray::fromHex("2c80ac")));
    // 2C is 44, read as major 4 and minor 4.
    EXPECT_EQ(Engine.GetFWVersion(), (TZEM908FWVersion { 4, 4 }));
    EXPECT_EQ(FWVersionText(Engine.GetFWVersion()), QStringLiteral("4.4"));
    // 80 splits into status 4 in the top three bits and error 0 in the low five.
    EXPECT_EQ(Engine.GetErrorAndStatus(), (TCommandEngineErrStatus { 0, 4 }));
    EXPECT_EQ(Engine.GetLastFrameError(), FE::scfErr_None);
    EXPECT_EQ(Engine.GetLastReceivedCmdNum(), 2);
    EXPECT_EQ(Changes, 1);

    // A configuration reply to command 3: HART, module on, loop power and RS off, 38400.
    Engine.GetConfigSettings()->SetServiceInterfaceBaudSettings(SB::zemServIntfBaudRate921600);
    // The baud rate was moved to 921600 just before, so the reply's 38400 is a real change.
    ASSERT_TRUE(Engine.SendCmd(3, -1));
    Changes = 0;
    QStringList configChanges;
    // Both ways to listen are attached, an event link and the object's own handler; the link is
    // expected to run first.
    TBasePropetyHolderEventLink link(nullptr);
    link.SetOnChanged([&](TObject*) { configChanges << QStringLiteral("link"); });
    Engine.GetConfigSettings()->RegisterEventLink(&link);
    Engine.GetConfigSettings()->SetOnChanged([&](TObject*) { configChanges << QStringLiteral("own"); });
    // 05 is 01 for HART plus 04 for the module on; the top three bits are 0, which means 38400.
    EXPECT_TRUE(Answer(QByteArray::fromHex("050005")));
    const TZEM908ConfigValues expected { MM::zemMMode_HART, SB::zemServIntfBaudRate38400,
        LP::zemLPRSMode_LoopPowerOffRSOff, BT::zemBTMode_On };
    EXPECT_EQ(Engine.GetConfigSettings()->Values(), expected);
    EXPECT_EQ(configChanges, (QStringList { "link", "own" })); // one change for the whole byte
    // The link is local to this test while the configuration belongs to the fixture's engine, so
    // it must be taken off before it goes out of scope.
    Engine.GetConfigSettings()->UnregisterEventLink(&link);
    EXPECT_EQ(Changes, 1);

    // A wrong check byte: CRC error, frame error, and the handler does not run.
    Sent.clear();
    ASSERT_TRUE(Engine.SendCMDGetStatus());
    Changes = 0;
    // 0A and 00 add up to 0A, but the check byte says FF.
    EXPECT_FALSE(Answer(QByteArray::fromHex("0a00ff")));
    EXPECT_EQ(Engine.GetLastFrameError(), FE::scfErr_CRC);
    EXPECT_EQ(Engine.GetLastCommError(), CE::SCmErr_FRAMEERROR);
    // The rejected byte 0A must leave the configuration from the previous reply in place.
    EXPECT_EQ(Engine.GetConfigSettings()->Values(), expected);
    EXPECT_EQ(Changes, 0);
    EXPECT_TRUE(Log.Contains(QStringLiteral(
        "SUB_CMD|Processing... -> CommError: Frame error; FrameError: CRC Error (Calculated: 000A; Received: "
        "00FF); SendCmd: 1; ReceivedCmd: 1; Response error codes: 0, 0")));
    EXPECT_TRUE(Sent.size() == 1); // nothing sent back while processing
}

TEST_F(ModemEngineTest, BinaryReplyOutcomes)
{
    // One reply to one command, with the state expected afterwards. Module shows whether the byte
    // was taken as a configuration: 0D and 05 both contain the module bit 04, so On means it was
    // applied and Off means it was not.
    struct Case {
        int Cmd;
        const char* Reply;
        FE Frame;
        CE Comm;
        int Changes;
        TZEM908FWVersion Version;
        BT Module;
    } const cases[] = {
        // A non-zero error word is reported, not handled.
        { 1, "0d010e", FE::scfErr_None, CE::SCmErr_OK, 0, {}, BT::zemBTMode_Off },
        // Status: decoded always, reported as a change only with status bit 2 clear.
        { 1, "0d000d", FE::scfErr_None, CE::SCmErr_OK, 1, {}, BT::zemBTMode_On },
        { 1, "0d808d", FE::scfErr_None, CE::SCmErr_OK, 0, {}, BT::zemBTMode_On },
        // Firmware: only with status bit 2.
        { 2, "2c002c", FE::scfErr_None, CE::SCmErr_OK, 0, {}, BT::zemBTMode_Off },
        // Whole configuration: a version with status bit 2, else the configuration.
        { 255, "4880c8", FE::scfErr_None, CE::SCmErr_OK, 1, { 7, 2 }, BT::zemBTMode_Off },
        { 255, "050005", FE::scfErr_None, CE::SCmErr_OK, 1, {}, BT::zemBTMode_On },
        // Reset: a change only with status bit 1.
        { 0, "054045", FE::scfErr_None, CE::SCmErr_OK, 1, {}, BT::zemBTMode_On },
        // One byte too many is still handled; too few is a broken frame.
        { 255, "05000500", FE::scfErr_Length, CE::SCmErr_OK, 1, {}, BT::zemBTMode_On },
        { 255, "0500", FE::scfErr_InvalidFrame, CE::SCmErr_FRAMEERROR, 0, {}, BT::zemBTMode_Off },
        { 255, "", FE::scfErr_NoFrame, CE::SCmErr_FRAMEERROR, 0, {}, BT::zemBTMode_Off },
    };
    for (const Case& c : cases) {
        // Puts version and module mode back to their defaults; otherwise a value left by the
        // previous case could pass for a result of this one.
        Engine.Reset();
        Sent.clear();
        // SendCmd refuses number 255, so the whole configuration has to go out through its own
        // method.
        if (c.Cmd == 255)
            ASSERT_TRUE(Engine.SendCompleteConfigSettings());
        else
            ASSERT_TRUE(Engine.SendCmd(c.Cmd, -1));
        // Reset after sending, so that only changes caused by the reply are counted.
        Changes = 0;
        const QByteArray reply = QByteArray::fromHex(c.Reply);
        // Success follows the communication error alone: the reply with one byte too many returns
        // true although its frame error is scfErr_Length.
        EXPECT_EQ(Answer(reply), c.Comm == CE::SCmErr_OK) << c.Reply;
        EXPECT_EQ(Engine.GetLastFrameError(), c.Frame) << c.Reply;
        EXPECT_EQ(Engine.GetLastCommError(), c.Comm) << c.Reply;
        EXPECT_EQ(Changes, c.Changes) << c.Reply;
        EXPECT_EQ(Engine.GetFWVersion(), c.Version) << c.Reply;
        EXPECT_EQ(Engine.GetConfigSettings()->GetBluetoothModuleMode(), c.Module) << c.Reply;
        EXPECT_EQ(Sent.size(), 1) << c.Reply; // a reply never makes the engine send
    }
}

TEST_F(ModemEngineTest, SwitchToBluetoothSerialMode)
{
    ASSERT_TRUE(Engine.SendCMDSwitchToBTSerialCommMode());
    // 05 has the module bit set and its status is 0, so the engine moves to the Bluetooth port and
    // reports one change.
    EXPECT_TRUE(Answer(QByteArray::fromHex("050005")));
    EXPECT_EQ(Engine.GetCommunicationMode(), CM::zemCommMode_BTSerialPort);
    EXPECT_EQ(Changes, 1);
    // Status bit 2 set: no switch.
    Engine.Reset();
    ASSERT_TRUE(Engine.SendCMDSwitchToBTSerialCommMode());
    // The same configuration byte with status 4: the reply is accepted, yet the mode stays USB.
    EXPECT_TRUE(Answer(QByteArray::fromHex("058085")));
    EXPECT_EQ(Engine.GetCommunicationMode(), CM::zemCommMode_USBSerialPort);
    // Back to USB through Bluetooth.
    Engine.SetCommunicationModeState(CM::zemCommMode_BTSerialPort);
    ASSERT_TRUE(Engine.SendCMDSwitchToUsbSerialCommMode());
    // In Bluetooth mode the answer is the text OK, without a check byte.
    EXPECT_TRUE(Answer("OK"));
    EXPECT_EQ(Engine.GetCommunicationMode(), CM::zemCommMode_USBSerialPort);
}

TEST_F(ModemEngineTest, BluetoothModuleTextReplies)
{
    // An older module: names of up to 10 characters, PINs of 4.
    ASSERT_TRUE(Engine.SendCMDGetBTModuleName());
    // The reply has 12 characters, of which the first 10 are kept. The excess is noted as a length
    // error, but the reply still counts as handled.
    EXPECT_TRUE(Answer("Tank-North-7"));
    EXPECT_EQ(Engine.GetLastFrameError(), FE::scfErr_Length);
    EXPECT_EQ(Engine.GetBTModulAdditionalSettings()->GetBTModulAdditionalName(), QStringLiteral("Tank-North"));
    // A name read from the module is not a pending edit.
    EXPECT_FALSE(Engine.GetBTModulAdditionalSettings()->IsChanged());
    // For an older module the full name is the fixed prefix followed by the additional name.
    EXPECT_EQ(Engine.GetBTModulAdditionalSettings()->BTModulName(), QStringLiteral("ZEM908-BTTank-North"));
    ASSERT_TRUE(Engine.SendCMDGetBTModulePSW());
    // The line end is not part of the stored PIN.
    EXPECT_TRUE(Answer(QByteArray("1234\r\n")));
    EXPECT_EQ(Engine.GetBTModulAdditionalSettings()->GetPINCode(), QStringLiteral("1234"));
    ASSERT_TRUE(Engine.SendCMDGetBTModuleType());
    EXPECT_TRUE(Answer("ER"));
    // ER is a valid reply, so Answer returns true and the refusal shows only in the error word.
    EXPECT_EQ(Engine.GetErrorAndStatus().Error, 0x8000);

    // A newer module (firmware 7.3): 26 characters; a reply shorter than 25 bytes gives an empty name.
    KnowFirmware(7, 3);
    ASSERT_TRUE(Engine.IsBLEModulNewCmdType());
    const QByteArray longName("P123-AB*0012345*Levra Tank North Side\n");
    ASSERT_TRUE(Engine.SendCMDGetBTModuleName());
    EXPECT_TRUE(Answer(longName));
    // Two fields of 8 characters, asterisks included, and the 10 of Levra Tank make up the 26.
    EXPECT_EQ(Engine.GetBTModulAdditionalSettings()->GetBTModulAdditionalName(),
        QStringLiteral("P123-AB*0012345*Levra Tank"));
    // A newer module carries the whole name itself, so no prefix is added.
    EXPECT_EQ(Engine.GetBTModulAdditionalSettings()->BTModulName(), QStringLiteral("P123-AB*0012345*Levra Tank"));
    EXPECT_EQ(Engine.GetBTModulAdditionalSettings()->GetSerialNumberStr(), QStringLiteral("0012345"));
    ASSERT_TRUE(Engine.SendCMDGetBTModuleName());
    // This reply has only 19 bytes. It is accepted, but it replaces the stored name with an empty
    // one.
    EXPECT_TRUE(Answer("P123-AB*0012345*Lev"));
    EXPECT_EQ(Engine.GetBTModulAdditionalSettings()->GetBTModulAdditionalName(), QString());

    // One character is no reply a handler can read.
    ASSERT_TRUE(Engine.SendCMDGetBTModuleType());
    EXPECT_FALSE(Answer("O"));
    // A text that is too short is reported as a slave error, not as a frame error.
    EXPECT_EQ(Engine.GetLastCommError(), CE::SCmErr_SLAVEERROR);
}

TEST_F(ModemEngineTest, NewerModuleTestFollowsFirmwareAndStatus)
{
    // The helper runs several times on one engine, each version replacing the one before. At 7.2
    // status bit 0 decides the result; 7.1 fails even with that bit clear, and 8.0 passes even
    // with it set.
    KnowFirmware(7, 2, 0x04);
    EXPECT_TRUE(Engine.IsBLEModulNewCmdType());
    KnowFirmware(7, 2, 0x05); // status bit 0 set
    EXPECT_FALSE(Engine.IsBLEModulNewCmdType());
    KnowFirmware(7, 1);
    EXPECT_FALSE(Engine.IsBLEModulNewCmdType());
    KnowFirmware(8, 0, 0x05);
    EXPECT_TRUE(Engine.IsBLEModulNewCmdType());
}

TEST_F(ModemEngineTest, SettingTheModuleNameAndPIN)
{
    // No firmware version is known yet, so the rules of the older module apply: 10 characters and
    // no line end.
    ASSERT_TRUE(Engine.SendCMDSetBTModuleName(QStringLiteral("Tank North Side")));
    EXPECT_EQ(Sent.back(), QByteArray("AT+N=Tank North"));
    KnowFirmware(7, 3);
    ASSERT_TRUE(Engine.SendCMDSetBTModuleName(QStringLiteral("P123-AB*0012345*Levra Tank North Side")));
    // The newer module gets up to 26 characters followed by a line feed that ends the command.
    EXPECT_EQ(Sent.back(), QByteArray("AT+N=P123-AB*0012345*Levra Tank\n"));
    // A line feed inside the name would start a second command.
    Sent.clear();
    EXPECT_FALSE(Engine.SendCMDSetBTModuleName(QStringLiteral("x\nAT+P=0000")));
    EXPECT_TRUE(Sent.isEmpty());

    Engine.GetBTModulAdditionalSettings()->SetBTModulAdditionalName(QStringLiteral("A*B*C"));
    ASSERT_TRUE(Engine.GetBTModulAdditionalSettings()->IsChanged());
    ASSERT_TRUE(Engine.SendCmd(9, -1));
    // Once the module has confirmed the name, it no longer counts as changed.
    EXPECT_TRUE(Answer("OK"));
    EXPECT_FALSE(Engine.GetBTModulAdditionalSettings()->IsChanged());

    // Seven characters are refused before anything is stored or sent.
    Sent.clear();
    EXPECT_FALSE(Engine.SendCMDSetBTModulePSW(QStringLiteral("1234567")));
    EXPECT_TRUE(Sent.isEmpty());
    // The refused PIN has not replaced the default one.
    EXPECT_EQ(Engine.GetBTModulAdditionalSettings()->GetPINCode(), QStringLiteral("8527"));
    ASSERT_TRUE(Engine.SendCMDSetBTModulePSW(QStringLiteral("654321")));
    // The new PIN is stored when the command is sent, before any reply. The ER that follows does
    // not take it back, as the repeated command shows.
    EXPECT_EQ(Engine.GetBTModulAdditionalSettings()->GetPINCode(), QStringLiteral("654321"));
    EXPECT_EQ(Sent.back(), QByteArray("AT+P=654321"));
    EXPECT_TRUE(Answer("ER"));
    EXPECT_EQ(Engine.GetErrorAndStatus().Error, 0x8000);
    // SendCmd(10, 1000000) sends the stored PIN.
    ASSERT_TRUE(Engine.SendCmd(10, 1000000));
    EXPECT_EQ(Sent.back(), QByteArray("AT+P=654321"));
}

TEST_F(ModemEngineTest, BluetoothSearchAndTurnOff)
{
    ASSERT_TRUE(Engine.SendCMDFindBTModem());
    // The search has two stages. OK only confirms that it has started, and the engine then waits
    // under number 111 for a second reply that says whether a modem was found.
    EXPECT_TRUE(Answer("OK"));
    // The greeting comes later as the reply of command 111; nothing is sent for it.
    EXPECT_EQ(Engine.GetLastTransmittedCmdNum(), 111);
    EXPECT_EQ(Sent.size(), 1);
    EXPECT_TRUE(Answer("HI"));
    EXPECT_TRUE(Engine.GetFindModemBTSuccessed());
    ASSERT_TRUE(Engine.SendCMDFindBTModem());
    // A new search clears the earlier success at once, before any reply arrives.
    EXPECT_FALSE(Engine.GetFindModemBTSuccessed());
    EXPECT_TRUE(Answer("OK"));
    EXPECT_TRUE(Answer("NO"));
    EXPECT_FALSE(Engine.GetFindModemBTSuccessed());
    // NO in the second stage is handled as a refusal, with the same error word as ER.
    EXPECT_EQ(Engine.GetErrorAndStatus().Error, 0x8000);

    ASSERT_TRUE(Engine.SendCMDModemTurnOff());
    EXPECT_TRUE(Answer("OK"));
    EXPECT_TRUE(Engine.GetModemTurnOffSuccesfulled());
    // Any other answered command means the modem is on after all.
    ASSERT_TRUE(Engine.SendCMDGetStatus());
    EXPECT_TRUE(Answer(QByteArray::fromHex("010001")));
    EXPECT_FALSE(Engine.GetModemTurnOffSuccesfulled());
}

TEST_F(ModemEngineTest, BluetoothStatusAndVersion)
{
    Engine.SetCommunicationModeState(CM::zemCommMode_BTSerialPort);
    ASSERT_TRUE(Engine.SendCMDGetStatus());
    // Through Bluetooth the status is a text; LP stands for loop power and RS both on.
    EXPECT_TRUE(Answer("LP"));
    EXPECT_EQ(Engine.GetConfigSettings()->GetLPRSSettings(), LP::zemLPRSMode_LoopPowerOnRSOn);
    ASSERT_TRUE(Engine.SendCMDReadFWVersion());
    // Two digits give major and minor, here 7 and 3.
    EXPECT_TRUE(Answer("73"));
    EXPECT_EQ(Engine.GetFWVersion(), (TZEM908FWVersion { 7, 3 }));
    ASSERT_TRUE(Engine.SendCMDReadFWVersion());
    // The reply is rejected and the version read before is kept.
    EXPECT_FALSE(Answer("ER")); // not a version
    EXPECT_EQ(Engine.GetFWVersion(), (TZEM908FWVersion { 7, 3 }));
    ASSERT_TRUE(Engine.SendCMDSetModemLPRSSettings(LP::zemLPRSMode_RSOnlyOff));
    EXPECT_TRUE(Answer("OK"));
    // OK carries no value, so the engine applies the setting it had requested.
    EXPECT_EQ(Engine.GetConfigSettings()->GetLPRSSettings(), LP::zemLPRSMode_RSOnlyOff);
    // One status request, two version requests and one setting make four.
    EXPECT_EQ(Sent.size(), 4); // one frame per command: the replies changed settings without sending
}

TEST_F(ModemEngineTest, ConfigurationChangesAreSentUnlessAReplyMadeThem)
{
    TZEM908CmdEConfigSettings* config = Engine.GetConfigSettings();
    // Outside reply processing a setter on the configuration sends the matching command by itself.
    config->SetOperatingMode(MM::zemMMode_ServiceIntf);
    ASSERT_EQ(Sent.size(), 1);
    EXPECT_EQ(Sent.back(), QByteArray::fromHex("0202"));
    config->SetOperatingMode(MM::zemMMode_ServiceIntf); // unchanged, sent all the same
    EXPECT_EQ(Sent.size(), 2);
    // Four values set together go out as one frame: 20 for 57600 baud, 08 for RS only on, 04 for
    // the module on and 01 for HART give 2D.
    config->SetValues({ MM::zemMMode_HART, SB::zemServIntfBaudRate57600, LP::zemLPRSMode_RSOnlyOn, BT::zemBTMode_On });
    ASSERT_EQ(Sent.size(), 3);
    EXPECT_EQ(Sent.back(), QByteArray::fromHex("2d2d"));

    // Builders refuse while a reply is processed, also from a listener.
    bool builtInside = true;
    // Replaces the counting handler of the fixture. The flag starts as true, so finding it false
    // proves both that the listener ran and that its request was refused.
    Engine.OnChanged = [&](TObject*) { builtInside = Engine.SendCMDGetStatus(); };
    ASSERT_TRUE(Engine.SendCMDGetStatus());
    EXPECT_TRUE(Answer(QByteArray::fromHex("010001")));
    EXPECT_FALSE(builtInside);
    EXPECT_FALSE(Engine.GetProcessingProgress());
    // Three configuration frames and one status request; the refused request added none.
    EXPECT_EQ(Sent.size(), 4);
}

TEST(TZEM908SettingsTest, ConfigurationBracketCopyAndCompare)
{
    TZEM908CmdEConfigSettings a, b;
    int changes = 0, begins = 0, ends = 0;
    a.SetOnChanged([&](TObject*) { ++changes; });
    a.SetOnBeginUpdate([&](TObject*) { ++begins; });
    a.SetOnEndUpdate([&](TObject*) { ++ends; });
    // The bracket is opened twice, so the first EndUpdate only closes the inner level and must not
    // notify.
    a.BeginUpdate();
    a.BeginUpdate();
    a.SetLPRSSettings(LP::zemLPRSMode_LoopPowerOnRSOn);
    a.SetServiceInterfaceBaudSettings(SB::zemServIntfBaudRate230400);
    a.EndUpdate();
    EXPECT_EQ(changes, 0);
    a.EndUpdate();
    // Two settings changed inside the bracket, yet the outermost EndUpdate reports them as one
    // change; begin and end events also fire just once.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    // An EndUpdate without a matching BeginUpdate is ignored.
    a.EndUpdate();
    EXPECT_EQ(ends, 1);
    // Storing the value already held does not notify.
    a.SetLPRSSettings(LP::zemLPRSMode_LoopPowerOnRSOn);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(nullptr));
    int bChanges = 0;
    b.SetOnChanged([&](TObject*) { ++bChanges; });
    // Assign copies the values without calling the change handler of the target.
    b.Assign(&a);
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_EQ(bChanges, 0);
    a.Init();
    EXPECT_EQ(a.Values(), TZEM908ConfigValues {});
}

TEST(TZEM908SettingsTest, ModuleSettingsNameFieldsAndCompare)
{
    TZEM908BTModulAdditionalSettings a, b;
    int changes = 0;
    a.SetOnChanged([&](TObject*) { ++changes; });
    EXPECT_EQ(a.GetPINCode(), QStringLiteral("8527"));
    a.SetBTModulAdditionalName(QStringLiteral("P123-AB*0012345*Tank"));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(a.IsChanged());
    // The two asterisks split the name into part number, serial number and free name.
    EXPECT_EQ(a.GetPartNumberTypeCodeStr(), QStringLiteral("P123-AB"));
    EXPECT_EQ(a.GetSerialNumberStr(), QStringLiteral("0012345"));
    EXPECT_EQ(a.BLENameStr(), QStringLiteral("Tank"));
    // The free name is already Tank, so nothing changes.
    a.SetBLENameStr(QStringLiteral("Tank"));
    EXPECT_EQ(changes, 1);
    a.SetBLENameStr(QStringLiteral("Well 2"));
    // Only the part behind the second asterisk is replaced; the first two fields stay as they
    // were.
    EXPECT_EQ(a.GetBTModulAdditionalName(), QStringLiteral("P123-AB*0012345*Well 2"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(a.BTModulName(), QStringLiteral("ZEM908-BTP123-AB*0012345*Well 2")); // no engine: old name

    a.BeginUpdate();
    a.SetPINCode(QStringLiteral("0000"));
    a.SetBluetoothModulType(QStringLiteral("BLE"));
    // Both edits are held back until the bracket closes and then count as a single change, from 2
    // to 3.
    EXPECT_EQ(changes, 2);
    a.EndUpdate();
    EXPECT_EQ(changes, 3);

    b.Assign(&a);
    EXPECT_TRUE(a.IsEqual(&b));
    b.SetBluetoothModulType(QStringLiteral("other"));
    EXPECT_TRUE(a.IsEqual(&b)); // the type is not compared
    b.SetPINCode(QStringLiteral("1111"));
    EXPECT_FALSE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(nullptr));
    // Init brings back the default PIN and clears the changed mark that the name had set.
    a.Init();
    EXPECT_EQ(a.GetPINCode(), QStringLiteral("8527"));
    EXPECT_FALSE(a.IsChanged());
}

} // namespace
