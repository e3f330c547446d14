#pragma once
// Waits that keep the main thread's event loop running, so timers, port reads and posted messages are
// served meanwhile.

#include <functional>

// Runs pending events once (the platform's ProcessMessages).
void ProcessMessages();

// Runs the event loop until predicate() is true or timeoutMs has passed; returns the predicate's last
// value.
bool pumpEventsUntil(const std::function<bool()>& predicate, int timeoutMs);

// Runs the event loop for the given time.
void pumpEventsFor(int ms);
