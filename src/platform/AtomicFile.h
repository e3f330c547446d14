#pragma once
// Whole-file reads and atomic whole-file writes. Every file writer of the program goes through
// WriteFileAtomic: the bytes go to a temporary file in the same folder, which replaces the target only once
// it is complete and flushed, so a failed or interrupted save leaves the previous file as it was and never a
// half-written one.

#include <QByteArray>
#include <QString>

#include <optional>

// Replaces FileName with Data. Returns false when the folder cannot take the temporary file or writing,
// flushing or renaming fails; ErrorText (when given) then says why and the previous file is unchanged.
bool WriteFileAtomic(const QString& FileName, const QByteArray& Data, QString* ErrorText = nullptr);

// As WriteFileAtomic, but a failure raises EWriteError with the reason.
void WriteFileAtomicOrRaise(const QString& FileName, const QByteArray& Data);

// The whole content of FileName, or nullopt when it does not exist or cannot be read (ErrorText, when
// given, then says why).
std::optional<QByteArray> ReadWholeFile(const QString& FileName, QString* ErrorText = nullptr);
