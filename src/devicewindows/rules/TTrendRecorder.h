#pragma once
// The trend window's archive writer without widgets: whether recording or a "Save Trend" runs, the record
// counters and the CSV archive the samples of a TTrendStore go into. The window asks the user, shows the
// counts and decides when to write; this class keeps the counts true to what is in the file.

#include "devicewindows/rules/TTrendStore.h"
#include "devicewindows/rules/TrendArchive.h"

#include <QString>

#include <algorithm>
#include <cstdint>

// What writing one sample came to.
enum class TTrendRecordResult : uint8_t {
    Written,
    // The archive is not open.
    NotOpen,
    // The store holds no such sample.
    NoSample,
    // The line could not be written whole.
    WriteFailed,
};

// How rewriting the whole trend ended.
enum class TTrendRewriteResult {
    Rewritten,
    // The archive's content before its records could not be read back.
    PositionError,
    // The new archive could not be written; the old one is as it was.
    WriteFailed,
    // The new archive was written but could not be opened again (OpenCode says why).
    OpenFailed,
};

class TTrendRecorder {
public:
    // Store and Settings outlive the recorder (members of the same window).
    TTrendRecorder(const TTrendStore& Store, const TArchiveSettings& Settings);

    bool IsRecording() const { return FRecording; }
    void SetRecording(bool Value) { FRecording = Value; }
    bool IsSaving() const { return FSaving; }
    void SetSaving(bool Value) { FSaving = Value; }
    // Recording or saving runs: the archive settings and "Clear Diagram" wait.
    bool IsBusy() const { return FRecording || FSaving; }

    // The counts are -1 before the first.
    int MeasuredRecordNum() const { return FMeasuredRecordNum; }
    int SavedRecordNum() const { return FSavedRecordNum; }
    // The store index of the newest sample written to the archive, by recording or "Save Trend".
    int LastSavedRecord() const { return FLastSavedRecord; }
    // The store index of the newest sample "Save Trend" wrote.
    int LastSavedTrendRecord() const { return FLastSavedTrendRecord; }
    // A polling cycle added a sample to the store.
    void SampleMeasured() { FMeasuredRecordNum = std::max(FMeasuredRecordNum, 0) + 1; }

    const QString& FilePath() const { return FFilePath; }
    // Takes the archive path; the size is that of the file there, -1 when there is none. A different path
    // than the current one is not taken while the archive is open (Close first): false.
    bool SetFilePath(const QString& Path);
    bool IsOpen() const { return FArchive.IsOpen(); }
    // The open archive's size, else its size after the last record written or when its path was taken;
    // -1 unknown.
    int64_t FileSize() const;

    // The header for the settings with PVMode as the PV series' mode; its length is kept for the
    // free-space estimates.
    QString BuildHeader(const QString& PVMode);
    int HeaderLength() const { return FHeaderLength; }
    // Samples of the store "Save Trend" has not written yet.
    int64_t UnsavedTrendRecords() const;

    // Opens (or checks again) the archive at FilePath against Header. A new or empty file starts the saved
    // counts anew. 0, or an archive error code for GetArchiveErrorText.
    int OpenArchive(const QString& Header);
    TTrendRecordResult WriteArchiveRecord(int SampleIndex);
    // Recording's step: writes and flushes the newest sample unless it is written already (Written then).
    TTrendRecordResult WriteNewest();
    // "Save Trend" wrote sample Index.
    void TrendRecordSaved(int Index) { FLastSavedTrendRecord = Index; }
    // Before "Save Trend": when recording wrote part of this trend, the whole trend is written again in its
    // place. False when the file could not be positioned; the archive is closed then.
    // Recording wrote samples past those "Save Trend" wrote: the whole trend goes over them.
    bool NeedsWholeRewrite() const { return FLastSavedRecord > FLastSavedTrendRecord; }
    // Writes the whole trend in place of the records archived since they started (the header and the records
    // of an earlier trend before them stay). The new content goes to a temporary file that replaces the
    // archive in one step, so a kill at any moment leaves the old archive or the new one, never a cut one.
    // The archive is open again afterwards, opened against Header as OpenArchive does; OpenCode gets its code.
    TTrendRewriteResult RewriteWholeTrend(const QString& Header, int& OpenCode);
    bool Flush() { return FArchive.Flush(); }

    // The file closes after a write error; the counts stay as they were.
    void CloseFile() { FArchive.Close(); }
    // Recording stops on an error: the file closes, the counts stay.
    void StopWithError();
    // The archive is let go: recording and saving stop, the saved counts start anew.
    void Close();
    // "Clear Diagram": false while busy. The counts start anew; later records follow those in the file.
    bool Clear();

private:
    void ResetSavedCounts();

    const TTrendStore& FStore;
    const TArchiveSettings& FSettings;
    TTrendArchiveFile FArchive;
    QString FFilePath;
    bool FRecording = false;
    bool FSaving = false;
    int FMeasuredRecordNum = -1;
    int FSavedRecordNum = -1;
    int FLastSavedRecord = -1;
    int FLastSavedTrendRecord = -1;
    int64_t FFileSize = -1;
    int FHeaderLength = 0;
};
