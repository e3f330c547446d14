// Stale serial-port lock files: a lock left by a process that is gone must not keep a simulated line from
// opening, and a lock that a live process holds is never taken or removed.

#include "SimPty.h"
#include "SimServer.h"
#include "support/ScopedEnv.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSerialPort>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

// The pid of a process that has ended and been reaped.
qint64 GonePid()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

QString OwnProgram()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

bool WriteFile(const QString& Path, const QByteArray& Bytes)
{
    QFile file(Path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(Bytes) == Bytes.size();
}

// Sets the file's modification time Secs seconds back.
bool Age(const QString& Path, qint64 Secs)
{
    QFile file(Path);
    return file.open(QIODevice::ReadWrite)
        && file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-Secs), QFileDevice::FileModificationTime);
}

// Opens Count ptys, kept open in Held (master, slave) so that the kernel hands out the next indices; their
// slave paths. Fewer when the system has no more.
QStringList OpenPtys(int Count, std::vector<std::pair<int, int>>& Held)
{
    QStringList names;
    for (int i = 0; i < Count; ++i) {
        int master = -1;
        int slave = -1;
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
            break;
        Held.emplace_back(master, slave);
        names << QString::fromLocal8Bit(name);
    }
    return names;
}

QByteArray LockText(qint64 Pid, const QString& Program, const QString& Host)
{
    return QByteArray::number(Pid) + '\n' + Program.toUtf8() + '\n' + Host.toUtf8() + '\n';
}

} // namespace

TEST(HartSimPtyLock, StaleOnlyWhenItsProcessIsGone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString host = QSysInfo::machineHostName();
    const qint64 self = QCoreApplication::applicationPid();
    const qint64 gone = GonePid();
    const QByteArray otherBoot = QSysInfo::machineUniqueId().isEmpty()
        ? QByteArray()
        : LockText(self, OwnProgram(), host) + QSysInfo::machineUniqueId() + "\nboot-before-this-one\n";
    struct Case {
        const char* Name;
        QByteArray Text;
        bool Stale;
    };
    const std::vector<Case> cases {
        { "process gone", LockText(gone, QStringLiteral("levra"), host), true },
        { "process gone, pid alone (UUCP style)", QByteArray::number(gone).rightJustified(10, ' ') + '\n', true },
        { "pid now runs another program", LockText(self, QStringLiteral("no-such-program"), host), true },
        { "written before the last boot", otherBoot, !otherBoot.isEmpty() },
        { "live process", LockText(self, OwnProgram(), host), false },
        { "live process, no program named", QByteArray::number(self) + '\n', false },
        { "another host", LockText(gone, QStringLiteral("levra"), QStringLiteral("elsewhere.invalid")), false },
        { "no pid", QByteArray("levra\n"), false },
        { "empty", QByteArray(), false },
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath(QStringLiteral("LCK..pts_test"));
        ASSERT_TRUE(WriteFile(path, c.Text));
        EXPECT_EQ(hartsim::SerialLockIsStale(path), c.Stale) << c.Name;
        // An empty or unreadable lock is stale once older than the stale time; the others are judged by
        // their process, whatever their age.
        ASSERT_TRUE(Age(path, hartsim::UnreadableLockStaleSecs + 5));
        const bool unreadable = c.Text.isEmpty() || c.Text.startsWith("levra");
        EXPECT_EQ(hartsim::SerialLockIsStale(path), c.Stale || unreadable) << c.Name << ", old";
    }
    EXPECT_FALSE(hartsim::SerialLockIsStale(folder.filePath(QStringLiteral("LCK..missing"))));
}

// Programs ended by kill -9 leave their locks behind; however many there are, a line still opens, and the
// lock of a live process stays where it is.
TEST(HartSimPtyLock, ALineOpensPastTwentyStaleLocks)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The shared temporary folder is one of the places a port may keep its lock; pointing it at a private
    // folder keeps the test's lock files out of the machine's lock folder.
    const ScopedEnv temp("TMPDIR", QFile::encodeName(folder.path()));
    ASSERT_EQ(QDir(QDir::tempPath()).canonicalPath(), QDir(folder.path()).canonicalPath());

    // The next indices the kernel hands out: the lowest one gets a live lock, the next twenty stale ones.
    std::vector<std::pair<int, int>> held;
    QStringList names = OpenPtys(21, held);
    ASSERT_EQ(names.size(), 21);
    std::sort(names.begin(), names.end(), [](const QString& A, const QString& B) {
        return QFileInfo(A).fileName().toInt() < QFileInfo(B).fileName().toInt();
    });
    const auto lockPath = [&](const QString& Device) {
        return QDir(folder.path()).filePath(QStringLiteral("LCK..pts_") + QFileInfo(Device).fileName());
    };
    QLockFile live(lockPath(names.first()));
    ASSERT_TRUE(live.tryLock(0));
    for (int i = 1; i < names.size(); ++i)
        ASSERT_TRUE(
            WriteFile(lockPath(names[i]), LockText(GonePid(), QStringLiteral("levra"), QSysInfo::machineHostName())));
    for (const auto& [master, slave] : held) {
        ::close(slave);
        ::close(master);
    }

    hartsim::SimServer server;
    ASSERT_TRUE(server.Open());
    EXPECT_NE(server.SlavePath(), names.first());
    EXPECT_FALSE(QFile::exists(lockPath(server.SlavePath())));
    EXPECT_TRUE(QFile::exists(lockPath(names.first())));
    QSerialPort port(server.SlavePath());
    EXPECT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
}

// A program killed between creating its lock and writing its pid leaves an empty lock. Once such locks are
// older than the stale time, forty of them do not keep a line from opening.
TEST(HartSimPtyLock, ALineOpensPastFortyOldEmptyLocks)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ScopedEnv temp("TMPDIR", QFile::encodeName(folder.path()));
    std::vector<std::pair<int, int>> held;
    const QStringList names = OpenPtys(40, held);
    ASSERT_EQ(names.size(), 40);
    for (const QString& name : names) {
        const QString lock = QDir(folder.path()).filePath(QStringLiteral("LCK..pts_") + QFileInfo(name).fileName());
        ASSERT_TRUE(WriteFile(lock, QByteArray()));
        ASSERT_TRUE(Age(lock, hartsim::UnreadableLockStaleSecs + 5));
    }
    for (const auto& [master, slave] : held) {
        ::close(slave);
        ::close(master);
    }
    hartsim::SimServer server;
    ASSERT_TRUE(server.Open());
    QSerialPort port(server.SlavePath());
    EXPECT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
}
