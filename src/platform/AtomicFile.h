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
    // An existing file keeps its permissions (others who share it keep their access); a new file is the
    // owner's alone when its folder is the user's own, and gets the umask's permissions in a folder of
    // someone else's (a program folder shared by several users).
    NewOwnerOnly,
};

// Replaces FileName with Data. Returns false when the folder cannot take the temporary file or writing,
// flushing or renaming fails; ErrorText (when given) then says why and the previous file is unchanged.
// FileName being a symbolic link, the file it names is replaced and the link stays.
//
// The bytes go to a temporary file beside the target, created for the owner alone (whatever Access later
// gives the target), named FileName + SaveTemporaryMark + the writer's pid + a serial + ".tmp": a name no
// user chooses, which tells whose save made it. Temporaries an earlier save of the same file left behind
// when it was killed are removed first (RemoveStaleSaveTemporaries).
bool WriteFileAtomic(const QString& FileName, const QByteArray& Data, QString* ErrorText = nullptr,
    TFileAccess Access = TFileAccess::AsBefore);

// As WriteFileAtomic, but a failure raises EWriteError with the reason.
void WriteFileAtomicOrRaise(const QString& FileName, const QByteArray& Data);

// The mark in the name of a save's temporary file.
inline constexpr char SaveTemporaryMark[] = ".levra-save-";

// Removes the temporaries of FileName that a save killed half-way left behind: regular files of this user
// named as WriteFileAtomic names its temporaries, whose writer process is gone, or which nobody wrote to
// for StaleSaveTemporaryAgeSecs (the pid was given again to another process; a save of the largest file
// takes seconds). Files of any other name ("name.bak", "name.old001", "name.2026v1") are never touched.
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
// be read (ErrorText, when given, then says why, naming the file; Reason, when given, says why alone, for a
// message that names the file itself).
std::optional<QByteArray> ReadWholeFile(
    const QString& FileName, QString* ErrorText = nullptr, QString* Reason = nullptr);
