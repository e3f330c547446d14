/*
 * Keeps a table of input and output rows together with the units, time stamps and modes of the
 * table as a whole. Units are held both in the table's fields and in the rows: the getters ask the
 * first row and fall back on the fields when the table is empty, and the setters write both. Rows
 * report changes to ItemChanged, which refreshes the stamps and, outside an update, the unit
 * fields. Code that copies rows therefore writes the table's own fields last.
 */
#include "params/TVMTHolder.h"

#include <algorithm>

TVMTHolder::TVMTHolder(TComponent* AOwner)
    : TRowTableHolder(AOwner, TDeleteOrder::FromBack)
{
}

TVMTHolder::~TVMTHolder()
{
    // The rows go while this object is still a TVMTHolder, so the virtual RowLeft can still reach
    // this class; from a base destructor it no longer could.
    MuteDeletes();
    DeleteAllRows();
}

void TVMTHolder::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TVMTHolder*>(Source);
    if (!source) {
        TRowTableHolder::Assign(Source);
        return;
    }
    BeginUpdate();
    FTableMaxSize = source->FTableMaxSize;
    SetTableSize(source->GetTableSize());
    // The size reached may differ from the source's, so both sizes bound the loop.
    for (int i = 0; i < GetTableSize() && i < source->GetTableSize(); ++i)
        GetItem(i)->Assign(source->GetItem(i));
    // Written after the rows, because a row that reports its change through ItemChanged puts its
    // own times into the table's stamps.
    FInputDimStr = source->GetInputDimStr();
    FInputDimCode = source->GetInputDimCode();
    FOutputDimStr = source->GetOutputDimStr();
    FOutputDimCode = source->GetOutputDimCode();
    FChangedTimeStamp = source->FChangedTimeStamp;
    FValuesChangedTimeStamp = source->FValuesChangedTimeStamp;
    FValid = source->FValid;
    FAutoUnitByUnitCodeOn = source->FAutoUnitByUnitCodeOn;
    EndUpdate();
}

void TVMTHolder::AssignTakingRows(TVMTHolder& Source)
{
    const int size = Source.GetTableSize();
    const int before = GetTableSize();
    // Where SetTableSize would add rows to match Source, Source's rows come over whole.
    const bool grows
        = size > before && !(Source.FTableMaxSize >= 0 && (Source.FTableMaxSize == 0 || Source.FTableMaxSize < size));
    // With 2 rows here and 5 in Source, a Source maximum of -1 or 5 takes rows over, while a
    // maximum of 3 or 0 goes through Assign, as does a Source that is no larger than this table.
    if (!grows) {
        Assign(&Source);
        return;
    }
    // Read while Source still has its rows (its units are those of its first row).
    const QString inputText = Source.GetInputDimStr();
    const uint8_t inputCode = Source.GetInputDimCode();
    const QString outputText = Source.GetOutputDimStr();
    const uint8_t outputCode = Source.GetOutputDimCode();
    BeginUpdate();
    FTableMaxSize = Source.FTableMaxSize;
    // Only the rows from index before onwards move. With 2 rows here and 5 in Source, rows 2 to 4
    // come over, and rows 0 and 1 stay in Source to be copied by the loop below.
    TakeRowsFrom(Source, before, [this](TVMTItem* Row) {
        Row->FVMTHolder = this;
        Row->FAutoUnitByUnitCodeOn = FAutoUnitByUnitCodeOn;
        // What a copy reports: the row changed as a whole.
        Row->Notify(TVMTItemChangedList::vmcAll);
    });
    TableChanged();
    for (int i = 0; i < before; ++i)
        GetItem(i)->Assign(Source.GetItem(i));
    // Set from the values read at the start: if this table was empty, Source has no rows left by
    // now and would answer from its own fields.
    FInputDimStr = inputText;
    FInputDimCode = inputCode;
    FOutputDimStr = outputText;
    FOutputDimCode = outputCode;
    FChangedTimeStamp = Source.FChangedTimeStamp;
    FValuesChangedTimeStamp = Source.FValuesChangedTimeStamp;
    FValid = Source.FValid;
    FAutoUnitByUnitCodeOn = Source.FAutoUnitByUnitCodeOn;
    EndUpdate();
}

// --- Rows joining and leaving ---

void TVMTHolder::RowJoined(TVMTItem* Row)
{
    Row->FVMTHolder = this;
    // The number comes from the table size and not from the row's position, so it does not tell
    // where an inserted row stands. ReNumbering sets the numbers by position.
    Row->FNoIndex = GetTableSize();
    Row->FAutoUnitByUnitCodeOn = FAutoUnitByUnitCodeOn;
}

void TVMTHolder::RowLeft(TVMTItem* Row)
{
    // A row that has left must not keep a pointer to a table that may be destroyed before it.
    Row->FVMTHolder = nullptr;
}

// --- Notifications ---

void TVMTHolder::ItemChanged(TVMTItem* Row, TVMTItemChangedList WhichChanged)
{
    // The stamps follow the row even during an update, unlike the units below.
    FChangedTimeStamp = Row->GetLastChangedTime();
    FValuesChangedTimeStamp = Row->GetLastValueChangedTime();
    // During an update the unit fields stay as the running operation set them, so a row that is
    // only partly changed cannot overwrite them.
    if (!UpdateInProgress()) {
        if (WhichChanged == TVMTItemChangedList::vmcAll || WhichChanged == TVMTItemChangedList::vmcInputDim) {
            FInputDimStr = Row->GetInputDimStr();
            FInputDimCode = Row->GetInputDimCode();
        }
        if (WhichChanged == TVMTItemChangedList::vmcAll || WhichChanged == TVMTItemChangedList::vmcOutputDim) {
            FOutputDimStr = Row->GetOutputDimStr();
            FOutputDimCode = Row->GetOutputDimCode();
        }
    }
    // A change of selection is reported twice, first as a selection and then as a general change.
    if (WhichChanged == TVMTItemChangedList::vmcSelectedState)
        NotifyItemSelected(Row);
    NotifyItemChanged(Row);
}

// --- Adding, updating and deleting rows ---

TVMTItem* TVMTHolder::AddNewItem(const QString& Status, float InputValue, float OutputValue)
{
    // The table's units as they are before the new row exists (an empty table reads them from the row).
    const QString inputText = GetInputDimStr();
    const uint8_t inputCode = GetInputDimCode();
    const QString outputText = GetOutputDimStr();
    const uint8_t outputCode = GetOutputDimCode();
    TVMTItem* row = Add();
    if (!row)
        return nullptr;
    row->BeginUpdate();
    row->SetInputValue(InputValue);
    row->SetInputDimUnit(inputText, inputCode);
    row->SetOutputValue(OutputValue);
    row->SetOutputDimUnit(outputText, outputCode);
    row->SetStatus(Status);
    // Only valid rows are written to the XML element, so a row without this mark would be left out
    // there.
    row->SetValueOkValid(true);
    row->EndUpdate();
    return row;
}

TVMTItem* TVMTHolder::InsertNewItem(int Index, const QString& Status, float InputValue, float OutputValue)
{
    // Read before the insert: a row inserted at index 0 would itself become the row the getters
    // ask.
    const QString inputText = GetInputDimStr();
    const uint8_t inputCode = GetInputDimCode();
    const QString outputText = GetOutputDimStr();
    const uint8_t outputCode = GetOutputDimCode();
    TVMTItem* row = Insert(Index);
    if (!row)
        return nullptr;
    row->BeginUpdate();
    row->SetInputValue(InputValue);
    row->SetInputDimStr(inputText);
    row->SetInputDimCode(inputCode);
    row->SetOutputValue(OutputValue);
    row->SetOutputDimStr(outputText);
    row->SetOutputDimCode(outputCode);
    row->SetStatus(Status);
    row->SetValueOkValid(true);
    row->EndUpdate();
    return row;
}

bool TVMTHolder::UpdateItem(int Index, float InputValue, const QString& InputUnit, uint8_t InputCode, float OutputValue,
    const QString& OutputUnit, uint8_t OutputCode, const QString& Status)
{
    TVMTItem* row = GetItem(Index);
    if (!row)
        return false;
    row->BeginUpdate();
    row->SetInputValue(InputValue);
    row->SetInputDimUnit(InputUnit, InputCode);
    row->SetOutputValue(OutputValue);
    row->SetOutputDimUnit(OutputUnit, OutputCode);
    row->SetStatus(Status);
    row->SetValueOkValid(true);
    row->EndUpdate();
    return true;
}

bool TVMTHolder::UpdateItem(int Index, float InputValue, const QString& InputUnit, float OutputValue,
    const QString& OutputUnit, const QString& Status)
{
    // The codes are those of the first row, so a row at Index that had other codes takes over the
    // table's.
    return UpdateItem(
        Index, InputValue, InputUnit, GetInputDimCode(), OutputValue, OutputUnit, GetOutputDimCode(), Status);
}

void TVMTHolder::ReNumbering()
{
    InUpdate(*this, [&] {
        for (int i = 0; i < GetTableSize(); ++i)
            GetItem(i)->SetNoIndex(i + 1);
    });
}

// --- Lookups and sizes ---

TVMTItem* TVMTHolder::GetItemWhereMaxInputValue() const
{
    TVMTItem* best = nullptr;
    // The comparison is strict, so the earliest of equal rows wins: inputs 5, 9, 9 give the row at
    // index 1. An empty table gives null.
    for (int i = 0; i < GetTableSize(); ++i)
        if (TVMTItem* row = GetItem(i); !best || row->GetInputValue() > best->GetInputValue())
            best = row;
    return best;
}

// Same scan over the outputs: the earliest of equal maxima, or null for an empty table.
TVMTItem* TVMTHolder::GetItemWhereMaxOutputValue() const
{
    TVMTItem* best = nullptr;
    for (int i = 0; i < GetTableSize(); ++i)
        if (TVMTItem* row = GetItem(i); !best || row->GetOutputValue() > best->GetOutputValue())
            best = row;
    return best;
}

// --- Units, modes and state ---

QString TVMTHolder::GetInputDimStr() const
{
    // The field can lag behind the rows, since a row's unit changed during an update does not
    // reach it; it counts only while there is no row to ask.
    return TableIsEmpty() ? FInputDimStr : GetFirstItem()->GetInputDimStr();
}

uint8_t TVMTHolder::GetInputDimCode() const
{
    return TableIsEmpty() ? FInputDimCode : GetFirstItem()->GetInputDimCode();
}

QString TVMTHolder::GetOutputDimStr() const
{
    return TableIsEmpty() ? FOutputDimStr : GetFirstItem()->GetOutputDimStr();
}

uint8_t TVMTHolder::GetOutputDimCode() const
{
    return TableIsEmpty() ? FOutputDimCode : GetFirstItem()->GetOutputDimCode();
}

void TVMTHolder::SetInputDimStr(const QString& Value)
{
    // The field is written too, so that an empty table, where the loop finds no row, still
    // remembers the unit for the rows added later.
    FInputDimStr = Value;
    InUpdate(*this, [&] { ForEachRow([&](TVMTItem* row) { row->SetInputDimStr(Value); }); });
}

void TVMTHolder::SetInputDimCode(uint8_t Value)
{
    FInputDimCode = Value;
    InUpdate(*this, [&] { ForEachRow([&](TVMTItem* row) { row->SetInputDimCode(Value); }); });
}

void TVMTHolder::SetOutputDimStr(const QString& Value)
{
    FOutputDimStr = Value;
    InUpdate(*this, [&] { ForEachRow([&](TVMTItem* row) { row->SetOutputDimStr(Value); }); });
}

void TVMTHolder::SetOutputDimCode(uint8_t Value)
{
    FOutputDimCode = Value;
    InUpdate(*this, [&] { ForEachRow([&](TVMTItem* row) { row->SetOutputDimCode(Value); }); });
}

void TVMTHolder::SetInputAndOutputDimUnit(
    const QString& InputText, uint8_t InputCode, uint8_t OutputCode, const QString& OutputText)
{
    // The fields are set directly because ItemChanged leaves them alone while the update below is
    // running.
    FInputDimStr = InputText;
    FInputDimCode = InputCode;
    FOutputDimStr = OutputText;
    FOutputDimCode = OutputCode;
    InUpdate(*this, [&] {
        ForEachRow([&](TVMTItem* row) {
            row->BeginUpdate();
            row->SetInputDimUnit(InputText, InputCode);
            row->SetOutputDimUnit(OutputText, OutputCode);
            row->EndUpdate();
        });
    });
}

void TVMTHolder::SetInputAndOutputDimUnit(const QString& InputText, const QString& OutputText)
{
    FInputDimStr = InputText;
    FOutputDimStr = OutputText;
    // No codes are passed on here; a caller that changes the meaning of the unit has to set the
    // codes as well.
    InUpdate(*this, [&] {
        ForEachRow([&](TVMTItem* row) {
            row->BeginUpdate();
            row->SetInputDimStr(InputText);
            row->SetOutputDimStr(OutputText);
            row->EndUpdate();
        });
    });
}

void TVMTHolder::SetInputAndOutputDimUnit(uint8_t InputCode, uint8_t OutputCode)
{
    // Only the code fields change here. An empty table keeps its earlier unit texts beside the new
    // codes.
    FInputDimCode = InputCode;
    FOutputDimCode = OutputCode;
    InUpdate(*this, [&] {
        ForEachRow([&](TVMTItem* row) {
            row->BeginUpdate();
            row->SetInputDimCode(InputCode);
            row->SetOutputDimCode(OutputCode);
            row->EndUpdate();
        });
    });
}
