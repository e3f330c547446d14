#pragma once
// The named bits of the parameter words, with size limits, a duplicate rule on (parameter, byte, bit),
// marks over all items and notifications to links and events.
//
// Every bits collection refers to its own parameter-word table (ParameterNItemsObj): a collection owned by
// a TParameterNItems takes that table, and each item it adds takes the collection's. Two devices' holders
// therefore never read each other's words, and a freed table reads as none (the reference is weak).

#include "foundation/BaseTableTypes.h"
#include "foundation/EventLinkList.h"
#include "foundation/TBaseItems.h"
#include "foundation/WeakRef.h"
#include "hart/TParameterNBitsItem.h"

class TParameterNItems;

class TParameterNBitsItems : public TBaseItems {
public:
    explicit TParameterNBitsItems(TPersistent* AOwner);
    ~TParameterNBitsItems() override;

    TParameterNBitsItem* GetItem(int Index) const { return dynamic_cast<TParameterNBitsItem*>(TBaseItems::GetItem(Index)); }

    // A new item for (aParamNum, aByteIndex, aBitIndex), or null when adding is not possible or the triple
    // exists and Duplicates is not dupAccept; with dupError the refusal raises EListError.
    TParameterNBitsItem* AddNewItem(int32_t aParamNum, uint8_t aByteIndex, uint8_t aBitIndex, bool aUsedOn,
        bool aEnabled, const QString& aCaptionName);
    TParameterNBitsItem* InsertNewItem(int aIndex, int32_t aParamNum, uint8_t aByteIndex, uint8_t aBitIndex,
        bool aUsedOn, bool aEnabled, const QString& aCaptionName);

    // Max 0: always full; negative: no limit. Min above 0: the count below which nothing is deleted.
    bool IsFull() const;
    bool IsEmpty() const;
    bool IsReallyEmpty() const { return Count() == 0; }
    bool IsMinimalSize() const { return FItemMinCount > 0 && Count() == FItemMinCount; }
    bool IsItemAddingEnabled() const { return FItemAddingEnabled && !IsFull(); }
    void LockAddingNewItem() { FItemAddingEnabled = false; }
    void UnLockAddingNewItem() { FItemAddingEnabled = true; }

    int32_t GetItemCountSize() const { return Count(); }
    // Cuts from the end or appends items; ignored for negative values, the current count, and a maximum
    // of 0 or below the value. One change when the count changed.
    void SetItemCountSize(int32_t Value);
    int32_t GetMaxItemCount() const { return FItemMaxCount; }
    void SetMaxItemCount(int32_t Value);
    int32_t GetMinItemCount() const { return FItemMinCount; }
    void SetMinItemCount(int32_t Value);
    uint8_t GetOneParamBitWidth() const { return FOneParamBitWidth; }
    void SetOneParamBitWidth(uint8_t Value) { FOneParamBitWidth = Value; }
    TDuplicates GetDuplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }

    // Refused (false) at a positive minimum.
    bool Delete(int aIndex);
    bool DelItem(int aIndex) { return Delete(aIndex); }
    void DelAllItems();

    TParameterNBitsItem* FoundItemByByteAndBitIndex(int32_t aParamNum, uint8_t aByteIndex, uint8_t aBitIndex) const;
    TParameterNBitsItem* FoundItemByByteBitID(int32_t aByteBitID) const;
    bool IsAnyItemModified() const;
    // False for an empty collection.
    bool IsAllItemDownloadedOk() const;
    void SetAllItemModifyState(bool Value);
    void SetAllItemDownloadedOkState(bool Value);
    void SetAllItemCheckedState(bool Value);

    TParameterNItems* GetParameterNItemsObj() const { return FParameterNItemsObj.Get(); }
    // This collection's table and that of every item it holds.
    void SetParameterNItemsObj(TParameterNItems* Value);

    void RegisterLink(TParameterNBitsItemsEventLink* Link) { FEventLinks.Register(Link); }
    void UnRegisterLink(TParameterNBitsItemsEventLink* Link) { FEventLinks.Unregister(Link); }

    TParameterNBitsItemsItemChangedEvent OnItemChanged;
    TParameterNBitsItemsItemChangedEvent OnItemAdd;
    TParamteterNBitsItemsItemDelEvent OnItemDel;
    TNotifyEvent OnBeginUpdate;
    TNotifyEvent OnEndUpdate;
    TNotifyEvent OnChanged;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void Update(TCollectionItem* Item) override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void DoChanged() override;

private:
    bool RefusedAsDuplicate(int32_t aParamNum, uint8_t aByteIndex, uint8_t aBitIndex) const;
    void WriteItem(TParameterNBitsItem* Item, int32_t aParamNum, uint8_t aByteIndex, uint8_t aBitIndex, bool aUsedOn,
        bool aEnabled, const QString& aCaptionName);
    template <class Visit> void ForEachItemInBracket(Visit&& visit);

    TEventLinkList<TParameterNBitsItemsEventLink> FEventLinks;
    int32_t FItemMaxCount = -1;
    int32_t FItemMinCount = -1;
    bool FItemAddingEnabled = true;
    uint8_t FOneParamBitWidth = 16;
    TDuplicates FDuplicates = TDuplicates::dupIgnore;
    TWeakRef<TParameterNItems> FParameterNItemsObj;
};
