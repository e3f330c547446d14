#include "app/TSingleInstance.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    // Each test its own name, so tests can run side by side.
    QString Name = QStringLiteral("LevraTest-") + QUuid::createUuid().toString(QUuid::Id128);
    const QString Program = QStringLiteral("/opt/levra/levra");
};

TEST_F(SingleInstanceTest, ALaterStartHandsOverAndTheFirstComesBack)
{
    TSingleInstance first(Name, Dir.path());
    ASSERT_TRUE(first.TryAcquire(Program));
    int restored = 0;
    first.OnRestoreRequested = [&] { ++restored; };

    TSingleInstance second(Name, Dir.path());
    EXPECT_FALSE(second.TryAcquire(Program));
    EXPECT_TRUE(second.HandOver(Program));
    EXPECT_TRUE(WaitUntil([&] { return restored == 1; }));

    // Another installation's start ends too, but does not bring this one forward.
    TSingleInstance other(Name, Dir.path());
    EXPECT_FALSE(other.TryAcquire(QStringLiteral("/home/user/copy/levra")));
    EXPECT_TRUE(other.HandOver(QStringLiteral("/home/user/copy/levra")));
    WaitUntil([] { return false; }, 200);
    EXPECT_EQ(restored, 1);
}

TEST_F(SingleInstanceTest, ALongProgramPathStillMatches)
{
    const QString longPath = QStringLiteral("/opt/") + QString(300, u'x') + QStringLiteral("/levra");
    TSingleInstance first(Name, Dir.path());
    ASSERT_TRUE(first.TryAcquire(longPath));
    int restored = 0;
    first.OnRestoreRequested = [&] { ++restored; };
    TSingleInstance second(Name, Dir.path());
    ASSERT_FALSE(second.TryAcquire(longPath));
    second.HandOver(longPath);
    EXPECT_TRUE(WaitUntil([&] { return restored == 1; }));
}

TEST_F(SingleInstanceTest, ALockLeftByADeadProcessIsFree)
{
    TSingleInstance probe(Name, Dir.path());
    QFile stale(Dir.filePath(probe.ServerName() + QStringLiteral(".lock")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The lock file's form: process id, application name, host name.
    stale.write("999999\nlevra\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    EXPECT_TRUE(probe.TryAcquire(Program));
    EXPECT_TRUE(probe.IsOwner());
    TSingleInstance nobody(Name + QStringLiteral("-none"), Dir.path());
    EXPECT_FALSE(nobody.HandOver(Program, 200)) << "no running copy answers";
}

// The socket lies by its full path in the user's own folder beside the lock, never by a bare name in the
// shared temporary folder; a socket that cannot be listened on is logged.
TEST_F(SingleInstanceTest, TheSocketLiesInTheOwnFolderAndAFailedListenIsLogged)
{
    TSingleInstance first(Name, Dir.path());
    EXPECT_EQ(QFileInfo(first.SocketPath()).absolutePath(), QDir(Dir.path()).absolutePath());
    ASSERT_TRUE(first.TryAcquire(Program));
    EXPECT_TRUE(QFileInfo::exists(first.SocketPath()));
    EXPECT_FALSE(QFileInfo::exists(QDir(QDir::tempPath()).filePath(first.ServerName())));
    int restored = 0;
    first.OnRestoreRequested = [&] { ++restored; };
    TSingleInstance second(Name, Dir.path());
    EXPECT_TRUE(second.HandOver(Program));
    EXPECT_TRUE(WaitUntil([&] { return restored == 1; }));

    // Something that is no socket stands where the socket goes: the start goes on, and says why.
    const QString blocked = Name + QStringLiteral("-blocked");
    TSingleInstance third(blocked, Dir.path());
    ASSERT_TRUE(QDir().mkpath(third.SocketPath() + QStringLiteral("/inside")));
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext&, const QString& Text) {
              if (Type == QtWarningMsg)
                  warnings << Text;
          });
    EXPECT_TRUE(third.TryAcquire(Program));
    qInstallMessageHandler(previous);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(third.SocketPath())) << warnings.first().toStdString();
}

} // namespace
