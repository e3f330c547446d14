#pragma once
// The level-to-volume table: rows of input value (level or distance) and output value (volume or another
// quantity) with the table's units, a maximum size, an enabled flag, and the check that decides whether the
// table may be sent to a device (inputs and outputs strictly increasing, not all zero).
//
// The row list, its notifications, update bracket and size limit are those of TRowTableHolder: the table
// owns its rows and hands them out as observing pointers. Observers register TVMTHolderEventsLink objects
// (called in registration order, before the table's own event of the same kind) or set the events.

#include "foundation/TRowTableHolder.h"
#include "params/TVMTHolderEventsLink.h"
#include "params/TVMTItem.h"
#include "platform/TXmlNode.h"

#include <QChar>
#include <QString>

#include <vector>

class TVMTHolder : public TRowTableHolder<TVMTItem, TVMTHolderEventsLink> {
public:
    explicit TVMTHolder(TComponent* AOwner);
    // Deletes the rows from the end without notifications.
    ~TVMTHolder() override;

    // From another table, in one update: maximum size, size, every row, units, time stamps, valid flag and
    // automatic unit mode. Anything else raises EConvertError.
    void Assign(TPersistent* Source) override;
    // Assign from a working copy that is discarded afterwards: the rows this table lacks are Source's own
    // rows, taken over (Source loses them) instead of made and copied; otherwise the same as Assign.
    void AssignTakingRows(TVMTHolder& Source);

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

    // Numbers the rows 1 to n in table order.
    void ReNumbering();
    TVMTItem* GetItemWhereMaxInputValue() const;
    TVMTItem* GetItemWhereMaxOutputValue() const;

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
    bool GetAutoRemoveEmptyItemsBeforeCheckTable() const { return FAutoRemoveEmptyItemsBeforeCheck; }
    void SetAutoRemoveEmptyItemsBeforeCheckTable(bool Value) { FAutoRemoveEmptyItemsBeforeCheck = Value; }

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

    void SetOnTableCheckIsOk(TVMTCheckTableIsOkEvent Value) { FOnTableCheckIsOk = std::move(Value); }

protected:
    void RowJoined(TVMTItem* Row) override;
    void RowLeft(TVMTItem* Row) override;
    bool RowHoldsValue(const TVMTItem* Row) const override { return Row->GetValueOkValid(); }
    void ClearRowValue(TVMTItem* Row) override { Row->ClearValues(); }

private:
    friend class TVMTItem;
    // Row side: changes.
    void ItemChanged(TVMTItem* Row, TVMTItemChangedList WhichChanged);
    bool CheckRows(VMTContainer::TTableCheckError& Error, TVMTItem*& WrongRow);
    void SelectOnly(TVMTItem* Row);

    QString FInputDimStr;
    uint8_t FInputDimCode = 0;
    QString FOutputDimStr;
    uint8_t FOutputDimCode = 0;
    TDateTime FValuesChangedTimeStamp = 0;
    bool FAutoRemoveEmptyItemsBeforeCheck = true;
    TVMTCheckTableIsOkEvent FOnTableCheckIsOk;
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
