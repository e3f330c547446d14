// levra-probe transport as a person runs it, with a scripted modem or gateway on the far end of a
// pseudo-terminal.

#include "support/HexBytes.h"
#include "support/PtyPair.h"
#include "transport/ModbusRtu.h"
#include "transport/TComEngine.h"

#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

struct TransportProbeTest : testing::Test {
    void Start(const QStringList& Extra)
    {
        ASSERT_TRUE(Pty.IsOpen());
        Probe.start(QStringLiteral(LEVRA_PROBE_EXECUTABLE),
            QStringList { "transport", "--port", Pty.SlavePath(), "--send", "0280000082" } + Extra);
        ASSERT_TRUE(Probe.waitForStarted(30000));
    }
    int Finish()
    {
        if (!Probe.waitForFinished(60000))
            return -1;
        Out = Probe.readAllStandardOutput();
        return Probe.exitCode();
    }
    PtyPair Pty;
    QProcess Probe;
    QString Out;
};

TEST_F(TransportProbeTest, GatewayModeUnwrapsTheReply)
{
    Start({ "--mode", "gateway", "--slave", "3", "--gap", "50" });
    EXPECT_EQ(Pty.ReadAtLeast(10, 30000), ModbusRtu::WithCrc(Hex("0341050280000082")));
    Pty.Write(ModbusRtu::WithCrc(Hex("034109FFFF06800002000084")));
    EXPECT_EQ(Finish(), 0);
    EXPECT_TRUE(Out.contains("reply: FF FF 06 80 00 02 00 00 84 (9 bytes)")) << qPrintable(Out);
    EXPECT_TRUE(Out.contains("MBUS-OutFrame: 03 41 05 02 80 00 00 82 [")) << qPrintable(Out);
}

// A whole HART reply ends the exchange at once, as in the program: with a gap of ten minutes the probe
// would otherwise sit out the gap after the last byte.
TEST_F(TransportProbeTest, SerialModeEndsOnTheWholeReplyNotOnTheGap)
{
    Start({ "--gap", "600000", "--retries", "0" });
    EXPECT_TRUE(Pty.ReadAtLeast(5, 30000).endsWith(Hex("0280000082")));
    // A serial exchange never loads the Bluetooth module, nor Qt Bluetooth and D-Bus with it.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(Probe.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray loaded = maps.readAll();
    EXPECT_FALSE(loaded.contains("levra_bluetooth"));
    EXPECT_FALSE(loaded.contains("libQt6Bluetooth"));
    EXPECT_FALSE(loaded.contains("libQt6DBus"));
    Pty.Write(Hex("FFFF06800002000084"));
    EXPECT_EQ(Finish(), 0);
    EXPECT_TRUE(Out.contains("reply: FF FF 06 80 00 02 00 00 84 (9 bytes)")) << qPrintable(Out);
}

TEST_F(TransportProbeTest, SilentGatewayIsNoAnswer)
{
    Start({ "--mode", "gateway", "--wait", "100", "--retries", "0" });
    EXPECT_EQ(Pty.ReadAtLeast(10, 30000), Hex("014105028000008200F7"));
    EXPECT_EQ(Finish(), 1);
    EXPECT_TRUE(Out.contains("error: No answer!")) << qPrintable(Out);
}

// The far end goes away while the request waits for its reply: the probe names the lost port as the windows
// do, with the system's reason in parentheses, and exits 2.
TEST_F(TransportProbeTest, ALostPortIsNamedWithTheSystemsReason)
{
    Start({ "--wait", "600000", "--retries", "0" });
    EXPECT_TRUE(Pty.ReadAtLeast(5, 30000).endsWith(Hex("0280000082")));
    // The master side is closed (its descriptor number stays taken).
    const int devNull = ::open("/dev/null", O_RDWR);
    ASSERT_GE(devNull, 0);
    ::dup2(devNull, Pty.MasterFd());
    ::close(devNull);
    EXPECT_EQ(Finish(), 2);
    // The line hung up: the reason the program gives for it too.
    const QString error = QStringLiteral("error: ") + ComPortLostText() + QStringLiteral(" (") + PortHungUpText()
        + QStringLiteral(")\n");
    EXPECT_TRUE(Out.startsWith(error) || Out.contains(u'\n' + error)) << qPrintable(Out);
}

TEST_F(TransportProbeTest, SlaveAddressBelongsToTheGatewayMode)
{
    Start({ "--slave", "3" });
    EXPECT_EQ(Finish(), 2);
    Start({ "--mode", "gateway", "--slave", "248" });
    EXPECT_EQ(Finish(), 2);
}

} // namespace
