#include "app/TSingleInstance.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

// A request is a program path on its first line and, from a start with arguments, the arguments as a JSON
// array on the second (a file name may hold a line break); anything longer is not one of ours.
constexpr qint64 singleInstanceMaxRequest = 64 * 1024;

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
    if (FServer)
        FServer->close();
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
    return HandOver(ProgramPath, QStringList(), TimeoutMs);
}

bool TSingleInstance::HandOver(const QString& ProgramPath, const QStringList& Arguments, int TimeoutMs) const
{
    if (FSocketPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(FSocketPath);
    if (!socket.waitForConnected(TimeoutMs))
        return false;
    QByteArray request = ProgramPath.toUtf8() + '\n';
    if (!Arguments.isEmpty())
        request += QJsonDocument(QJsonArray::fromStringList(Arguments)).toJson(QJsonDocument::Compact) + '\n';
    socket.write(request);
    const bool sent = socket.waitForBytesWritten(TimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void TSingleInstance::ReadRequest()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The request ends with its second line, or with the hang-up of a start that sent its path alone.
        auto received = std::make_shared<QByteArray>();
        auto taken = std::make_shared<bool>(false);
        const auto take = [this, socket, received, taken](bool HungUp) {
            if (*taken)
                return;
            received->append(socket->readAll());
            const QList<QByteArray> lines = received->split('\n');
            const qsizetype complete = lines.size() - 1;
            if (received->size() > singleInstanceMaxRequest) {
                *taken = true;
                socket->abort();
                return;
            }
            if (complete < 2 && !(HungUp && complete == 1))
                return;
            *taken = true;
            socket->disconnectFromServer();
            TakeRequest(lines[0], complete >= 2 ? lines[1] : QByteArray());
        };
        QObject::connect(socket, &QLocalSocket::readyRead, this, [take] { take(false); });
        QObject::connect(socket, &QLocalSocket::disconnected, this, [take] { take(true); });
    }
}

void TSingleInstance::TakeRequest(const QByteArray& ProgramPath, const QByteArray& Arguments)
{
    if (QString::fromUtf8(ProgramPath).trimmed() != FOwnPath)
        return;
    QStringList arguments;
    for (const QJsonValue& argument : QJsonDocument::fromJson(Arguments).array())
        if (argument.isString())
            arguments << argument.toString();
    // Out of the socket's signal: opening a file may show a modal message.
    QTimer::singleShot(0, this, [this, arguments] {
        if (OnRestoreRequested)
            OnRestoreRequested();
        if (!arguments.isEmpty() && OnArgumentsHandedOver)
            OnArgumentsHandedOver(arguments);
    });
}
