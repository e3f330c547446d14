#pragma once
// Whole-file reads and atomic whole-file writes. Every file writer of the program goes through
// WriteFileAtomic: the bytes go to a temporary file in the same folder, which replaces the target only once
// it is complete and flushed, so a failed or interrupted save leaves the previous file as it was and never a
// half-written one.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Who may read a file WriteFileAtomic writes.
enum class TFileAccess {
    // A new file gets the permissions the umask gives, an existing one keeps its own.
    AsBefore,
    // The owner alone (0600), whatever the file had before: for files that hold secrets.
    OwnerOnly,
};

// Replaces FileName with Data. Returns false when the folder cannot take the temporary file or writing,
// flushing or renaming fails; ErrorText (when given) then says why and the previous file is unchanged.
// Temporary files an earlier save of the same file left behind when it was killed are removed first
// (RemoveStaleSaveTemporaries).
bool WriteFileAtomic(const QString& FileName, const QByteArray& Data, QString* ErrorText = nullptr,
    TFileAccess Access = TFileAccess::AsBefore);

// As WriteFileAtomic, but a failure raises EWriteError with the reason.
void WriteFileAtomicOrRaise(const QString& FileName, const QByteArray& Data);

// A save's temporary file is FileName plus "." and six letters or digits (of at least two kinds), beside
// FileName. A process killed during a save leaves it behind; this removes those of FileName that are stale,
// i.e. regular files of this user not modified for StaleSaveTemporaryAgeSecs. A save still running in another
// process keeps writing its temporary and renames it within seconds (the largest file is a few MB), so its
// temporary is never that old; one stopped for longer (a suspended process) finds its temporary gone and
// reports its save as failed, leaving the previous file as it was. Files of other names ("name.bak",
// "name.backup", "name.AbC1234") are never touched.
void RemoveStaleSaveTemporaries(const QString& FileName);
constexpr int64_t StaleSaveTemporaryAgeSecs = 10 * 60;

// The largest file any reader of the program reads whole. Its real files (settings, parameter sets and
// tables, unit-code tables, calibration tables, echo recordings, ini files) stay far below; a larger one is
// refused before a byte of it is read, so a wrong or hostile file cannot fill the memory.
constexpr int64_t MaxReadFileSize = 16 * 1024 * 1024;
// The error code a reader that reports codes gives for such a file.
constexpr int32_t FileTooLargeErrorCode = -203;

// Whether FileName is a file larger than MaxReadFileSize.
bool FileTooLargeToRead(const QString& FileName);

// The whole content of FileName, or nullopt when it does not exist, is larger than MaxReadFileSize or cannot
// be read (ErrorText, when given, then says why).
std::optional<QByteArray> ReadWholeFile(const QString& FileName, QString* ErrorText = nullptr);
