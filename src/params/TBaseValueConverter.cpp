#include "params/TBaseValueConverter.h"

#include "foundation/TCustomUnitCodeTableComp.h"

TBaseValueConverter::TBaseValueConverter(TComponent* AOwner)
    : TMyComponent(AOwner)
{
}

TBaseValueConverter::~TBaseValueConverter()
{
    ReleaseUnitCodeTable();
}

void TBaseValueConverter::MakeDefaultUnitCodeTable()
{
    if (FMyUnitCodeTable)
        return;
    FMyUnitCodeTable = CreateDefaultUnitCodeTable();
    FOwnsUnitCodeTable = FMyUnitCodeTable != nullptr;
}

// Frees an own table or stops listening to an outside one; afterwards there is no table.
void TBaseValueConverter::ReleaseUnitCodeTable()
{
    TCustomUnitCodeTableComp* table = FMyUnitCodeTable;
    const bool owned = FOwnsUnitCodeTable;
    FMyUnitCodeTable = nullptr;
    FOwnsUnitCodeTable = false;
    if (!table)
        return;
    if (owned)
        delete table;
    else
        RemoveFreeNotification(table);
}

void TBaseValueConverter::SetUnitCodeTable(TCustomUnitCodeTableComp* Value)
{
    if (Value ? Value == FMyUnitCodeTable : FOwnsUnitCodeTable)
        return;
    ReleaseUnitCodeTable();
    if (!Value) {
        MakeDefaultUnitCodeTable();
        return;
    }
    FMyUnitCodeTable = Value;
    FreeNotification(Value);
}

void TBaseValueConverter::SetDecimalNum(int32_t Value)
{
    if (Value >= -1 && Value <= 14)
        FDecimalNum = Value;
}

void TBaseValueConverter::SetPrecision(int32_t Value)
{
    if (Value >= 0 && Value <= 15)
        FPrecision = Value;
}

void TBaseValueConverter::AssignTo(TPersistent* Dest)
{
    auto* converter = dynamic_cast<TBaseValueConverter*>(Dest);
    if (!converter) {
        TMyComponent::AssignTo(Dest);
        return;
    }
    converter->SetUnitCodeTable(FMyUnitCodeTable);
    converter->SetDecimalNum(FDecimalNum);
    converter->SetPrecision(FPrecision);
    converter->SetRoundOn(FRoundModeOn);
}

void TBaseValueConverter::Notification(TComponent* AComponent, TOperation Operation)
{
    TMyComponent::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent && AComponent == FMyUnitCodeTable) {
        FMyUnitCodeTable = nullptr;
        FOwnsUnitCodeTable = false;
    }
}
