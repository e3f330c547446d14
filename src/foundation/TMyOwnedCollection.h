#pragma once
// A TMyCollection that reports the object holding it as its owner, so its items have a name path under
// that object. The owner is normally the object that also frees the collection.

#include "foundation/TMyCollection.h"

class TMyOwnedCollection : public TMyCollection {
public:
    TMyOwnedCollection(TPersistent* AOwner, TCollectionItemClass ItemClass)
        : TMyCollection(ItemClass)
        , FOwner(AOwner)
    {
    }

    TPersistent* GetOwner() const override { return FOwner; }

private:
    TPersistent* FOwner;
};
