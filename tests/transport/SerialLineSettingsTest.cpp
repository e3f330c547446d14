// Line-settings sets: change notification discipline, loading from and applying to a port, copying, and
// the translation onto a real serial device (a pseudo-terminal).

#include "SimPty.h"
#include "platform/EventLoop.h"
#include "support/PtyPair.h"
#include "support/WaitUntil.h"
#include "transport/SerialLineMapping.h"
#include "transport/TCommandEComportSettings.h"
#include "transport/TCustomComPort.h"
#include "transport/TSLComportSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QSerialPort>

#include <gtest/gtest.h>

#include <termios.h>
#include <unistd.h>

namespace {

struct CountingSettings {
    TSLComportSettings Settings;
    int Changes = 0;
    CountingSettings()
    {
        Settings.OnChanged = [this](TObject*) { ++Changes; };
    }
};

TEST(TSLComportSettingsTest, ChangesAreReportedOncePerValueAndOncePerBracket)
{
    CountingSettings s;
    s.Settings.SetBaudRate(TBaudRate::br1200);
    s.Settings.SetBaudRate(TBaudRate::br1200);
    EXPECT_EQ(s.Changes, 1);

    s.Settings.EndUpdate(); // no bracket open: nothing happens
    EXPECT_EQ(s.Changes, 1);

    s.Settings.BeginUpdate();
    s.Settings.BeginUpdate();
    s.Settings.SetDataBits(TDataBits::dbEight);
    s.Settings.GetParity()->SetBits(TParityBits::prOdd); // owned object's change counts as well
    s.Settings.SetPort(QStringLiteral("/dev/ttyUSB3"));
    s.Settings.EndUpdate();
    EXPECT_EQ(s.Changes, 1);
    EXPECT_TRUE(s.Settings.IsUpdating());
    s.Settings.EndUpdate();
    EXPECT_EQ(s.Changes, 2);
    EXPECT_FALSE(s.Settings.IsUpdating());

    s.Settings.BeginUpdate(); // a bracket without a change stays silent
    s.Settings.EndUpdate();
    EXPECT_EQ(s.Changes, 2);

    // Object-valued settings report even an unchanged copy, but never for themselves or a nil parity.
    TComParity same;
    same.SetBits(TParityBits::prOdd);
    s.Settings.SetParity(&same);
    EXPECT_EQ(s.Changes, 3);
    s.Settings.SetParity(s.Settings.GetParity());
    s.Settings.SetParity(nullptr);
    EXPECT_EQ(s.Changes, 3);
    EXPECT_THROW(s.Settings.SetBuffer(nullptr), EConvertError);

    s.Settings.SetPortAutoApplyOn(false);
    EXPECT_EQ(s.Changes, 3);
}

TEST(TSLComportSettingsTest, LoadFromComportCopiesEverySettingAsOneChange)
{
    TCustomComPort port(nullptr);
    port.SetBaudRate(TBaudRate::brCustom);
    port.SetCustomBaudRate(230400);
    port.GetParity()->SetBits(TParityBits::prEven);
    port.SetStopBits(TStopBits::sbTwoStopBits);
    port.SetDataBits(TDataBits::dbSeven);
    port.GetBuffer()->SetInputSize(4096);
    port.GetFlowControl()->SetControlRTS(TRTSFlowControl::rtsToggle);
    port.SetEvents({ TComEvent::evRxChar });
    port.SetPort(QStringLiteral("/dev/ttyACM0"));

    CountingSettings s;
    EXPECT_FALSE(s.Settings.LoadFromComport()); // belongs to no port
    EXPECT_FALSE(s.Settings.LoadFromComport(nullptr));
    EXPECT_EQ(s.Changes, 0);
    ASSERT_TRUE(s.Settings.LoadFromComport(&port));
    EXPECT_EQ(s.Changes, 1);
    EXPECT_EQ(s.Settings.GetBaudRate(), TBaudRate::brCustom);
    EXPECT_EQ(s.Settings.GetCustomBaudRate(), 230400);
    EXPECT_EQ(s.Settings.GetParity()->GetBits(), TParityBits::prEven);
    EXPECT_EQ(s.Settings.GetStopBits(), TStopBits::sbTwoStopBits);
    EXPECT_EQ(s.Settings.GetDataBits(), TDataBits::dbSeven);
    EXPECT_EQ(s.Settings.GetBuffer()->GetInputSize(), 4096);
    EXPECT_EQ(s.Settings.GetFlowControl()->GetControlRTS(), TRTSFlowControl::rtsToggle);
    EXPECT_EQ(s.Settings.GetEvents(), TComEvents { TComEvent::evRxChar });
    EXPECT_EQ(s.Settings.GetPort(), QStringLiteral("/dev/ttyACM0"));

    // A set made for a port starts as a copy of it and names the port as its owner.
    TSLComportSettings own(&port);
    EXPECT_EQ(own.GetComPort(), &port);
    EXPECT_EQ(own.GetOwner(), &port);
    EXPECT_EQ(own.GetCustomBaudRate(), 230400);
}

TEST(TSLComportSettingsTest, ApplyToComportSetsThePortNameOnlyWhileAutoApplyIsOn)
{
    TCustomComPort port(nullptr);
    port.SetPort(QStringLiteral("/dev/ttyUSB0"));
    TSLComportSettings s;
    s.SetBaudRate(TBaudRate::br1200);
    s.GetParity()->SetBits(TParityBits::prOdd);
    s.SetDataBits(TDataBits::dbEight);
    s.SetPort(QStringLiteral("/dev/ttyUSB9"));

    EXPECT_EQ(s.ApplyToComport(), 0); // no port of its own
    EXPECT_EQ(s.ApplyToComport(nullptr), 0);
    EXPECT_EQ(port.GetBaudRate(), TBaudRate::br9600);

    s.SetPortAutoApplyOn(false);
    EXPECT_EQ(s.ApplyToComport(&port), 1);
    EXPECT_EQ(port.GetBaudRate(), TBaudRate::br1200);
    EXPECT_EQ(port.GetParity()->GetBits(), TParityBits::prOdd);
    EXPECT_EQ(port.GetPort(), QStringLiteral("/dev/ttyUSB0"));

    s.SetPortAutoApplyOn(true);
    EXPECT_EQ(s.ApplyToComport(&port), 1);
    EXPECT_EQ(port.GetPort(), QStringLiteral("/dev/ttyUSB9"));
    EXPECT_EQ(s.ApplyPortNameToComport(nullptr), 0);
}

TEST(TSLComportSettingsTest, AssignToCopiesEverySettingAndReportsOnce)
{
    TCommandEComportSettings source;
    source.SetBaudRate(TBaudRate::br38400);
    source.GetParity()->SetBits(TParityBits::prNone);
    source.GetFlowControl()->SetXonXoffIn(true);
    source.GetBuffer()->SetOutputSize(77);
    source.SetPort(QStringLiteral("/dev/rfcomm0"));
    source.SetPortAutoApplyOn(false);
    source.SetUseUserComportSettings(true);

    TCommandEComportSettings command;
    int changes = 0;
    command.OnChanged = [&](TObject*) { ++changes; };
    command.Assign(&source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(command.GetBaudRate(), TBaudRate::br38400);
    EXPECT_TRUE(command.GetFlowControl()->GetXonXoffIn());
    EXPECT_EQ(command.GetBuffer()->GetOutputSize(), 77);
    EXPECT_EQ(command.GetPort(), QStringLiteral("/dev/rfcomm0"));
    EXPECT_FALSE(command.GetPortAutoApplyOn());
    EXPECT_TRUE(command.GetUseUserComportSettings());

    // A plain line-settings set takes the line settings; the switch stays with command sets.
    TSLComportSettings user;
    user.Assign(&source);
    EXPECT_EQ(user.GetBaudRate(), TBaudRate::br38400);
    source.Assign(&user);
    EXPECT_TRUE(source.GetUseUserComportSettings());

    TComParity unrelated;
    EXPECT_THROW(unrelated.Assign(&source), EConvertError);
}

struct MappingCase {
    TBaudRate Baud;
    int32_t Custom;
    TParityBits Parity;
    TStopBits Stop;
    TDataBits Data;
    TDTRFlowControl Dtr;
    TRTSFlowControl Rts;
    bool OutCTS, XonXoff;
    TSerialLineConfig Expected;
};

TEST(SerialLineMappingTest, LineSettingsTranslateToTheDriversValues)
{
    using P = QSerialPort;
    const MappingCase cases[] = {
        // The HART line: 1200 8O1, DTR down, RTS only while sending.
        { TBaudRate::br1200, 0, TParityBits::prOdd, TStopBits::sbOneStopBit, TDataBits::dbEight,
            TDTRFlowControl::dtrDisable, TRTSFlowControl::rtsToggle, false, false,
            { 1200, P::Data8, P::OddParity, P::OneStop, P::NoFlowControl, false, false } },
        // The modem's command channel over USB: 38400 8N1.
        { TBaudRate::br38400, 0, TParityBits::prNone, TStopBits::sbOneStopBit, TDataBits::dbEight,
            TDTRFlowControl::dtrDisable, TRTSFlowControl::rtsToggle, false, false,
            { 38400, P::Data8, P::NoParity, P::OneStop, P::NoFlowControl, false, false } },
        // A service-interface rate above the named ones comes as a custom rate.
        { TBaudRate::brCustom, 921600, TParityBits::prEven, TStopBits::sbTwoStopBits, TDataBits::dbSeven,
            TDTRFlowControl::dtrEnable, TRTSFlowControl::rtsEnable, false, false,
            { 921600, P::Data7, P::EvenParity, P::TwoStop, P::NoFlowControl, true, true } },
        // A custom rate without a number leaves the port's rate alone.
        { TBaudRate::brCustom, 0, TParityBits::prMark, TStopBits::sbOne5StopBits, TDataBits::dbFive,
            TDTRFlowControl::dtrHandshake, TRTSFlowControl::rtsDisable, false, true,
            { 0, P::Data5, P::MarkParity, P::OneAndHalfStop, P::SoftwareControl, true, false } },
        // Hardware handshake owns RTS.
        { TBaudRate::br115200, 0, TParityBits::prSpace, TStopBits::sbOneStopBit, TDataBits::dbSix,
            TDTRFlowControl::dtrDisable, TRTSFlowControl::rtsHandshake, false, false,
            { 115200, P::Data6, P::SpaceParity, P::OneStop, P::HardwareControl, false, std::nullopt } },
        { TBaudRate::br256000, 0, TParityBits::prNone, TStopBits::sbOneStopBit, TDataBits::dbEight,
            TDTRFlowControl::dtrDisable, TRTSFlowControl::rtsEnable, true, true,
            { 256000, P::Data8, P::NoParity, P::OneStop, P::HardwareControl, false, std::nullopt } },
    };
    for (const MappingCase& c : cases) {
        TComParity parity;
        parity.SetBits(c.Parity);
        TComFlowControl flow;
        flow.SetControlDTR(c.Dtr);
        flow.SetControlRTS(c.Rts);
        flow.SetOutCTSFlow(c.OutCTS);
        flow.SetXonXoffOut(c.XonXoff);
        EXPECT_EQ(MapSerialLineSettings(c.Baud, c.Custom, parity, c.Stop, c.Data, flow), c.Expected)
            << "rate " << BaudRateToInt(c.Baud) << " custom " << c.Custom;
    }
}

// The line settings the pseudo-terminal's device itself holds, read through its master side (which reports
// the device's settings). A second descriptor of the device would do only for root: the port holds the
// device exclusively, and any other user's open of it is refused.
termios DeviceSettings(const PtyPair& Pty)
{
    termios tio {};
    EXPECT_EQ(tcgetattr(Pty.MasterFd(), &tio), 0);
    return tio;
}

TEST(TCustomComPortTest, SettingsReachTheOpenDeviceAtOnceOrAtTheEndOfABracket)
{
    PtyPair pty;
    ASSERT_TRUE(pty.IsOpen());
    TCustomComPort port(nullptr);
    TSLComportSettings hart;
    hart.BeginUpdate();
    hart.SetBaudRate(TBaudRate::br1200);
    hart.SetDataBits(TDataBits::dbEight);
    hart.SetStopBits(TStopBits::sbOneStopBit);
    hart.GetParity()->SetBits(TParityBits::prOdd);
    hart.GetFlowControl()->SetControlRTS(TRTSFlowControl::rtsToggle);
    hart.SetPort(pty.SlavePath());
    hart.EndUpdate();
    ASSERT_EQ(hart.ApplyToComport(&port), 1);
    ASSERT_TRUE(port.Open()) << port.LastErrorText().toStdString();

    // A pseudo-terminal keeps rate and stop bits but always reads 8N: framing is checked on the driver.
    termios tio = DeviceSettings(pty);
    EXPECT_EQ(cfgetospeed(&tio), B1200);
    EXPECT_FALSE(tio.c_cflag & CSTOPB);
    EXPECT_EQ(port.SerialPort().parity(), QSerialPort::OddParity);
    EXPECT_EQ(port.SerialPort().dataBits(), QSerialPort::Data8);

    // The command channel's set goes on inside the port's bracket: the device changes once, at its end.
    TCommandEComportSettings command;
    command.Assign(&hart);
    command.SetBaudRate(TBaudRate::br38400);
    command.GetParity()->SetBits(TParityBits::prNone);
    port.BeginUpdate();
    ASSERT_EQ(command.ApplyToComport(&port), 1);
    EXPECT_EQ(cfgetospeed(&(tio = DeviceSettings(pty))), B1200);
    port.EndUpdate();
    tio = DeviceSettings(pty);
    EXPECT_EQ(cfgetospeed(&tio), B38400);
    EXPECT_EQ(port.SerialPort().parity(), QSerialPort::NoParity);

    // A single change on an open port reaches the device at once; the port keeps working.
    port.SetStopBits(TStopBits::sbTwoStopBits);
    EXPECT_TRUE(DeviceSettings(pty).c_cflag & CSTOPB);
    EXPECT_EQ(port.Write(QByteArray("\x01\x02", 2)), 2);
    EXPECT_EQ(pty.ReadAtLeast(2), QByteArray("\x01\x02", 2));
}

TEST(TCustomComPortTest, AMissingDeviceIsReportedAndLeavesThePortClosed)
{
    TCustomComPort port(nullptr);
    port.SetPort(QStringLiteral("/dev/levra-no-such-port"));
    EXPECT_FALSE(port.Open());
    EXPECT_FALSE(port.GetConnected());
    EXPECT_FALSE(port.LastErrorText().isEmpty());
    EXPECT_EQ(port.Write(QByteArray("x")), 0);
    EXPECT_TRUE(port.ReadAll().isEmpty());
}

// A port that another program holds (its lock file names the device) is refused for that lock, with the
// port's own reason and code, never with the leftover system error of the lock check.
TEST(TCustomComPortTest, APortLockedByAnotherIsRefusedForTheLock)
{
    PtyPair pty;
    ASSERT_TRUE(pty.IsOpen());
    TCustomComPort holder(nullptr);
    holder.SetPort(pty.SlavePath());
    ASSERT_TRUE(holder.Open());
    TCustomComPort second(nullptr);
    second.SetPort(pty.SlavePath());
    int code = -1;
    QString text;
    second.OnException = [&](TObject*, TComExceptions, const QString&, int Code, const QString& DriverText) {
        code = Code;
        text = DriverText;
    };
    EXPECT_FALSE(second.Open());
    EXPECT_TRUE(text.contains(QStringLiteral("lock"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_EQ(code, QSerialPort::PermissionError);
    EXPECT_EQ(second.LastErrorText(), text);
    holder.Close();
    EXPECT_TRUE(second.Open()) << "free once its holder closed";
}

// Records the port's notifications in order.
struct PortEvents {
    QStringList Seen;
    int Received = 0;
    explicit PortEvents(TCustomComPort& Port)
    {
        Port.OnBeforeOpen = [this](TObject*) { Seen << QStringLiteral("BeforeOpen"); };
        Port.OnAfterOpen = [this](TObject*) { Seen << QStringLiteral("AfterOpen"); };
        Port.OnBeforeClose = [this](TObject*) { Seen << QStringLiteral("BeforeClose"); };
        Port.OnAfterClose = [this](TObject*) { Seen << QStringLiteral("AfterClose"); };
        Port.OnRxChar = [this](TObject*, int Count) { Received += Count; };
        Port.OnException
            = [this](TObject*, TComExceptions Kind, const QString& Message, int Code, const QString& DriverText) {
                  Seen << QStringLiteral("Exception %1").arg(static_cast<int>(Kind));
                  EXPECT_FALSE(Message.isEmpty());
                  // The code and the driver's text describe the same system error.
                  EXPECT_EQ(DriverText, qt_error_string(Code)) << Code;
              };
    }
};

TEST(TCustomComPortTest, NotifiesOpenCloseAndReceivedBytes)
{
    PtyPair pty;
    ASSERT_TRUE(pty.IsOpen());
    TCustomComPort port(nullptr);
    PortEvents events(port);
    port.SetPort(pty.SlavePath());
    ASSERT_TRUE(port.Open());
    ASSERT_TRUE(pty.Write(QByteArray::fromHex("2c80ac")));
    ASSERT_TRUE(WaitUntil([&] { return events.Received >= 3; }));
    EXPECT_EQ(port.ReadAll(), QByteArray::fromHex("2c80ac"));

    // Without evRxChar in the event mask the bytes wait unannounced.
    port.SetEvents({});
    events.Received = 0;
    ASSERT_TRUE(pty.Write(QByteArray("x")));
    ASSERT_TRUE(WaitUntil([&] { return port.SerialPort().bytesAvailable() > 0; }));
    EXPECT_EQ(events.Received, 0);
    port.Close();
    port.Close();
    EXPECT_EQ(events.Seen, (QStringList { "BeforeOpen", "AfterOpen", "BeforeClose", "AfterClose" }));
}

TEST(TCustomComPortTest, FaultsAreReportedNotRaised)
{
    TCustomComPort port(nullptr);
    PortEvents events(port);
    port.SetPort(QStringLiteral("/dev/levra-no-such-port"));
    EXPECT_FALSE(port.Open());
    EXPECT_EQ(events.Seen,
        (QStringList {
            "BeforeOpen", QStringLiteral("Exception %1").arg(static_cast<int>(TComExceptions::CE_OpenFailed)) }));

    // A device that vanishes while open: the port closes, then the fault is reported once (whoever hears of
    // it may wait in a message box, and a hung-up port left open would wake the event loop meanwhile). The
    // close gives up the port's lock, so the device can be opened again once it is back.
    hartsim::SimPty pty;
    ASSERT_TRUE(hartsim::OpenUnlockedPty(pty));
    ::close(pty.Slave);
    events.Seen.clear();
    port.SetPort(pty.SlavePath);
    ASSERT_TRUE(port.Open());
    // The lock files this process holds: once the pty is gone its number may at once go to another test
    // running beside this one, whose port then holds a lock file of the same name.
    const auto lockFiles = [&] {
        QStringList held;
        const QByteArray ownPid = QByteArray::number(QCoreApplication::applicationPid());
        for (const QString& path : hartsim::SerialLockFilePaths(pty.SlavePath)) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly) && file.readLine().trimmed() == ownPid)
                held << path;
        }
        return held;
    };
    ASSERT_FALSE(lockFiles().isEmpty()) << "an open port holds its lock";
    ::close(pty.Master);
    EXPECT_TRUE(WaitUntil([&] { return !port.GetConnected(); }, 3000));
    EXPECT_EQ(lockFiles(), QStringList());
    pumpEventsFor(100);
    const QStringList gone { QStringLiteral("Exception %1").arg(static_cast<int>(TComExceptions::CE_ReadFailed)),
        QStringLiteral("Exception %1").arg(static_cast<int>(TComExceptions::CE_PortRemoved)) };
    ASSERT_EQ(events.Seen.size(), 5) << events.Seen.join(' ').toStdString();
    EXPECT_EQ(events.Seen.mid(2, 2), (QStringList { "BeforeClose", "AfterClose" }));
    EXPECT_TRUE(gone.contains(events.Seen[4])) << events.Seen[4].toStdString();
}

} // namespace
