// The command-line tools as a person runs them: hartsim serving a configured line, levra-probe building
// and analysing frames.

#include "hart/HARTFrame.h"

#include "support/WaitUntil.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// ExitCode stays -1 when the tool fails to start or does not finish in time, so such a run matches
// neither the 0 nor the 2 that the tests expect.
struct TRun {
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

TRun Probe(const QStringList& Args)
{
    QProcess process;
    process.start(QStringLiteral(LEVRA_PROBE_EXECUTABLE), Args);
    TRun run;
    // waitForFinished also returns false when the process could not start. Output is collected
    // only after the exit, when both streams are complete.
    if (!process.waitForFinished(60000))
        return run;
    run.ExitCode = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

QJsonObject ProbeReply(const QString& Hex, const QStringList& Extra = {})
{
    const TRun run = Probe(QStringList { "hart-reply", Hex } + Extra);
    // EXPECT instead of ASSERT, because ASSERT returns without a value and so needs a void
    // function. After a failure the parsing goes on, and output that is not JSON gives an empty
    // object.
    EXPECT_EQ(run.ExitCode, 0) << run.Err.constData();
    return QJsonDocument::fromJson(run.Out).object();
}

} // namespace

TEST(LevraProbeHart, RequestFrames)
{
    TRun run = Probe({ "hart-request", "--short", "5", "--cmd", "0" });
    EXPECT_EQ(run.ExitCode, 0);
    // Behind five preambles come delimiter 02, address 85 (polling address 5 with bit 0x80 set),
    // command 00 and byte count 00. The last byte is the XOR from the delimiter on: 02 ^ 85 = 87.
    EXPECT_EQ(run.Out, "FF FF FF FF FF 02 85 00 00 87\n");
    run = Probe({ "hart-request", "--long", "9762123456", "--cmd", "18", "--data", "0102", "--preambles", "7" });
    // Delimiter 82 announces the five-byte address. Command 18 appears as hex 12, and byte count
    // 02 covers the data 01 02. The seven preambles stay out of the checksum 14.
    EXPECT_EQ(run.Out, "FF FF FF FF FF FF FF 82 97 62 12 34 56 12 02 01 02 14\n");
    // Bad input: a clear message and exit code 2, nothing on standard output.
    for (const QStringList& bad : { QStringList { "hart-request", "--short", "64", "--cmd", "0" },
             QStringList { "hart-request", "--long", "12345", "--cmd", "0" },
             QStringList { "hart-request", "--short", "1", "--cmd", "0", "--data", "XYZ" },
             QStringList { "hart-request", "--short", "1" },
             QStringList { "hart-request", "--short", "1", "--long", "9762123456", "--cmd", "1" } }) {
        // The cases in order: 64 does not fit the six address bits, a long address needs ten hex
        // digits, XYZ is not hex, the command is absent, and both address forms are given at once.
        run = Probe(bad);
        EXPECT_EQ(run.ExitCode, 2) << qPrintable(bad.join(' '));
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_FALSE(run.Err.isEmpty());
    }
}

TEST(LevraProbeHart, ReplyAnalysis)
{
    QJsonObject json = ProbeReply("FF FF FF FF FF 06 85 00 0E 00 00 FE 97 62 05 05 01 02 29 00 12 34 56 DC");
    EXPECT_EQ(json["frameError"].toString(), "OK");
    EXPECT_TRUE(json["accepted"].toBool());
    EXPECT_EQ(json["responseCode"].toInt(), 0);
    EXPECT_EQ(json["status"].toInt(), 0);
    EXPECT_EQ(json["command"].toInt(), 0);
    // Byte count 0E is 14: the two status bytes 00 00 and the twelve data bytes expected here,
    // which therefore start at FE.
    EXPECT_EQ(json["data"].toString(), "FE9762050501022900123456");

    // The same intact frame, but the caller now expects polling address 6 while the address byte
    // 85 carries 5.
    json = ProbeReply("FF FF FF FF FF 06 85 00 0E 00 00 FE 97 62 05 05 01 02 29 00 12 34 56 DC", { "--short", "6" });
    EXPECT_EQ(json["frameError"].toString(), "SADDR");
    EXPECT_FALSE(json["accepted"].toBool());

    json = ProbeReply("FF 06 85 00 02 00 00 83");
    EXPECT_EQ(json["frameError"].toString(), "SYNCH");
    // No reply was found, so no response code arrived: the failed synchronisation is named, never "OK!", and
    // no response code, communication error or status is read from the bytes that did arrive.
    for (const char* noise : { "00", "FF 06 85 00 02 00 00 83", "FF 86 80 00 00 00 00 00 20 40 C6" }) {
        json = ProbeReply(QString::fromLatin1(noise));
        EXPECT_EQ(json["frameError"].toString(), "SYNCH") << noise;
        EXPECT_FALSE(json["accepted"].toBool()) << noise;
        EXPECT_EQ(json["responseText"].toString().toStdString(),
            "HART: SYNCH error: synchronisation failed, no reply found behind preambles")
            << noise;
        // Null is asked for explicitly, because toInt() on a null value gives 0, which would look
        // like a response code of success.
        for (const char* field : { "responseCode", "commError", "status" })
            EXPECT_TRUE(json[field].isNull()) << noise << " " << field;
    }
    // A header without the status bytes behind it: none of them is read either.
    json = ProbeReply("FF FF 06 85 03 02");
    EXPECT_FALSE(json["accepted"].toBool());
    for (const char* field : { "responseCode", "commError", "status" })
        EXPECT_TRUE(json[field].isNull()) << field;

    json = ProbeReply("FF FF 06 85 03 02 20 40 E2");
    // The first status byte, 20, has bit 7 clear and so is a response code, 32; the second, 40, is
    // the device status. The frame itself is intact, but a busy device still means that the reply
    // is not accepted.
    EXPECT_EQ(json["responseCode"].toInt(), 32);
    EXPECT_EQ(json["status"].toInt(), 0x40);
    EXPECT_EQ(json["responseText"].toString(), "DEVICE BUSY!");
    EXPECT_FALSE(json["accepted"].toBool());

    // Noise holding FF FF 86 (or FF FF 06) in front of the reply: the reply behind it is found and taken.
    for (const char* noise : { "FFFF86", "FFFF06" }) {
        // Taken as a header, FF FF 86 would swallow the five preambles as a long address, 06 as
        // the command and 80 as a count of 128 bytes, far more than follow. The search therefore
        // has to go on behind a false start.
        json = ProbeReply(QString::fromLatin1(noise) + "FFFFFFFFFF0680000E0000FE970C050501010800000001E4",
            { "--short", "0", "--cmd", "0" });
        EXPECT_EQ(json["frameError"].toString(), "OK") << noise;
        EXPECT_TRUE(json["accepted"].toBool()) << noise;
        EXPECT_EQ(json["responseText"].toString(), "OK!") << noise;
    }

    // An odd number of hex digits cannot form whole bytes. Probe is called directly because
    // ProbeReply expects exit code 0.
    EXPECT_EQ(Probe({ "hart-reply", "FF FF 0" }).ExitCode, 2);
}

TEST(HartSimCommand, ServesTheConfiguredLine)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("line.json");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"devices": [{"pollingAddress": 5, "manufacturerId": 151, "deviceType": 98,
        "deviceId": "0x123456", "softwareRevision": 2, "hardwareRevision": 5, "physicalSignaling": 1}]})");
    // Closing flushes the buffered text to disk, which must happen before hartsim reads the file.
    file.close();

    QProcess sim;
    sim.start(QStringLiteral(HARTSIM_EXECUTABLE), { "--pty", "--config", config });
    ASSERT_TRUE(sim.waitForStarted(30000));
    // The first line on standard output is the path of the pseudo-terminal, so nothing can be
    // opened until it has arrived.
    ASSERT_TRUE(WaitUntil([&sim] { return sim.canReadLine(); }, 30000));
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
    ASSERT_TRUE(path.startsWith("/dev/"));

    QSerialPort port(path);
    port.setBaudRate(1200);
    port.setParity(QSerialPort::OddParity);
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    THARTRequest request;
    request.PollingAddress = 5;
    port.write(EncodeHARTRequest(request).Frame);
    // The configured values reappear here: 151 is 97, 98 is 62, software revision 2 is 02, and
    // hardware revision 5 with signaling 1 is packed as 5 * 8 + 1 = 41, hex 29.
    const QByteArray golden = QByteArray::fromHex("FFFFFFFFFF0685000E0000FE9762050501022900123456DC");
    QByteArray reply;
    // The reply may arrive in pieces, so they are appended until the expected length is reached.
    // On a timeout the comparison below fails and shows what did arrive.
    WaitUntil(
        [&] {
            reply += port.readAll();
            return reply.size() >= golden.size();
        },
        30000);
    EXPECT_EQ(reply, golden);
    port.close();

    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(30000));
    // A process that dies from the termination signal counts as CrashExit, so hartsim has to catch
    // it and leave by itself with code 0.
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);
}

TEST(HartSimCommand, RefusesABadConfig)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("bad.json");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"devices": [{"pollingAddress": 99}]})");
    file.close();
    QProcess sim;
    sim.start(QStringLiteral(HARTSIM_EXECUTABLE), { "--pty", "--config", config });
    ASSERT_TRUE(sim.waitForFinished(30000));
    EXPECT_EQ(sim.exitCode(), 1);
    // The message has to name the offending field, and standard output stays empty so that a
    // caller waiting for a path never reads one.
    EXPECT_TRUE(sim.readAllStandardError().contains("pollingAddress"));
    EXPECT_TRUE(sim.readAllStandardOutput().isEmpty());
}
