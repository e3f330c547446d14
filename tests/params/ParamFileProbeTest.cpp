// levra-probe par and lin, run as a person would run them.

#include "OlderParamsTestSupport.h"

#include "params/TParameterHolder.h"
#include "params/TParameterSaveAndLoader.h"
#include "params/TVMTHolder.h"
#include "params/TVMTSaveAndLoader.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TProbeRun {
    int ExitCode = -1;
    QString Out;
};

// The files written by hand below use the C locale's separators (list ",", decimal "."), which the probe
// takes from the system as the program does: it reads them under that locale, whatever this machine's is.
QProcessEnvironment CLocaleEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

TProbeRun RunProbe(const QStringList& Args, const QProcessEnvironment& Environment = CLocaleEnvironment())
{
    QProcess probe;
    probe.setProcessEnvironment(Environment);
    probe.start(QStringLiteral(LEVRA_PROBE_PATH), Args);
    EXPECT_TRUE(probe.waitForFinished(30000));
    return { probe.exitCode(), QString::fromUtf8(probe.readAllStandardOutput()) };
}

// Saves a table of two rows, 0 -> 0 and 10 -> 100 in "m" and "m3", to Path; the rows written.
int32_t SaveTwoRowTable(const QString& Path)
{
    TVMTHolder table(nullptr);
    table.SetInputAndOutputDimUnit(QStringLiteral("m"), 45, 43, QStringLiteral("m3"));
    table.AddNewItem(QString(), 0, 0);
    table.AddNewItem(QString(), 10, 100);
    TVMTSaveAndLoader writer(nullptr);
    writer.SetSavingVMTHolder(&table);
    return writer.SaveToFile(Path, true);
}

TEST(ParamFileProbe, ParPrintsCodeCountAndItems)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set.par"));
    TParameterHolder holder(nullptr);
    TParameterItem* level = holder.GetParameters()->AddUsed();
    level->SetParameterNumberID(3);
    level->SetValue(1.5f);
    TParameterItem* address = holder.GetParameters()->AddUsed();
    address->SetParameterNumberID(19);
    address->SetValueType(TParamValueType::t_pvalue_integer);
    address->SetValue(5);
    TParameterSaveAndLoader writer(nullptr);
    writer.SetSaveLoadParameterHolder(&holder);
    writer.GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    writer.GetParamSaveAndLoadSettings()->SetCRCCheckSumOn(true);
    ASSERT_EQ(writer.SaveToFile(path, true), 2);

    TProbeRun run = RunProbe({ QStringLiteral("par"), path, QStringLiteral("--crc") });
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, QStringLiteral("code: 0\nrecords: 2\nP03 type=0 value=1.5\nP19 type=1 value=5\n"));

    run = RunProbe(
        { QStringLiteral("par"), path, QStringLiteral("--list"), QStringLiteral("DEVVTLK700_PARAMETERLIST") });
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(
        run.Out, QStringLiteral("code: 0\nrecords: 2\nP03 type=0 value=1.5 status=0\nP19 type=1 value=5 status=0\n"));

    QByteArray bytes = ReadWholeFile(path).value_or(QByteArray());
    bytes.replace("Value=\"1", "Value=\"2");
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    run = RunProbe({ QStringLiteral("par"), path, QStringLiteral("--crc") });
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Out.startsWith(
        QStringLiteral("code: -1000\nerror: The checksum of the items does not match: the file was changed outside "
                       "the program.\nrecords: 2\n")))
        << run.Out.toStdString();

    // A value the device cannot hold fails its item's check, and the probe says which and why.
    bytes.replace("Value=\"2.5\"", "Value=\"NAN\"").replace("Value=\"2,5\"", "Value=\"NAN\"");
    ASSERT_TRUE(bytes.contains("NAN"));
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    run = RunProbe(
        { QStringLiteral("par"), path, QStringLiteral("--list"), QStringLiteral("DEVVTLK700_PARAMETERLIST") });
    EXPECT_TRUE(run.Out.contains(QStringLiteral("P03 type=0 value=NAN status=4 (Parameter P03 (value \"NAN\"): the "
                                                "value is no number the parameter can hold.)")))
        << run.Out.toStdString();
    // Without a list nothing checks the values, yet the file is not reported as loaded cleanly: each value no
    // parameter can hold is named as the file wrote it.
    bytes.replace("Value=\"5\"", "Value=\"1e39\"");
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    run = RunProbe({ QStringLiteral("par"), path });
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out,
        QStringLiteral("code: -8\nrefused: Parameter P03: the value \"NAN\" is no number the device can hold.\n"
                       "refused: Parameter P19: the value \"1e39\" is no number the device can hold.\n"
                       "records: 2\nP03 type=0 value=NAN\nP19 type=1 value=1e39\n"));

    // A malformed line refuses the file, named.
    const QString csv = dir.filePath(QStringLiteral("set.csv"));
    const QString text = dir.filePath(QStringLiteral("set.txt"));
    const struct {
        QString Path;
        QByteArray Bytes;
        const char* Refusal;
    } malformed[] = {
        { csv, "Parameter Identification Number,Parameter Type,Parameter Value\r\nP03,0,2,5\r\n",
            "refused: Line 2 (\"P03,0,2,5\"): not the three fields of an item." },
        { csv, "Parameter Identification Number,Parameter Type,Parameter Value\r\nP41,3,\"4\r\n5\"\r\n",
            "refused: Line 2 (\"P41,3,\"4\"): an open quote or text after a closing quote." },
        { path, QByteArray(bytes).replace("ID=\"3\"", "ID=\"x\""), "refused: Item 1 cannot be read: <Item ID=\"x\"" },
        { text, "[TypeID=3]\r\nTAG=\r\nDESCRIPTOR=\r\nMESSAGE=\r\nRECORD_NUMBER=2\r\nP00_VALUE=1\r\n",
            "refused: The file announces 2 items and holds 1." },
    };
    for (const auto& m : malformed) {
        ASSERT_TRUE(WriteFileAtomic(m.Path, m.Bytes));
        run = RunProbe({ QStringLiteral("par"), m.Path });
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Out.contains(QString::fromUtf8(m.Refusal))) << run.Out.toStdString();
        EXPECT_TRUE(run.Out.endsWith(QStringLiteral("records: 0\n"))) << run.Out.toStdString();
    }

    EXPECT_EQ(RunProbe({ QStringLiteral("par") }).ExitCode, 2);
    EXPECT_EQ(RunProbe({ QStringLiteral("par"), path, QStringLiteral("--list"), QStringLiteral("NONE") }).ExitCode, 2);
}

// An empty value of a number parameter is unusable, as a value no parameter can hold is: without a list the
// load is not clean (code -8, the item named with its reason) and the value shows as written (empty).
// Against a list each such value, in every form, is refused: the set is kept, nothing of it applied, and
// the load is not clean either (code -3000, exit 1), the item named with its reason.
TEST(ParamFileProbe, AValueNoParameterCanHoldIsNamedInEveryForm)
{
    QTemporaryDir dir;
    const struct {
        const char* Name;
        QString Pattern;
    } forms[] = {
        { "v.xml", ParameterSetXmlHead(1) + "<Item ID=\"20\" Type=\"0\" Value=\"%1\"/>" + ParameterSetXmlTail },
        { "v.csv", "Parameter Identification Number,Parameter Type,Parameter Value\r\nP20,0,%1\r\n" },
        { "v.txt", ParameterSetTextHead(3, 1) + "P20_VALUE=%1\r\n" },
    };
    for (const auto& f : forms) {
        for (const char* written : { "NAN", "INF", "16777217", "abc", "", "1e39" }) {
            SCOPED_TRACE(std::string(f.Name) + " " + written);
            const QString path = dir.filePath(QString::fromLatin1(f.Name));
            ASSERT_TRUE(WriteFileAtomic(path, f.Pattern.arg(QLatin1String(written)).toUtf8()));
            if (!*written && !QString::fromLatin1(f.Name).endsWith(QLatin1String(".txt"))) {
                const TProbeRun run = RunProbe({ QStringLiteral("par"), path });
                EXPECT_EQ(run.ExitCode, 1);
                EXPECT_EQ(run.Out,
                    QStringLiteral(
                        "code: -8\nrefused: Parameter P20: the value is empty.\nrecords: 1\nP20 type=0 value=\n"));
            }
            const TProbeRun run = RunProbe(
                { QStringLiteral("par"), path, QStringLiteral("--list"), QStringLiteral("DEVVTLK700_PARAMETERLIST") });
            EXPECT_EQ(run.ExitCode, 1);
            const QStringList lines = run.Out.split(u'\n', Qt::SkipEmptyParts);
            ASSERT_EQ(lines.size(), 4) << run.Out.toStdString();
            EXPECT_EQ(lines[0], QStringLiteral("code: -3000"));
            const QString refusal = QStringLiteral("Parameter P20 (value \"%1\"): ").arg(QLatin1String(written));
            EXPECT_TRUE(lines[1].startsWith(QStringLiteral("refused: ") + refusal)) << lines[1].toStdString();
            EXPECT_EQ(lines[2], QStringLiteral("records: 1"));
            EXPECT_TRUE(lines[3].endsWith(QStringLiteral(" (%1)").arg(lines[1].mid(9)))) << lines[3].toStdString();
        }
    }
}

// The program's own text-form file of a model's parameters: it says no item's type, so every value comes
// back as a number. Checked against that model's list, every item passes, the integer ones included.
TEST(ParamFileProbe, ParPassesTheProgramsOwnTextFileAgainstItsList)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set.txt"));
    const QString list = QStringLiteral("DEVVTLK700_PARAMETERLIST");
    TParameterHolder holder(nullptr);
    holder.LoadFromResource(list);
    TParameterSaveAndLoader writer(nullptr);
    writer.SetSaveLoadParameterHolder(&holder);
    writer.GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_NotReadOnly_param);
    const int32_t saved = writer.SaveToFile(path, true);
    ASSERT_GT(saved, 0);
    int integers = 0;
    for (int i = 0; i < holder.GetParameters()->Count(); ++i)
        integers += holder.GetParameters()->GetItem(i)->GetValueType() == TParamValueType::t_pvalue_integer;
    ASSERT_GT(integers, 0);

    // The probe reads the file under the locale this test wrote it in.
    const TProbeRun run = RunProbe(
        { QStringLiteral("par"), path, QStringLiteral("--list"), list }, QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(run.ExitCode, 0) << run.Out.toStdString();
    const QStringList lines = run.Out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), saved + 2) << run.Out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("code: 0"));
    for (const QString& line : lines.mid(2))
        EXPECT_TRUE(line.endsWith(QStringLiteral(" status=0"))) << line.toStdString();
}

TEST(ParamFileProbe, LinPrintsCodeCountUnitsAndRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.lin"));
    ASSERT_EQ(SaveTwoRowTable(path), 2);

    TProbeRun run = RunProbe({ QStringLiteral("lin"), path });
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, QStringLiteral("code: 0\nrecords: 2\nunits: m [0] -> m3 [0]\n1 0 0\n2 10 100\n"));

    const QString legacy = dir.filePath(QStringLiteral("old.lin"));
    ASSERT_TRUE(WriteFileAtomic(legacy, ";Levra Linarisation table\r\n0 0\r\n1.5 10.25\r\n"));
    run = RunProbe({ QStringLiteral("lin"), legacy });
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, QStringLiteral("code: 0\nrecords: 2\nunits:  [0] ->  [0]\n1 0 0 invalid\n2 1.5 10.25\n"));

    // A file that is not there is named, as a bad command line is, and no load is listed.
    run = RunProbe({ QStringLiteral("lin"), dir.filePath(QStringLiteral("missing.lin")) });
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();

    for (const char* row : { "1.5 2p", "1.5 2 3" }) {
        ASSERT_TRUE(WriteFileAtomic(legacy, QByteArray(";Levra Linarisation table\r\n0 0\r\n") + row + "\r\n"));
        run = RunProbe({ QStringLiteral("lin"), legacy });
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Out.startsWith(
            QStringLiteral("code: -8\nrefused: Row 2 cannot be read: %1\nrecords: 0\n").arg(QString::fromLatin1(row))))
            << run.Out.toStdString();
    }
}

// A table file that announces no record count (older and hand-made files) loads every row with code -6, and
// the probe says so and ends well.
TEST(ParamFileProbe, LinTakesATableWithoutRecordCountAsLoaded)
{
    QTemporaryDir dir;
    for (const char* name : { "nocount.lin", "nocount.xml" }) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_EQ(SaveTwoRowTable(path), 2);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        ASSERT_EQ(bytes.count("<Record_Number>2</Record_Number>"), 1);
        bytes.replace("<Record_Number>2</Record_Number>", "");
        ASSERT_TRUE(WriteFileAtomic(path, bytes));
        const TProbeRun run = RunProbe({ QStringLiteral("lin"), path });
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_EQ(run.Out,
            QStringLiteral("code: -6\nnote: the file announces no record count; every row it holds was loaded\n"
                           "records: 2\nunits: m [0] -> m3 [0]\n1 0 0\n2 10 100\n"));
    }
}

} // namespace
