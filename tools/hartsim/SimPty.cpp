#include "SimPty.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <pty.h>
#include <unistd.h>

#include <vector>

namespace hartsim {

namespace {

// The folders Qt's serial port looks through for its lock folder, in its order.
const char* const LockFolders[] = { "/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp",
    "/var/tmp", "/var/lock/lockdev", "/run/lock" };

// A live lock that went with a pty index freed before it can outlive only a few such tries; stale locks,
// however many, do not count.
constexpr int MaxLockedTries = 16;

// What a lock file written by Qt's QLockFile says, line by line; older writers stop after the host name,
// and UUCP-style locks hold the pid alone.
struct LockOwner {
    pid_t Pid = 0;
    QString AppName;
    QString HostName;
    QByteArray HostId;
    QByteArray BootId;
};

bool ReadLockOwner(const QString& Path, LockOwner& Owner)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    bool ok = false;
    const qlonglong pid = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    Owner.Pid = static_cast<pid_t>(pid);
    Owner.AppName = QString::fromUtf8(lines.value(1).trimmed());
    Owner.HostName = QString::fromUtf8(lines.value(2).trimmed());
    Owner.HostId = lines.value(3).trimmed();
    Owner.BootId = lines.value(4).trimmed();
    return true;
}

bool WrittenOnThisHost(const LockOwner& Owner)
{
    const QByteArray ourId = QSysInfo::machineUniqueId();
    if (!Owner.HostId.isEmpty() && !ourId.isEmpty())
        return Owner.HostId == ourId;
    return Owner.HostName.isEmpty() || Owner.HostName == QSysInfo::machineHostName();
}

// The file name of the program that process Pid runs; empty when it cannot be read (another user's
// process), which counts as the named program still running.
QString ProgramOf(pid_t Pid)
{
    QString target = QFileInfo(QStringLiteral("/proc/%1/exe").arg(Pid)).symLinkTarget();
    const QLatin1String deleted(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return QFileInfo(target).fileName();
}

bool ProcessGone(const LockOwner& Owner)
{
    if (::kill(Owner.Pid, 0) == -1 && errno == ESRCH)
        return true;
    // The pid was given again to another program. A lock that names no program cannot tell.
    const QString program = ProgramOf(Owner.Pid);
    return !Owner.AppName.isEmpty() && !program.isEmpty() && program != QFileInfo(Owner.AppName).fileName();
}

// Removes a stale lock the way Qt's lock file does: under its ".rmlock" guard, judged again there, and
// only when no process holds the file's own lock. False when the lock stays.
bool RemoveStaleLock(const QString& Path)
{
    QLockFile guard(Path + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0) || !SerialLockIsStale(Path))
        return false;
    return QLockFile(Path).removeStaleLockFile();
}

bool Locked(const QString& DevicePath)
{
    for (const QString& path : SerialLockFilePaths(DevicePath))
        if (QFile::exists(path) && !(SerialLockIsStale(path) && RemoveStaleLock(path)))
            return true;
    return false;
}

} // namespace

bool SerialLockIsStale(const QString& Path)
{
    LockOwner owner;
    if (!ReadLockOwner(Path, owner)) {
        // Empty or unreadable: its writer was stopped between creating the file and writing its pid, or
        // wrote something else. Qt's lock file takes such a lock as stale once it is older than the stale
        // time; a younger one may be a writer that has not written yet.
        const QFileInfo info(Path);
        const QDateTime modified = info.lastModified();
        return info.isFile() && modified.isValid()
            && modified.secsTo(QDateTime::currentDateTimeUtc()) > UnreadableLockStaleSecs;
    }
    if (!WrittenOnThisHost(owner))
        return false;
    if (!owner.BootId.isEmpty() && owner.BootId != QSysInfo::bootUniqueId())
        return true;
    return ProcessGone(owner);
}

QStringList SerialLockFilePaths(const QString& DevicePath)
{
    // "/dev/pts/3" is named "pts/3" by the port, and its lock "LCK..pts_3".
    QString device = DevicePath;
    if (device.startsWith(QLatin1String("/dev/")))
        device.remove(0, 5);
    const QString name = QStringLiteral("LCK..") + device.replace(QLatin1Char('/'), QLatin1Char('_'));
    QStringList paths;
    for (const char* folder : LockFolders)
        paths << QDir(QString::fromLatin1(folder)).filePath(name);
    paths << QDir(QDir::tempPath()).filePath(name);
    paths.removeDuplicates();
    return paths;
}

bool OpenUnlockedPty(SimPty& Pty)
{
    std::vector<SimPty> locked;
    bool found = false;
    for (int tries = 0; tries <= MaxLockedTries && !found; ++tries) {
        SimPty pty;
        char name[256] = {};
        if (openpty(&pty.Master, &pty.Slave, name, nullptr, nullptr) != 0)
            break;
        fcntl(pty.Master, F_SETFD, FD_CLOEXEC);
        fcntl(pty.Slave, F_SETFD, FD_CLOEXEC);
        pty.SlavePath = QString::fromLocal8Bit(name);
        if (Locked(pty.SlavePath))
            locked.push_back(pty);
        else {
            Pty = pty;
            found = true;
        }
    }
    for (const SimPty& pty : locked) {
        ::close(pty.Slave);
        ::close(pty.Master);
    }
    return found;
}

} // namespace hartsim
