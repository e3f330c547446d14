/*
 * Keeps an ordered list of threshold points, finds them by TSItemID or caption and writes groups
 * of values into them. The public setters look up a point and hand it, or null, to one shared
 * writer, which sets the values inside an update bracket of that point. A point counts as free
 * while it is invalid or disabled, and mask editing refills free points instead of adding new
 * ones. Changes come back through the overridden notification methods, which call the registered
 * links first and then the list's own event. FDestroying silences change reports, but not the
 * reports of leaving points, while the list is freed.
 */
#include "echo/TThresholdSettingsItems.h"

#include "platform/UpdateBracket.h"

#include <cmath>

TThresholdSettingsItems::TThresholdSettingsItems(TPersistent* AOwner)
    : TCountLimitedItems(AOwner)
{
}

TThresholdSettingsItems::~TThresholdSettingsItems()
{
    // Each point is reported while the list is still whole; the change of the list is not.
    FDestroying = true;
    // Emptied in this destructor body because a virtual call made from a base destructor no longer
    // reaches this class's Notify, and the event members would be gone by then. The loop relies on
    // a freed point taking itself out of the list, which lowers Count().
    while (Count() > 0)
        FreeObject(TCollection::GetItem(Count() - 1));
}

void TThresholdSettingsItems::Assign(TPersistent* Source)
{
    // The cast gives null for a null Source as well as for another type, so both go to the base
    // assignment.
    auto* source = dynamic_cast<TThresholdSettingsItems*>(Source);
    if (!source) {
        TCountLimitedItems::Assign(Source);
        return;
    }
    InUpdate(*this, [&] {
        // A list of the same length takes the values into its own points, which keep their identifiers: a
        // descriptor file loaded (through a working copy) and saved again writes the same point IDs, and whoever
        // holds a point keeps a live one. A list of another length is rebuilt.
        const bool inPlace = Count() == source->Count();
        if (!inPlace)
            Clear();
        // The limits must be in place before the first point is copied, so that the adds below are
        // measured against the source's maximum and not against the one this list had before.
        FItemMaxCount = source->FItemMaxCount;
        FItemMinCount = source->FItemMinCount;
        FDuplicates = source->FDuplicates;
        // A lock left on this list would refuse the copies, so adding is opened for the loop
        // whatever the source's own lock says.
        UnLockAddingNewItem();
        for (int i = 0; i < source->Count(); ++i) {
            if (inPlace)
                GetItem(i)->Assign(source->GetItem(i));
            else
                AddFromOtherItem(source->GetItem(i));
        }
        // Comes last: taken over earlier, the lock of a locked source would stop its own points
        // from being added.
        FItemAddingEnabled = source->FItemAddingEnabled;
    });
}

// ---- counts ----------------------------------------------------------------------------------------------

void TThresholdSettingsItems::SetItemCountSize(int32_t Value)
{
    // ResizeTo gets one step for shrinking and one for growing. Shrinking goes through Delete, so
    // each cut point is reported and the minimal size still holds; growing stops at the first step
    // that returns false, such as a refused Add.
    ResizeTo(
        Value, FItemMaxCount, [this] { Delete(Count() - 1); },
        [this] {
            TThresholdSettingsItem* item = Add();
            return item && PrepareNewItem(item);
        });
}

bool TThresholdSettingsItems::PrepareNewItem(TThresholdSettingsItem* Item)
{
    if (!Item)
        return false;
    // The empty bracket sets no value itself. A derived class can override this method to fill the
    // point, and must return true for the growth to go on.
    Item->BeginUpdate();
    Item->EndUpdate();
    return true;
}

void TThresholdSettingsItems::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    // Stored before the events, so a handler that calls GetEnabled already reads the new value.
    // This flag belongs to the list; the points' own Enabled flags are not touched.
    FEnabled = Value;
    FEventLinks.Fire(&TThresholdSettingsItemsEventLink::GetOnEnabledStateChanged, this);
    // The event is copied into a temporary, as in the other CallEvent calls here, so a handler may
    // replace or clear the list's event without destroying the function it is running in.
    CallEvent(TNotifyEvent(FOnEnabledStateChanged), this);
}

// ---- adding and deleting ---------------------------------------------------------------------------------

bool TThresholdSettingsItems::CopyFromOtherItem(TThresholdSettingsItem* aOtherItem)
{
    if (!aOtherItem)
        return false;
    // Matching goes by identifier, not by address, so aOtherItem may be a point of another list.
    TThresholdSettingsItem* item = FoundItemByTSItemID(aOtherItem->GetTSItemID());
    if (!item)
        return false;
    item->Assign(aOtherItem);
    return true;
}

bool TThresholdSettingsItems::Delete(int aIndex)
{
    TThresholdSettingsItem* item = GetItem(aIndex);
    // Both refusals come before the events, so a point kept by the minimal size is not announced
    // as deleted.
    if (IsMinimalSize() || !item)
        return false;
    FEventLinks.Fire(&TThresholdSettingsItemsEventLink::GetOnItemDel, this, item);
    CallEvent(TThresholdSettingsItemsItemDelEvent(FOnItemDel), this, item);
    // A handler that moved or deleted the point already settled it.
    if (GetItem(aIndex) != item)
        return false;
    // The test above compares addresses without reading through item, which a handler may have
    // freed. Past it, aIndex still names the point that was announced.
    return TBaseItems::Delete(aIndex);
}

void TThresholdSettingsItems::DelAllSelectedItems()
{
    InUpdate(*this, [&] {
        int i = 0;
        while (i < Count()) {
            // After a deletion the next point moves into index i, so i stays; after a refusal it
            // steps on, or the loop would not end. With A, B, C, of which A and B are selected,
            // and a minimum of 2, A goes, B is refused at index 0 and C is passed at index 1.
            if (GetItem(i)->GetSelected() && Delete(i))
                continue;
            ++i;
        }
    });
}

TThresholdSettingsItem* TThresholdSettingsItems::NameNewItem(
    TThresholdSettingsItem* Item, int32_t aTSItemID, bool aEnabled, const QString& aCaptionName, int32_t aThGroupID)
{
    // Takes the result of Add or Insert directly, so a refused add passes through to the caller as
    // null.
    if (!Item)
        return nullptr;
    InUpdate(*Item, [&] {
        Item->SetTSItemID(aTSItemID);
        Item->SetEnabled(aEnabled);
        Item->SetCaptionName(aCaptionName);
        Item->SetThGroupID(aThGroupID);
        // With aEnabled true the new point now counts as in use; with false it stays free, and
        // ReInitAndOrAddItem may fill it.
        Item->SetValueOkValid(true);
    });
    return Item;
}

TThresholdSettingsItem* TThresholdSettingsItems::AddNewItem(
    int32_t aTSItemID, bool aEnabled, const QString& aCaptionName, int32_t aThGroupID)
{
    // Tested before Add, so a duplicate identifier leaves the list unchanged and raises no event.
    // Captions are not tested and may repeat, in which case a search by caption finds the lowest
    // index.
    if (FoundItemByTSItemID(aTSItemID))
        return nullptr;
    return NameNewItem(Add(), aTSItemID, aEnabled, aCaptionName, aThGroupID);
}

TThresholdSettingsItem* TThresholdSettingsItems::InsertNewItem(
    int aIndex, int32_t aTSItemID, bool aEnabled, const QString& aCaptionName, int32_t aThGroupID)
{
    if (FoundItemByTSItemID(aTSItemID))
        return nullptr;
    return NameNewItem(Insert(aIndex), aTSItemID, aEnabled, aCaptionName, aThGroupID);
}

// ---- finding and bulk setters ----------------------------------------------------------------------------

TThresholdSettingsItem* TThresholdSettingsItems::FoundItemByTSItemID(int32_t aTSItemID) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetTSItemID() == aTSItemID)
            return GetItem(i);
    return nullptr;
}

TThresholdSettingsItem* TThresholdSettingsItems::FoundItemByCaptionName(const QString& aCaptionName) const
{
    // Compares the whole caption: "ALARM" finds "Alarm", but not "Alarm 1".
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetCaptionName().compare(aCaptionName, Qt::CaseInsensitive) == 0)
            return GetItem(i);
    return nullptr;
}

void TThresholdSettingsItems::SetAllItemLocked(bool aValue)
{
    ForEachItemInBracket([aValue](TThresholdSettingsItem* item) { item->SetLocked(aValue); });
}

void TThresholdSettingsItems::SelectAll()
{
    ForEachItemInBracket([](TThresholdSettingsItem* item) { item->SetSelected(true); });
}

void TThresholdSettingsItems::DeSelectAll()
{
    ForEachItemInBracket([](TThresholdSettingsItem* item) { item->SetSelected(false); });
}

void TThresholdSettingsItems::SelectInvert()
{
    ForEachItemInBracket([](TThresholdSettingsItem* item) { item->SetSelected(!item->GetSelected()); });
}

void TThresholdSettingsItems::SetAllItemADCOffsetValueTo(int32_t aNewOffsetValue, bool aOnlyEnabled)
{
    // Leaves before the bracket is opened, so an empty list raises neither OnBeginUpdate nor
    // OnEndUpdate here.
    if (Count() == 0)
        return;
    ForEachItemInBracket([&](TThresholdSettingsItem* item) {
        if (!aOnlyEnabled || item->GetEnabled())
            item->SetADCOffset(aNewOffsetValue);
    });
}

// ---- writing a found point -------------------------------------------------------------------------------

bool TThresholdSettingsItems::WriteTHItemValues(TThresholdSettingsItem* Item, bool aClearModified, uint16_t aADCValue,
    uint16_t aDevADCValue, uint16_t aDistCoarse, uint16_t aWidthCoarse, double aDistValue, uint8_t aDistValueUnitCode,
    const QString& aDistValueUnitStr, double aDistWidthValue, bool aValueValid, bool aEnabled, int32_t aADCOffsetValue)
{
    // A failed lookup arrives here as null, which is why the callers pass the search result on
    // untested.
    if (!Item)
        return false;
    InUpdate(*Item, [&] {
        Item->SetADCValue(aADCValue);
        Item->SetDevADCValue(aDevADCValue);
        Item->SetDistCoarse(aDistCoarse);
        Item->SetWidthCoarse(aWidthCoarse);
        Item->SetDistValue(aDistValue);
        Item->SetDistValueUnitStr(aDistValueUnitStr);
        Item->SetDistValueUnitCode(aDistValueUnitCode);
        Item->SetDistWidthValue(aDistWidthValue);
        Item->SetValueOkValid(aValueValid);
        // Cleared after the measured values, so a mark left by setting them goes too. Enabled and
        // ADCOffset are written later and are not covered by it.
        if (aClearModified)
            Item->SetModified(false);
        Item->SetEnabled(aEnabled);
        Item->SetADCOffset(aADCOffsetValue);
    });
    // True means that the point was found, not that it accepted every value.
    return true;
}

bool TThresholdSettingsItems::SetTHItemValuesTo(const QString& aCaptionName, uint16_t aADCValue, uint16_t aDevADCValue,
    uint16_t aDistCoarse, uint16_t aWidthCoarse, double aDistValue, uint8_t aDistValueUnitCode,
    const QString& aDistValueUnitStr, double aDistWidthValue, bool aValueValid, bool aEnabled, int32_t aADCOffsetValue)
{
    // The false leaves Modified uncleared when the point is found by caption; the TSItemID form
    // passes true.
    return WriteTHItemValues(FoundItemByCaptionName(aCaptionName), false, aADCValue, aDevADCValue, aDistCoarse,
        aWidthCoarse, aDistValue, aDistValueUnitCode, aDistValueUnitStr, aDistWidthValue, aValueValid, aEnabled,
        aADCOffsetValue);
}

bool TThresholdSettingsItems::SetTHItemValuesTo(int32_t aTSItemID, uint16_t aADCValue, uint16_t aDevADCValue,
    uint16_t aDistCoarse, uint16_t aWidthCoarse, double aDistValue, uint8_t aDistValueUnitCode,
    const QString& aDistValueUnitStr, double aDistWidthValue, bool aValueValid, bool aEnabled, int32_t aADCOffsetValue)
{
    return WriteTHItemValues(FoundItemByTSItemID(aTSItemID), true, aADCValue, aDevADCValue, aDistCoarse, aWidthCoarse,
        aDistValue, aDistValueUnitCode, aDistValueUnitStr, aDistWidthValue, aValueValid, aEnabled, aADCOffsetValue);
}

bool TThresholdSettingsItems::SetTHItemValuesTo(const QString& aCaptionName, uint16_t aADCValue, uint16_t aDevADCValue,
    uint16_t aDistCoarse, uint16_t aWidthCoarse, bool aValueValid, bool aEnabled, int32_t aADCOffsetValue)
{
    // The fixed distance, unit and width overwrite what the point held, so an earlier DistValue is
    // not kept.
    return SetTHItemValuesTo(aCaptionName, aADCValue, aDevADCValue, aDistCoarse, aWidthCoarse, 0.0, 45,
        QStringLiteral("m"), 0.0, aValueValid, aEnabled, aADCOffsetValue);
}

bool TThresholdSettingsItems::SetTHItemValuesTo(int32_t aTSItemID, uint16_t aADCValue, uint16_t aDevADCValue,
    uint16_t aDistCoarse, uint16_t aWidthCoarse, bool aValueValid, bool aEnabled, int32_t aADCOffsetValue)
{
    return SetTHItemValuesTo(aTSItemID, aADCValue, aDevADCValue, aDistCoarse, aWidthCoarse, 0.0, 45,
        QStringLiteral("m"), 0.0, aValueValid, aEnabled, aADCOffsetValue);
}

bool TThresholdSettingsItems::WriteValidState(TThresholdSettingsItem* Item, bool aValueValid)
{
    if (!Item)
        return false;
    // Only the flag changes and the values stay. A point made invalid becomes free for
    // ReInitAndOrAddItem.
    InUpdate(*Item, [&] { Item->SetValueOkValid(aValueValid); });
    return true;
}

bool TThresholdSettingsItems::SetTHItemValidStateTo(const QString& aCaptionName, bool aValueValid)
{
    return WriteValidState(FoundItemByCaptionName(aCaptionName), aValueValid);
}

bool TThresholdSettingsItems::SetTHItemValidStateTo(int32_t aTSItemID, bool aValueValid)
{
    return WriteValidState(FoundItemByTSItemID(aTSItemID), aValueValid);
}

bool TThresholdSettingsItems::WriteTHItemMaxMinValues(TThresholdSettingsItem* Item, uint16_t aMax_ADC_Value,
    bool aMax_ADC_ValueCheckOn, uint16_t aMin_ADC_Value, bool aMin_ADC_ValueCheckOn, uint16_t aMax_DistCoarseValue,
    bool aMax_DistCoarseValueCheckOn, uint16_t aMin_DistCoarseValue, bool aMin_DistCoarseValueCheckOn,
    double aMax_DistValue, bool aMax_DistValueCheckOn, double aMin_DistValue, bool aMin_DistValueCheckOn)
{
    if (!Item)
        return false;
    // Limits and switches are passed on as given; a maximum is not compared with its minimum here.
    InUpdate(*Item, [&] {
        Item->SetMax_ADC_Value(aMax_ADC_Value);
        Item->SetMax_ADC_ValueCheckOn(aMax_ADC_ValueCheckOn);
        Item->SetMin_ADC_Value(aMin_ADC_Value);
        Item->SetMin_ADC_ValueCheckOn(aMin_ADC_ValueCheckOn);
        Item->SetMax_DistCoarseValue(aMax_DistCoarseValue);
        Item->SetMax_DistCoarseValueCheckOn(aMax_DistCoarseValueCheckOn);
        Item->SetMin_DistCoarseValue(aMin_DistCoarseValue);
        Item->SetMin_DistCoarseValueCheckOn(aMin_DistCoarseValueCheckOn);
        Item->SetMax_DistValue(aMax_DistValue);
        Item->SetMax_DistValueCheckOn(aMax_DistValueCheckOn);
        Item->SetMin_DistValue(aMin_DistValue);
        Item->SetMin_DistValueCheckOn(aMin_DistValueCheckOn);
    });
    return true;
}

bool TThresholdSettingsItems::SetTHItemMaxMinValues(const QString& aCaptionName, uint16_t aMax_ADC_Value,
    bool aMax_ADC_ValueCheckOn, uint16_t aMin_ADC_Value, bool aMin_ADC_ValueCheckOn, uint16_t aMax_DistCoarseValue,
    bool aMax_DistCoarseValueCheckOn, uint16_t aMin_DistCoarseValue, bool aMin_DistCoarseValueCheckOn,
    double aMax_DistValue, bool aMax_DistValueCheckOn, double aMin_DistValue, bool aMin_DistValueCheckOn)
{
    return WriteTHItemMaxMinValues(FoundItemByCaptionName(aCaptionName), aMax_ADC_Value, aMax_ADC_ValueCheckOn,
        aMin_ADC_Value, aMin_ADC_ValueCheckOn, aMax_DistCoarseValue, aMax_DistCoarseValueCheckOn, aMin_DistCoarseValue,
        aMin_DistCoarseValueCheckOn, aMax_DistValue, aMax_DistValueCheckOn, aMin_DistValue, aMin_DistValueCheckOn);
}

bool TThresholdSettingsItems::SetTHItemMaxMinValues(int32_t aTSItemID, uint16_t aMax_ADC_Value,
    bool aMax_ADC_ValueCheckOn, uint16_t aMin_ADC_Value, bool aMin_ADC_ValueCheckOn, uint16_t aMax_DistCoarseValue,
    bool aMax_DistCoarseValueCheckOn, uint16_t aMin_DistCoarseValue, bool aMin_DistCoarseValueCheckOn,
    double aMax_DistValue, bool aMax_DistValueCheckOn, double aMin_DistValue, bool aMin_DistValueCheckOn)
{
    return WriteTHItemMaxMinValues(FoundItemByTSItemID(aTSItemID), aMax_ADC_Value, aMax_ADC_ValueCheckOn,
        aMin_ADC_Value, aMin_ADC_ValueCheckOn, aMax_DistCoarseValue, aMax_DistCoarseValueCheckOn, aMin_DistCoarseValue,
        aMin_DistCoarseValueCheckOn, aMax_DistValue, aMax_DistValueCheckOn, aMin_DistValue, aMin_DistValueCheckOn);
}

// ---- mask editing ----------------------------------------------------------------------------------------

bool TThresholdSettingsItems::IsUsedItemCountMax() const
{
    // Without this test an empty list would fall through the loop and count as full.
    // ReInitAndOrAddItem still returns null for it, so a false result here does not promise a free
    // point.
    if (Count() == 0)
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!GetItem(i)->GetValueOkValid() || !GetItem(i)->GetEnabled())
            return false;
    return true;
}

TThresholdSettingsItem* TThresholdSettingsItems::ReInitAndOrAddItem(
    uint16_t aDistCoarse, uint16_t aADCValue, uint16_t aWidthCoarse, double aDistValue)
{
    TThresholdSettingsItem* item = nullptr;
    // Stops at the lowest free index, so repeated calls fill the free points in list order.
    for (int i = 0; i < Count() && !item; ++i)
        if (!GetItem(i)->GetValueOkValid() || !GetItem(i)->GetEnabled())
            item = GetItem(i);
    if (!item)
        return nullptr;
    InUpdate(*item, [&] {
        item->SetDistCoarse(aDistCoarse);
        // Only a zero width in group 2 is replaced: group 2 with 0 gives 20, group 2 with 7 keeps
        // 7, and group 1 with 0 keeps 0.
        item->SetWidthCoarse(item->GetThGroupID() == 2 && aWidthCoarse == 0 ? uint16_t(20) : aWidthCoarse);
        item->SetADCValue(aADCValue);
        item->SetDistValue(aDistValue);
        // Reads the distance back from the point, because the setter may have refused aDistValue.
        // NaN needs its own test, since NaN > 0 is false. A distance of 0 or below leaves Modified
        // as it was.
        if (item->GetDistValue() > 0 || std::isnan(item->GetDistValue()))
            item->SetModified(true);
        item->SetDistWidthValue(0);
        item->SetEnabled(true);
        item->SetValueOkValid(true);
    });
    return item;
}

// ---- notifications ---------------------------------------------------------------------------------------

void TThresholdSettingsItems::DoSelectedItem(TThresholdSettingsItem* Item)
{
    FEventLinks.Fire(&TThresholdSettingsItemsEventLink::GetOnSelectedItem, this, Item);
    CallEvent(TThresholdSettingsItemsItemSelectedEvent(FOnItemSelected), this, Item);
}

void TThresholdSettingsItems::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TBaseItems::Notify(Item, Action);
    auto* item = static_cast<TThresholdSettingsItem*>(Item);
    // Every action other than cnAdded is reported as a point leaving. FDestroying is not tested
    // here, which lets the destructor report its points.
    if (Action == TCollectionNotification::cnAdded) {
        FEventLinks.Fire(&TThresholdSettingsItemsEventLink::GetOnItemAdd, this, item);
        CallEvent(TThresholdSettingsItemsItemChangedEvent(FOnItemChanged), this, item);
    } else {
        FEventLinks.Fire(&TThresholdSettingsItemsEventLink::GetOnItemDel, this, item);
        CallEvent(TThresholdSettingsItemsItemDelEvent(FOnItemDel), this, item);
    }
}

void TThresholdSettingsItems::Update(TCollectionItem* Item)
{
    if (FDestroying)
        return;
    // A null Item fails the cast, so no point event is raised and only the base handles the
    // change.
    if (auto* item = dynamic_cast<TThresholdSettingsItem*>(Item)) {
        FEventLinks.Fire(&TThresholdSettingsItemsEventLink::GetOnItemChanged, this, item);
        CallEvent(TThresholdSettingsItemsItemChangedEvent(FOnItemChanged), this, item);
    }
    TBaseItems::Update(Item);
}

void TThresholdSettingsItems::DoBeginUpdate()
{
    FEventLinks.Fire(&TThresholdSettingsItemsEventLink::GetOnBeginUpdate, this);
    CallEvent(TNotifyEvent(FOnBeginUpdate), this);
}

void TThresholdSettingsItems::DoEndUpdate()
{
    FEventLinks.Fire(&TThresholdSettingsItemsEventLink::GetOnEndUpdate, this);
    CallEvent(TNotifyEvent(FOnEndUpdate), this);
}

void TThresholdSettingsItems::DoChanged()
{
    // A call inside a bracket is dropped, not remembered here; the report at its end needs a new
    // call once UpdateInProgress() is false.
    if (UpdateInProgress() || FDestroying)
        return;
    FEventLinks.Fire(&TThresholdSettingsItemsEventLink::GetOnChanged, this);
    CallEvent(TNotifyEvent(FOnChanged), this);
}

int TThresholdSettingsItems::CompareItems(TMyCollectionItem* Item1, TMyCollectionItem* Item2)
{
    const auto* a = static_cast<TThresholdSettingsItem*>(Item1);
    const auto* b = static_cast<TThresholdSettingsItem*>(Item2);
    const bool validA = a->GetValueOkValid();
    const bool validB = b->GetValueOkValid();
    // Validity outranks distance: a valid point at 900 sorts before an invalid one at 10.
    if (validA != validB)
        return validA ? -1 : 1;
    // Distances of invalid points are ignored, so these points form one block of equals after the
    // valid ones.
    if (!validA)
        return 0;
    if (a->GetDistCoarse() == b->GetDistCoarse())
        return 0;
    return a->GetDistCoarse() < b->GetDistCoarse() ? -1 : 1;
}
