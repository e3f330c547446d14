#pragma once
// What a settings-file error code means, in words a user or a log reader understands: one table for every
// window and tool that reports a save or load of a parameter set, a table or an echo map.

#include <QByteArray>
#include <QString>

#include <cstdint>

// The meaning of Code (SettingsFileTypes.h); empty for 0; "error code N" for a code the table does not know.
QString SettingsFileErrorText(int32_t Code);

// The reason of a load: the loader's own text (the item and value it refused) when it has one, else the
// meaning of Code.
QString SettingsFileLoadReason(int32_t Code, const QString& LoaderText);

// Why FileName could not be opened for a load when it is there: a folder, a pipe, a socket or a device
// chosen as a file, or no permission to read it (or to reach its folder); Reason (the system's words for a
// read that failed) when none of these. Empty when the name does not exist. A load reports it as its own
// text, beside the code, which keeps its meaning.
QString SettingsFileAccessFault(const QString& FileName, const QString& Reason = {});

// Why a load could not read FileName at all, for every loader that reads a file whole: what the name is when
// it is there but is no file this user may read (SettingsFileAccessFault: a folder, a pipe, no permission)
// or a link to a file that does not exist (named with its target), else ReadReason (the reader's own words:
// the file does not exist, is too large, a read that failed), else that the file does not exist when it is
// not there. Empty for a regular file this user may read and no ReadReason.
QString SettingsFileReadFault(const QString& FileName, const QString& ReadReason = {});

// Why a file's content is no settings file before any reader looks at it: an empty file, or lines in UTF-16
// or UTF-32 (a byte-order mark, or zero bytes beside the characters of plain text), which editors on other
// systems save and the line readers, which take UTF-8, would read as damaged lines; each named as what it
// is. Empty when none, and for an XML document in UTF-16 or UTF-32, which names its encoding to the XML
// reader.
QString SettingsFileContentFault(const QByteArray& Data);

// Text of a file (a line, an element, a value) as a message quotes it: whole when short, else its start and
// "...", so a hostile line of megabytes never fills a message, a log or a dialog.
QString SettingsFileQuote(const QString& Text);
constexpr qsizetype MaxQuotedFileChars = 80;

// What a window must tell the user about a load that did load (Code is the load's code), before anything of
// it can be sent: a file changed outside the program (its checksum does not match). Empty when there is
// nothing to tell.
QString SettingsFileLoadWarning(int32_t Code);
