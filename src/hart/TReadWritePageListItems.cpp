/*
 * Keeps an ordered list of page indexes with a rule for duplicates and a cursor for stepping
 * through them. New pages pass IsPageAccepted before an item is made, and Fill then sets the page
 * and marks the item valid. The cursor is a plain position, with -1 standing before the first
 * item; it does not follow an item that is moved or deleted.
 */
#include "hart/TReadWritePageListItems.h"

#include "platform/SysUtils.h"
#include "platform/TObject.h"

#include <algorithm>

void TReadWritePageListItem::Init()
{
    TBaseItem::Init();
    FPageIndex = -1;
}

void TReadWritePageListItem::SetPageIndex(int32_t Value)
{
    if (Value == FPageIndex)
        return;
    FPageIndex = Value;
    ValueChanged();
}

void TReadWritePageListItem::AssignTo(TPersistent* Dest)
{
    // Written to the field directly, so the setter raises no change of its own; the base fields
    // follow once the page is in place.
    if (auto* dest = dynamic_cast<TReadWritePageListItem*>(Dest))
        dest->FPageIndex = FPageIndex;
    TBaseItem::AssignTo(Dest);
}

TReadWritePageListItems::TReadWritePageListItems(TPersistent* AOwner)
    : TBaseItems(AOwner, ItemClassOf<TReadWritePageListItem>)
{
}

TReadWritePageListItem* TReadWritePageListItems::Add()
{
    auto* item = dynamic_cast<TReadWritePageListItem*>(TBaseItems::Add());
    item->BeginUpdate();
    item->EndUpdate();
    return item;
}

TReadWritePageListItem* TReadWritePageListItems::Insert(int aIndex)
{
    auto* item = dynamic_cast<TReadWritePageListItem*>(TBaseItems::Insert(aIndex));
    item->BeginUpdate();
    item->EndUpdate();
    return item;
}

void TReadWritePageListItems::DelAllItems()
{
    BeginUpdate();
    while (Count() > 0)
        Delete(0);
    EndUpdate();
}

void TReadWritePageListItems::MoveItemUp(TReadWritePageListItem* aItem, int aStep)
{
    if (!aItem || aStep == 0 || aItem->GetCollection() != this)
        return;
    // Stops at the top: index 2 with step 5 gives max(0, -3) = 0. Only that end is limited here,
    // so aStep should be positive.
    MoveItemTo(aItem, std::max(0, aItem->GetIndex() - aStep));
}

void TReadWritePageListItems::MoveItemDown(TReadWritePageListItem* aItem, int aStep)
{
    if (!aItem || aStep == 0 || aItem->GetCollection() != this)
        return;
    // Stops at the last item: in a list of 4, index 2 with step 5 gives min(3, 7) = 3.
    MoveItemTo(aItem, std::min(Count() - 1, aItem->GetIndex() + aStep));
}

void TReadWritePageListItems::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TReadWritePageListItems*>(Source);
    if (!source) {
        TBaseItems::Assign(Source);
        return;
    }
    BeginUpdate();
    DelAllItems();
    // Must be copied before the items, because AddFromOtherItem consults it. If the old rule still
    // refused duplicates, a source with pages 3, 3 would lose its second 3.
    FDuplicates = source->FDuplicates;
    FLastSelectedItemIndex = source->FLastSelectedItemIndex;
    for (int i = 0; i < source->Count(); ++i)
        AddFromOtherItem(source->GetItem(i));
    EndUpdate();
}

bool TReadWritePageListItems::IsPageAccepted(int32_t aPageIndex) const
{
    return FDuplicates == TDuplicates::dupAccept || Count() == 0 || !FindItemByPageIndex(aPageIndex);
}

// Throws under dupError; otherwise the null becomes the caller's result, so callers of AddNewItem
// and InsertNewItem must test for it.
TReadWritePageListItem* TReadWritePageListItems::RefuseDuplicate() const
{
    if (FDuplicates == TDuplicates::dupError)
        throw EListError(Format(QStringLiteral("List does not allow duplicates item ($0%x)"), { 0 }));
    return nullptr;
}

TReadWritePageListItem* TReadWritePageListItems::Fill(TReadWritePageListItem* Item, int32_t aPageIndex)
{
    Item->BeginUpdate();
    Item->SetPageIndex(aPageIndex);
    Item->SetValueOkValid(true);
    Item->EndUpdate();
    return Item;
}

TReadWritePageListItem* TReadWritePageListItems::AddNewItem(int32_t aPageIndex)
{
    if (!IsPageAccepted(aPageIndex))
        return RefuseDuplicate();
    return Fill(Add(), aPageIndex);
}

TReadWritePageListItem* TReadWritePageListItems::InsertNewItem(int aIndex, int32_t aPageIndex)
{
    if (!IsPageAccepted(aPageIndex))
        return RefuseDuplicate();
    return Fill(Insert(aIndex), aPageIndex);
}

bool TReadWritePageListItems::UpdateItem(int aIndex, int32_t aPageIndex)
{
    // Relies on GetItem giving null for a position outside the list, which becomes the false
    // result.
    TReadWritePageListItem* item = GetItem(aIndex);
    if (item)
        Fill(item, aPageIndex);
    return item != nullptr;
}

TReadWritePageListItem* TReadWritePageListItems::FindItemByPageIndex(int32_t aPageIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetPageIndex() == aPageIndex)
            return GetItem(i);
    return nullptr;
}

TReadWritePageListItem* TReadWritePageListItems::AddFromOtherItem(TReadWritePageListItem* aItem)
{
    // A duplicate is skipped quietly with null even under dupError, unlike in AddNewItem.
    if (!aItem || !IsPageAccepted(aItem->GetPageIndex()))
        return nullptr;
    TReadWritePageListItem* item = Add();
    item->Assign(aItem);
    return item;
}

void TReadWritePageListItems::SetLastSelectedItemIndex(int32_t Value)
{
    if (Value == FLastSelectedItemIndex)
        return;
    FLastSelectedItemIndex = Value;
    // Null reports a change of the whole list, as no single item has changed.
    Update(nullptr);
}

void TReadWritePageListItems::ClearAndInitLastSelectedItem()
{
    DelAllItems();
    InitLastSelectedItem();
}

TReadWritePageListItem* TReadWritePageListItems::LastSelectedItem() const
{
    return FLastSelectedItemIndex < 0 ? nullptr : GetItem(FLastSelectedItemIndex);
}

TReadWritePageListItem* TReadWritePageListItems::GetNextSelectedItem() const
{
    return GetItem(FLastSelectedItemIndex + 1);
}

// The cursor moves only when there is a next item. With 3 items and the cursor at -1, calls return
// items 0, 1 and 2, then null while the cursor stays at 2.
TReadWritePageListItem* TReadWritePageListItems::StepNextSelectedItem()
{
    TReadWritePageListItem* next = GetNextSelectedItem();
    if (next)
        SetLastSelectedItemIndex(FLastSelectedItemIndex + 1);
    return next;
}

bool TReadWritePageListItems::IsEndStepNextSelectedItem() const
{
    // In an empty list Count() - 1 is -1 and would equal an unset cursor; the first test keeps
    // that from counting as the end.
    return FLastSelectedItemIndex != -1 && FLastSelectedItemIndex == Count() - 1;
}
