/*
 * Ties the column units of one calibration table to a parameter holder that belongs to someone
 * else. The units are bound only while a holder is set and its use is switched on, and the setters
 * and Notification each restore that state. The table itself comes from CreateTableItems, and the
 * methods that reach it allow for its absence.
 */
#include "hart/TCalTableHolder_V3.h"

#include "params/TParameterHolderV3.h"

TCalTableHolder_V3::TCalTableHolder_V3(TComponent* AOwner)
    : TBaseTableHolder(AOwner)
{
}

TCalTableHolder_V3::~TCalTableHolder_V3()
{
    // The holder is released here, while the table still exists and can be unbound.
    Destroying();
    SetParameterHolder(nullptr);
}

TBaseTableItems* TCalTableHolder_V3::CreateTableItems()
{
    return new TCalTableItems_V3(this);
}

void TCalTableHolder_V3::SetCalTable(TCalTableItems_V3* Value)
{
    if (GetCalTable() && Value && Value != GetCalTable())
        GetCalTable()->Assign(Value);
}

void TCalTableHolder_V3::Assign(TPersistent* Source)
{
    if (auto* source = dynamic_cast<TCalTableHolder_V3*>(Source))
        SetCalTable(source->GetCalTable());
    TBaseTableHolder::Assign(Source);
}

void TCalTableHolder_V3::SetParameterHolder(TParameterHolderV3* Value)
{
    if (Value == FParameterHolder)
        return;
    // Unbinding comes first, so the table lets go of the old holder before the watched pointer
    // changes.
    if (GetCalTable())
        GetCalTable()->BindUnitsToParameterHolder(nullptr);
    ReplaceWatched(FParameterHolder, Value);
    if (FParameterHolder && FUsedParameterHolder && GetCalTable())
        GetCalTable()->BindUnitsToParameterHolder(FParameterHolder);
}

void TCalTableHolder_V3::SetParameterHolderUsedOn(bool Value)
{
    if (Value == FUsedParameterHolder)
        return;
    FUsedParameterHolder = Value;
    if (GetCalTable())
        GetCalTable()->BindUnitsToParameterHolder(Value ? FParameterHolder : nullptr);
}

void TCalTableHolder_V3::Notification(TComponent* AComponent, TOperation Operation)
{
    TBaseTableHolder::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent && AComponent == FParameterHolder) {
        // The holder is being removed, so the pointer is simply dropped; the use flag stays and
        // applies to the next holder set.
        FParameterHolder = nullptr;
        if (GetCalTable())
            GetCalTable()->BindUnitsToParameterHolder(nullptr);
    }
}

void TCalTableHolder_V3::RegisterLink(TBaseTableEventLinks* Link)
{
    if (GetCalTable())
        GetCalTable()->RegisterLink(Link);
}

void TCalTableHolder_V3::UnRegisterLink(TBaseTableEventLinks* Link)
{
    if (GetCalTable())
        GetCalTable()->UnRegisterLink(Link);
}

int TCalTableHolder_V3::RowsToWrite(bool aOnlyValidOkItem) const
{
    TCalTableItems_V3* table = GetCalTable();
    if (!table)
        return 0;
    return aOnlyValidOkItem ? table->ValidItemCount() : table->Count();
}
