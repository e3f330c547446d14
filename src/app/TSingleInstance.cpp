#include "app/TSingleInstance.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A request is one program path; anything longer is not one of ours.
constexpr qint64 singleInstanceMaxRequest = 64 * 1024;

// The folder of the lock and the socket: one only this user can enter. Qt's runtime location is such a
// folder (0700, made when missing); failing that, a folder of this user's own in the temporary folder, so
// that another user can never put a socket in this user's way nor receive the paths handed over.
QString singleInstanceLockFolder(const QString& Given)
{
    if (!Given.isEmpty())
        return Given;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
    const QString own = QDir(QDir::tempPath()).filePath(QStringLiteral("levra-%1").arg(getuid()));
    const QByteArray path = QFile::encodeName(own);
    ::mkdir(path.constData(), 0700);
    struct stat info { };
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()
        || (info.st_mode & 0077) != 0)
        return QDir::tempPath();
    return own;
}

} // namespace

TSingleInstance::TSingleInstance(const QString& MutexName, const QString& LockFolder)
    : FServerName(MutexName + QStringLiteral("-") + QString::number(getuid()))
    , FLockPath(QDir(singleInstanceLockFolder(LockFolder)).filePath(FServerName + QStringLiteral(".lock")))
    , FSocketPath(QDir(singleInstanceLockFolder(LockFolder)).filePath(FServerName + QStringLiteral(".socket")))
{
}

TSingleInstance::~TSingleInstance()
{
    if (FServer)
        FServer->close();
}

bool TSingleInstance::TryAcquire(const QString& OwnProgramPath)
{
    FOwnPath = OwnProgramPath;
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
    // A socket file left by a crashed owner would block listen(); it lies in this user's own folder, by a
    // full path, never in a folder others can write to.
    QLocalServer::removeServer(FSocketPath);
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(FServer, &QLocalServer::newConnection, this, [this] { ReadRequest(); });
    if (!FServer->listen(FSocketPath))
        qWarning().noquote() << "Single instance: cannot listen on" << FSocketPath << ":" << FServer->errorString();
    return true;
}

bool TSingleInstance::HandOver(const QString& ProgramPath, int TimeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(FSocketPath);
    if (!socket.waitForConnected(TimeoutMs))
        return false;
    socket.write(ProgramPath.toUtf8() + '\n');
    const bool sent = socket.waitForBytesWritten(TimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void TSingleInstance::ReadRequest()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > singleInstanceMaxRequest)
                    socket->abort();
                return;
            }
            const QString path = QString::fromUtf8(socket->readLine(singleInstanceMaxRequest)).trimmed();
            socket->disconnectFromServer();
            if (path == FOwnPath && OnRestoreRequested)
                OnRestoreRequested();
        });
    }
}
