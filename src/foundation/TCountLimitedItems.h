#pragma once
// An item list kept between a smallest and a largest item count, with a lock on adding, a rule for a
// second item with the same key and the transfer marks of all items. The lists of threshold points and of
// named bits share these rules; each keeps its own items, keys and notifications.
//
// MaxItemCount: negative means no limit, 0 that no item may be added, a positive value the largest count.
// MinItemCount: a positive value is the count that deletion keeps; otherwise there is no minimum.
//
// TItem is the item class; it has the Modified and DownloadedOk marks.

#include "foundation/BaseTableTypes.h"
#include "foundation/TBaseItems.h"
#include "platform/UpdateBracket.h"

template <class TItem> class TCountLimitedItems : public TBaseItems {
public:
    bool IsFull() const { return FItemMaxCount == 0 || (FItemMaxCount > 0 && Count() >= FItemMaxCount); }
    // With a positive MinItemCount: the count equals it; otherwise: no item.
    bool IsEmpty() const { return FItemMinCount > 0 ? Count() == FItemMinCount : Count() == 0; }
    bool IsReallyEmpty() const { return Count() == 0; }
    bool IsMinimalSize() const { return FItemMinCount > 0 && Count() == FItemMinCount; }
    // Adding is not locked and the list is not full.
    bool IsItemAddingEnabled() const { return FItemAddingEnabled && !IsFull(); }
    void LockAddingNewItem() { FItemAddingEnabled = false; }
    void UnLockAddingNewItem() { FItemAddingEnabled = true; }
    bool GetItemAddingEnabled() const { return FItemAddingEnabled; }
    TDuplicates GetDuplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }

    int32_t GetItemCountSize() const { return Count(); }
    // Cuts or grows the list to Value items; each list with its own steps (see TMyCollection::ResizeTo).
    virtual void SetItemCountSize(int32_t Value) = 0;
    int32_t GetMaxItemCount() const { return FItemMaxCount; }
    // A changed maximum: see StoreMaxItemCount.
    void SetMaxItemCount(int32_t Value)
    {
        if (Value != FItemMaxCount)
            StoreMaxItemCount(Value);
    }
    int32_t GetMinItemCount() const { return FItemMinCount; }
    // A changed minimum: see StoreMinItemCount.
    void SetMinItemCount(int32_t Value)
    {
        if (Value != FItemMinCount)
            StoreMinItemCount(Value);
    }

    // A new last item; null while adding is locked or the list is full.
    TItem* Add() { return IsItemAddingEnabled() ? static_cast<TItem*>(TBaseItems::Add()) : nullptr; }
    // A new item at Index, whatever the lock and the maximum.
    TItem* Insert(int Index) { return static_cast<TItem*>(TBaseItems::Insert(Index)); }
    // Appends an item (Add) and assigns Other into it; false for null or a refused add.
    bool AddFromOtherItem(TItem* Other)
    {
        TItem* item = Other ? Add() : nullptr;
        if (item)
            item->Assign(Other);
        return item != nullptr;
    }
    // Deletes the item at Index; false at the minimal size or for an index outside the list.
    virtual bool Delete(int Index) { return !IsMinimalSize() && TBaseItems::Delete(Index); }
    bool DelItem(int Index) { return Delete(Index); }
    // Inside one bracket, deletes the first item while the list has items and is not IsEmpty.
    void DelAllItems()
    {
        TUpdateBracket<TCountLimitedItems> bracket(*this);
        while (Count() > 0 && !IsEmpty())
            if (!Delete(0))
                break;
    }

    bool IsAnyItemModified() const
    {
        return AnyItem([](const TItem* item) { return item->GetModified(); });
    }
    // False for an empty list.
    bool IsAllItemDownloadedOk() const
    {
        return Count() > 0 && !AnyItem([](const TItem* item) { return !item->GetDownloadedOk(); });
    }
    // Inside one bracket of the list.
    void SetAllItemModifyState(bool Value)
    {
        ForEachItemInBracket([Value](TItem* item) { item->SetModified(Value); });
    }
    void SetAllItemDownloadedOkState(bool Value)
    {
        ForEachItemInBracket([Value](TItem* item) { item->SetDownloadedOk(Value); });
    }

protected:
    explicit TCountLimitedItems(TPersistent* AOwner)
        : TBaseItems(AOwner, ItemClassOf<TItem>)
    {
    }

    // Stores the maximum and reports the change of the list (at the end of an open bracket); a positive
    // maximum below the count then cuts the list to it.
    void StoreMaxItemCount(int32_t Value)
    {
        FItemMaxCount = Value;
        Changed();
        if (Value > 0 && Count() > Value)
            SetItemCountSize(Value);
    }
    // Stores the minimum and reports the change of the list; a positive minimum above the count of a list
    // that has items then grows the list to it.
    void StoreMinItemCount(int32_t Value)
    {
        FItemMinCount = Value;
        Changed();
        if (Value > 0 && Count() > 0 && Count() < Value)
            SetItemCountSize(Value);
    }

    // Visit(item) for every item, inside one bracket of the list.
    template <class Visit> void ForEachItemInBracket(Visit&& visit)
    {
        TUpdateBracket<TCountLimitedItems> bracket(*this);
        for (int i = 0; i < Count(); ++i)
            visit(ItemAt(i));
    }

    TItem* ItemAt(int Index) const { return static_cast<TItem*>(TBaseItems::GetItem(Index)); }
    template <class Test> bool AnyItem(Test&& test) const
    {
        for (int i = 0; i < Count(); ++i)
            if (test(ItemAt(i)))
                return true;
        return false;
    }

    int32_t FItemMaxCount = -1;
    int32_t FItemMinCount = -1;
    bool FItemAddingEnabled = true;
    TDuplicates FDuplicates = TDuplicates::dupIgnore;
};
