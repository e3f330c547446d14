#pragma once
// A pseudo-terminal for a simulated line whose serial-port lock is free.
//
// A serial port (QSerialPort) holds a lock file named after its device (LCK..pts_N) while open, and on
// close it closes the device before it removes the lock. When that port held the last end of pty N, the
// kernel may hand index N to the next openpty of any process in between, and that line's own port then
// finds the lock of a live process and cannot open. A line is therefore taken only when no live lock file
// names its device; a pty found locked is kept open until a free one is found, so the next try gets another
// index. A lock left by a process that is gone (killed, crashed) is stale: it is removed and the pty taken,
// as the port itself would do on open.

#include <QString>
#include <QStringList>

namespace hartsim {

struct SimPty {
    int Master = -1;
    int Slave = -1;
    QString SlavePath;
};

// Opens a pty whose slave no live serial-port lock file names; false when none could be had. Both ends
// are close-on-exec.
bool OpenUnlockedPty(SimPty& Pty);

// Whether the lock file at Path was left by a process that no longer holds it, judged as Qt's lock file
// judges it: written on this host (or before the last boot) and its process is gone or its pid now runs
// another program; or empty or unreadable and older than UnreadableLockStaleSecs (its writer died between
// creating and writing it). A lock that cannot be judged otherwise (another host, an unreadable process, a
// young empty file) is held.
bool SerialLockIsStale(const QString& Path);
// The stale time of Qt's lock file (QLockFile's default), after which an empty or unreadable lock is stale.
constexpr qint64 UnreadableLockStaleSecs = 30;

// Every place a serial port may keep the lock file of DevicePath ("/dev/pts/3" -> ".../LCK..pts_3").
QStringList SerialLockFilePaths(const QString& DevicePath);

} // namespace hartsim
