#pragma once
// The level-to-volume table: rows of input value (level or distance) and output value (volume or another
// quantity) with the table's units, a maximum size, an enabled flag, and the check that decides whether the
// table may be sent to a device (inputs and outputs strictly increasing, not all zero).
//
// The table owns its rows. Observers register TVMTHolderEventsLink objects (called in registration order,
// before the table's own event of the same kind) or set the events. Nested BeginUpdate / EndUpdate collapse
// row and table changes into one OnChanged at the outermost end; add, insert and delete notifications are
// not sent while an update is pending.
//
// Out-of-range indices and missing rows are ignored (null, false, no action); adding to a full table gives
// null.

#include "foundation/EventLinkList.h"
#include "params/TVMTHolderEventsLink.h"
#include "params/TVMTItem.h"
#include "platform/TComponent.h"
#include "platform/TXmlNode.h"

#include <QChar>
#include <QString>

#include <vector>

class TVMTHolder : public TComponent {
public:
    explicit TVMTHolder(TComponent* AOwner);
    ~TVMTHolder() override;

    // From another table, in one update: maximum size, size, every row, units, time stamps, valid flag and
    // automatic unit mode. Anything else raises EConvertError.
    void Assign(TPersistent* Source) override;

    // A new row at the end, numbered by the row count and in the table's unit mode; null when full.
    TVMTItem* Add();
    // A new row moved to Index (when Index is below the row count); insert notification instead of add.
    TVMTItem* Insert(int Index);
    // Add with the values, the table's units and the status, inside one row update, valid.
    TVMTItem* AddNewItem(const QString& Status, float InputValue, float OutputValue);
    TVMTItem* AddNewItem(float InputValue, float OutputValue, const QString& Status)
    {
        return AddNewItem(Status, InputValue, OutputValue);
    }
    TVMTItem* InsertNewItem(int Index, const QString& Status, float InputValue, float OutputValue);
    TVMTItem* InsertNewItem(int Index, float InputValue, float OutputValue, const QString& Status)
    {
        return InsertNewItem(Index, Status, InputValue, OutputValue);
    }
    bool AddNewItemIsSuccess(const QString& Status, float InputValue, float OutputValue)
    {
        return AddNewItem(Status, InputValue, OutputValue) != nullptr;
    }
    bool InsertNewItemIsSuccess(int Index, const QString& Status, float InputValue, float OutputValue)
    {
        return InsertNewItem(Index, Status, InputValue, OutputValue) != nullptr;
    }
    // Sets every field of the row at Index in one row update and marks it valid; false without that row.
    bool UpdateItem(int Index, float InputValue, const QString& InputUnit, uint8_t InputCode, float OutputValue,
        const QString& OutputUnit, uint8_t OutputCode, const QString& Status);
    // The same with the table's unit codes.
    bool UpdateItem(int Index, float InputValue, const QString& InputUnit, float OutputValue, const QString& OutputUnit,
        const QString& Status);

    void DelItem(int Index);
    // Deletes every row, then reports the table changed.
    void DelAllItems();
    void DelAllSelectedItems();
    // Deletes the rows that hold no value (ValueOkValid off).
    void DelEmptyItems();
    void ClearAllSelectedItemsValue();
    void ClearAllItemsValue();
    // Numbers the rows 1 to n in table order.
    void ReNumbering();
    // Moves Row up (towards 0) or down by Steps, stopping at the ends.
    void MoveItemUp(TVMTItem* Row, int Steps);
    void MoveItemDown(TVMTItem* Row, int Steps);
    void MoveItemUp(int32_t NoIndex, int Steps) { MoveItemUp(FoundItem(NoIndex), Steps); }
    void MoveItemDown(int32_t NoIndex, int Steps) { MoveItemDown(FoundItem(NoIndex), Steps); }
    // The first row with that number, or null.
    TVMTItem* FoundItem(int32_t NoIndex) const;
    void SelectAll();
    void DeSelectAll();
    void SelectInvert();

    TVMTItem* GetItem(int Index) const;
    // Assigns Value into the row at Index.
    void SetItem(int Index, TVMTItem* Value);
    int IndexOf(const TVMTItem* Row) const;
    TVMTItem* GetFirstItem() const { return GetItem(0); }
    TVMTItem* GetLastItem() const { return GetItem(GetTableSize() - 1); }
    TVMTItem* GetItemWhereMaxInputValue() const;
    TVMTItem* GetItemWhereMaxOutputValue() const;
    int ValidItemCount() const;

    int GetTableSize() const { return static_cast<int>(FItems.size()); }
    // Deletes rows from the end or adds rows (as long as the table is not full); nothing for a negative
    // size or one a non-negative maximum does not allow.
    void SetTableSize(int Value);
    int GetTableMaxSize() const { return FTableMaxSize; }
    // Negative: unlimited; 0: always full; n: at most n rows (a larger table is cut to n).
    void SetTableMaxSize(int Value);
    bool TableIsFull() const;
    bool TableIsEmpty() const { return FItems.empty(); }
    bool UpdateInProgress() const { return FUpdateCount > 0; }

    // The units: read from row 0 when there are rows; written to the table and every row in one update.
    QString GetInputDimStr() const;
    void SetInputDimStr(const QString& Value);
    uint8_t GetInputDimCode() const;
    void SetInputDimCode(uint8_t Value);
    QString GetOutputDimStr() const;
    void SetOutputDimStr(const QString& Value);
    uint8_t GetOutputDimCode() const;
    void SetOutputDimCode(uint8_t Value);
    void SetInputAndOutputDimUnit(
        const QString& InputText, uint8_t InputCode, uint8_t OutputCode, const QString& OutputText);
    void SetInputAndOutputDimUnit(const QString& InputText, const QString& OutputText);
    void SetInputAndOutputDimUnit(uint8_t InputCode, uint8_t OutputCode);
    bool GetAutoUnitDimByUnitCode() const { return FAutoUnitByUnitCodeOn; }
    void SetAutoUnitDimByUnitCode(bool Value);
    bool GetAutoRemoveEmptyItemsBeforeCheckTable() const { return FAutoRemoveEmptyItemsBeforeCheck; }
    void SetAutoRemoveEmptyItemsBeforeCheckTable(bool Value) { FAutoRemoveEmptyItemsBeforeCheck = Value; }

    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // Whether the table was read from the device; set by the engines, no notification.
    bool GetValid() const { return FValid; }
    void SetValidState(bool Value) { FValid = Value; }
    TDateTime GetLastChanged() const { return FChangedTimeStamp; }
    TDateTime GetLastValuesChanged() const { return FValuesChangedTimeStamp; }

    // The check: with AutoRemoveEmptyItemsBeforeCheckTable the empty rows go first; then a table needs two
    // or more rows with strictly increasing inputs and outputs and at least one row whose input and output
    // are both non-zero. OnTableCheckIsOk may overrule the verdict. A failed check with
    // SelectFirstWrongItem selects the first wrong row only.
    virtual bool TableCheckIsOk(VMTContainer::TTableCheckError& Error, bool SelectFirstWrongItem);
    virtual bool TableCheckIsOk(bool SelectFirstWrongItem);

    // The table element: Node gets Record_Number (valid rows), InputUnit, InputUnitCode, OutputUnit,
    // OutputUnitCode and an Item per valid row. False without a node or valid rows.
    bool GetValuesInXmlNode(TXmlNode Node, QChar DecimalSeparator);
    bool GetValuesInXmlNode(TXmlNode Node);
    // Replaces all rows by those of a table element; true when every child was read and their number
    // equals Record_Number. A missing Record_Number, InputUnit or OutputUnit changes nothing.
    bool LoadValuesFromXmlNode(const TXmlNode& Node, QChar DecimalSeparator);
    bool LoadValuesFromXmlNode(const TXmlNode& Node);

    void RegisterLink(TVMTHolderEventsLink* Link) { FEventLinks.Register(Link); }
    void UnRegisterLink(TVMTHolderEventsLink* Link) { FEventLinks.Unregister(Link); }
    void BeginUpdate();
    void EndUpdate();

    void SetOnItemChanged(TVMTItemChangedEvent Value) { FOnItemChanged = std::move(Value); }
    void SetOnItemAdd(TVMTItemChangedEvent Value) { FOnItemAdd = std::move(Value); }
    void SetOnItemInsert(TVMTItemChangedEvent Value) { FOnItemInsert = std::move(Value); }
    void SetOnItemDel(TVMTItemDelEvent Value) { FOnItemDel = std::move(Value); }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    void SetOnBeginUpdate(TNotifyEvent Value) { FOnBeginUpdate = std::move(Value); }
    void SetOnEndUpdate(TNotifyEvent Value) { FOnEndUpdate = std::move(Value); }
    void SetOnTableCheckIsOk(TVMTCheckTableIsOkEvent Value) { FOnTableCheckIsOk = std::move(Value); }
    void SetOnSaveStart(TNotifyEvent Value) { FOnSaveStart = std::move(Value); }
    void SetOnSaveProgress(TVMTItemsProgressEvent Value) { FOnSaveProgress = std::move(Value); }
    void SetOnSaveComplete(TVMTLoadSavedCompleteEvent Value) { FOnSaveComplete = std::move(Value); }
    void SetOnLoadStart(TNotifyEvent Value) { FOnLoadStart = std::move(Value); }
    void SetOnLoadProgress(TVMTItemsProgressEvent Value) { FOnLoadProgress = std::move(Value); }
    void SetOnLoadComplete(TVMTLoadSavedCompleteEvent Value) { FOnLoadComplete = std::move(Value); }

private:
    friend class TVMTItem;
    // Row side: joining, leaving, moving, changes.
    void AttachItem(TVMTItem* Row);
    void DetachItem(TVMTItem* Row);
    void MoveItem(TVMTItem* Row, int NewIndex);
    void ItemChanged(TVMTItem* Row, TVMTItemChangedList WhichChanged);
    void ItemSelected(TVMTItem* Row);
    void TableChanged();
    void NotifyItemAdded(TVMTItem* Row, bool Inserted);
    bool CheckRows(VMTContainer::TTableCheckError& Error, TVMTItem*& WrongRow);
    void SelectOnly(TVMTItem* Row);
    // Visits a copy of the row list: a visit may delete rows.
    template <class Visit> void ForEachRow(Visit&& visit)
    {
        const std::vector<TVMTItem*> rows = FItems;
        for (TVMTItem* row : rows)
            visit(row);
    }

    int32_t FUpdateCount = 0;
    bool FChanged = false;
    std::vector<TVMTItem*> FItems;
    TEventLinkList<TVMTHolderEventsLink> FEventLinks;
    int32_t FTableMaxSize = -1;
    QString FInputDimStr;
    uint8_t FInputDimCode = 0;
    QString FOutputDimStr;
    uint8_t FOutputDimCode = 0;
    TDateTime FChangedTimeStamp = 0;
    TDateTime FValuesChangedTimeStamp = 0;
    bool FValid = false;
    bool FEnabled = true;
    bool FAutoUnitByUnitCodeOn = false;
    bool FAutoRemoveEmptyItemsBeforeCheck = true;
    // A row being created by Insert announces itself as inserted, not added.
    bool FInserting = false;
    bool FDestroying = false;
    TVMTItemChangedEvent FOnItemChanged;
    TVMTItemChangedEvent FOnItemAdd;
    TVMTItemChangedEvent FOnItemInsert;
    TVMTItemDelEvent FOnItemDel;
    TNotifyEvent FOnChanged;
    TNotifyEvent FOnBeginUpdate;
    TNotifyEvent FOnEndUpdate;
    TVMTCheckTableIsOkEvent FOnTableCheckIsOk;
    TNotifyEvent FOnSaveStart;
    TVMTItemsProgressEvent FOnSaveProgress;
    TVMTLoadSavedCompleteEvent FOnSaveComplete;
    TNotifyEvent FOnLoadStart;
    TVMTItemsProgressEvent FOnLoadProgress;
    TVMTLoadSavedCompleteEvent FOnLoadComplete;
};

// The row element: Item with ID (the row's number), InputValue, [InputUnit, InputUnitCode,] OutputValue,
// [OutputUnit, OutputUnitCode]; values in the general number form with DecimalSeparator.
TXmlNode WriteVMTItemXml(const TVMTItem* Row, TXmlNode Parent, bool WithUnits, QChar DecimalSeparator);

// What a row element says.
struct TVMTItemXml {
    int32_t NoIndex = 0;
    float InputValue = 0;
    QString InputUnit;
    uint8_t InputUnitCode = 0;
    float OutputValue = 0;
    QString OutputUnit;
    uint8_t OutputUnitCode = 0;
};

// Reads a row element: it must be an Item with an integer ID; true when both values were read.
bool ReadVMTItemXml(const TXmlNode& Node, QChar DecimalSeparator, TVMTItemXml& Result);
