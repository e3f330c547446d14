/*
 * Connects bit items to the mask of their holder and keeps the collection of such items. An item
 * stores no bit value: reads and writes go from the item through its collection to the holder,
 * addressed by byte and bit index, and without a holder reads give false and writes do nothing. A
 * write the holder accepts sets the modified mark and tells the observers. The collection reports
 * its own events to the registered links first, then to its handler members.
 */
#include "controls/TErrorMasksBitsItem.h"

#include "controls/DevErrorMasksHolder.h"
#include "platform/SysUtils.h"

// Sets the same defaults as the field initialisers in the class, so a changed default has to be
// changed in both places.
void TErrorMasksBitsItem::Init()
{
    TBaseItem::Init();
    FUsedOn = true;
    FEnabled = true;
    FReadOnly = false;
    FByteIndex = 0;
    FBitIndex = 0;
    FTrueValueStr = QStringLiteral("true");
    FFalseValueStr = QStringLiteral("false");
    FModified = false;
    FDownloadedOk = false;
    FErrorClassID = -1;
}

void TErrorMasksBitsItem::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    Changed(false);
    // Fired even inside an update bracket, where Changed keeps its own event back.
    FEventLinkList.Fire(&TErrorMasksBitsItemEventLink::GetOnEnabledStateChanged, static_cast<TObject*>(this));
}

TBaseDevErrorMasksHolder* TErrorMasksBitsItem::GetErrorMasksHolderObj() const
{
    auto* items = dynamic_cast<TErrorMasksBitsItems*>(GetCollection());
    return items ? items->GetErrorMasksHolderObj() : nullptr;
}

bool TErrorMasksBitsItem::GetValue() const
{
    bool bit = false;
    const TBaseDevErrorMasksHolder* holder = GetErrorMasksHolderObj();
    // The holder reports success and delivers the bit separately; both must be true, so an index
    // the holder refuses reads as a clear bit.
    return holder && holder->GetValue(FByteIndex, FBitIndex, bit) && bit;
}

void TErrorMasksBitsItem::SetValue(bool Value)
{
    TBaseDevErrorMasksHolder* holder = GetErrorMasksHolderObj();
    // A bit that already has the value is left alone, marks included. Since a refused index reads
    // as false, writing false there ends here as well.
    if (!holder || Value == GetValue())
        return;
    BeginUpdate();
    // Cleared before the holder is asked, so the mark is gone even if the holder refuses the
    // write.
    FDownloadedOk = false;
    if (holder->SetValue(FByteIndex, FBitIndex, Value)) {
        SetModified(true);
        ValueChanged();
    }
    EndUpdate();
}

bool TErrorMasksBitsItem::GetSavedValue() const
{
    bool bit = false;
    const TBaseDevErrorMasksHolder* holder = GetErrorMasksHolderObj();
    return holder && holder->GetSavedValue(FByteIndex, FBitIndex, bit) && bit;
}

// A changed saved bit raises Changed, not ValueChanged, and leaves the modified and downloaded
// marks alone.
void TErrorMasksBitsItem::SetSavedValue(bool Value)
{
    TBaseDevErrorMasksHolder* holder = GetErrorMasksHolderObj();
    if (!holder || Value == GetSavedValue())
        return;
    BeginUpdate();
    if (holder->SetSavedValue(FByteIndex, FBitIndex, Value))
        Changed(false);
    EndUpdate();
}

// The match is exact: with the default texts, "True" is ignored. If both texts are the same, true
// wins.
void TErrorMasksBitsItem::SetValueInStr(const QString& Value)
{
    if (Value == FTrueValueStr)
        SetValue(true);
    else if (Value == FFalseValueStr)
        SetValue(false);
}

void TErrorMasksBitsItem::SetSavedValueInStr(const QString& Value)
{
    if (Value == FTrueValueStr)
        SetSavedValue(true);
    else if (Value == FFalseValueStr)
        SetSavedValue(false);
}

void TErrorMasksBitsItem::Changed(bool AllItems)
{
    TBaseItem::Changed(AllItems);
    if (!UpdateInProgress())
        FEventLinkList.Fire(&TErrorMasksBitsItemEventLink::GetOnChanged, static_cast<TObject*>(this));
}

// Unlike Changed, this is not held back during an update, so the notice from SetValue goes out
// inside its own bracket.
void TErrorMasksBitsItem::ValueChanged()
{
    FEventLinkList.Fire(&TErrorMasksBitsItemEventLink::GetOnValueChanged, static_cast<TObject*>(this));
    TBaseItem::ValueChanged();
}

void TErrorMasksBitsItem::ValidChanged()
{
    FEventLinkList.Fire(&TErrorMasksBitsItemEventLink::GetOnValidChanged, static_cast<TObject*>(this));
    TBaseItem::ValidChanged();
}

// Observers are told first, before the base class starts its part of the teardown, so they can
// still read the item.
void TErrorMasksBitsItem::DoDestroy()
{
    FEventLinkList.Fire(&TErrorMasksBitsItemEventLink::GetOnBeforeDestroy, static_cast<TObject*>(this));
    TBaseItem::DoDestroy();
}

void TErrorMasksBitsItem::DoBeginUpdate()
{
    FEventLinkList.Fire(&TErrorMasksBitsItemEventLink::GetOnBeginUpdate, static_cast<TObject*>(this));
}

void TErrorMasksBitsItem::DoEndUpdate()
{
    FEventLinkList.Fire(&TErrorMasksBitsItemEventLink::GetOnEndUpdate, static_cast<TObject*>(this));
}

// The bit itself is not copied, as it belongs to the holder: Dest takes over the indices and from
// then on reads that bit in the holder of its own collection. Links stay with their item. The
// fields are written directly so that a single Changed at the end covers them all.
void TErrorMasksBitsItem::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TErrorMasksBitsItem*>(Dest)) {
        dest->FUsedOn = FUsedOn;
        dest->FEnabled = FEnabled;
        dest->FReadOnly = FReadOnly;
        dest->FByteIndex = FByteIndex;
        dest->FBitIndex = FBitIndex;
        dest->FCaptionName = FCaptionName;
        dest->FTrueValueStr = FTrueValueStr;
        dest->FFalseValueStr = FFalseValueStr;
        dest->FModified = FModified;
        dest->FDownloadedOk = FDownloadedOk;
        dest->FErrorClassID = FErrorClassID;
        dest->FCommentHintInfoStr = FCommentHintInfoStr;
        dest->Changed(false);
        return;
    }
    TBaseItem::AssignTo(Dest);
}

// An owner that is a holder is taken as the holder; with another owner the pointer stays null
// until SetErrorMasksHolderObj is called.
TErrorMasksBitsItems::TErrorMasksBitsItems(TPersistent* AOwner)
    : TCountLimitedItems(AOwner)
    , FErrorMasksHolderObj(dynamic_cast<TBaseDevErrorMasksHolder*>(AOwner))
{
}

TErrorMasksBitsItem* TErrorMasksBitsItems::GetItem(int Index) const
{
    return Index >= 0 && Index < Count() ? static_cast<TErrorMasksBitsItem*>(TBaseItems::GetItem(Index)) : nullptr;
}

// The second callback tells ResizeTo whether Add produced an item, so a refused one can be
// noticed.
void TErrorMasksBitsItems::SetItemCountSize(int32_t Value)
{
    ResizeTo(
        Value, FItemMaxCount, [this] { TBaseItems::Delete(Count() - 1); }, [this] { return Add() != nullptr; });
}

bool TErrorMasksBitsItems::RefuseDuplicate(uint8_t ByteIndex, uint8_t BitIndex) const
{
    if (FDuplicates == TDuplicates::dupAccept || !FoundItemByByteAndBitIndex(ByteIndex, BitIndex))
        return false;
    if (FDuplicates == TDuplicates::dupError)
        throw EListError(Format(QStringLiteral("List does not allow duplicates item ($0%x)"), { 0 }));
    return true;
}

TErrorMasksBitsItem* TErrorMasksBitsItems::FillNewItem(TErrorMasksBitsItem* Item, uint8_t ByteIndex, uint8_t BitIndex,
    bool UsedOn, bool Enabled, const QString& CaptionName, const QString& CommentHintInfo, int32_t ErrorClassID)
{
    // Add and Insert can refuse and give null, which is passed on to the caller.
    if (!Item)
        return nullptr;
    // The item is already in the collection here; the bracket keeps its change event back while
    // the fields are only half set.
    Item->BeginUpdate();
    Item->SetByteIndex(ByteIndex);
    Item->SetBitIndex(BitIndex);
    Item->SetUsedOn(UsedOn);
    Item->SetEnabled(Enabled);
    Item->SetCaptionName(CaptionName);
    Item->SetValueOkValid(true);
    Item->SetErrorClassID(ErrorClassID);
    Item->SetCommentHintInfo(CommentHintInfo);
    Item->EndUpdate();
    return Item;
}

TErrorMasksBitsItem* TErrorMasksBitsItems::AddNewItem(uint8_t ByteIndex, uint8_t BitIndex, bool UsedOn, bool Enabled,
    const QString& CaptionName, const QString& CommentHintInfo, int32_t ErrorClassID)
{
    // Checked before Add, because a new item starts as byte 0, bit 0 and would itself count as a
    // match for that bit.
    if (RefuseDuplicate(ByteIndex, BitIndex))
        return nullptr;
    return FillNewItem(Add(), ByteIndex, BitIndex, UsedOn, Enabled, CaptionName, CommentHintInfo, ErrorClassID);
}

TErrorMasksBitsItem* TErrorMasksBitsItems::InsertNewItem(int Index, uint8_t ByteIndex, uint8_t BitIndex, bool UsedOn,
    bool Enabled, const QString& CaptionName, const QString& CommentHintInfo, int32_t ErrorClassID)
{
    if (RefuseDuplicate(ByteIndex, BitIndex))
        return nullptr;
    return FillNewItem(Insert(Index), ByteIndex, BitIndex, UsedOn, Enabled, CaptionName, CommentHintInfo, ErrorClassID);
}

// A linear search; where duplicates are accepted, the item earliest in the collection is returned.
TErrorMasksBitsItem* TErrorMasksBitsItems::FoundItemByByteAndBitIndex(uint8_t ByteIndex, uint8_t BitIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetByteIndex() == ByteIndex && GetItem(i)->GetBitIndex() == BitIndex)
            return GetItem(i);
    return nullptr;
}

TErrorMasksBitsItem* TErrorMasksBitsItems::FoundItemByByteBitID(int32_t ByteBitID) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetByteBitID() == ByteBitID)
            return GetItem(i);
    return nullptr;
}

// The items go in first, past the source's limits and adding lock, which are copied afterwards: a copy
// of a locked collection (every fixed-bit holder locks its own) is a full copy.
void TErrorMasksBitsItems::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TErrorMasksBitsItems*>(Source);
    if (!source) {
        TCountLimitedItems::Assign(Source);
        return;
    }
    // This collection keeps its own holder, links and handlers, so the copied bits read and write
    // its holder, not that of the source.
    BeginUpdate();
    Clear();
    for (int i = 0; i < source->Count(); ++i)
        static_cast<TErrorMasksBitsItem*>(TBaseItems::Add())->Assign(source->GetItem(i));
    FItemMaxCount = source->FItemMaxCount;
    FItemMinCount = source->FItemMinCount;
    FItemAddingEnabled = source->FItemAddingEnabled;
    FDuplicates = source->FDuplicates;
    EndUpdate();
}

void TErrorMasksBitsItems::Update(TCollectionItem* Item)
{
    TBaseItems::Update(Item);
    // A null Item, or one of another type, fires no item event.
    if (auto* item = dynamic_cast<TErrorMasksBitsItem*>(Item)) {
        FEventLinks.Fire(&TErrorMasksBitsItemsEventLink::GetOnItemChanged, static_cast<TObject*>(this), item);
        CallEvent(OnItemChanged, this, item);
    }
}

void TErrorMasksBitsItems::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TBaseItems::Notify(Item, Action);
    auto* item = dynamic_cast<TErrorMasksBitsItem*>(Item);
    if (Action == TCollectionNotification::cnAdded) {
        FEventLinks.Fire(&TErrorMasksBitsItemsEventLink::GetOnItemAdd, static_cast<TObject*>(this), item);
        CallEvent(OnItemAdd, this, item);
    } else {
        // Every action other than cnAdded is reported as a removal.
        FEventLinks.Fire(&TErrorMasksBitsItemsEventLink::GetOnItemDel, static_cast<TObject*>(this), item);
        CallEvent(OnItemDel, this, item);
    }
}

void TErrorMasksBitsItems::DoBeginUpdate()
{
    FEventLinks.Fire(&TErrorMasksBitsItemsEventLink::GetOnBeginUpdate, static_cast<TObject*>(this));
    CallEvent(OnBeginUpdate, this);
}

void TErrorMasksBitsItems::DoEndUpdate()
{
    FEventLinks.Fire(&TErrorMasksBitsItemsEventLink::GetOnEndUpdate, static_cast<TObject*>(this));
    CallEvent(OnEndUpdate, this);
}

void TErrorMasksBitsItems::DoChanged()
{
    if (UpdateInProgress())
        return;
    FEventLinks.Fire(&TErrorMasksBitsItemsEventLink::GetOnChanged, static_cast<TObject*>(this));
    CallEvent(OnChanged, this);
}
