#include "LaterStart.h"
#include "app/ProgramCommandLine.h"

#include "app/ProgramEntry.h"
#include "app/TSingleInstance.h"
#include "platform/Clock.h"
#include "platform/TClockTimer.h"
#include "support/ScopedEnv.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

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
    EXPECT_TRUE(TakenBy(LaterStartHandsOver(Name, Dir.path(), Program)));
    EXPECT_EQ(restored, 1);

    // Another installation's start ends too, told it was not taken, and does not bring this one forward.
    TSingleInstance other(Name, Dir.path());
    EXPECT_FALSE(other.TryAcquire(QStringLiteral("/home/user/copy/levra")));
    EXPECT_FALSE(TakenBy(LaterStartHandsOver(Name, Dir.path(), QStringLiteral("/home/user/copy/levra"))));
    EXPECT_EQ(restored, 1);
    TSingleInstance third(Name, Dir.path());
    EXPECT_FALSE(third.TryAcquire(Program));
    EXPECT_TRUE(TakenBy(LaterStartHandsOver(Name, Dir.path(), Program)));
    EXPECT_EQ(restored, 2);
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
    EXPECT_TRUE(TakenBy(LaterStartHandsOver(Name, Dir.path(), longPath)));
    EXPECT_EQ(restored, 1);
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
    EXPECT_TRUE(TakenBy(LaterStartHandsOver(Name, Dir.path(), Program)));
    EXPECT_EQ(restored, 1);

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

// Sends Bytes to the socket at Path as a start would, and hangs up.
void SendRaw(const QString& Path, const QByteArray& Bytes)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(Path);
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    for (qsizetype done = 0; done < Bytes.size();) {
        const ssize_t n = ::send(fd, Bytes.constData() + done, static_cast<size_t>(Bytes.size() - done), MSG_NOSIGNAL);
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
}

// The socket is the user's alone; what is not a request (a hang-up before the path's line ends, a request
// over the size limit) is dropped, and so is the request of a start that has gone without waiting for the
// answer (it has told its user the file was not taken); the owner goes on serving the next start.
TEST_F(SingleInstanceTest, TheOwnerDropsWhatIsNoRequestAndServesTheNextStart)
{
    TSingleInstance first(Name, Dir.path());
    ASSERT_TRUE(first.TryAcquire(Program));
    struct stat info { };
    ASSERT_EQ(::lstat(QFile::encodeName(first.SocketPath()).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0077, 0u);
    int restored = 0;
    first.OnRestoreRequested = [&] { ++restored; };
    int handedOver = 0;
    first.OnArgumentsHandedOver = [&](const QStringList&) { return ++handedOver > 0; };

    SendRaw(first.SocketPath(), Program.toUtf8());
    SendRaw(first.SocketPath(), Program.toUtf8() + QByteArray(70 * 1024, 'x') + "\n[]\n");
    SendRaw(first.SocketPath(), Program.toUtf8() + "\n[\"/tmp/gone.dat\"]\n");
    WaitUntil([] { return false; }, 200);
    EXPECT_EQ(restored, 0);
    EXPECT_EQ(handedOver, 0);
    EXPECT_TRUE(TakenBy(LaterStartHandsOver(Name, Dir.path(), Program)));
    EXPECT_EQ(restored, 1);
}

// Connects to the socket at Path as a start would, and sends nothing; -1 when the connect fails.
int ConnectIdle(const QString& Path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(Path);
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The owner closed its end of the connection Fd.
bool ClosedByOwner(int Fd)
{
    char byte = 0;
    return ::recv(Fd, &byte, 1, MSG_DONTWAIT) == 0;
}

int CountClosedByOwner(const std::vector<int>& Sockets)
{
    return static_cast<int>(std::count_if(Sockets.begin(), Sockets.end(), ClosedByOwner));
}

// Connections that send nothing are closed once their time is up (on the program's clock), and only a
// bounded number is held at once; a real start is served afterwards.
TEST_F(SingleInstanceTest, IdleConnectionsAreClosedInTimeAndBoundedInNumber)
{
    TManualClock clock;
    SetClock(&clock);
    TSingleInstance first(Name, Dir.path());
    ASSERT_TRUE(first.TryAcquire(Program));
    int restored = 0;
    first.OnRestoreRequested = [&] { ++restored; };

    constexpr int idleCount = 300;
    std::vector<int> idle;
    for (int i = 0; i < idleCount; ++i)
        idle.push_back(ConnectIdle(first.SocketPath()));
    ASSERT_EQ(std::count(idle.begin(), idle.end(), -1), 0);
    // All beyond the bound of 16 are closed at once; the bound's worth stay open while their time runs.
    constexpr int bound = 16;
    EXPECT_TRUE(WaitUntil([&] { return CountClosedByOwner(idle) == idleCount - bound; })) << CountClosedByOwner(idle);
    EXPECT_EQ(first.OpenConnections(), bound);

    // Short of the limit they stay open, their time running to the limit.
    clock.AdvanceMs(TSingleInstance::RequestTimeLimitMs - 1);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(TClockTimer::NextDueMs(clock), std::optional<int64_t>(TSingleInstance::RequestTimeLimitMs));
    for (int& fd : idle)
        if (ClosedByOwner(fd)) {
            ::close(fd);
            fd = -1;
        }
    idle.erase(std::remove(idle.begin(), idle.end(), -1), idle.end());
    ASSERT_EQ(static_cast<int>(idle.size()), bound);
    EXPECT_EQ(first.OpenConnections(), bound);

    clock.AdvanceMs(1);
    EXPECT_TRUE(WaitUntil([&] { return CountClosedByOwner(idle) == bound; }));
    EXPECT_TRUE(WaitUntil([&] { return first.OpenConnections() == 0; }));
    for (const int fd : idle)
        ::close(fd);

    EXPECT_TRUE(TakenBy(LaterStartHandsOver(Name, Dir.path(), Program)));
    EXPECT_EQ(restored, 1);
    SetClock(nullptr);
}

// A later start whose command line the running copy did not take (too many connections held open by
// something else, its queue full, another installation) ends with a failure, naming the file it was to open.
TEST_F(SingleInstanceTest, AStartWhoseFileWasNotTakenSaysSoAndFails)
{
    TSingleInstance first(Name, Dir.path());
    ASSERT_TRUE(first.TryAcquire(Program));
    bool takeFiles = true;
    first.OnArgumentsHandedOver = [&](const QStringList&) { return takeFiles; };
    const QString file = QStringLiteral("/home/user/records/echo.dat");
    const auto start = [&](const QString& Path, const QStringList& Arguments) {
        auto result = std::async(std::launch::async, [&, Path, Arguments] {
            const TSingleInstance later(Name, Dir.path());
            QString message;
            const int code = HandOverToRunningCopy(later, Path, Arguments, message);
            return std::make_pair(code, message);
        });
        WaitUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000);
        return result.get();
    };
    const QString notTaken = QStringLiteral("did not take \"%1\"").arg(file);

    EXPECT_EQ(start(Program, { file }), std::make_pair(0, QString()));
    takeFiles = false;
    auto refused = start(Program, { file });
    EXPECT_EQ(refused.first, 1);
    EXPECT_TRUE(refused.second.contains(notTaken)) << refused.second.toStdString();
    takeFiles = true;
    EXPECT_EQ(start(QStringLiteral("/home/user/copy/levra"), {}), std::make_pair(1, QString()));

    // Sixteen connections that send nothing fill the owner's connections: the start's is closed unread.
    std::vector<int> idle;
    for (int i = 0; i < 16; ++i)
        idle.push_back(ConnectIdle(first.SocketPath()));
    ASSERT_TRUE(WaitUntil([&] { return first.OpenConnections() == 16; }));
    auto crowded = start(Program, { file });
    EXPECT_EQ(crowded.first, 1);
    EXPECT_TRUE(crowded.second.contains(notTaken)) << crowded.second.toStdString();
    for (const int fd : idle)
        ::close(fd);
}

// A later start hands over its command line: a file it names opens in the running copy, which works in
// another folder, so relative file names go over made absolute.
TEST_F(SingleInstanceTest, ALaterStartHandsOverItsCommandLine)
{
    TSingleInstance first(Name, Dir.path());
    ASSERT_TRUE(first.TryAcquire(Program));
    QStringList events;
    first.OnRestoreRequested = [&] { events << QStringLiteral("restore"); };
    first.OnArgumentsHandedOver = [&](const QStringList& Arguments) {
        events << Arguments;
        return true;
    };

    const QStringList command { QStringLiteral("LOG_FORM_ON"), QStringLiteral("echo 1.dat"),
        QStringLiteral("/data/two\nlines.par") };
    const QStringList handed = ProgramCommandLineForHandOver(command, QStringLiteral("/home/user/records"));
    EXPECT_EQ(handed,
        QStringList({ QStringLiteral("LOG_FORM_ON"), QStringLiteral("/home/user/records/echo 1.dat"),
            QStringLiteral("/data/two\nlines.par") }));
    TSingleInstance second(Name, Dir.path());
    ASSERT_FALSE(second.TryAcquire(Program));
    ASSERT_TRUE(TakenBy(LaterStartHandsOver(Name, Dir.path(), Program, handed)));
    EXPECT_EQ(events, QStringList { QStringLiteral("restore") } + handed);

    // A start without arguments only restores; another installation's command line is not taken.
    events.clear();
    EXPECT_TRUE(TakenBy(LaterStartHandsOver(Name, Dir.path(), Program)));
    EXPECT_FALSE(TakenBy(LaterStartHandsOver(
        Name, Dir.path(), QStringLiteral("/home/user/copy/levra"), { QStringLiteral("/tmp/x.dat") })));
    EXPECT_EQ(events, QStringList { QStringLiteral("restore") });
}

// Without a folder only this user can enter (no runtime folder, as over su or ssh, and the fallback in
// the temporary folder taken by someone else), the program runs on its own: no lock and no socket go into
// the shared temporary folder, and the log says there is no hand-over.
TEST(SingleInstanceFolder, WithoutAPrivateFolderThereIsNoHandOver)
{
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    const QString own = shared.filePath(QStringLiteral("levra-%1").arg(getuid()));
    const QString runtimeFile = shared.filePath(QStringLiteral("runtime-is-a-file"));
    QFile(runtimeFile).open(QIODevice::WriteOnly);
    // Qt's own fallback for a runtime folder it cannot use, in the temporary folder, is taken too.
    QFile(shared.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(getpwuid(getuid())->pw_name)))
        .open(QIODevice::WriteOnly);
    const QString open = shared.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkpath(open));
    QFile::setPermissions(open, QFile::permissions(open) | QFileDevice::ReadOther | QFileDevice::ExeOther);
    struct Case {
        const char* Name;
        std::function<void()> Prepare;
        QString Given;
    };
    const std::vector<Case> cases {
        { "own folder open to others",
            [&] {
                QDir().mkpath(own);
                QFile::setPermissions(own, QFile::permissions(own) | QFileDevice::ReadOther | QFileDevice::ExeOther);
            },
            QString() },
        { "own folder's name taken by a file",
            [&] {
                QDir(own).removeRecursively();
                QFile(own).open(QIODevice::WriteOnly);
            },
            QString() },
        { "given folder open to others", [] {}, open },
    };
    const ScopedEnv runtime("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFile));
    const ScopedEnv temp("TMPDIR", QFile::encodeName(shared.path()));
    for (const Case& c : cases) {
        c.Prepare();
        const QStringList before = QDir(shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QString name = QStringLiteral("LevraTest-") + QUuid::createUuid().toString(QUuid::Id128);
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous
            = qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext&, const QString& Text) {
                  if (Type == QtWarningMsg)
                      warnings << Text;
              });
        TSingleInstance first(name, c.Given);
        const bool firstRuns = first.TryAcquire(QStringLiteral("/opt/levra/levra"));
        TSingleInstance second(name, c.Given);
        const bool secondRuns = second.TryAcquire(QStringLiteral("/opt/levra/levra"));
        qInstallMessageHandler(previous);
        EXPECT_TRUE(firstRuns && secondRuns) << c.Name;
        EXPECT_FALSE(first.IsOwner()) << c.Name;
        EXPECT_TRUE(first.SocketPath().isEmpty()) << c.Name;
        EXPECT_FALSE(second.HandOver(QStringLiteral("/opt/levra/levra"), 200)) << c.Name;
        EXPECT_EQ(QDir(shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before) << c.Name;
        EXPECT_TRUE(QDir(open).isEmpty()) << c.Name;
        EXPECT_TRUE(warnings.filter(QStringLiteral("without handing over")).size() == 2) << c.Name;
    }
}

// A runtime folder of the user's own holds the lock and the socket.
TEST(SingleInstanceFolder, TheRuntimeFolderHoldsLockAndSocket)
{
    QTemporaryDir runtimeFolder;
    ASSERT_TRUE(runtimeFolder.isValid());
    const ScopedEnv runtime("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder.path()));
    TSingleInstance first(QStringLiteral("LevraTest-") + QUuid::createUuid().toString(QUuid::Id128));
    ASSERT_TRUE(first.TryAcquire(QStringLiteral("/opt/levra/levra")));
    EXPECT_TRUE(first.IsOwner());
    EXPECT_EQ(QFileInfo(first.SocketPath()).absolutePath(), QDir(runtimeFolder.path()).absolutePath());
}

} // namespace
