// Ports a user names: pseudo-terminals and links that no system list shows, the stable by-id names, the
// default port the list keeps, and a permission refusal told apart from a port another program holds.

#include "transport/TCommunicationPortList.h"
#include "transport/TFTDIChipClass.h"
#include "transport/TZEM908ComPort.h"

#include "FakeDeviceChangeSource.h"
#include "FakeFTDIBackend.h"
#include "FakeSysfs.h"
#include "support/PtyPair.h"
#include "support/TestLogSink.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

struct UserPortsTest : ::testing::Test {
    void Make()
    {
        Sys.AddUart("ttyS0", 4);
        Sys.LinkDevice("ttyS0", Uart.SlavePath());
        const TPortEnumerator enumerator(Sys.SysRoot(), Sys.DevRoot());
        List = std::make_unique<TCommunicationPortList>(nullptr, enumerator,
            std::make_unique<TFTDIChipClass>(nullptr, std::make_unique<FakeFTDIBackend>(), enumerator),
            [] { return std::make_unique<FakeDeviceChangeSource>(); });
        List->SetLogSink(&Log);
    }
    void TearDown() override { qunsetenv(ExtraPortsVariable); }
    TCommunicationPortListItem* Entry(const QString& path) const
    {
        return List->GetComportListItems()->FoundItemByComportNev(path);
    }

    FakeSysfs Sys;
    PtyPair Uart;
    TestLogSink Log;
    std::unique_ptr<TCommunicationPortList> List;
};

TEST_F(UserPortsTest, NamedPortsAreListedKeptAndDroppedWhenGone)
{
    PtyPair sim;
    PtyPair other;
    // The simulator's port is named through a link of this test's own: a closed pseudo-terminal's number
    // is soon reused by another test running beside this one, so only a removed link surely goes.
    const QString simPath = Sys.Dir.path() + "/ttySim";
    ASSERT_TRUE(QFile::link(sim.SlavePath(), simPath));
    // A link to the terminal, as socat makes one: listed under the name given.
    const QString link = Sys.Dir.path() + "/ttyV0";
    ASSERT_TRUE(QFile::link(other.SlavePath(), link));
    qputenv(ExtraPortsVariable, (simPath + "::/no/such/port").toLocal8Bit());
    Make();
    List->CreateComportListAndRefreshUSBModemToList();

    const TCommunicationPortListItem* simEntry = Entry(simPath);
    ASSERT_NE(simEntry, nullptr) << "the environment's port is listed; the missing one is skipped";
    EXPECT_EQ(simEntry->GetCaption(), simPath + " [user port]");
    EXPECT_TRUE(simEntry->IsFree());
    EXPECT_EQ(List->GetComportListItems()->Count(), 2);

    QString error;
    EXPECT_TRUE(List->AddUserPort(link, &error)) << error.toStdString();
    ASSERT_NE(Entry(link), nullptr);
    EXPECT_FALSE(List->AddUserPort(Sys.SysRoot() + "/class/tty/ttyS0/type", &error));
    EXPECT_TRUE(error.endsWith("is not a character device")) << error.toStdString();
    EXPECT_FALSE(List->AddUserPort("/no/such/port", &error));
    EXPECT_TRUE(error.endsWith("does not exist")) << error.toStdString();

    // A refresh keeps the named ports; one whose device went is dropped like a removed device.
    const QString gone = simPath;
    QFile::remove(simPath);
    List->RefreshComportListAndUSBModemToList(true, false, false, false, false);
    EXPECT_EQ(Entry(gone), nullptr);
    EXPECT_NE(Entry(link), nullptr);
    EXPECT_NE(Entry(Sys.DevRoot() + "/ttyS0"), nullptr);
}

TEST_F(UserPortsTest, DefaultPortThatIsNotListedStaysTheDefault)
{
    Make();
    List->CreateComportListAndRefreshUSBModemToList();
    List->SetDefaultCommPortName("/dev/ttyNAMED");
    EXPECT_EQ(List->GetFirstUnUsedComportName(), "/dev/ttyNAMED");
    // A listed default that a network uses still gives way to a free port.
    List->SetDefaultCommPortName(Sys.DevRoot() + "/ttyS0");
    List->SetComportNameUsedState(Sys.DevRoot() + "/ttyS0", true);
    EXPECT_TRUE(List->GetFirstUnUsedComportName().isEmpty());
}

TEST_F(UserPortsTest, StableByIdNameIsOfferedBesideTheKernelName)
{
    FakeUsbChip chip;
    Sys.AddUsb("ttyUSB0", chip);
    QDir(Sys.DevRoot()).mkpath("serial/by-id");
    const QString stable = Sys.DevRoot() + "/serial/by-id/usb-FTDI_ZEM908-2_A1B2C3-if00-port0";
    ASSERT_TRUE(QFile::link("../../ttyUSB0", stable));
    Make();
    List->CreateComportListAndRefreshUSBModemToList();
    ASSERT_NE(Entry(Sys.DevRoot() + "/ttyUSB0"), nullptr);
    EXPECT_EQ(Entry(Sys.DevRoot() + "/ttyUSB0")->GetStableName(), stable);
    EXPECT_TRUE(Entry(Sys.DevRoot() + "/ttyS0")->GetStableName().isEmpty());
}

// The permission check is the system's; as root it always passes, so the test answers it.
TEST_F(UserPortsTest, PermissionRefusalIsToldApartFromAPortInUse)
{
    PtyPair refused;
    qputenv(ExtraPortsVariable, refused.SlavePath().toLocal8Bit());
    Make();
    List->SetPortAccessCheck([&](const QString& path) { return path == refused.SlavePath() ? EACCES : 0; });
    TZEM908ComPort holder(nullptr);
    holder.SetPort(Sys.DevRoot() + "/ttyS0");
    ASSERT_TRUE(holder.Open());
    List->CreateComportListAndRefreshUSBModemToList();

    const TCommunicationPortListItem* denied = Entry(refused.SlavePath());
    ASSERT_NE(denied, nullptr);
    EXPECT_TRUE(denied->GetAccessDenied());
    EXPECT_FALSE(denied->IsFree());
    EXPECT_EQ(denied->GetCaption(), refused.SlavePath() + " [user port] (permission denied: not in the dialout group)");
    EXPECT_EQ(Log.Lines.filter("ERR|Permission denied on " + refused.SlavePath()).size(), 1);

    const TCommunicationPortListItem* held = Entry(Sys.DevRoot() + "/ttyS0");
    EXPECT_TRUE(held->GetOutUsed());
    EXPECT_FALSE(held->GetAccessDenied());
    EXPECT_EQ(Log.Lines.size(), 1) << "a port in use is no permission matter";

    // Once the user may open it, a refresh frees the entry.
    List->SetPortAccessCheck([](const QString&) { return 0; });
    List->RefreshComportListAndUSBModemToList(true, false, false, false, false);
    EXPECT_FALSE(Entry(refused.SlavePath())->GetAccessDenied());
    EXPECT_TRUE(Entry(refused.SlavePath())->IsFree());
}

TEST(PortsProbe, ListsTheSimulatorsTerminalFromTheEnvironment)
{
    PtyPair sim;
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ExtraPortsVariable), sim.SlavePath());
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(LEVRA_PROBE_EXECUTABLE), { "ports" });
    ASSERT_TRUE(probe.waitForFinished(20000));
    EXPECT_EQ(probe.exitCode(), 0);
    const QStringList lines = QString::fromLocal8Bit(probe.readAllStandardOutput()).split('\n');
    EXPECT_TRUE(lines.contains(sim.SlavePath() + " [user port]\tuser port\tfree")) << lines.join('\n').toStdString();
}

} // namespace
