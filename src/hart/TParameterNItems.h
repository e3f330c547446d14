#pragma once
// The parameter words of a device, one row per parameter number (sub-command 49).
//
// Weakly referable (as every device table): the bit items that read and write these words hold the table
// weakly, so a freed table reads as none.

#include "foundation/TBaseTableItems.h"
#include "foundation/WeakRef.h"
#include "hart/TParameterNItem.h"

class TParameterNItems : public TBaseTableItems {
public:
    explicit TParameterNItems(TPersistent* AOwner);

    TParameterNItem* GetItem(int Index) const
    {
        return dynamic_cast<TParameterNItem*>(TBaseTableItems::GetItem(Index));
    }
    void SetItem(int Index, TParameterNItem* Value) { TBaseTableItems::SetItem(Index, Value); }
    TParameterNItem* FirstItem() const { return GetItem(0); }
    TParameterNItem* LastItem() const { return GetItem(Count() - 1); }
    TParameterNItem* Add() { return dynamic_cast<TParameterNItem*>(TBaseTableItems::Add()); }
    TParameterNItem* Insert(int Index) { return dynamic_cast<TParameterNItem*>(TBaseTableItems::Insert(Index)); }
    bool MoveItem(TParameterNItem* Item, int NewIndex) { return MoveItemTo(Item, NewIndex); }

    // The first row with that parameter number, or null.
    TParameterNItem* GetItemByParameterNum(uint8_t aParameterNum) const;
    TParameterNItem* FoundItem(uint8_t aParameterNum) const { return GetItemByParameterNum(aParameterNum); }
    // The row with that row number, or null.
    TParameterNItem* FoundItem(int ItemNoIndex) const
    {
        return dynamic_cast<TParameterNItem*>(TBaseTableItems::FoundItem(ItemNoIndex));
    }

    // A new last row (null when the table is full) with row number, parameter number, value and a valid
    // value, in one bracket of the row. Without aNoIndex the row number is the row count + 1.
    TParameterNItem* AddNewItem(int32_t aNoIndex, uint8_t aParameterNum, uint16_t aValue);
    TParameterNItem* AddNewItem(uint8_t aParameterNum, uint16_t aValue)
    {
        return AddNewItem(Count() + 1, aParameterNum, aValue);
    }
    TParameterNItem* InsertNewItem(int aIndex, int32_t aNoIndex, uint8_t aParameterNum, uint16_t aValue);
    TParameterNItem* InsertNewItem(int aIndex, uint8_t aParameterNum, uint16_t aValue)
    {
        return InsertNewItem(aIndex, Count() + 1, aParameterNum, aValue);
    }
    // Writes the row of that parameter number, appending one when there is none and AddNewItemAtUpdate is
    // on; false when there is still no row. aIndex is not used. Without aNoIndex the row number is -2,
    // which a row refuses, so it keeps its number.
    bool UpdateItem(int aIndex, int32_t aNoIndex, uint8_t aParameterNum, uint16_t aValue);
    bool UpdateItem(int aIndex, uint8_t aParameterNum, uint16_t aValue)
    {
        return UpdateItem(aIndex, -2, aParameterNum, aValue);
    }

    bool GetAddNewItemAtUpdate() const { return FAddNewItemATUpdateNotFound; }
    void SetAddNewItemAtUpdate(bool Value) { FAddNewItemATUpdateNotFound = Value; }

    // AddNewItemAtUpdate and the rows.
    void Assign(TPersistent* Source) override;

protected:
    bool InitNewItem(TBaseTableItem*) override { return true; }
    int32_t CheckItemPair(TBaseTableItem*, TBaseTableItem*) override { return 0; }

private:
    static void WriteRow(TParameterNItem* Row, int32_t aNoIndex, uint8_t aParameterNum, uint16_t aValue);

    bool FAddNewItemATUpdateNotFound = true;
};
