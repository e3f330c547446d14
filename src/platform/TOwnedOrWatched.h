#pragma once
// A member of a component that is either an object of the component's own or one lent from outside.
//
// An own object is made with the holding component as its component owner (so Owner() names the holder)
// and is held in an owning handle here; replacing it frees it once, through FreeObject. A lent object is
// watched through a free notification and only forgotten when it goes. Exactly one of the two is current.
//
// The holder passes its Notification(opRemove) to Forget, so an object freed by someone else (a lent one,
// or an own one freed through its owner) is dropped rather than freed again.

#include "platform/OwnedObject.h"
#include "platform/TComponent.h"

template <class T> class TOwnedOrWatched {
public:
    TOwnedOrWatched() = default;
    TOwnedOrWatched(const TOwnedOrWatched&) = delete;
    TOwnedOrWatched& operator=(const TOwnedOrWatched&) = delete;
    // The own object goes while the holder is still whole: its removal notification finds the slot empty.
    ~TOwnedOrWatched() { Clear(nullptr); }

    T* Get() const { return FCurrent; }
    bool HoldsOwn() const { return FOwn != nullptr; }

    // Value (made with Holder as its owner) becomes current and owned; what was current before goes (an own
    // object is freed after the new one is in place, a lent one is no longer watched).
    void SetOwn(TComponent& Holder, TOwnedObject<T> Value)
    {
        TOwnedObject<T> previousOwn = std::move(FOwn);
        Unwatch(&Holder, previousOwn ? nullptr : FCurrent);
        FOwn = std::move(Value);
        FCurrent = FOwn.get();
    }
    // Value becomes current and is watched by Holder; an own object that was current is freed after it.
    // Null leaves the slot empty.
    void SetWatched(TComponent& Holder, T* Value)
    {
        if (Value && Value == FCurrent)
            return;
        TOwnedObject<T> previousOwn = std::move(FOwn);
        Unwatch(&Holder, previousOwn ? nullptr : FCurrent);
        FCurrent = Value;
        if (Value)
            Holder.FreeNotification(Value);
    }
    // For the holder's Notification(opRemove): drops AComponent when it is current (an own object freed
    // elsewhere is not freed again); true when it was.
    bool Forget(const TComponent* AComponent)
    {
        if (!AComponent || AComponent != FCurrent)
            return false;
        if (FOwn)
            (void)FOwn.release();
        FCurrent = nullptr;
        return true;
    }
    // Empties the slot: frees an own object, stops watching a lent one (when Holder is given).
    void Clear(TComponent* Holder)
    {
        TOwnedObject<T> previousOwn = std::move(FOwn);
        Unwatch(Holder, previousOwn ? nullptr : FCurrent);
        FCurrent = nullptr;
    }

private:
    void Unwatch(TComponent* Holder, T* Lent)
    {
        if (Holder && Lent)
            Holder->RemoveFreeNotification(Lent);
    }

    TOwnedObject<T> FOwn;
    T* FCurrent = nullptr;
};
