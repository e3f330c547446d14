#pragma once
// The command lines later starts hand over, opened one after another. Opening one may hold a modal message
// (a file that does not load); hand-overs that arrive meanwhile wait in the queue instead of opening their
// own message inside it, so at most one such message is open and the stack stays flat. The queue holds at
// most MaxPending command lines: a later start beyond that is told its command line was not taken.

#include <QObject>
#include <QStringList>

#include <deque>
#include <functional>

class THandOverQueue : public QObject {
public:
    static constexpr int MaxPending = 8;

    // Open runs from the event loop, never inside Add, for one command line at a time.
    explicit THandOverQueue(std::function<void(const QStringList& Arguments)> Open, QObject* Parent = nullptr);

    // Queues Arguments for opening; false when the queue is full (nothing is queued then).
    bool Add(const QStringList& Arguments);
    // The command lines waiting, the one being opened not counted.
    int Pending() const { return static_cast<int>(FPending.size()); }

private:
    void OpenPending();

    std::function<void(const QStringList& Arguments)> FOpen;
    std::deque<QStringList> FPending;
    bool FScheduled = false;
    bool FOpening = false;
};
