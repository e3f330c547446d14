#include "params/TVMTHolder.h"

#include <algorithm>

TVMTHolder::TVMTHolder(TComponent* AOwner)
    : TComponent(AOwner)
{
}

TVMTHolder::~TVMTHolder()
{
    FDestroying = true;
    while (!FItems.empty())
        delete FItems.back();
}

void TVMTHolder::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TVMTHolder*>(Source);
    if (!source) {
        TComponent::Assign(Source);
        return;
    }
    BeginUpdate();
    FTableMaxSize = source->FTableMaxSize;
    SetTableSize(source->GetTableSize());
    for (int i = 0; i < GetTableSize() && i < source->GetTableSize(); ++i)
        FItems[static_cast<size_t>(i)]->Assign(source->GetItem(i));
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

// --- Rows joining and leaving ---

void TVMTHolder::AttachItem(TVMTItem* Row)
{
    FItems.push_back(Row);
    Row->FVMTHolder = this;
    Row->FNoIndex = GetTableSize();
    Row->FAutoUnitByUnitCodeOn = FAutoUnitByUnitCodeOn;
    if (!FInserting)
        NotifyItemAdded(Row, false);
}

void TVMTHolder::NotifyItemAdded(TVMTItem* Row, bool Inserted)
{
    FChanged = true;
    if (UpdateInProgress())
        return;
    const int32_t index = IndexOf(Row);
    TObject* sender = this;
    if (Inserted) {
        FEventLinks.Fire(&TVMTHolderEventsLink::GetOnItemInsert, sender, index, Row);
        CallEvent(FOnItemInsert, sender, index, Row);
    } else {
        FEventLinks.Fire(&TVMTHolderEventsLink::GetOnItemAdd, sender, index, Row);
        CallEvent(FOnItemAdd, sender, index, Row);
    }
}

void TVMTHolder::DetachItem(TVMTItem* Row)
{
    const int32_t index = IndexOf(Row);
    if (index < 0)
        return;
    FItems.erase(FItems.begin() + index);
    Row->FVMTHolder = nullptr;
    if (FDestroying)
        return;
    FChanged = true;
    if (UpdateInProgress())
        return;
    TObject* sender = this;
    FEventLinks.Fire(&TVMTHolderEventsLink::GetOnItemDel, sender, index);
    CallEvent(FOnItemDel, sender, index);
}

void TVMTHolder::MoveItem(TVMTItem* Row, int NewIndex)
{
    const int current = IndexOf(Row);
    if (current < 0)
        return;
    NewIndex = std::clamp(NewIndex, 0, GetTableSize() - 1);
    if (NewIndex == current)
        return;
    FItems.erase(FItems.begin() + current);
    FItems.insert(FItems.begin() + NewIndex, Row);
}

// --- Notifications ---

void TVMTHolder::ItemChanged(TVMTItem* Row, TVMTItemChangedList WhichChanged)
{
    FChangedTimeStamp = Row->GetLastChangedTime();
    FValuesChangedTimeStamp = Row->GetLastValueChangedTime();
    TObject* sender = this;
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
    if (WhichChanged == TVMTItemChangedList::vmcSelectedState)
        ItemSelected(Row);
    FChanged = true;
    if (UpdateInProgress())
        return;
    const int32_t index = IndexOf(Row);
    FEventLinks.Fire(&TVMTHolderEventsLink::GetOnItemChanged, sender, index, Row);
    CallEvent(FOnItemChanged, sender, index, Row);
}

void TVMTHolder::ItemSelected(TVMTItem* Row)
{
    FEventLinks.Fire(&TVMTHolderEventsLink::GetOnItemSelected, static_cast<TObject*>(this), Row);
}

void TVMTHolder::TableChanged()
{
    FChanged = true;
    if (UpdateInProgress())
        return;
    FEventLinks.Fire(&TVMTHolderEventsLink::GetOnChanged, static_cast<TObject*>(this));
    CallEvent(FOnChanged, this);
}

void TVMTHolder::BeginUpdate()
{
    if (FUpdateCount++ > 0)
        return;
    FChanged = false;
    FEventLinks.Fire(&TVMTHolderEventsLink::GetOnBeginUpdate, static_cast<TObject*>(this));
    CallEvent(FOnBeginUpdate, this);
}

void TVMTHolder::EndUpdate()
{
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    if (FChanged)
        TableChanged();
    FEventLinks.Fire(&TVMTHolderEventsLink::GetOnEndUpdate, static_cast<TObject*>(this));
    CallEvent(FOnEndUpdate, this);
}

// --- Adding, updating and deleting rows ---

TVMTItem* TVMTHolder::Add()
{
    if (TableIsFull())
        return nullptr;
    return new TVMTItem(this);
}

TVMTItem* TVMTHolder::Insert(int Index)
{
    if (TableIsFull())
        return nullptr;
    FInserting = true;
    auto* row = new TVMTItem(this);
    FInserting = false;
    if (Index >= 0 && Index < GetTableSize())
        MoveItem(row, Index);
    NotifyItemAdded(row, true);
    return row;
}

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
    row->SetValueOkValid(true);
    row->EndUpdate();
    return row;
}

TVMTItem* TVMTHolder::InsertNewItem(int Index, const QString& Status, float InputValue, float OutputValue)
{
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
    return UpdateItem(
        Index, InputValue, InputUnit, GetInputDimCode(), OutputValue, OutputUnit, GetOutputDimCode(), Status);
}

void TVMTHolder::DelItem(int Index)
{
    delete GetItem(Index);
}

void TVMTHolder::DelAllItems()
{
    while (!FItems.empty())
        delete FItems.back();
    TableChanged();
}

void TVMTHolder::DelAllSelectedItems()
{
    ForEachRow([](TVMTItem* row) {
        if (row->GetSelected())
            delete row;
    });
}

void TVMTHolder::DelEmptyItems()
{
    ForEachRow([](TVMTItem* row) {
        if (!row->GetValueOkValid())
            delete row;
    });
}

void TVMTHolder::ClearAllSelectedItemsValue()
{
    BeginUpdate();
    ForEachRow([](TVMTItem* row) {
        if (row->GetSelected())
            row->ClearValues();
    });
    EndUpdate();
}

void TVMTHolder::ClearAllItemsValue()
{
    BeginUpdate();
    ForEachRow([](TVMTItem* row) { row->ClearValues(); });
    EndUpdate();
}

void TVMTHolder::ReNumbering()
{
    BeginUpdate();
    for (int i = 0; i < GetTableSize(); ++i)
        FItems[static_cast<size_t>(i)]->SetNoIndex(i + 1);
    EndUpdate();
}

void TVMTHolder::MoveItemUp(TVMTItem* Row, int Steps)
{
    const int index = IndexOf(Row);
    if (index < 0 || Steps <= 0)
        return;
    const int target = std::max(0, index - Steps);
    if (target == index)
        return;
    MoveItem(Row, target);
    TableChanged();
}

void TVMTHolder::MoveItemDown(TVMTItem* Row, int Steps)
{
    const int index = IndexOf(Row);
    if (index < 0 || Steps <= 0)
        return;
    const int target = std::min(GetTableSize() - 1, index + Steps);
    if (target == index)
        return;
    MoveItem(Row, target);
    TableChanged();
}

TVMTItem* TVMTHolder::FoundItem(int32_t NoIndex) const
{
    for (TVMTItem* row : FItems)
        if (row->GetNoIndex() == NoIndex)
            return row;
    return nullptr;
}

void TVMTHolder::SelectAll()
{
    BeginUpdate();
    ForEachRow([](TVMTItem* row) { row->SetSelected(true); });
    EndUpdate();
}

void TVMTHolder::DeSelectAll()
{
    BeginUpdate();
    ForEachRow([](TVMTItem* row) { row->SetSelected(false); });
    EndUpdate();
}

void TVMTHolder::SelectInvert()
{
    BeginUpdate();
    ForEachRow([](TVMTItem* row) { row->SetSelected(!row->GetSelected()); });
    EndUpdate();
}

// --- Lookups and sizes ---

TVMTItem* TVMTHolder::GetItem(int Index) const
{
    if (Index < 0 || Index >= GetTableSize())
        return nullptr;
    return FItems[static_cast<size_t>(Index)];
}

void TVMTHolder::SetItem(int Index, TVMTItem* Value)
{
    if (TVMTItem* row = GetItem(Index))
        row->Assign(Value);
}

int TVMTHolder::IndexOf(const TVMTItem* Row) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), Row);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

TVMTItem* TVMTHolder::GetItemWhereMaxInputValue() const
{
    TVMTItem* best = nullptr;
    for (TVMTItem* row : FItems)
        if (!best || row->GetInputValue() > best->GetInputValue())
            best = row;
    return best;
}

TVMTItem* TVMTHolder::GetItemWhereMaxOutputValue() const
{
    TVMTItem* best = nullptr;
    for (TVMTItem* row : FItems)
        if (!best || row->GetOutputValue() > best->GetOutputValue())
            best = row;
    return best;
}

int TVMTHolder::ValidItemCount() const
{
    return static_cast<int>(
        std::count_if(FItems.begin(), FItems.end(), [](const TVMTItem* row) { return row->GetValueOkValid(); }));
}

void TVMTHolder::SetTableSize(int Value)
{
    if (Value == GetTableSize() || Value < 0)
        return;
    if (FTableMaxSize >= 0 && (FTableMaxSize == 0 || FTableMaxSize < Value))
        return;
    const int before = GetTableSize();
    BeginUpdate();
    while (GetTableSize() > Value)
        delete FItems.back();
    while (GetTableSize() < Value && Add())
        ;
    if (GetTableSize() != before)
        TableChanged();
    EndUpdate();
}

void TVMTHolder::SetTableMaxSize(int Value)
{
    FTableMaxSize = Value;
    if (Value > 0 && Value < GetTableSize())
        SetTableSize(Value);
}

bool TVMTHolder::TableIsFull() const
{
    if (FTableMaxSize < 0)
        return false;
    return !(FTableMaxSize > 0 && GetTableSize() < FTableMaxSize);
}

// --- Units, modes and state ---

QString TVMTHolder::GetInputDimStr() const
{
    return FItems.empty() ? FInputDimStr : FItems.front()->GetInputDimStr();
}

uint8_t TVMTHolder::GetInputDimCode() const
{
    return FItems.empty() ? FInputDimCode : FItems.front()->GetInputDimCode();
}

QString TVMTHolder::GetOutputDimStr() const
{
    return FItems.empty() ? FOutputDimStr : FItems.front()->GetOutputDimStr();
}

uint8_t TVMTHolder::GetOutputDimCode() const
{
    return FItems.empty() ? FOutputDimCode : FItems.front()->GetOutputDimCode();
}

void TVMTHolder::SetInputDimStr(const QString& Value)
{
    FInputDimStr = Value;
    BeginUpdate();
    ForEachRow([&](TVMTItem* row) { row->SetInputDimStr(Value); });
    EndUpdate();
}

void TVMTHolder::SetInputDimCode(uint8_t Value)
{
    FInputDimCode = Value;
    BeginUpdate();
    ForEachRow([&](TVMTItem* row) { row->SetInputDimCode(Value); });
    EndUpdate();
}

void TVMTHolder::SetOutputDimStr(const QString& Value)
{
    FOutputDimStr = Value;
    BeginUpdate();
    ForEachRow([&](TVMTItem* row) { row->SetOutputDimStr(Value); });
    EndUpdate();
}

void TVMTHolder::SetOutputDimCode(uint8_t Value)
{
    FOutputDimCode = Value;
    BeginUpdate();
    ForEachRow([&](TVMTItem* row) { row->SetOutputDimCode(Value); });
    EndUpdate();
}

void TVMTHolder::SetInputAndOutputDimUnit(
    const QString& InputText, uint8_t InputCode, uint8_t OutputCode, const QString& OutputText)
{
    FInputDimStr = InputText;
    FInputDimCode = InputCode;
    FOutputDimStr = OutputText;
    FOutputDimCode = OutputCode;
    BeginUpdate();
    ForEachRow([&](TVMTItem* row) {
        row->BeginUpdate();
        row->SetInputDimUnit(InputText, InputCode);
        row->SetOutputDimUnit(OutputText, OutputCode);
        row->EndUpdate();
    });
    EndUpdate();
}

void TVMTHolder::SetInputAndOutputDimUnit(const QString& InputText, const QString& OutputText)
{
    FInputDimStr = InputText;
    FOutputDimStr = OutputText;
    BeginUpdate();
    ForEachRow([&](TVMTItem* row) {
        row->BeginUpdate();
        row->SetInputDimStr(InputText);
        row->SetOutputDimStr(OutputText);
        row->EndUpdate();
    });
    EndUpdate();
}

void TVMTHolder::SetInputAndOutputDimUnit(uint8_t InputCode, uint8_t OutputCode)
{
    FInputDimCode = InputCode;
    FOutputDimCode = OutputCode;
    BeginUpdate();
    ForEachRow([&](TVMTItem* row) {
        row->BeginUpdate();
        row->SetInputDimCode(InputCode);
        row->SetOutputDimCode(OutputCode);
        row->EndUpdate();
    });
    EndUpdate();
}

void TVMTHolder::SetAutoUnitDimByUnitCode(bool Value)
{
    if (Value == FAutoUnitByUnitCodeOn)
        return;
    FAutoUnitByUnitCodeOn = Value;
    BeginUpdate();
    ForEachRow([&](TVMTItem* row) { row->SetAutoUnitByUnitCodeOn(Value); });
    EndUpdate();
}

void TVMTHolder::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    FEventLinks.Fire(&TVMTHolderEventsLink::GetOnEnabledStateChanged, static_cast<TObject*>(this));
}
