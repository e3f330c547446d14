/*
 * Gives a generic owned collection typed access to value-name items, and adds a caption and a
 * group ID for the whole list. The lookups scan from the front and return the first match, or null
 * when there is none. Changes to the list's own fields go through Changed, and DoChanged raises
 * OnChanged only while no update bracket is open.
 */
#include "params/TValueNameList.h"

TValueNameList::TValueNameList(TPersistent* AOwner)
    : TMyOwnedCollection(AOwner, ItemClassOf<TValueNameListItem>)
{
}

TValueNameListItem* TValueNameList::Add()
{
    // The cast holds because the constructor gives the collection this item class.
    auto* item = static_cast<TValueNameListItem*>(TMyCollection::Add());
    // The number is the item's position at the end: the third item gets 2. Insert does not number
    // its item or renumber later ones.
    item->SetNoIndex(Count() - 1);
    return item;
}

TValueNameListItem* TValueNameList::Insert(int Index)
{
    return static_cast<TValueNameListItem*>(TMyCollection::Insert(Index));
}

TValueNameListItem* TValueNameList::GetItem(int Index) const
{
    return static_cast<TValueNameListItem*>(TMyCollection::GetItem(Index));
}

TValueNameListItem* TValueNameList::GetItemByValue(double aValue) const
{
    // Exact comparison without tolerance; a NaN finds nothing.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetValue() == aValue)
            return GetItem(i);
    return nullptr;
}

TValueNameListItem* TValueNameList::GetItemByCaption(const QString& aCaption) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetCaption() == aCaption)
            return GetItem(i);
    return nullptr;
}

TValueNameListItem* TValueNameList::GetItemByCodeValue(int32_t aValue) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetCode() == aValue)
            return GetItem(i);
    return nullptr;
}

void TValueNameList::SetAllItemSpecTagValueTo(bool aValue)
{
    BeginUpdate();
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SetSpecTag(aValue);
    EndUpdate();
}

void TValueNameList::SetCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    Changed();
}

void TValueNameList::SetGroupID(int32_t Value)
{
    if (Value == FGroupID)
        return;
    FGroupID = Value;
    Changed();
}

void TValueNameList::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TValueNameList*>(Source);
    if (!source) {
        TMyOwnedCollection::Assign(Source);
        return;
    }
    BeginUpdate();
    try {
        FCaption = source->FCaption;
        FGroupID = source->FGroupID;
        TMyOwnedCollection::Assign(Source);
    } catch (...) {
        // Without this the bracket would stay open after a failed copy and DoChanged would remain
        // silent. The caption and group ID already copied are not restored.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TValueNameList::DoChanged()
{
    if (!UpdateInProgress())
        CallEvent(OnChanged, this);
}
