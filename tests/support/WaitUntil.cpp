#include "support/WaitUntil.h"

#include "platform/EventLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {

std::function<void()>& waitStepHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void SetWaitStepHook(std::function<void()> hook)
{
    waitStepHook() = std::move(hook);
}

bool WaitUntil(const std::function<bool()>& condition, int ms)
{
    if (!waitStepHook())
        return pumpEventsUntil(condition, ms);
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The hook may move time on: not past the moment the condition came true.
        if (condition())
            return true;
        // A copy: the hook may clear itself.
        if (const std::function<void()> hook = waitStepHook())
            hook();
        QThread::msleep(1);
    }
    return true;
}

void PumpFor(int ms)
{
    WaitUntil([] { return false; }, ms);
}
