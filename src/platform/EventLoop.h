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
// every batch of events and at the deadline, and only then: a predicate that another thread makes true
// needs that thread to post an event to this one (which also wakes the wait).
bool waitEventsUntil(const std::function<bool()>& predicate, int timeoutMs);
