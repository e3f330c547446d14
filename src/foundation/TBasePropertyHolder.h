#pragma once
// Settings holder: a set of properties with defaults (Init), nested update brackets, observer links and
// change events.
//
// Construction: make holders with NewObject<T>(owner). Init is virtual and must reach the subclass, which
// a C++ constructor cannot do; NewObject calls AfterConstruction once every constructor in the chain has
// run, and AfterConstruction calls Init. So a subclass's constructor creates the objects it owns and its
// Init (calling the inherited Init first) sets property defaults. A holder made with plain new gets no
// Init. The owner frees the holder.
//
// Notification: a setter stores a new value and calls Changed only when the value really differs.
// Outside a bracket Changed calls every link's OnChanged, then the holder's own OnChanged. Inside a
// bracket it only records the change; the outermost EndUpdate then calls Changed once and, in every
// case, the links' and own OnEndUpdate. The outermost BeginUpdate calls OnBeginUpdate the same way.
// A holder must not be freed from inside its own notifications.

#include "foundation/TBasePropetyHolderEventLink.h"
#include "foundation/TPropertyHolderCore.h"

class TBasePropertyHolder : public TPropertyHolderCore<TBasePropetyHolderEventLink> {
public:
    explicit TBasePropertyHolder(TComponent* AOwner)
        : TPropertyHolderCore(AOwner)
    {
    }

    // Appends Link unless already registered; removes it when present. The holder never frees a link.
    void RegisterEventLink(TBasePropetyHolderEventLink* Link) { EventLinks().Register(Link); }
    void UnregisterEventLink(TBasePropetyHolderEventLink* Link) { EventLinks().Unregister(Link); }

    virtual void BeginUpdate() { OpenBracket(); }
    virtual void EndUpdate() { CloseBracket(); }
};
