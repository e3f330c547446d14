/*
 * Puts typed access, size rules and notifications on top of TBaseItems. Add is the gate for lock
 * and maximum, and Insert, AddFromOtherItem and the growing loops of the size setters pass through
 * it; Assign goes round it on purpose. The overrides Update, Notify, DoBeginUpdate, DoEndUpdate
 * and DoChanged turn the base's callbacks into link and event calls. Add does not apply the
 * duplicates rule: AcceptsNew and FindFirst are helpers for a derived collection, which supplies
 * the test for "same".
 */
#pragma once
// The collection both item kinds of the feature flags share: size limits (-1: none; a maximum of 0 allows
// nothing), a lock on adding, the duplicates rule (an item for the same place in the word is refused
// unless dupAccept; dupError raises EListError), the modified and confirmed marks of all items, and the
// notifications: an item change, an added and a deleted item go to the links first, then to the
// collection's own event.
//
// When the collection's owner is a feature-flags holder, every item added joins that holder.

#include "foundation/BaseTableTypes.h"
#include "foundation/EventLinkList.h"
#include "foundation/TBaseItems.h"
#include "hart/FeatureFlagsEventLinks.h"
#include "hart/TBaseDevFeatureFlagsHolder.h"
#include "platform/SysUtils.h"

// TItem has to offer what TFeatureFlagsItemBase offers: the modified and confirmed marks, the byte
// index and the holder setter.
template <class TItem> class TFeatureFlagsItems : public TBaseItems {
public:
    explicit TFeatureFlagsItems(TPersistent* AOwner)
        : TBaseItems(AOwner, ItemClassOf<TItem>)
        , FHolder(dynamic_cast<TBaseDevFeatureFlagsHolder*>(AOwner))
    {
    }

    // Null when the base's item is not a TItem. The loops over all items use the result unchecked,
    // so they rely on the collection holding TItem objects.
    TItem* GetItem(int Index) const { return dynamic_cast<TItem*>(TBaseItems::GetItem(Index)); }
    TItem* FirstItem() const { return GetItem(0); }
    TItem* LastItem() const { return GetItem(Count() - 1); }
    // Null when adding is locked or the collection is full.
    TItem* Add() { return IsItemAddingEnabled() ? dynamic_cast<TItem*>(TBaseItems::Add()) : nullptr; }
    // Adds through Add and then moves the item, so the lock and the maximum apply here as well.
    TItem* Insert(int aIndex)
    {
        TItem* item = Add();
        if (item)
            item->SetIndex(aIndex);
        return item;
    }
    // Refused (false) at the minimal size.
    bool DelItem(int aIndex) { return !IsMinimalSize() && Delete(aIndex); }
    // Stops at a positive minimum, because IsEmpty is true there: with a minimum of 2, five items
    // shrink to two. Without a minimum it runs down to zero.
    void DelAllItems()
    {
        BeginUpdate();
        while (!IsReallyEmpty() && !IsEmpty())
            Delete(0);
        EndUpdate();
    }
    // A null source adds nothing and returns null, the same result as a refused Add.
    TItem* AddFromOtherItem(TItem* aItem)
    {
        TItem* item = aItem ? Add() : nullptr;
        if (item)
            item->Assign(aItem);
        return item;
    }
    // From the same kind: cleared, limits, adding lock and duplicates mode copied, then every item.
    void Assign(TPersistent* Source) override
    {
        auto* source = dynamic_cast<TFeatureFlagsItems*>(Source);
        if (!source) {
            TBaseItems::Assign(Source);
            return;
        }
        BeginUpdate();
        Clear();
        FItemMaxCount = source->FItemMaxCount;
        FItemMinCount = source->FItemMinCount;
        FItemAddingEnabled = source->FItemAddingEnabled;
        FDuplicates = source->FDuplicates;
        // Items go in through TBaseItems::Add, since the lock and maximum just copied would make
        // this class's Add return null: a locked source with four items still has to give four
        // copies.
        for (int i = 0; i < source->Count(); ++i)
            if (TItem* item = dynamic_cast<TItem*>(TBaseItems::Add()))
                item->Assign(source->GetItem(i));
        EndUpdate();
    }

    // ---- Limits ----
    int GetItemCountSize() const { return Count(); }
    // A negative value, one above the maximum or the present count is ignored. Shrinking removes
    // from the end and does not look at the minimum; growing stops as soon as Add refuses, so a
    // locked collection stays short of Value.
    void SetItemCountSize(int Value)
    {
        if (Value < 0 || (FItemMaxCount >= 0 && Value > FItemMaxCount) || Value == Count())
            return;
        BeginUpdate();
        while (Count() > Value)
            Delete(Count() - 1);
        while (Count() < Value && Add()) { }
        EndUpdate();
    }
    int32_t GetMaxItemCount() const { return FItemMaxCount; }
    // Six items and a new maximum of 4 lose the items at index 5 and 4. A maximum of 0 or -1
    // removes nothing; 0 just blocks further adding.
    void SetMaxItemCount(int32_t Value)
    {
        if (Value == FItemMaxCount)
            return;
        FItemMaxCount = Value;
        Update(nullptr);
        BeginUpdate();
        while (Value > 0 && Count() > Value)
            Delete(Count() - 1);
        EndUpdate();
    }
    int32_t GetMinItemCount() const { return FItemMinCount; }
    // Fills up a collection that already has an item: one item and a minimum of 3 gives two more,
    // while an empty one stays empty. The loop ends early when Add returns null.
    void SetMinItemCount(int32_t Value)
    {
        if (Value == FItemMinCount)
            return;
        FItemMinCount = Value;
        Update(nullptr);
        BeginUpdate();
        while (Value > 0 && Count() > 0 && Count() < Value && Add()) { }
        EndUpdate();
    }
    bool IsFull() const { return FItemMaxCount == 0 || (FItemMaxCount > 0 && Count() >= FItemMaxCount); }
    // With a positive minimum, "empty" means exactly at that minimum: for a minimum of 2, a count
    // of 2 is empty and a count of 0 is not. Use IsReallyEmpty to ask for no items.
    bool IsEmpty() const { return FItemMinCount > 0 ? Count() == FItemMinCount : Count() == 0; }
    bool IsReallyEmpty() const { return Count() == 0; }
    bool IsMinimalSize() const { return FItemMinCount > 0 && Count() <= FItemMinCount; }
    bool GetItemAddingEnabled() const { return FItemAddingEnabled; }
    void SetItemAddingEnabled(bool Value) { FItemAddingEnabled = Value; }
    bool IsItemAddingEnabled() const { return FItemAddingEnabled && !IsFull(); }
    void LockAddingNewItem() { FItemAddingEnabled = false; }
    void UnLockAddingNewItem() { FItemAddingEnabled = true; }
    TDuplicates GetDuplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }

    // ---- Marks of all items ----
    bool IsAnyItemModified() const
    {
        for (int i = 0; i < Count(); ++i)
            if (GetItem(i)->GetModified())
                return true;
        return false;
    }
    void SetAllItemModifyState(bool aValue)
    {
        // While the bracket is open, Update passes no single item change to the links or to
        // OnItemChanged.
        BeginUpdate();
        for (int i = 0; i < Count(); ++i)
            GetItem(i)->SetModified(aValue);
        EndUpdate();
    }
    // False for an empty collection.
    bool IsAllItemDownloadedOk() const
    {
        for (int i = 0; i < Count(); ++i)
            if (!GetItem(i)->GetDownloadedOk())
                return false;
        return Count() > 0;
    }
    void SetAllItemDownloadedOkState(bool aValue)
    {
        BeginUpdate();
        for (int i = 0; i < Count(); ++i)
            GetItem(i)->SetDownloadedOk(aValue);
        EndUpdate();
    }
    // Each item of that byte.
    template <class Fn> void ForEachItemOfByte(uint8_t aByteIndex, Fn&& Visit) const
    {
        for (int i = 0; i < Count(); ++i)
            if (GetItem(i)->GetByteIndex() == aByteIndex)
                Visit(GetItem(i));
    }

    void RegisterLink(TFeatureItemsEventLink* Link) { FEventLinks.Register(Link); }
    void UnRegisterLink(TFeatureItemsEventLink* Link) { FEventLinks.Unregister(Link); }

    // A null Item stands for the collection as a whole and goes to the base alone; links and
    // OnItemChanged hear of a particular item, outside brackets.
    void Update(TCollectionItem* Item) override
    {
        if (Item && !UpdateInProgress()) {
            FEventLinks.Fire(&TFeatureItemsEventLink::GetOnItemChanged, this, Item);
            CallEvent(TFeatureItemsItemEvent(OnItemChanged), this, Item);
        }
        TBaseItems::Update(Item);
    }

    TFeatureItemsItemEvent OnItemChanged;
    TFeatureItemsItemEvent OnItemAdd;
    TFeatureItemsItemEvent OnItemDel;
    TNotifyEvent OnBeginUpdate;
    TNotifyEvent OnEndUpdate;
    TNotifyEvent OnChanged;

protected:
    // The duplicates rule for an item that Same finds; null or EListError when it refuses.
    template <class Same> bool AcceptsNew(Same&& IsSame) const
    {
        // With dupAccept the items are not searched at all. Otherwise the first match decides:
        // dupError throws, any other mode returns false.
        if (FDuplicates == TDuplicates::dupAccept)
            return true;
        for (int i = 0; i < Count(); ++i)
            if (IsSame(GetItem(i))) {
                if (FDuplicates == TDuplicates::dupError)
                    throw EListError(Format(QStringLiteral("List does not allow duplicates item ($0%x)"), { 0 }));
                return false;
            }
        return true;
    }
    template <class Same> TItem* FindFirst(Same&& IsSame) const
    {
        for (int i = 0; i < Count(); ++i)
            if (IsSame(GetItem(i)))
                return GetItem(i);
        return nullptr;
    }

    void Notify(TCollectionItem* Item, TCollectionNotification Action) override
    {
        TBaseItems::Notify(Item, Action);
        // The holder is set before the links and OnItemAdd are called, so a listener can already
        // use it. Every action other than cnAdded is reported as a deletion.
        if (Action == TCollectionNotification::cnAdded) {
            if (auto* item = dynamic_cast<TItem*>(Item))
                item->SetFeatureFlagsHolderObj(FHolder);
            FEventLinks.Fire(&TFeatureItemsEventLink::GetOnAddOrInsertItem, this, Item);
            CallEvent(TFeatureItemsItemEvent(OnItemAdd), this, Item);
        } else {
            FEventLinks.Fire(&TFeatureItemsEventLink::GetOnDelItem, this, Item);
            CallEvent(TFeatureItemsItemEvent(OnItemDel), this, Item);
        }
    }
    void DoBeginUpdate() override
    {
        FEventLinks.Fire(&TFeatureItemsEventLink::GetOnBeginUpdate, this);
        CallEvent(TNotifyEvent(OnBeginUpdate), this);
    }
    void DoEndUpdate() override
    {
        FEventLinks.Fire(&TFeatureItemsEventLink::GetOnEndUpdate, this);
        CallEvent(TNotifyEvent(OnEndUpdate), this);
    }
    void DoChanged() override
    {
        // Silent inside a bracket, for the links and for OnChanged alike.
        if (UpdateInProgress())
            return;
        FEventLinks.Fire(&TFeatureItemsEventLink::GetOnChanged, this);
        CallEvent(TNotifyEvent(OnChanged), this);
    }

private:
    // Found once from the owner in the constructor; null when the owner is no such holder, and
    // added items then get null too.
    TBaseDevFeatureFlagsHolder* FHolder;
    TEventLinkList<TFeatureItemsEventLink> FEventLinks;
    int32_t FItemMaxCount = -1;
    int32_t FItemMinCount = -1;
    bool FItemAddingEnabled = true;
    TDuplicates FDuplicates = TDuplicates::dupIgnore;
};
