#pragma once
// The collection of an older-model parameter holder: TParameterItem objects looked up by parameter number,
// per-number reads and writes for the HART engines, counts and bulk operations for the windows, observer
// links (TParameterHolderEventLinks) and events, and a time stamp of the last change.
//
// Every item's changes reach the collection through a hook it sets when the item joins. The collection
// keeps its time stamp on each of them; outside its own update bracket and the item's, it passes them on
// to the links' OnItemChanged and then to OnItemChanged. The outermost EndUpdate sends OnChanged.
//
// Lookups take the parameter number as an integer; a negative number or one no item carries gives -1,
// null, false, or the value the operation names.

#include "foundation/EventLinkList.h"
#include "params/TParameterHolderEventLinks.h"
#include "params/TParameterItem.h"
#include "platform/TCollection.h"
#include "platform/TUpdateCount.h"

#include <unordered_map>
#include <vector>

class TParameterItems : public TCollection {
public:
    // ItemClass must make TParameterItem objects.
    explicit TParameterItems(TPersistent* AOwner, TCollectionItemClass ItemClass = ItemClassOf<TParameterItem>);
    ~TParameterItems() override;

    TPersistent* GetOwner() const override { return FOwner; }

    // The item at Index, or null outside the collection.
    TParameterItem* GetItem(int Index) const;
    // Assigns Value into the item at Index; nothing outside the collection.
    void SetItem(int Index, TParameterItem* Value);
    // From another TParameterItems: in one update, clear and add a copy of each item.
    void Assign(TPersistent* Source) override;

    // The first item with that parameter number; -1 for none. Answered from an index of the numbers that is
    // rebuilt after items join, leave or are renumbered, so a load of thousands of items stays linear.
    int GetItemIndexByPID(int32_t Number) const;
    // An item's parameter number changed: the number index is rebuilt at the next look-up.
    void InvalidatePIDIndex() { FPIDIndexValid = false; }
    bool GetItemIsExist(int32_t Number) const { return GetItemIndexByPID(Number) >= 0; }
    TParameterItem* GetItemByPID(int32_t Number) const;

    // Per parameter number; the int forms give the item's index or -1.
    int GetPValue(int32_t Number, float& Value) const;
    int SetPValue(int32_t Number, float Value);
    int SetPStrValue(int32_t Number, const QString& Value);
    int SetPStatus(int32_t Number, const QString& Value);
    bool SetPCheckedState(int32_t Number, bool Value);
    bool GetPCheckedState(int32_t Number) const;
    bool GetPDwlUplCheckedState(int32_t Number) const;
    bool SetPDwlUplCheckedState(int32_t Number, bool Value);
    bool SetPChangedOK(int32_t Number);
    bool SetPChangedOKAndClearCheckedState(int32_t Number);
    // Digit access by selector (TParameterItem::SetValueATDigit); true when the item took the value.
    bool SetPValueATDigit(int32_t Number, int32_t Selector, float Value);
    // Value -1 when no item has the number.
    bool GetPValueATDigit(int32_t Number, int32_t Selector, int32_t& Value) const;
    int32_t GetPValueATDigitInteger(int32_t Number, int32_t Selector) const;
    // The item's value, 0 without an item.
    float GetPValueATDigitSingle(int32_t Number) const;
    // The item's text, empty without an item.
    QString GetPValueATString(int32_t Number) const;

    // Counts over used items, -1 for an empty collection.
    int GetParamCheckedNum() const;
    int GetParamChangedNum() const;
    int GetDownloadUploadCheckedNum() const;
    // Used items, and used items that are not read-only; 0 for an empty collection.
    int GetUsedParamNum() const;
    int GetNotReadOnlyItemNum() const;

    // A new item at the end, numbered IndexID_SetByUser by its index; fires the add notification.
    TParameterItem* Add();
    // Add with Used set.
    TParameterItem* AddUsed();
    // A new item moved to Index; fires the insert notification (not the add notification).
    TParameterItem* Insert(int Index);
    // Deletes the item at Index and fires the delete notification; nothing outside the collection.
    void Delete(int Index);

    // Over all items, in order.
    void ResetValueToDefault();
    void ResetValueToLastOkValue();
    void ValuesChangedOK();
    void AllCheckedStateClear();
    void AllValuesChangedOKAndClearCheckedState();
    void ClearAll_DownloadUploadCheckedState();
    void AllValuesChangedOKAndClearCheckedStateWhenDownloadUploadStateChecked();
    // Over used items.
    void ClearAllStatusStr();
    void ClearAllStatusIndex();
    void ClearAllStatusStrAndIndex();
    void CheckedAll();
    void UnCheckedAll();
    void CheckedAllNOTReadOnly();
    // Over used items with the checked mark.
    void ClearAllStatusStrWhenChecked();
    void ClearAllStatusIndexWhenChecked();
    void ClearAllStatusStrAndIndexWhenChecked();
    // Over used items, by group.
    void CheckedAllByGroups(const TParamSortedGroupTypeSet& Groups);
    void CheckedAllNotReadOnlyByGroups(const TParamSortedGroupTypeSet& Groups);
    void CheckAllDwlUplByGroups(const TParamSortedGroupTypeSet& Groups);
    void CheckAllDwnlUplNotReadOnlyByGroups(const TParamSortedGroupTypeSet& Groups);

    // Value exchange text: an unindented XML text with the root RootName holding Record_Number (the number
    // of all items) and Parameters_Data with a short Item for every used item that is not read-only. Returns
    // the number written; 0 and an empty text for an empty root name or collection or when no item
    // qualifies.
    int SaveParametersToXML_STR(QString& Text, const QString& RootName) const;
    // Reads a value exchange text with that root: counts every item that parses and whose number exists;
    // a used, writable one takes the value (by its own type) and is marked for download/upload.
    int LoadParametersFromXML_STR(const QString& Text, const QString& RootName);

    void BeginUpdate() override;
    void EndUpdate() override;
    bool UpdateInProgress() const { return FUpdate.Active(); }
    void RegisterLink(TParameterHolderEventLinks* Link) { FParameterHolderEventLinks.Register(Link); }
    void UnRegisterLink(TParameterHolderEventLinks* Link) { FParameterHolderEventLinks.Unregister(Link); }

    bool GetValid() const { return FValid; }
    void SetValidState(bool Value) { FValid = Value; }
    TTimeStampMode GetLastChangedTimeStampMode() const { return FTimeStampMode; }
    void SetLastChangedTimeStampMode(TTimeStampMode Value) { FTimeStampMode = Value; }
    TDateTime GetLastChangedTimeStamp() const { return FChangedTimeStamp; }

    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    void SetOnItemChanged(TParamItemsChangedEvent Value) { FOnItemChanged = std::move(Value); }
    void SetOnItemAdd(TParamItemsChangedEvent Value) { FOnAddItem = std::move(Value); }
    void SetOnItemInsert(TParamItemsChangedEvent Value) { FOnInsertItem = std::move(Value); }
    void SetOnItemDel(TParamItemDelEvent Value) { FOnDelItem = std::move(Value); }

protected:
    // Hooks an item's changes when it joins and unhooks them when it leaves.
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
    TParameterItem* NewItem(bool Used);
    void ItemSpecChanged(TParameterItem* Item, int32_t Index, bool ItemUpdateModeOn);
    void UpdateTimeStamp(const TParameterItem* Item);
    template <class Visit> void ForEachItem(Visit&& visit) const;
    template <class Visit> void ForEachUsedItem(Visit&& visit) const;
    template <class Pred> int CountUsed(Pred&& pred) const;

    TPersistent* FOwner;
    TUpdateCount FUpdate;
    TEventLinkList<TParameterHolderEventLinks> FParameterHolderEventLinks;
    TParamItemsChangedEvent FOnItemChanged;
    TParamItemsChangedEvent FOnAddItem;
    TParamItemsChangedEvent FOnInsertItem;
    TParamItemDelEvent FOnDelItem;
    TNotifyEvent FOnChanged;
    TDateTime FChangedTimeStamp = 0;
    bool FValid = false;
    TTimeStampMode FTimeStampMode = TTimeStampMode::tsm_All;
    void RebuildPIDIndex() const;

    // The number index: item index by parameter number, in FPIDDense (by number, -1 for none) when the
    // numbers are dense, else in FPIDIndex.
    mutable std::unordered_map<int32_t, int> FPIDIndex;
    mutable std::vector<int> FPIDDense;
    mutable bool FPIDIndexDense = false;
    mutable bool FPIDIndexValid = false;
};
