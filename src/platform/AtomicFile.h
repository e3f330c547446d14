#pragma once
// Whole-file reads and atomic whole-file writes. Every file writer of the program goes through
// WriteFileAtomic: the bytes go to a temporary file in the same folder, which replaces the target only once
// it is complete and flushed, so a failed or interrupted save leaves the previous file as it was and never a
// half-written one.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Replaces FileName with Data. Returns false when the folder cannot take the temporary file or writing,
// flushing or renaming fails; ErrorText (when given) then says why and the previous file is unchanged.
bool WriteFileAtomic(const QString& FileName, const QByteArray& Data, QString* ErrorText = nullptr);

// As WriteFileAtomic, but a failure raises EWriteError with the reason.
void WriteFileAtomicOrRaise(const QString& FileName, const QByteArray& Data);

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
