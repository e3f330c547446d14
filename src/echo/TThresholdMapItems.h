#pragma once
// A threshold map: the threshold curve as chart points in distance and amplitude, built by the device
// engine from the threshold settings and drawn over the echo map. Units, adding, geometry, refresh flag,
// notifications and searches are those of the echo-map curve (TEchoCurveItems); a threshold map has an
// identifier, a caption and an inhibit-display switch instead of a sibling and window information.

#include "echo/TEchoCurveItems.h"
#include "echo/TThresholdMapItemsEventLinks.h"

// The key of GetMinItemBy and GetMaxItemBy.
enum class TThresholdMapItemsFGSettings { tHMIF_ByADInc, tHMIF_ByDist, tHMIF_ByAmpl };

class TThresholdMapItems
    : public TEchoCurveItems<TThresholdMapItem, TThresholdMapItemsEventLinks, TThresholdMapItemsFGSettings> {
    using TCurve = TEchoCurveItems<TThresholdMapItem, TThresholdMapItemsEventLinks, TThresholdMapItemsFGSettings>;

public:
    explicit TThresholdMapItems(TPersistent* AOwner);
    ~TThresholdMapItems() override;

    // From another TThresholdMapItems, inside one update bracket: every point removed; identifier, caption,
    // transfer mark, Enabled, inhibit display and the automatic-unit switch copied as plain values; the units
    // as the source reads them; the geometry; a copy of every point (linked to the same settings points);
    // Modified set. Other sources go to the collection's assignment.
    void Assign(TPersistent* Source) override;

    using TCurve::AddNewItem;
    using TCurve::InsertNewItem;
    // Inside one bracket of the new point: distance, its text and code, amplitude, its text and code,
    // ADValue, value-ok on, then the settings link, group, type, editability and, when aLocked is on, the lock
    // (of both the chart point and the settings point; off leaves the settings point's lock as it is).
    TThresholdMapItem* AddNewItem(double aDistValue, const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode,
        double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode, uint16_t aADValue,
        TThresholdSettingsItem* aThresholdSettingsItem, int32_t aGroupID, int32_t aTypeID, bool aEditableThisPoint,
        bool aLocked);
    // With the map's units, group and type -1, not editable, not locked.
    TThresholdMapItem* AddNewItem(
        uint16_t aADValue, double aDistValue, double aAmplValue, TThresholdSettingsItem* aThresholdSettingsItem);
    TThresholdMapItem* InsertNewItem(int aIndex, double aDistValue, const QString& aDistValueUnitStr,
        uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode,
        uint16_t aADValue, TThresholdSettingsItem* aThresholdSettingsItem, int32_t aGroupID, int32_t aTypeID,
        bool aEditableThisPoint, bool aLocked);

    // Deletes every point whose Visible is off, inside one bracket; the others keep their order.
    void DelAllNotVisibleItems();
    // The first point with both numbers, or null.
    TThresholdMapItem* GetItemByGroupIDAndTypeID(int32_t aGroupID, int32_t aTypeID) const;
    // Sets Locked of every point of that group (any group for -1) and type (any type for -1), inside one
    // bracket.
    void SetAllItemLocked(bool aLockedValue, int32_t aGroupID, int32_t aTypeID);

    int32_t GetTresholdMapID() const { return FTresholdMapID; }
    void SetTresholdMapID(int32_t Value) { StoreAndReportCurveChange(FTresholdMapID, Value); }
    const QString& GetCaptionName() const { return FCaptionName; }
    void SetCaptionName(const QString& Value) { StoreAndReportCurveChange(FCaptionName, Value); }
    // A display switch of the chart; the map only stores it.
    bool GetShowInhibitItems() const { return FShowInhibitItems; }
    void SetShowInhibitItems(bool Value) { StoreAndReportCurveChange(FShowInhibitItems, Value); }

protected:
    // By distance, smaller first (a NaN counts as smaller), then by type.
    int CompareItems(TMyCollectionItem* Item1, TMyCollectionItem* Item2) override;

private:
    TThresholdMapItem* SetLinkedPoint(TThresholdMapItem* Item, double aDistValue, const QString& aDistValueUnitStr,
        uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode,
        uint16_t aADValue, TThresholdSettingsItem* aThresholdSettingsItem, int32_t aGroupID, int32_t aTypeID,
        bool aEditableThisPoint, bool aLocked);

    int32_t FTresholdMapID = 0;
    QString FCaptionName;
    bool FShowInhibitItems = true;
};
