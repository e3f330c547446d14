/*
 * Answers requests on a pseudo-terminal from a background thread. The constructor starts Serve
 * once the terminal and the stop pipe exist. Serve then sleeps until bytes arrive or the
 * destructor writes to the pipe.
 */
#include "CannedDevice.h"

#include "SimDevice.h"
#include "SimFrame.h"
#include "SimPty.h"

#include <QMap>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

CannedDevice::CannedDevice()
{
    hartsim::SimPty pty;
    if (!hartsim::OpenUnlockedPty(pty))
        return;
    if (::pipe(FStopPipe) != 0) {
        ::close(pty.Master);
        ::close(pty.Slave);
        // The members still hold -1 here, so IsOpen stays false and the destructor closes nothing.
        return;
    }
    FMaster = pty.Master;
    // Held open so that a client closing its end does not hang up the master, which would make
    // poll return at once, again and again.
    FSlave = pty.Slave;
    termios raw {};
    ::tcgetattr(FSlave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(FSlave, TCSANOW, &raw);
    FSlavePath = pty.SlavePath;
    FThread = std::thread([this] { Serve(); });
}

CannedDevice::~CannedDevice()
{
    if (FThread.joinable()) {
        const char stop = 1;
        [[maybe_unused]] const ssize_t n = ::write(FStopPipe[1], &stop, 1);
        // The thread must end before the descriptors it polls are closed.
        FThread.join();
    }
    for (const int fd : { FMaster, FSlave, FStopPipe[0], FStopPipe[1] })
        if (fd >= 0)
            ::close(fd);
}

void CannedDevice::Serve()
{
    hartsim::SimDevice device;
    hartsim::SimRequestReader reader;
    QMap<QByteArray, QByteArray> replies;
    char buffer[512];
    pollfd fds[2] = { { FMaster, POLLIN, 0 }, { FStopPipe[0], POLLIN, 0 } };
    while (::poll(fds, 2, -1) >= 0 && !(fds[1].revents & POLLIN)) {
        if (!(fds[0].revents & POLLIN))
            continue;
        const ssize_t n = ::read(FMaster, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        reader.Feed(QByteArray(buffer, static_cast<int>(n)));
        while (const std::optional<hartsim::SimRequest> request = reader.TakeRequest()) {
            // An empty reply is kept for a request the device does not answer, so it is not asked
            // again.
            auto reply = replies.find(request->Raw);
            if (reply == replies.end()) {
                QString note;
                reply = replies.insert(
                    request->Raw, device.AnswersTo(*request) ? device.Answer(*request, note) : QByteArray());
            }
            if (!reply->isEmpty()) [[maybe_unused]]
                const ssize_t written = ::write(FMaster, reply->constData(), static_cast<size_t>(reply->size()));
        }
    }
}
