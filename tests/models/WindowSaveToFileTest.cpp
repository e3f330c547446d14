// The programming window's "Save to file" writes what the window holds and says what the file holds that the
// device does not: the unsent edits it wrote are named beside the rows it left out (whoever reads the file
// takes every row of it for the device's). With no row holding a value it writes no file and says so. Walked
// against hartsim's DJ600 profile with every read refused, the file read back.

#include "ProfileDeviceFixture.h"
#include "UserTyping.h"
#include "support/SimFaults.h"

#include "devicewindows/THARTVtlGenericPrgWForm.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

struct TWindowSaveRow {
    const char* Name;
    const char* Typed; // typed into Maximum (P04); nothing: no edit
    bool Written; // a file is written
    QStringList Says; // what the message says, each somewhere in it
};

void PrintTo(const TWindowSaveRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

const TWindowSaveRow WindowSaveRows[] = {
    { "AnEditAmongRowsNotRead", "3.5", true,
        { QStringLiteral("(Saved num: 01)"),
            QStringLiteral("not sent to the device: 1 parameter(s) hold a value the device does not hold: P04"),
            QStringLiteral("Not saved: ") } },
    { "NoRowHoldsAValue", "", false, { QStringLiteral("nothing was saved") } },
};

// The value the file gives parameter P, read with either decimal separator; none when it has no row for P.
std::optional<double> SavedValue(const QString& File, int P)
{
    QFile in(File);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QRegularExpression item(QStringLiteral("<Item ID=\"%1\"[^>]* Value=\"([^\"]*)\"").arg(P));
    const QRegularExpressionMatch match = item.match(QString::fromUtf8(in.readAll()));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).replace(u',', u'.').toDouble();
}

class WindowSaveToFileTest : public ProfileDeviceFixture, public ::testing::WithParamInterface<TWindowSaveRow> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            SetUpProfileDevice("dj600", [](hartsim::SimDevice& D) { D.AddFault(RefusedReadOf(-1)); }));
    }
};

TEST_P(WindowSaveToFileTest, TheSaveNamesTheUnsentEditsItWroteBesideTheRowsItLeftOut)
{
    const TWindowSaveRow& row = GetParam();
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
        QCoreApplication::processEvents();
        if (*row.Typed) {
            auto* maximum = Window.findChild<QAbstractSpinBox*>(QStringLiteral("MaximalisMeresiTavolsagSpinEdit"));
            ASSERT_NE(maximum, nullptr);
            ASSERT_TRUE(maximum->text().isEmpty()) << "Maximum shows a value the device did not give";
            TypeOver(maximum, TypedNumber(maximum, QString::fromLatin1(row.Typed).toDouble(), 1));
            maximum->clearFocus();
            QCoreApplication::processEvents();
        }
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("window.par"));
        SaveWindowToFile(Window, file);
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        for (const QString& says : row.Says)
            EXPECT_TRUE(Dialogs.Shown.first().contains(says)) << Dialogs.Shown.first().toStdString();
        EXPECT_EQ(QFileInfo::exists(file), row.Written);
        if (row.Written) {
            const std::optional<double> maximum = SavedValue(file, 4);
            ASSERT_TRUE(maximum.has_value()) << "the file has no Maximum";
            EXPECT_NEAR(*maximum, QString::fromLatin1(row.Typed).toDouble(), 1e-6);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Saves, WindowSaveToFileTest, ::testing::ValuesIn(WindowSaveRows),
    [](const ::testing::TestParamInfo<TWindowSaveRow>& Info) { return std::string(Info.param.Name); });

} // namespace
