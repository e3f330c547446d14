#include "echo/TEchoMapHolder.h"

#include "platform/UpdateBracket.h"

#include <algorithm>

using EchomapContainer::TEchoMapItemChange;

TEchoMapHolder::TEchoMapHolder(TComponent* AOwner)
    : TComponent(AOwner)
    , FEchoMapParametersInfos(new TEchoMapParametersInfos(this))
{
}

TEchoMapHolder::~TEchoMapHolder()
{
    // No bracket and no OnChanged while going away: the points only report leaving.
    while (!FItems.empty())
        delete FItems.front();
    delete FEchoMapParametersInfos;
}

void TEchoMapHolder::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TEchoMapHolder*>(Source);
    if (!source) {
        TComponent::Assign(Source);
        return;
    }
    InUpdate(*this, [&] {
        SetTableMaxSize(source->FTableMaxSize);
        SetTableSize(source->GetTableSize());
        for (int i = 0; i < GetTableSize() && i < source->GetTableSize(); ++i)
            FItems[static_cast<size_t>(i)]->Assign(source->GetItem(i));
        FChangedTimeStamp = source->FChangedTimeStamp;
        FValid = source->FValid;
    });
}

// --- Points joining and leaving ---

void TEchoMapHolder::AttachItem(TItem* item)
{
    FItems.push_back(item);
    item->FEchoMapHolder = this;
    item->FNoIndex = GetTableSize();
    item->FAutoUnitByUnitCodeOn = FAutoUnitByUnitCodeOn;
    if (!FInserting)
        NotifyItemAdded(item, false);
}

void TEchoMapHolder::NotifyItemAdded(TItem* item, bool Inserted)
{
    FChanged = true;
    if (UpdateInProgress())
        return;
    const int32_t index = IndexOf(item);
    TObject* sender = this;
    if (Inserted) {
        FEventLinks.Fire(&TEchomapEventsLink::GetOnItemInsert, sender, index, item);
        CallEvent(FOnItemInsert, sender, index, item);
    } else {
        FEventLinks.Fire(&TEchomapEventsLink::GetOnItemAdd, sender, index, item);
        CallEvent(FOnItemAdd, sender, index, item);
    }
}

void TEchoMapHolder::DetachItem(TItem* item)
{
    const int32_t index = IndexOf(item);
    if (index < 0)
        return;
    FItems.erase(FItems.begin() + index);
    item->FEchoMapHolder = nullptr;
    FChanged = true;
    if (UpdateInProgress())
        return;
    TObject* sender = this;
    FEventLinks.Fire(&TEchomapEventsLink::GetOnItemDel, sender, index);
    CallEvent(FOnItemDel, sender, index);
}

bool TEchoMapHolder::MoveItem(TItem* item, int NewIndex)
{
    const int current = IndexOf(item);
    if (current < 0)
        return false;
    NewIndex = std::clamp(NewIndex, 0, GetTableSize() - 1);
    if (NewIndex == current)
        return false;
    FItems.erase(FItems.begin() + current);
    FItems.insert(FItems.begin() + NewIndex, item);
    return true;
}

// --- Notifications ---

void TEchoMapHolder::ItemChanged(TItem* item, TEchoMapItemChange Kind)
{
    FChangedTimeStamp = item->GetLastChangedTime();
    if (Kind == TEchoMapItemChange::emcSelected)
        ItemSelected(item);
    FChanged = true;
    if (UpdateInProgress())
        return;
    TObject* sender = this;
    const int32_t index = IndexOf(item);
    FEventLinks.Fire(&TEchomapEventsLink::GetOnItemChanged, sender, index, item);
    CallEvent(FOnItemChanged, sender, index, item);
}

void TEchoMapHolder::ItemSelected(TItem* item)
{
    FEventLinks.Fire(&TEchomapEventsLink::GetOnItemSelected, static_cast<TObject*>(this), item);
}

void TEchoMapHolder::ParamInfoChanged(int32_t ParamID)
{
    FEchoMapParametersInfoChanged = true;
    TObject* sender = this;
    if (!UpdateInProgress())
        FEventLinks.Fire(&TEchomapEventsLink::GetOnParamInfoChanged, sender, ParamID);
    CallEvent(FOnParamInfoChanged, sender, ParamID);
}

void TEchoMapHolder::TableChanged()
{
    FChanged = true;
    if (UpdateInProgress())
        return;
    FEventLinks.Fire(&TEchomapEventsLink::GetOnChanged, static_cast<TObject*>(this));
    CallEvent(FOnChanged, this);
}

void TEchoMapHolder::BeginUpdate()
{
    if (FUpdateCount++ > 0)
        return;
    FChanged = false;
    FEchoMapParametersInfoChanged = false;
    FEventLinks.Fire(&TEchomapEventsLink::GetOnBeginUpdate, static_cast<TObject*>(this));
    CallEvent(FOnBeginUpdate, this);
}

void TEchoMapHolder::EndUpdate()
{
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    const bool itemsChanged = FChanged;
    const bool infosChanged = FEchoMapParametersInfoChanged;
    FChanged = false;
    FEchoMapParametersInfoChanged = false;
    if (itemsChanged)
        TableChanged();
    if (infosChanged)
        ParamInfoChanged(-1);
    FChanged = false;
    FEchoMapParametersInfoChanged = false;
    FEventLinks.Fire(&TEchomapEventsLink::GetOnEndUpdate, static_cast<TObject*>(this));
    CallEvent(FOnEndUpdate, this);
}

void TEchoMapHolder::SetRefreshFlag()
{
    SetRefreshFlagState(true);
    FEventLinks.Fire(&TEchomapEventsLink::GetOnSetRefreshFlag, static_cast<TObject*>(this));
    CallEvent(FOnSetRefreshFlag, this);
}

void TEchoMapHolder::ClearRefreshFlag()
{
    SetRefreshFlagState(false);
    FEventLinks.Fire(&TEchomapEventsLink::GetOnClearRefreshFlag, static_cast<TObject*>(this));
    CallEvent(FOnClearRefreshFlag, this);
}

void TEchoMapHolder::SetRefreshFlagState(bool Value)
{
    if (Value == FRefreshFlag)
        return;
    FRefreshFlag = Value;
    TObject* sender = this;
    FEventLinks.Fire(&TEchomapEventsLink::GetOnRefreshFlagChanged, sender, Value);
    CallEvent(FOnRefreshFlagChanged, sender, Value);
}

void TEchoMapHolder::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    FEventLinks.Fire(&TEchomapEventsLink::GetOnEnabledStateChanged, static_cast<TObject*>(this));
}

void TEchoMapHolder::SetAutoUnitDimByUnitCode(bool Value)
{
    if (Value == FAutoUnitByUnitCodeOn)
        return;
    FAutoUnitByUnitCodeOn = Value;
    InUpdate(*this, [&] { ForEachItem([&](TItem* item) { item->SetAutoUnitByUnitCodeOn(Value); }); });
}

// --- Adding, updating and deleting points ---

TEchoMapHolder::TItem* TEchoMapHolder::Add()
{
    if (TableIsFull())
        return nullptr;
    return new TItem(this);
}

TEchoMapHolder::TItem* TEchoMapHolder::Insert(int item_index)
{
    if (TableIsFull())
        return nullptr;
    FInserting = true;
    auto* item = new TItem(this);
    FInserting = false;
    if (item_index >= 0 && item_index < GetTableSize())
        MoveItem(item, item_index);
    NotifyItemAdded(item, true);
    return item;
}

void TEchoMapHolder::FillItem(TItem* item, int32_t aNoIndex, int32_t aIndexSPeak, float aDistValue,
    const QString& aDistUnitStr, uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr,
    uint8_t aAmplUnitCode, const QString& aStatus)
{
    if (!item)
        return;
    InUpdate(*item, [&] {
        item->SetNoIndex(aNoIndex);
        item->SetIndexSPeak(aIndexSPeak);
        item->SetDistValue(aDistValue);
        item->SetDistUnitStr(aDistUnitStr);
        item->SetDistUnitCode(aDistUnitCode);
        item->SetAmplValue(aAmplValue);
        item->SetAmplUnitStr(aAmplUnitStr);
        item->SetAmplUnitCode(aAmplUnitCode);
        item->SetStatus(aStatus);
        item->SetValueValidOk(true);
    });
}

TEchoMapHolder::TItem* TEchoMapHolder::AddNewItem(int32_t aNoIndex, int32_t aIndexSPeak, float aDistValue,
    const QString& aDistUnitStr, uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr,
    uint8_t aAmplUnitCode, const QString& aStatus)
{
    TItem* item = Add();
    FillItem(item, aNoIndex, aIndexSPeak, aDistValue, aDistUnitStr, aDistUnitCode, aAmplValue, aAmplUnitStr,
        aAmplUnitCode, aStatus);
    return item;
}

TEchoMapHolder::TItem* TEchoMapHolder::AddNewItem(int32_t aIndexSPeak, float aDistValue, const QString& aDistUnitStr,
    uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr, uint8_t aAmplUnitCode, const QString& aStatus)
{
    return AddNewItem(GetTableSize() + 1, aIndexSPeak, aDistValue, aDistUnitStr, aDistUnitCode, aAmplValue,
        aAmplUnitStr, aAmplUnitCode, aStatus);
}

TEchoMapHolder::TItem* TEchoMapHolder::AddNewItem(int32_t aIndexSPeak, float aDistValue, uint8_t aDistUnitCode,
    float aAmplValue, uint8_t aAmplUnitCode, const QString& aStatus)
{
    return AddNewItem(aIndexSPeak, aDistValue, QString(), aDistUnitCode, aAmplValue, QString(), aAmplUnitCode, aStatus);
}

TEchoMapHolder::TItem* TEchoMapHolder::AddNewItem(int32_t aIndexSPeak, float aDistValue, const QString& aDistUnitStr,
    float aAmplValue, const QString& aAmplUnitStr, const QString& aStatus)
{
    return AddNewItem(aIndexSPeak, aDistValue, aDistUnitStr, 0, aAmplValue, aAmplUnitStr, 0, aStatus);
}

TEchoMapHolder::TItem* TEchoMapHolder::InsertNewItem(int aIndex, int32_t aNoIndex, int32_t aIndexSPeak,
    float aDistValue, const QString& aDistUnitStr, uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr,
    uint8_t aAmplUnitCode, const QString& aStatus)
{
    TItem* item = Insert(aIndex);
    FillItem(item, aNoIndex, aIndexSPeak, aDistValue, aDistUnitStr, aDistUnitCode, aAmplValue, aAmplUnitStr,
        aAmplUnitCode, aStatus);
    return item;
}

TEchoMapHolder::TItem* TEchoMapHolder::InsertNewItem(int aIndex, int32_t aIndexSPeak, float aDistValue,
    const QString& aDistUnitStr, uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr,
    uint8_t aAmplUnitCode, const QString& aStatus)
{
    return InsertNewItem(aIndex, GetTableSize() + 1, aIndexSPeak, aDistValue, aDistUnitStr, aDistUnitCode, aAmplValue,
        aAmplUnitStr, aAmplUnitCode, aStatus);
}

TEchoMapHolder::TItem* TEchoMapHolder::InsertNewItem(int aIndex, int32_t aIndexSPeak, float aDistValue,
    uint8_t aDistUnitCode, float aAmplValue, uint8_t aAmplUnitCode, const QString& aStatus)
{
    return InsertNewItem(
        aIndex, aIndexSPeak, aDistValue, QString(), aDistUnitCode, aAmplValue, QString(), aAmplUnitCode, aStatus);
}

TEchoMapHolder::TItem* TEchoMapHolder::InsertNewItem(int aIndex, int32_t aIndexSPeak, float aDistValue,
    const QString& aDistUnitStr, float aAmplValue, const QString& aAmplUnitStr, const QString& aStatus)
{
    return InsertNewItem(aIndex, aIndexSPeak, aDistValue, aDistUnitStr, 0, aAmplValue, aAmplUnitStr, 0, aStatus);
}

TEchoMapHolder::TItem* TEchoMapHolder::UpdateItem(int aIndex, int32_t aNoIndex, int32_t aIndexSPeak, float aDistValue,
    const QString& aDistUnitStr, uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr,
    uint8_t aAmplUnitCode, const QString& aStatus)
{
    TItem* item = GetItem(aIndex);
    FillItem(item, aNoIndex, aIndexSPeak, aDistValue, aDistUnitStr, aDistUnitCode, aAmplValue, aAmplUnitStr,
        aAmplUnitCode, aStatus);
    return item;
}

TEchoMapHolder::TItem* TEchoMapHolder::UpdateItem(int aIndex, int32_t aIndexSPeak, float aDistValue,
    const QString& aDistUnitStr, uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr,
    uint8_t aAmplUnitCode, const QString& aStatus)
{
    return UpdateItem(aIndex, GetTableSize() + 1, aIndexSPeak, aDistValue, aDistUnitStr, aDistUnitCode, aAmplValue,
        aAmplUnitStr, aAmplUnitCode, aStatus);
}

TEchoMapHolder::TItem* TEchoMapHolder::UpdateItem(int aIndex, int32_t aIndexSPeak, float aDistValue,
    uint8_t aDistUnitCode, float aAmplValue, uint8_t aAmplUnitCode, const QString& aStatus)
{
    return UpdateItem(
        aIndex, aIndexSPeak, aDistValue, QString(), aDistUnitCode, aAmplValue, QString(), aAmplUnitCode, aStatus);
}

TEchoMapHolder::TItem* TEchoMapHolder::UpdateItem(int aIndex, int32_t aIndexSPeak, float aDistValue,
    const QString& aDistUnitStr, float aAmplValue, const QString& aAmplUnitStr, const QString& aStatus)
{
    return UpdateItem(aIndex, aIndexSPeak, aDistValue, aDistUnitStr, 0, aAmplValue, aAmplUnitStr, 0, aStatus);
}

void TEchoMapHolder::DelItem(int item_index)
{
    delete GetItem(item_index);
}

void TEchoMapHolder::DelAllItems()
{
    while (!FItems.empty())
        delete FItems.front();
    TableChanged();
}

void TEchoMapHolder::DelAllSelectedItems()
{
    ForEachItem([](TItem* item) {
        if (item->GetSelected())
            delete item;
    });
}

void TEchoMapHolder::DelEmptyItems()
{
    ForEachItem([](TItem* item) {
        if (!item->GetValueValidOk())
            delete item;
    });
}

void TEchoMapHolder::ClearAllSelectedItemsValue()
{
    InUpdate(*this, [&] {
        ForEachItem([](TItem* item) {
            if (item->GetSelected())
                item->ResetValues();
        });
    });
}

void TEchoMapHolder::ClearAllItemsValue()
{
    InUpdate(*this, [&] { ForEachItem([](TItem* item) { item->ResetValues(); }); });
}

void TEchoMapHolder::MoveItemUp(TItem* WhichItem, int StepUp)
{
    const int index = IndexOf(WhichItem);
    if (index < 0 || StepUp <= 0)
        return;
    if (MoveItem(WhichItem, std::max(0, index - StepUp)))
        TableChanged();
}

void TEchoMapHolder::MoveItemDown(TItem* WhichItem, int StepDown)
{
    const int index = IndexOf(WhichItem);
    if (index < 0 || StepDown <= 0)
        return;
    if (MoveItem(WhichItem, std::min(GetTableSize() - 1, index + StepDown)))
        TableChanged();
}

TEchoMapHolder::TItem* TEchoMapHolder::FoundItem(int32_t ItemNoIndex) const
{
    for (TItem* item : FItems)
        if (item->GetNoIndex() == ItemNoIndex)
            return item;
    return nullptr;
}

void TEchoMapHolder::SelectAll()
{
    InUpdate(*this, [&] { ForEachItem([](TItem* item) { item->SetSelected(true); }); });
}

void TEchoMapHolder::DeSelectAll()
{
    InUpdate(*this, [&] { ForEachItem([](TItem* item) { item->SetSelected(false); }); });
}

void TEchoMapHolder::SelectInvert()
{
    InUpdate(*this, [&] { ForEachItem([](TItem* item) { item->SetSelected(!item->GetSelected()); }); });
}

// --- Lookups and sizes ---

TEchoMapHolder::TItem* TEchoMapHolder::GetItem(int item_index) const
{
    if (item_index < 0 || item_index >= GetTableSize())
        return nullptr;
    return FItems[static_cast<size_t>(item_index)];
}

void TEchoMapHolder::SetItem(int item_index, TItem* item)
{
    if (TItem* target = GetItem(item_index))
        target->Assign(item);
}

int TEchoMapHolder::IndexOf(const TItem* item) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TEchoMapHolder::ValidItemCount() const
{
    return static_cast<int>(
        std::count_if(FItems.begin(), FItems.end(), [](const TItem* item) { return item->GetValueValidOk(); }));
}

TEchoMapHolder::TItem* TEchoMapHolder::GetSelectedPeakItem() const
{
    for (TItem* item : FItems)
        if (item->IsSelectedPeak())
            return item;
    return nullptr;
}

int32_t TEchoMapHolder::GetSelectedPeakIndex() const
{
    const TItem* item = GetSelectedPeakItem();
    return item ? IndexOf(item) : -1;
}

int32_t TEchoMapHolder::GetSelectedPeakNoIndex() const
{
    const TItem* item = GetSelectedPeakItem();
    return item ? item->GetNoIndex() : -1;
}

void TEchoMapHolder::SetTableSize(int Value)
{
    if (Value == GetTableSize() || Value < 0)
        return;
    if (FTableMaxSize >= 0 && (FTableMaxSize == 0 || FTableMaxSize < Value))
        return;
    const int before = GetTableSize();
    InUpdate(*this, [&] {
        while (GetTableSize() > Value)
            delete FItems.back();
        while (GetTableSize() < Value && Add())
            ;
        if (GetTableSize() != before)
            TableChanged();
    });
}

void TEchoMapHolder::SetTableMaxSize(int Value)
{
    FTableMaxSize = Value;
    if (Value > 0 && Value < GetTableSize())
        SetTableSize(Value);
}

bool TEchoMapHolder::TableIsFull() const
{
    if (FTableMaxSize < 0)
        return false;
    return !(FTableMaxSize > 0 && GetTableSize() < FTableMaxSize);
}
