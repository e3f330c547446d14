/*
 * Turns settings-file error codes, the state of a path and the raw bytes of a file into translated
 * sentences for the user. Code texts come from one constant table, path faults from POSIX calls
 * and QFileInfo, and content faults from a guess at the encoding of bytes the caller has already
 * read. The functions share no changing state and need no call order. Apart from the quoting
 * helper, an empty result means there is nothing to report, which is how SettingsFileReadFault
 * chains on to its next test after SettingsFileAccessFault.
 */
#include "params/SettingsFileErrorTexts.h"

#include "params/SettingsFileTypes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Text is the untranslated source string; it is translated at lookup, so the table can be
// constexpr.
struct TCodeText {
    int32_t Code;
    const char* Text;
};

using namespace SettingsFileError;

// QT_TRANSLATE_NOOP only marks a string for extraction. Its context must stay equal to the one
// SettingsFileErrorText passes to translate, or the lookup finds no translation.
constexpr TCodeText CodeTexts[] = {
    { FileMissing, QT_TRANSLATE_NOOP("SettingsFileError", "The file does not exist or holds no lines.") },
    { Unreadable, QT_TRANSLATE_NOOP("SettingsFileError", "The file could not be read (it is damaged or incomplete).") },
    { BadFirstLine, QT_TRANSLATE_NOOP("SettingsFileError", "The first line is not the header of this kind of file.") },
    { NoItemsButRecordCount,
        QT_TRANSLATE_NOOP("SettingsFileError", "None of the items the header announces could be read.") },
    { NoItems, QT_TRANSLATE_NOOP("SettingsFileError", "The file holds no items.") },
    { MoreItemsThanRecordCount,
        QT_TRANSLATE_NOOP("SettingsFileError", "The file holds more items than its header announces.") },
    { ItemCountMismatch, QT_TRANSLATE_NOOP("SettingsFileError", "Not every item of the file could be read or taken.") },
    { BadItemValue, QT_TRANSLATE_NOOP("SettingsFileError", "An item's value is no number the device can hold.") },
    { NoItemAdded, QT_TRANSLATE_NOOP("SettingsFileError", "No item of the file could be taken.") },
    { DataElementMissing, QT_TRANSLATE_NOOP("SettingsFileError", "The file has no data part.") },
    { RootElementMissing, QT_TRANSLATE_NOOP("SettingsFileError", "The file is not of this kind.") },
    { NoItemsNoRecordCount, QT_TRANSLATE_NOOP("SettingsFileError", "The file holds a header but no items.") },
    { BadHeader, QT_TRANSLATE_NOOP("SettingsFileError", "The file's header is missing or not acceptable.") },
    { UnknownFileKind, QT_TRANSLATE_NOOP("SettingsFileError", "The kind of the file could not be recognised.") },
    { EmptyFileName, QT_TRANSLATE_NOOP("SettingsFileError", "No file name was given.") },
    { FileTooLarge, QT_TRANSLATE_NOOP("SettingsFileError", "The file is too large.") },
    { NoSource, QT_TRANSLATE_NOOP("SettingsFileError", "There is nothing to save from or load into.") },
    { SourceEmpty, QT_TRANSLATE_NOOP("SettingsFileError", "There are no items to save.") },
    { NothingToSave, QT_TRANSLATE_NOOP("SettingsFileError", "No item is selected for saving.") },
    { FewerItemsWritten, QT_TRANSLATE_NOOP("SettingsFileError", "Fewer items were written than selected.") },
    { MoreItemsWritten, QT_TRANSLATE_NOOP("SettingsFileError", "More items were written than selected.") },
    { FileExists, QT_TRANSLATE_NOOP("SettingsFileError", "The file exists and may not be overwritten.") },
    { SeparatorsEqual,
        QT_TRANSLATE_NOOP("SettingsFileError", "The decimal and list separators of the file are the same.") },
    { ValueNotWritable, QT_TRANSLATE_NOOP("SettingsFileError", "A value cannot be saved in this form.") },
    { CRCMismatch,
        QT_TRANSLATE_NOOP("SettingsFileError",
            "The checksum of the items does not match: the file was changed outside the program.") },
    { DeviceMismatch, QT_TRANSLATE_NOOP("SettingsFileError", "The file was written for another device.") },
    { ApplyCheckFailed, QT_TRANSLATE_NOOP("SettingsFileError", "The loaded parameters did not pass the check.") },
};

} // namespace

// None gives an empty string. A code without a table row still gives a visible text, such as
// "error code 99" for 99, so a new code needs a row to read well.
QString SettingsFileErrorText(int32_t Code)
{
    if (Code == None)
        return {};
    for (const TCodeText& entry : CodeTexts)
        if (entry.Code == Code)
            return QCoreApplication::translate("SettingsFileError", entry.Text);
    return QCoreApplication::translate("SettingsFileError", "error code %1").arg(Code);
}

// The loader's own text wins because it can be more specific; the general text for Code is only
// the fallback.
QString SettingsFileLoadReason(int32_t Code, const QString& LoaderText)
{
    return LoaderText.isEmpty() ? SettingsFileErrorText(Code) : LoaderText;
}

// Tests run from permission to file type to the caller's Reason. A path that is merely missing,
// with an empty Reason, gives an empty string, leaving that case to the caller.
QString SettingsFileAccessFault(const QString& FileName, const QString& Reason)
{
    const QByteArray path = QFile::encodeName(FileName);
    // The struct keyword is required, since stat also names the function called below.
    struct stat status { };
    const bool there = ::stat(path.constData(), &status) == 0;
    // errno is only meaningful straight after the failing call, so nothing may come between. If
    // stat failed, EACCES means a folder on the path cannot be searched; if it succeeded, access
    // is asked, and only for a regular file, so an unreadable folder is still reported as a
    // folder.
    const bool denied
        = there ? S_ISREG(status.st_mode) && ::access(path.constData(), R_OK) != 0 && errno == EACCES : errno == EACCES;
    const auto text = [](const char* Text) { return QCoreApplication::translate("SettingsFileError", Text); };
    if (denied)
        return text("Permission denied: this user may not read the file (or open a folder on its path).");
    if (there && S_ISDIR(status.st_mode))
        return text("The name chosen is a folder, not a file.");
    if (there && !S_ISREG(status.st_mode))
        return text("The name chosen is not a regular file (it is a pipe, a socket or a device).");
    return Reason.isEmpty() ? QString() : text("The file could not be read: %1").arg(Reason);
}

// The most specific cause comes first: access or file type, then a dangling link, then ReadReason,
// then plain absence. An existing file with no ReadReason gives an empty string.
QString SettingsFileReadFault(const QString& FileName, const QString& ReadReason)
{
    if (QString fault = SettingsFileAccessFault(FileName); !fault.isEmpty())
        return fault;
    const QFileInfo info(FileName);
    // A link whose file is gone is there to be chosen, in a file dialog as on the command line.
    if (info.isSymLink() && !info.exists())
        return QCoreApplication::translate("SettingsFileError", "The name is a link to \"%1\", which does not exist.")
            .arg(info.symLinkTarget());
    if (!ReadReason.isEmpty())
        return ReadReason;
    if (info.exists())
        return {};
    return QCoreApplication::translate("SettingsFileError", "The file does not exist.");
}

namespace {

// The encoding of text in UTF-16 or UTF-32, when Data is such text: by its byte-order mark (UTF-32's first,
// as its little-endian mark begins with UTF-16's), else by where its zero bytes are. Plain text in UTF-32
// has the top byte of every unit zero and the one below it in most; in UTF-16 it has a zero byte in most
// pairs, nearly always on the same side (a character such as U+0100 or U+4E00 puts one on the other side).
std::optional<QStringConverter::Encoding> WideTextEncoding(const QByteArray& Data)
{
    // The explicit length 4 matters: the mark contains zero bytes, at which a plain C string would
    // end.
    if (Data.startsWith(QByteArray("\xFF\xFE\0\0", 4)))
        return QStringConverter::Utf32LE;
    if (Data.startsWith(QByteArray("\0\0\xFE\xFF", 4)))
        return QStringConverter::Utf32BE;
    if (Data.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (Data.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    const qsizetype size = std::min<qsizetype>(Data.size(), 1024);
    qsizetype zeros[4] = { 0, 0, 0, 0 };
    // Counts zeros by position within each four-byte unit; an incomplete last unit is left out, so
    // 10 bytes are examined as 8.
    for (qsizetype i = 0; i < size / 4 * 4; ++i)
        if (Data[i] == '\0')
            ++zeros[i % 4];
    const qsizetype units = size / 4;
    // The second condition keeps UTF-16 out. "ABCD" in UTF-16LE is two units with zeros[3] = 2 but
    // zeros[2] = 0, so it fails; "AB" in UTF-32LE has 2 and 2 and passes.
    if (units >= 2 && zeros[3] == units && zeros[2] * 2 >= units)
        return QStringConverter::Utf32LE;
    if (units >= 2 && zeros[0] == units && zeros[1] * 2 >= units)
        return QStringConverter::Utf32BE;
    const qsizetype pairs = size / 2;
    qsizetype sides[2] = { 0, 0 };
    for (qsizetype i = 0; i < pairs * 2; ++i)
        if (Data[i] == '\0')
            ++sides[i % 2];
    const qsizetype most = std::max(sides[0], sides[1]);
    // At least half the pairs need a zero on the main side, and at most an eighth may have one on
    // the other: of 16 pairs, 2 are tolerated and 3 are not.
    if (pairs < 2 || most * 2 < pairs || std::min(sides[0], sides[1]) * 8 > pairs)
        return std::nullopt;
    // Characters below U+0100 have a zero high byte, which comes second in little-endian order.
    // Equal counts cannot pass the test above.
    return sides[1] > sides[0] ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}

} // namespace

QString SettingsFileContentFault(const QByteArray& Data)
{
    if (Data.isEmpty())
        return QCoreApplication::translate("SettingsFileError", "The file is empty.");
    const std::optional<QStringConverter::Encoding> encoding = WideTextEncoding(Data);
    if (!encoding)
        return {};
    // An XML document names its own encoding, which the XML reader follows: only the line forms (text and
    // CSV) must be UTF-8.
    QStringDecoder decoder(*encoding);
    // 128 bytes hold whole units of either width. A byte-order mark is not white space, so trimmed
    // alone would leave it in front of the '<'.
    const QString start = QString(decoder(Data.left(128))).remove(QChar::ByteOrderMark).trimmed();
    if (start.startsWith(QLatin1Char('<')))
        return {};
    const bool utf32 = *encoding == QStringConverter::Utf32LE || *encoding == QStringConverter::Utf32BE;
    return utf32 ? QCoreApplication::translate("SettingsFileError",
               "The file is UTF-32 text, which is no form of this file the program reads: save it as UTF-8 text.")
                 : QCoreApplication::translate("SettingsFileError",
                     "The file is UTF-16 text, which is no form of this file the program reads: save it as UTF-8 "
                     "text.");
}

// A shortened text can exceed MaxQuotedFileChars by the three dots.
QString SettingsFileQuote(const QString& Text)
{
    if (Text.size() <= MaxQuotedFileChars)
        return Text;
    qsizetype cut = MaxQuotedFileChars;
    // Never half a character: a pair of UTF-16 units stays whole or goes whole.
    if (Text[cut - 1].isHighSurrogate())
        --cut;
    return Text.left(cut) + QStringLiteral("...");
}

// Only a checksum mismatch has a warning; other codes, None included, give an empty string.
QString SettingsFileLoadWarning(int32_t Code)
{
    if (Code != SettingsFileError::CRCMismatch)
        return {};
    return QCoreApplication::translate("SettingsFileError",
        "The file was changed outside the program: the checksum of its items does not match.\r\nCheck the "
        "loaded values before sending them to the device!");
}
