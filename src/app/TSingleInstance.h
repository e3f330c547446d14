#pragma once
// One running copy of the program per user. The first start takes a lock file and listens on a local
// socket; a later start finds the lock taken, sends its own program path over the socket and ends. The
// running copy restores its window only when the path is its own, so another installation of the program
// started by the same user ends without bringing this one forward.
//
// The lock and the socket are named after the mutex name and the user's id, live in the user's runtime
// folder (else the temporary folder) and accept only the same user. A lock left by a process that is gone
// counts as free.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

class TSingleInstance : public QObject {
public:
    // LockFolder empty: the user's runtime folder, else a folder of the user's own (0700) in the temporary
    // folder.
    explicit TSingleInstance(const QString& MutexName, const QString& LockFolder = QString());
    ~TSingleInstance() override;

    // The name of the lock and the socket: the mutex name and the user's id.
    const QString& ServerName() const { return FServerName; }
    // The socket's full path, beside the lock in the user's own folder.
    const QString& SocketPath() const { return FSocketPath; }

    // Takes the lock and starts listening; false when another live process holds it.
    bool TryAcquire(const QString& OwnProgramPath);
    bool IsOwner() const { return FServer != nullptr; }

    // Sends ProgramPath to the running copy; false when none answered within TimeoutMs.
    bool HandOver(const QString& ProgramPath, int TimeoutMs = 3000) const;

    // Called on the owner when a later start of the same program (same path) asked to be shown.
    std::function<void()> OnRestoreRequested;

private:
    void ReadRequest();

    QString FServerName;
    QString FLockPath;
    QString FSocketPath;
    QString FOwnPath;
    std::unique_ptr<QLockFile> FLock;
    QLocalServer* FServer = nullptr; // child
};
