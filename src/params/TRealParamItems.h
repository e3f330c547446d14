#pragma once
// The device parameters of one parameter-item collection. The collection keeps it in step with its
// items: AddParamFromSubItem places an added or changed item in the device parameter of its number
// (creating that parameter for the first item), RemoveParamFromSubItem takes a leaving item out.
// Programming windows read and write device parameters by number through it and keep the transfer state
// of each.

#include "foundation/TBaseItems.h"
#include "params/TRealParamItem.h"

#include <functional>

class TBaseParamItem;

using TRealParamItemEvent = std::function<void(TObject* Sender, TRealParamItem* Item)>;

class TRealParamItems : public TBaseItems {
public:
    explicit TRealParamItems(TPersistent* AOwner);

    // A new device parameter at the end; null for a negative number or one already present.
    TRealParamItem* Add(int32_t aParamNumberID, TRParamType aParamType);
    // Add, then moved to Index.
    TRealParamItem* Insert(int Index, int32_t aParamNumberID, TRParamType aParamType);
    bool DeleteItem(int32_t aParamNumberID);
    TRealParamItem* GetItem(int Index) const { return static_cast<TRealParamItem*>(TBaseItems::GetItem(Index)); }
    TRealParamItem* FirstItem() const { return GetItem(0); }
    TRealParamItem* LastItem() const { return GetItem(Count() - 1); }
    bool MoveItem(int aIndex, int aNewItemIndex) { return MoveIndexTo(aIndex, aNewItemIndex); }
    int32_t GetLastParamNumberID() const { return FLastParamNumberID; }

    // The first device parameter with that number in collection order; null when none.
    TRealParamItem* GetItemByParamNumberID(int32_t aParamNumberID) const;
    bool ItemIsExist(int32_t aParamNumberID) const { return GetItemByParamNumberID(aParamNumberID) != nullptr; }
    // The parameter exists and has no filled slot.
    bool ItemIsEmpty(int32_t aParamNumberID) const;

    // Value or ValueInStr of that parameter; false when there is none.
    bool SetParameterValue(int32_t aParamNumberID, double aParameterValue);
    bool SetParameterValue(int32_t aParamNumberID, const QString& aParameterValue);

    // Places a parameter item in the device parameter of its number: a new device parameter is made for
    // the first item of a number (typed by the item: its value type, or for a digit segment its
    // RealParamTypeValue); an existing one takes the item when the item fits the type and its slot is
    // empty or holds this item already. False for null, an undefined segment, or an item that does not
    // fit.
    bool AddParamFromSubItem(TBaseParamItem* aParamSubItem);
    // Takes an item out of its device parameter's slot; with AutoDelEmptyItem a device parameter left
    // empty (and not inside an update) is deleted. False when the item is in no slot of its number.
    bool RemoveParamFromSubItem(TBaseParamItem* aParamSubItem);

    bool GetAutoDelEmptyItem() const { return FDelEmptyItemOn; }
    void SetAutoDelEmptyItem(bool Value) { FDelEmptyItemOn = Value; }

    // Transfer marks and states.
    bool DwnlUplCheckedParamNumberID(int32_t aParamNumberID, bool aDwnlUplSelected);
    // The number of parameters marked for transfer; -1 when none is.
    int GetDwnlUplSCount() const;
    void SetAllItemDwnlUplStatusState(TRealParamUploadDownloadState aDwnlUplStatusState, bool aOnlyDwnlUplSelected);
    void ClearAllItemDwnlUplStatusState(bool aOnlyDwnlUplSelected);
    int CountDwnlUplStatusStateItems(TRealParamUploadDownloadStates aWhichCount, bool aOnlyDwnlUplSelected) const;

    TNotifyEvent OnChanged;
    TNotifyEvent OnBeginUpdate;
    TNotifyEvent OnEndUpdate;
    TRealParamItemEvent OnItemChanged;
    TRealParamItemEvent OnItemAdd;
    TRealParamItemEvent OnItemDel;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void Update(TCollectionItem* Item) override;
    void DoBeginUpdate() override { CallEvent(OnBeginUpdate, this); }
    void DoEndUpdate() override { CallEvent(OnEndUpdate, this); }
    void DoChanged() override;

private:
    int32_t FLastParamNumberID = -1;
    bool FDelEmptyItemOn = false;
};
