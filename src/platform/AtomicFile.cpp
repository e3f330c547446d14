#include "platform/AtomicFile.h"

#include "platform/TObject.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString WriteFailure(const QString& FileName, const QString& Reason)
{
    return QStringLiteral("Cannot write file \"%1\". %2").arg(QDir::toNativeSeparators(FileName), Reason);
}

QString SystemError(int Error)
{
    return QString::fromLocal8Bit(std::strerror(Error));
}

const QLatin1String TemporarySuffix(".tmp");

// TargetName + SaveTemporaryMark + pid + "-" + serial + ".tmp".
QString TemporaryName(const QString& Target)
{
    static std::atomic<uint32_t> serial { 0 };
    return Target + QLatin1String(SaveTemporaryMark) + QString::number(::getpid()) + u'-'
        + QString::number(serial.fetch_add(1)) + TemporarySuffix;
}

// The pid in the name of a save temporary of TargetName; nullopt for any other name.
std::optional<pid_t> TemporaryWriter(const QString& Name, const QString& TargetName)
{
    const QString prefix = TargetName + QLatin1String(SaveTemporaryMark);
    if (!Name.startsWith(prefix) || !Name.endsWith(TemporarySuffix))
        return std::nullopt;
    const QStringList parts = Name.mid(prefix.size(), Name.size() - prefix.size() - TemporarySuffix.size()).split(u'-');
    bool pidOk = false, serialOk = false;
    const qlonglong pid = parts.size() == 2 ? parts[0].toLongLong(&pidOk) : 0;
    if (parts.size() == 2)
        parts[1].toULong(&serialOk);
    if (!pidOk || !serialOk || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return static_cast<pid_t>(pid);
}

bool ProcessGone(pid_t Pid)
{
    return ::kill(Pid, 0) == -1 && errno == ESRCH;
}

// The process's umask, read without changing it (Linux reports it since 4.7); 022 when it cannot be read.
mode_t CurrentCreationMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return static_cast<mode_t>(mask & 0777);
            }
    return 022;
}

// The permissions the target gets.
mode_t TargetMode(const QString& Target, TFileAccess Access)
{
    const QByteArray path = QFile::encodeName(Target);
    struct stat existing { };
    const bool exists = ::stat(path.constData(), &existing) == 0;
    if (Access == TFileAccess::OwnerOnly)
        return S_IRUSR | S_IWUSR;
    if (exists)
        return existing.st_mode & 07777;
    if (Access == TFileAccess::NewOwnerOnly) {
        struct stat folder { };
        const QByteArray folderPath = QFile::encodeName(QFileInfo(Target).absolutePath());
        if (::stat(folderPath.constData(), &folder) == 0 && folder.st_uid == ::geteuid())
            return S_IRUSR | S_IWUSR;
    }
    return 0666 & ~CurrentCreationMask();
}

bool WriteAll(int Fd, const QByteArray& Data)
{
    const char* at = Data.constData();
    qsizetype left = Data.size();
    while (left > 0) {
        const ssize_t written = ::write(Fd, at, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

// Writes Data to the new file Temporary (owner-only from its creation) and gives it Mode; the reason of a
// failure, empty on success.
QString WriteTemporary(const QString& Temporary, const QByteArray& Data, mode_t Mode)
{
    const int fd = ::open(QFile::encodeName(Temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return SystemError(errno);
    int error = 0;
    if (!WriteAll(fd, Data) || ::fsync(fd) != 0)
        error = errno;
    // A file system without Unix permissions (a FAT stick) refuses the change and shows the file to whom its
    // mount says: the save goes on there rather than never saving at all.
    else if (Mode != (S_IRUSR | S_IWUSR))
        (void)::fchmod(fd, Mode);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? QString() : SystemError(error);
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
        const std::optional<pid_t> writer = TemporaryWriter(it.fileName(), targetName);
        if (!writer)
            continue;
        const QFileInfo info = it.fileInfo();
        const QDateTime modified = info.lastModified();
        const bool stale
            = (*writer != ::getpid() && ProcessGone(*writer)) || (modified.isValid() && modified < staleBefore);
        if (info.ownerId() == ::geteuid() && stale)
            QFile::remove(info.filePath());
    }
}

bool WriteFileAtomic(const QString& FileName, const QByteArray& Data, QString* ErrorText, TFileAccess Access)
{
    // A link stays a link: the file it names is replaced.
    const QFileInfo info(FileName);
    const QString target = info.isSymLink() ? info.symLinkTarget() : FileName;
    RemoveStaleSaveTemporaries(target);
    const QString temporary = TemporaryName(target);
    QString reason = WriteTemporary(temporary, Data, TargetMode(target, Access));
    if (reason.isEmpty()
        && ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
        reason = SystemError(errno);
    if (reason.isEmpty())
        return true;
    QFile::remove(temporary);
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

std::optional<QByteArray> ReadWholeFile(const QString& FileName, QString* ErrorText, QString* Reason)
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
    if (Reason)
        *Reason = reason;
    return std::nullopt;
}
