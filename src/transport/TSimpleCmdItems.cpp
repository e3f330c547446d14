/*
 * Builds the steps of a command list and keeps for each one whether it ran and which error code it
 * got. The Add and Insert methods obtain a step from the base collection and pass it to MakeQuery
 * or MakeControl, which fill it in. Running a step's function or reading its parameter sets the
 * executed mark, and the stored error codes decide the result of IsAllItemExecuteSuccessed.
 */
#include "transport/TSimpleCmdItems.h"

// ---- TSimpleCmdItem

void TSimpleCmdItem::SetItemType(TSimpleCmdItemType Value)
{
    if (FItemType != Value) {
        FItemType = Value;
        Changed(false);
    }
}

void TSimpleCmdItem::SetCmdNum(uint16_t Value)
{
    if (FCmdNum != Value) {
        FCmdNum = Value;
        Changed(false);
    }
}

int32_t TSimpleCmdItem::GetQueryPValue()
{
    // This getter changes the step, so code that only wants to display the parameter marks the
    // step executed too. The mark raises no change notification.
    FExecuted = true;
    return FQueryPValue;
}

void TSimpleCmdItem::SetQueryPValue(int32_t Value)
{
    if (FQueryPValue != Value) {
        FQueryPValue = Value;
        Changed(false);
    }
}

void TSimpleCmdItem::SetErrorCode(int32_t Value)
{
    if (FErrorCode != Value) {
        FErrorCode = Value;
        Changed(false);
    }
}

bool TSimpleCmdItem::ExecuteQueryFnc()
{
    // The mark is set before the function runs, so the function already sees its step as executed.
    // A step without a function is marked as well.
    FExecuted = true;
    return FQueryFnc ? FQueryFnc() : false;
}

int TSimpleCmdItem::ExecuteControlFnc()
{
    FExecuted = true;
    // NoControlFnc is -1000, neither 0 (next step) nor 1 (skip one), so a control step without a
    // function counts as a stop.
    return FControlFnc ? FControlFnc() : NoControlFnc;
}

int TSimpleCmdItem::ExecuteEndFnc()
{
    FExecuted = true;
    return FEndFnc ? FEndFnc() : NoEndFnc;
}

void TSimpleCmdItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TSimpleCmdItem*>(Dest);
    if (!dest) {
        TMyCollectionItem::AssignTo(Dest);
        return;
    }
    // The executed mark is copied as it stood before the copy reads the parameter.
    dest->FExecuted = FExecuted;
    dest->FItemType = FItemType;
    dest->FCmdNum = FCmdNum;
    dest->FQueryFnc = FQueryFnc;
    dest->FControlFnc = FControlFnc;
    dest->FEndFnc = FEndFnc;
    // The reader marks this source step executed as a side effect. Copying a step that has not run
    // therefore gives a copy with the mark false, while the source ends with it true.
    dest->FQueryPValue = GetQueryPValue();
    dest->FErrorCode = FErrorCode;
}

// ---- TSimpleCmdItems

TSimpleCmdItems::TSimpleCmdItems(TPersistent* AOwner)
    : TMyOwnedCollection(AOwner, &ItemClassOf<TSimpleCmdItem>)
{
}

TSimpleCmdItem* TSimpleCmdItems::GetItem(int Index) const
{
    // The cast relies on the constructor, which registers TSimpleCmdItem as the collection's item
    // class.
    return static_cast<TSimpleCmdItem*>(TMyOwnedCollection::GetItem(Index));
}

TSimpleCmdItem* TSimpleCmdItems::Add()
{
    return static_cast<TSimpleCmdItem*>(TMyOwnedCollection::Add());
}

TSimpleCmdItem* TSimpleCmdItems::Insert(int Index)
{
    return static_cast<TSimpleCmdItem*>(TMyOwnedCollection::Insert(Index));
}

TSimpleCmdItem* TSimpleCmdItems::MakeQuery(
    TSimpleCmdItem* Item, uint16_t aCmdNum, int32_t aQueryPValue, TQFunctionType aQueryFnc)
{
    // A null item is handed back untouched, so callers can pass the result of Add or Insert
    // without checking it.
    if (Item) {
        Item->SetItemType(TSimpleCmdItemType::SCmdIt_QueryFnc);
        Item->SetCmdNum(aCmdNum);
        Item->SetQueryPValue(aQueryPValue);
        Item->SetQueryFnc(std::move(aQueryFnc));
    }
    return Item;
}

TSimpleCmdItem* TSimpleCmdItems::MakeControl(TSimpleCmdItem* Item, uint16_t aCmdNum, TControlFunctionType aControlFnc)
{
    if (Item) {
        Item->SetItemType(TSimpleCmdItemType::SCmdIt_ControlFnc);
        Item->SetCmdNum(aCmdNum);
        Item->SetControlFnc(std::move(aControlFnc));
    }
    return Item;
}

TSimpleCmdItem* TSimpleCmdItems::AddNewCmdItem(uint16_t aCmdNum, int32_t aQueryPValue, TQFunctionType aQueryFnc)
{
    return MakeQuery(Add(), aCmdNum, aQueryPValue, std::move(aQueryFnc));
}

TSimpleCmdItem* TSimpleCmdItems::InsertNewCmdItem(
    int aIndex, uint16_t aCmdNum, int32_t aQueryPValue, TQFunctionType aQueryFnc)
{
    return MakeQuery(Insert(aIndex), aCmdNum, aQueryPValue, std::move(aQueryFnc));
}

TSimpleCmdItem* TSimpleCmdItems::AddNewControlItem(uint16_t aCmdNum, TControlFunctionType aControlFnc)
{
    return MakeControl(Add(), aCmdNum, std::move(aControlFnc));
}

TSimpleCmdItem* TSimpleCmdItems::InsertNewControlItem(int aIndex, uint16_t aCmdNum, TControlFunctionType aControlFnc)
{
    return MakeControl(Insert(aIndex), aCmdNum, std::move(aControlFnc));
}

TSimpleCmdItem* TSimpleCmdItems::AddNewEndItem(uint16_t aCmdNum, int32_t aQueryPValue, TQFunctionType aQueryFnc,
    TControlFunctionType aControlFnc, TEndFunctionType aEndFnc)
{
    TSimpleCmdItem* item = MakeQuery(Add(), aCmdNum, aQueryPValue, std::move(aQueryFnc));
    if (item) {
        // This has to follow MakeQuery, which sets the type to SCmdIt_QueryFnc.
        item->SetItemType(TSimpleCmdItemType::SCmdIt_EndFnc);
        item->SetControlFnc(std::move(aControlFnc));
        item->SetEndFnc(std::move(aEndFnc));
    }
    return item;
}

bool TSimpleCmdItems::IsAllItemExecuteSuccessed() const
{
    if (Count() == 0)
        return false;
    for (int i = 0; i < Count(); ++i) {
        const TSimpleCmdItem* item = GetItem(i);
        // Error codes start at -1, so a query step not yet answered also makes the result false.
        // Control and end steps are not looked at: a list holding only those gives true.
        if (item->GetItemType() == TSimpleCmdItemType::SCmdIt_QueryFnc && item->GetErrorCode() != 0)
            return false;
    }
    return true;
}
