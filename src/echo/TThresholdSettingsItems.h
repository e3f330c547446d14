#pragma once
// A list of threshold settings points with smallest and largest point counts and a lock on adding.
//
// Counts: MaxItemCount -1 (or any negative value) means no limit, 0 that no point may be added, a positive
// value the largest count; a positive MinItemCount is the smallest count that deletion keeps. Add honours the
// lock and the maximum; Insert honours neither. A TSItemID already in the list is refused by AddNewItem and
// InsertNewItem.
//
// Notifications, links in registration order first, then the list's own event, each only when set:
// - a point changed: OnItemChanged(point), then the change of the list;
// - a point added: the links' OnItemAdd(point), then the list's own OnItemChanged(point) (the list has no own
//   OnItemAdd), then the change of the list;
// - a point leaving the list (deleted, cleared, freed): OnItemDel(point) while it is still whole; one
//   removed by Delete is reported once more just before, while it is still in the list;
// - a point's Selected changed: OnSelectedItem / OnItemSelected(point); Enabled changed:
//   OnEnabledStateChanged;
// - the change of the list (count limits, a moved point): OnChanged, at once outside an update bracket, else
//   once at the end of the outermost bracket, before OnEndUpdate; the outermost BeginUpdate: OnBeginUpdate.
// Freeing the list reports each point through OnItemDel and nothing else.

#include "echo/TThresholdSettingsItem.h"
#include "echo/TThresholdSettingsItemsEventLink.h"
#include "foundation/BaseTableTypes.h"
#include "foundation/EventLinkList.h"
#include "foundation/TCountLimitedItems.h"

class TThresholdSettingsItems : public TCountLimitedItems<TThresholdSettingsItem> {
public:
    explicit TThresholdSettingsItems(TPersistent* AOwner);
    ~TThresholdSettingsItems() override;

    // From another TThresholdSettingsItems, inside one bracket: every point removed, the count limits and
    // the duplicate rule copied, adding unlocked, a copy of every source point appended (so never more than
    // MaxItemCount), then the source's adding lock copied. Other sources go to the collection's assignment.
    void Assign(TPersistent* Source) override;

    TThresholdSettingsItem* GetItem(int aIndex) const
    {
        return static_cast<TThresholdSettingsItem*>(TBaseItems::GetItem(aIndex));
    }
    void SetItem(int aIndex, TThresholdSettingsItem* aValue) { TBaseItems::SetItem(aIndex, aValue); }
    TThresholdSettingsItem* FirstItem() const { return GetItem(0); }
    TThresholdSettingsItem* LastItem() const { return GetItem(Count() - 1); }
    // The main threshold's start (index 0), middle (index 1) and end (last index) points.
    TThresholdSettingsItem* StartPoint() const { return GetItem(0); }
    TThresholdSettingsItem* MidPoint() const { return GetItem(1); }
    TThresholdSettingsItem* EndPoint() const { return GetItem(Count() - 1); }

    // Assigns aOtherItem into the point with the same TSItemID; false for null or no such point.
    bool CopyFromOtherItem(TThresholdSettingsItem* aOtherItem);
    // Deletes the point at aIndex; false at the minimal size or out of range. The point is reported
    // through OnItemDel first.
    bool Delete(int aIndex) override;
    // Inside one bracket, deletes every selected point that may be deleted.
    void DelAllSelectedItems();
    // A new point with these values and the value-ok flag on, set in one bracket of the point; null for a
    // TSItemID already in the list or a refused add.
    TThresholdSettingsItem* AddNewItem(
        int32_t aTSItemID, bool aEnabled, const QString& aCaptionName, int32_t aThGroupID);
    TThresholdSettingsItem* InsertNewItem(
        int aIndex, int32_t aTSItemID, bool aEnabled, const QString& aCaptionName, int32_t aThGroupID);

    // The first point with that TSItemID, or whose caption equals aCaptionName ignoring letter case; null
    // if none.
    TThresholdSettingsItem* FoundItemByTSItemID(int32_t aTSItemID) const;
    TThresholdSettingsItem* FoundItemByCaptionName(const QString& aCaptionName) const;

    // Bulk setters, each inside one bracket of the list.
    void SetAllItemLocked(bool aValue);
    void SelectAll();
    void DeSelectAll();
    void SelectInvert();
    // ADCOffset of every point (of every enabled one with aOnlyEnabled), inside one bracket.
    void SetAllItemADCOffsetValueTo(int32_t aNewOffsetValue, bool aOnlyEnabled);

    // Inside one bracket of the found point: ADCValue, DevADCValue, DistCoarse, WidthCoarse, DistValue, its
    // unit text and code, DistWidthValue and the value-ok flag; the forms that find the point by TSItemID then
    // clear Modified; then Enabled and ADCOffset. Guarded values may be refused one by one. False when no
    // point matches. The short forms give distance 0 in "m" (code 45) with width 0.
    bool SetTHItemValuesTo(const QString& aCaptionName, uint16_t aADCValue, uint16_t aDevADCValue, uint16_t aDistCoarse,
        uint16_t aWidthCoarse, double aDistValue, uint8_t aDistValueUnitCode, const QString& aDistValueUnitStr,
        double aDistWidthValue, bool aValueValid, bool aEnabled, int32_t aADCOffsetValue);
    bool SetTHItemValuesTo(int32_t aTSItemID, uint16_t aADCValue, uint16_t aDevADCValue, uint16_t aDistCoarse,
        uint16_t aWidthCoarse, double aDistValue, uint8_t aDistValueUnitCode, const QString& aDistValueUnitStr,
        double aDistWidthValue, bool aValueValid, bool aEnabled, int32_t aADCOffsetValue);
    bool SetTHItemValuesTo(const QString& aCaptionName, uint16_t aADCValue, uint16_t aDevADCValue, uint16_t aDistCoarse,
        uint16_t aWidthCoarse, bool aValueValid, bool aEnabled, int32_t aADCOffsetValue);
    bool SetTHItemValuesTo(int32_t aTSItemID, uint16_t aADCValue, uint16_t aDevADCValue, uint16_t aDistCoarse,
        uint16_t aWidthCoarse, bool aValueValid, bool aEnabled, int32_t aADCOffsetValue);
    bool SetTHItemValidStateTo(const QString& aCaptionName, bool aValueValid);
    bool SetTHItemValidStateTo(int32_t aTSItemID, bool aValueValid);
    // Inside one bracket of the found point, in this order: the ADC maximum and its switch, the ADC minimum
    // and its switch, the same for DistCoarse and for DistValue.
    bool SetTHItemMaxMinValues(const QString& aCaptionName, uint16_t aMax_ADC_Value, bool aMax_ADC_ValueCheckOn,
        uint16_t aMin_ADC_Value, bool aMin_ADC_ValueCheckOn, uint16_t aMax_DistCoarseValue,
        bool aMax_DistCoarseValueCheckOn, uint16_t aMin_DistCoarseValue, bool aMin_DistCoarseValueCheckOn,
        double aMax_DistValue, bool aMax_DistValueCheckOn, double aMin_DistValue, bool aMin_DistValueCheckOn);
    bool SetTHItemMaxMinValues(int32_t aTSItemID, uint16_t aMax_ADC_Value, bool aMax_ADC_ValueCheckOn,
        uint16_t aMin_ADC_Value, bool aMin_ADC_ValueCheckOn, uint16_t aMax_DistCoarseValue,
        bool aMax_DistCoarseValueCheckOn, uint16_t aMin_DistCoarseValue, bool aMin_DistCoarseValueCheckOn,
        double aMax_DistValue, bool aMax_DistValueCheckOn, double aMin_DistValue, bool aMin_DistValueCheckOn);

    // Mask editing: true when the list has points and every one is valid and enabled (none is free).
    bool IsUsedItemCountMax() const;
    // Fills the first point that is not both valid and enabled, inside one bracket of it: DistCoarse, WidthCoarse
    // (20 for a mask point, group 2, given width 0), ADCValue, DistValue, Modified when the distance is above 0
    // (or NaN), DistWidthValue 0, Enabled and the value-ok flag on. Null (nothing added) when every point is in
    // use.
    TThresholdSettingsItem* ReInitAndOrAddItem(
        uint16_t aDistCoarse, uint16_t aADCValue, uint16_t aWidthCoarse, double aDistValue);

    // Cuts the list from its end (through Delete) or grows it with Add and PrepareNewItem.
    void SetItemCountSize(int32_t Value) override;
    bool GetEnabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);

    // A point's Selected changed (called by the point).
    virtual void DoSelectedItem(TThresholdSettingsItem* Item);

    void RegisterLink(TThresholdSettingsItemsEventLink* aEventLink) { FEventLinks.Register(aEventLink); }
    void UnRegisterLink(TThresholdSettingsItemsEventLink* aEventLink) { FEventLinks.Unregister(aEventLink); }

    const TNotifyEvent& GetOnEnabledStateChanged() const { return FOnEnabledStateChanged; }
    void SetOnEnabledStateChanged(TNotifyEvent Value) { FOnEnabledStateChanged = std::move(Value); }
    const TThresholdSettingsItemsItemChangedEvent& GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TThresholdSettingsItemsItemChangedEvent Value) { FOnItemChanged = std::move(Value); }
    const TThresholdSettingsItemsItemDelEvent& GetOnItemDel() const { return FOnItemDel; }
    void SetOnItemDel(TThresholdSettingsItemsItemDelEvent Value) { FOnItemDel = std::move(Value); }
    const TThresholdSettingsItemsItemSelectedEvent& GetOnItemSelected() const { return FOnItemSelected; }
    void SetOnItemSelected(TThresholdSettingsItemsItemSelectedEvent Value) { FOnItemSelected = std::move(Value); }
    const TNotifyEvent& GetOnBeginUpdate() const { return FOnBeginUpdate; }
    void SetOnBeginUpdate(TNotifyEvent Value) { FOnBeginUpdate = std::move(Value); }
    const TNotifyEvent& GetOnEndUpdate() const { return FOnEndUpdate; }
    void SetOnEndUpdate(TNotifyEvent Value) { FOnEndUpdate = std::move(Value); }
    const TNotifyEvent& GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }

protected:
    // Prepares a point that growing ItemCountSize added (opens and closes a bracket of it); false for none,
    // which ends the growth.
    virtual bool PrepareNewItem(TThresholdSettingsItem* Item);

    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void Update(TCollectionItem* Item) override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void DoChanged() override;
    // A valid point before an invalid one; two valid points by DistCoarse, smaller first; others equal.
    int CompareItems(TMyCollectionItem* Item1, TMyCollectionItem* Item2) override;

private:
    TThresholdSettingsItem* NameNewItem(TThresholdSettingsItem* Item, int32_t aTSItemID, bool aEnabled,
        const QString& aCaptionName, int32_t aThGroupID);
    static bool WriteTHItemValues(TThresholdSettingsItem* Item, bool aClearModified, uint16_t aADCValue,
        uint16_t aDevADCValue, uint16_t aDistCoarse, uint16_t aWidthCoarse, double aDistValue,
        uint8_t aDistValueUnitCode, const QString& aDistValueUnitStr, double aDistWidthValue, bool aValueValid,
        bool aEnabled, int32_t aADCOffsetValue);
    static bool WriteTHItemMaxMinValues(TThresholdSettingsItem* Item, uint16_t aMax_ADC_Value,
        bool aMax_ADC_ValueCheckOn, uint16_t aMin_ADC_Value, bool aMin_ADC_ValueCheckOn, uint16_t aMax_DistCoarseValue,
        bool aMax_DistCoarseValueCheckOn, uint16_t aMin_DistCoarseValue, bool aMin_DistCoarseValueCheckOn,
        double aMax_DistValue, bool aMax_DistValueCheckOn, double aMin_DistValue, bool aMin_DistValueCheckOn);
    static bool WriteValidState(TThresholdSettingsItem* Item, bool aValueValid);

    bool FDestroying = false;
    TEventLinkList<TThresholdSettingsItemsEventLink> FEventLinks;
    bool FEnabled = true;
    TNotifyEvent FOnEnabledStateChanged;
    TThresholdSettingsItemsItemChangedEvent FOnItemChanged;
    TThresholdSettingsItemsItemDelEvent FOnItemDel;
    TThresholdSettingsItemsItemSelectedEvent FOnItemSelected;
    TNotifyEvent FOnBeginUpdate;
    TNotifyEvent FOnEndUpdate;
    TNotifyEvent FOnChanged;
};
