#pragma once
// What the data holders of the sub-command engine share: their values live in one plain struct, so that
// Init resets it to the struct's defaults and Assign copies it whole; setters store through Store, which
// notifies only a real change (a not-a-number on either side counts as a change).
//
// Construction: NewObject<THolder>(owner), as every TBasePropertyHolderToSubCommandEngine.

#include "foundation/TBasePropertyHolderToSubCommandEngine.h"

#include <cmath>
#include <type_traits>

template <class T> bool SubCommandValueDiffers(const T& Old, const T& New)
{
    if constexpr (std::is_floating_point_v<T>)
        return std::isnan(Old) || std::isnan(New) || Old != New;
    else
        return !(Old == New);
}

template <class Derived, class Fields> class TSubCommandFieldsHolder : public TBasePropertyHolderToSubCommandEngine {
public:
    using TBasePropertyHolderToSubCommandEngine::TBasePropertyHolderToSubCommandEngine;

    // Into a holder of the same class: every value, then one change of the destination. Other classes
    // raise the platform's assign error.
    void AssignTo(TPersistent* Dest) override
    {
        if (auto* dest = dynamic_cast<Derived*>(Dest)) {
            dest->FFields = FFields;
            dest->AssignedFrom(static_cast<Derived&>(*this));
            dest->Changed();
            return;
        }
        TBasePropertyHolderToSubCommandEngine::AssignTo(Dest);
    }

    const Fields& Values() const { return FFields; }

protected:
    void Init() override { FFields = Fields {}; }
    // Copies what lives outside the fields struct (an owned table); nothing by default.
    void AssignedFrom(Derived&) { }

    template <class T> void Store(T Fields::*Member, const T& Value)
    {
        if (!SubCommandValueDiffers(FFields.*Member, Value))
            return;
        FFields.*Member = Value;
        Changed();
    }

    Fields FFields;
};
