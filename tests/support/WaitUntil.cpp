#include "support/WaitUntil.h"

#include "platform/EventLoop.h"

bool WaitUntil(const std::function<bool()>& condition, int ms)
{
    return pumpEventsUntil(condition, ms);
}
