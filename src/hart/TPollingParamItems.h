#pragma once
// The list of polling parameters of one device, keyed by parameter number. Observers are the list's links
// (called first, in registration order) and its single-cast events: item changed, added, being deleted
// and selected; begin update, end update and change outside an update; enabled state.

#include "foundation/EventLinkList.h"
#include "foundation/TBaseItems.h"
#include "hart/TPollingParamItem.h"
#include "hart/TPollingParamTableEventLinks.h"

class TPollingParamItems : public TBaseItems {
public:
    explicit TPollingParamItems(TPersistent* AOwner);

    TPollingParamItem* GetItem(int Index) const { return dynamic_cast<TPollingParamItem*>(TBaseItems::GetItem(Index)); }
    TPollingParamItem* Add() { return dynamic_cast<TPollingParamItem*>(TBaseItems::Add()); }
    TPollingParamItem* Insert(int Index) { return dynamic_cast<TPollingParamItem*>(TBaseItems::Insert(Index)); }
    TPollingParamItem* FirstItem() const { return GetItem(0); }
    TPollingParamItem* LastItem() const { return GetItem(Count() - 1); }
    // Adds a copy of Other at the end; null for no item.
    TPollingParamItem* AddFromOtherItem(TPollingParamItem* Other);
    // The first item with that parameter number, or null.
    TPollingParamItem* FoundItem(int32_t aParameterNumID) const;

    // A new item at the end, filled inside one update of the item (the value given counts as valid); null
    // when an item with that number exists.
    TPollingParamItem* AddNewItem(int32_t aParameterNumID, const QString& aParameterCaptionName, int32_t aGroupID,
        const QString& aValueUnitStr, int32_t aValueUnitCode, double aValue);
    TPollingParamItem* AddNewItem(
        int32_t aParameterNumID, int32_t aValueUnitCode, int32_t aGroupID, const QString& aValueUnitStr, double aValue);
    // The same at position aIndex.
    TPollingParamItem* InsertNewItem(int aIndex, int32_t aParameterNumID, const QString& aParameterCaptionName,
        int32_t aGroupID, const QString& aValueUnitStr, int32_t aValueUnitCode, double aValue);
    TPollingParamItem* InsertNewItem(int aIndex, int32_t aParameterNumID, int32_t aValueUnitCode, int32_t aGroupID,
        const QString& aValueUnitStr, double aValue);

    // Updates the item with that number (a missing one is added when AddNewItemAtUpdate is on) inside one
    // update: caption (first form), value, unit, valid. A unit code of 0 or more sets code and text, -1
    // leaves the unit alone, below -1 sets only the text. False when there is no such item.
    bool UpdateItem(int32_t aParameterNumID, const QString& aParameterCaptionName, const QString& aValueUnitStr,
        int32_t aValueUnitCode, double aValue);
    bool UpdateItem(int32_t aParameterNumID, int32_t aValueUnitCode, const QString& aValueUnitStr, double aValue);
    // The unit part of UpdateItem.
    bool UpdateItemUnit(int32_t aParameterNumID, int32_t aValueUnitCode, const QString& Value);

    // The value as a single (0 without such an item) and the unit text (empty without one).
    float GetValue(int32_t aParameterNumID) const;
    QString GetValueUnitStr(int32_t aParameterNumID) const;

    // Each inside one update of the list.
    void SelectAll();
    void DeSelectAll();
    void SelectInvert();
    void CheckedAll();
    void UnCheckedAll();
    void CheckedInvert();
    void UplDwnlCheckedAll();
    void UplDwnlUnCheckedAll();
    void UplDwnlCheckInvert();
    void ClearAllItemValidState();
    void SetAllItemValidState();

    bool IsAnyUplDwnlChecked() const { return GetUplDwnlItemCount() > 0; }
    int GetSelectedItemCount() const;
    int GetCheckedItemCount() const;
    int GetUplDwnlItemCount() const;

    bool GetEnabled() const { return FEnabled; }
    // On a change: every link's OnEnabledChanged, then OnEnabledStateChanged.
    void SetEnabled(bool Value);
    bool GetModified() const { return FModified; }
    // On a change: the list's change notification.
    void SetModified(bool Value);
    bool GetAddNewItemAtUpdate() const { return FAddNewItemATUpdateNotFound; }
    void SetAddNewItemAtUpdate(bool Value) { FAddNewItemATUpdateNotFound = Value; }

    // From another polling list inside one update: cleared, AddNewItemAtUpdate and Enabled copied, a copy
    // of every item added, Modified set. Anything else goes to the collection's own assignment.
    void Assign(TPersistent* Source) override;

    // A link is held once; the list never frees a link.
    void RegisterLink(TPollingParamTableEventLinks* Link) { FEventLinks.Register(Link); }
    void UnRegisterLink(TPollingParamTableEventLinks* Link) { FEventLinks.Unregister(Link); }

    // Called by an item whose selection changed.
    void ItemSelected(TPollingParamItem* Item);
    void Update(TCollectionItem* Item) override;

    TPollingParamTableItemChangedEvent OnItemChanged;
    TPollingParamTableItemChangedEvent OnItemAdd;
    TPollingParamTableItemDelEvent OnItemDel;
    TPollingParamTableItemSelectedEvent OnItemSelected;
    TNotifyEvent OnChanged;
    TNotifyEvent OnBeginUpdate;
    TNotifyEvent OnEndUpdate;
    TNotifyEvent OnEnabledStateChanged;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void DoChanged() override;

private:
    // Item with that number, or a new one when AddNewItemAtUpdate is on; null otherwise.
    TPollingParamItem* ItemForUpdate(int32_t aParameterNumID);
    static void FillNewItem(TPollingParamItem* Item, int32_t aParameterNumID, const QString& aParameterCaptionName,
        int32_t aGroupID, const QString& aValueUnitStr, int32_t aValueUnitCode, double aValue);
    static void ApplyUnit(TPollingParamItem* Item, int32_t aValueUnitCode, const QString& aValueUnitStr);
    template <class Fn> void ForEachInUpdate(Fn&& Change);
    template <class Pred> int CountIf(Pred&& Test) const;

    TEventLinkList<TPollingParamTableEventLinks> FEventLinks;
    bool FEnabled = true;
    bool FModified = false;
    bool FAddNewItemATUpdateNotFound = false;
};
