#include "platform/AtomicFile.h"

#include "platform/TObject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString WriteFailure(const QString& FileName, const QString& Reason)
{
    return QStringLiteral("Cannot write file \"%1\". %2").arg(QDir::toNativeSeparators(FileName), Reason);
}

} // namespace

bool WriteFileAtomic(const QString& FileName, const QByteArray& Data, QString* ErrorText)
{
    QSaveFile file(FileName);
    // Writing straight into the target when the folder refuses a temporary file would bring back the
    // half-written file this helper exists to prevent.
    file.setDirectWriteFallback(false);
    QString reason;
    if (!file.open(QIODevice::WriteOnly))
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
