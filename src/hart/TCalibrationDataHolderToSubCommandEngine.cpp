/*
 * Keeps an owned table of calibration points beside the plain fields of the sub-commands. Readers
 * get the table's row count as the point number, so setting a new number also resizes the table.
 * Assigning from another holder takes over its table contents as well.
 */
#include "hart/TCalibrationDataHolderToSubCommandEngine.h"

TCalibrationDataHolderToSubCommandEngine::TCalibrationDataHolderToSubCommandEngine(TComponent* AOwner)
    : TSubCommandFieldsHolder(AOwner)
    // Held by the holder alone, so that no owner frees it a second time.
    , FCalibrationPointsTable(NewObject<TCalTableHolder_V3>(nullptr))
{
}

TCalibrationDataHolderToSubCommandEngine::~TCalibrationDataHolderToSubCommandEngine()
{
    FreeObject(FCalibrationPointsTable);
}

void TCalibrationDataHolderToSubCommandEngine::Init()
{
    TSubCommandFieldsHolder::Init();
    if (TCalTableItems_V3* table = FCalibrationPointsTable->GetCalTable())
        table->DelAllItems();
}

uint8_t TCalibrationDataHolderToSubCommandEngine::GetCalibrationPointNumber() const
{
    if (TCalTableItems_V3* table = FCalibrationPointsTable->GetCalTable())
        return static_cast<uint8_t>(table->Count());
    return FFields.FCalibrationPointNumber;
}

void TCalibrationDataHolderToSubCommandEngine::SetCalibrationPointNumber(uint8_t Value)
{
    if (Value == FFields.FCalibrationPointNumber)
        return;
    // Written straight to the field, so that Changed is called here once, after the table has been
    // resized.
    FFields.FCalibrationPointNumber = Value;
    TCalTableItems_V3* table = FCalibrationPointsTable->GetCalTable();
    if (table && table->Count() != Value)
        table->SetTableSize(Value);
    Changed();
}

void TCalibrationDataHolderToSubCommandEngine::SetCalibrationPointsTable(TCalTableHolder_V3* Value)
{
    // Null or the holder's own table copies nothing, but Changed is still called.
    if (Value && Value != FCalibrationPointsTable)
        FCalibrationPointsTable->SetCalTable(Value->GetCalTable());
    Changed();
}

void TCalibrationDataHolderToSubCommandEngine::AssignedFrom(TCalibrationDataHolderToSubCommandEngine& Source)
{
    FCalibrationPointsTable->SetCalTable(Source.FCalibrationPointsTable->GetCalTable());
}
