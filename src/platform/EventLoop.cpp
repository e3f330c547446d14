#include "platform/EventLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>

void ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool pumpEventsUntil(const std::function<bool()>& predicate, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!predicate()) {
        if (deadline.hasExpired())
            return predicate();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

bool waitEventsUntil(const std::function<bool()>& predicate, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // Wakes the blocking wait for the recheck and, at the latest, at the deadline.
    QTimer wake;
    wake.start(std::max(1, std::min(timeoutMs, WaitEventsRecheckMs)));
    while (!predicate()) {
        if (deadline.hasExpired())
            return predicate();
        if (deadline.remainingTime() < wake.interval())
            wake.start(std::max<int>(1, static_cast<int>(deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void pumpEventsFor(int ms)
{
    pumpEventsUntil([] { return false; }, ms);
}
