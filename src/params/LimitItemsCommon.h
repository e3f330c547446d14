#pragma once
// What the value-limit and version-limit collections share: their XML frame (ValueType, ItemsCount and
// Modified on the root, one "Item" element per limit) and the way they take another collection's items.

#include "platform/TCollection.h"
#include "platform/TXmlNode.h"
#include "platform/UpdateBracket.h"

#include <QString>

#include <functional>

namespace LimitItemsXml {

// The element name of one limit.
QString ItemTag();

// Writes the frame on Root and one "Item" child per limit through AddItem(Index, Node): false when Root
// is null or AddItem refuses a limit (the children written until then stay).
bool WriteItems(TXmlNode Root, int ValueType, int Count, bool Modified,
    const std::function<bool(int Index, TXmlNode Node)>& AddItem);

// Reads the frame on Root and hands each child to ReadItem, which answers whether it took it as a limit.
// True (with Modified set) only when Root's ValueType is ValueType and exactly ItemsCount children were
// taken; false for a null root, another value type, a different count or an attribute that is missing or
// does not convert. The caller reads into a collection of its own and takes it over only on true, so that
// a broken element leaves its limits as they were.
bool ReadItems(
    const TXmlNode& Root, int ValueType, bool& Modified, const std::function<bool(const TXmlNode& Node)>& ReadItem);

// ReadItems into Temporary, a fresh collection of Target's kind, through ReadItem(Temporary, Node); when
// the list reads whole, Temporary takes the Modified mark read and Target takes Temporary over (Assign).
// Target stays as it was otherwise.
template <class TList, class ReadItemInto>
bool ReadItemsInto(TPersistent& Target, TList& Temporary, const TXmlNode& Root, int ValueType, ReadItemInto&& ReadItem)
{
    bool modified = false;
    if (!ReadItems(Root, ValueType, modified, [&](const TXmlNode& Node) { return ReadItem(Temporary, Node); }))
        return false;
    Temporary.SetModified(modified);
    Target.Assign(&Temporary);
    return true;
}

} // namespace LimitItemsXml
