/*
 * Keeps the parameter words as rows found by a linear search on the parameter number. Adding,
 * inserting and updating all end in WriteRow, so a row is filled the same way whichever call
 * produced it.
 */
#include "hart/TParameterNItems.h"

#include "platform/UpdateBracket.h"

TParameterNItems::TParameterNItems(TPersistent* AOwner)
    : TBaseTableItems(AOwner, &ItemClassOf<TParameterNItem>)
{
}

TParameterNItem* TParameterNItems::GetItemByParameterNum(uint8_t aParameterNum) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetParameterNum() == aParameterNum)
            return GetItem(i);
    return nullptr;
}

void TParameterNItems::WriteRow(TParameterNItem* Row, int32_t aNoIndex, uint8_t aParameterNum, uint16_t aValue)
{
    TUpdateBracket<TParameterNItem> bracket(Row);
    Row->SetNoIndex(aNoIndex);
    Row->SetParameterNum(aParameterNum);
    Row->SetValue(aValue);
    // Needed besides SetValue, which returns early for an equal value: a new row written with 0
    // would otherwise not be marked valid here.
    Row->SetValueOkValid(true);
}

TParameterNItem* TParameterNItems::AddNewItem(int32_t aNoIndex, uint8_t aParameterNum, uint16_t aValue)
{
    TParameterNItem* row = Add();
    if (row)
        WriteRow(row, aNoIndex, aParameterNum, aValue);
    return row;
}

TParameterNItem* TParameterNItems::InsertNewItem(int aIndex, int32_t aNoIndex, uint8_t aParameterNum, uint16_t aValue)
{
    // The limit is checked before Insert, whereas AddNewItem relies on Add returning null.
    if (TableIsFull())
        return nullptr;
    TParameterNItem* row = Insert(aIndex);
    if (row)
        WriteRow(row, aNoIndex, aParameterNum, aValue);
    return row;
}

bool TParameterNItems::UpdateItem(int, int32_t aNoIndex, uint8_t aParameterNum, uint16_t aValue)
{
    TParameterNItem* row = GetItemByParameterNum(aParameterNum);
    // Add can still fail on a full table, hence the second null check.
    if (!row && FAddNewItemATUpdateNotFound)
        row = Add();
    if (!row)
        return false;
    WriteRow(row, aNoIndex, aParameterNum, aValue);
    return true;
}

void TParameterNItems::Assign(TPersistent* Source)
{
    // Another kind of source leaves the flag alone and is left to the base.
    if (auto* source = dynamic_cast<TParameterNItems*>(Source))
        FAddNewItemATUpdateNotFound = source->FAddNewItemATUpdateNotFound;
    TBaseTableItems::Assign(Source);
}
