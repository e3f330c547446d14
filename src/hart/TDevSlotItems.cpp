/*
 * Resizes the slot collection and passes its notifications on to the registered links. The
 * overridden hooks each fire the matching link event with the collection as Sender.
 */
#include "hart/TDevSlotItems.h"

TDevSlotItems::TDevSlotItems(TPersistent* AOwner, TCollectionItemClass ItemClass)
    : TBaseItems(AOwner, ItemClass)
{
}

bool TDevSlotItems::AddFromOtherItem(TDevSlotItem* Other)
{
    if (!Other)
        return false;
    TDevSlotItem* item = Add();
    if (!item)
        return false;
    // The slot is in the collection before it gets Other's values, so code that reacts to the
    // addition cannot count on them yet.
    item->Assign(Other);
    return true;
}

void TDevSlotItems::SetItemsSize(int n)
{
    if (n < 0 || n == Count())
        return;
    BeginUpdate();
    // Going from 5 slots to 3 deletes index 4, then 3, so the slots that stay keep their indexes.
    while (Count() > n)
        Delete(Count() - 1);
    while (Count() < n)
        Add();
    EndUpdate();
}

void TDevSlotItems::Update(TCollectionItem* Item)
{
    // A null Item stands for the collection as a whole: the cast fails, no item event is fired and
    // only the base handles it.
    if (auto* slot = dynamic_cast<TDevSlotItem*>(Item))
        FEventLinks.Fire(&TDevSlotItemsEventLinks::GetOnItemChanged, static_cast<TObject*>(this), slot);
    TBaseItems::Update(Item);
}

void TDevSlotItems::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TBaseItems::Notify(Item, Action);
    auto* slot = dynamic_cast<TDevSlotItem*>(Item);
    if (Action == TCollectionNotification::cnAdded)
        FEventLinks.Fire(&TDevSlotItemsEventLinks::GetOnAddOrInsertItem, static_cast<TObject*>(this), slot);
    else
        FEventLinks.Fire(&TDevSlotItemsEventLinks::GetOnDelItem, static_cast<TObject*>(this), slot);
}

void TDevSlotItems::DoBeginUpdate()
{
    FEventLinks.Fire(&TDevSlotItemsEventLinks::GetOnBeginUpdate, static_cast<TObject*>(this));
}

void TDevSlotItems::DoEndUpdate()
{
    FEventLinks.Fire(&TDevSlotItemsEventLinks::GetOnEndUpdate, static_cast<TObject*>(this));
}

void TDevSlotItems::DoChanged()
{
    // Silent while an update bracket is open, so a run of edits does not fire the event for each
    // step.
    if (UpdateInProgress())
        return;
    FEventLinks.Fire(&TDevSlotItemsEventLinks::GetOnChanged, static_cast<TObject*>(this));
}
