#pragma once
// One running copy of the program per user. The first start takes a lock file and listens on a local
// socket; a later start finds the lock taken, sends its own program path and its command line over the
// socket and ends. The running copy restores its window, and takes the command line over (a file to
// open), only when the path is its own, so another installation of the program started by the same user
// ends without bringing this one forward.
//
// The lock and the socket are named after the mutex name and the user's id, live in a folder only the user
// can enter (the runtime folder, else a folder of the user's own in the temporary folder) and accept only
// the same user. The socket is a plain local (AF_UNIX) stream socket watched by the event loop, so the
// program needs no network library to start. Without such a folder the program runs without the hand-over, never with a
// lock or socket in a folder others share. A lock left by a process that is gone counts as free.

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QLockFile;
class QSocketNotifier;

class TSingleInstance : public QObject {
public:
    // LockFolder empty: the user's runtime folder, else a folder of the user's own (0700) in the temporary
    // folder. A folder others can enter is not used: then there is no lock, no socket and no hand-over.
    explicit TSingleInstance(const QString& MutexName, const QString& LockFolder = QString());
    ~TSingleInstance() override;

    // The name of the lock and the socket: the mutex name and the user's id.
    const QString& ServerName() const { return FServerName; }
    // The socket's full path, beside the lock in the user's own folder; empty without such a folder.
    const QString& SocketPath() const { return FSocketPath; }

    // Takes the lock and starts listening; false when another live process holds it. True without a lock
    // (no private folder, or the lock cannot be made): the program runs on its own, and the log says so.
    bool TryAcquire(const QString& OwnProgramPath);
    bool IsOwner() const { return FOwner; }

    // Sends ProgramPath and the command line's Arguments to the running copy and waits for its answer; true
    // only when it took them: false when none answered within TimeoutMs (each of connecting, sending and
    // waiting for the answer), when it closed the connection unanswered (too many open), when it is another
    // installation, or when it refused the arguments.
    bool HandOver(const QString& ProgramPath, int TimeoutMs = 3000) const;
    bool HandOver(const QString& ProgramPath, const QStringList& Arguments, int TimeoutMs = 3000) const;

    // How long a later start's connection may take to send its whole request (on the program's clock)
    // before the owner closes it, and how many such connections the owner holds at once; a connection
    // beyond that is closed as soon as it is accepted.
    static constexpr int64_t RequestTimeLimitMs = 5000;
    static constexpr int MaxOpenConnections = 16;
    // The connections of later starts that are open now.
    int OpenConnections() const;

    // Called on the owner, from the socket's notifier, when a later start of the same program (same path)
    // asked to be shown; then OnArgumentsHandedOver with that start's arguments when it had any, which says
    // whether it took them (the start is told). Both must only post or queue their work, never run a modal
    // loop: the start waits for the answer.
    std::function<void()> OnRestoreRequested;
    std::function<bool(const QStringList& Arguments)> OnArgumentsHandedOver;

private:
    void Listen();
    void AcceptConnections();
    bool TakeRequest(const QByteArray& ProgramPath, const QByteArray& Arguments);

    QString FServerName;
    QString FLockPath;
    QString FSocketPath;
    QString FOwnPath;
    std::unique_ptr<QLockFile> FLock;
    bool FOwner = false;
    int FListenFd = -1;
    QSocketNotifier* FListenNotifier = nullptr; // child
};
