#pragma once
// One BeginUpdate/EndUpdate bracket of an object (an item, a collection, a holder) that closes also when
// an error leaves the block, so the object never stays stuck inside an open bracket. EndUpdate tells the
// observers, whose handlers may raise: leaving normally, that error goes on to the caller; leaving by an
// error already under way, the first error wins and the second is dropped.

#include <exception>

template <class T> class TUpdateBracket {
public:
    explicit TUpdateBracket(T& Object)
        : FObject(Object)
        , FUncaught(std::uncaught_exceptions())
    {
        FObject.BeginUpdate();
    }
    explicit TUpdateBracket(T* Object)
        : TUpdateBracket(*Object)
    {
    }
    ~TUpdateBracket() noexcept(false)
    {
        if (std::uncaught_exceptions() <= FUncaught) {
            FObject.EndUpdate();
            return;
        }
        try {
            FObject.EndUpdate();
        } catch (...) {
            // The error that is leaving the block is the one the caller hears of.
        }
    }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
    T& FObject;
    int FUncaught;
};

// Runs Body inside one update bracket of Target.
template <class Target, class Body> void InUpdate(Target& target, Body&& body)
{
    TUpdateBracket<Target> bracket(target);
    body();
}
