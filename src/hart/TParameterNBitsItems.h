#pragma once
// The named bits of the parameter words, with size limits, a duplicate rule on (parameter, byte, bit),
// marks over all items and notifications to links and events.
//
// Every bits collection refers to its own parameter-word table (ParameterNItemsObj): a collection owned by
// a TParameterNItems takes that table, and each item it adds takes the collection's. Two devices' holders
// therefore never read each other's words, and a freed table reads as none (the reference is weak).

#include "foundation/BaseTableTypes.h"
#include "foundation/EventLinkList.h"
#include "foundation/TCountLimitedItems.h"
#include "foundation/WeakRef.h"
#include "hart/TParameterNBitsItem.h"

class TParameterNItems;

class TParameterNBitsItems : public TCountLimitedItems<TParameterNBitsItem> {
public:
    explicit TParameterNBitsItems(TPersistent* AOwner);
    ~TParameterNBitsItems() override;

    TParameterNBitsItem* GetItem(int Index) const
    {
        return dynamic_cast<TParameterNBitsItem*>(TBaseItems::GetItem(Index));
    }

    // A new item for (aParamNum, aByteIndex, aBitIndex), or null when adding is not possible or the triple
    // exists and Duplicates is not dupAccept; with dupError the refusal raises EListError.
    TParameterNBitsItem* AddNewItem(int32_t aParamNum, uint8_t aByteIndex, uint8_t aBitIndex, bool aUsedOn,
        bool aEnabled, const QString& aCaptionName);
    TParameterNBitsItem* InsertNewItem(int aIndex, int32_t aParamNum, uint8_t aByteIndex, uint8_t aBitIndex,
        bool aUsedOn, bool aEnabled, const QString& aCaptionName);

    // Adding here passes the lock and the maximum: AddNewItem and ItemCountSize check them themselves.
    using TBaseItems::Add;
    using TBaseItems::Insert;

    // Cuts the collection from its end or appends items while adding is enabled.
    void SetItemCountSize(int32_t Value) override;
    // These two report the change also when the value stays the same.
    void SetMaxItemCount(int32_t Value) { StoreMaxItemCount(Value); }
    void SetMinItemCount(int32_t Value) { StoreMinItemCount(Value); }
    uint8_t GetOneParamBitWidth() const { return FOneParamBitWidth; }
    void SetOneParamBitWidth(uint8_t Value) { FOneParamBitWidth = Value; }

    TParameterNBitsItem* FoundItemByByteAndBitIndex(int32_t aParamNum, uint8_t aByteIndex, uint8_t aBitIndex) const;
    TParameterNBitsItem* FoundItemByByteBitID(int32_t aByteBitID) const;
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

    TEventLinkList<TParameterNBitsItemsEventLink> FEventLinks;
    uint8_t FOneParamBitWidth = 16;
    TWeakRef<TParameterNItems> FParameterNItemsObj;
};
