#pragma once
// A collection item that belongs to no collection: the copy an editor works on before it is assigned back
// to the listed item, or the new item a host fills before the list adds it.

#include "platform/OwnedObject.h"

template <class T> TOwnedObject<T> NewFreeStandingItem()
{
    TOwnedObject<T> item(new T());
    item->Create(nullptr);
    return item;
}
