#include "app/TSingleInstance.h"
#include "support/WaitUntil.h"

#include <QFile>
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

} // namespace
