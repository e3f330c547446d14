// The HART trend window fed with samples: its counters and actions, recording to the archive with the
// archive's own formats, the layout of the extra axes, and a picture.

#include "WindowShots.h"

#include "devicewindows/THARTGenTrendWindow.h"
#include "devicewindows/TLevraChart.h"
#include "platform/AtomicFile.h"
#include "platform/UserDialogs.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The HART window with its samples given by the test instead of a polled device.
class TFedTrendWindow : public THARTGenTrendWindow {
public:
    TFedTrendWindow()
        : THARTGenTrendWindow(nullptr, nullptr, 1, 0)
    {
        Build();
    }
    void Feed(double Time, double Pv, double Current)
    {
        Next = { Time, Pv, Current };
        UpdateMeasValues();
    }

protected:
    bool UpdateTrendFromMeasBlock() override
    {
        AddSample(Next[0]);
        AddSeriesPoint(0, Next[1]);
        AddSeriesPoint(1, Next[2]);
        return true;
    }
    void RefreshSeriesUnits() override { SetSeriesUnit(QStringLiteral("m"), 0); }

private:
    std::array<double, 3> Next {};
};

class TrendWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        SetUserDialogs(&Dialogs);
        Window = std::make_unique<TFedTrendWindow>();
    }
    void TearDown() override
    {
        Window.reset();
        SetUserDialogs(nullptr);
    }
    QAction* Action(const char* Name) const { return Window->findChild<QAction*>(QString::fromLatin1(Name)); }
    QString Text(const char* Name) const { return Window->findChild<QLabel*>(QString::fromLatin1(Name))->text(); }

    QTemporaryDir Dir;
    TScriptedDialogs Dialogs;
    std::unique_ptr<TFedTrendWindow> Window;
};

TEST_F(TrendWindowTest, SamplesCountAndClearDiagramEmptiesTheTrend)
{
    EXPECT_TRUE(Window->IsTrendEmpty());
    EXPECT_FALSE(Action("SaveTrendAction")->isEnabled());
    Window->Feed(45000.5, 1.25, 12);
    EXPECT_EQ(Text("TrendSizeText"), QStringLiteral("01"));
    EXPECT_TRUE(Action("SaveTrendAction")->isEnabled());
    Window->Feed(45000.5 + 0.2 / 86400, 1.5, 12.5);
    EXPECT_EQ(Window->MeasuredRecordNum(), 2);
    EXPECT_EQ(Window->Store().RowCount(), 2);
    Window->ClearDiagram();
    EXPECT_TRUE(Window->IsTrendEmpty());
    EXPECT_EQ(Text("TrendSizeText"), QStringLiteral("-"));
    EXPECT_FALSE(Action("SaveTrendAction")->isEnabled());
}

TEST_F(TrendWindowTest, RecordingWritesEverySampleWithTheArchivesFormats)
{
    TCSV_FileSettings& csv = Window->ArchiveSettings().CSV_FileSettings;
    csv.SetDateFormat(QStringLiteral("yyyy.mm.dd"));
    csv.SetTimeFormat(QStringLiteral("hh:mm:ss"));
    csv.SetDecimalSeparator(u',');
    csv.SetListItemSeparator(u';');
    Window->ArchiveSettings().DataFieldsMap.GetItem(0)->SetFieldValue(QStringLiteral("PV"));
    const QString name = Dir.filePath(QStringLiteral("trend.csv"));
    Window->SetArchivePath(name);
    ASSERT_TRUE(Window->StartRecording());
    // Two samples within one second.
    Window->Feed(45000.5, 1.25, 12);
    Window->Feed(45000.5 + 0.3 / 86400, 1.5, 12.5);
    Window->StopRecording();
    const QByteArray bytes = ReadWholeFile(name).value_or(QByteArray());
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QByteArray("Time stamp [yyyy.mm.dd hh:mm:ss];PV [m];Current [mA]\r"));
    EXPECT_EQ(lines[1], QByteArray("2023.03.15 12:00:00;1,2500;12,0000\r"));
    EXPECT_EQ(lines[2], QByteArray("2023.03.15 12:00:00;1,5000;12,5000\r"));
    EXPECT_EQ(Window->SavedRecordNum(), 2);

    // Stop and start with the same settings: appended after the last line.
    ASSERT_TRUE(Window->StartRecording());
    Window->Feed(45000.5 + 1.0 / 86400, 2, 13);
    EXPECT_TRUE(ReadWholeFile(name)->endsWith("2023.03.15 12:00:01;2,0000;13,0000\r\n"));
}

TEST_F(TrendWindowTest, OnlyTheShownExtraAxisTakesTheFirstPosition)
{
    TChartModel& chart = Window->Chart()->Model();
    const int before = chart.MarginLeft;
    chart.Series(3)->Active = true;
    Window->RunAxisLayout(false);
    EXPECT_EQ(chart.MarginLeft, before + 55);
    EXPECT_EQ(chart.CustomAxis(1)->PositionPixels, -55);
}

TEST_F(TrendWindowTest, PictureOfTheWindow)
{
    if (qEnvironmentVariable("LEVRA_SHOTS").isEmpty())
        GTEST_SKIP() << "no picture folder";
    for (int i = 0; i < 300; ++i)
        Window->Feed(45000.5 + i / 86400.0, 2 + std::sin(i / 20.0), 12 + 4 * std::cos(i / 35.0));
    Window->show();
    Window->RefreshChartView();
    Window->Chart()->Replot();
    SaveWindowShot(*Window, QStringLiteral("trend_window"));
}

} // namespace
