/*
 * Add schedules a zero-delay timer, and OpenPending then drains the queue, including command lines
 * added while FOpen runs.
 */
#include "app/rules/THandOverQueue.h"

#include <QTimer>

#include <utility>

THandOverQueue::THandOverQueue(std::function<void(const QStringList& Arguments)> Open, QObject* Parent)
    : QObject(Parent)
    , FOpen(std::move(Open))
{
}

bool THandOverQueue::Add(const QStringList& Arguments)
{
    if (Pending() >= MaxPending)
        return false;
    FPending.push_back(Arguments);
    // While one is being opened, the loop in OpenPending takes this one after it.
    if (!FScheduled && !FOpening) {
        FScheduled = true;
        QTimer::singleShot(0, this, [this] { OpenPending(); });
    }
    return true;
}

void THandOverQueue::OpenPending()
{
    FScheduled = false;
    if (FOpening)
        return;
    FOpening = true;
    while (!FPending.empty()) {
        // Taken out before FOpen runs, so it no longer counts as pending: eight more can wait
        // while this one is open.
        const QStringList arguments = std::move(FPending.front());
        FPending.pop_front();
        FOpen(arguments);
    }
    FOpening = false;
}
