/*
 * Plays the modem's side of the line from the Qt event loop. Bytes arriving at the master end are
 * collected, cut into requests, recorded and looked up in the answer table, and replies go out
 * later by timers. The event loop must therefore run for anything to be read or answered.
 */
#include "support/FakeZEM908Modem.h"

#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

FakeZEM908Modem::FakeZEM908Modem(PtyPair& Pty)
    : FPty(Pty)
    , FContext(std::make_unique<QObject>())
{
    FClock.start();
    FNotifier = std::make_unique<QSocketNotifier>(FPty.MasterFd(), QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, FContext.get(), [this] { ReadMaster(); });
}

FakeZEM908Modem::~FakeZEM908Modem() = default;

// A known request at the start of the input, else an AT command is what came in, else two bytes.
int FakeZEM908Modem::NextRequestLength() const
{
    // The map is sorted, so when one scripted request begins another, the shorter one matches
    // first.
    for (auto it = FAnswers.cbegin(); it != FAnswers.cend(); ++it)
        if (FInput.startsWith(it.key()))
            return static_cast<int>(it.key().size());
    if (FInput.startsWith("AT"))
        return static_cast<int>(FInput.size());
    // A lone byte gives 0 and stays in the input until its partner arrives.
    return FInput.size() >= 2 ? 2 : 0;
}

void FakeZEM908Modem::ReadMaster()
{
    char buffer[1024];
    // Reads until nothing is left, so the descriptor must be non-blocking or the last read would
    // wait.
    for (;;) {
        const ssize_t n = ::read(FPty.MasterFd(), buffer, sizeof buffer);
        if (n <= 0)
            break;
        FInput.append(buffer, n);
    }
    while (const int length = NextRequestLength()) {
        const QByteArray request = FInput.left(length);
        FInput.remove(0, length);
        FRequests << request;
        FRequestTimes << FClock.elapsed();
        if (OnRequest)
            OnRequest(request);
        // Looked up after OnRequest, so the callback can still set or remove this answer.
        if (FAnswers.contains(request))
            Reply(FAnswers.value(request));
    }
}

void FakeZEM908Modem::Reply(const FakeModemAnswer& Answer)
{
    const bool split = Answer.SplitAt > 0 && Answer.SplitAt < Answer.Reply.size();
    const QByteArray first = split ? Answer.Reply.left(Answer.SplitAt) : Answer.Reply;
    QTimer::singleShot(Answer.DelayMs, FContext.get(), [this, first] { FPty.Write(first); });
    if (split) {
        const QByteArray rest = Answer.Reply.mid(Answer.SplitAt);
        // Both timers start now: a delay of 50 and a pause of 20 send the rest at 70 ms.
        QTimer::singleShot(Answer.DelayMs + Answer.PauseMs, FContext.get(), [this, rest] { FPty.Write(rest); });
    }
}
