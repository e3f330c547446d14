/*
 * Manages the named maps: it creates, finds and removes them, pairs their curves and passes
 * changes on to observers. Arrivals and departures come in through Notify and changes through
 * Update, and both serve the registered links before the list's own events. Bulk operations run
 * inside InUpdate, so the change of the list is reported once at the end. Pairing is stored in the
 * curves themselves, which is why the list keeps no table of pairs.
 */
#include "echo/TEchoMapsItems.h"

#include "platform/UpdateBracket.h"

TEchoMapsItems::TEchoMapsItems(TPersistent* AOwner)
    : TBaseItems(AOwner, ItemClassOf<TEchoMapsItem>)
{
}

TEchoMapsItems::~TEchoMapsItems()
{
    // Each map is reported while the list is still whole; the change of the list is not.
    FDestroying = true;
    // The maps are freed here rather than left to the base destructor, because the Notify override
    // no longer runs once this destructor has finished. Freeing a map takes it out of the
    // collection, which is what ends the loop.
    while (Count() > 0)
        FreeObject(TCollection::GetItem(Count() - 1));
}

bool TEchoMapsItems::Delete(int aIndex)
{
    TEchoMapsItem* item = GetItem(aIndex);
    if (!item)
        return false;
    FEventLinks.Fire(&TEchoMapsItemsEventLinks::GetOnItemDel, this, item);
    CallEvent(TEchoMapsItemsItemDelEvent(FOnItemDel), this, item);
    // A handler that moved or deleted the map already settled it.
    if (GetItem(aIndex) != item)
        return false;
    return TBaseItems::Delete(aIndex);
}

void TEchoMapsItems::DelAllItems()
{
    InUpdate(*this, [&] {
        // Index 0 is taken again and again because the remaining maps move down. A false from
        // Delete ends the loop, since retrying the same index might never finish; maps can then
        // remain in the list.
        while (Count() > 0)
            if (!Delete(0))
                break;
    });
}

bool TEchoMapsItems::AddFromOtherItem(TEchoMapsItem* aOtherItem)
{
    if (!aOtherItem)
        return false;
    // Add returns before Assign starts, so observers hear of the new map while it still has its
    // initial values; the copied content follows as a change.
    Add()->Assign(aOtherItem);
    return true;
}

namespace {

// Fills a map that has already joined the list. Handlers of the addition therefore ran before the
// identifier and caption were set, and see them only with the change reported when this bracket
// closes.
TEchoMapsItem* NameMap(TEchoMapsItem* Map, int32_t aID, const QString& aCaptionName)
{
    InUpdate(*Map, [&] {
        Map->SetEItemID(aID);
        Map->SetCaptionName(aCaptionName);
        Map->SetValueOkValid(true);
    });
    return Map;
}

} // namespace

TEchoMapsItem* TEchoMapsItems::AddNewItem(int32_t aID, const QString& aCaptionName)
{
    return NameMap(Add(), aID, aCaptionName);
}

TEchoMapsItem* TEchoMapsItems::InsertNewItem(int aIndex, int32_t aID, const QString& aCaptionName)
{
    return NameMap(Insert(aIndex), aID, aCaptionName);
}

void TEchoMapsItems::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TEchoMapsItems*>(Source);
    if (!source) {
        TBaseItems::Assign(Source);
        return;
    }
    InUpdate(*this, [&] {
        Clear();
        for (int i = 0; i < source->Count(); ++i)
            AddFromOtherItem(source->GetItem(i));
    });
}

TEchoMapsItem* TEchoMapsItems::FindItemByID(int32_t aID) const
{
    // The scan runs from the front, so with identifiers 5, 7, 5 a search for 5 returns the map at
    // index 0.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetEItemID() == aID)
            return GetItem(i);
    return nullptr;
}

TEchoMapsItem* TEchoMapsItems::FindItemByCaptionName(const QString& aCaptionName) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetCaptionName() == aCaptionName)
            return GetItem(i);
    return nullptr;
}

int TEchoMapsItems::CountAllItemsItemCount() const
{
    // Empty curves add nothing: curves of 100, 0 and 50 points give 150.
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        count += GetItem(i)->GetEchoMap()->Count();
    return count;
}

// ---- siblings --------------------------------------------------------------------------------------------

bool TEchoMapsItems::Pair(TEchoMapsItem* aItem, TEchoMapsItem* aSiblingItem)
{
    if (!aItem)
        return false;
    // A second map that was not found counts as none, so SetItemSibling with an unknown sibling
    // identifier unpairs the first map and still returns true.
    if (!aSiblingItem)
        return ClearPairing(aItem);
    // Both directions are set so that either curve leads to the other. If maps 1 and 2 were paired
    // and 1 is now paired with 3, map 2 still refers to 1.
    aItem->GetEchoMap()->SetSiblingEchoMapItems(aSiblingItem->GetEchoMap());
    aSiblingItem->GetEchoMap()->SetSiblingEchoMapItems(aItem->GetEchoMap());
    return true;
}

bool TEchoMapsItems::ClearPairing(TEchoMapsItem* aItem)
{
    if (!aItem)
        return false;
    TEchoMapItems* curve = aItem->GetEchoMap();
    // The sibling has to be read before the curve's own reference is cleared below, as that
    // reference is the only way to reach it here.
    if (TEchoMapItems* sibling = curve->GetSiblingEchoMapItems())
        sibling->SetSiblingEchoMapItems(nullptr);
    curve->SetSiblingEchoMapItems(nullptr);
    return true;
}

bool TEchoMapsItems::SetItemSibling(int32_t aItemID, int32_t aSiblingItemID)
{
    return Pair(FindItemByID(aItemID), FindItemByID(aSiblingItemID));
}

bool TEchoMapsItems::SetItemSibling(const QString& aItemCaptionName, const QString& aSiblingItemCaptionName)
{
    return Pair(FindItemByCaptionName(aItemCaptionName), FindItemByCaptionName(aSiblingItemCaptionName));
}

bool TEchoMapsItems::ClearItemSibling(int32_t aItemID)
{
    return ClearPairing(FindItemByID(aItemID));
}

bool TEchoMapsItems::ClearItemSibling(const QString& aItemCaptionName)
{
    return ClearPairing(FindItemByCaptionName(aItemCaptionName));
}

void TEchoMapsItems::ClearAllItemsEchoMap()
{
    InUpdate(*this, [&] {
        for (int i = 0; i < Count(); ++i)
            GetItem(i)->GetEchoMap()->DelAllItems();
    });
}

// ---- notifications ---------------------------------------------------------------------------------------

void TEchoMapsItems::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TBaseItems::Notify(Item, Action);
    // The constructor registers TEchoMapsItem as the item class, which is what makes this static
    // downcast hold.
    auto* item = static_cast<TEchoMapsItem*>(Item);
    // Every action other than cnAdded is handled as the map leaving the list.
    if (Action == TCollectionNotification::cnAdded) {
        FEventLinks.Fire(&TEchoMapsItemsEventLinks::GetOnItemAdd, this, item);
        CallEvent(TEchoMapsItemsItemChangedEvent(FOnItemChanged), this, item);
    } else {
        FEventLinks.Fire(&TEchoMapsItemsEventLinks::GetOnItemDel, this, item);
        CallEvent(TEchoMapsItemsItemDelEvent(FOnItemDel), this, item);
    }
}

void TEchoMapsItems::Update(TCollectionItem* Item)
{
    if (FDestroying)
        return;
    // A null Item gives a null cast result, so the per-map events are skipped and only the base
    // class handles the change.
    if (auto* item = dynamic_cast<TEchoMapsItem*>(Item)) {
        FEventLinks.Fire(&TEchoMapsItemsEventLinks::GetOnItemChanged, this, item);
        CallEvent(TEchoMapsItemsItemChangedEvent(FOnItemChanged), this, item);
    }
    TBaseItems::Update(Item);
}

void TEchoMapsItems::DoBeginUpdate()
{
    FEventLinks.Fire(&TEchoMapsItemsEventLinks::GetOnBeginUpdate, this);
    // The call runs on a temporary copy, so a handler may replace FOnBeginUpdate while it is
    // running.
    CallEvent(TNotifyEvent(FOnBeginUpdate), this);
}

void TEchoMapsItems::DoEndUpdate()
{
    FEventLinks.Fire(&TEchoMapsItemsEventLinks::GetOnEndUpdate, this);
    CallEvent(TNotifyEvent(FOnEndUpdate), this);
}

void TEchoMapsItems::DoChanged()
{
    if (UpdateInProgress() || FDestroying)
        return;
    FEventLinks.Fire(&TEchoMapsItemsEventLinks::GetOnChanged, this);
    CallEvent(TNotifyEvent(FOnChanged), this);
}
