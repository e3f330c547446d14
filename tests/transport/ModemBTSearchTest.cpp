// The modem port's Bluetooth serial port search and serial mode switch, with a scripted ZEM908 on a
// pseudo-terminal as the USB line and a second pseudo-terminal as the Bluetooth serial port under test.

#include "support/FakeZEM908Modem.h"
#include "support/HexBytes.h"

#include "platform/EventLoop.h"
#include "support/PtyPair.h"
#include "support/WaitUntil.h"
#include "transport/TCommandEComportSettings.h"
#include "transport/TSLComportSettings.h"
#include "transport/TZEM908ComPort.h"
#include "transport/TZEM908CommandEngine.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using E = TCommandSendError;
using T = TTempZEMPortState;

const QByteArray ReadFW = Hex("0707");
const QByteArray GetStatus = Hex("0404");
const QByteArray FW44 = Hex("2C80AC"); // a module that speaks the serial profile
const QByteArray FW73 = Hex("4980C9"); // a BLE-type module
const QByteArray StatusModuleOn = Hex("050005");
const QByteArray StatusModuleOff = Hex("010001");
const QByteArray ModuleOn = Hex("0505");
const QByteArray ModuleOff = Hex("0101");

struct FindEnd {
    bool Found;
    QString PortName;
    bool operator==(const FindEnd&) const = default;
};

class ModemBTSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Usb.IsOpen());
        ASSERT_TRUE(Bt.IsOpen());
        Port.SetPort(Usb.SlavePath());
        Port.SetCommandTimeoutTime(60);
        Port.SetCommandGapTime(30);
        Port.OnCommandEngineError = [this](TObject*, TCommandSendError Error) { Errors << Error; };
        Port.OnFindBTModemEnd = [this](TObject*, bool Found, const QString& Name) { Ends << FindEnd { Found, Name }; };
        Port.OnSerialCommModeChange = [this](TObject*, bool Done, const QString& Name) {
            ModeChanges << FindEnd { Done, Name };
            PortEvents << "ModeChange";
        };
        Port.OnLogMsg = [this](TObject*, const QString& Class, const QString& Text, TLogClassType) {
            Log << Class + QLatin1Char('|') + Text;
        };
        Port.OnBeforeOpen = [this](TObject*) { PortEvents << "BeforeOpen"; };
        Port.OnAfterOpen = [this](TObject*) { PortEvents << "AfterOpen"; };
        Port.OnBeforeClose = [this](TObject*) { PortEvents << "BeforeClose"; };
        Port.OnAfterClose = [this](TObject*) { PortEvents << "AfterClose"; };
        Port.OnOpenedSuccesfull = [this](TObject*, bool Success) { PortEvents << (Success ? "Opened" : "NotOpened"); };
        Modem.Answer(ReadFW, FW44);
        Modem.Answer(ModuleOn, StatusModuleOn);
        Modem.Answer(ModuleOff, StatusModuleOff);
        Modem.Answer("AT+FB", "OK");
    }

    // The module greets on its Bluetooth port each time "AT+FB" reaches the modem.
    void GreetOnBluetooth()
    {
        Modem.Answer("AT+FB", FakeModemAnswer { "OK", 20 });
        Greeting = true;
    }

    bool WaitSearchEnd(int Ms)
    {
        return WaitUntil(
            [&] {
                if (Greeting && Modem.Requests().count("AT+FB") > Greeted) {
                    ++Greeted;
                    Bt.Write("HI");
                }
                return !Ends.isEmpty() && !Port.IsDeviceBusy();
            },
            Ms);
    }

    PtyPair Usb;
    PtyPair Bt;
    FakeZEM908Modem Modem { Usb };
    TZEM908ComPort Port { nullptr };
    QList<TCommandSendError> Errors;
    QList<FindEnd> Ends;
    QList<FindEnd> ModeChanges;
    QStringList Log;
    QStringList PortEvents;
    bool Greeting = false;
    int Greeted = 0;
};

TEST_F(ModemBTSearchTest, ModuleAlreadyOnGreetsAndIsLeftOn)
{
    Modem.Answer(GetStatus, StatusModuleOn);
    GreetOnBluetooth();
    ASSERT_TRUE(Port.Open());
    ASSERT_TRUE(Port.SendFindBTModulCmdToModem(Bt.SlavePath()));
    ASSERT_TRUE(WaitSearchEnd(5000)) << qPrintable(Log.join('\n'));
    EXPECT_EQ(Modem.Requests(), (QList<QByteArray> { GetStatus, ReadFW, "AT+FB" }));
    EXPECT_EQ(Ends, (QList<FindEnd> { FindEnd { true, Bt.SlavePath() } }));
    EXPECT_TRUE(Port.GetModeBTFindSuccessfull());
    EXPECT_EQ(Port.GetTempZEMPortState(), T::TZEMst_Idle);
    EXPECT_EQ(Port.GetTempZEMPort(), nullptr);
    EXPECT_TRUE(Errors.isEmpty());
    // The temporary port's opening is announced as an opening of this modem's port.
    EXPECT_EQ(PortEvents, (QStringList { "BeforeOpen", "AfterOpen", "BeforeOpen", "Opened" }));
}

TEST_F(ModemBTSearchTest, ModuleOffIsSwitchedOnForTheSearchAndOffAfter)
{
    Modem.Answer(GetStatus, StatusModuleOff);
    GreetOnBluetooth();
    ASSERT_TRUE(Port.Open());
    ASSERT_TRUE(Port.SendFindBTModulCmdToModem(Bt.SlavePath()));
    ASSERT_TRUE(WaitSearchEnd(5000)) << qPrintable(Log.join('\n'));
    EXPECT_EQ(Modem.Requests(), (QList<QByteArray> { GetStatus, ReadFW, ModuleOn, "AT+FB", ModuleOff }));
    EXPECT_EQ(Ends, (QList<FindEnd> { FindEnd { true, Bt.SlavePath() } }));
}

// A Bluetooth port of another device: the modem confirms "AT+FB" but nothing arrives; three tries in all.
TEST_F(ModemBTSearchTest, SilentBluetoothPortIsTriedThreeTimesAndNotFound)
{
    Modem.Answer(GetStatus, StatusModuleOff);
    ASSERT_TRUE(Port.Open());
    ASSERT_TRUE(Port.SendFindBTModulCmdToModem(Bt.SlavePath()));
    // A second search while this one runs is refused.
    EXPECT_FALSE(Port.SendFindBTModulCmdToModem(Bt.SlavePath()));
    EXPECT_EQ(Errors, QList<E> { E::csErr_DeviceBusy });
    ASSERT_TRUE(WaitSearchEnd(8000)) << qPrintable(Log.join('\n'));
    EXPECT_EQ(
        Modem.Requests(), (QList<QByteArray> { GetStatus, ReadFW, ModuleOn, "AT+FB", "AT+FB", "AT+FB", ModuleOff }));
    EXPECT_EQ(Ends, (QList<FindEnd> { FindEnd { false, Bt.SlavePath() } }));
    EXPECT_FALSE(Port.GetModeBTFindSuccessfull());
    EXPECT_TRUE(Log.contains("Err|No answer @ BT!"));
    EXPECT_EQ(Port.GetTempZEMPort(), nullptr);
}

TEST_F(ModemBTSearchTest, VanishedBluetoothPortEndsTheSearchAsNotFound)
{
    Modem.Answer(GetStatus, StatusModuleOn);
    const QString gone = QStringLiteral("/dev/levra-no-such-rfcomm");
    ASSERT_TRUE(Port.Open());
    ASSERT_TRUE(Port.SendFindBTModulCmdToModem(gone));
    ASSERT_TRUE(WaitSearchEnd(3000)) << qPrintable(Log.join('\n'));
    EXPECT_EQ(Modem.Requests(), (QList<QByteArray> { GetStatus, ReadFW }));
    EXPECT_EQ(Ends, (QList<FindEnd> { FindEnd { false, gone } }));
    EXPECT_TRUE(Log.contains("Err|\"Temporary\" port open error. (" + gone + ")"));
    EXPECT_EQ(PortEvents.mid(2), (QStringList { "BeforeOpen", "NotOpened" }));
}

TEST_F(ModemBTSearchTest, SearchIsRefusedWhereItCannotRun)
{
    // In Bluetooth serial mode: false, nothing reported.
    Port.SetDevSubTypeID(2000);
    EXPECT_FALSE(Port.SendFindBTModulCmdToModem(Bt.SlavePath()));
    EXPECT_TRUE(Errors.isEmpty());
    // A BLE-type modem.
    Port.SetDevSubTypeID(2001);
    EXPECT_FALSE(Port.SendFindBTModulCmdToModem(Bt.SlavePath()));
    EXPECT_EQ(Errors, QList<E> { E::csErr_NotCompatibleDevice });
    EXPECT_TRUE(Modem.Requests().isEmpty());
}

TEST_F(ModemBTSearchTest, SwitchIsIgnoredWhereItCannotRun)
{
    Port.SendSwitchToBTSerialCommModeWithBTPortPTest(QString());
    Port.SetDevSubTypeID(2001);
    Port.SendSwitchToBTSerialCommModeWithBTPortPTest(Bt.SlavePath());
    Port.SetDevSubTypeID(2000);
    Port.SendSwitchToBTSerialCommModeWithBTPortPTest(Bt.SlavePath());
    pumpEventsFor(100);
    EXPECT_TRUE(Modem.Requests().isEmpty());
    EXPECT_TRUE(ModeChanges.isEmpty());
    EXPECT_FALSE(Port.IsDeviceBusy());
}

TEST_F(ModemBTSearchTest, SwitchMovesThePortToTheBluetoothName)
{
    Modem.Answer(GetStatus, StatusModuleOn);
    Modem.Answer(Hex("0303"), StatusModuleOn);
    ASSERT_TRUE(Port.Open());
    Port.SendSwitchToBTSerialCommModeWithBTPortPTest(Bt.SlavePath());
    ASSERT_TRUE(WaitUntil([&] { return !ModeChanges.isEmpty() && !Port.IsDeviceBusy(); }, 5000))
        << qPrintable(Log.join('\n'));
    EXPECT_EQ(Modem.Requests(), (QList<QByteArray> { GetStatus, ReadFW, Hex("0303") }));
    EXPECT_EQ(ModeChanges, (QList<FindEnd> { FindEnd { true, Bt.SlavePath() } }));
    EXPECT_EQ(Port.GetCommunicationMode(), TZEM908CommunicationMode::zemCommMode_BTSerialPort);
    EXPECT_EQ(Port.GetPort(), Bt.SlavePath());
    EXPECT_TRUE(Port.GetConnected());
}

// The modem goes from USB to its Bluetooth serial port with command 8 and back with "AT+SU": each time the
// link it leaves ends for the port's users, and the line settings of the new mode are in force afterwards
// (not put back to those of the mode that was left when the command ends).
TEST_F(ModemBTSearchTest, SerialModeSwitchesBothWays)
{
    FakeZEM908Modem btModem { Bt };
    btModem.Answer("AT+SU", "OK");
    Modem.Answer(Hex("0303"), StatusModuleOn);
    Port.GetUserComPortSettings()->SetBaudRate(TBaudRate::br1200);
    Port.GetCommandEngineComPortSettings()->SetBaudRate(TBaudRate::br38400);
    TCommandEComportSettings* bt = Port.GetCommandEngineBTComPortSettings();
    bt->SetBaudRate(TBaudRate::br9600);
    bt->SetPort(Bt.SlavePath());
    ASSERT_TRUE(Port.Open());
    Port.SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitUntil([&] { return !Port.IsDeviceBusy(); }, 3000));
    ASSERT_TRUE(Port.IsBluetoothModulPresent());

    PortEvents.clear();
    Port.SendSwitchToBTSerialCommMode();
    ASSERT_TRUE(WaitUntil([&] { return Modem.Requests().contains(Hex("0303")) && !Port.IsDeviceBusy(); }, 3000))
        << qPrintable(Log.join('\n'));
    EXPECT_EQ(Port.GetCommunicationMode(), TZEM908CommunicationMode::zemCommMode_BTSerialPort);
    // The USB link ends for the users, then the port moves to the Bluetooth settings' name.
    EXPECT_EQ(PortEvents,
        (QStringList { "BeforeClose", "AfterClose", "BeforeClose", "AfterClose", "BeforeOpen", "AfterOpen" }));
    EXPECT_EQ(Port.GetPort(), Bt.SlavePath());
    EXPECT_TRUE(Port.GetConnected());
    EXPECT_EQ(Port.GetBaudRate(), TBaudRate::br9600);
    EXPECT_TRUE(Port.GetSendCommandThroughBluetooth());

    PortEvents.clear();
    Port.SendSwitchToUsbSerialCommMode();
    ASSERT_TRUE(WaitUntil([&] { return !ModeChanges.isEmpty() && !Port.IsDeviceBusy(); }, 3000))
        << qPrintable(Log.join('\n'));
    EXPECT_EQ(btModem.Requests(), QList<QByteArray> { "AT+SU" });
    EXPECT_EQ(Port.GetCommunicationMode(), TZEM908CommunicationMode::zemCommMode_USBSerialPort);
    // The Bluetooth link is closed, then the user hears of the switch; the port waits on the USB name with
    // the user's line settings.
    EXPECT_EQ(PortEvents, (QStringList { "BeforeClose", "AfterClose", "ModeChange" }));
    EXPECT_EQ(ModeChanges, (QList<FindEnd> { FindEnd { true, Usb.SlavePath() } }));
    EXPECT_FALSE(Port.GetConnected());
    EXPECT_EQ(Port.GetPort(), Usb.SlavePath());
    EXPECT_EQ(Port.GetBaudRate(), TBaudRate::br1200);
    EXPECT_FALSE(Port.GetSendCommandThroughBluetooth());
    EXPECT_TRUE(Errors.isEmpty());

    // Commands go over USB again.
    ASSERT_TRUE(Port.Open());
    Port.SendReadFwVersionCmdToModem();
    ASSERT_TRUE(WaitUntil([&] { return Modem.Requests().count(ReadFW) == 2 && !Port.IsDeviceBusy(); }, 3000));
}

// A modem listed on its Bluetooth serial port is commanded there: "AT+SU" goes out on that port.
TEST_F(ModemBTSearchTest, ModemListedOnItsBluetoothPortSwitchesBackToUsb)
{
    FakeZEM908Modem btModem { Bt };
    btModem.Answer("AT+SU", "OK");
    Port.SetDevSubTypeID(2000);
    Port.SetPort(Bt.SlavePath());
    Port.GetUserComPortSettings()->SetPort(Usb.SlavePath());
    ASSERT_TRUE(Port.Open());
    Port.SendSwitchToUsbSerialCommMode();
    ASSERT_TRUE(WaitUntil([&] { return !ModeChanges.isEmpty() && !Port.IsDeviceBusy(); }, 3000))
        << qPrintable(Log.join('\n'));
    EXPECT_EQ(btModem.Requests(), QList<QByteArray> { "AT+SU" });
    EXPECT_EQ(ModeChanges, (QList<FindEnd> { FindEnd { true, Usb.SlavePath() } }));
    EXPECT_FALSE(Port.GetConnected());
    EXPECT_EQ(Port.GetPort(), Usb.SlavePath());
}

} // namespace
