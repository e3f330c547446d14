// levra-probe poll as a person runs it against the simulated line served in this process: the devices at
// the listed addresses are found and their values printed after every polling cycle.

#include "ProbeRunner.h"
#include "SimServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class PollToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.Open());
        hartsim::SimDevice& first = Server.AddDevice();
        first.Identity.PollingAddress = 1;
        first.Identity.DeviceType = 0x62;
        first.Identity.DeviceID = 0x123456;
        first.Dynamic[0].Value = 1.5f;
        first.Dynamic[0].UnitCode = 45; // m
        first.LoopCurrent = 7.5f;
        first.PercentOfRange = 21.875f;
        hartsim::SimDevice& second = Server.AddDevice();
        second.Identity.PollingAddress = 18;
        second.Identity.HARTRevision = 7;
        second.Identity.ManufacturerID = 211;
        second.Identity.PrivateLabel = 211;
        second.Identity.DeviceType = 0xE0A1;
        second.Identity.DeviceID = 0xABCDEF;
        second.Dynamic[0].Value = -4.25f;
        second.Dynamic[0].UnitCode = 32; // degrees Celsius
    }
    QStringList Line() const { return { "--port", Server.SlavePath(), "--wait", "60", "--gap", "30" }; }
    // The far end of the line goes away at the simulator's Requests-th request whose description holds
    // Text, before it answers.
    void LoseLineAt(int Requests, const QString& Text, std::function<void()> Then = {})
    {
        auto left = std::make_shared<int>(Requests);
        Server.OnTranscript = [this, left, Text, Then](const hartsim::SimTranscriptEntry& Entry) {
            if (Entry.EntryKind != hartsim::SimTranscriptEntry::Request || !Entry.Text.contains(Text) || --*left != 0)
                return;
            Server.ReplyDelayMs = 10000;
            QTimer::singleShot(0, [this, Then] {
                Server.Close();
                if (Then)
                    Then();
            });
        };
    }

    hartsim::SimServer Server;
};

} // namespace

TEST_F(PollToolTest, PrintsEveryDeviceAfterEveryCycle)
{
    // The first device's level changes once the first cycle has read it: at the second device's
    // command 3.
    int commands3 = 0;
    Server.OnTranscript = [&](const hartsim::SimTranscriptEntry& Entry) {
        if (Entry.EntryKind == hartsim::SimTranscriptEntry::Request && Entry.Text.contains("cmd 3,")
            && ++commands3 == 2)
            Server.Device(0).Dynamic[0].Value = 2.75f;
    };
    const TProbeRun run = RunProbe(QStringList { "poll", "--addresses", "1,5,17-18", "--cycles", "2" } + Line());
    Server.OnTranscript = nullptr;
    ASSERT_EQ(run.ExitCode, 0) << run.Err.constData();
    const QStringList lines = QString::fromUtf8(run.Out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << run.Out.constData();
    EXPECT_EQ(lines[0], "cycle 1  address 1  97.62.123456  PV 1.500 m  loop current 7.500 mA  21.88 % of range");
    EXPECT_TRUE(lines[1].startsWith("cycle 1  address 18  D3.E0A1.ABCDEF  PV -4.250 "));
    EXPECT_TRUE(lines[1].endsWith("loop current 12.000 mA  50.00 % of range"));
    EXPECT_EQ(lines[2], "cycle 2  address 1  97.62.123456  PV 2.750 m  loop current 7.500 mA  21.88 % of range");
    EXPECT_TRUE(lines[3].startsWith("cycle 2  address 18  "));
}

TEST_F(PollToolTest, ASilentDeviceIsReportedWithoutValues)
{
    hartsim::SimFault silence;
    silence.FaultKind = hartsim::SimFault::Silence;
    silence.Count = -1;
    silence.Command = 1;
    Server.Device(1).AddFault(silence);
    const TProbeRun run = RunProbe(QStringList { "poll", "--addresses", "18", "--cycles", "1" } + Line());
    ASSERT_EQ(run.ExitCode, 0) << run.Err.constData();
    EXPECT_EQ(QString::fromUtf8(run.Out).trimmed(), "cycle 1  address 18  D3.E0A1.ABCDEF  no answer");
}

TEST_F(PollToolTest, RefusesABadCommandLineAndAnEmptyLine)
{
    const QList<QStringList> bad = {
        { "poll", "--cycles", "1" },
        QStringList { "poll" } + Line(),
        QStringList { "poll", "--cycles", "0" } + Line(),
        QStringList { "poll", "--cycles", "2", "--addresses", "64" } + Line(),
        QStringList { "poll", "--cycles", "2", "--addresses", "5-3" } + Line(),
        QStringList { "poll", "--cycles", "2", "--addresses", "1,,2" } + Line(),
        QStringList { "poll", "--cycles", "2", "--every", "3" } + Line(),
        QStringList { "poll", "--cycles", "2", "extra" } + Line(),
    };
    for (const QStringList& args : bad) {
        const TProbeRun run = RunProbeInProcess(args);
        EXPECT_EQ(run.ExitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_TRUE(run.Err.startsWith("levra-probe: ")) << run.Err.constData();
    }
    const TProbeRun empty = RunProbe(QStringList { "poll", "--addresses", "7", "--cycles", "1" } + Line());
    EXPECT_EQ(empty.ExitCode, 1);
    EXPECT_EQ(empty.Err, "levra-probe: no device answers\n");
}

// A lost port is reported in the words the windows use for it, at once rather than after the retries of the
// request it interrupted: with the longest wait there is, those would outlast the run's limit.
TEST_F(PollToolTest, LostPortEndsAReadAtOnceWithThePortsText)
{
    LoseLineAt(1, "cmd");
    const TProbeRun run = RunProbe({ "read", "--port", Server.SlavePath(), "--address", "1", "--wait", "600000" });
    Server.OnTranscript = nullptr;
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.Out.isEmpty());
    EXPECT_TRUE(run.Err.startsWith("levra-probe: The communication port disappeared or no longer exists!"))
        << run.Err.constData();
}

// The simulator dies in the second cycle and comes back on the same path (a link, as a USB modem comes
// back under its udev name): that cycle reports the lost port and the next one reads the devices again.
TEST_F(PollToolTest, PollingGoesOnWhenTheLostPortComesBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath("ttyHART");
    ASSERT_TRUE(QFile::link(Server.SlavePath(), link));
    // The line goes at the first device's command 2 in cycle 2.
    LoseLineAt(3, "cmd 2,", [this, link] {
        // The name goes with the device: the old terminal's number may meanwhile be another test's line.
        QFile::remove(link);
        QTimer::singleShot(300, [this, link] {
            Server.OnTranscript = nullptr;
            Server.ReplyDelayMs = 0;
            ASSERT_TRUE(Server.Open());
            ASSERT_TRUE(QFile::link(Server.SlavePath(), link));
        });
    });
    const TProbeRun run
        = RunProbe({ "poll", "--port", link, "--addresses", "1,18", "--cycles", "3", "--wait", "60", "--gap", "30" });
    Server.OnTranscript = nullptr;
    ASSERT_EQ(run.ExitCode, 0) << run.Err.constData() << run.Out.constData();
    const QStringList lines = QString::fromUtf8(run.Out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << run.Out.constData();
    EXPECT_TRUE(lines[0].startsWith("cycle 1  address 1  97.62.123456  PV 1.500 m"));
    EXPECT_TRUE(lines[2].startsWith("cycle 2  port lost: The communication port disappeared or no longer exists!"))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("cycle 3  address 1  97.62.123456  PV 1.500 m")) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith("cycle 3  address 18  D3.E0A1.ABCDEF  PV -4.250 ")) << lines[4].toStdString();
}
