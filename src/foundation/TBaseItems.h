#pragma once
// The collection that item lists of TBaseItem subclasses derive from.

#include "foundation/TBaseItem.h"
#include "foundation/TMyOwnedCollection.h"

class TBaseItems : public TMyOwnedCollection {
public:
    using TMyOwnedCollection::TMyOwnedCollection;
};
