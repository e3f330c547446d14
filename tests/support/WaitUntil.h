#pragma once

#include <functional>

// Runs the event loop until condition() holds or ms have passed; returns whether it held.
bool WaitUntil(const std::function<bool()>& condition, int ms = 2000);
