/*
 * Declares how a mask bit and its collection deal with a holder and with observers. An item
 * carries the description and the state marks of its bit but not the value, which it fetches
 * through its collection from the holder. Observers attach links to a single item or to the whole
 * collection, and the collection also has plain handler members. Duplicate bits are ruled out only
 * by AddNewItem and InsertNewItem, not by plain adding or by changing an index.
 */
#pragma once
// One bit of an error mask (caption, hint text, error class, used / enabled / read-only flags, modified and
// downloaded marks) and the collection of them that an error-mask holder owns. A bit's Value reads and
// writes the holder's mask.

#include "foundation/EventLinkList.h"
#include "foundation/TCountLimitedItems.h"
#include "params/TBaseItemEventLink.h"
#include "platform/Events.h"

class TBaseDevErrorMasksHolder;
class TErrorMasksBitsItem;
#include "foundation/BaseTableTypes.h"

// Observer of one bit: before-destroy, change, update bracket, enabled, valid and value changes.
class TErrorMasksBitsItemEventLink : public TBaseItemEventLink {
public:
    explicit TErrorMasksBitsItemEventLink(TPersistent* AOwner = nullptr)
        : TBaseItemEventLink(AOwner)
    {
    }
};

using TErrorMasksBitsItemEvent = std::function<void(TObject* Sender, TErrorMasksBitsItem* Item)>;

// Observer of the bit collection.
class TErrorMasksBitsItemsEventLink : public TBaseEventLink {
public:
    explicit TErrorMasksBitsItemsEventLink(TPersistent* AOwner = nullptr)
        : TBaseEventLink(AOwner)
    {
    }
    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEndUpdate;
    // The collection names these getters in its calls to FEventLinks.Fire to choose which event to
    // raise.
    TErrorMasksBitsItemEvent GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TErrorMasksBitsItemEvent Value) { FOnItemChanged = std::move(Value); }
    TErrorMasksBitsItemEvent GetOnItemAdd() const { return FOnItemAdd; }
    void SetOnItemAdd(TErrorMasksBitsItemEvent Value) { FOnItemAdd = std::move(Value); }
    TErrorMasksBitsItemEvent GetOnItemDel() const { return FOnItemDel; }
    void SetOnItemDel(TErrorMasksBitsItemEvent Value) { FOnItemDel = std::move(Value); }

private:
    TErrorMasksBitsItemEvent FOnItemChanged;
    TErrorMasksBitsItemEvent FOnItemAdd;
    TErrorMasksBitsItemEvent FOnItemDel;
};

// The byte and bit index address the bit within the holder's mask. An item outside a bit
// collection has no holder, so its value reads false and cannot be set.
class TErrorMasksBitsItem : public TBaseItem, public TWeakReferable {
public:
    bool GetUsedOn() const { return FUsedOn; }
    void SetUsedOn(bool Value) { Store(FUsedOn, Value); }
    bool GetEnabled() const { return FEnabled; }
    // Not a plain Store like its neighbours, because it also has to fire the enabled-state event.
    void SetEnabled(bool Value);
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { Store(FReadOnly, Value); }
    uint8_t GetByteIndex() const { return FByteIndex; }
    // Points the item at another bit of the holder from then on; no duplicate check is made here.
    void SetByteIndex(uint8_t Value) { Store(FByteIndex, Value); }
    uint8_t GetBitIndex() const { return FBitIndex; }
    void SetBitIndex(uint8_t Value) { Store(FBitIndex, Value); }
    const QString& GetCaptionName() const { return FCaptionName; }
    void SetCaptionName(const QString& Value) { Store(FCaptionName, Value); }
    const QString& GetTrueStrValue() const { return FTrueValueStr; }
    // Used both ways: returned for a set bit and matched when a text is written back.
    void SetTrueStrValue(const QString& Value) { Store(FTrueValueStr, Value); }
    const QString& GetFalseStrValue() const { return FFalseValueStr; }
    void SetFalseStrValue(const QString& Value) { Store(FFalseValueStr, Value); }
    bool GetModified() const { return FModified; }
    // SetValue turns this on after an accepted write; writing the old value back does not turn it
    // off.
    void SetModified(bool Value) { Store(FModified, Value); }
    bool GetDownloadedOk() const { return FDownloadedOk; }
    // SetValue only ever clears this mark; turning it on is left to callers of this setter.
    void SetDownloadedOk(bool Value) { Store(FDownloadedOk, Value); }
    int32_t GetErrorClassID() const { return FErrorClassID; }
    void SetErrorClassID(int32_t Value) { Store(FErrorClassID, Value); }
    const QString& GetCommentHintInfo() const { return FCommentHintInfoStr; }
    void SetCommentHintInfo(const QString& Value) { Store(FCommentHintInfoStr, Value); }

    // Byte 2, bit 3 gives 19. The number is unique only while bit indices stay within 0 to 7: byte
    // 1, bit 8 gives 16, as byte 2, bit 0 does.
    int32_t GetByteBitID() const { return 8 * FByteIndex + FBitIndex; }
    // Null when the item is in no collection or in one of another type, or when its collection has
    // no holder.
    TBaseDevErrorMasksHolder* GetErrorMasksHolderObj() const;

    // The holder's bit; false without a holder.
    bool GetValue() const;
    // Writes the holder's bit; a change marks the bit modified and not downloaded.
    void SetValue(bool Value);
    // Read from the holder by the same indices as the value; false also when the holder refuses
    // them.
    bool GetSavedValue() const;
    void SetSavedValue(bool Value);
    QString GetValueInStr() const { return GetValue() ? FTrueValueStr : FFalseValueStr; }
    void SetValueInStr(const QString& Value);
    QString GetSavedValueInStr() const { return GetSavedValue() ? FTrueValueStr : FFalseValueStr; }
    void SetSavedValueInStr(const QString& Value);

    void RegisterLink(TErrorMasksBitsItemEventLink* Link) { FEventLinkList.Register(Link); }
    void UnRegisterLink(TErrorMasksBitsItemEventLink* Link) { FEventLinkList.Unregister(Link); }

    void Changed(bool AllItems) override;
    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;
    void DoDestroy() override;
    void ValueChanged() override;
    void ValidChanged() override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;

private:
    TEventLinkList<TErrorMasksBitsItemEventLink> FEventLinkList;
    bool FUsedOn = true;
    bool FEnabled = true;
    bool FReadOnly = false;
    uint8_t FByteIndex = 0;
    uint8_t FBitIndex = 0;
    QString FCaptionName;
    QString FTrueValueStr = QStringLiteral("true");
    QString FFalseValueStr = QStringLiteral("false");
    bool FModified = false;
    bool FDownloadedOk = false;
    int32_t FErrorClassID = -1;
    QString FCommentHintInfoStr;
};

// The holder is kept as a plain pointer that this class does not delete. The count limits and the
// adding lock come with the base class.
class TErrorMasksBitsItems : public TCountLimitedItems<TErrorMasksBitsItem> {
public:
    explicit TErrorMasksBitsItems(TPersistent* AOwner);

    TErrorMasksBitsItem* GetItem(int Index) const;
    TErrorMasksBitsItem* FirstItem() const { return Count() ? GetItem(0) : nullptr; }
    TErrorMasksBitsItem* LastItem() const { return Count() ? GetItem(Count() - 1) : nullptr; }
    TBaseDevErrorMasksHolder* GetErrorMasksHolderObj() const { return FErrorMasksHolderObj; }
    // For a collection whose owner is not itself the holder; it redirects the reads and writes of
    // all its bits at once.
    void SetErrorMasksHolderObj(TBaseDevErrorMasksHolder* Value) { FErrorMasksHolderObj = Value; }

    // Cuts the collection from its end (past the minimum) or grows it with Add.
    void SetItemCountSize(int32_t Value) override;

    // A bit already present is refused (null) unless duplicates are accepted; with dupError the refusal
    // raises EListError.
    TErrorMasksBitsItem* AddNewItem(uint8_t ByteIndex, uint8_t BitIndex, bool UsedOn, bool Enabled,
        const QString& CaptionName, const QString& CommentHintInfo, int32_t ErrorClassID);
    // Follows the same duplicate rule as AddNewItem; Index is where the new item goes.
    TErrorMasksBitsItem* InsertNewItem(int Index, uint8_t ByteIndex, uint8_t BitIndex, bool UsedOn, bool Enabled,
        const QString& CaptionName, const QString& CommentHintInfo, int32_t ErrorClassID);

    TErrorMasksBitsItem* FoundItemByByteAndBitIndex(uint8_t ByteIndex, uint8_t BitIndex) const;
    // Compares the combined number from GetByteBitID, so the item earliest in the collection wins
    // when two share it.
    TErrorMasksBitsItem* FoundItemByByteBitID(int32_t ByteBitID) const;

    // From another bit collection: its items (also from a locked collection), then its maximum, minimum,
    // adding flag and duplicates mode.
    void Assign(TPersistent* Source) override;

    void RegisterLink(TErrorMasksBitsItemsEventLink* Link) { FEventLinks.Register(Link); }
    void UnRegisterLink(TErrorMasksBitsItemsEventLink* Link) { FEventLinks.Unregister(Link); }
    // These single handlers run after the links and get the same arguments; Assign does not copy
    // them.
    TErrorMasksBitsItemEvent OnItemChanged;
    TErrorMasksBitsItemEvent OnItemAdd;
    TErrorMasksBitsItemEvent OnItemDel;
    TNotifyEvent OnBeginUpdate;
    TNotifyEvent OnEndUpdate;
    TNotifyEvent OnChanged;

protected:
    void Update(TCollectionItem* Item) override;
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void DoChanged() override;

private:
    // Returns Item, or null when given null, so the callers need no test of their own for a
    // refused Add or Insert.
    TErrorMasksBitsItem* FillNewItem(TErrorMasksBitsItem* Item, uint8_t ByteIndex, uint8_t BitIndex, bool UsedOn,
        bool Enabled, const QString& CaptionName, const QString& CommentHintInfo, int32_t ErrorClassID);
    // True tells the caller to return null without adding; with dupError a duplicate throws
    // instead.
    bool RefuseDuplicate(uint8_t ByteIndex, uint8_t BitIndex) const;

    TEventLinkList<TErrorMasksBitsItemsEventLink> FEventLinks;
    // While this is null, every bit in the collection reads false and ignores writes.
    TBaseDevErrorMasksHolder* FErrorMasksHolderObj = nullptr;
};
