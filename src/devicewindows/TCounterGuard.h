#pragma once
// Raises a counter for the life of a scope; widgets use it to tell their own changes (from code, which
// raise no change event) from the user's.

class TCounterGuard {
public:
    explicit TCounterGuard(int& Counter)
        : FCounter(Counter)
    {
        ++FCounter;
    }
    ~TCounterGuard() { --FCounter; }
    TCounterGuard(const TCounterGuard&) = delete;
    TCounterGuard& operator=(const TCounterGuard&) = delete;

private:
    int& FCounter;
};
