/*
 * Manages the bit definitions and hands each item the collection's word table, so that an item can
 * read its bit without further setup. AddNewItem and InsertNewItem take the same path: duplicate
 * check, check that adding is enabled, creation by the base, then WriteItem. Searches run from the
 * front and return the first match. Collection callbacks go to the registered links first and then
 * to the collection's own event.
 */
#include "hart/TParameterNBitsItems.h"

#include "hart/TParameterNItems.h"
#include "platform/SysUtils.h"
#include "platform/UpdateBracket.h"

TParameterNBitsItems::TParameterNBitsItems(TPersistent* AOwner)
    : TCountLimitedItems(AOwner)
{
    // An owner of another type casts to null; the collection then has no table until
    // SetParameterNItemsObj supplies one.
    FParameterNItemsObj.Reset(dynamic_cast<TParameterNItems*>(AOwner));
}

TParameterNBitsItems::~TParameterNBitsItems()
{
    // Items report their deletion while the collection is still whole.
    Clear();
}

bool TParameterNBitsItems::RefusedAsDuplicate(int32_t aParamNum, uint8_t aByteIndex, uint8_t aBitIndex) const
{
    // dupAccept skips the search altogether. A found triple either raises below or returns true,
    // which the callers turn into a null result.
    if (Count() == 0 || FDuplicates == TDuplicates::dupAccept
        || !FoundItemByByteAndBitIndex(aParamNum, aByteIndex, aBitIndex))
        return false;
    // The message packs the triple into one hex number: parameter 3, byte 1, bit 2 is shown as
    // $030102.
    if (FDuplicates == TDuplicates::dupError)
        throw EListError(Format(QStringLiteral("List does not allow duplicates item ($0%x)"),
            { (aParamNum << 16) | (aByteIndex << 8) | aBitIndex }));
    return true;
}

void TParameterNBitsItems::WriteItem(TParameterNBitsItem* Item, int32_t aParamNum, uint8_t aByteIndex,
    uint8_t aBitIndex, bool aUsedOn, bool aEnabled, const QString& aCaptionName)
{
    // One bracket holds all the setters, so the item is filled as a single update.
    TUpdateBracket<TParameterNBitsItem> bracket(Item);
    Item->SetParameterNItemsObj(FParameterNItemsObj.Get());
    Item->SetParamNum(aParamNum);
    Item->SetByteIndex(aByteIndex);
    Item->SetBitIndex(aBitIndex);
    Item->SetUsedOn(aUsedOn);
    Item->SetEnabled(aEnabled);
    Item->SetCaptionName(aCaptionName);
    // Marks the item valid without checking that the table has a row for its parameter number.
    Item->SetValueOkValid(true);
}

TParameterNBitsItem* TParameterNBitsItems::AddNewItem(
    int32_t aParamNum, uint8_t aByteIndex, uint8_t aBitIndex, bool aUsedOn, bool aEnabled, const QString& aCaptionName)
{
    // The duplicate check runs first, so with dupError a known triple raises even while adding is
    // disabled.
    if (RefusedAsDuplicate(aParamNum, aByteIndex, aBitIndex) || !IsItemAddingEnabled())
        return nullptr;
    // The fields are written only after Add returns; code called during Add does not see the
    // parameter number, byte and bit yet.
    auto* item = dynamic_cast<TParameterNBitsItem*>(Add());
    if (item)
        WriteItem(item, aParamNum, aByteIndex, aBitIndex, aUsedOn, aEnabled, aCaptionName);
    return item;
}

TParameterNBitsItem* TParameterNBitsItems::InsertNewItem(int aIndex, int32_t aParamNum, uint8_t aByteIndex,
    uint8_t aBitIndex, bool aUsedOn, bool aEnabled, const QString& aCaptionName)
{
    if (RefusedAsDuplicate(aParamNum, aByteIndex, aBitIndex) || !IsItemAddingEnabled())
        return nullptr;
    auto* item = dynamic_cast<TParameterNBitsItem*>(Insert(aIndex));
    if (item)
        WriteItem(item, aParamNum, aByteIndex, aBitIndex, aUsedOn, aEnabled, aCaptionName);
    return item;
}

void TParameterNBitsItems::SetItemCountSize(int32_t Value)
{
    // The first callback drops the last item, the second appends one and returns whether that
    // worked.
    ResizeTo(
        Value, FItemMaxCount, [this] { Delete(Count() - 1); },
        [this] {
            // The enabled check is repeated for each item because Add does not make it. Duplicates
            // is not consulted here: appended items all start with the triple (-1, 0, 0) and need
            // their numbers set afterwards.
            auto* item = IsItemAddingEnabled() ? dynamic_cast<TParameterNBitsItem*>(Add()) : nullptr;
            if (item)
                item->SetParameterNItemsObj(FParameterNItemsObj.Get());
            return item != nullptr;
        });
}

TParameterNBitsItem* TParameterNBitsItems::FoundItemByByteAndBitIndex(
    int32_t aParamNum, uint8_t aByteIndex, uint8_t aBitIndex) const
{
    for (int i = 0; i < Count(); ++i) {
        TParameterNBitsItem* item = GetItem(i);
        if (item->GetParamNum() == aParamNum && item->GetByteIndex() == aByteIndex && item->GetBitIndex() == aBitIndex)
            return item;
    }
    return nullptr;
}

TParameterNBitsItem* TParameterNBitsItems::FoundItemByByteBitID(int32_t aByteBitID) const
{
    // IDs are computed afresh from the current OneParamBitWidth. They are distinct only if the
    // width covers the whole word: with width 8, parameter 2, byte 1, bit 0 and parameter 3, byte
    // 0, bit 0 both give 24, and the earlier item wins.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetByteBitID() == aByteBitID)
            return GetItem(i);
    return nullptr;
}

void TParameterNBitsItems::SetAllItemCheckedState(bool Value)
{
    ForEachItemInBracket([Value](TParameterNBitsItem* item) { item->SetChecked(Value); });
}

void TParameterNBitsItems::SetParameterNItemsObj(TParameterNItems* Value)
{
    FParameterNItemsObj.Reset(Value);
    // Each item holds its own weak reference, so changing the collection's alone would leave
    // existing items on the old table.
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SetParameterNItemsObj(Value);
}

// ---- notifications -------------------------------------------------------------------------------------

void TParameterNBitsItems::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TBaseItems::Notify(Item, Action);
    auto* item = dynamic_cast<TParameterNBitsItem*>(Item);
    // Every action other than cnAdded is reported as a deletion.
    if (Action == TCollectionNotification::cnAdded) {
        FEventLinks.Fire(&TParameterNBitsItemsEventLink::GetOnItemAdd, static_cast<TObject*>(this), item);
        CallEvent(OnItemAdd, this, item);
    } else {
        FEventLinks.Fire(&TParameterNBitsItemsEventLink::GetOnItemDel, static_cast<TObject*>(this), item);
        CallEvent(OnItemDel, this, item);
    }
}

void TParameterNBitsItems::Update(TCollectionItem* Item)
{
    // A null Item raises no item event and goes straight to the base.
    if (auto* item = dynamic_cast<TParameterNBitsItem*>(Item)) {
        FEventLinks.Fire(&TParameterNBitsItemsEventLink::GetOnItemChanged, static_cast<TObject*>(this), item);
        CallEvent(OnItemChanged, this, item);
    }
    TBaseItems::Update(Item);
}

void TParameterNBitsItems::DoBeginUpdate()
{
    FEventLinks.Fire(&TParameterNBitsItemsEventLink::GetOnBeginUpdate, static_cast<TObject*>(this));
    CallEvent(OnBeginUpdate, this);
}

void TParameterNBitsItems::DoEndUpdate()
{
    FEventLinks.Fire(&TParameterNBitsItemsEventLink::GetOnEndUpdate, static_cast<TObject*>(this));
    CallEvent(OnEndUpdate, this);
}

void TParameterNBitsItems::DoChanged()
{
    // Nothing is reported while an update is in progress.
    if (UpdateInProgress())
        return;
    FEventLinks.Fire(&TParameterNBitsItemsEventLink::GetOnChanged, static_cast<TObject*>(this));
    CallEvent(OnChanged, this);
}
