#pragma once
// The list of observer links a model keeps. Links are not owned: clients create and free them, and a
// link freed without being unregistered simply drops out (weak reference). Firing walks a copy of the
// list, so handlers may register and unregister links while being called; a link unregistered or freed
// during a walk is not called any more, one registered during a walk is called from the next one on.

#include "foundation/WeakRef.h"

#include <algorithm>
#include <vector>

template <class TLink> class TEventLinkList {
public:
    // Appends Link unless it is already registered. Null is ignored.
    void Register(TLink* Link)
    {
        if (!Link)
            return;
        Purge();
        if (!Contains(Link))
            FLinks.emplace_back(Link);
    }
    // Removes Link when present; anything else does nothing.
    void Unregister(TLink* Link)
    {
        FLinks.erase(std::remove_if(FLinks.begin(), FLinks.end(),
                         [Link](const TWeakRef<TLink>& ref) { return ref.RefersTo(Link); }),
            FLinks.end());
    }
    bool Contains(const TLink* Link) const
    {
        return std::any_of(
            FLinks.begin(), FLinks.end(), [Link](const TWeakRef<TLink>& ref) { return ref.Get() == Link && Link; });
    }
    // Links still alive, in registration order.
    int Count() const
    {
        return static_cast<int>(
            std::count_if(FLinks.begin(), FLinks.end(), [](const TWeakRef<TLink>& ref) { return ref.Get(); }));
    }

    // Calls Visit(link) for every registered link in registration order.
    template <class Visit> void ForEach(Visit&& visit) const
    {
        const std::vector<TWeakRef<TLink>> snapshot = FLinks;
        for (const TWeakRef<TLink>& ref : snapshot) {
            TLink* link = ref.Get();
            if (link && Contains(link))
                visit(link);
        }
    }

    // Calls the event that Getter returns (by value, so a handler may free its own link) on every link that
    // has it set, passing Args.
    template <class Getter, class... Args> void Fire(Getter getter, Args... args) const
    {
        ForEach([&](TLink* link) {
            auto handler = (link->*getter)();
            if (handler)
                handler(args...);
        });
    }

private:
    void Purge()
    {
        FLinks.erase(
            std::remove_if(FLinks.begin(), FLinks.end(), [](const TWeakRef<TLink>& ref) { return !ref.Get(); }),
            FLinks.end());
    }
    std::vector<TWeakRef<TLink>> FLinks;
};
