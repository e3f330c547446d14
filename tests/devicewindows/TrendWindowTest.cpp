// The HART trend window fed with samples: its counters and actions, recording to the archive with the
// archive's own formats, the layout of the extra axes, and a picture.

#include "support/WindowShots.h"

#include "devicewindows/THARTGenTrendWindow.h"
#include "devicewindows/TLevraChart.h"
#include "devicewindows/rules/TrendWindowRules.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/UserDialogs.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Records the child process archives before its save is killed.
constexpr int TrendKillRecords = 5000;

// The HART window with its samples given by the test instead of a polled device.
class TFedTrendWindow : public THARTGenTrendWindow {
public:
    TFedTrendWindow()
        : THARTGenTrendWindow(nullptr, nullptr, 1, 0)
    {
        // Called here and not left to the base constructor: by now Unit and Next are initialised
        // and virtual calls reach the overrides of this class.
        Build();
    }
    // Puts the sample aside and starts the normal update, which fetches it back through
    // UpdateTrendFromMeasBlock. Time counts days: 45000.5 is noon on 2023.03.15, and one second is
    // 1 / 86400.
    void Feed(double Time, double Pv, double Current)
    {
        Next = { Time, Pv, Current };
        UpdateMeasValues();
    }

protected:
    bool UpdateTrendFromMeasBlock() override
    {
        // The sample has to be opened first, because the series points carry no time of their own
        // and belong to the sample just added.
        AddSample(Next[0]);
        AddSeriesPoint(0, Next[1]);
        AddSeriesPoint(1, Next[2]);
        return true;
    }
    // Reads Unit at each call, so a test can change the unit of series 0 in the middle of its run.
    void RefreshSeriesUnits() override { SetSeriesUnit(Unit, 0); }

public:
    QString Unit = QStringLiteral("m");

private:
    // Time, PV and current, in the order UpdateTrendFromMeasBlock reads them.
    std::array<double, 3> Next {};
};

// Each test gets a new window and an empty folder of its own, so counters, settings and archive
// files do not carry over.
class TrendWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // Set before the window is made, and released in TearDown only after it is gone, so that
        // every message the window raises in between goes to the script.
        SetUserDialogs(&Dialogs);
        Window = std::make_unique<TFedTrendWindow>();
    }
    void TearDown() override
    {
        Window.reset();
        SetUserDialogs(nullptr);
    }
    // The archive settings accepted with Path.
    void UseArchive(const QString& Path)
    {
        Window->ArchiveSettings().CSV_FileSettings.FilePath = Path;
        Window->ArchiveSettingsAccepted();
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
    // Only 0.2 seconds later: samples within one second still count separately.
    Window->Feed(45000.5 + 0.2 / 86400, 1.5, 12.5);
    EXPECT_EQ(Window->MeasuredRecordNum(), 2);
    EXPECT_EQ(Window->Store().RowCount(), 2);
    Window->ClearDiagram();
    EXPECT_TRUE(Window->IsTrendEmpty());
    // An empty trend shows a dash, not "00".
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
    // Names the first data field; the header adds the unit of the series to it, which gives "PV
    // [m]".
    Window->ArchiveSettings().DataFieldsMap.GetItem(0)->SetFieldValue(QStringLiteral("PV"));
    const QString name = Dir.filePath(QStringLiteral("trend.csv"));
    UseArchive(name);
    Window->Start();
    ASSERT_TRUE(Window->IsRecording());
    // Two samples within one second.
    Window->Feed(45000.5, 1.25, 12);
    Window->Feed(45000.5 + 0.3 / 86400, 1.5, 12.5);
    Window->Stop();
    const QByteArray bytes = ReadWholeFile(name).value_or(QByteArray());
    // The carriage returns stay on the pieces, so the comparisons below also check the line ends.
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QByteArray("Time stamp [yyyy.mm.dd hh:mm:ss];PV [m];Current [mA]\r"));
    // Half a day is 12:00:00, and 1.25 becomes 1,2500 with four decimals and the comma chosen
    // above. The next sample is 0.3 seconds later, so its line has the same time stamp and must
    // still be written.
    EXPECT_EQ(lines[1], QByteArray("2023.03.15 12:00:00;1,2500;12,0000\r"));
    EXPECT_EQ(lines[2], QByteArray("2023.03.15 12:00:00;1,5000;12,5000\r"));
    EXPECT_EQ(Window->SavedRecordNum(), 2);

    // Stop and start with the same settings: appended after the last line.
    Window->Start();
    ASSERT_TRUE(Window->IsRecording());
    // The file is read next without stopping, so the record has to be on disk by the time Feed
    // returns. One second after noon gives 12:00:01.
    Window->Feed(45000.5 + 1.0 / 86400, 2, 13);
    EXPECT_TRUE(ReadWholeFile(name)->endsWith("2023.03.15 12:00:01;2,0000;13,0000\r\n"));

    // Another unit no longer fits the file's header: refused, the file untouched.
    Window->Stop();
    // Kept to prove that the refused start neither adds to the file nor rewrites it.
    const QByteArray before = *ReadWholeFile(name);
    // The file's header says "PV [m]" and the trend now has "cm"; records of both units under one
    // header could not be told apart.
    Window->Unit = QStringLiteral("cm");
    Window->Start();
    EXPECT_FALSE(Window->IsRecording());
    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    EXPECT_EQ(Dialogs.Shown.back(),
        QStringLiteral("Starting the recording mode is not possible!\r\n") + GetArchiveErrorText(-4));
    EXPECT_EQ(*ReadWholeFile(name), before);
}

TEST_F(TrendWindowTest, OnlyTheShownExtraAxisTakesTheFirstPosition)
{
    TChartModel& chart = Window->Chart()->Model();
    // Taken before the change, so the test checks the growth of the margin and not its starting
    // value.
    const int before = chart.MarginLeft;
    // Series 3 draws on CustomAxis(1). As CustomAxis(0) is not shown, this axis moves up to the
    // first position, 55 pixels left of the plot, and the margin grows by one axis width only.
    chart.Series(3)->Active = true;
    Window->RunAxisLayout(false);
    EXPECT_EQ(chart.MarginLeft, before + 55);
    EXPECT_EQ(chart.CustomAxis(1)->PositionPixels, -55);
}

TEST_F(TrendWindowTest, SaveTrendAfterRecordingWritesTheWholeTrendOnceInItsPlace)
{
    // Without a header, the file holds nothing but the old line and the records, which the line
    // counts below depend on.
    Window->ArchiveSettings().IncludeDateFieldHeader = false;
    Window->ArchiveSettings().CSV_FileSettings.SetDecimalSeparator(u'.');
    Window->ArchiveSettings().CSV_FileSettings.SetListItemSeparator(u';');
    const QString name = Dir.filePath(QStringLiteral("trend.csv"));
    // An older trend in the file stays in front of this one.
    ASSERT_TRUE(WriteFileAtomic(name, "old line\r\n"));
    UseArchive(name);
    // Fed before Start, so recording does not write it; SaveTrend has to put it in front of the
    // record that is already in the file.
    Window->Feed(45000.5, 1, 4);
    Window->Start();
    ASSERT_TRUE(Window->IsRecording());
    // While recording runs, saving, clearing and changing the settings are all locked.
    EXPECT_FALSE(Action("SaveTrendAction")->isEnabled());
    EXPECT_FALSE(Action("SettingsAction")->isEnabled());
    EXPECT_FALSE(Action("ClearDiagramAction")->isEnabled());
    EXPECT_TRUE(Action("StartAction")->isChecked());
    // The one sample that recording itself archives. SaveTrend must not write it a second time.
    Window->Feed(45000.5 + 1.0 / 86400, 2, 5);
    Window->Stop();
    EXPECT_TRUE(Action("StopAction")->isChecked());
    Window->Feed(45000.5 + 2.0 / 86400, 3, 6);

    Window->SaveTrend();
    EXPECT_EQ(Dialogs.Shown.back(), QStringLiteral("Trend saved successfully."));
    QList<QByteArray> lines = ReadWholeFile(name)->split('\n');
    // The old line, three records and the empty piece after the last line end.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QByteArray("old line\r"));
    // The order is that of the trend, not of the writing: value 1 was never recorded, 2 was
    // written during recording, and 3 came after Stop.
    EXPECT_TRUE(lines[1].endsWith(";1.0000;4.0000\r")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(";2.0000;5.0000\r"));
    EXPECT_TRUE(lines[3].endsWith(";3.0000;6.0000\r"));
    // Counts the records of this trend; the old line in the file is not one of them.
    EXPECT_EQ(Window->SavedRecordNum(), 3);

    // The next save adds only what came since.
    Window->Feed(45000.5 + 3.0 / 86400, 4, 7);
    Window->SaveTrend();
    lines = ReadWholeFile(name)->split('\n');
    // One piece more than before, so the three earlier records were not written again.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[4].endsWith(";4.0000;7.0000\r"));
}

// A turn of the event loop costs far more than a record: "Save Trend" lets the events run (and moves its
// bar) at most every 100 ms of the program's clock and after the last record, not once per record.
TEST_F(TrendWindowTest, SaveTrendRunsTheEventsByTimeNotPerRecord)
{
    // Never advanced in this test, so for the program no time passes during the save and its 100
    // ms interval never runs out.
    TManualClock clock;
    SetClock(&clock);
    // A scope guard: its deleter deletes nothing but puts the default clock back. It is declared
    // after the clock, so it runs before the clock is destroyed, also when an assertion leaves the
    // test early.
    const std::unique_ptr<TManualClock, void (*)(TManualClock*)> restore(
        &clock, [](TManualClock*) { SetClock(nullptr); });
    Window->ArchiveSettings().CSV_FileSettings.SetDecimalSeparator(u'.');
    const QString name = Dir.filePath(QStringLiteral("trend.csv"));
    UseArchive(name);
    // Enough records to tell the two ways apart: a turn per record would give hundreds of turns,
    // far above the limit of 3.
    constexpr int Samples = 500;
    for (int i = 0; i < Samples; ++i)
        Window->Feed(45000.5 + i / 86400.0, i, 4);
    int turns = 0;
    // A timer with interval 0 fires whenever the event loop gets to run, so its count stands for
    // the turns of the loop.
    QTimer counter;
    QObject::connect(&counter, &QTimer::timeout, [&] { ++turns; });
    counter.start(0);

    Window->SaveTrend();
    counter.stop();
    EXPECT_EQ(Dialogs.Shown.back(), QStringLiteral("Trend saved successfully."));
    EXPECT_EQ(Window->SavedRecordNum(), Samples);
    EXPECT_LE(turns, 3) << "turns of the event loop while the clock stood still";
    QList<QByteArray> lines = ReadWholeFile(name)->split('\n');
    EXPECT_EQ(lines.size(), Samples + 2) << "the header, the records and the end of the last line";
}

// Run as a child process by the next test (and skipped otherwise): records a long trend into the archive
// named by the environment, then saves the trend; the parent kills it during the save.
TEST_F(TrendWindowTest, SaveTrendChildProcess)
{
    // The variable carries the path of the parent's file, and its absence marks an ordinary run,
    // in which this test has nothing to do.
    const QString name = qEnvironmentVariable("LEVRA_TREND_SAVE_CHILD");
    if (name.isEmpty())
        GTEST_SKIP() << "only run by KillDuringSaveTrendKeepsTheArchivedRecords";
    Window->ArchiveSettings().CSV_FileSettings.SetDecimalSeparator(u'.');
    Window->ArchiveSettings().CSV_FileSettings.SetListItemSeparator(u';');
    UseArchive(name);
    // Sample 0 comes before Start, so only the final save can write it. That save then has to work
    // on the beginning of the file and not merely append.
    Window->Feed(45000.5, 0, 4);
    Window->Start();
    ASSERT_TRUE(Window->IsRecording());
    // Records samples 1 to 4999. The second value is 4 throughout, which gives every record the
    // ending the parent counts.
    for (int i = 1; i < TrendKillRecords; ++i)
        Window->Feed(45000.5 + i / 86400.0, i, 4);
    Window->Stop();
    Window->Feed(45000.5 + TrendKillRecords / 86400.0, TrendKillRecords, 4);
    // Tells the parent that recording is complete. The flush is needed because output to a pipe is
    // buffered, and the parent would otherwise wait until the child ends.
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    Window->SaveTrend();
}

// A plain TEST, since the parent needs no window of its own; it only starts this same program
// again with a filter and reads the file left behind.
TEST(TrendWindowKill, KillDuringSaveTrendKeepsTheArchivedRecords)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("trend.csv"));
    QProcess child;
    // Starts from the parent's environment, so the child finds its libraries and settings as the
    // parent did; the lines below change only what must differ.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LEVRA_TREND_SAVE_CHILD"), name);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The child is killed, so its fixture's temporary folder is never removed by it: it goes inside this
    // test's folder, which goes with the test.
    environment.insert(QStringLiteral("TMPDIR"), dir.path());
    // The child runs exactly the filtered test, whichever shard this process is.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=TrendWindowTest.SaveTrendChildProcess") });
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    // Output may arrive in pieces, so it is collected until the marker is complete. The loop also
    // ends when the child does, and the assertion after it then reports what the child printed.
    while (!out.contains("saving\n") && child.state() == QProcess::Running) {
        child.waitForReadyRead(60000);
        out += child.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("saving\n")) << out.constData() << child.readAllStandardError().constData();
    // The save is under way (or just done): the archive must hold every recorded record whenever it dies.
    child.kill();
    // The file is read only after the process is gone, so nothing can change it any more.
    child.waitForFinished();
    const QList<QByteArray> lines = ReadWholeFile(name).value_or(QByteArray()).split('\n');
    // The ending is compared with its carriage return, so the header and a record cut off in the
    // middle are not counted. The 4999 recorded samples are the least that must be found; a save
    // that finished before the kill leaves 5001.
    int records = 0;
    for (const QByteArray& line : lines)
        records += line.endsWith(";4.0000\r") ? 1 : 0;
    // Every sample fed while recording was archived (the first came before the start).
    EXPECT_GE(records, TrendKillRecords - 1);
}

TEST_F(TrendWindowTest, ArchiveStopsShortOfAFullDiskAndWarnsOnceWhenItRunsLow)
{
    // The provider below captures this variable by reference, so each assignment changes the free
    // space the window sees at its next query, without touching the real disk.
    int64_t free = 30;
    Window->FreeSpaceProvider = [&free](const QString&) { return free; };
    const QString name = Dir.filePath(QStringLiteral("trend.csv"));
    UseArchive(name);
    Window->Start();
    // The refusal comes before the file is created, so no empty archive is left behind.
    EXPECT_FALSE(Window->IsRecording());
    EXPECT_FALSE(QFileInfo::exists(name));
    // The warning about low space comes first and the refusal last, which is why the first and the
    // last entry are checked.
    ASSERT_GE(Dialogs.Shown.size(), 2);
    EXPECT_EQ(Dialogs.Shown[0],
        QStringLiteral("The available free disk space is running out, please free up some space on the disk!"));
    EXPECT_TRUE(Dialogs.Shown.back().startsWith(
        QStringLiteral("Error! There is not enough free disk space to save the record!")));
    auto* diskFree = Window->findChild<QLabel*>(QStringLiteral("DiskFreeText"));
    EXPECT_EQ(diskFree->text(), QStringLiteral("30 Bytes"));
    EXPECT_FALSE(diskFree->toolTip().isEmpty());

    // Enough again: recording runs; a shrinking disk warns once, then stops the recording.
    free = 1000;
    Window->Start();
    ASSERT_TRUE(Window->IsRecording());
    EXPECT_TRUE(diskFree->toolTip().isEmpty());
    // Emptied so that the count below covers only the warnings of this recording.
    Dialogs.Shown.clear();
    // Both 200 and 199 count as low but still allow writing: the two samples are archived and give
    // a single warning between them.
    free = 200;
    Window->Feed(45000.5, 1, 4);
    free = 199;
    Window->Feed(45000.5 + 1.0 / 86400, 1, 4);
    EXPECT_EQ(Dialogs.Shown.size(), 1);
    // Too little to go on: the third sample ends the recording and is not archived, so the saved
    // count stays at 2.
    free = 10;
    Window->Feed(45000.5 + 2.0 / 86400, 1, 4);
    EXPECT_FALSE(Window->IsRecording());
    EXPECT_TRUE(Dialogs.Shown.back().startsWith(
        QStringLiteral("Error! There is not enough free disk space to continue the recording!")));
    EXPECT_EQ(Window->SavedRecordNum(), 2);

    // SaveTrend makes its own check of the space, apart from the one for recording.
    Window->FreeSpaceProvider = [](const QString&) -> int64_t { return 20; };
    Window->SaveTrend();
    EXPECT_EQ(
        Dialogs.Shown.back(), QStringLiteral("There is not enough free space on your hard drive to save the Trend!"));
}

TEST_F(TrendWindowTest, PanelsAndTheirGroupsFollowTheirActions)
{
    auto* left = Window->findChild<QWidget*>(QStringLiteral("BalPanel"));
    auto* right = Window->findChild<QWidget*>(QStringLiteral("JobbPanel"));
    EXPECT_TRUE(left->isHidden());
    EXPECT_TRUE(right->isHidden());
    // The actions for the groups inside a panel are locked while that panel is hidden.
    EXPECT_FALSE(Action("ShowDeviceInfoAction")->isEnabled());
    // Shows both panels at once and with them unlocks their group actions.
    Action("AllPanelsOnOffAction")->trigger();
    EXPECT_TRUE(Window->AllPanelsVisible());
    EXPECT_TRUE(Action("AllPanelsOnOffAction")->isChecked());
    EXPECT_TRUE(Action("ShowDeviceInfoAction")->isEnabled());
    EXPECT_FALSE(Action("ShowCursorMenuAction")->isChecked());

    // The right panel's last group hides the panel instead and stays checked.
    Action("ShowArchiveInfoAction")->trigger();
    // The archive information is off now, which leaves the archive settings as the last group
    // shown on the right panel.
    EXPECT_FALSE(Action("ShowArchiveInfoAction")->isChecked());
    Action("ShowArchiveSettingsAction")->trigger();
    EXPECT_TRUE(right->isHidden());
    EXPECT_TRUE(Action("ShowArchiveSettingsAction")->isChecked());
    EXPECT_FALSE(Action("ShowArchiveSettingsAction")->isEnabled());
    // Hiding the panel through its last group has to reach the panel's own action and the one for
    // all panels as well.
    EXPECT_FALSE(Action("ShowRightPanelAction")->isChecked());
    EXPECT_FALSE(Action("AllPanelsOnOffAction")->isChecked());

    // Clicking the caption hides its panel, the same as switching off the panel's action.
    Window->findChild<QToolButton*>(QStringLiteral("LeftPanelCaption"))->click();
    EXPECT_TRUE(left->isHidden());
    Action("ShowLeftPanelAction")->trigger();
    EXPECT_FALSE(left->isHidden());
    // The left panel is shown and the right one hidden, so "all panels" is off: the first trigger
    // shows both, the second hides both.
    Action("AllPanelsOnOffAction")->trigger();
    Action("AllPanelsOnOffAction")->trigger();
    EXPECT_TRUE(left->isHidden());
}

TEST_F(TrendWindowTest, SeriesMenuTogglesSeriesWithShiftShortcutsAndLaysOutTheAxes)
{
    // The keys are sent to the window as a user would press them, and shortcuts work only in a
    // window that is shown.
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    TChartModel& chart = Window->Chart()->Model();
    const int margin = chart.MarginLeft;
    // Shift with a digit switches the series of that number and also runs the axis layout, with no
    // explicit call as in the test above.
    QTest::keyClick(Window.get(), Qt::Key_3, Qt::ShiftModifier);
    EXPECT_TRUE(chart.Series(3)->Active);
    EXPECT_EQ(chart.MarginLeft, margin + 55);
    EXPECT_EQ(chart.CustomAxis(1)->PositionPixels, -55);
    // Hides all series at once, those on the left axis included, which the next step depends on.
    QTest::keyClick(Window.get(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    for (int i = 0; i < chart.SeriesCount(); ++i)
        EXPECT_FALSE(chart.Series(i)->Active) << i;
    // With no series on the left axis, the extra axes move outward by the left shift.
    chart.Series(2)->Active = true;
    Window->RunAxisLayout(false);
    // The first extra axis would stand at -55; with the left axis unused it is moved by 50 and
    // ends at -5.
    EXPECT_EQ(chart.CustomAxis(0)->PositionPixels, -55 + 50);
    // Shows all series again, so the menu entry checked below must be ticked.
    QTest::keyClick(Window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QMenu* menu = Window->SeriesMenu();
    const QList<QAction*> items = menu->actions();
    // The menu starts with one entry per series in series order, so entry 4 is series 4 and has
    // Shift+4.
    ASSERT_GE(items.size(), 5);
    EXPECT_EQ(items[4]->text(), QStringLiteral("QV"));
    EXPECT_EQ(items[4]->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_4));
    EXPECT_TRUE(items[4]->isChecked());
    // The digits serve the numbers up to 9 and the letters follow: 10 is A and 35 would be Z, so
    // 36 has no key left.
    EXPECT_EQ(TrendSeriesShortcut(10), QKeySequence(Qt::SHIFT | Qt::Key_A));
    EXPECT_TRUE(TrendSeriesShortcut(36).isEmpty());
}

// A left click on a legend entry ticks its series on or off; a left drag on the plot still zooms.
TEST_F(TrendWindowTest, ALeftClickOnALegendTickSwitchesItsSeries)
{
    // The current rises along with the time, so both fed series have a line to draw.
    for (int i = 0; i < 20; ++i)
        Window->Feed(45000.5 + i / 86400.0, i, 4 + i / 2.0);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    TChartModel& chart = Window->Chart()->Model();
    auto* plot = qobject_cast<QCustomPlot*>(Window->Chart()->PlotWidget());
    ASSERT_NE(plot, nullptr);
    // The legend gets its places during a replot; before that, the rectangle of an entry cannot be
    // clicked reliably.
    Window->Chart()->Replot();
    ASSERT_GT(plot->legend->itemCount(), 0);
    auto* entry = qobject_cast<QCPPlottableLegendItem*>(plot->legend->item(0));
    ASSERT_NE(entry, nullptr);
    // The legend entry knows its plot line but not its series number, so the series is found by
    // its title at the end of the line's name. The -1 stays when none fits, and the test stops
    // there.
    int index = -1;
    for (int i = 0; i < chart.SeriesCount(); ++i)
        if (entry->plottable()->name().endsWith(chart.Series(i)->Title))
            index = i;
    ASSERT_GE(index, 0);
    const bool before = chart.Series(index)->Active;
    // Two clicks: the first switches the series, the second puts it back.
    for (bool expected : { !before, before }) {
        QTest::mouseClick(plot, Qt::LeftButton, {}, entry->rect().center());
        EXPECT_EQ(chart.Series(index)->Active, expected);
        // Redrawn so that the next click uses the current place of the entry.
        Window->Chart()->Replot();
    }
}

TEST_F(TrendWindowTest, AutoScrollFollowsTheNewestSampleAndAlignmentShowsTheWholeTrend)
{
    for (int i = 0; i < 10; ++i)
        Window->Feed(45000.5 + i / 86400.0, i, 4);
    TChartAxis& bottom = Window->Chart()->Model().BottomAxis;
    // Shows the seconds 2 to 5 of the trend, a span of 3 seconds that scrolling has to keep.
    Window->Chart()->ZoomTo(45000.5 + 2 / 86400.0, 45000.5 + 5 / 86400.0);
    Window->findChild<QToolButton*>(QStringLiteral("AutoScrollButton"))->click();
    Window->Feed(45000.5 + 10 / 86400.0, 10, 4);
    EXPECT_FALSE(bottom.Automatic);
    // The axis ends one second after the newest sample: sample 10 gives 11, and the kept span
    // makes it 8 to 11. The tolerance of 1e-9 days is below a tenth of a millisecond.
    EXPECT_NEAR(bottom.Maximum, 45000.5 + 11 / 86400.0, 1e-9);
    EXPECT_NEAR(bottom.Maximum - bottom.Minimum, 3 / 86400.0, 1e-9);
    // A second click ends the scrolling and gives the axis back its automatic range.
    Window->findChild<QToolButton*>(QStringLiteral("AutoScrollButton"))->click();
    EXPECT_TRUE(bottom.Automatic);

    Window->Chart()->ZoomTo(45000.5 + 2 / 86400.0, 45000.5 + 5 / 86400.0);
    // Alignment sets fixed limits from the first sample to the last, seconds 0 to 10, and leaves
    // the axis non-automatic.
    Window->findChild<QToolButton*>(QStringLiteral("AutoAlignButton"))->click();
    EXPECT_FALSE(bottom.Automatic);
    EXPECT_DOUBLE_EQ(bottom.Minimum, 45000.5);
    EXPECT_DOUBLE_EQ(bottom.Maximum, 45000.5 + 10 / 86400.0);
}

TEST_F(TrendWindowTest, AfterShowComesThroughThePostedMessage)
{
    int afterShow = 0;
    Window->OnTrendWinAfterShow = [&](TObject*) { ++afterShow; };
    Window->Show();
    // Still zero right after Show returns: the handler waits for the event loop, which first runs
    // in the wait below.
    EXPECT_EQ(afterShow, 0);
    EXPECT_TRUE(WaitUntil([&] { return afterShow == 1; }, 2000));
    EXPECT_TRUE(Window->windowTitle().startsWith(QStringLiteral("Measured Values Trend Diagram - Node [01]")));
}

TEST_F(TrendWindowTest, TimeStampsDropTheirMilliseconds)
{
    const TDateTime withMs = 45000.5 + 0.4 / 86400;
    // The 0.4 seconds are cut off, which leaves the whole second. The call also updates the label
    // of the last update, checked next.
    EXPECT_DOUBLE_EQ(Window->GetTrendTimeStamp(withMs), 45000.5);
    EXPECT_EQ(Window->findChild<QLabel*>(QStringLiteral("LastUpdateStaticText"))->text(), QStringLiteral("12:00:00"));
}

TEST_F(TrendWindowTest, StartWithoutAnArchivePathAsksForTheSettingsFirst)
{
    // Start opens the settings as a modal dialog and does not return until it closes. The timer is
    // therefore set beforehand and fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            static_cast<QDialog*>(dialog)->reject();
    });
    Window->Start();
    EXPECT_FALSE(Window->IsRecording());
    // The action falls back to Stop after the cancelled dialog, and no message is shown:
    // cancelling is not an error.
    EXPECT_FALSE(Action("StartAction")->isChecked());
    EXPECT_TRUE(Action("StopAction")->isChecked());
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
}

TEST_F(TrendWindowTest, SaveTrendWithoutAFileSaysNothingWasSaved)
{
    Window->Feed(45000.5, 1.25, 12);
    // Accepts the dialog without choosing a file, so the save goes on with an empty path and not
    // with a cancelled dialog.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
    });
    Window->SaveTrend();
    // Exactly one message, so no report of success came along with it.
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_EQ(Dialogs.Shown.first(), QStringLiteral("No archive file was chosen: the trend was not saved."));
}

TEST_F(TrendWindowTest, PictureOfTheWindow)
{
    if (qEnvironmentVariable("LEVRA_SHOTS").isEmpty())
        GTEST_SKIP() << "no picture folder";
    // Five minutes of samples: PV swings between 1 and 3, the current between 8 and 16, so both
    // curves are clearly visible.
    for (int i = 0; i < 300; ++i)
        Window->Feed(45000.5 + i / 86400.0, 2 + std::sin(i / 20.0), 12 + 4 * std::cos(i / 35.0));
    Window->show();
    Window->RefreshChartView();
    Window->Chart()->Replot();
    SaveWindowShot(*Window, QStringLiteral("trend_window"));
    Window->SetPanelsVisible(true, true, true, true);
    // Brings an extra axis into the second picture, next to the open panels.
    Window->Chart()->Model().Series(2)->Active = true;
    Window->RunAxisLayout(false);
    // The panels take their new sizes here; the chart is refreshed and drawn only afterwards, to
    // fit the space that is left.
    QApplication::processEvents();
    Window->RefreshChartView();
    Window->Chart()->Replot();
    SaveWindowShot(*Window, QStringLiteral("trend_window_panels"));
}

} // namespace
