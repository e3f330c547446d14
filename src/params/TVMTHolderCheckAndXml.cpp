// The table check of TVMTHolder and its XML table element.

#include "params/TVMTHolder.h"

#include "params/ParameterItemXml.h"

#include "platform/CheckedConvert.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"

using VMTContainer::TTableCheckError;

namespace {

// A single zero is enough to say no: a row of 0 and 5 counts the same as a row of 0 and 0.
bool BothNonZero(const TVMTItem* Row)
{
    return Row->GetInputValue() != 0 && Row->GetOutputValue() != 0;
}

// Numbers of a table's XML node without a separator of their own: a point, whatever the screen shows.
QChar GlobalDecimalSeparator()
{
    return TFormatSettings::Invariant().DecimalSeparator;
}

uint8_t UnitCodeAttribute(const TXmlNode& Node, const QString& Name)
{
    const std::optional<int32_t> code = ParseIntegerText(Node.Attribute(Name));
    // Text that is no integer and numbers outside one byte both become 0: "255" stays 255, while
    // "300" and "-1" give 0.
    return code && *code >= 0 && *code <= 255 ? static_cast<uint8_t>(*code) : 0;
}

} // namespace

bool TVMTHolder::CheckRows(TTableCheckError& Error, TVMTItem*& WrongRow)
{
    const int count = GetTableSize();
    if (count == 0) {
        Error = TTableCheckError::tce_TableIsEmpty;
        WrongRow = nullptr;
        return false;
    }
    // Row 0 stands until a pair fails, so it is also the row reported for an all-zero table and
    // the one handed to the event after a passed check.
    WrongRow = GetItem(0);
    if (count == 1) {
        // A single row never passes; say why rather than leaving the caller's state as it was.
        const TVMTItem* row = GetItem(0);
        Error = row->GetInputValue() == 0 && row->GetOutputValue() != 0
            ? TTableCheckError::tce_TableItemsIsAllZero
            : TTableCheckError::tce_TableIsWrongErrorNotDefined;
        return false;
    }
    bool notAllZero = false;
    // Compares neighbours and stops one short of the end, so the last row is seen only as next.
    for (int i = 0; i + 1 < count; ++i) {
        const TVMTItem* row = GetItem(i);
        TVMTItem* next = GetItem(i + 1);
        notAllZero = notAllZero || BothNonZero(row);
        // Written as a negation so that equal values fail, and so does a value that is not a
        // number. Inputs 0, 10, 10 make the row at index 2 the wrong one.
        if (!(next->GetInputValue() > row->GetInputValue())) {
            Error = TTableCheckError::tce_TableInputFieldsNotMonotonIncrescen;
            WrongRow = next;
            return false;
        }
        if (!(next->GetOutputValue() > row->GetOutputValue())) {
            Error = TTableCheckError::tce_TableOutputFieldsNotMonotonIncrescen;
            WrongRow = next;
            return false;
        }
    }
    // The loop never tested the last row for non-zero values: rows 0/0 and 10/5 pass only because
    // of this test. Rows -1/0 and 0/3 rise in both columns and still fail, as each holds a zero.
    if (!notAllZero && !BothNonZero(GetLastItem())) {
        Error = TTableCheckError::tce_TableItemsIsAllZero;
        return false;
    }
    Error = TTableCheckError::tce_NoError;
    return true;
}

bool TVMTHolder::TableCheckIsOk(TTableCheckError& Error, bool SelectFirstWrongItem)
{
    // The check can change the table: rows removed here stay removed whatever the verdict.
    if (FAutoRemoveEmptyItemsBeforeCheck)
        DelEmptyItems();
    TVMTItem* wrongRow = nullptr;
    bool tableIsOk = CheckRows(Error, wrongRow);
    // The handler sees the verdict, the error and the row, and what it leaves in them is used
    // below.
    CallEvent(FOnTableCheckIsOk, this, tableIsOk, Error, wrongRow);
    // An error left beside a good verdict still selects the row. IndexOf keeps out the null of an
    // empty table and a row that is not in this one.
    if ((!tableIsOk || Error != TTableCheckError::tce_NoError) && SelectFirstWrongItem && IndexOf(wrongRow) >= 0)
        SelectOnly(wrongRow);
    return tableIsOk;
}

bool TVMTHolder::TableCheckIsOk(bool SelectFirstWrongItem)
{
    TTableCheckError error = TTableCheckError::tce_NoError;
    return TableCheckIsOk(error, SelectFirstWrongItem);
}

void TVMTHolder::SelectOnly(TVMTItem* Row)
{
    BeginUpdate();
    // Every row is set, so the same pass clears the earlier selection.
    ForEachRow([&](TVMTItem* row) { row->SetSelected(row == Row); });
    EndUpdate();
}

// --- Table element ---

bool TVMTHolder::GetValuesInXmlNode(TXmlNode Node)
{
    return GetValuesInXmlNode(Node, GlobalDecimalSeparator());
}

bool TVMTHolder::GetValuesInXmlNode(TXmlNode Node, QChar DecimalSeparator)
{
    const int valid = ValidItemCount();
    if (Node.IsNull() || valid == 0)
        return false;
    CallEvent(FOnSaveStart, this);
    Node.SetAttributeInt(QStringLiteral("Record_Number"), valid);
    Node.SetAttribute(QStringLiteral("InputUnit"), GetInputDimStr());
    Node.SetAttributeInt(QStringLiteral("InputUnitCode"), GetInputDimCode());
    Node.SetAttribute(QStringLiteral("OutputUnit"), GetOutputDimStr());
    Node.SetAttributeInt(QStringLiteral("OutputUnitCode"), GetOutputDimCode());
    int written = 0;
    for (int i = 0; i < GetTableSize(); ++i) {
        const TVMTItem* row = GetItem(i);
        if (!row->GetValueOkValid())
            continue;
        // The rows carry no units of their own, since the table element has them and loading gives
        // them to every row.
        WriteVMTItemXml(row, Node, false, DecimalSeparator);
        ++written;
        CallEvent(FOnSaveProgress, this, valid, written);
    }
    bool result = written == valid;
    // Event handlers run between the rows and may change the table. If 5 rows were counted and 4
    // written, the number becomes 4, because loading compares it with the rows it reads.
    if (written > 0 && written < valid) {
        Node.SetAttributeInt(QStringLiteral("Record_Number"), written);
        result = true;
    }
    CallEvent(FOnSaveComplete, this, written);
    return result;
}

bool TVMTHolder::LoadValuesFromXmlNode(const TXmlNode& Node)
{
    return LoadValuesFromXmlNode(Node, GlobalDecimalSeparator());
}

bool TVMTHolder::LoadValuesFromXmlNode(const TXmlNode& Node, QChar DecimalSeparator)
{
    const std::optional<int32_t> recordNumber = ParseIntegerText(Node.Attribute(QStringLiteral("Record_Number")));
    // All refusals come before the rows are deleted, so a rejected element leaves the table
    // untouched.
    if (Node.IsNull() || !recordNumber || !Node.HasAttribute(QStringLiteral("InputUnit"))
        || !Node.HasAttribute(QStringLiteral("OutputUnit")))
        return false;
    const QString inputUnit = Node.Attribute(QStringLiteral("InputUnit"));
    const QString outputUnit = Node.Attribute(QStringLiteral("OutputUnit"));
    const uint8_t inputCode = UnitCodeAttribute(Node, QStringLiteral("InputUnitCode"));
    const uint8_t outputCode = UnitCodeAttribute(Node, QStringLiteral("OutputUnitCode"));
    CallEvent(FOnLoadStart, this);
    BeginUpdate();
    // From here on the old rows are gone; a failure further down keeps the rows read so far and
    // does not bring the old ones back.
    DelAllItems();
    const bool autoUnits = FAutoUnitByUnitCodeOn;
    // Switched off while loading, so that the unit texts and codes of the element are stored as
    // they were read; the earlier mode returns after the last row.
    SetAutoUnitDimByUnitCode(false);
    SetInputAndOutputDimUnit(inputUnit, inputCode, outputCode, outputUnit);
    bool allRead = true;
    int added = 0;
    for (const TXmlNode& child : Node.Children()) {
        TVMTItemXml read;
        TVMTItem* row = ReadVMTItemXml(child, DecimalSeparator, read) ? Add() : nullptr;
        if (!row) {
            allRead = false;
            // Leaves the loop and not the method, because the completion event, the unit mode and
            // EndUpdate must still follow.
            break;
        }
        row->BeginUpdate();
        // Replaces the number RowJoined gave with the one from the element.
        row->SetNoIndex(read.NoIndex);
        row->SetInputValue(read.InputValue);
        row->SetInputDimUnit(inputUnit, inputCode);
        row->SetOutputValue(read.OutputValue);
        row->SetOutputDimUnit(outputUnit, outputCode);
        row->SetValueOkValid(true);
        row->EndUpdate();
        ++added;
        CallEvent(FOnLoadProgress, this, *recordNumber, added);
    }
    CallEvent(FOnLoadComplete, this, added);
    SetAutoUnitDimByUnitCode(autoUnits);
    EndUpdate();
    // With a Record_Number of 3 and only two children, both rows stay in the table but the answer
    // is false.
    return allRead && added == *recordNumber;
}

// --- Row element ---

TXmlNode WriteVMTItemXml(const TVMTItem* Row, TXmlNode Parent, bool WithUnits, QChar DecimalSeparator)
{
    TXmlNode node = Parent.AddChild(QStringLiteral("Item"));
    node.SetAttributeInt(QStringLiteral("ID"), Row->GetNoIndex());
    node.SetAttribute(QStringLiteral("InputValue"), GeneralFloatText(Row->GetInputValue(), DecimalSeparator));
    if (WithUnits) {
        node.SetAttribute(QStringLiteral("InputUnit"), Row->GetInputDimStr());
        node.SetAttributeInt(QStringLiteral("InputUnitCode"), Row->GetInputDimCode());
    }
    node.SetAttribute(QStringLiteral("OutputValue"), GeneralFloatText(Row->GetOutputValue(), DecimalSeparator));
    if (WithUnits) {
        node.SetAttribute(QStringLiteral("OutputUnit"), Row->GetOutputDimStr());
        node.SetAttributeInt(QStringLiteral("OutputUnitCode"), Row->GetOutputDimCode());
    }
    return node;
}

bool ReadVMTItemXml(const TXmlNode& Node, QChar DecimalSeparator, TVMTItemXml& Result)
{
    // Cleared first, so a refused element leaves zeros and empty texts and not the values of an
    // earlier row.
    Result = {};
    if (Node.IsNull() || Node.Name() != QLatin1String("Item"))
        return false;
    const std::optional<int32_t> number = ParseIntegerText(Node.Attribute(QStringLiteral("ID")));
    if (!number)
        return false;
    Result.NoIndex = *number;
    // A row goes to the device as two singles: a value no single holds (ParseParameterSingle) is no value.
    const auto single = [&](const QString& Name) -> std::optional<float> {
        return ParseParameterSingle(Node.Attribute(Name), DecimalSeparator);
    };
    const std::optional<float> input = single(QStringLiteral("InputValue"));
    const std::optional<float> output = single(QStringLiteral("OutputValue"));
    // A value that cannot be read stays 0 and the other fields are still filled; only the return
    // value tells the difference.
    if (input)
        Result.InputValue = *input;
    if (output)
        Result.OutputValue = *output;
    Result.InputUnit = Node.Attribute(QStringLiteral("InputUnit"));
    Result.OutputUnit = Node.Attribute(QStringLiteral("OutputUnit"));
    Result.InputUnitCode = UnitCodeAttribute(Node, QStringLiteral("InputUnitCode"));
    Result.OutputUnitCode = UnitCodeAttribute(Node, QStringLiteral("OutputUnitCode"));
    // Tests whether the values are present, not what they are, so a row of two zeros is read
    // successfully.
    return input && output;
}
