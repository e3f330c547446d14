/*
 * Holds the rows of a table within its size limits, runs operations over many rows and passes
 * changes on to observers. Additions and removals arrive through Notify, row changes through
 * Update, and DoChanged reports the table as a whole once no bracket is open. Each of them serves
 * the registered links before the table's own event. Bulk operations run inside an update bracket,
 * so the table reports itself once and not for every row. DoChanged can also run the automatic
 * check, whose result GetTableItemsValidState combines with the stored valid flag.
 */
#include "foundation/TBaseTableItems.h"

#include "platform/UpdateBracket.h"

#include <algorithm>

TBaseTableItems::TBaseTableItems(TPersistent* AOwner, TCollectionItemClass ItemClass)
    : TMyOwnedCollection(AOwner, ItemClass)
    , FAutoTableCheckSettings(std::make_unique<TBaseTableAutoTableCheckSettings>())
{
    // The callback may hold this table's pointer because the table owns the settings object.
    FAutoTableCheckSettings->SetOnChanged([this](TObject*) {
        // With the automatic check off, the last automatic check counts as passed.
        if (FAutoTableCheckSettings->GetMode() == TBaseTableAutoTableCheckMode::tacMode_CheckOff)
            FTableCheckIsOkATAutoTableChecking = true;
    });
}

TBaseTableItems::~TBaseTableItems() = default;

TBaseTableItem* TBaseTableItems::GetItem(int Index) const
{
    // Gives null for an item of another class. The row loops below use the result unchecked, so
    // they rely on the item class deriving from TBaseTableItem.
    return dynamic_cast<TBaseTableItem*>(TMyOwnedCollection::GetItem(Index));
}

// ---- size limits ------------------------------------------------------------------------------------

void TBaseTableItems::SetTableSize(int32_t Value)
{
    // Rows leave and join at the end, so the others keep their index. Add gives null once the
    // table is full, and the grow step then reports failure without calling InitNewItem.
    ResizeTo(
        Value, FTableMaxSize, [this] { Delete(Count() - 1); },
        [this] {
            TBaseTableItem* row = Add();
            return row && InitNewItem(row);
        });
}

void TBaseTableItems::SetTableMaxSize(int32_t Value)
{
    if (Value == FTableMaxSize)
        return;
    // The limit is stored before the table is cut, because SetTableSize reads it. With 10 rows and
    // no minimum, a new limit of 6 removes the last four; -1 or 0 removes nothing.
    FTableMaxSize = Value;
    Changed();
    if (FTableMaxSize > 0 && FTableMaxSize < Count())
        SetTableSize(FTableMaxSize);
}

void TBaseTableItems::SetTableMinSize(int32_t Value)
{
    if (Value == FTableMinSize)
        return;
    FTableMinSize = Value;
    Changed();
    // An empty table is left empty: with a minimum of 5, a table of 3 rows is grown towards 5, but
    // one without rows gets none.
    if (FTableMinSize > 0 && Count() > 0 && Count() < FTableMinSize)
        SetTableSize(FTableMinSize);
}

void TBaseTableItems::SetSavedTableSize(int32_t Value)
{
    if (Value == FSavedTableSize)
        return;
    FSavedTableSize = Value;
    Changed();
}

bool TBaseTableItems::TableIsFull() const
{
    return (FTableMaxSize > 0 && Count() >= FTableMaxSize) || FTableMaxSize == 0;
}

bool TBaseTableItems::TableIsEmpty() const
{
    // Empty here means that nothing more may be deleted: with a minimum of 4, a table of 4 rows
    // counts as empty. TableIsReallyEmpty tests for no rows at all.
    return (FTableMinSize > 0 && Count() == FTableMinSize) || (FTableMinSize <= 0 && Count() == 0);
}

bool TBaseTableItems::TableIsMinimalSize() const
{
    return FTableMinSize > 0 && Count() == FTableMinSize;
}

bool TBaseTableItems::GetValid() const
{
    // Without this case an empty table would pass every time, since 0 valid rows equal 0 rows.
    if (Count() == 0)
        return FAutoTableCheckSettings->GetEmptyTableIsValid();
    return ValidItemCount() == Count();
}

// ---- adding and deleting rows -----------------------------------------------------------------------

TBaseTableItem* TBaseTableItems::Add()
{
    if (TableIsFull())
        return nullptr;
    auto* row = dynamic_cast<TBaseTableItem*>(TMyOwnedCollection::Add());
    if (!row)
        return nullptr;
    row->SetAutoUnitStrByUnitCodeOn(FAutoUnitByUnitCodeOn);
    // The new row is already counted, so the first one gets number 1. Numbers are not kept unique:
    // after the first of three rows is deleted, the next Add gives 3 again. ReNumbering puts them
    // back in sequence.
    row->SetNoIndex(Count());
    row->SetUnitCodeToUnitStrConverter(GetUnitCodeTableComp());
    return row;
}

bool TBaseTableItems::AddFromOtherItem(TBaseTableItem* aOtherItem)
{
    if (!aOtherItem)
        return false;
    TBaseTableItem* row = Add();
    if (!row)
        return false;
    // The copy replaces the row number and auto-unit flag that Add has just set with those of the
    // source row, but the unit-code table stays the one of this table.
    row->Assign(aOtherItem);
    return true;
}

TBaseTableItem* TBaseTableItems::Insert(int Index)
{
    return dynamic_cast<TBaseTableItem*>(TMyOwnedCollection::Insert(Index));
}

bool TBaseTableItems::Delete(int Index)
{
    if (TableIsMinimalSize())
        return false;
    return TMyOwnedCollection::Delete(Index);
}

template <class Keep> void TBaseTableItems::DeleteRowsInBracket(Keep&& keep)
{
    InUpdate(*this, [&] {
        int i = 0;
        // A deletion moves the next row into place i, so the index advances only past rows that
        // stay. With rows 0 and 1 both to go, both are deleted at index 0.
        while (i < Count()) {
            // A row whose deletion was refused is passed over.
            if (!keep(GetItem(i)) && Delete(i))
                continue;
            ++i;
        }
    });
}

void TBaseTableItems::DelAllItems()
{
    InUpdate(*this, [&] {
        // Rows go from the front until the minimum is reached: with 5 rows and a minimum of 2, the
        // last two remain. The break is needed because a refused deletion would otherwise repeat
        // forever.
        while (Count() > 0 && !TableIsEmpty())
            if (!Delete(0))
                break;
    });
}

void TBaseTableItems::DelAllSelectedItems()
{
    DeleteRowsInBracket([](TBaseTableItem* row) { return !row->GetSelected(); });
}

void TBaseTableItems::DelEmptyItems()
{
    DeleteRowsInBracket([](TBaseTableItem* row) { return row->GetValueOkValid(); });
}

// ---- bulk row operations ----------------------------------------------------------------------------

template <class Visit> void TBaseTableItems::ForEachRowInBracket(Visit&& visit)
{
    // The table's OnChanged waits for the end of the bracket, while row events still go out for
    // each row on the way.
    InUpdate(*this, [&] {
        for (int i = 0; i < Count(); ++i)
            visit(GetItem(i), i);
    });
}

void TBaseTableItems::ClearAllSelectedItemsValue()
{
    ForEachRowInBracket([](TBaseTableItem* row, int) {
        if (row->GetSelected())
            row->ClearValue();
    });
}

void TBaseTableItems::ClearAllItemsValue()
{
    ForEachRowInBracket([](TBaseTableItem* row, int) { row->ClearValue(); });
}

void TBaseTableItems::ReNumbering()
{
    // Index 0 becomes number 1, in line with the numbers Add gives.
    ForEachRowInBracket([](TBaseTableItem* row, int i) { row->SetNoIndex(i + 1); });
}

void TBaseTableItems::SelectAll()
{
    ForEachRowInBracket([](TBaseTableItem* row, int) { row->SetSelected(true); });
}

void TBaseTableItems::DeSelectAll()
{
    ForEachRowInBracket([](TBaseTableItem* row, int) { row->SetSelected(false); });
}

void TBaseTableItems::SelectInvert()
{
    ForEachRowInBracket([](TBaseTableItem* row, int) { row->SetSelected(!row->GetSelected()); });
}

void TBaseTableItems::CheckedAll()
{
    ForEachRowInBracket([](TBaseTableItem* row, int) { row->SetChecked(true); });
}

void TBaseTableItems::UnCheckedAll()
{
    ForEachRowInBracket([](TBaseTableItem* row, int) { row->SetChecked(false); });
}

void TBaseTableItems::CheckedInvert()
{
    ForEachRowInBracket([](TBaseTableItem* row, int) { row->SetChecked(!row->GetChecked()); });
}

void TBaseTableItems::MoveItemUp(TBaseTableItem* WhichItem, int StepUp)
{
    if (!WhichItem || StepUp == 0)
        return;
    // Going past the start is cut off: from index 2, five steps up give max(0, -3), so the row
    // lands at 0.
    MoveItemTo(WhichItem, std::max(0, WhichItem->GetIndex() - StepUp));
}

void TBaseTableItems::MoveItemDown(TBaseTableItem* WhichItem, int StepDown)
{
    if (!WhichItem || StepDown == 0)
        return;
    // The last index is Count - 1: in a table of 5, four steps down from index 3 give min(4, 7),
    // which is 4.
    MoveItemTo(WhichItem, std::min(Count() - 1, WhichItem->GetIndex() + StepDown));
}

TBaseTableItem* TBaseTableItems::FoundItem(int ItemNoIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetNoIndex() == ItemNoIndex)
            return GetItem(i);
    return nullptr;
}

// Takes a plain function pointer, so the tests passed in must be lambdas without captures.
int TBaseTableItems::CountRows(bool (*test)(const TBaseTableItem*)) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (test(GetItem(i)))
            ++n;
    return n;
}

int TBaseTableItems::GetDownloadedItemNum() const
{
    return CountRows([](const TBaseTableItem* row) { return row->GetItemDownloaded(); });
}

int TBaseTableItems::GetDownloadedOkItemNum() const
{
    return CountRows([](const TBaseTableItem* row) { return row->GetItemDownloaded(); });
}

int TBaseTableItems::GetCheckedItemNum() const
{
    return CountRows([](const TBaseTableItem* row) { return row->GetChecked(); });
}

int TBaseTableItems::ValidItemCount() const
{
    return CountRows([](const TBaseTableItem* row) { return row->GetValueOkValid(); });
}

// ---- table settings ---------------------------------------------------------------------------------

void TBaseTableItems::SetAutoUnitDimByUnitCode(bool Value)
{
    if (Value == FAutoUnitByUnitCodeOn)
        return;
    // Stored first for the rows that Add will make later; the rows already present are told one by
    // one.
    FAutoUnitByUnitCodeOn = Value;
    ForEachRowInBracket([Value](TBaseTableItem* row, int) { row->SetAutoUnitStrByUnitCodeOn(Value); });
}

void TBaseTableItems::SetUnitCodeTableComp(TCustomUnitCodeTableComp* Value)
{
    if (FUnitCodeToUnitStrConverter.Holds(Value))
        return;
    FUnitCodeToUnitStrConverter.Reset(Value);
    // Each row keeps its own reference, so a new unit-code table has to be handed to every
    // existing row. Add does the same for new ones.
    ForEachRowInBracket([Value](TBaseTableItem* row, int) { row->SetUnitCodeToUnitStrConverter(Value); });
}

void TBaseTableItems::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    // Only the enabled events are fired; the table is neither marked Modified nor reported as
    // changed here.
    FEnabled = Value;
    FEventLinks.Fire(&TBaseTableEventLinks::GetOnEnabledStateChanged, this);
    CallEvent(TNotifyEvent(FOnEnabledChanged), this);
}

void TBaseTableItems::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TBaseTableItems*>(Source);
    if (!source) {
        TMyOwnedCollection::Assign(Source);
        return;
    }
    // The limits are copied after Clear and before the rows, because Add tests them: with an old
    // maximum of 5 still in force, only 5 of 8 source rows would arrive. They are written directly
    // to skip the resizing in their setters, whereas Enabled goes through its setter so that
    // observers learn of it. Event handlers, registered links and the unit-code table are not
    // taken from the source.
    InUpdate(*this, [&] {
        Clear();
        SetEnabled(source->FEnabled);
        FTableMaxSize = source->FTableMaxSize;
        FTableMinSize = source->FTableMinSize;
        FSavedTableSize = source->FSavedTableSize;
        FAutoUnitByUnitCodeOn = source->FAutoUnitByUnitCodeOn;
        FAutoRemoveEmptyItemsBeforeCheck = source->FAutoRemoveEmptyItemsBeforeCheck;
        FChangedTimeStamp = source->FChangedTimeStamp;
        FValueChangedTimeStamp = source->FValueChangedTimeStamp;
        FDuplicates = source->FDuplicates;
        for (int i = 0; i < source->Count(); ++i)
            AddFromOtherItem(source->GetItem(i));
        FModified = true;
        FTableItemsValidState = source->GetTableItemsValidState();
        FTableItemsChangedState = source->GetTableItemsChangedState();
        FTableItemsInsecureState = source->GetTableItemsInsecureState();
        FAutoTableCheckSettings->Assign(source->FAutoTableCheckSettings.get());
    });
}

// ---- comparing and saved state ----------------------------------------------------------------------

bool TBaseTableItems::ItemsDiffer(TBaseTableItem* ItemA, TBaseTableItem* ItemB)
{
    if (ItemA && ItemB)
        return ItemA->GetNoIndex() != ItemB->GetNoIndex();
    // At most one row is present at this point, so the result is true exactly when one of the two
    // is missing.
    return ItemA || ItemB;
}

bool TBaseTableItems::TablesCompareIsOk(TBaseTableItems* aATableItems, TBaseTableItems* aBTableItems)
{
    // Equal counts are settled first, so one index serves both tables in the loop. The rows are
    // compared through the virtual ItemsDiffer, which lets a subclass compare more than row
    // numbers.
    if (!aATableItems || !aBTableItems || aATableItems->Count() != aBTableItems->Count())
        return false;
    for (int i = 0; i < aATableItems->Count(); ++i)
        if (ItemsDiffer(aATableItems->GetItem(i), aBTableItems->GetItem(i)))
            return false;
    return true;
}

bool TBaseTableItems::GetTableItemsValidState()
{
    // The result of the automatic check starts as true, so a table that was never checked
    // automatically depends on the stored flag alone.
    return FTableItemsValidState && FTableCheckIsOkATAutoTableChecking;
}

bool TBaseTableItems::GetTableItemsChangedState()
{
    // Compares sizes only: saved with 5 rows and now holding 6, the table counts as changed. With
    // the size check off the answer is always false.
    return FAutoTableCheckSettings->GetCheckTableSize() && FSavedTableSize != Count();
}

bool TBaseTableItems::GetTableItemsInsecureState()
{
    return FTableItemsInsecureState;
}

bool TBaseTableItems::SetTableAllItemsValueToSaved()
{
    bool any = false;
    // The row call stands before the || on purpose; the other way round, the first row that
    // returns true would stop the remaining rows from being called.
    ForEachRowInBracket([&](TBaseTableItem* row, int) { any = row->SetValueToSaved() || any; });
    return any;
}

bool TBaseTableItems::SetTableAllItemsValueOkSaved()
{
    bool any = false;
    InUpdate(*this, [&] {
        for (int i = 0; i < Count(); ++i)
            any = GetItem(i)->SetValueOkSaved() || any;
        // Done inside the bracket, so that the change of the saved size is reported together with
        // those of the rows. Afterwards GetTableItemsChangedState finds no difference.
        SetSavedTableSize(Count());
    });
    return any;
}

// ---- notifications ----------------------------------------------------------------------------------

void TBaseTableItems::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TMyOwnedCollection::Notify(Item, Action);
    auto* row = dynamic_cast<TBaseTableItem*>(Item);
    FModified = true;
    // Every action other than cnAdded is treated as a removal.
    if (Action == TCollectionNotification::cnAdded) {
        FEventLinks.Fire(&TBaseTableEventLinks::GetOnItemAdd, this, row);
        CallEvent(TBaseTableItemChangedEvent(FOnAddItem), this, row);
    } else {
        FEventLinks.Fire(&TBaseTableEventLinks::GetOnItemDel, this, row);
        CallEvent(TBaseTableItemDelEvent(FOnDelItem), this, row);
    }
}

void TBaseTableItems::Update(TCollectionItem* Item)
{
    // A null Item stands for a change of the whole table; the cast then gives null, and the time
    // stamps and row events are skipped. For a single row the stamps are taken over before the
    // events, so observers read the new times.
    if (auto* row = dynamic_cast<TBaseTableItem*>(Item)) {
        FChangedTimeStamp = row->GetLastChangedTimeStamp();
        FValueChangedTimeStamp = row->GetLastValueChangedTimeStamp();
        FEventLinks.Fire(&TBaseTableEventLinks::GetOnItemChanged, this, row);
        CallEvent(TBaseTableItemChangedEvent(FOnItemChanged), this, row);
    }
    // Marked before the change goes out, so observers of OnChanged already see the table modified.
    FModified = true;
    TMyOwnedCollection::Update(Item);
}

void TBaseTableItems::DoBeginUpdate()
{
    FEventLinks.Fire(&TBaseTableEventLinks::GetOnBeginUpdate, this);
    CallEvent(TNotifyEvent(FOnBeginUpdate), this);
}

void TBaseTableItems::DoEndUpdate()
{
    FEventLinks.Fire(&TBaseTableEventLinks::GetOnEndUpdate, this);
    CallEvent(TNotifyEvent(FOnEndUpdate), this);
}

void TBaseTableItems::DoChanged()
{
    // Changes inside a bracket stop here.
    if (UpdateInProgress())
        return;
    // The automatic check: only for a table whose rows all hold valid values (an empty one as the
    // settings say), and never from inside itself (the check may select a row, which changes the table).
    if (!FAutoTableCheckingProgress && GetValid()
        && FAutoTableCheckSettings->GetMode() == TBaseTableAutoTableCheckMode::tacMode_CheckOnAfterChanged) {
        FAutoTableCheckingProgress = true;
        TTableCheckError error = TTableCheckError::tce_NoError;
        try {
            const bool ok = TableCheckIsOk(error, FAutoTableCheckSettings->GetSelectFirstWrongItem());
            // An empty table gets this far only when the settings accept it as valid, so the
            // check's complaint about emptiness is not counted as a failure.
            FTableCheckIsOkATAutoTableChecking = ok || error == TTableCheckError::tce_TableIsEmpty;
        } catch (...) {
            // Left set after an exception, the flag would switch the automatic check off for good.
            FAutoTableCheckingProgress = false;
            throw;
        }
        FAutoTableCheckingProgress = false;
    }
    // Fired after the check, so observers read its fresh result. A change made by the check itself
    // outside a bracket also ends up here and is reported, just without a second check.
    FEventLinks.Fire(&TBaseTableEventLinks::GetOnChanged, this);
    CallEvent(TNotifyEvent(FOnChanged), this);
}

void TBaseTableItems::DoItemSelected(TBaseTableItem* Item)
{
    if (!Item)
        return;
    // Fires on selecting and deselecting alike, so observers must read GetSelected. Brackets do
    // not hold it back: SelectAll on three unselected rows gives three of these events but a
    // single OnChanged.
    FEventLinks.Fire(&TBaseTableEventLinks::GetOnItemSelected, this, Item);
    CallEvent(TBaseTableItemSelectedEvent(FOnSelectedItem), this, Item);
}
