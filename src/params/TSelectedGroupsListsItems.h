#pragma once
// The rows of one group of a value-name table, in table order. Entries refer to rows without owning
// them; the table rebuilds the selection before handing it out whenever rows were added or removed, so
// no entry outlives its row where anyone can see it.

#include "foundation/TMyOwnedCollection.h"
#include "params/TSelectedGroupsListsItem.h"

class TSelectedGroupsListsItems : public TMyOwnedCollection {
public:
    explicit TSelectedGroupsListsItems(TPersistent* AOwner)
        : TMyOwnedCollection(AOwner, ItemClassOf<TSelectedGroupsListsItem>)
    {
    }

    // A new entry referring to aValueNameListsItem.
    TSelectedGroupsListsItem* Add(TValueNameListsItem* aValueNameListsItem)
    {
        auto* entry = static_cast<TSelectedGroupsListsItem*>(TMyCollection::Add());
        entry->SetValueNameListsItem(aValueNameListsItem);
        return entry;
    }
    // Add, then move the new entry to aIndex.
    TSelectedGroupsListsItem* Insert(int aIndex, TValueNameListsItem* aValueNameListsItem)
    {
        TSelectedGroupsListsItem* entry = Add(aValueNameListsItem);
        entry->SetIndex(aIndex);
        return entry;
    }
    // The row the entry at Index refers to; null outside the list or for an empty entry.
    TValueNameListsItem* GetItem(int Index) const
    {
        auto* entry = static_cast<TSelectedGroupsListsItem*>(TMyCollection::GetItem(Index));
        return entry ? entry->GetValueNameListsItem() : nullptr;
    }
    void SetItem(int Index, TValueNameListsItem* Value)
    {
        if (auto* entry = static_cast<TSelectedGroupsListsItem*>(TMyCollection::GetItem(Index)))
            entry->SetValueNameListsItem(Value);
    }
};
