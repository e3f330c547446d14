#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, a service stop, Ctrl+C in a terminal) end the program the way
// closing its main window does, instead of killing it outright: port locks given back, owed cancels sent,
// settings saved. The handler only writes the signal's number into one end of a socket pair, which is safe
// inside a signal handler; a notifier on the other end hands it to the event loop.
//
// One at a time in a process; the handlers that were there before come back when it goes.

#include <QObject>

#include <csignal>
#include <functional>

class QSocketNotifier;

class TTerminationSignals : public QObject {
public:
    explicit TTerminationSignals(QObject* Parent = nullptr);
    ~TTerminationSignals() override;
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

    // Runs from the event loop for each signal taken. A signal taken before it was set runs it from the
    // event loop once it is set.
    void SetOnTerminationRequested(std::function<void(int Signal)> Handler);
    // The signal taken while no handler was set, waiting for one; 0 when none waits.
    int PendingSignal() const { return FPendingSignal; }

private:
    void Take();

    std::function<void(int Signal)> FHandler;
    int FPendingSignal = 0;
    QSocketNotifier* FNotifier = nullptr; // child
    struct sigaction FPrevious[3] {};
};
