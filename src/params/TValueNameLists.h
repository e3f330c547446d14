#pragma once
// The value-name table of a parameter item: rows of value-name lists grouped by group ID, and the
// selection of the rows of one group. The parameter selects a group and an index within that group's
// rows; a dependence can switch either.

#include "foundation/TMyOwnedCollection.h"
#include "params/TSelectedGroupsListsItems.h"
#include "params/TValueNameListsItem.h"
#include "platform/Events.h"
#include "platform/OwnedObject.h"
#include "platform/TXmlNode.h"

class TValueNameLists : public TMyOwnedCollection {
public:
    explicit TValueNameLists(TPersistent* AOwner);
    ~TValueNameLists() override;

    // A new row at the end whose ordinal is its position.
    TValueNameListsItem* Add();
    // Null for null; else a new row (by Add) whose list is a copy of aOtherItem.
    TValueNameListsItem* AddFromOtherValueNameList(TValueNameList* aOtherItem);
    TValueNameListsItem* Insert(int Index);
    TValueNameListsItem* GetItem(int Index) const;
    void SetItem(int Index, TValueNameListsItem* Value) { TMyCollection::SetItem(Index, Value); }
    TValueNameListsItem* FirstItem() const { return GetItem(0); }
    TValueNameListsItem* LastItem() const { return GetItem(Count() - 1); }
    bool MoveItem(int Index, int NewItemPoz) { return MoveIndexTo(Index, NewItemPoz); }

    // The list of the first row whose list has that group, or null.
    TValueNameList* GetValueNameListByGroupID(int32_t aGroupID) const;

    int32_t GetSelectedGroupID() const { return FSelectedGroupID; }
    // A differing group is stored; a negative one clears the selection, any other rebuilds it.
    void SetSelectedGroupID(int32_t Value);
    // The rows of the selected group, rebuilt first when rows were added or removed since it was built.
    TSelectedGroupsListsItems* GetSelectedGroupListsItems();

    // From another table: selected group, rows and a rebuilt selection, in one bracket; anything else
    // goes to the inherited assignment.
    void Assign(TPersistent* Source) override;

    // Writes the table under aValueNameListXMLRoot; false (nothing written) for a null element.
    bool AddValueNameListsToXMLNode(TXmlNode aValueNameListXMLRoot) const;
    // Reads a table written by AddValueNameListsToXMLNode. All or nothing: on any missing or malformed
    // part the answer is false and the table keeps what it held.
    bool GetValueNameListsFromXMLNode(const TXmlNode& aValueNameListXMLRoot);

    TNotifyEvent OnChanged;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void DoChanged() override;

private:
    void RebuildSelection();
    void ReadFromXml(const TXmlNode& aRoot);

    TOwnedObject<TSelectedGroupsListsItems> FSelectedGroupsListsItems;
    int32_t FSelectedGroupID = 0;
    bool FChangedListsTartalom = false;
};
