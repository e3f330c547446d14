#pragma once
// Settings holder that the data holders of the sub-command engine, and the link settings of the
// transport, derive from: a TBasePropertyHolder-like bracket and link discipline plus a Modified flag
// that a client clears after it has saved or sent the data.
//
// Construction: as TBasePropertyHolder, make it with NewObject<T>(owner) so the virtual Init reaches the
// subclass (AfterConstruction calls it after all constructors have run). The owner frees the holder.
//
// Notification: Changed marks the holder modified at once (also inside a bracket) and, outside a
// bracket, calls every link's OnChanged, then the holder's own. The outermost EndUpdate calls Changed
// once when anything changed, then OnEndUpdate of the links and the holder's own, in every case.
// A holder must not be freed from inside its own notifications.

#include "foundation/TBPropHEventLink.h"
#include "foundation/TPropertyHolderCore.h"

class TBasePropertyHolderToSubCommandEngine : public TPropertyHolderCore<TBPropHEventLink> {
public:
    explicit TBasePropertyHolderToSubCommandEngine(TComponent* AOwner)
        : TPropertyHolderCore(AOwner)
    {
    }

    void RegisterLink(TBPropHEventLink* Link) { EventLinks().Register(Link); }
    void UnRegisterLink(TBPropHEventLink* Link) { EventLinks().Unregister(Link); }

    void BeginUpdate() { OpenBracket(); }
    void EndUpdate() { CloseBracket(); }

    // True from the first change until a client writes false.
    bool GetModified();
    void SetModified(bool Value);

protected:
    void Changed() override;
    // Stores Value into Field and raises the change only when they differ.
    template <class T> void Store(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }

private:
    bool FModifyed = false;
};
