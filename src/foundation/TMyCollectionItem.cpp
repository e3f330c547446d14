/*
 * The checked cast gives null for a collection of another class.
 */
#include "foundation/TMyCollectionItem.h"

#include "foundation/TMyCollection.h"

TMyCollection* TMyCollectionItem::GetMyCollection() const
{
    return dynamic_cast<TMyCollection*>(GetCollection());
}
