/*
 * Forwards the holder's calls to the one table it owns and keeps watch on the unit-code table that
 * the table uses. Until AfterConstruction has made the table, or when CreateTableItems gives null,
 * setters do nothing and getters return false or null.
 */
#include "foundation/TCustomBaseTableHolder.h"

TCustomBaseTableHolder::~TCustomBaseTableHolder()
{
    Destroying();
    // Frees the table while the event members still exist; as the first declared member it would
    // otherwise be destroyed after them.
    FBaseTableItems.reset();
}

void TCustomBaseTableHolder::AfterConstruction()
{
    TMyComponent::AfterConstruction();
    if (!FBaseTableItems)
        FBaseTableItems.reset(CreateTableItems());
}

void TCustomBaseTableHolder::SetUnitCodeTableComp(TCustomUnitCodeTableComp* Value)
{
    // Without a table nothing is watched either, and the value is not kept for later.
    if (!FBaseTableItems)
        return;
    if (FWatchedUnitCodeTable && FWatchedUnitCodeTable != Value)
        FWatchedUnitCodeTable->RemoveFreeNotification(this);
    FWatchedUnitCodeTable = Value;
    if (Value)
        Value->FreeNotification(this);
    FBaseTableItems->SetUnitCodeTableComp(Value);
}

TCustomUnitCodeTableComp* TCustomBaseTableHolder::GetUnitCodeTableComp() const
{
    return FBaseTableItems ? FBaseTableItems->GetUnitCodeTableComp() : nullptr;
}

void TCustomBaseTableHolder::Notification(TComponent* AComponent, TOperation Operation)
{
    TMyComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove || !AComponent || AComponent != FWatchedUnitCodeTable)
        return;
    // Forgotten first, so that a later SetUnitCodeTableComp does not call RemoveFreeNotification
    // on a freed component.
    FWatchedUnitCodeTable = nullptr;
    if (FBaseTableItems)
        FBaseTableItems->SetUnitCodeTableComp(nullptr);
}

bool TCustomBaseTableHolder::GetEnabled() const
{
    return FBaseTableItems && FBaseTableItems->GetEnabled();
}

void TCustomBaseTableHolder::SetEnabled(bool Value)
{
    // The table alone holds this state, so a value set before the table exists is lost.
    if (FBaseTableItems)
        FBaseTableItems->SetEnabled(Value);
}

void TCustomBaseTableHolder::RegisterLink(TBaseTableEventLinks* Link)
{
    if (FBaseTableItems)
        FBaseTableItems->RegisterLink(Link);
}

void TCustomBaseTableHolder::UnRegisterLink(TBaseTableEventLinks* Link)
{
    if (FBaseTableItems)
        FBaseTableItems->UnRegisterLink(Link);
}

void TCustomBaseTableHolder::Assign(TPersistent* Source)
{
    if (auto* source = dynamic_cast<TCustomBaseTableHolder*>(Source)) {
        // A source without a table reads as disabled, so assigning from it disables this table.
        SetEnabled(source->GetEnabled());
        return;
    }
    TMyComponent::Assign(Source);
}

void TCustomBaseTableHolder::DoLoadStart()
{
    // The handler runs from a temporary copy, so it may replace or clear FOnLoadStart during the
    // call; the other five reporters do the same.
    CallEvent(TNotifyEvent(FOnLoadStart), this);
}

void TCustomBaseTableHolder::DoLoadProgressItems(int32_t TotalSize, int32_t ProgressPoz)
{
    CallEvent(TBaseTableHolderProgressEvent(FOnLoadProgressItems), this, TotalSize, ProgressPoz);
}

void TCustomBaseTableHolder::DoLoadComplete(int32_t NumberOfItems)
{
    CallEvent(TBaseTableHolderLoadSavedCompleteEvent(FOnLoadComplete), this, NumberOfItems);
}

void TCustomBaseTableHolder::DoSaveStart()
{
    CallEvent(TNotifyEvent(FOnSaveStart), this);
}

void TCustomBaseTableHolder::DoSaveProgressItems(int32_t TotalSize, int32_t ProgressPoz)
{
    CallEvent(TBaseTableHolderProgressEvent(FOnSaveProgressItems), this, TotalSize, ProgressPoz);
}

void TCustomBaseTableHolder::DoSaveComplete(int32_t NumberOfItems)
{
    CallEvent(TBaseTableHolderLoadSavedCompleteEvent(FOnSaveComplete), this, NumberOfItems);
}
