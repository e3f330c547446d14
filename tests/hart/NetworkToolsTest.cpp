// levra-probe's network commands as a person runs them, against the simulated line served in this
// process: detect, read, write, and their refusals of a bad command line.

#include "ProbeRunner.h"
#include "SimConfig.h"
#include "SimServer.h"
#include "devicewindows/rules/UserSecurityLevelUnlock.h"
#include "hart/TParameterTransfer.h"
#include "support/WaitUntil.h"
#include "transport/TComEngine.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

class NetworkToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.Open());
        hartsim::SimDevice& first = Server.AddDevice();
        first.Identity.PollingAddress = 1;
        first.Identity.DeviceType = 0x62;
        first.Identity.DeviceID = 0x123456;
        first.Identity.Tag = QStringLiteral("LT-101");
        first.Dynamic[0].Value = 1.5f;
        first.Dynamic[0].UnitCode = 45;
        // A device of another manufacturer, without the maker's commands.
        hartsim::SimDevice& second = Server.AddDevice();
        second.Identity.PollingAddress = 18;
        second.Identity.HARTRevision = 7;
        second.Identity.ManufacturerID = 0x26;
        second.Identity.PrivateLabel = 0x26;
        second.Identity.DeviceType = 0xE0A1;
        second.Identity.DeviceID = 0xABCDEF;
        second.Identity.Message = QStringLiteral("SECOND DEVICE");
    }
    QStringList Line() const { return { "--port", Server.SlavePath(), "--wait", "60", "--gap", "30" }; }

    hartsim::SimServer Server;
};

} // namespace

TEST_F(NetworkToolsTest, DetectPrintsTheDevicesFound)
{
    const TProbeRun run = RunProbe(QStringList { "detect", "--to", "20" } + Line());
    ASSERT_EQ(run.ExitCode, 0) << run.Err.constData();
    const QJsonArray devices = QJsonDocument::fromJson(run.Out).array();
    ASSERT_EQ(devices.size(), 2) << run.Out.constData();
    const QJsonObject first = devices[0].toObject();
    EXPECT_EQ(first["pollingAddress"].toInt(), 1);
    EXPECT_EQ(first["manufacturer"].toInt(), 151);
    EXPECT_EQ(first["deviceType"].toInt(), 0x62);
    EXPECT_EQ(first["deviceId"].toInteger(), 0x123456);
    EXPECT_EQ(first["uniqueId"].toString(), "97.62.123456");
    EXPECT_EQ(first["hartRevision"].toInt(), 5);
    EXPECT_EQ(first["tag"].toString(), "LT-101");
    EXPECT_EQ(first["descriptor"].toString(), "SIMULATED DEVICE");
    EXPECT_EQ(first["date"].toString(), "2024-01-01");
    const QJsonObject second = devices[1].toObject();
    EXPECT_EQ(second["pollingAddress"].toInt(), 18);
    EXPECT_EQ(second["manufacturer"].toInt(), 0x26);
    EXPECT_EQ(second["hartRevision"].toInt(), 7);
    EXPECT_EQ(second["message"].toString(), "SECOND DEVICE");

    // A special scan keeps to its range.
    const TProbeRun special = RunProbe(QStringList { "detect", "--special", "--from", "15", "--to", "19" } + Line());
    ASSERT_EQ(special.ExitCode, 0) << special.Err.constData();
    const QJsonArray found = QJsonDocument::fromJson(special.Out).array();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].toObject()["pollingAddress"].toInt(), 18);
}

TEST_F(NetworkToolsTest, ReadPrintsIdentityAndMeasuredValues)
{
    const TProbeRun run = RunProbe(QStringList { "read", "--address", "1" } + Line());
    ASSERT_EQ(run.ExitCode, 0) << run.Err.constData();
    const QJsonObject device = QJsonDocument::fromJson(run.Out).object();
    EXPECT_EQ(device["tag"].toString(), "LT-101");
    const QJsonObject measured = device["measured"].toObject();
    EXPECT_DOUBLE_EQ(measured["pv"].toObject()["value"].toDouble(), 1.5);
    EXPECT_EQ(measured["pv"].toObject()["unitCode"].toInt(), 45);
    EXPECT_EQ(measured["pv"].toObject()["unit"].toString(), "m");
    EXPECT_DOUBLE_EQ(measured["loopCurrent"].toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(measured["percentOfRange"].toDouble(), 50.0);

    // Nobody at the address: exit 1 and a message, nothing on standard output.
    const TProbeRun empty = RunProbe(QStringList { "read", "--address", "7" } + Line());
    EXPECT_EQ(empty.ExitCode, 1);
    EXPECT_TRUE(empty.Out.isEmpty());
    EXPECT_TRUE(empty.Err.contains("no device answers at polling address 7"));
}

TEST_F(NetworkToolsTest, MakersParametersAreReadAndWritten)
{
    hartsim::SimDevice& device = Server.Device(0);
    device.Maker.Params[5].Value = 4.25;
    const TProbeRun read = RunProbe(QStringList { "read", "--address", "1", "--params", "P04-P05,9" } + Line());
    ASSERT_EQ(read.ExitCode, 0) << read.Err.constData();
    const QJsonObject params = QJsonDocument::fromJson(read.Out).object()["parameters"].toObject();
    EXPECT_EQ(params.keys(), QStringList({ "P04", "P05", "P09" }));
    EXPECT_DOUBLE_EQ(params["P05"].toObject()["value"].toDouble(), 4.25);
    EXPECT_EQ(params["P05"].toObject()["unit"].toString(), "m");

    const TProbeRun write = RunProbe(QStringList { "write", "--address", "1", "P05=2.5", "p7=12" } + Line());
    ASSERT_EQ(write.ExitCode, 0) << write.Err.constData();
    EXPECT_DOUBLE_EQ(device.Maker.Params[5].Value, 2.5);
    EXPECT_DOUBLE_EQ(device.Maker.Params[7].Value, 12.0);
    // Written in the programming mode, which was left with the values kept.
    EXPECT_EQ(device.Maker.ModeRequests, QList<uint8_t>({ 1, 0 }));
    const QJsonObject written = QJsonDocument::fromJson(write.Out).object()["written"].toObject();
    EXPECT_EQ(written["P05"].toObject()["status"].toString(), "OK!");

    // The second device is no maker's device.
    const TProbeRun other = RunProbe(QStringList { "write", "--address", "18", "P05=1" } + Line());
    EXPECT_EQ(other.ExitCode, 2);
    EXPECT_TRUE(other.Err.contains("not a maker's device")) << other.Err.constData();
}

// A write that fails part-way at its second parameter: what the probe reports of each parameter comes from
// what the line showed of the failing write and of the cancel of the session, settled before the probe ends
// (an owed cancel goes out then), and its text says only what holds then, as its JSON does. The device holds
// what the report says: P04 back at its old value when not kept, still the value written while the device
// may still hold it. A damaged or garbled reply is no refusal: the simulated device carries the write out.
// A device that refuses the cancel is not sent it again, and nothing promises that it will be; one that
// reports the cancel's request damaged did not take it, and is not said to have refused it. A write answered
// with a warning (response code 8) was carried out: its value is unknown, never refused, until the device
// answers the cancel. The probe ends with its run: it promises no cancel after it, and a cancel that went out
// unanswered is said to be unanswered, not unsent.
TEST_F(NetworkToolsTest, AWriteFailingPartWaySaysWhatTheLineShowed)
{
    using K = hartsim::SimFault::Kind;
    struct Case {
        const char* Name;
        K Write;
        std::optional<K> Cancel; // the device's answer to every cancel of the session, or to the first (Once)
        int CancelValue;
        bool Once;
        QString P04Outcome;
        QString P05Outcome;
        bool P05CarriedOut;
        int Cancels; // transmissions of the cancel on the line
        const char* Claim;
        int WriteValue = 3; // the response code of a refused or warned write
    };
    const QString unknown = QStringLiteral("unknown");
    const QString notKept = QStringLiteral("not kept");
    const QString refused = QStringLiteral("refused");
    const Case cases[] = {
        { "refused, cancel answered", K::ResponseCode, std::nullopt, 0, false, notKept, notKept, false, 1,
            "keeps none" },
        { "refused, cancel unanswered", K::ResponseCode, K::Silence, 0, false, unknown, refused, false, 8,
            "did not answer the cancel" },
        { "refused, cancel refused", K::ResponseCode, K::ResponseCode, 16, false, unknown, refused, false, 1,
            "refused the cancel" },
        { "refused, cancel not taken for a communication error", K::ResponseCode, K::CommError, 0x10, false, unknown,
            refused, false, 1, "did not take the cancel" },
        { "warned, cancel answered", K::ResponseCode, std::nullopt, 0, false, notKept, notKept, false, 1, "keeps none",
            8 },
        { "warned, cancel refused", K::ResponseCode, K::ResponseCode, 16, false, unknown, unknown, true, 1,
            "refused the cancel", 8 },
        { "refused, cancel answered damaged, then again at the end", K::ResponseCode, K::BadChecksum, 0, true, notKept,
            notKept, false, 2, "keeps none" },
        { "unanswered, cancel answered at the end", K::Silence, std::nullopt, 0, false, notKept, notKept, false, 1,
            "keeps none" },
        { "unanswered, cancel unanswered", K::Silence, K::Silence, 0, false, unknown, unknown, false, 4,
            "did not answer the cancel" },
        { "bad checksum, cancel unanswered", K::BadChecksum, K::Silence, 0, false, unknown, unknown, true, 8,
            "did not answer the cancel" },
        { "garbled, cancel unanswered", K::Garbled, K::Silence, 0, false, unknown, unknown, true, 8,
            "did not answer the cancel" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        hartsim::SimDevice& device = Server.Device(0);
        device.ClearFaults();
        device.RequestLog.clear();
        device.Maker.RemoteMode = 0;
        device.Maker.Params[4].Value = 1;
        device.Maker.Params[5].Value = 2;
        hartsim::SimFault write;
        write.FaultKind = c.Write;
        write.Value = c.WriteValue;
        write.Bytes = QByteArray::fromHex("00000000");
        write.Count = -1;
        write.Command = 132;
        write.DataPrefix = QByteArray::fromHex("05");
        device.AddFault(write);
        if (c.Cancel) {
            hartsim::SimFault cancel;
            cancel.FaultKind = *c.Cancel;
            cancel.Value = c.CancelValue;
            cancel.Count = c.Once ? 1 : -1;
            cancel.Command = 130;
            cancel.DataPrefix = QByteArray::fromHex("000002");
            device.AddFault(cancel);
        }
        const TProbeRun run = RunProbe(QStringList { "write", "--address", "1", "P04=4.5", "P05=2.5" } + Line());
        EXPECT_EQ(run.ExitCode, 2) << run.Err.constData();
        EXPECT_DOUBLE_EQ(device.Maker.Params[4].Value, c.P04Outcome == notKept ? 1 : 4.5);
        EXPECT_DOUBLE_EQ(device.Maker.Params[5].Value, c.P05CarriedOut ? 2.5 : 2);
        EXPECT_EQ(std::count_if(device.RequestLog.begin(), device.RequestLog.end(),
                      [](const hartsim::SimRequestLogEntry& Entry) {
                          return Entry.Command == 130 && Entry.Data.endsWith(char(2));
                      }),
            c.Cancels);
        const QJsonObject report = QJsonDocument::fromJson(run.Out).object();
        const QJsonObject params = report["parameters"].toObject();
        ASSERT_EQ(params.keys(), QStringList({ "P04", "P05" })) << run.Out.constData();
        const QJsonObject p04 = params["P04"].toObject();
        const QJsonObject p05 = params["P05"].toObject();
        EXPECT_EQ(p04["outcome"].toString(), c.P04Outcome);
        EXPECT_EQ(p05["outcome"].toString(), c.P05Outcome);
        for (const QJsonObject& p : { p04, p05 }) {
            const QString outcome = p["outcome"].toString();
            EXPECT_EQ(p["kept"], outcome == unknown ? QJsonValue(unknown) : QJsonValue(false)) << outcome.toStdString();
        }
        // The device's own words for its refusal; a warning is none.
        const bool refusedWrite = c.Write == K::ResponseCode && c.WriteValue == 3;
        EXPECT_EQ(p05["status"].toString().contains("PARAMETER TOO LARGE!"), refusedWrite);
        if (c.WriteValue == 8) {
            EXPECT_FALSE(p05["status"].toString().contains("refused", Qt::CaseInsensitive))
                << p05["status"].toString().toStdString();
        }
        // The text is the JSON's error, and both say what the rows say.
        const QString text = report["error"].toString();
        EXPECT_TRUE(QString::fromUtf8(run.Err).contains(text)) << run.Err.constData();
        EXPECT_TRUE(text.contains("P05")) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.Claim))) << text.toStdString();
        EXPECT_EQ(text.contains("keeps none"), c.P04Outcome == notKept) << text.toStdString();
        EXPECT_EQ(text.contains("remote programming mode"), c.P04Outcome == unknown) << text.toStdString();
        EXPECT_EQ(text.contains("refused the cancel"), QLatin1String(c.Claim) == QLatin1String("refused the cancel"))
            << text.toStdString();
        // No one sends a cancel after the probe has ended; every cancel here went out.
        EXPECT_FALSE(text.contains("answers again")) << text.toStdString();
        EXPECT_FALSE(text.contains("was not sent")) << text.toStdString();
    }
}

// The port goes away while the write of P05 is out, after the device took P04: no cancel can go out, and
// none is said to be under way or promised.
TEST_F(NetworkToolsTest, AWriteWhosePortGoesSaysNoCancelWentOut)
{
    hartsim::SimDevice& device = Server.Device(0);
    device.Maker.Params[4].Value = 1;
    Server.OnTranscript = [this](const hartsim::SimTranscriptEntry& Entry) {
        if (Entry.EntryKind != hartsim::SimTranscriptEntry::Request)
            return;
        hartsim::SimRequestReader reader;
        reader.Feed(Entry.Bytes);
        const std::optional<hartsim::SimRequest> request = reader.TakeRequest();
        if (!request || request->Command != 132 || request->Data.isEmpty() || request->Data[0] != 5)
            return;
        Server.ReplyDelayMs = 10000;
        QTimer::singleShot(0, [this] { Server.Close(); });
    };
    const TProbeRun run = RunProbe(QStringList { "write", "--address", "1", "P04=4.5", "P05=2.5" } + Line());
    Server.OnTranscript = nullptr;
    EXPECT_EQ(run.ExitCode, 2) << run.Err.constData();
    EXPECT_DOUBLE_EQ(device.Maker.Params[4].Value, 4.5);
    EXPECT_FALSE(std::any_of(device.RequestLog.begin(), device.RequestLog.end(),
        [](const hartsim::SimRequestLogEntry& Entry) { return Entry.Command == 130 && Entry.Data.endsWith(char(2)); }));
    const QJsonObject report = QJsonDocument::fromJson(run.Out).object();
    const QJsonObject params = report["parameters"].toObject();
    ASSERT_EQ(params.keys(), QStringList({ "P04", "P05" })) << run.Out.constData();
    EXPECT_EQ(params["P04"].toObject()["kept"], QJsonValue(QStringLiteral("unknown"))) << run.Out.constData();
    const QString text = report["error"].toString();
    EXPECT_TRUE(text.contains("P05")) << text.toStdString();
    EXPECT_TRUE(text.contains("was not sent")) << text.toStdString();
    EXPECT_FALSE(text.contains("being cancelled")) << text.toStdString();
    EXPECT_FALSE(text.contains("answers again")) << text.toStdString();
}

// Line noise that holds FF FF 86 or FF FF 06 arrives in front of the replies to a write: the replies behind
// it are taken. A read whose reply is wiped out by such a pseudo-frame, with nothing whole behind it, sends
// again rather than taking the noise for another device's answer.
TEST_F(NetworkToolsTest, NoiseLookingLikeAFrameStartIsNotAnotherDevice)
{
    hartsim::SimDevice& device = Server.Device(0);
    for (const QByteArray& noise : { QByteArray::fromHex("FFFF86"), QByteArray::fromHex("FFFF06") }) {
        hartsim::SimFault fault;
        fault.FaultKind = hartsim::SimFault::Noise;
        fault.Count = 2;
        fault.Command = 130;
        fault.Bytes = noise;
        device.AddFault(fault);
        device.Maker.Params[5].Value = 0;
        const TProbeRun write = RunProbe(QStringList { "write", "--address", "1", "P05=2.5" } + Line());
        EXPECT_EQ(write.ExitCode, 0) << noise.toHex().constData() << write.Err.constData();
        EXPECT_DOUBLE_EQ(device.Maker.Params[5].Value, 2.5);
    }

    hartsim::SimFault garbled;
    garbled.FaultKind = hartsim::SimFault::Garbled;
    garbled.Command = 1;
    garbled.Bytes = QByteArray::fromHex("FFFF86FFFFFFFFFF0680000E00");
    device.AddFault(garbled);
    const TProbeRun read = RunProbe(QStringList { "read", "--address", "1" } + Line());
    EXPECT_EQ(read.ExitCode, 0) << read.Err.constData();
}

namespace {

// Serves the shipped device file of a model with the given faults on its device.
bool ServeDeviceFile(hartsim::SimServer& Server, const QString& Model, const QJsonArray& Faults)
{
    QFile shipped(QStringLiteral(LEVRA_SOURCE_DIR "/tools/hartsim/devices/%1.json").arg(Model));
    if (!shipped.open(QIODevice::ReadOnly))
        return false;
    QJsonObject config = QJsonDocument::fromJson(shipped.readAll()).object();
    QJsonArray devices = config["devices"].toArray();
    QJsonObject device = devices[0].toObject();
    device["faults"] = Faults;
    devices[0] = device;
    config["devices"] = devices;
    QTemporaryDir dir;
    QFile copy(dir.filePath(Model + ".json"));
    if (!copy.open(QIODevice::WriteOnly))
        return false;
    copy.write(QJsonDocument(config).toJson());
    copy.close();
    QString error;
    const bool loaded = Server.Open() && hartsim::LoadConfigFile(copy.fileName(), Server, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return loaded;
}

// A probe command for the device of a served file, with its further arguments.
QStringList DeviceFileRun(const hartsim::SimServer& Server, const QString& Command, const QStringList& Args)
{
    return QStringList { Command, "--port", Server.SlavePath(), "--address", "0", "--wait", "60", "--gap", "30" }
    + Args;
}

// The write of one parameter refused every time (response code 3, too large).
QJsonObject RefusedWriteOf(int Param)
{
    return QJsonObject { { "kind", "responseCode" }, { "value", 3 }, { "command", 132 }, { "count", -1 },
        { "dataPrefix", QString::number(Param, 16).rightJustified(2, '0') } };
}

} // namespace

// The shipped DR600 file with one reply to a parameter write cut to its response code: the write is
// refused, not a slave error, so the write is sent again as the window asks and the session goes on to
// its end in the remote mode with the values kept, where a slave error would end the batch and cancel
// the mode, dropping what was written.
TEST(NetworkToolsDeviceFileTest, AWriteAnsweredWithoutDataIsSentAgainAndTheSessionKept)
{
    hartsim::SimServer server;
    ASSERT_TRUE(ServeDeviceFile(server, "dr600",
        QJsonArray { QJsonObject { { "kind", "responseCode" }, { "value", 0 }, { "command", 132 }, { "count", 1 } } }));
    const TProbeRun write = RunProbe(DeviceFileRun(server, "write", { "P04=4.5", "P05=0.4" }));
    ASSERT_EQ(write.ExitCode, 0) << write.Err.constData();

    const hartsim::SimDevice& device = server.Device(0);
    QList<int> writes;
    for (const hartsim::SimRequestLogEntry& entry : device.RequestLog)
        if (entry.Command == 132 && !entry.Data.isEmpty())
            writes << static_cast<uint8_t>(entry.Data[0]);
    EXPECT_EQ(writes, QList<int>({ 4, 4, 5 }));
    EXPECT_EQ(device.Maker.ModeRequests, QList<uint8_t>({ 1, 0 }));
    EXPECT_FLOAT_EQ(static_cast<float>(device.Maker.Params[4].Value), 4.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(device.Maker.Params[5].Value), 0.4f);
}

// A DR600 refuses P05 inside the session that already took P04; the cancel of the session (leave without
// keeping) meets silence, once or for good. The probe sends the cancel it still owes before it exits, and
// says "kept" only from what it has seen: false once the device answered the cancel, "unknown" while it
// never did (the device still holds P04 = 4.5, as a read shows). P05 is refused and not taken; P06, behind
// it, is never sent.
TEST(NetworkToolsDeviceFileTest, AFailedWriteSaysKeptOnlyFromWhatTheDeviceAnswered)
{
    struct Case {
        const char* Name;
        int SilentCancels; // transmissions of the cancel the device does not hear (-1: all)
        QJsonValue P04Kept;
        float P04Held;
    };
    const Case cases[] = {
        { "the owed cancel is answered", 4, false, 1.0f },
        { "no cancel is ever answered", -1, QStringLiteral("unknown"), 4.5f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        hartsim::SimServer server;
        const QJsonObject silentCancel { { "kind", "silence" }, { "command", 130 }, { "count", c.SilentCancels },
            { "dataPrefix", "000002" } };
        ASSERT_TRUE(ServeDeviceFile(server, "dr600", QJsonArray { RefusedWriteOf(5), silentCancel }));
        hartsim::SimDevice& device = server.Device(0);
        device.Maker.Params[4].Value = 1.0;
        device.Maker.Params[5].Value = 0.3;
        device.Maker.Params[6].Value = 2.0;
        const TProbeRun write = RunProbe(DeviceFileRun(server, "write", { "P04=4.5", "P05=0.4", "P06=3" }));
        EXPECT_EQ(write.ExitCode, 2) << write.Err.constData();
        const QJsonObject params = QJsonDocument::fromJson(write.Out).object()["parameters"].toObject();
        ASSERT_EQ(params.keys(), QStringList({ "P04", "P05", "P06" })) << write.Out.constData();
        EXPECT_EQ(params["P04"].toObject()["kept"], c.P04Kept) << write.Out.constData();
        EXPECT_EQ(params["P05"].toObject()["kept"], QJsonValue(false));
        // Refused, or not kept with the refusal when the cancel was answered: the device's words either way.
        EXPECT_TRUE(params["P05"].toObject()["status"].toString().contains("PARAMETER TOO LARGE!"));
        EXPECT_EQ(params["P06"].toObject()["kept"], QJsonValue(false));
        EXPECT_EQ(params["P06"].toObject()["outcome"].toString(), "not sent");
        // The cancel at the end of the batch and, while unanswered, the one owed before the exit: each is
        // sent with the line's three retries.
        const auto cancels = std::count_if(
            device.RequestLog.begin(), device.RequestLog.end(), [](const hartsim::SimRequestLogEntry& Entry) {
                return Entry.Command == 130 && Entry.Data.endsWith(char(2));
            });
        EXPECT_EQ(cancels, c.SilentCancels < 0 ? 8 : 5);
        EXPECT_FLOAT_EQ(static_cast<float>(device.Maker.Params[4].Value), c.P04Held);
        EXPECT_FLOAT_EQ(static_cast<float>(device.Maker.Params[5].Value), 0.3f);
        EXPECT_FLOAT_EQ(static_cast<float>(device.Maker.Params[6].Value), 2.0f);

        const TProbeRun read = RunProbe(DeviceFileRun(server, "read", { "--params", "P04" }));
        ASSERT_EQ(read.ExitCode, 0) << read.Err.constData();
        const QJsonObject readBack = QJsonDocument::fromJson(read.Out).object()["parameters"].toObject();
        EXPECT_FLOAT_EQ(static_cast<float>(readBack["P04"].toObject()["value"].toDouble()), c.P04Held);
    }
}

// The K700 keeps its session when a write fails: P10, confirmed, stays; P11, refused, keeps its old value.
TEST(NetworkToolsDeviceFileTest, ARefusedWriteLeavesTheValueTheDeviceHad)
{
    hartsim::SimServer server;
    ASSERT_TRUE(ServeDeviceFile(server, "k700", QJsonArray { RefusedWriteOf(11) }));
    const hartsim::SimDevice& device = server.Device(0);
    const TProbeRun write = RunProbe(DeviceFileRun(server, "write", { "P10=1.5", "P11=12" }));
    EXPECT_EQ(write.ExitCode, 2) << write.Err.constData();
    EXPECT_FLOAT_EQ(static_cast<float>(device.Maker.Params[10].Value), 1.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(device.Maker.Params[11].Value), 15.0f);
    const QJsonObject params = QJsonDocument::fromJson(write.Out).object()["parameters"].toObject();
    EXPECT_EQ(params["P10"].toObject()["kept"], QJsonValue(true)) << write.Out.constData();
    EXPECT_EQ(params["P11"].toObject()["kept"], QJsonValue(false)) << write.Out.constData();
}

// A DR600 refuses the write of P10 with "INVALID SELECTION!" (response code 2): the batch passes over it
// and ends well, leaving the remote mode keeping P05. P10 is listed refused with the device's reason, nothing
// is listed written, the error names P10, and the probe exits non-zero; the device holds P05 = 0.4 and P10 = 0.
TEST(NetworkToolsDeviceFileTest, AWritePassedOverOnAnInvalidSelectionIsListedRefused)
{
    hartsim::SimServer server;
    ASSERT_TRUE(ServeDeviceFile(server, "dr600",
        QJsonArray { QJsonObject { { "kind", "responseCode" }, { "value", 2 }, { "command", 132 }, { "count", -1 },
            { "dataPrefix", "0a" } } }));
    const hartsim::SimDevice& device = server.Device(0);
    const TProbeRun write = RunProbe(DeviceFileRun(server, "write", { "P05=0.4", "P10=0.5" }));
    EXPECT_EQ(write.ExitCode, 2) << write.Err.constData();
    EXPECT_FLOAT_EQ(static_cast<float>(device.Maker.Params[5].Value), 0.4f);
    EXPECT_FLOAT_EQ(static_cast<float>(device.Maker.Params[10].Value), 0.0f);
    EXPECT_FALSE(device.Maker.InRemoteMode());
    const QJsonObject report = QJsonDocument::fromJson(write.Out).object();
    EXPECT_FALSE(report.contains("written")) << write.Out.constData();
    const QJsonObject params = report["parameters"].toObject();
    EXPECT_EQ(params["P05"].toObject()["kept"], QJsonValue(true)) << write.Out.constData();
    const QJsonObject p10 = params["P10"].toObject();
    EXPECT_EQ(p10["outcome"].toString(), "refused") << write.Out.constData();
    EXPECT_EQ(p10["kept"], QJsonValue(false)) << write.Out.constData();
    EXPECT_EQ(p10["status"].toString(), "INVALID SELECTION!") << write.Out.constData();
    EXPECT_TRUE(report["error"].toString().contains("The write of parameter P10 failed.")) << write.Out.constData();
    EXPECT_TRUE(write.Err.contains("INVALID SELECTION!")) << write.Err.constData();
}

// A DR600 refuses the read of P05 with one response code. "INVALID SELECTION!" (2) is passed over and P06 is
// read; any other refusal ends the read there and P06 is never asked for. Either way the probe lists every
// parameter asked for: P04 with the value the device holds, P05 apart (not read, the device's words and code,
// no value), P06 with its value or not read; the message names the refusal, never beginning with "OK", and
// the probe exits 2.
TEST(NetworkToolsDeviceFileTest, AReadRefusedIsListedWithEveryParameterAskedFor)
{
    const struct {
        int Code;
        const char* Status;
    } cases[] = {
        { 2, "INVALID SELECTION!" },
        { 3, "PARAMETER TOO LARGE!" },
        { 5, "TOO FEW DATA!" },
        { 16, "ACCESS RESTRICTED!" },
        { 32, "DEVICE BUSY!" },
        { 64, "COMMAND NOT IMPLEMENTED!" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "response code " << c.Code);
        hartsim::SimServer server;
        ASSERT_TRUE(ServeDeviceFile(server, "dr600",
            QJsonArray { QJsonObject { { "kind", "responseCode" }, { "value", c.Code }, { "command", 131 },
                { "count", -1 }, { "dataPrefix", "05" } } }));
        hartsim::SimDevice& device = server.Device(0);
        device.Maker.Params[4].Value = 4.0;
        device.Maker.Params[5].Value = 0.3;
        device.Maker.Params[6].Value = 6.0;
        const TProbeRun read = RunProbe(DeviceFileRun(server, "read", { "--params", "P04,P05,P06" }));
        EXPECT_EQ(read.ExitCode, 2) << read.Err.constData();
        const QJsonObject params = QJsonDocument::fromJson(read.Out).object()["parameters"].toObject();
        ASSERT_EQ(params.keys(), QStringList({ "P04", "P05", "P06" })) << read.Out.constData();
        EXPECT_FLOAT_EQ(static_cast<float>(params["P04"].toObject()["value"].toDouble()), 4.0f);
        const QJsonObject p05 = params["P05"].toObject();
        EXPECT_EQ(p05["read"], QJsonValue(false)) << read.Out.constData();
        EXPECT_FALSE(p05.contains("value")) << read.Out.constData();
        EXPECT_EQ(p05["status"].toString().toStdString(), c.Status) << read.Out.constData();
        EXPECT_EQ(p05["responseCode"].toInt(), c.Code) << read.Out.constData();
        const QJsonObject p06 = params["P06"].toObject();
        const auto p06Reads = std::count_if(
            device.RequestLog.begin(), device.RequestLog.end(), [](const hartsim::SimRequestLogEntry& Entry) {
                return Entry.Command == 131 && Entry.Data.startsWith(char(6));
            });
        const QString err = QString::fromLocal8Bit(read.Err);
        EXPECT_FALSE(err.contains(QStringLiteral(": OK")) || err.contains(QStringLiteral("HART: OK")))
            << read.Err.constData();
        // The refusal passed over is named as the one that ended the read is.
        if (c.Code == 2) {
            EXPECT_FLOAT_EQ(static_cast<float>(p06["value"].toDouble()), 6.0f);
            EXPECT_EQ(p06Reads, 1);
        } else {
            EXPECT_EQ(p06["read"], QJsonValue(false)) << read.Out.constData();
            EXPECT_FALSE(p06.contains("value")) << read.Out.constData();
            EXPECT_EQ(p06Reads, 0);
        }
        EXPECT_EQ(err.toStdString(),
            QStringLiteral(
                "levra-probe: the device refused the read of P05: %1 (response code %2)%3 (\"read\": false)\n")
                .arg(QLatin1String(c.Status))
                .arg(c.Code)
                .arg(c.Code == 2 ? QString() : QStringLiteral("; not read: P06"))
                .toStdString());
    }
}

// The reply to the read of P05 is no refusal of the device's: line noise behind two preambles (whose next byte
// would read as response code 91 or 7), bytes with a bad checksum, a reply cut before its checksum or inside
// its header, a reply from another address, a communication error the device reports, response code 0 with no
// data, or no reply at all. The probe names each for what it was (silence never as noise), and its listing
// gives no response code the device did not send (a communication error gives its byte): a reply cut to its
// code 0 is not accepted, never a refusal with a code.
TEST(NetworkToolsDeviceFileTest, AReadFailedByAReplyThatIsNoRefusalIsNamedForWhatItWas)
{
    const struct {
        const char* Fault;
        int Value;
        const char* Bytes;
        const char* Reply;
        const char* Text;
    } cases[] = {
        { "garbled", 0, "FFFF5BFF", "noise", "only line noise came back at the read of P05" },
        { "garbled", 0, "FFFF0700", "noise", "only line noise came back at the read of P05" },
        { "badChecksum", 0, "", "badChecksum", "the reply to the read of P05 had a bad checksum" },
        // Cut before its checksum, the checksum fails; cut inside its header, the reply is cut short.
        { "cut", 2, "", "badChecksum", "the reply to the read of P05 had a bad checksum" },
        { "cut", 15, "", "cutShort", "the reply to the read of P05 was cut short" },
        { "foreignAddress", 0, "", "otherAddress", "the reply to the read of P05 came from another address" },
        // Silence is no reply at all, never line noise.
        { "silence", 0, "", "", "No answer!" },
        { "commError", 0xC0, "", "communicationError",
            "the device reported a communication error at the read of P05: PARITY ERROR! (communication error "
            "byte 0xC0)" },
        { "responseCode", 0, "", "notAccepted",
            "the reply was not accepted at the read of P05: The reply is too short for its command!" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Fault) + " " + std::to_string(c.Value) + " " + c.Bytes);
        hartsim::SimServer server;
        ASSERT_TRUE(ServeDeviceFile(server, "dr600",
            QJsonArray { QJsonObject { { "kind", c.Fault }, { "value", c.Value }, { "bytes", c.Bytes },
                { "command", 131 }, { "count", -1 }, { "dataPrefix", "05" } } }));
        server.Device(0).Maker.Params[4].Value = 4.0;
        const TProbeRun read = RunProbe(DeviceFileRun(server, "read", { "--params", "P04,P05,P06" }));
        EXPECT_EQ(read.ExitCode, 2) << read.Err.constData();
        const QJsonObject params = QJsonDocument::fromJson(read.Out).object()["parameters"].toObject();
        ASSERT_EQ(params.keys(), QStringList({ "P04", "P05", "P06" })) << read.Out.constData();
        EXPECT_FLOAT_EQ(static_cast<float>(params["P04"].toObject()["value"].toDouble()), 4.0f);
        const QJsonObject p05 = params["P05"].toObject();
        EXPECT_EQ(p05["read"], QJsonValue(false)) << read.Out.constData();
        EXPECT_FALSE(p05.contains("value")) << read.Out.constData();
        EXPECT_FALSE(p05.contains("responseCode")) << read.Out.constData();
        EXPECT_EQ(p05["reply"].toString().toStdString(), c.Reply) << read.Out.constData();
        if (c.Reply == std::string("communicationError"))
            EXPECT_EQ(p05["commError"].toInt(), c.Value) << read.Out.constData();
        else
            EXPECT_FALSE(p05.contains("commError")) << read.Out.constData();
        const QString err = QString::fromLocal8Bit(read.Err);
        EXPECT_FALSE(err.contains(QStringLiteral("refused"))) << read.Err.constData();
        EXPECT_FALSE(err.contains(QStringLiteral("response code"))) << read.Err.constData();
        EXPECT_TRUE(err.startsWith(QStringLiteral("levra-probe: ") + QLatin1String(c.Text))) << read.Err.constData();
    }
}

// The device sends P05 as no number (HART's "not a number"): the probe lists it as not read, with the reason
// and no value, never 0, and exits 2 naming it.
TEST(NetworkToolsDeviceFileTest, AValueSentAsNoNumberIsListedAsNotRead)
{
    hartsim::SimServer server;
    ASSERT_TRUE(ServeDeviceFile(server, "dr600", QJsonArray {}));
    server.Device(0).Maker.ParamBits[5] = 0x7FA00000;
    const TProbeRun read = RunProbe(DeviceFileRun(server, "read", { "--params", "P04,P05" }));
    EXPECT_EQ(read.ExitCode, 2) << read.Err.constData();
    const QJsonObject params = QJsonDocument::fromJson(read.Out).object()["parameters"].toObject();
    EXPECT_TRUE(params["P04"].toObject().contains("value")) << read.Out.constData();
    const QJsonObject p05 = params["P05"].toObject();
    EXPECT_EQ(p05["read"], QJsonValue(false)) << read.Out.constData();
    EXPECT_FALSE(p05.contains("value")) << read.Out.constData();
    EXPECT_EQ(p05["status"].toString(), TParameterTransfer::NoNumberText()) << read.Out.constData();
    EXPECT_TRUE(read.Err.contains("not read: P05")) << read.Err.constData();
}

// The line goes away at the read of P05, before the device answers: P04 is listed with the value the device
// holds, P05 and P06 as not read, and the message names the lost port with the system's reason.
TEST(NetworkToolsDeviceFileTest, AReadEndedByALostPortListsWhatItRead)
{
    hartsim::SimServer server;
    ASSERT_TRUE(ServeDeviceFile(server, "dr600", QJsonArray {}));
    server.Device(0).Maker.Params[4].Value = 4.0;
    server.OnTranscript = [&server](const hartsim::SimTranscriptEntry& Entry) {
        const QByteArray& bytes = Entry.Bytes;
        if (Entry.EntryKind != hartsim::SimTranscriptEntry::Request || !Entry.Text.contains("cmd 131,")
            || bytes.size() < 2 || bytes[bytes.size() - 2] != char(5))
            return;
        server.OnTranscript = nullptr;
        server.ReplyDelayMs = 10000;
        QTimer::singleShot(0, [&server] { server.Close(); });
    };
    const TProbeRun read = RunProbe(DeviceFileRun(server, "read", { "--params", "P04,P05,P06" }));
    EXPECT_EQ(read.ExitCode, 2) << read.Err.constData();
    const QJsonObject params = QJsonDocument::fromJson(read.Out).object()["parameters"].toObject();
    ASSERT_EQ(params.keys(), QStringList({ "P04", "P05", "P06" })) << read.Out.constData();
    EXPECT_FLOAT_EQ(static_cast<float>(params["P04"].toObject()["value"].toDouble()), 4.0f);
    for (const char* name : { "P05", "P06" }) {
        EXPECT_EQ(params[name].toObject()["read"], QJsonValue(false)) << name << read.Out.constData();
        EXPECT_FALSE(params[name].toObject().contains("value")) << name << read.Out.constData();
    }
    // The line hung up: the reason the program gives for it too.
    EXPECT_EQ(QString::fromLocal8Bit(read.Err).toStdString(),
        (QStringLiteral("levra-probe: ") + ComPortLostText() + QStringLiteral(" (") + PortHungUpText()
            + QStringLiteral("); not read: P05, P06 (\"read\": false)\n"))
            .toStdString());
}

// A K700 answers the write of P10 with a warning (response code 8): it carried the write out. The batch
// fails there, and P10 is said as unknown, never refused; P11, behind it, is never sent.
TEST(NetworkToolsDeviceFileTest, AWriteAnsweredWithAWarningIsUnknownNotRefused)
{
    hartsim::SimServer server;
    ASSERT_TRUE(ServeDeviceFile(server, "k700",
        QJsonArray { QJsonObject { { "kind", "responseCode" }, { "value", 8 }, { "command", 132 }, { "count", -1 },
            { "dataPrefix", "0a" } } }));
    const hartsim::SimDevice& device = server.Device(0);
    const TProbeRun write = RunProbe(DeviceFileRun(server, "write", { "P05=0.75", "P10=0.5", "P11=12" }));
    EXPECT_EQ(write.ExitCode, 2) << write.Err.constData();
    EXPECT_FLOAT_EQ(static_cast<float>(device.Maker.Params[5].Value), 0.75f);
    EXPECT_FLOAT_EQ(static_cast<float>(device.Maker.Params[10].Value), 0.5f);
    const QJsonObject report = QJsonDocument::fromJson(write.Out).object();
    const QJsonObject params = report["parameters"].toObject();
    EXPECT_EQ(params["P05"].toObject()["kept"], QJsonValue(true)) << write.Out.constData();
    const QJsonObject p10 = params["P10"].toObject();
    EXPECT_EQ(p10["outcome"].toString(), "unknown") << write.Out.constData();
    EXPECT_EQ(p10["kept"], QJsonValue(QStringLiteral("unknown"))) << write.Out.constData();
    EXPECT_FALSE(p10["status"].toString().contains("refused", Qt::CaseInsensitive)) << write.Out.constData();
    EXPECT_TRUE(p10["status"].toString().contains("warning")) << write.Out.constData();
    EXPECT_EQ(params["P11"].toObject()["outcome"].toString(), "not sent") << write.Out.constData();
    EXPECT_FALSE(report["error"].toString().contains("refused", Qt::CaseInsensitive)) << write.Out.constData();
}

// A DR600 and an HZ800 take P04, P05 and P10 and then the leave of the remote mode that keeps them (command
// 130, mode 0), whose reply comes back damaged, cut short or not at all, every time it is sent. The device
// may have left keeping the values: the cancel it answers afterwards does not say it dropped them, so each
// value is unknown, the error says the device may hold them, and the probe exits 2. A read shows what the
// device holds: the values sent where it carried the leave out (damaged, cut), those from before where it
// never heard it (silent). A session that fails before its leave went out (the write of P10 damaged) is
// dropped by the answered cancel and said so.
TEST(NetworkToolsDeviceFileTest, ALeaveThatKeepsWithoutAnIntactReplyIsNoDrop)
{
    struct Case {
        const char* Name;
        const char* Kind;
        const char* DataPrefix; // of command 130's request (mode 0: 000000), or of command 132's
        int Command = 130;
        bool LeavesKeeping = true; // the device carries the leave that keeps out
        bool Unconfirmed = true; // the leave went out without an intact reply
    };
    const Case cases[] = {
        { "the leave's reply damaged", "badChecksum", "000000" },
        { "the leave's reply cut short", "cut", "000000" },
        { "the leave's reply lost", "silence", "000000", 130, false },
        { "the write of P10 damaged, before the leave", "badChecksum", "0a", 132, false, false },
    };
    const QList<int> numbers { 4, 5, 10 };
    const QList<double> sent { 5.5, 0.45, 0.1 };
    for (const char* model : { "dr600", "hz800" })
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << model << ", " << c.Name);
            hartsim::SimServer server;
            ASSERT_TRUE(ServeDeviceFile(server, model,
                QJsonArray { QJsonObject {
                    { "kind", c.Kind }, { "command", c.Command }, { "dataPrefix", c.DataPrefix }, { "count", -1 } } }));
            hartsim::SimDevice& device = server.Device(0);
            QList<double> held;
            for (int i = 0; i < numbers.size(); ++i) {
                device.Maker.Params[static_cast<size_t>(numbers[i])].Value = 1.0 + i;
                held << 1.0 + i;
            }
            const TProbeRun write = RunProbe(DeviceFileRun(server, "write", { "P04=5.5", "P05=0.45", "P10=0.1" }));
            EXPECT_EQ(write.ExitCode, 2) << write.Err.constData();
            const QJsonObject report = QJsonDocument::fromJson(write.Out).object();
            const QJsonObject params = report["parameters"].toObject();
            ASSERT_EQ(params.keys(), QStringList({ "P04", "P05", "P10" })) << write.Out.constData();
            const QString outcome = c.Unconfirmed ? QStringLiteral("unknown") : QStringLiteral("not kept");
            for (const QString& p : params.keys()) {
                SCOPED_TRACE(p.toStdString());
                const QJsonObject row = params[p].toObject();
                EXPECT_EQ(row["outcome"].toString(), outcome) << write.Out.constData();
                if (c.Unconfirmed) {
                    EXPECT_EQ(row["status"].toString(), "Unknown: the device may still hold the value");
                    EXPECT_EQ(row["kept"], QJsonValue(QStringLiteral("unknown")));
                } else {
                    EXPECT_EQ(row["kept"], QJsonValue(false));
                }
            }
            // The error on standard error and in the report say what the rows say.
            const QString error = report["error"].toString();
            EXPECT_TRUE(QString::fromUtf8(write.Err).contains(error)) << write.Err.constData();
            EXPECT_EQ(error.contains("may still hold the values"), c.Unconfirmed) << error.toStdString();
            EXPECT_EQ(error.contains("keeps none"), !c.Unconfirmed) << error.toStdString();
            EXPECT_EQ(
                QString::fromUtf8(write.Out + write.Err).contains("not kept", Qt::CaseInsensitive), !c.Unconfirmed)
                << write.Out.constData() << write.Err.constData();
            // The cancel went out, and the device answered it.
            EXPECT_FALSE(device.Maker.InRemoteMode());
            EXPECT_TRUE(std::any_of(
                device.RequestLog.begin(), device.RequestLog.end(), [](const hartsim::SimRequestLogEntry& Entry) {
                    return Entry.Command == 130 && Entry.Data.endsWith(char(2)) && Entry.Answered;
                }));

            server.Device(0).ClearFaults();
            const TProbeRun read = RunProbe(DeviceFileRun(server, "read", { "--params", "P04,P05,P10" }));
            ASSERT_EQ(read.ExitCode, 0) << read.Err.constData();
            const QJsonObject readBack = QJsonDocument::fromJson(read.Out).object()["parameters"].toObject();
            for (int i = 0; i < numbers.size(); ++i) {
                const QString p = QStringLiteral("P%1").arg(numbers[i], 2, 10, QChar(u'0'));
                SCOPED_TRACE(p.toStdString());
                EXPECT_FLOAT_EQ(static_cast<float>(readBack[p].toObject()["value"].toDouble()),
                    static_cast<float>(c.LeavesKeeping ? sent[i] : held[i]))
                    << read.Out.constData();
            }
        }
}

TEST_F(NetworkToolsTest, BadCommandLinesAreRefused)
{
    for (const QStringList& bad : { QStringList { "detect" }, QStringList { "detect", "--from", "3" } + Line(),
             QStringList { "detect", "--special", "--from", "9", "--to", "3" } + Line(),
             QStringList { "detect", "--to", "64" } + Line(), QStringList { "read" } + Line(),
             QStringList { "read", "--address", "1", "P01=3" } + Line(),
             QStringList { "write", "--address", "1" } + Line(),
             QStringList { "write", "--address", "1", "P102=1" } + Line(),
             QStringList { "write", "--address", "1", "P05=abc" } + Line(),
             QStringList { "write", "--address", "1", "P05=nan" } + Line(),
             QStringList { "write", "--address", "1", "P05=inf" } + Line(),
             QStringList { "write", "--address", "1", "P05=-inf" } + Line(),
             QStringList { "write", "--address", "1", "P05=1e39" } + Line(),
             QStringList { "write", "--address", "1", "P05=1e-46" } + Line(),
             QStringList { "write", "--address", "1", "P05=-1e-46" } + Line(),
             QStringList { "read", "--address", "1", "--params", "P09-P05" } + Line(),
             QStringList { "detect", "--port", "/nonexistent/port" } }) {
        const TProbeRun run = RunProbeInProcess(bad);
        EXPECT_EQ(run.ExitCode, 2) << qPrintable(bad.join(' '));
        EXPECT_TRUE(run.Out.isEmpty()) << qPrintable(bad.join(' '));
        EXPECT_TRUE(run.Err.startsWith("levra-probe: ")) << run.Err.constData();
    }
}

// A refusal names the fault: an option no command takes is unknown wherever it stands, one that takes a
// value and stands last (or before another option) needs one, a value or a word the command cannot take is
// named with what it takes, a word too many is named, a port that cannot be opened says the system's reason,
// naming the path it was opened at where that is not the name given (a bare relative name is a device under
// /dev), and a file that cannot be read says why, as the windows say it. Every command line refused exits 2.
TEST(ProbeCommandLineErrorsTest, TheRefusalNamesTheFault)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file"));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString notATerminal = qt_error_string(ENOTTY);
    const QString missing = dir.filePath(QStringLiteral("none"));
    const QString modemCommand
        = QStringLiteral("a modem command number (0 to 15, 101, 102, 105, 106, 108, 111, 112, 205, 206 or 255)");
    const QString longName(300, u'n');
    const QString dangling = dir.filePath(QStringLiteral("dangling.lin"));
    ASSERT_TRUE(QFile::link(missing, dangling));
    const QString unknownUnlockOption = QStringLiteral(
        "unlock-digest takes no option but --iterations; an unknown option was given (not repeated: it may be a "
        "password)");
    const struct {
        QStringList Args;
        QString Error;
    } cases[] = {
        { { "detect", "--port", "/dev/null", "--bogus" }, "unknown option '--bogus'" },
        { { "detect", "--bogus", "1", "--port", "/dev/null" }, "unknown option '--bogus'" },
        { { "detect", "--port" }, "--port needs a value" },
        { { "read", "--address", "1", "--port", "/dev/null", "--bogus" }, "unknown option '--bogus'" },
        { { "poll", "--port", "/dev/null", "--cycles", "1", "--bogus" }, "unknown option '--bogus'" },
        { { "poll", "--port", "/dev/null", "--cycles" }, "--cycles needs a value" },
        { { "transport", "--port", "/dev/null", "--send", "02", "--bogus" }, "unknown option '--bogus'" },
        { { "hart-request", "--short", "0", "--cmd", "0", "--bogus" }, "unknown option '--bogus'" },
        { { "hart-request", "--short", "0", "--cmd" }, "--cmd needs a value" },
        { { "hart-request", "--short", "0", "--cmd", "256" },
            "--cmd takes a command from 0 to 255 in a short frame (--short), not '256'" },
        { { "hart-request", "--short", "0", "--cmd", "0", "--preambles", "21" },
            "--preambles takes a count from 0 to 20, not '21'" },
        { { "detect", "--port", dir.path() }, "cannot open " + dir.path() + ": " + qt_error_string(EISDIR) },
        { { "read", "--address", "1", "--port", file }, "cannot open " + file + ": " + notATerminal },
        { { "write", "--address", "1", "P05=1", "--port", fifo }, "cannot open " + fifo + ": " + notATerminal },
        { { "poll", "--cycles", "1", "--port", "/dev/zero" }, "cannot open /dev/zero: " + notATerminal },
        { { "transport", "--send", "02", "--port", missing },
            "cannot open " + missing + ": " + qt_error_string(ENOENT) },
        { { "detect", "--port", "levra-no-such-port" },
            "cannot open levra-no-such-port (opened as /dev/levra-no-such-port): " + qt_error_string(ENOENT) },
        { { "par", file, "--bogus" }, "unknown option '--bogus'" },
        { { "par", file, "--list" }, "--list needs a value" },
        { { "lin", file, "--bogus" }, "unknown option '--bogus'" },
        { { "ports", "--add" }, "--add needs a value" },
        { { "ports", "--bogus", "x" }, "unknown option '--bogus'" },
        { { "modem-reply", "--bogus", "00" }, "unknown option '--bogus'" },
        { { "modem-reply", "--cmd" }, "--cmd needs a value" },
        { { "modem-frame", "--bogus", "1" }, "unknown option '--bogus'" },
        { { "detect", "--port", "--wait", "60" }, "--port needs a value" },
        { { "detect", "--port", "/dev/null", "--wait", "abc" },
            "--wait takes milliseconds from 1 to 600000, not 'abc'" },
        { { "read", "--address", "1", "--port", "/dev/null", "extra" }, "unexpected argument 'extra'" },
        { { "transport", "--port", "/dev/null", "--send", "02", "extra" }, "unexpected argument 'extra'" },
        { { "inipath", "--program-dir" }, "--program-dir needs a value" },
        { { "inipath", "a.ini", "b.ini" }, "unexpected argument 'b.ini'" },
        { { "crc32" }, "crc32 needs FILE" },
        { { "crc32", dir.path() }, "cannot read '" + dir.path() + "': The name chosen is a folder, not a file." },
        { { "crc32", fifo },
            "cannot read '" + fifo + "': The name chosen is not a regular file (it is a pipe, a socket or a device)." },
        { { "params", file, "--bogus" }, "unknown option '--bogus'" },
        { { "params", missing }, "cannot read '" + missing + "': " + qt_error_string(ENOENT) },
        { { "units", "x" }, "unexpected argument 'x'" },
        { { "convert", "1", "32" }, "convert needs TO_CODE" },
        { { "convert", "1", "32", "x" }, "TO_CODE must be a unit code from 0 to 255, not 'x'" },
        { { "convert", "1", "256", "33" }, "FROM_CODE must be a unit code from 0 to 255, not '256'" },
        { { "modem-reply" }, "modem-reply needs HEX" },
        { { "modem-reply", "--cmd", "999", "00" }, "--cmd takes " + modemCommand + ", not '999'" },
        { { "modem-frame", "999" }, "CMD must be " + modemCommand + ", not '999'" },
        { { "modem-frame", "-1" }, "CMD must be " + modemCommand + ", not '-1'" },
        { { "modem-frame", "16" }, "CMD must be " + modemCommand + ", not '16'" },
        { { "modem-frame", "5", "999" }, "ARG must be 0 (off), 1 (on) or -1 for command 5, not '999'" },
        { { "modem-frame", "3", "2" }, "ARG must be 0 (HART), 1 (service interface) or -1 for command 3, not '2'" },
        { { "modem-frame", "4", "6" },
            "ARG must be a baud rate setting from 0 (38400) to 5 (921600) or -1 for command 4, not '6'" },
        { { "modem-frame", "10", "1000000" },
            "ARG must be a PIN from 0 to 999999 or -1 for command 10, not '1000000'" },
        { { "modem-frame", "1", "999" }, "command 1 takes no ARG, not '999'" },
        { { "modem-frame", "255", "0" }, "command 255 takes no ARG, not '0'" },
        { { "modem-frame", "9", longName },
            "ARG must be a module name of at most 10 printable Latin-1 characters for command 9, not '" + longName
                + "'" },
        { { "modem-frame", "9", "tab\there" },
            "ARG must be a module name of at most 10 printable Latin-1 characters for command 9, not 'tab\there'" },
        { { "inipath", "--net-root", missing }, "--net-root takes a folder that exists, not '" + missing + "'" },
        { { "inipath", "--program-dir", file }, "--program-dir takes a folder, not the file '" + file + "'" },
        { { "par", missing }, "cannot read '" + missing + "': " + qt_error_string(ENOENT) },
        { { "par", dir.path() }, "cannot read '" + dir.path() + "': The name chosen is a folder, not a file." },
        { { "lin", missing }, "cannot read '" + missing + "': " + qt_error_string(ENOENT) },
        { { "lin", fifo },
            "cannot read '" + fifo + "': The name chosen is not a regular file (it is a pipe, a socket or a device)." },
        // An option the command does not take may be the password typed in the wrong place: never repeated.
        { { "unlock-digest", "super", "--bogus" }, unknownUnlockOption },
        { { "unlock-digest", "service", "--Geheim12345" }, unknownUnlockOption },
        { { "unlock-digest", "--Geheim12345", "service" }, unknownUnlockOption },
        { { "unlock-digest", "super", "--iterations", "--Geheim12345" }, unknownUnlockOption },
        { { "unlock-digest", "super", "--iterations" }, "--iterations needs a value" },
        // A word that may be a password is never repeated.
        { { "unlock-digest", "secret1234" },
            "LEVEL must be super, calibration or service; the word given is none of them (not repeated: it may be a "
            "password)" },
        { { "unlock-digest", "super", "--iterations", "secret1234" },
            "--iterations takes a number from 1000 to 10000000; the value given is no number (not repeated: it may "
            "be a password)" },
        { { "unlock-digest", "super", "--iterations", "10" },
            "--iterations takes a number from 1000 to 10000000; the value given is out of that range (not repeated: "
            "it may be a password)" },
        { { "unlock-digest", "super", "--iterations", "99999999999999" },
            "--iterations takes a number from 1000 to 10000000; the value given is out of that range (not repeated: "
            "it may be a password)" },
        // The settings file's name is a name in the program's folder, not a path, and one a folder can hold.
        { { "inipath", "" }, "DEFAULT_NAME must be a file name without a folder, of at most 255 bytes, not ''" },
        { { "inipath", "../x" },
            "DEFAULT_NAME must be a file name without a folder, of at most 255 bytes, not '../x'" },
        { { "inipath", longName },
            "DEFAULT_NAME must be a file name without a folder, of at most 255 bytes, not '" + longName.left(80)
                + "...'" },
        { { "lin", dangling },
            "cannot read '" + dangling + "': The name is a link to \"" + missing + "\", which does not exist." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const TProbeRun run = RunProbeInProcess(c.Args);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_EQ(QString::fromLocal8Bit(run.Err).split(QLatin1Char('\n')).first().toStdString(),
            ("levra-probe: " + c.Error).toStdString());
        // Nothing is printed as a result (the transport command logs its port's opening there).
        if (c.Args.first() != QLatin1String("transport")) {
            EXPECT_TRUE(run.Out.isEmpty()) << run.Out.constData();
        }
        EXPECT_FALSE(run.Err.contains("Geheim12345")) << run.Err.constData();
    }
}

// A file command without its file prints the usage of that command, not of its neighbour.
TEST(ProbeCommandLineErrorsTest, AFileCommandWithoutItsFilePrintsItsOwnUsage)
{
    for (const char* command : { "par", "lin" }) {
        SCOPED_TRACE(command);
        const TProbeRun run = RunProbeInProcess({ QString::fromLatin1(command) });
        EXPECT_EQ(run.ExitCode, 2);
        const QStringList lines = QString::fromLocal8Bit(run.Err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 3) << run.Err.constData();
        EXPECT_EQ(lines[0].toStdString(), "levra-probe: " + std::string(command) + " needs FILE");
        EXPECT_EQ(lines[1].toStdString(), "levra-probe: usage of " + std::string(command) + ":");
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("  %1 FILE").arg(QLatin1String(command))))
            << lines[2].toStdString();
        for (const QString& line : lines.mid(2))
            EXPECT_FALSE(line.startsWith(QLatin1String("  ")) && !line.startsWith(QLatin1String("   "))
                && !line.startsWith(QStringLiteral("  %1 ").arg(QLatin1String(command))))
                << line.toStdString();
    }
}

// The values each modem command carries build its frame: the two ends of each range, the current setting
// (-1) and the longest module name; a value in range gives another frame than its neighbour.
TEST(ProbeCommandLineErrorsTest, TheModemCommandsTakeEveryValueTheyCarry)
{
    const auto frame = [](const QStringList& Args) {
        const TProbeRun run = RunProbeInProcess(QStringList { "modem-frame" } + Args);
        EXPECT_EQ(run.ExitCode, 0) << Args.join(' ').toStdString() << ": " << run.Err.constData();
        return run.Out;
    };
    EXPECT_NE(frame({ "5", "0" }), frame({ "5", "1" }));
    EXPECT_NE(frame({ "4", "0" }), frame({ "4", "5" }));
    EXPECT_NE(frame({ "3", "0" }), frame({ "3", "1" }));
    for (const QStringList& args :
        { QStringList { "5", "-1" }, QStringList { "10", "0" }, QStringList { "10", "999999" },
            QStringList { "9", QString(10, u'n') }, QStringList { "1" }, QStringList { "255" } })
        EXPECT_FALSE(frame(args).isEmpty()) << args.join(' ').toStdString();
}

namespace {

TProbeRun RunProbeWithInput(const QStringList& Args, const QByteArray& Input)
{
    QProcess process;
    process.start(QStringLiteral(LEVRA_PROBE_EXECUTABLE), Args);
    TProbeRun run;
    if (!process.waitForStarted(5000))
        return run;
    process.write(Input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return run;
    run.ExitCode = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

// The tool writes the salted form; the lines it prints, put in a settings file, unlock the level.
TEST(UnlockDigestToolTest, PrintsTheSettingsLinesForAPasswordOnStandardInput)
{
    const TProbeRun run = RunProbeWithInput({ QStringLiteral("unlock-digest"), QStringLiteral("service"),
                                                QStringLiteral("--iterations"), QStringLiteral("1000") },
        QByteArrayLiteral("Pelkor-service01234\n"));
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QRegularExpression form(QStringLiteral("^\\[UserSecurityLevelUnlock\\]\n"
                                                 "ServiceUserText=PBKDF2-SHA256:1000:[0-9a-f]{32}:[0-9a-f]{64}\n"
                                                 "ServiceUserNumber=PBKDF2-SHA256:1000:[0-9a-f]{32}:[0-9a-f]{64}\n$"));
    EXPECT_TRUE(form.match(QString::fromLatin1(run.Out)).hasMatch()) << run.Out.toStdString();
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("levra.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(run.Out);
    ini.close();
    const TUserLevelUnlockDigests digests = LoadUserLevelUnlockDigests(ini.fileName());
    EXPECT_EQ(UnlockUserSecurityLevel(QStringLiteral("Pelkor-service01234"), digests, true, true, true), 127);
    EXPECT_EQ(UnlockUserSecurityLevel(QStringLiteral("Pelkor-service01230"), digests, true, true, true), std::nullopt);

    // The password is never taken from the command line; an unknown level or an unfit password is refused.
    const struct {
        QStringList Args;
        QByteArray Input;
    } refused[] = {
        { { QStringLiteral("unlock-digest"), QStringLiteral("service"), QStringLiteral("Pelkor-service01234") },
            QByteArray() },
        { { QStringLiteral("unlock-digest"), QStringLiteral("admin") }, QByteArrayLiteral("x12345\n") },
        { { QStringLiteral("unlock-digest"), QStringLiteral("super") }, QByteArrayLiteral("no-digits\n") },
        { { QStringLiteral("unlock-digest"), QStringLiteral("super"), QStringLiteral("--iterations"),
              QStringLiteral("10") },
            QByteArrayLiteral("superuser1234\n") },
    };
    for (const auto& r : refused) {
        const TProbeRun bad = RunProbeWithInput(r.Args, r.Input);
        EXPECT_EQ(bad.ExitCode, 2) << r.Args.join(' ').toStdString();
        EXPECT_TRUE(bad.Out.isEmpty());
    }
}

// The unlock dialog's field takes 32 characters: a digest of a longer password could never be matched.
TEST(UnlockDigestToolTest, RefusesAPasswordLongerThanTheDialogTakes)
{
    const QStringList args { QStringLiteral("unlock-digest"), QStringLiteral("super"), QStringLiteral("--iterations"),
        QStringLiteral("1000") };
    const QByteArray fits = QByteArray(28, 'p') + "1234";
    ASSERT_EQ(fits.size(), 32);
    const TProbeRun accepted = RunProbeWithInput(args, fits + '\n');
    EXPECT_EQ(accepted.ExitCode, 0) << accepted.Err.toStdString();
    EXPECT_TRUE(accepted.Out.startsWith("[UserSecurityLevelUnlock]\n"));

    const TProbeRun refused = RunProbeWithInput(args, 'p' + fits + '\n');
    EXPECT_EQ(refused.ExitCode, 2);
    EXPECT_TRUE(refused.Out.isEmpty()) << refused.Out.toStdString();
    EXPECT_TRUE(refused.Err.contains("at most 32")) << refused.Err.toStdString();
}

} // namespace
