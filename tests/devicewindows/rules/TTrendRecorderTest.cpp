// The trend recorder against real archive files: the counts follow what is in the file through recording,
// "Save Trend" after recording, "Clear Diagram" and a change of archive.

#include "devicewindows/rules/TTrendRecorder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Recorder is built from Store and Settings and follows later changes to both: SetUp fills them
// only after it exists. They must therefore be declared before it, so that they are also destroyed
// after it; Dir comes first and goes last.
class TrendRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Settings.FileSaveMode = TArchiveSettingsSaveFileModes::sfMode_CSV;
        Settings.CSV_FileSettings.SetListItemSeparator(u';');
        TMappingDataFieldsItem* item = Settings.DataFieldsMap.AddItem();
        item->SetFieldName(QStringLiteral("PV"));
        item->SetFieldValue(QStringLiteral("PV"));
        item->SetSeriesName(QStringLiteral("Series_PV"));
        Series = Store.AddSeries();
    }
    // Rows lie one second apart: RowCount() is read before the row is added, so row 0 gets 45000
    // and row 1 gets 45000 + 1/86400 days.
    void AddSample(double Value) { Store.SetValue(Store.AddRow(45000 + Store.RowCount() / 86400.0), Series, Value); }
    QString Path(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
    // Lines of the archive after the header.
    int RecordLines(const QString& File) const
    {
        QFile file(File);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        // Each line ends in LF and the header is taken off: four LFs mean three records. An empty
        // file gives -1 too, the same as one that cannot be opened.
        return static_cast<int>(file.readAll().count('\n')) - 1;
    }
    int Open()
    {
        // The header is built anew from the current settings at each open; 0 from OpenArchive
        // means success.
        const QString header = Recorder.BuildHeader({});
        return Recorder.OpenArchive(header);
    }

    QTemporaryDir Dir;
    TTrendStore Store;
    TArchiveSettings Settings;
    TTrendRecorder Recorder { Store, Settings };
    int Series = 0;
};

TEST_F(TrendRecorderTest, RecordingWritesEachNewSampleOnceAndCountsIt)
{
    ASSERT_TRUE(Recorder.SetFilePath(Path("a.csv")));
    EXPECT_EQ(Recorder.FileSize(), -1) << "no file there yet";
    EXPECT_EQ(Recorder.WriteNewest(), TTrendRecordResult::Written) << "nothing to write is no failure";
    // The store is empty as well, so this also fixes the order of the checks: a closed archive is
    // reported before a missing sample.
    EXPECT_EQ(Recorder.WriteArchiveRecord(0), TTrendRecordResult::NotOpen);
    ASSERT_EQ(Open(), 0);
    EXPECT_GT(Recorder.HeaderLength(), 0);
    for (int i = 0; i < 3; ++i) {
        AddSample(i);
        Recorder.SampleMeasured();
        EXPECT_EQ(Recorder.WriteNewest(), TTrendRecordResult::Written);
        EXPECT_EQ(Recorder.WriteNewest(), TTrendRecordResult::Written) << "the same sample again writes nothing";
    }
    EXPECT_EQ(Recorder.MeasuredRecordNum(), 3);
    EXPECT_EQ(Recorder.SavedRecordNum(), 3);
    // A row index counted from 0, whereas SavedRecordNum is a count: three records end at row 2.
    EXPECT_EQ(Recorder.LastSavedRecord(), 2);
    EXPECT_EQ(RecordLines(Path("a.csv")), 3);
    EXPECT_EQ(Recorder.FileSize(), QFileInfo(Path("a.csv")).size());
    // Rows 0 to 2 exist, so these are the nearest invalid indexes on either side.
    for (int missing : { -1, 3 })
        EXPECT_EQ(Recorder.WriteArchiveRecord(missing), TTrendRecordResult::NoSample) << missing;
}

TEST_F(TrendRecorderTest, SaveTrendAfterRecordingWritesTheWholeTrendInItsPlace)
{
    Recorder.SetFilePath(Path("b.csv"));
    ASSERT_EQ(Open(), 0);
    for (int i = 0; i < 2; ++i) {
        AddSample(i);
        Recorder.WriteNewest();
    }
    // The third sample reaches the store only, which leaves the file one record behind the trend.
    AddSample(2);
    // All three count as unsaved, not just the last: records written while recording do not count
    // as a saved trend.
    EXPECT_EQ(Recorder.UnsavedTrendRecords(), 3);
    ASSERT_TRUE(Recorder.NeedsWholeRewrite());
    // Starts at a value other than success, so the 0 checked below must have come from the call.
    int openCode = -1;
    ASSERT_EQ(Recorder.RewriteWholeTrend(Recorder.BuildHeader({}), openCode), TTrendRewriteResult::Rewritten);
    EXPECT_EQ(openCode, 0);
    EXPECT_TRUE(Recorder.IsOpen());
    EXPECT_EQ(Recorder.UnsavedTrendRecords(), 0);
    EXPECT_EQ(Recorder.SavedRecordNum(), 3);
    EXPECT_EQ(RecordLines(Path("b.csv")), 3) << "the two recorded lines were written over, not repeated";
    EXPECT_FALSE(Recorder.NeedsWholeRewrite()) << "nothing recorded past the saved trend: no rewrite";
}

TEST_F(TrendRecorderTest, ClearWaitsWhileBusyAndLaterRecordsFollowThoseInTheFile)
{
    Recorder.SetFilePath(Path("c.csv"));
    ASSERT_EQ(Open(), 0);
    AddSample(1);
    Recorder.SampleMeasured();
    Recorder.WriteNewest();
    // Each flag alone has to block the clear, and a refused clear must leave the counts as they
    // were.
    for (auto [recording, saving] : { std::pair { true, false }, std::pair { false, true } }) {
        Recorder.SetRecording(recording);
        Recorder.SetSaving(saving);
        EXPECT_FALSE(Recorder.Clear());
        EXPECT_EQ(Recorder.MeasuredRecordNum(), 1);
    }
    // Recording is already off, since the second pass of the loop turned it off.
    Recorder.SetSaving(false);
    ASSERT_TRUE(Recorder.Clear());
    // The recorder does not empty the store. It is asked first because it may refuse, and the
    // samples must then stay.
    Store.Clear();
    // -1 stands for no count, as after Close, and not for zero records.
    EXPECT_EQ(Recorder.MeasuredRecordNum(), -1);
    EXPECT_EQ(Recorder.SavedRecordNum(), -1);
    AddSample(2);
    EXPECT_EQ(Recorder.WriteNewest(), TTrendRecordResult::Written);
    // The record from before the clear stays in the file, so the new one makes two.
    EXPECT_EQ(RecordLines(Path("c.csv")), 2);
    // "Save Trend" of the new trend rewrites only the records after the clear.
    int openCode = -1;
    ASSERT_EQ(Recorder.RewriteWholeTrend(Recorder.BuildHeader({}), openCode), TTrendRewriteResult::Rewritten);
    // Still two: a rewrite from the header on would leave one line, and plain appending would
    // leave three.
    EXPECT_EQ(RecordLines(Path("c.csv")), 2);
}

TEST_F(TrendRecorderTest, AnotherArchiveWaitsForTheOpenOneToClose)
{
    Recorder.SetFilePath(Path("d.csv"));
    ASSERT_EQ(Open(), 0);
    AddSample(1);
    Recorder.WriteNewest();
    Recorder.SetRecording(true);
    EXPECT_FALSE(Recorder.SetFilePath(Path("e.csv")));
    EXPECT_EQ(Recorder.FilePath(), Path("d.csv"));
    // Setting the current path again succeeds even while recording; only a different path is
    // refused.
    EXPECT_TRUE(Recorder.SetFilePath(Path("d.csv"))) << "the same path is kept";

    // Close also ends the recording and resets the counts, in contrast to StopWithError.
    Recorder.Close();
    EXPECT_FALSE(Recorder.IsOpen());
    EXPECT_FALSE(Recorder.IsBusy());
    EXPECT_EQ(Recorder.SavedRecordNum(), -1);
    EXPECT_EQ(Recorder.LastSavedRecord(), -1);
    ASSERT_TRUE(Recorder.SetFilePath(Path("d.csv")));
    EXPECT_EQ(Recorder.FileSize(), QFileInfo(Path("d.csv")).size()) << "an existing file's size is known";
    ASSERT_EQ(Open(), 0);
    EXPECT_EQ(Recorder.SavedRecordNum(), -1) << "the file holds records: the counts do not start anew from it";
    // Close reset the last saved row to -1, so the store's only sample, row 0, counts as new and
    // is written a second time.
    EXPECT_EQ(Recorder.WriteNewest(), TTrendRecordResult::Written);
    EXPECT_EQ(RecordLines(Path("d.csv")), 2) << "appended after the records already there";
}

TEST_F(TrendRecorderTest, StoppingOnAnErrorClosesTheFileAndKeepsTheCounts)
{
    Recorder.SetFilePath(Path("f.csv"));
    ASSERT_EQ(Open(), 0);
    AddSample(1);
    Recorder.WriteNewest();
    Recorder.SetRecording(true);
    Recorder.StopWithError();
    EXPECT_FALSE(Recorder.IsRecording());
    EXPECT_FALSE(Recorder.IsOpen());
    // The count survives, so it can still be told how much reached the file before the error.
    EXPECT_EQ(Recorder.SavedRecordNum(), 1);
    EXPECT_EQ(Recorder.WriteArchiveRecord(0), TTrendRecordResult::NotOpen);
}

} // namespace
