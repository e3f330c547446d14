#pragma once
// Borrowing a component's single-cast events (std::function members) for a while: a window that works
// through a shared network or port puts its own handlers in, and the handlers that were there come back
// when it lets go.
//
// Each takeover holds one target. Take saves the handler in a slot and installs the borrower's (an empty
// one silences the slot). Release, or the destructor, gives every slot back. Borrowers may nest and let
// go in any order: a slot always holds the handler of the latest borrower still holding it, and once
// all have let go, the one it had before the first. A target that is gone, or is being destroyed
// (IsDestroying), is left untouched: its slots are not written to again.
//
// Main thread only, as the events themselves.

#include "platform/TComponent.h"

#include <memory>
#include <utility>
#include <vector>

class TEventTakeover {
public:
    explicit TEventTakeover(TComponent& Target);
    ~TEventTakeover();
    TEventTakeover(const TEventTakeover&) = delete;
    TEventTakeover& operator=(const TEventTakeover&) = delete;

    // Installs Mine in Slot, a handler member of the target. Taking a slot this takeover already holds
    // only replaces its own handler there.
    template <class Fn> void Take(Fn& Slot, Fn Mine)
    {
        if (!Alive())
            return;
        if (const TLayer* own = Find(&Slot)) {
            // A borrower above holds the slot now: what it gives back becomes Mine.
            if (TLayer* above = Above(*own))
                static_cast<TSlotLayer<Fn>&>(*above).Saved = std::move(Mine);
            else
                Slot = std::move(Mine);
            return;
        }
        auto layer = std::make_unique<TSlotLayer<Fn>>(Slot);
        layer->Saved = Slot;
        Push(std::move(layer));
        Slot = std::move(Mine);
    }

    // The handler Slot would get back if this takeover let go now; none when it does not hold Slot.
    template <class Fn> Fn Saved(const Fn& Slot) const
    {
        const TLayer* own = Find(&Slot);
        return own ? static_cast<const TSlotLayer<Fn>&>(*own).Saved : Fn();
    }

    // Gives every slot back (last taken first). Nothing is written to a target that is gone or is being
    // destroyed. Taking again afterwards starts anew.
    void Release();
    // The target lives, is not being destroyed, and this takeover holds at least one of its slots.
    bool Holds() const;
    TComponent* Target() const { return FTarget; }

    // One taken slot: the handler below this borrower, and how to put it back.
    struct TLayer {
        explicit TLayer(const void* Slot)
            : SlotAddress(Slot)
        {
        }
        virtual ~TLayer() = default;
        // Writes the saved handler into the slot.
        virtual void Restore() = 0;
        // The borrower above lets go later: the handler it must give back is this layer's.
        virtual void HandDown(TLayer& Above) = 0;
        const void* SlotAddress;
    };

private:
    template <class Fn> struct TSlotLayer final : TLayer {
        explicit TSlotLayer(Fn& Slot)
            : TLayer(&Slot)
            , SlotRef(Slot)
        {
        }
        void Restore() override { SlotRef = std::move(Saved); }
        void HandDown(TLayer& Above) override { static_cast<TSlotLayer<Fn>&>(Above).Saved = std::move(Saved); }
        Fn& SlotRef;
        Fn Saved;
    };
    class TWatch;

    bool Alive() const;
    TLayer* Find(const void* Slot) const;
    TLayer* Above(const TLayer& Layer) const;
    void Push(std::unique_ptr<TLayer> Layer);
    // Drops every layer; Restore says whether slots get their handlers back.
    void Drop(bool Restore);
    void TargetGone();

    TComponent* FTarget;
    std::unique_ptr<TWatch> FWatch;
    std::vector<std::unique_ptr<TLayer>> FLayers;
};
