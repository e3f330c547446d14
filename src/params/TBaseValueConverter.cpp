/*
 * Keeps the unit table in a slot that either owns a default table or watches an outside one, and
 * stores number settings that stay unchanged when a value out of range is offered.
 */
#include "params/TBaseValueConverter.h"

#include "foundation/TCustomUnitCodeTableComp.h"

TBaseValueConverter::TBaseValueConverter(TComponent* AOwner)
    : TMyComponent(AOwner)
{
}

TBaseValueConverter::~TBaseValueConverter()
{
    FMyUnitCodeTable.Clear(this);
}

void TBaseValueConverter::MakeDefaultUnitCodeTable()
{
    if (FMyUnitCodeTable.Get())
        return;
    if (TCustomUnitCodeTableComp* table = CreateDefaultUnitCodeTable())
        FMyUnitCodeTable.SetOwn(*this, TOwnedObject<TCustomUnitCodeTableComp>(table));
}

void TBaseValueConverter::SetUnitCodeTable(TCustomUnitCodeTableComp* Value)
{
    // Null means the default table, so a converter that already holds its own keeps it instead of
    // building a new one.
    if (Value ? Value == FMyUnitCodeTable.Get() : FMyUnitCodeTable.HoldsOwn())
        return;
    // The table in use goes before the next one comes, so its watchers see the converter without a table.
    FMyUnitCodeTable.Clear(this);
    if (!Value) {
        MakeDefaultUnitCodeTable();
        return;
    }
    FMyUnitCodeTable.SetWatched(*this, Value);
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
    // A table owned by this converter is only watched by the receiving one, not copied. Without a
    // table here, the null makes the receiver fall back to its default.
    converter->SetUnitCodeTable(FMyUnitCodeTable.Get());
    converter->SetDecimalNum(FDecimalNum);
    converter->SetPrecision(FPrecision);
    converter->SetRoundOn(FRoundModeOn);
}

void TBaseValueConverter::Notification(TComponent* AComponent, TOperation Operation)
{
    TMyComponent::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove)
        FMyUnitCodeTable.Forget(AComponent);
}
