/*
 * Moves samples from the trend store into the archive file and keeps count of what was written.
 * Recording goes through WriteNewest to WriteArchiveRecord, which needs an archive opened by
 * OpenArchive after SetFilePath. Two store indices, one for the newest sample written at all and
 * one for the trend save, decide whether the whole trend has to be rewritten.
 */
#include "devicewindows/rules/TTrendRecorder.h"

#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

TTrendRecorder::TTrendRecorder(const TTrendStore& Store, const TArchiveSettings& Settings)
    : FStore(Store)
    , FSettings(Settings)
{
}

bool TTrendRecorder::SetFilePath(const QString& Path)
{
    if (FArchive.IsOpen() && Path != FFilePath)
        return false;
    FFilePath = Path;
    const QFileInfo info(Path);
    FFileSize = !Path.isEmpty() && info.exists() ? info.size() : -1;
    return true;
}

int64_t TTrendRecorder::FileSize() const
{
    // Records go on at the end of the file, so the size follows the writing; asking an open file for its
    // size would push its buffer to disk.
    return FFileSize;
}

QString TTrendRecorder::BuildHeader(const QString& PVMode)
{
    const QString header = BuildArchiveHeaderLine(FSettings, QStringLiteral("Series_PV"), PVMode);
    FHeaderLength = static_cast<int>(header.size());
    return header;
}

int64_t TTrendRecorder::UnsavedTrendRecords() const
{
    // Index -1 stands for nothing saved, so the sum needs no special case: with 5 rows and index 2
    // it gives 5 - 1 - 2 = 2 (rows 3 and 4), with -1 it gives all 5.
    return FStore.RowCount() - 1 - FLastSavedTrendRecord;
}

int TTrendRecorder::OpenArchive(const QString& Header)
{
    bool reset = false;
    const int code = FArchive.Open(FFilePath, FSettings.IncludeDateFieldHeader ? Header : QString(),
        FSettings.IncludeDateFieldHeader, FSettings.CSV_FileSettings.GetListItemSeparator(), reset);
    if (code == 0 && reset)
        ResetSavedCounts();
    return code;
}

TTrendRecordResult TTrendRecorder::WriteArchiveRecord(int SampleIndex)
{
    if (!FArchive.IsOpen())
        return TTrendRecordResult::NotOpen;
    if (SampleIndex < 0 || SampleIndex >= FStore.RowCount())
        return TTrendRecordResult::NoSample;
    // Sample n by its index: two samples within one second are two records.
    std::vector<double> values;
    for (int i = 0; i < FSettings.DataFieldsMap.Count(); ++i)
        values.push_back(FStore.Value(SampleIndex, i));
    if (FArchive.WriteLine(BuildArchiveRecordLine(FSettings, FStore.Time(SampleIndex), values)) != 0)
        return TTrendRecordResult::WriteFailed;
    // The count starts at -1, so it is raised to 0 before adding: the first record makes it 1, not
    // 0.
    FSavedRecordNum = std::max(FSavedRecordNum, 0) + 1;
    FFileSize = FArchive.Position();
    FLastSavedRecord = SampleIndex;
    return TTrendRecordResult::Written;
}

TTrendRecordResult TTrendRecorder::WriteNewest()
{
    const int newest = FStore.RowCount() - 1;
    // An empty store or a sample already written is no error, so a repeated call adds no second
    // line.
    if (newest < 0 || newest <= FLastSavedRecord)
        return TTrendRecordResult::Written;
    // The line goes to disk at once, so a failure shows at this record, not at some later write.
    const TTrendRecordResult result = WriteArchiveRecord(newest);
    if (result == TTrendRecordResult::Written && !FArchive.Flush())
        return TTrendRecordResult::WriteFailed;
    return result;
}

TTrendRewriteResult TTrendRecorder::RewriteWholeTrend(const QString& Header, int& OpenCode)
{
    OpenCode = 0;
    const QString name = FArchive.FileName();
    const int64_t start = FArchive.RecordsStart();
    FArchive.Flush();
    QByteArray text;
    QFile current(name);
    if (current.open(QIODevice::ReadOnly))
        text = current.read(start);
    current.close();
    // A file that could not be opened leaves the text empty and ends here too if a header or
    // earlier records were expected. Nothing has been overwritten at this point.
    if (text.size() != start) {
        FArchive.Close();
        return TTrendRewriteResult::PositionError;
    }
    std::vector<double> values;
    for (int i = 0; i < FStore.RowCount(); ++i) {
        values.clear();
        for (int f = 0; f < FSettings.DataFieldsMap.Count(); ++f)
            values.push_back(FStore.Value(i, f));
        text += BuildArchiveRecordLine(FSettings, FStore.Time(i), values).toUtf8();
    }
    // The file is let go before it is replaced. If the replacing fails, the archive stays closed
    // and the counts keep their values.
    FArchive.Close();
    if (!WriteFileAtomic(name, text))
        return TTrendRewriteResult::WriteFailed;
    OpenCode = OpenArchive(Header);
    if (OpenCode != 0)
        return TTrendRewriteResult::OpenFailed;
    // The start of this trend's records is put back to the old offset, so another rewrite again
    // keeps what lies before it. Both saved indices then become equal, which makes
    // NeedsWholeRewrite false.
    FArchive.SetRecordsStart(start);
    FSavedRecordNum = FStore.RowCount();
    FLastSavedRecord = FStore.RowCount() - 1;
    FLastSavedTrendRecord = FStore.RowCount() - 1;
    FFileSize = FArchive.Size();
    return TTrendRewriteResult::Rewritten;
}

void TTrendRecorder::StopWithError()
{
    FRecording = false;
    FArchive.Close();
}

void TTrendRecorder::Close()
{
    FArchive.Close();
    ResetSavedCounts();
    FRecording = false;
    FSaving = false;
}

bool TTrendRecorder::Clear()
{
    if (IsBusy())
        return false;
    FMeasuredRecordNum = -1;
    ResetSavedCounts();
    // Records already in the file now count as an earlier trend, which a later rewrite leaves in
    // place.
    if (FArchive.IsOpen())
        FArchive.SetRecordsStart(FArchive.Position());
    return true;
}

void TTrendRecorder::ResetSavedCounts()
{
    FSavedRecordNum = -1;
    FLastSavedRecord = -1;
    FLastSavedTrendRecord = -1;
}
