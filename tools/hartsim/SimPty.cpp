#include "SimPty.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <vector>

namespace hartsim {

namespace {

// The folders Qt's serial port looks through for its lock folder, in its order.
const char* const LockFolders[] = { "/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp",
    "/var/tmp", "/var/lock/lockdev", "/run/lock" };

// A lock that went with a pty index freed before it can outlive only a few such tries.
constexpr int MaxLockedTries = 16;

bool Locked(const QString& DevicePath)
{
    for (const QString& path : SerialLockFilePaths(DevicePath))
        if (QFile::exists(path))
            return true;
    return false;
}

} // namespace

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
