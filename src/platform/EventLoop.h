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

// As pumpEventsUntil, but sleeps in the event loop until something happens instead of polling it: for
// long waits on a port or a timer, where polling would cost a core's time. The predicate is asked after
// every batch of events and at least every WaitEventsRecheckMs, in case it depends on something that
// sends no event.
constexpr int WaitEventsRecheckMs = 100;
bool waitEventsUntil(const std::function<bool()>& predicate, int timeoutMs);
