/*
 * Holds the polled parameters in list order and finds them by a linear search on the parameter
 * number. AddNewItem, InsertNewItem and UpdateItem first look the number up, then write through
 * the item's setters inside an update of that item. The hooks Update, Notify, DoBeginUpdate,
 * DoEndUpdate and DoChanged turn what happens in the collection into calls to the observers.
 * Update and Notify also mark the list modified. Bulk changes and Assign run inside an update of
 * the list, during which DoChanged stays silent.
 */
#include "hart/TPollingParamItems.h"

TPollingParamItems::TPollingParamItems(TPersistent* AOwner)
    : TBaseItems(AOwner, ItemClassOf<TPollingParamItem>)
{
}

// Makes no search for the number, unlike AddNewItem, so copying an item whose number is already
// held gives two items with it, and FoundItem then returns the earlier one.
TPollingParamItem* TPollingParamItems::AddFromOtherItem(TPollingParamItem* Other)
{
    if (!Other)
        return nullptr;
    TPollingParamItem* item = Add();
    item->Assign(Other);
    return item;
}

// Walks from the start, so the cost grows with the list. A blank item made by Add() still has
// number -1 and is what a search for -1 finds.
TPollingParamItem* TPollingParamItems::FoundItem(int32_t aParameterNumID) const
{
    for (int i = 0; i < Count(); ++i) {
        TPollingParamItem* item = GetItem(i);
        if (item && item->GetNumberID() == aParameterNumID)
            return item;
    }
    return nullptr;
}

void TPollingParamItems::FillNewItem(TPollingParamItem* Item, int32_t aParameterNumID,
    const QString& aParameterCaptionName, int32_t aGroupID, const QString& aValueUnitStr, int32_t aValueUnitCode,
    double aValue)
{
    // Each setter raises the item's change when its value differs; the bracket keeps observers
    // from being told of a half-filled item.
    Item->BeginUpdate();
    Item->SetNumberID(aParameterNumID);
    Item->SetCaptionName(aParameterCaptionName);
    Item->SetValue(aValue);
    Item->SetValueUnitCode(aValueUnitCode);
    Item->SetValueUnitStr(aValueUnitStr);
    Item->SetValidValue(true);
    Item->SetGroupID(aGroupID);
    Item->EndUpdate();
}

TPollingParamItem* TPollingParamItems::AddNewItem(int32_t aParameterNumID, const QString& aParameterCaptionName,
    int32_t aGroupID, const QString& aValueUnitStr, int32_t aValueUnitCode, double aValue)
{
    // Tested before Add(), so a refused number leaves the list untouched and nothing is announced.
    if (FoundItem(aParameterNumID))
        return nullptr;
    // The item comes back blank, with number -1, and is filled only afterwards. An observer told
    // of the addition during Add() therefore cannot rely on its number or value yet.
    TPollingParamItem* item = Add();
    FillNewItem(item, aParameterNumID, aParameterCaptionName, aGroupID, aValueUnitStr, aValueUnitCode, aValue);
    return item;
}

// The argument order differs from the longer form: the unit code comes second here and last there.
// Code and group are both int32_t, so the compiler does not catch a swap. The caption is left
// empty.
TPollingParamItem* TPollingParamItems::AddNewItem(
    int32_t aParameterNumID, int32_t aValueUnitCode, int32_t aGroupID, const QString& aValueUnitStr, double aValue)
{
    return AddNewItem(aParameterNumID, QString(), aGroupID, aValueUnitStr, aValueUnitCode, aValue);
}

TPollingParamItem* TPollingParamItems::InsertNewItem(int aIndex, int32_t aParameterNumID,
    const QString& aParameterCaptionName, int32_t aGroupID, const QString& aValueUnitStr, int32_t aValueUnitCode,
    double aValue)
{
    if (FoundItem(aParameterNumID))
        return nullptr;
    // The search above covers the whole list, so a number is refused wherever its item stands, not
    // just at aIndex.
    TPollingParamItem* item = Insert(aIndex);
    FillNewItem(item, aParameterNumID, aParameterCaptionName, aGroupID, aValueUnitStr, aValueUnitCode, aValue);
    return item;
}

TPollingParamItem* TPollingParamItems::InsertNewItem(int aIndex, int32_t aParameterNumID, int32_t aValueUnitCode,
    int32_t aGroupID, const QString& aValueUnitStr, double aValue)
{
    return InsertNewItem(aIndex, aParameterNumID, QString(), aGroupID, aValueUnitStr, aValueUnitCode, aValue);
}

// An item added here does not have its number yet. That is why each caller sets the number itself;
// for an item that was found, the setter sees an equal value and does nothing.
TPollingParamItem* TPollingParamItems::ItemForUpdate(int32_t aParameterNumID)
{
    if (TPollingParamItem* item = FoundItem(aParameterNumID))
        return item;
    return FAddNewItemATUpdateNotFound ? Add() : nullptr;
}

// For an item holding code 5: passing 7 stores 7 and the text, passing -1 keeps both, and passing
// -2 keeps 5 but replaces the text.
void TPollingParamItems::ApplyUnit(TPollingParamItem* Item, int32_t aValueUnitCode, const QString& aValueUnitStr)
{
    if (aValueUnitCode == -1)
        return;
    if (aValueUnitCode >= 0)
        Item->SetValueUnitCode(aValueUnitCode);
    Item->SetValueUnitStr(aValueUnitStr);
}

// The group is not touched, so an item added by this call stays in group -1 until SetGroupID is
// called.
bool TPollingParamItems::UpdateItem(int32_t aParameterNumID, const QString& aParameterCaptionName,
    const QString& aValueUnitStr, int32_t aValueUnitCode, double aValue)
{
    TPollingParamItem* item = ItemForUpdate(aParameterNumID);
    if (!item)
        return false;
    item->BeginUpdate();
    item->SetNumberID(aParameterNumID);
    item->SetCaptionName(aParameterCaptionName);
    item->SetValue(aValue);
    ApplyUnit(item, aValueUnitCode, aValueUnitStr);
    item->SetValidValue(true);
    item->EndUpdate();
    return true;
}

// Leaves the caption as it is, so a value can be refreshed without knowing the name; an item added
// here has an empty one.
bool TPollingParamItems::UpdateItem(
    int32_t aParameterNumID, int32_t aValueUnitCode, const QString& aValueUnitStr, double aValue)
{
    TPollingParamItem* item = ItemForUpdate(aParameterNumID);
    if (!item)
        return false;
    item->BeginUpdate();
    item->SetNumberID(aParameterNumID);
    item->SetValue(aValue);
    ApplyUnit(item, aValueUnitCode, aValueUnitStr);
    item->SetValidValue(true);
    item->EndUpdate();
    return true;
}

bool TPollingParamItems::UpdateItemUnit(int32_t aParameterNumID, int32_t aValueUnitCode, const QString& Value)
{
    TPollingParamItem* item = ItemForUpdate(aParameterNumID);
    if (!item)
        return false;
    // Value and valid flag stay as they were, so an item added by this call has value 0 and is not
    // valid. With code -1 a missing item can still be added, just without a unit.
    item->BeginUpdate();
    item->SetNumberID(aParameterNumID);
    ApplyUnit(item, aValueUnitCode, Value);
    item->EndUpdate();
    return true;
}

float TPollingParamItems::GetValue(int32_t aParameterNumID) const
{
    const TPollingParamItem* item = FoundItem(aParameterNumID);
    // The stored double is narrowed to float, so 0.1 comes back as about 0.100000001. A result of
    // 0 may be a real reading or a missing item; FoundItem tells them apart.
    return item ? static_cast<float>(item->GetValue()) : 0.0f;
}

QString TPollingParamItems::GetValueUnitStr(int32_t aParameterNumID) const
{
    const TPollingParamItem* item = FoundItem(aParameterNumID);
    return item ? item->GetValueUnitStr() : QString();
}

// Without the list update, DoChanged could report once per altered item. The result of GetItem is
// dereferenced untested, which relies on the list holding only TPollingParamItem objects, the
// class given to the constructor.
template <class Fn> void TPollingParamItems::ForEachInUpdate(Fn&& Change)
{
    BeginUpdate();
    for (int i = 0; i < Count(); ++i)
        Change(*GetItem(i));
    EndUpdate();
}

// Counts afresh on each call, so there is no stored total for the setters to keep in step.
template <class Pred> int TPollingParamItems::CountIf(Pred&& Test) const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        count += Test(*GetItem(i)) ? 1 : 0;
    return count;
}

void TPollingParamItems::SelectAll()
{
    ForEachInUpdate([](TPollingParamItem& item) { item.SetSelected(true); });
}
void TPollingParamItems::DeSelectAll()
{
    ForEachInUpdate([](TPollingParamItem& item) { item.SetSelected(false); });
}
void TPollingParamItems::SelectInvert()
{
    ForEachInUpdate([](TPollingParamItem& item) { item.SetSelected(!item.GetSelected()); });
}
void TPollingParamItems::CheckedAll()
{
    ForEachInUpdate([](TPollingParamItem& item) { item.SetChecked(true); });
}
void TPollingParamItems::UnCheckedAll()
{
    ForEachInUpdate([](TPollingParamItem& item) { item.SetChecked(false); });
}
void TPollingParamItems::CheckedInvert()
{
    ForEachInUpdate([](TPollingParamItem& item) { item.SetChecked(!item.GetChecked()); });
}
void TPollingParamItems::UplDwnlCheckedAll()
{
    ForEachInUpdate([](TPollingParamItem& item) { item.SetUplDwnl(true); });
}
void TPollingParamItems::UplDwnlUnCheckedAll()
{
    ForEachInUpdate([](TPollingParamItem& item) { item.SetUplDwnl(false); });
}
void TPollingParamItems::UplDwnlCheckInvert()
{
    ForEachInUpdate([](TPollingParamItem& item) { item.SetUplDwnl(!item.GetUplDwnl()); });
}
// Only the flags drop; the last values and units stay readable.
void TPollingParamItems::ClearAllItemValidState()
{
    ForEachInUpdate([](TPollingParamItem& item) { item.SetValidValue(false); });
}
// Also marks items that were never read, whose value is still the initial 0.
void TPollingParamItems::SetAllItemValidState()
{
    ForEachInUpdate([](TPollingParamItem& item) { item.SetValidValue(true); });
}

int TPollingParamItems::GetSelectedItemCount() const
{
    return CountIf([](const TPollingParamItem& item) { return item.GetSelected(); });
}
int TPollingParamItems::GetCheckedItemCount() const
{
    return CountIf([](const TPollingParamItem& item) { return item.GetChecked(); });
}
int TPollingParamItems::GetUplDwnlItemCount() const
{
    return CountIf([](const TPollingParamItem& item) { return item.GetUplDwnl(); });
}

void TPollingParamItems::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    // Reported at once even inside an update, and without touching the modified flag.
    FEventLinks.Fire(&TPollingParamTableEventLinks::GetOnEnabledChanged, static_cast<TObject*>(this));
    CallEvent(OnEnabledStateChanged, this);
}

void TPollingParamItems::SetModified(bool Value)
{
    if (FModified == Value)
        return;
    // Clearing the flag is a change too, so SetModified(false) on a modified list also notifies.
    FModified = Value;
    Changed();
}

void TPollingParamItems::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TPollingParamItems*>(Source);
    if (!source) {
        TBaseItems::Assign(Source);
        return;
    }
    BeginUpdate();
    Clear();
    FAddNewItemATUpdateNotFound = source->FAddNewItemATUpdateNotFound;
    // Goes through the setter so that observers hear of a changed enabled state; the line above
    // has no event to raise.
    SetEnabled(source->FEnabled);
    for (int i = 0; i < source->Count(); ++i)
        AddFromOtherItem(source->GetItem(i));
    // With an empty source no copy is added to mark the list, so the flag is set explicitly.
    SetModified(true);
    EndUpdate();
}

// Also runs when an item is deselected and during a list update, so SelectInvert reports each item
// it flips. Receivers must read GetSelected() to learn the direction.
void TPollingParamItems::ItemSelected(TPollingParamItem* Item)
{
    FEventLinks.Fire(&TPollingParamTableEventLinks::GetOnSelectedItem, static_cast<TObject*>(this), Item);
    CallEvent(OnItemSelected, this, Item);
}

void TPollingParamItems::Update(TCollectionItem* Item)
{
    // A null Item, meaning the list as a whole, fails the cast and goes only to the base.
    if (auto* item = dynamic_cast<TPollingParamItem*>(Item)) {
        FEventLinks.Fire(&TPollingParamTableEventLinks::GetOnItemChanged, static_cast<TObject*>(this), item);
        CallEvent(OnItemChanged, this, item);
        // Written directly, since SetModified would call Changed() as well. It comes after the
        // events, so a handler that reads GetModified() may still see the earlier state.
        FModified = true;
    }
    TBaseItems::Update(Item);
}

void TPollingParamItems::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TBaseItems::Notify(Item, Action);
    auto* item = dynamic_cast<TPollingParamItem*>(Item);
    if (Action == TCollectionNotification::cnAdded) {
        FEventLinks.Fire(&TPollingParamTableEventLinks::GetOnAddOrInsertItem, static_cast<TObject*>(this), item);
        // Any action other than cnAdded is reported as a deletion.
        CallEvent(OnItemAdd, this, item);
    } else {
        FEventLinks.Fire(&TPollingParamTableEventLinks::GetOnDelItem, static_cast<TObject*>(this), item);
        CallEvent(OnItemDel, this, item);
    }
    FModified = true;
}

void TPollingParamItems::DoBeginUpdate()
{
    FEventLinks.Fire(&TPollingParamTableEventLinks::GetOnBeginUpdate, static_cast<TObject*>(this));
    CallEvent(OnBeginUpdate, this);
}

void TPollingParamItems::DoEndUpdate()
{
    FEventLinks.Fire(&TPollingParamTableEventLinks::GetOnEndUpdate, static_cast<TObject*>(this));
    CallEvent(OnEndUpdate, this);
}

void TPollingParamItems::DoChanged()
{
    // A change inside an update is dropped here rather than queued, so observers that need to
    // catch up should also listen for the end of the update.
    if (UpdateInProgress())
        return;
    FEventLinks.Fire(&TPollingParamTableEventLinks::GetOnChanged, static_cast<TObject*>(this));
    CallEvent(OnChanged, this);
}
