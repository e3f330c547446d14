#pragma once
// An entry of a value-name table's selection: a reference to one row of the table, not owned.

#include "foundation/TMyCollectionItem.h"

class TValueNameListsItem;

class TSelectedGroupsListsItem : public TMyCollectionItem {
public:
    TValueNameListsItem* GetValueNameListsItem() const { return FValueNameListsItem; }
    void SetValueNameListsItem(TValueNameListsItem* Value) { FValueNameListsItem = Value; }

private:
    TValueNameListsItem* FValueNameListsItem = nullptr;
};
