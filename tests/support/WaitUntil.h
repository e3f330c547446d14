#pragma once

#include <functional>

// Runs the event loop until condition() holds or ms (of system time) have passed; returns whether it
// held. A step hook, when one is set, runs after every turn of the loop (a test clock that moves on when
// nothing else happens).
bool WaitUntil(const std::function<bool()>& condition, int ms = 2000);

// Runs the event loop for ms of system time, with the step hook as WaitUntil.
void PumpFor(int ms);

// The hook WaitUntil runs after every turn of the loop; none clears it. One at a time.
void SetWaitStepHook(std::function<void()> hook);
