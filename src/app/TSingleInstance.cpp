#include "app/TSingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// A request is one program path; anything longer is not one of ours.
constexpr qint64 singleInstanceMaxRequest = 64 * 1024;

QString singleInstanceLockFolder(const QString& Given)
{
    if (!Given.isEmpty())
        return Given;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

TSingleInstance::TSingleInstance(const QString& MutexName, const QString& LockFolder)
    : FServerName(MutexName + QStringLiteral("-") + QString::number(getuid()))
    , FLockPath(QDir(singleInstanceLockFolder(LockFolder)).filePath(FServerName + QStringLiteral(".lock")))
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
    // A socket file left by a crashed owner would block listen().
    QLocalServer::removeServer(FServerName);
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(FServer, &QLocalServer::newConnection, this, [this] { ReadRequest(); });
    FServer->listen(FServerName);
    return true;
}

bool TSingleInstance::HandOver(const QString& ProgramPath, int TimeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(FServerName);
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
