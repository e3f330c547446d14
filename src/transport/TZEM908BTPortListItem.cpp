/*
 * Keeps the list of paired modems and finds, marks and deletes its entries. Typed wrappers cast
 * the base collection's items, which holds because the constructor names TZEM908BTPortListItem as
 * the item class. Deleting takes two steps: entries are marked through SelDel, then
 * DelAllSelDelItem removes the marked ones.
 */
#include "transport/TZEM908BTPortListItem.h"

// ---- TZEM908BTPortListItem

void TZEM908BTPortListItem::AssignTo(TPersistent* Dest)
{
    auto* d = dynamic_cast<TZEM908BTPortListItem*>(Dest);
    if (!d) {
        TMyCollectionItem::AssignTo(Dest);
        return;
    }
    // The fields are copied directly, so the target's Set and its Changed call are bypassed.
    d->FBTName = FBTName;
    d->FBTAssocBdAddr = FBTAssocBdAddr;
    d->FBTComPortName = FBTComPortName;
    d->FSelDel = FSelDel;
    d->FBLEModulType = FBLEModulType;
}

QString TZEM908BTPortListItem::GetBTNameByUser() const
{
    const QLatin1String word(ModelWord);
    const int at = FBTName.indexOf(word);
    // For "My ZEM908-BT 12" the word is found at 3 and is 9 long, so the text from position 12 on,
    // " 12", is returned.
    return at < 0 ? QString() : FBTName.mid(at + word.size());
}

// ---- TZEM908BTPortListItems

TZEM908BTPortListItems::TZEM908BTPortListItems(TPersistent* AOwner)
    : TMyOwnedCollection(AOwner, &ItemClassOf<TZEM908BTPortListItem>)
{
}

TZEM908BTPortListItem* TZEM908BTPortListItems::GetItem(int Index) const
{
    return static_cast<TZEM908BTPortListItem*>(TMyCollection::GetItem(Index));
}

TZEM908BTPortListItem* TZEM908BTPortListItems::Add()
{
    return static_cast<TZEM908BTPortListItem*>(TMyCollection::Add());
}

TZEM908BTPortListItem* TZEM908BTPortListItems::Insert(int Index)
{
    return static_cast<TZEM908BTPortListItem*>(TMyCollection::Insert(Index));
}

TZEM908BTPortListItem* TZEM908BTPortListItems::AddNewItem(
    const QString& aBTName, const QString& aBTAssocBdAddr, const QString& aBTComportName)
{
    TZEM908BTPortListItem* item = Add();
    item->SetBTName(aBTName);
    item->SetBTAssocBdAddr(aBTAssocBdAddr);
    item->SetBTComPortName(aBTComportName);
    item->SetSelDel(false);
    return item;
}

TZEM908BTPortListItem* TZEM908BTPortListItems::FindItemByBTName(const QString& aBTName) const
{
    return FindFirst([&](const TZEM908BTPortListItem& item) { return item.GetBTName() == aBTName; });
}

TZEM908BTPortListItem* TZEM908BTPortListItems::FindItemByBTAssocBdAddr(const QString& aBTAssocBdAddr) const
{
    // The comparison is case-sensitive. When a device has two entries, one for each serial port,
    // the one with the lower index is returned.
    return FindFirst([&](const TZEM908BTPortListItem& item) { return item.GetBTAssocBdAddr() == aBTAssocBdAddr; });
}

TZEM908BTPortListItem* TZEM908BTPortListItems::FindItemByBTComportName(const QString& aBTComportName) const
{
    return FindFirst([&](const TZEM908BTPortListItem& item) { return item.GetBTComPortName() == aBTComportName; });
}

void TZEM908BTPortListItems::SetAllItemSelDelState(bool aSelDelState)
{
    BeginUpdate();
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SetSelDel(aSelDelState);
    EndUpdate();
}

void TZEM908BTPortListItems::DelAllSelDelItem()
{
    BeginUpdate();
    // Runs from the end because Delete shifts the later items down; going forward would skip the
    // item that follows a deleted one.
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItem(i)->GetSelDel())
            Delete(i);
    EndUpdate();
}
