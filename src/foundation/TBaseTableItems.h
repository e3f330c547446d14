#pragma once
// The rows of a device table, with size limits, bulk operations, notifications to observers and a table
// check. Subclasses give the row class and implement InitNewItem and CheckItemPair.
//
// Notifications go first to every registered TBaseTableEventLinks in registration order, then to the
// table's own event of the same kind, each only when set:
// - OnChanged: a change outside a bracket, or the end of an outermost bracket that saw one (after the
//   automatic check, when that is on);
// - OnBeginUpdate / OnEndUpdate: every outermost bracket;
// - OnEnabledStateChanged: Enabled changed;
// - OnItemChanged: a row changed (also inside brackets);
// - OnItemAdd: a row was added or inserted; OnItemDel: a row is leaving the table (still whole);
// - OnItemSelected: a row's Selected changed.
// Every change, addition and removal also marks the table Modified.
//
// Construction: new TSubTable(owner) (the owner is normally the table holder, which frees the table).
// Lists that show a table without owning it hold it weakly (TWeakRef) and find it gone once it is freed.

#include "foundation/BaseTableTypes.h"
#include "foundation/EventLinkList.h"
#include "foundation/TBaseTableAutoTableCheckSettings.h"
#include "foundation/TBaseTableEventLinks.h"
#include "foundation/TBaseTableItem.h"
#include "foundation/TMyOwnedCollection.h"
#include "foundation/WeakRef.h"
#include "platform/TDateTime.h"

#include <memory>

class TBaseTableItems : public TMyOwnedCollection, public TWeakReferable {
public:
    // ItemClass must make TBaseTableItem objects.
    TBaseTableItems(TPersistent* AOwner, TCollectionItemClass ItemClass);
    ~TBaseTableItems() override;

    TBaseTableItem* GetItem(int Index) const;
    void SetItem(int Index, TBaseTableItem* Value) { TMyOwnedCollection::SetItem(Index, Value); }
    TBaseTableItem* FirstItem() const { return GetItem(0); }
    TBaseTableItem* LastItem() const { return GetItem(Count() - 1); }

    // Size limits. Max: -1 none, 0 the table is always full, above 0 the largest row count. Min: above 0
    // the row count below which rows cannot be deleted.
    int32_t GetTableSize() const { return Count(); }
    // Cuts or grows the table to Value rows (see the .cpp for the limits that apply).
    void SetTableSize(int32_t Value);
    int32_t GetTableMaxSize() const { return FTableMaxSize; }
    void SetTableMaxSize(int32_t Value);
    int32_t GetTableMinSize() const { return FTableMinSize; }
    void SetTableMinSize(int32_t Value);
    int32_t GetSavedTableSize() const { return FSavedTableSize; }
    void SetSavedTableSize(int32_t Value);
    bool TableIsFull() const;
    // At the minimum size, or with no minimum and no rows.
    bool TableIsEmpty() const;
    bool TableIsReallyEmpty() const { return Count() == 0; }
    bool TableIsMinimalSize() const;
    // Every row holds a valid value; an empty table counts as the check settings' EmptyTableIsValid says.
    bool GetValid() const;

    // A new last row with the table's auto-unit flag, unit-code table and the row number Count; null when
    // the table is full.
    TBaseTableItem* Add();
    // Adds a copy of aOtherItem; false for null or a full table.
    bool AddFromOtherItem(TBaseTableItem* aOtherItem);
    // A new row at Index; no size limit and no row number apply.
    TBaseTableItem* Insert(int Index);
    // Deletes the row at Index; false at the minimum size or for an index outside the table.
    bool Delete(int Index);
    bool DelItem(int Index) { return Delete(Index); }

    // Bulk operations, each in one update bracket.
    void DelAllItems();
    void DelAllSelectedItems();
    void DelEmptyItems();
    void ClearAllSelectedItemsValue();
    void ClearAllItemsValue();
    void ReNumbering();
    void SelectAll();
    void DeSelectAll();
    void SelectInvert();
    void CheckedAll();
    void UnCheckedAll();
    void CheckedInvert();

    // Moves the row StepUp places towards the start (stopping at the first place) or StepDown places
    // towards the end (stopping at the last). Nothing for a null row or 0 steps. The number forms find
    // the row by its row number first.
    void MoveItemUp(TBaseTableItem* WhichItem, int StepUp);
    void MoveItemUp(int ItemNoIndex, int StepUp) { MoveItemUp(FoundItem(ItemNoIndex), StepUp); }
    void MoveItemDown(TBaseTableItem* WhichItem, int StepDown);
    void MoveItemDown(int ItemNoIndex, int StepDown) { MoveItemDown(FoundItem(ItemNoIndex), StepDown); }
    // The first row with that row number, or null.
    TBaseTableItem* FoundItem(int ItemNoIndex) const;

    int GetDownloadedItemNum() const;
    int GetDownloadedOkItemNum() const;
    int GetCheckedItemNum() const;
    int ValidItemCount() const;

    bool GetAutoUnitDimByUnitCode() const { return FAutoUnitByUnitCodeOn; }
    void SetAutoUnitDimByUnitCode(bool Value);
    bool GetAutoRemoveEmptyItemsBeforeCheck() const { return FAutoRemoveEmptyItemsBeforeCheck; }
    void SetAutoRemoveEmptyItemsBeforeCheck(bool Value) { FAutoRemoveEmptyItemsBeforeCheck = Value; }
    TDuplicates GetDuplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    // The unit-code table given to every row (not owned; null once freed).
    TCustomUnitCodeTableComp* GetUnitCodeTableComp() const { return FUnitCodeToUnitStrConverter.Get(); }
    void SetUnitCodeTableComp(TCustomUnitCodeTableComp* Value);

    bool GetEnabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    // False for an empty table.
    bool GetModified() const { return FModified && Count() > 0; }
    void SetModified(bool Value) { FModified = Value; }
    TDateTime GetLastChanged() const { return FChangedTimeStamp; }
    TDateTime GetLastValuesChanged() const { return FValueChangedTimeStamp; }

    void RegisterLink(TBaseTableEventLinks* Link) { FEventLinks.Register(Link); }
    void UnRegisterLink(TBaseTableEventLinks* Link) { FEventLinks.Unregister(Link); }

    // From another table: in one bracket, its settings, limits, states and a copy of every row; the table
    // is then Modified. Other sources as TMyCollection.
    void Assign(TPersistent* Source) override;

    // Whether two rows differ: the base compares row numbers; one row missing differs, both missing do not.
    virtual bool ItemsDiffer(TBaseTableItem* ItemA, TBaseTableItem* ItemB);
    // Equal sizes and no differing pair of rows at the same index; false when a table is missing.
    virtual bool TablesCompareIsOk(TBaseTableItems* aATableItems, TBaseTableItems* aBTableItems);
    bool TablesCompareIsOk(TBaseTableItems* aBTableItems) { return TablesCompareIsOk(this, aBTableItems); }
    // Against a saved copy of the table, which this model never holds: false.
    bool TablesCompareIsOk() { return false; }

    virtual bool GetTableItemsValidState();
    virtual bool GetTableItemsChangedState();
    virtual bool GetTableItemsInsecureState();
    // SetValueToSaved on every row in one bracket; true when any row did something.
    virtual bool SetTableAllItemsValueToSaved();
    // SetValueOkSaved on every row, then the saved size is the row count; true when any row did something.
    virtual bool SetTableAllItemsValueOkSaved();

    // Checks the table (see the .cpp); aTableError is in and out. When the check fails and
    // SelectFirstWrongItem is set, the first wrong row becomes the only selected one.
    virtual bool TableCheckIsOk(TTableCheckError& aTableError, bool SelectFirstWrongItem);
    bool TableCheckIsOk(bool SelectFirstWrongItem);
    int32_t GetTableCheckErrorCode() const { return FTableCheckErrorCode; }
    TTableCheckError GetTableCheckError() const { return FTableCheckError; }
    TBaseTableAutoTableCheckSettings* GetAutoTableCheckSettings() const { return FAutoTableCheckSettings.get(); }

    // A row's Selected changed (called by the row).
    virtual void DoItemSelected(TBaseTableItem* Item);

    const TBaseTableItemChangedEvent& GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TBaseTableItemChangedEvent Value) { FOnItemChanged = std::move(Value); }
    const TBaseTableItemChangedEvent& GetOnItemAdd() const { return FOnAddItem; }
    void SetOnItemAdd(TBaseTableItemChangedEvent Value) { FOnAddItem = std::move(Value); }
    const TBaseTableItemDelEvent& GetOnItemDel() const { return FOnDelItem; }
    void SetOnItemDel(TBaseTableItemDelEvent Value) { FOnDelItem = std::move(Value); }
    const TBaseTableItemSelectedEvent& GetOnItemSelected() const { return FOnSelectedItem; }
    void SetOnItemSelected(TBaseTableItemSelectedEvent Value) { FOnSelectedItem = std::move(Value); }
    const TNotifyEvent& GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    const TNotifyEvent& GetOnBeginUpdate() const { return FOnBeginUpdate; }
    void SetOnBeginUpdate(TNotifyEvent Value) { FOnBeginUpdate = std::move(Value); }
    const TNotifyEvent& GetOnEndUpdate() const { return FOnEndUpdate; }
    void SetOnEndUpdate(TNotifyEvent Value) { FOnEndUpdate = std::move(Value); }
    const TNotifyEvent& GetOnEnabledStateChanged() const { return FOnEnabledChanged; }
    void SetOnEnabledStateChanged(TNotifyEvent Value) { FOnEnabledChanged = std::move(Value); }
    const TBaseTableCheckTableIsOkBeforeEvent& GetOnCheckTableBeforeSelfCheck() const
    {
        return FOnTableCheckIsOkBeforeSelfCheck;
    }
    void SetOnCheckTableBeforeSelfCheck(TBaseTableCheckTableIsOkBeforeEvent Value)
    {
        FOnTableCheckIsOkBeforeSelfCheck = std::move(Value);
    }
    const TBaseTableCheckTableIsOkEvent& GetOnCheckTableAfterSelfCheck() const { return FOnTableCheckIsOk; }
    void SetOnCheckTableAfterSelfCheck(TBaseTableCheckTableIsOkEvent Value) { FOnTableCheckIsOk = std::move(Value); }

protected:
    // Prepares a row that SetTableSize added (unit texts and codes from the table's); false stops growing.
    virtual bool InitNewItem(TBaseTableItem* Item) = 0;
    // Checks a row against the next one (NextItem null: the row alone). 0 means fine; the codes the
    // check understands are listed in the .cpp.
    virtual int32_t CheckItemPair(TBaseTableItem* Item, TBaseTableItem* NextItem) = 0;

    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void Update(TCollectionItem* Item) override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void DoChanged() override;

    // Result of the last check; a subclass's CheckItemPair may set the code it wants shown with
    // tce_TableIsWrongShowErrorCode.
    int32_t FTableCheckErrorCode = 0;
    TTableCheckError FTableCheckError = TTableCheckError::tce_NoError;
    bool FTableItemsValidState = true;
    bool FTableItemsChangedState = false;
    bool FTableItemsInsecureState = false;

private:
    template <class Visit> void ForEachRowInBracket(Visit&& visit);
    template <class Keep> void DeleteRowsInBracket(Keep&& keep);
    int CountRows(bool (*test)(const TBaseTableItem*)) const;
    void ChangeCount();
    bool CheckPairs(TTableCheckError& Error, TBaseTableItem*& WrongItem);
    void SelectOnly(TBaseTableItem* Item);

    TEventLinkList<TBaseTableEventLinks> FEventLinks;
    int32_t FTableMaxSize = -1;
    int32_t FTableMinSize = 0;
    int32_t FSavedTableSize = 0;
    TDateTime FChangedTimeStamp = 0;
    TDateTime FValueChangedTimeStamp = 0;
    bool FEnabled = true;
    bool FModified = false;
    bool FAutoUnitByUnitCodeOn = false;
    bool FAutoRemoveEmptyItemsBeforeCheck = true;
    TDuplicates FDuplicates = TDuplicates::dupAccept;
    TBaseTableItemChangedEvent FOnItemChanged;
    TBaseTableItemChangedEvent FOnAddItem;
    TBaseTableItemDelEvent FOnDelItem;
    TBaseTableItemSelectedEvent FOnSelectedItem;
    TNotifyEvent FOnChanged;
    TNotifyEvent FOnBeginUpdate;
    TNotifyEvent FOnEndUpdate;
    TNotifyEvent FOnEnabledChanged;
    TBaseTableCheckTableIsOkBeforeEvent FOnTableCheckIsOkBeforeSelfCheck;
    TBaseTableCheckTableIsOkEvent FOnTableCheckIsOk;
    std::unique_ptr<TBaseTableAutoTableCheckSettings> FAutoTableCheckSettings;
    bool FTableCheckIsOkATAutoTableChecking = true;
    bool FAutoTableCheckingProgress = false;
    TWeakRef<TCustomUnitCodeTableComp> FUnitCodeToUnitStrConverter;
};
