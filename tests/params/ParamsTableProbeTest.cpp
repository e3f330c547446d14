// levra-probe params, run as a person would run it on a table document.

#include "params/FormDataResources.h"
#include "params/TFloatParamItem.h"
#include "params/TParameterHolderV3.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProbeRun {
    int ExitCode = -1;
    QStringList Lines;
};

// Runs the params command on one file and returns its output by lines. Skipping empty parts drops
// the piece after the last newline, so the line count equals the number of printed rows.
ProbeRun RunParams(const QString& aFile)
{
    QProcess probe;
    probe.start(QStringLiteral(LEVRA_PROBE_PATH), { QStringLiteral("params"), aFile });
    EXPECT_TRUE(probe.waitForFinished(60000));
    return { probe.exitCode(), QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts) };
}

} // namespace

TEST(ParamsTableProbe, ListsTheItemsOfATableDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TParameterHolderV3 holder(nullptr);
    // The load returns the number of items, and 141 is the count that the save and the listing
    // below must reproduce.
    ASSERT_EQ(
        holder.LoadParametersDataFromResource(FormParametersDataResourceName(QStringLiteral("THARTVtlK700PrgWForm"))),
        141);
    TFloatParamItem* distance = holder.GetParameters()->GetItemFloatType(137);
    // Gives one item a unit and a value of its own, so that its row can be told from those left as
    // loaded.
    distance->SetValueUnit(QStringLiteral("m"));
    distance->SetValue(12.5);
    const QString file = dir.filePath(QStringLiteral("k700 table.xml"));
    ASSERT_EQ(holder.SaveToFile(file, false), 141);

    const ProbeRun run = RunParams(file);
    EXPECT_EQ(run.ExitCode, 0);
    // One summary line and 141 item lines. The summary names fewer parameters than items because
    // several segment items can belong to one parameter.
    ASSERT_EQ(run.Lines.size(), 142);
    EXPECT_EQ(run.Lines.at(0), QStringLiteral("items: 141 parameters: 102 version: 4.7.0"));
    EXPECT_TRUE(run.Lines.contains(QStringLiteral("4\t1\tA\tB\t11\t0\tUEV--RW\t0xC0FF")));
    // The item given a value is the one expected with a C among its flags. Its unit column holds
    // the code and then the text, while item 118 below has the code alone.
    EXPECT_TRUE(run.Lines.contains(QStringLiteral("137\t3\t-\tF\t12.5\t45 m\tUEVC-RW\t0xC0FF")));
    EXPECT_TRUE(run.Lines.contains(QStringLiteral("118\t7\t-\tF\t0\t45\t-EV--RW\t0xC0FF")));
    // With level 0x00C0 the R and W flags are gone, while the rows with 0xC0FF have both.
    EXPECT_TRUE(run.Lines.contains(QStringLiteral("75\t99\t-\tI\t0\t0\t-EV----\t0x00C0")));
}

TEST(ParamsTableProbe, RefusesWhatIsNotACompleteTable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("broken.xml"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Well-formed XML that announces one record but holds none. It can be read, so the exit code
    // is 1, and 2 is left for the file that does not exist.
    out.write("<Parameter_Settings_Data_Block><Header/><Parameters_Data><ParameterItems Record_Number=\"1\"/>"
              "<RealParameterItems/></Parameters_Data></Parameter_Settings_Data_Block>");
    out.close();
    EXPECT_EQ(RunParams(file).ExitCode, 1);
    EXPECT_EQ(RunParams(dir.filePath(QStringLiteral("missing.xml"))).ExitCode, 2);
}
