#include "app/TTerminationSignals.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QtGlobal>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

constexpr int terminationSignals[] = { SIGTERM, SIGINT, SIGHUP };

// The socket pair: the handler writes to [1], the notifier reads [0].
int terminationPipe[2] = { -1, -1 };

void TerminationHandler(int Signal)
{
    // Only async-signal-safe calls here; errno belongs to the code the signal interrupted. A full socket
    // (a storm of signals) drops the byte: the program is ending anyway.
    const int savedErrno = errno;
    const char byte = static_cast<char>(Signal);
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TTerminationSignals::TTerminationSignals(QObject* Parent)
    : QObject(Parent)
{
    Q_ASSERT(terminationPipe[0] < 0);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, terminationPipe) != 0) {
        qWarning("Termination signals: no socket pair (%s); a signal ends the program at once", std::strerror(errno));
        terminationPipe[0] = terminationPipe[1] = -1;
        return;
    }
    FNotifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, this);
    QObject::connect(FNotifier, &QSocketNotifier::activated, this, [this] { Take(); });
    struct sigaction action { };
    action.sa_handler = TerminationHandler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on, so the rest of the program never sees EINTR for these.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(terminationSignals); ++i)
        ::sigaction(terminationSignals[i], &action, &FPrevious[i]);
}

TTerminationSignals::~TTerminationSignals()
{
    if (terminationPipe[0] < 0)
        return;
    for (size_t i = 0; i < std::size(terminationSignals); ++i)
        ::sigaction(terminationSignals[i], &FPrevious[i], nullptr);
    delete FNotifier;
    ::close(terminationPipe[0]);
    ::close(terminationPipe[1]);
    terminationPipe[0] = terminationPipe[1] = -1;
}

void TTerminationSignals::SetOnTerminationRequested(std::function<void(int Signal)> Handler)
{
    FHandler = std::move(Handler);
    if (FHandler && FPendingSignal != 0)
        QTimer::singleShot(0, this, [this] {
            if (FHandler && FPendingSignal != 0)
                FHandler(std::exchange(FPendingSignal, 0));
        });
}

void TTerminationSignals::Take()
{
    char bytes[64];
    ssize_t n = 0;
    while ((n = ::read(terminationPipe[0], bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < n; ++i) {
            if (FHandler)
                FHandler(bytes[i]);
            else
                FPendingSignal = bytes[i];
        }
}
