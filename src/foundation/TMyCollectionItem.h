#pragma once
// Item of a TMyCollection. Items are made by their collection: the collection's item class creates the
// object and the virtual Create(Collection) is the second construction phase, in which overrides run
// (TBaseItem calls Init there before the item joins the collection). Free an item with FreeObject or
// through its collection's Delete, so that its tear-down hooks run while it is still whole.

#include "platform/TCollection.h"

class TMyCollection;

class TMyCollectionItem : public TCollectionItem {
public:
    // The item's collection as a TMyCollection, or null.
    TMyCollection* GetMyCollection() const;
};
