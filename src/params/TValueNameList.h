#pragma once
// A value-name list: entries naming the values of an enumerated parameter, with a caption and the group
// the list belongs to in its table.

#include "foundation/TMyOwnedCollection.h"
#include "params/TValueNameListItem.h"
#include "platform/Events.h"

class TValueNameList : public TMyOwnedCollection {
public:
    explicit TValueNameList(TPersistent* AOwner);

    // A new entry at the end whose ordinal is its position.
    TValueNameListItem* Add();
    // A new entry at Index (ordinal left at 0).
    TValueNameListItem* Insert(int Index);
    TValueNameListItem* GetItem(int Index) const;
    void SetItem(int Index, TValueNameListItem* Value) { TMyCollection::SetItem(Index, Value); }
    TValueNameListItem* FirstItem() const { return GetItem(0); }
    TValueNameListItem* LastItem() const { return GetItem(Count() - 1); }
    bool MoveItem(int Index, int NewItemPoz) { return MoveIndexTo(Index, NewItemPoz); }

    // The first entry whose value equals aValue exactly, or null.
    TValueNameListItem* GetItemByValue(double aValue) const;
    // The first entry with that caption (letter case significant), or null.
    TValueNameListItem* GetItemByCaption(const QString& aCaption) const;
    // The first entry with that code, or null.
    TValueNameListItem* GetItemByCodeValue(int32_t aValue) const;
    // Sets every entry's spec tag inside one update bracket.
    void SetAllItemSpecTagValueTo(bool aValue);

    const QString& GetCaption() const { return FCaption; }
    void SetCaption(const QString& Value);
    int32_t GetGroupID() const { return FGroupID; }
    void SetGroupID(int32_t Value);

    // From another list: caption, group and entries in one bracket; anything else goes to the
    // inherited assignment.
    void Assign(TPersistent* Source) override;

    TNotifyEvent OnChanged;

protected:
    void DoChanged() override;

private:
    QString FCaption;
    int32_t FGroupID = 0;
};
