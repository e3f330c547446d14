/*
 * Keeps parameter items in a collection and finds them by parameter number through an index that
 * is rebuilt when a lookup finds it invalid or out of date. The accessors taking a number go
 * through that lookup, act on the item found and report a miss in their result. Notify hooks an
 * item as it joins, so that its changes come back through ItemSpecChanged, which stamps the time
 * and passes the change on. While an update bracket is open these item events are held back, and
 * the end of the bracket fires one change event in their place. Listeners in the event links hear
 * of an event before the collection's own handler does.
 */
#include "params/TParameterItems.h"

#include <algorithm>

namespace {

// How far the highest parameter number may lie above twice the item count for the number index to be a
// table indexed by the number.
constexpr int64_t DenseIndexSlack = 1024;

} // namespace

TParameterItems::TParameterItems(TPersistent* AOwner, TCollectionItemClass ItemClass)
    : TCollection(ItemClass)
    , FOwner(AOwner)
{
}

TParameterItems::~TParameterItems()
{
    // The platform collection frees the items without notifications; their hooks must not reach this
    // half-destroyed collection.
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SetOnSpecChange(nullptr);
}

TParameterItem* TParameterItems::GetItem(int Index) const
{
    // Null for a place out of range is relied on by GetItemByPID, which passes on the -1 of a
    // failed lookup.
    if (Index < 0 || Index >= Count())
        return nullptr;
    return static_cast<TParameterItem*>(TCollection::GetItem(Index));
}

void TParameterItems::SetItem(int Index, TParameterItem* Value)
{
    if (TParameterItem* item = GetItem(Index))
        item->Assign(Value);
}

// Items are made with NewItem, so no add event is fired for them; listeners learn of the new
// contents from the change event of EndUpdate. A source of another type is left to TCollection.
void TParameterItems::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TParameterItems*>(Source);
    if (!source) {
        TCollection::Assign(Source);
        return;
    }
    BeginUpdate();
    try {
        Clear();
        for (int i = 0; i < source->Count(); ++i)
            NewItem(false)->Assign(source->GetItem(i));
    } catch (...) {
        // The bracket must be closed on failure too, or item changes would stay unreported from
        // then on. Items copied before the failure remain.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TParameterItems::GetItemIndexByPID(int32_t Number) const
{
    if (Number < 0)
        return -1;
    // Gives the place, -1 when the index has no entry for the number, or -2 when the entry is
    // stale. If number 7 was indexed at place 1 and the items were then reordered so that place 1
    // holds number 5, looking up 7 gives -2.
    const auto lookUp = [&]() -> int {
        int index = -1;
        if (FPIDIndexDense) {
            if (static_cast<size_t>(Number) < FPIDDense.size())
                index = FPIDDense[static_cast<size_t>(Number)];
        } else if (const auto found = FPIDIndex.find(Number); found != FPIDIndex.end()) {
            index = found->second;
        }
        if (index < 0)
            return -1;
        // Items that moved keep their numbers but not their places: a stale place is looked up anew.
        return index < Count() && GetItem(index)->GetParameterNumberID() == Number ? index : -2;
    };
    // A miss in an index still marked valid is final and costs no rebuild; an invalid index or a
    // stale place leads to one rebuild and a second lookup.
    int index = FPIDIndexValid ? lookUp() : -2;
    if (index == -2) {
        RebuildPIDIndex();
        index = lookUp();
    }
    return index < 0 ? -1 : index;
}

void TParameterItems::RebuildPIDIndex() const
{
    // Parameter numbers are small and close together (P00, P01, ...): a table indexed by the number takes a
    // few bytes an item where a hash map takes dozens. Sparse numbers go into the map.
    int32_t highest = -1;
    for (int i = 0; i < Count(); ++i)
        highest = std::max(highest, GetItem(i)->GetParameterNumberID());
    // With 10 items the limit is 2 * 10 + 1024 = 1044: a highest number of 1043 gives the table,
    // 1044 the map. The sum is taken in 64 bits so that doubling the count cannot overflow. An
    // empty collection has highest -1 and gets an empty table.
    FPIDIndexDense = highest < 2 * static_cast<int64_t>(Count()) + DenseIndexSlack;
    FPIDIndex.clear();
    FPIDDense.clear();
    if (FPIDIndexDense)
        FPIDDense.assign(static_cast<size_t>(highest + 1), -1);
    // From the end, so that the first item with a number is the one kept.
    for (int i = Count() - 1; i >= 0; --i) {
        const int32_t number = GetItem(i)->GetParameterNumberID();
        // Items with a negative number are left out, in line with the lookup, which refuses
        // negative numbers at once.
        if (number < 0)
            continue;
        if (FPIDIndexDense)
            FPIDDense[static_cast<size_t>(number)] = i;
        else
            FPIDIndex[number] = i;
    }
    FPIDIndexValid = true;
}

TParameterItem* TParameterItems::GetItemByPID(int32_t Number) const
{
    return GetItem(GetItemIndexByPID(Number));
}

// Returns the item's place, or -1 with Value left as the caller set it.
int TParameterItems::GetPValue(int32_t Number, float& Value) const
{
    const int index = GetItemIndexByPID(Number);
    if (index >= 0)
        Value = GetItem(index)->GetValue();
    return index;
}

// The result tells whether an item has the number, not whether it accepted the value.
int TParameterItems::SetPValue(int32_t Number, float Value)
{
    const int index = GetItemIndexByPID(Number);
    if (index >= 0)
        GetItem(index)->SetValue(Value);
    return index;
}

int TParameterItems::SetPStrValue(int32_t Number, const QString& Value)
{
    const int index = GetItemIndexByPID(Number);
    if (index >= 0)
        GetItem(index)->SetValueInStr(Value);
    return index;
}

int TParameterItems::SetPStatus(int32_t Number, const QString& Value)
{
    const int index = GetItemIndexByPID(Number);
    if (index >= 0)
        GetItem(index)->SetStatus(Value);
    return index;
}

bool TParameterItems::SetPCheckedState(int32_t Number, bool Value)
{
    TParameterItem* item = GetItemByPID(Number);
    if (item)
        item->SetChecked(Value);
    return item != nullptr;
}

// False stands both for an unchecked item and for a number no item has.
bool TParameterItems::GetPCheckedState(int32_t Number) const
{
    const TParameterItem* item = GetItemByPID(Number);
    return item && item->GetChecked();
}

bool TParameterItems::GetPDwlUplCheckedState(int32_t Number) const
{
    const TParameterItem* item = GetItemByPID(Number);
    return item && item->GetCheckedForDownloadUpload();
}

bool TParameterItems::SetPDwlUplCheckedState(int32_t Number, bool Value)
{
    TParameterItem* item = GetItemByPID(Number);
    if (item)
        item->SetCheckedForDownloadUpload(Value);
    return item != nullptr;
}

bool TParameterItems::SetPChangedOK(int32_t Number)
{
    TParameterItem* item = GetItemByPID(Number);
    if (item)
        item->ValueChangeOK();
    return item != nullptr;
}

bool TParameterItems::SetPChangedOKAndClearCheckedState(int32_t Number)
{
    TParameterItem* item = GetItemByPID(Number);
    if (item)
        item->ValueChangeOKAndClearCheckedState();
    return item != nullptr;
}

// Unlike the other setters, this also returns false when the item refuses the write. Writing 7
// with selector 2 turns 1234 into 1274; selectors 110, 111 and 1110 can be read but not written.
bool TParameterItems::SetPValueATDigit(int32_t Number, int32_t Selector, float Value)
{
    TParameterItem* item = GetItemByPID(Number);
    return item && item->SetValueATDigit(Selector, Value);
}

bool TParameterItems::GetPValueATDigit(int32_t Number, int32_t Selector, int32_t& Value) const
{
    Value = -1;
    const TParameterItem* item = GetItemByPID(Number);
    return item && item->GetValueATDigit(Selector, Value);
}

int32_t TParameterItems::GetPValueATDigitInteger(int32_t Number, int32_t Selector) const
{
    int32_t value = -1;
    // The result can be dropped because a failed read leaves -1 in value.
    GetPValueATDigit(Number, Selector, value);
    return value;
}

// Gives the whole value, not a digit; 0 for a missing item looks the same as a stored 0.
float TParameterItems::GetPValueATDigitSingle(int32_t Number) const
{
    const TParameterItem* item = GetItemByPID(Number);
    return item ? item->GetValue() : 0.0f;
}

QString TParameterItems::GetPValueATString(int32_t Number) const
{
    const TParameterItem* item = GetItemByPID(Number);
    return item ? item->GetValueInStr() : QString();
}

// Shared by Add, AddUsed, Insert and Assign; it fires no add event itself, so the caller decides
// whether and when the item is announced.
TParameterItem* TParameterItems::NewItem(bool Used)
{
    auto* item = dynamic_cast<TParameterItem*>(TCollection::Add());
    if (!item)
        throw EListError(QStringLiteral("TParameterItems: the item class does not make TParameterItem objects"));
    // Taken while the item stands at the end of the collection; Insert moves it only afterwards.
    item->SetIndexID_SetByUser(item->GetIndex());
    // Set before anyone hears of the item, so that no change of an unannounced item is reported.
    item->FPUsed = Used;
    return item;
}

TParameterItem* TParameterItems::Add()
{
    TParameterItem* item = NewItem(false);
    const int32_t index = item->GetIndex();
    FParameterHolderEventLinks.Fire(
        &TParameterHolderEventLinks::GetOnAddItem, static_cast<TObject*>(this), index, item);
    CallEvent(FOnAddItem, this, index, item);
    return item;
}

TParameterItem* TParameterItems::AddUsed()
{
    TParameterItem* item = NewItem(true);
    const int32_t index = item->GetIndex();
    FParameterHolderEventLinks.Fire(
        &TParameterHolderEventLinks::GetOnAddItem, static_cast<TObject*>(this), index, item);
    CallEvent(FOnAddItem, this, index, item);
    return item;
}

TParameterItem* TParameterItems::Insert(int Index)
{
    TParameterItem* item = NewItem(false);
    item->SetIndex(Index);
    // Read back after the move, so that listeners get the place the item really has.
    const int32_t index = item->GetIndex();
    FParameterHolderEventLinks.Fire(
        &TParameterHolderEventLinks::GetOnInsertItem, static_cast<TObject*>(this), index, item);
    CallEvent(FOnInsertItem, this, index, item);
    return item;
}

void TParameterItems::Delete(int Index)
{
    TParameterItem* item = GetItem(Index);
    if (!item)
        return;
    // Unhooked first, so that nothing the item does while being destroyed reaches ItemSpecChanged.
    item->SetOnSpecChange(nullptr);
    FreeObject(item);
    // The item is gone by now, so listeners get only the place it had.
    FParameterHolderEventLinks.Fire(&TParameterHolderEventLinks::GetOnDelItem, static_cast<TObject*>(this), Index);
    CallEvent(FOnDelItem, this, Index);
}

void TParameterItems::BeginUpdate()
{
    TCollection::BeginUpdate();
    if (FUpdate.Begin())
        FParameterHolderEventLinks.Fire(&TParameterHolderEventLinks::GetOnBeginUpdate, static_cast<TObject*>(this));
}

void TParameterItems::EndUpdate()
{
    // An end without a matching begin is ignored and does not reach TCollection either.
    if (!FUpdate.Active())
        return;
    // The collection ends its bracket while this one is still open.
    TCollection::EndUpdate();
    if (!FUpdate.End())
        return;
    // The change event fires at the end of the bracket whether or not an item changed, and
    // listeners in the links get it before the end-of-update event.
    FParameterHolderEventLinks.Fire(&TParameterHolderEventLinks::GetOnChanged, static_cast<TObject*>(this));
    CallEvent(FOnChanged, this);
    FParameterHolderEventLinks.Fire(&TParameterHolderEventLinks::GetOnEndUpdate, static_cast<TObject*>(this));
}

void TParameterItems::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    // Done before the type check, so every notification makes the next lookup rebuild the index.
    InvalidatePIDIndex();
    auto* item = dynamic_cast<TParameterItem*>(Item);
    if (!item)
        return;
    if (Action == TCollectionNotification::cnAdded) {
        // The hook holds plain pointers to the collection and the item, so it has to be taken off
        // before either goes; the branch below, Delete and the destructor do that.
        item->SetOnSpecChange([this, item](TObject*, int32_t Index, TParamChangedState, bool UpdateModeOn) {
            ItemSpecChanged(item, Index, UpdateModeOn);
        });
    } else {
        item->SetOnSpecChange(nullptr);
    }
}

void TParameterItems::UpdateTimeStamp(const TParameterItem* Item)
{
    // The modes ending in PValue take the time the value changed, the others the time of the
    // item's last change. An item the mode excludes leaves the stamp as it was; otherwise the item
    // reporting last sets it, with no comparison of times.
    switch (FTimeStampMode) {
    case TTimeStampMode::tsm_All:
        FChangedTimeStamp = Item->GetLastChanged();
        break;
    case TTimeStampMode::tsm_ExceptReadOnly:
        if (!Item->GetReadOnlyParameter())
            FChangedTimeStamp = Item->GetLastChanged();
        break;
    case TTimeStampMode::tsm_ExceptManual:
        if (!Item->GetLastChangedExcludedOn())
            FChangedTimeStamp = Item->GetLastChanged();
        break;
    case TTimeStampMode::tsm_AllPValue:
        FChangedTimeStamp = Item->GetValueChangedTime();
        break;
    case TTimeStampMode::tsm_ExceptReadOnlyPValue:
        if (!Item->GetReadOnlyParameter())
            FChangedTimeStamp = Item->GetValueChangedTime();
        break;
    case TTimeStampMode::tsm_ExceptManualPValue:
        if (!Item->GetLastChangedExcludedOn())
            FChangedTimeStamp = Item->GetValueChangedTime();
        break;
    }
}

void TParameterItems::ItemSpecChanged(TParameterItem* Item, int32_t Index, bool ItemUpdateModeOn)
{
    // Stamped before the check below, so changes made during an update count for the time although
    // they are not announced one by one.
    UpdateTimeStamp(Item);
    if (UpdateInProgress() || ItemUpdateModeOn)
        return;
    FParameterHolderEventLinks.Fire(
        &TParameterHolderEventLinks::GetOnItemChanged, static_cast<TObject*>(this), Index, Item);
    CallEvent(FOnItemChanged, this, Index, Item);
}
