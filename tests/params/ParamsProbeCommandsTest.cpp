// The parameter-library commands of levra-probe, run as a person would run them.

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Holds what a command leaves behind for a test to check: the exit code and standard output, while
// standard error is not part of it.
struct ProbeResult {
    int ExitCode = -1;
    QString Out;
};

// Starts the program directly from an argument list without a shell, so a file name with a space
// arrives as one argument. A run past 30 seconds is recorded as a failure, but the helper still
// returns a result and the test goes on.
ProbeResult RunProbe(const QStringList& Args)
{
    QProcess probe;
    probe.start(QStringLiteral(LEVRA_PROBE_PATH), Args);
    EXPECT_TRUE(probe.waitForFinished(30000));
    return { probe.exitCode(), QString::fromUtf8(probe.readAllStandardOutput()) };
}

TEST(ParamsProbeCommandsTest, Crc32MatchesZlibOnFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An empty file, a very short one, and one longer than 65536 bytes, so the checksum also has
    // to hold for a larger file.
    for (int size : { 0, 7, 70000 }) {
        QByteArray data(size, '\0');
        for (char& b : data)
            b = static_cast<char>(QRandomGenerator::global()->bounded(256));
        const QString name = dir.filePath(QStringLiteral("file %1.bin").arg(size));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        // Closing flushes the buffered bytes, which must be on disk before the other process reads
        // the file.
        file.close();
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size()));
        const ProbeResult result = RunProbe({ QStringLiteral("crc32"), name });
        EXPECT_EQ(result.ExitCode, 0);
        // The checksum is padded to eight hex digits in capitals, so the empty file, whose CRC is
        // 0, prints as 00000000.
        EXPECT_EQ(result.Out, QStringLiteral("%1\n").arg(crc, 8, 16, QLatin1Char('0')).toUpper());
    }
    EXPECT_EQ(RunProbe({ QStringLiteral("crc32"), dir.filePath(QStringLiteral("missing")) }).ExitCode, 2);
}

TEST(ParamsProbeCommandsTest, UnitsListsTheTable)
{
    const ProbeResult result = RunProbe({ QStringLiteral("units") });
    EXPECT_EQ(result.ExitCode, 0);
    const QStringList lines = result.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // There are 142 rows although code 143 is listed, so a code is not simply its row index plus
    // one all the way down.
    ASSERT_EQ(lines.size(), 142);
    // A unit without text still gets its trailing tab, which keeps three columns in the row.
    EXPECT_EQ(lines.at(0), QStringLiteral("1\tPressure\t"));
    EXPECT_EQ(lines.at(10), QStringLiteral("11\tPressure\tPa"));
    EXPECT_TRUE(lines.contains(QStringLiteral("143\tMiscellaneous\t\u00B0")));
}

TEST(ParamsProbeCommandsTest, ConvertPrintsTheValueOrFails)
{
    // This pair needs an offset as well as a factor: 100 * 1.8 + 32 = 212.
    ProbeResult result
        = RunProbe({ QStringLiteral("convert"), QStringLiteral("100"), QStringLiteral("32"), QStringLiteral("33") });
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Out, QStringLiteral("212\n"));
    result = RunProbe({ QStringLiteral("convert"), QStringLiteral("1"), QStringLiteral("43"), QStringLiteral("40") });
    EXPECT_EQ(result.Out, QStringLiteral("264.172052358148\n"));
    // The arguments are well formed here but the conversion is refused, which gives 1 rather than
    // 2.
    EXPECT_EQ(RunProbe({ QStringLiteral("convert"), QStringLiteral("1"), QStringLiteral("16"), QStringLiteral("17") })
                  .ExitCode,
        1);
    // A command line it cannot take exits 2, as every command's does.
    EXPECT_EQ(
        RunProbe({ QStringLiteral("convert"), QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("2") }).ExitCode,
        2);
    EXPECT_EQ(RunProbe({ QStringLiteral("convert"), QStringLiteral("1"), QStringLiteral("1") }).ExitCode, 2);
}

} // namespace
