#include "app/TSingleInstance.h"

#include "platform/TClockTimer.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// A request is a program path on its first line and, from a start with arguments, the arguments as a JSON
// array on the second (a file name may hold a line break); anything longer is not one of ours.
constexpr qint64 singleInstanceMaxRequest = 64 * 1024;
// The owner's answer to a complete request.
constexpr const char* singleInstanceTaken = "1\n";
constexpr const char* singleInstanceNotTaken = "0\n";

// A folder only this user can enter: a real folder (no link), this user's, closed to group and others.
bool singleInstanceFolderIsPrivate(const QString& Folder)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(Folder).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == getuid() && (info.st_mode & 0077) == 0;
}

// The folder of the lock and the socket: one only this user can enter, so that another user can never put
// a socket in this user's way nor receive the paths handed over. Qt's runtime location is such a folder
// (0700, made when missing); failing that (no runtime folder, as over su or ssh), a folder of this user's
// own made in the temporary folder. Empty when neither is private: never the shared folder itself.
QString singleInstanceLockFolder(const QString& Given)
{
    if (!Given.isEmpty())
        return singleInstanceFolderIsPrivate(Given) ? Given : QString();
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && singleInstanceFolderIsPrivate(runtime))
        return runtime;
    const QString own = QDir(QDir::tempPath()).filePath(QStringLiteral("levra-%1").arg(getuid()));
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return singleInstanceFolderIsPrivate(own) ? own : QString();
}

QString singleInstancePath(const QString& Folder, const QString& Name)
{
    return Folder.isEmpty() ? QString() : QDir(Folder).filePath(Name);
}

// The socket address of Path; false when the path does not fit one.
bool singleInstanceAddress(const QString& Path, sockaddr_un& Address)
{
    const QByteArray path = QFile::encodeName(Path);
    Address = {};
    Address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof Address.sun_path)
        return false;
    std::memcpy(Address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

// True when the owner answered on Fd that it took the request; false on another answer, a hang-up or the
// end of the socket's receive time.
bool singleInstanceReadAnswer(int Fd)
{
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() < 16) {
        char buffer[16];
        const ssize_t n = ::recv(Fd, buffer, sizeof buffer, 0);
        if (n > 0)
            answer.append(buffer, static_cast<qsizetype>(n));
        else if (n == 0 || errno != EINTR)
            return false;
    }
    return answer == singleInstanceTaken;
}

QString singleInstanceError(int Error)
{
    return QString::fromLocal8Bit(std::strerror(Error));
}

// One later start's connection to the owner: reads its request until complete, too long, hung up or out
// of time (TSingleInstance::RequestTimeLimitMs on the program's clock), then closes. Owned by the single
// instance (Qt parent), so an owner that ends closes what is still open.
class TSingleInstanceConnection : public QObject {
public:
    // True when the request was taken; the start hears the answer.
    using TTake = std::function<bool(const QByteArray& ProgramPath, const QByteArray& Arguments)>;

    TSingleInstanceConnection(int Fd, TTake Take, QObject* Parent)
        : QObject(Parent)
        , FFd(Fd)
        , FTake(std::move(Take))
        , FNotifier(Fd, QSocketNotifier::Read, this)
        // A start sends its request at once; one that keeps its connection without doing so holds a
        // descriptor of the owner for nothing.
        , FTimeLimit(
              TSingleInstance::RequestTimeLimitMs, [this] { Finish(); }, TClockTimer::TKind::SingleShot)
    {
        QObject::connect(&FNotifier, &QSocketNotifier::activated, this, [this] { Read(); });
        FTimeLimit.Start();
    }
    ~TSingleInstanceConnection() override { Close(); }
    bool IsOpen() const { return FFd >= 0; }
    TSingleInstanceConnection(const TSingleInstanceConnection&) = delete;
    TSingleInstanceConnection& operator=(const TSingleInstanceConnection&) = delete;

private:
    void Read()
    {
        bool hungUp = false;
        for (;;) {
            char buffer[4096];
            const ssize_t n = ::read(FFd, buffer, sizeof buffer);
            if (n > 0) {
                FReceived.append(buffer, static_cast<qsizetype>(n));
                if (FReceived.size() > singleInstanceMaxRequest)
                    return Finish();
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            hungUp = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
        // The request ends with its second line, or with the hang-up of a start that sent its path alone.
        const QList<QByteArray> lines = FReceived.split('\n');
        const qsizetype complete = lines.size() - 1;
        if (complete >= 2 || (hungUp && complete == 1)) {
            if (!StartHasGone())
                Answer(FTake(lines[0], complete >= 2 ? lines[1] : QByteArray()));
            Finish();
        } else if (hungUp) {
            Finish();
        }
    }

    // The start closed its end without waiting for the answer (it waited too long for a busy owner), so it
    // has told its user the file was not taken: it is not opened behind the user's back either. A start
    // that only ended its sending is still there.
    bool StartHasGone() const
    {
        pollfd state { FFd, POLLOUT, 0 };
        return ::poll(&state, 1, 0) == 1 && (state.revents & POLLHUP) != 0;
    }

    // The start waits for this answer: without it (a connection closed unread, an owner too busy) the start
    // knows its command line was not taken. The socket's buffer is empty, so the two bytes go at once.
    void Answer(bool Taken)
    {
        const char* answer = Taken ? singleInstanceTaken : singleInstanceNotTaken;
        ::send(FFd, answer, std::strlen(answer), MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    void Finish()
    {
        Close();
        deleteLater();
    }

    void Close()
    {
        if (FFd < 0)
            return;
        FTimeLimit.Stop();
        FNotifier.setEnabled(false);
        ::close(FFd);
        FFd = -1;
    }

    int FFd;
    TTake FTake;
    QSocketNotifier FNotifier;
    TClockTimer FTimeLimit;
    QByteArray FReceived;
};

} // namespace

TSingleInstance::TSingleInstance(const QString& MutexName, const QString& LockFolder)
    : FServerName(MutexName + QStringLiteral("-") + QString::number(getuid()))
{
    const QString folder = singleInstanceLockFolder(LockFolder);
    FLockPath = singleInstancePath(folder, FServerName + QStringLiteral(".lock"));
    FSocketPath = singleInstancePath(folder, FServerName + QStringLiteral(".socket"));
}

TSingleInstance::~TSingleInstance()
{
    if (FListenFd < 0)
        return;
    delete FListenNotifier;
    ::close(FListenFd);
    ::unlink(QFile::encodeName(FSocketPath).constData());
}

bool TSingleInstance::TryAcquire(const QString& OwnProgramPath)
{
    FOwnPath = OwnProgramPath;
    if (FLockPath.isEmpty()) {
        qWarning().noquote() << "Single instance: no private folder for the lock and the socket; this copy"
                                " runs without handing over to a running one";
        return true;
    }
    FLock = std::make_unique<QLockFile>(FLockPath);
    // Only a dead owner makes the lock stale, never its age: a copy may run for weeks.
    FLock->setStaleLockTime(0);
    if (!FLock->tryLock(0)) {
        if (FLock->error() != QLockFile::LockFailedError) {
            // The lock cannot be made at all (folder not writable): run, as a failed wait would.
            FLock.reset();
            return true;
        }
        FLock.reset();
        return false;
    }
    FOwner = true;
    Listen();
    return true;
}

void TSingleInstance::Listen()
{
    const auto fail = [this](int Error) {
        qWarning().noquote() << "Single instance: cannot listen on" << FSocketPath << ":" << singleInstanceError(Error);
    };
    sockaddr_un address;
    if (!singleInstanceAddress(FSocketPath, address))
        return fail(ENAMETOOLONG);
    // A socket file left by a crashed owner would block bind(); it lies in this user's own folder, by a
    // full path, never in a folder others can write to.
    const QByteArray path = QFile::encodeName(FSocketPath);
    ::unlink(path.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return fail(errno);
    // Read and write for the user alone, as the folder around it.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    FListenFd = fd;
    FListenNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    QObject::connect(FListenNotifier, &QSocketNotifier::activated, this, [this] { AcceptConnections(); });
}

bool TSingleInstance::HandOver(const QString& ProgramPath, int TimeoutMs) const
{
    return HandOver(ProgramPath, QStringList(), TimeoutMs);
}

bool TSingleInstance::HandOver(const QString& ProgramPath, const QStringList& Arguments, int TimeoutMs) const
{
    sockaddr_un address;
    if (FSocketPath.isEmpty() || !singleInstanceAddress(FSocketPath, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Connecting waits while the owner's queue of connections is full, and sending while its buffer is;
    // both at most TimeoutMs.
    const timeval timeout { TimeoutMs / 1000, (TimeoutMs % 1000) * 1000 };
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    QByteArray request = ProgramPath.toUtf8() + '\n';
    if (!Arguments.isEmpty())
        request += QJsonDocument(QJsonArray::fromStringList(Arguments)).toJson(QJsonDocument::Compact) + '\n';
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    for (qsizetype done = 0; sent && done < request.size();) {
        // No SIGPIPE when the owner ends meanwhile: the send fails instead.
        const ssize_t n
            = ::send(fd, request.constData() + done, static_cast<size_t>(request.size() - done), MSG_NOSIGNAL);
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR)
            sent = false;
    }
    // The request ends here (a start without arguments sends its path alone); the owner answers whether it
    // took it.
    const bool taken = sent && ::shutdown(fd, SHUT_WR) == 0 && singleInstanceReadAnswer(fd);
    ::close(fd);
    return taken;
}

void TSingleInstance::AcceptConnections()
{
    for (;;) {
        const int fd = ::accept4(FListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        // Only this user's starts are heard, whatever the socket's and the folder's access; and only so many
        // at once, so connections that send nothing cannot take every descriptor of the program.
        ucred peer {};
        socklen_t size = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != getuid()
            || OpenConnections() >= MaxOpenConnections) {
            ::close(fd);
            continue;
        }
        new TSingleInstanceConnection(
            fd,
            [this](const QByteArray& ProgramPath, const QByteArray& Arguments) {
                return TakeRequest(ProgramPath, Arguments);
            },
            this);
    }
}

int TSingleInstance::OpenConnections() const
{
    int open = 0;
    for (const QObject* child : children()) {
        const auto* connection = dynamic_cast<const TSingleInstanceConnection*>(child);
        open += connection && connection->IsOpen() ? 1 : 0;
    }
    return open;
}

bool TSingleInstance::TakeRequest(const QByteArray& ProgramPath, const QByteArray& Arguments)
{
    if (QString::fromUtf8(ProgramPath).trimmed() != FOwnPath)
        return false;
    QStringList arguments;
    for (const QJsonValue& argument : QJsonDocument::fromJson(Arguments).array())
        if (argument.isString())
            arguments << argument.toString();
    // Both only post or queue their work: opening a file may show a modal message, which must not run
    // inside the socket's signal.
    if (OnRestoreRequested)
        OnRestoreRequested();
    if (arguments.isEmpty())
        return true;
    return OnArgumentsHandedOver && OnArgumentsHandedOver(arguments);
}
