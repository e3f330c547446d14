#include "platform/AtomicFile.h"

#include "platform/TObject.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace {

QString WriteFailure(const QString& FileName, const QString& Reason)
{
    return QStringLiteral("Cannot write file \"%1\". %2").arg(QDir::toNativeSeparators(FileName), Reason);
}

// Whether Name is TargetName plus "." and six letters or digits of at least two kinds: the name QSaveFile
// gives its temporary. A suffix of one kind alone ("name.backup", "name.000001") is far more likely a user's
// copy than a temporary (about one temporary in a hundred is named so, and stays), so it is never taken.
bool IsSaveTemporaryName(const QString& Name, const QString& TargetName)
{
    constexpr qsizetype RandomChars = 6;
    if (Name.size() != TargetName.size() + 1 + RandomChars || !Name.startsWith(TargetName)
        || Name[TargetName.size()] != QLatin1Char('.'))
        return false;
    bool lower = false, upper = false, digit = false;
    for (qsizetype i = TargetName.size() + 1; i < Name.size(); ++i) {
        const char16_t c = Name[i].unicode();
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c >= u'a' && c <= u'z')
            lower = true;
        else if (c >= u'A' && c <= u'Z')
            upper = true;
        else
            return false;
    }
    return int(lower) + int(upper) + int(digit) >= 2;
}

// Gives the temporary file its permissions before a byte is written to it; the rename keeps them. A file
// system without Unix permissions (a FAT stick) refuses the change and shows the file to whom its mount
// says whatever is asked: the save goes on there rather than never saving at all.
void SetAccess(QSaveFile& File, TFileAccess Access)
{
    if (Access == TFileAccess::OwnerOnly)
        File.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

void RemoveStaleSaveTemporaries(const QString& FileName)
{
    const QFileInfo target(FileName);
    const QString targetName = target.fileName();
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-StaleSaveTemporaryAgeSecs);
    // No symbolic links and no files of other users: what is removed is this program's own leftover.
    QDirIterator it(target.absolutePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        if (!IsSaveTemporaryName(it.fileName(), targetName))
            continue;
        const QFileInfo info = it.fileInfo();
        const QDateTime modified = info.lastModified();
        if (info.ownerId() == ::geteuid() && modified.isValid() && modified < staleBefore)
            QFile::remove(info.filePath());
    }
}

bool WriteFileAtomic(const QString& FileName, const QByteArray& Data, QString* ErrorText, TFileAccess Access)
{
    RemoveStaleSaveTemporaries(FileName);
    QSaveFile file(FileName);
    // Writing straight into the target when the folder refuses a temporary file would bring back the
    // half-written file this helper exists to prevent.
    file.setDirectWriteFallback(false);
    QString reason;
    const bool opened = file.open(QIODevice::WriteOnly);
    if (opened)
        SetAccess(file, Access);
    if (!opened)
        reason = file.errorString();
    else if (file.write(Data) != Data.size())
        reason = file.errorString();
    // QSaveFile's commit does not look at the result of its final flush: a write cut short there (a full
    // disk, a file size limit) would replace the target with a truncated file.
    else if (!file.flush())
        reason = file.errorString();
    else if (!file.commit())
        reason = file.errorString();
    else
        return true;
    file.cancelWriting();
    if (ErrorText)
        *ErrorText = WriteFailure(FileName, reason);
    return false;
}

void WriteFileAtomicOrRaise(const QString& FileName, const QByteArray& Data)
{
    QString error;
    if (!WriteFileAtomic(FileName, Data, &error))
        throw EWriteError(error);
}

bool FileTooLargeToRead(const QString& FileName)
{
    const QFileInfo info(FileName);
    return info.isFile() && info.size() > MaxReadFileSize;
}

std::optional<QByteArray> ReadWholeFile(const QString& FileName, QString* ErrorText)
{
    QFile file(FileName);
    QString reason;
    if (!QFileInfo(FileName).isFile())
        reason = QStringLiteral("The file does not exist.");
    else if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    else if (file.size() > MaxReadFileSize)
        // Checked on the opened file, so a file swapped after a look at its name is caught as well.
        reason = QStringLiteral("The file is too large (larger than %1 MB).").arg(MaxReadFileSize / (1024 * 1024));
    else {
        QByteArray data = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return data;
        reason = file.errorString();
    }
    if (ErrorText)
        *ErrorText = QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(FileName), reason);
    return std::nullopt;
}
