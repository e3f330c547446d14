/*
 * Plays the far end of a serial line on the master of a pseudo-terminal pair, while the program
 * opens the slave by its path. Reading alternates event-loop turns with short polls, so program
 * code on the same thread can send meanwhile. When no pair opens, both descriptors stay -1.
 */
#include "support/PtyPair.h"

#include "SimPty.h"
#include "platform/EventLoop.h"

#include <QDeadlineTimer>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    hartsim::SimPty pty;
    if (!hartsim::OpenUnlockedPty(pty))
        return;
    FMaster = pty.Master;
    // Keeping the slave open here spares the master a hang-up whenever the program closes its own
    // end.
    FSlave = pty.Slave;
    // Raw on both sides: bytes pass unchanged, no echo, no line discipline.
    termios tio {};
    tcgetattr(FSlave, &tio);
    cfmakeraw(&tio);
    tcsetattr(FSlave, TCSANOW, &tio);
    tcgetattr(FMaster, &tio);
    cfmakeraw(&tio);
    tcsetattr(FMaster, TCSANOW, &tio);
    fcntl(FMaster, F_SETFL, fcntl(FMaster, F_GETFL) | O_NONBLOCK);
    FSlavePath = pty.SlavePath;
}

PtyPair::~PtyPair()
{
    if (FSlave >= 0)
        ::close(FSlave);
    if (FMaster >= 0)
        ::close(FMaster);
}

bool PtyPair::Write(const QByteArray& Bytes)
{
    qsizetype done = 0;
    while (done < Bytes.size()) {
        const ssize_t n = ::write(FMaster, Bytes.constData() + done, static_cast<size_t>(Bytes.size() - done));
        // The master is non-blocking, so a full buffer also ends here, with the first done bytes
        // already sent.
        if (n < 0)
            return false;
        done += n;
    }
    return true;
}

QByteArray PtyPair::Read(int ms)
{
    QByteArray result;
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        ProcessMessages();
        pollfd pfd { FMaster, POLLIN, 0 };
        if (::poll(&pfd, 1, 5) > 0 && (pfd.revents & POLLIN)) {
            char buffer[512];
            const ssize_t n = ::read(FMaster, buffer, sizeof buffer);
            if (n > 0) {
                result.append(buffer, n);
                continue;
            }
        }
        // Once data has come, the first 5 ms poll without more ends the read.
        if (!result.isEmpty())
            break;
    }
    return result;
}

QByteArray PtyPair::ReadAtLeast(int Count, int ms)
{
    QByteArray result;
    QDeadlineTimer deadline(ms);
    while (result.size() < Count && !deadline.hasExpired())
        result += Read(20);
    return result;
}
