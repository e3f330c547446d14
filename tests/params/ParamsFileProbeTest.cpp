// The settings-file commands of levra-probe, run as a person would run them.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs levra-probe as a separate process and checks its exit code and printed text. Each run gets
// temporary folders in place of the system's network tree and the program folder, so the results
// don't depend on the machine's own adapters.
struct ProbeRun {
    int ExitCode = -1;
    QString Out;
};

ProbeRun RunLevraProbe(const QStringList& Args)
{
    QProcess probe;
    probe.start(QStringLiteral(LEVRA_PROBE_PATH), Args);
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    // A program that fails to start also ends up here, as false.
    EXPECT_TRUE(probe.waitForFinished(30000));
    return { probe.exitCode(), QString::fromUtf8(probe.readAllStandardOutput()) };
}

void WriteText(const QString& FileName, const QByteArray& Text)
{
    QFile file(FileName);
    // On failure this leaves only WriteText; the calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Text);
}

TEST(ParamsFileProbe, IniPathNamesTheFileWithoutMovingAnything)
{
    QTemporaryDir net;
    QTemporaryDir program;
    ASSERT_TRUE(QDir().mkpath(net.filePath(QStringLiteral("eth0"))));
    WriteText(net.filePath(QStringLiteral("eth0/ifindex")), "2\n");
    WriteText(net.filePath(QStringLiteral("eth0/address")), "00:1a:2b:3c:4d:5e\n");
    WriteText(net.filePath(QStringLiteral("eth0/flags")), "0x1003\n");
    WriteText(program.filePath(QStringLiteral("levra2.ini")), "[Old]\n");

    const ProbeRun run = RunLevraProbe({ QStringLiteral("inipath"), QStringLiteral("--net-root"), net.path(),
        QStringLiteral("--program-dir"), program.path() });
    EXPECT_EQ(run.ExitCode, 0);
    // One address, two spellings: 00:1a:2b:3c:4d:5e is printed as 00-1A-2B-3C-4D-5E, but names the
    // file 001A2B3C4D5E.ini.
    EXPECT_EQ(run.Out,
        QStringLiteral("adapter: 00-1A-2B-3C-4D-5E\nprogram folder: %1\nini file: %2\n")
            .arg(program.path(), program.filePath(QStringLiteral("001A2B3C4D5E.ini"))));
    EXPECT_TRUE(QFile::exists(program.filePath(QStringLiteral("levra2.ini"))));

    QTemporaryDir noAdapters;
    // The bare name other.ini is expected inside the program folder, though no such file was
    // created.
    const ProbeRun none = RunLevraProbe({ QStringLiteral("inipath"), QStringLiteral("--net-root"), noAdapters.path(),
        QStringLiteral("--program-dir"), program.path(), QStringLiteral("other.ini") });
    EXPECT_EQ(none.ExitCode, 0);
    EXPECT_TRUE(none.Out.startsWith(QStringLiteral("adapter: none\n")));
    EXPECT_TRUE(none.Out.endsWith(QStringLiteral("ini file: %1\n").arg(program.filePath(QStringLiteral("other.ini")))));

    EXPECT_EQ(RunLevraProbe({ QStringLiteral("inipath"), QStringLiteral("--bogus") }).ExitCode, 2);
}

} // namespace
