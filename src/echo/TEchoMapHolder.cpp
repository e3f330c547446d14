/*
 * Fills, copies and renumbers the points of an echo map and turns changes in points, device values
 * and the refresh flag into notifications. The shorter add, insert and update forms pass down to a
 * full form, which obtains a point from the table and hands it to FillItem. Changes come back
 * through ItemChanged and ParamInfoChanged; the latter also leaves a flag that UpdateClosed turns
 * into one closing report. Where links and an own event are both called here, the links come
 * first.
 */
#include "echo/TEchoMapHolder.h"

#include "platform/UpdateBracket.h"

#include <utility>

using EchomapContainer::TEchoMapItemChange;

TEchoMapHolder::TEchoMapHolder(TComponent* AOwner)
    : TRowTableHolder(AOwner, TDeleteOrder::FromFront)
    , FEchoMapParametersInfos(new TEchoMapParametersInfos(this))
{
}

TEchoMapHolder::~TEchoMapHolder()
{
    // No bracket and no OnChanged while going away: the points only report leaving.
    DeleteAllRows();
    FEchoMapParametersInfos.reset();
}

void TEchoMapHolder::Assign(TPersistent* Source)
{
    // The cast gives null for a null Source as well as for another type, so both end up in the
    // inherited assignment.
    auto* source = dynamic_cast<TEchoMapHolder*>(Source);
    if (!source) {
        TRowTableHolder::Assign(Source);
        return;
    }
    InUpdate(*this, [&] {
        // The limit is taken over before the size, so the size is set under the source's limit and
        // not under the old one.
        SetTableMaxSize(source->FTableMaxSize);
        SetTableSize(source->GetTableSize());
        // Stops at the shorter list, so a table that did not reach the source's size is not
        // indexed past its end.
        for (int i = 0; i < GetTableSize() && i < source->GetTableSize(); ++i)
            GetItem(i)->Assign(source->GetItem(i));
        // Copied after the points, because an ItemChanged call during the copying would overwrite
        // the time stamp.
        FChangedTimeStamp = source->FChangedTimeStamp;
        FValid = source->FValid;
    });
}

// --- Points joining and leaving ---

void TEchoMapHolder::RowJoined(TItem* item)
{
    item->FEchoMapHolder = this;
    // A provisional number taken from the table size, not from the position; FillItem replaces it
    // for points that are added or inserted with values.
    item->FNoIndex = GetTableSize();
    item->FAutoUnitByUnitCodeOn = FAutoUnitByUnitCodeOn;
}

void TEchoMapHolder::RowLeft(TItem* item)
{
    item->FEchoMapHolder = nullptr;
}

// --- Notifications ---

void TEchoMapHolder::ItemChanged(TItem* item, TEchoMapItemChange Kind)
{
    // Stored before the notifications, so a handler that reads the holder's time stamp finds the
    // one of this change.
    FChangedTimeStamp = item->GetLastChangedTime();
    // A selection is reported twice: first as a selection, then as an ordinary change like the
    // other kinds.
    if (Kind == TEchoMapItemChange::emcSelected)
        NotifyItemSelected(item);
    NotifyItemChanged(item);
}

void TEchoMapHolder::ParamInfoChanged(int32_t ParamID)
{
    // Remembers the change for UpdateClosed. If three values change inside a bracket, the holder's
    // own event fires three times with their IDs, while the links wait for the closing -1.
    FEchoMapParametersInfoChanged = true;
    TObject* sender = this;
    if (!UpdateInProgress())
        FEventLinks.Fire(&TEchomapEventsLink::GetOnParamInfoChanged, sender, ParamID);
    CallEvent(FOnParamInfoChanged, sender, ParamID);
}

void TEchoMapHolder::UpdateClosed(bool RowsChanged)
{
    // Read and cleared before any handler runs, so the decision below rests on what changed inside
    // the bracket and not on what TableChanged handlers do.
    const bool infosChanged = std::exchange(FEchoMapParametersInfoChanged, false);
    if (RowsChanged)
        TableChanged();
    if (infosChanged)
        ParamInfoChanged(-1);
    // ParamInfoChanged(-1) has just set the flag again; without this reset it would stay set after
    // the bracket.
    FEchoMapParametersInfoChanged = false;
}

void TEchoMapHolder::SetRefreshFlag()
{
    // Setting a flag that is already set skips OnRefreshFlagChanged but still sends
    // OnSetRefreshFlag below.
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
    // Stored before the events, so a handler calling GetRefreshFlag sees the new value.
    FRefreshFlag = Value;
    TObject* sender = this;
    FEventLinks.Fire(&TEchomapEventsLink::GetOnRefreshFlagChanged, sender, Value);
    CallEvent(FOnRefreshFlagChanged, sender, Value);
}

// --- Adding, updating and deleting points ---

void TEchoMapHolder::FillItem(TItem* item, int32_t aNoIndex, int32_t aIndexSPeak, float aDistValue,
    const QString& aDistUnitStr, uint8_t aDistUnitCode, float aAmplValue, const QString& aAmplUnitStr,
    uint8_t aAmplUnitCode, const QString& aStatus)
{
    // Lets the callers pass on the result of Add, Insert or GetItem unchecked and return the same
    // null.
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
        // Set last, so the point counts as valid only once its other values are in place;
        // RowHoldsValue and the XML writer go by this mark.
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
    // The count is read before the point is added: with four points in the table, the new one gets
    // number 5.
    return AddNewItem(GetTableSize() + 1, aIndexSPeak, aDistValue, aDistUnitStr, aDistUnitCode, aAmplValue,
        aAmplUnitStr, aAmplUnitCode, aStatus);
}

// This form and the next both take six arguments; the type of the third, unit code or unit text,
// decides which is called.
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
    // The number follows the count, not aIndex: a point inserted at position 0 of a four-point
    // table gets number 5, and the others keep theirs.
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
    // A position without a point gives null, which FillItem ignores and the caller receives.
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

// --- Lookups and sizes ---

TEchoMapHolder::TItem* TEchoMapHolder::GetSelectedPeakItem() const
{
    // Scans from the front, so the lowest position wins if several points report being the peak.
    for (int i = 0; i < GetTableSize(); ++i)
        if (TItem* item = GetItem(i); item->IsSelectedPeak())
            return item;
    return nullptr;
}

int32_t TEchoMapHolder::GetSelectedPeakIndex() const
{
    const TItem* item = GetSelectedPeakItem();
    // A position counted from 0, unlike the number below: the third point added to an empty table
    // without an explicit number has position 2 and number 3.
    return item ? IndexOf(item) : -1;
}

int32_t TEchoMapHolder::GetSelectedPeakNoIndex() const
{
    const TItem* item = GetSelectedPeakItem();
    // This number, not the position, is saved as Selected_Peak; loading searches for the point
    // carrying it and treats -1 as no peak.
    return item ? item->GetNoIndex() : -1;
}
