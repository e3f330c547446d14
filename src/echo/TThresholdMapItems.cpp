/*
 * Creates, copies, filters and orders the points of a threshold curve. The adding and inserting
 * methods here obtain a point from the collection and pass it to SetLinkedPoint, which fills in
 * the values, links the settings point and applies the lock last. Work on the whole list runs
 * inside one InUpdate bracket of the map, while filling a single point uses a bracket of that
 * point.
 */
#include "echo/TThresholdMapItems.h"

#include <cmath>

TThresholdMapItems::TThresholdMapItems(TPersistent* AOwner)
    : TCurve(AOwner)
{
}

TThresholdMapItems::~TThresholdMapItems()
{
    // Done here and not left to the base destructors, because virtual calls made from those no
    // longer reach this class.
    FreeAllItemsReportingDeletion();
}

void TThresholdMapItems::Assign(TPersistent* Source)
{
    // A null source also fails the cast and goes to the inherited assignment.
    auto* source = dynamic_cast<TThresholdMapItems*>(Source);
    if (!source) {
        TCurve::Assign(Source);
        return;
    }
    InUpdate(*this, [&] {
        Clear();
        // Identifier, caption and inhibit display are written past their setters, which would
        // report each change separately.
        FTresholdMapID = source->FTresholdMapID;
        FCaptionName = source->FCaptionName;
        CopyPlainFlags(source->GetUplDwlChecked(), source->GetEnabled());
        FShowInhibitItems = source->FShowInhibitItems;
        CopyUnitsAndGeometryFrom(*source);
        for (int i = 0; i < source->Count(); ++i)
            AddFromOtherItem(source->GetItem(i));
        SetModified(true);
    });
}

TThresholdMapItem* TThresholdMapItems::SetLinkedPoint(TThresholdMapItem* Item, double aDistValue,
    const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr,
    uint8_t aAmplValueUnitCode, uint16_t aADValue, TThresholdSettingsItem* aThresholdSettingsItem, int32_t aGroupID,
    int32_t aTypeID, bool aEditableThisPoint, bool aLocked)
{
    InUpdate(*Item, [&] {
        SetPointValues(Item, aDistValue, aDistValueUnitStr, aDistValueUnitCode, aAmplValue, aAmplValueUnitStr,
            aAmplValueUnitCode, aADValue);
        // The link must be in place before the lock, because SetLocked writes through to the
        // linked settings point. Linking also takes over that point's lock: with aLocked off and a
        // locked settings point, the new chart point ends up locked.
        Item->SetThresholdSettingsItem(aThresholdSettingsItem);
        Item->SetGroupID(aGroupID);
        Item->SetTypeID(aTypeID);
        Item->SetEditableThisPoint(aEditableThisPoint);
        // A point built unlocked must not unlock the settings point the user locked.
        if (aLocked)
            Item->SetLocked(true);
    });
    return Item;
}

TThresholdMapItem* TThresholdMapItems::AddNewItem(double aDistValue, const QString& aDistValueUnitStr,
    uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode,
    uint16_t aADValue, TThresholdSettingsItem* aThresholdSettingsItem, int32_t aGroupID, int32_t aTypeID,
    bool aEditableThisPoint, bool aLocked)
{
    return SetLinkedPoint(Add(), aDistValue, aDistValueUnitStr, aDistValueUnitCode, aAmplValue, aAmplValueUnitStr,
        aAmplValueUnitCode, aADValue, aThresholdSettingsItem, aGroupID, aTypeID, aEditableThisPoint, aLocked);
}

TThresholdMapItem* TThresholdMapItems::AddNewItem(
    uint16_t aADValue, double aDistValue, double aAmplValue, TThresholdSettingsItem* aThresholdSettingsItem)
{
    // This short form takes ADValue first, unlike the long one, and fills in the map's current
    // units itself.
    return SetLinkedPoint(Add(), aDistValue, GetDistUnitStr(), GetDistUnitCode(), aAmplValue, GetAmplUnitStr(),
        GetAmplUnitCode(), aADValue, aThresholdSettingsItem, -1, -1, false, false);
}

TThresholdMapItem* TThresholdMapItems::InsertNewItem(int aIndex, double aDistValue, const QString& aDistValueUnitStr,
    uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode,
    uint16_t aADValue, TThresholdSettingsItem* aThresholdSettingsItem, int32_t aGroupID, int32_t aTypeID,
    bool aEditableThisPoint, bool aLocked)
{
    return SetLinkedPoint(Insert(aIndex), aDistValue, aDistValueUnitStr, aDistValueUnitCode, aAmplValue,
        aAmplValueUnitStr, aAmplValueUnitCode, aADValue, aThresholdSettingsItem, aGroupID, aTypeID, aEditableThisPoint,
        aLocked);
}

void TThresholdMapItems::DelAllNotVisibleItems()
{
    InUpdate(*this, [&] {
        int i = 0;
        while (i < Count()) {
            // After a deletion the next point moves into index i, so i must not advance. If Delete
            // returns false, i does advance, otherwise the loop would never end. With visibility
            // on, off, off, on, index 1 is deleted twice and the first and last points remain.
            if (!GetItem(i)->GetVisible() && Delete(i))
                continue;
            ++i;
        }
    });
}

// Here -1 is an ordinary number and not a wildcard as in SetAllItemLocked: asking for -1 and -1
// finds the first point that carries both, such as one added by the short AddNewItem.
TThresholdMapItem* TThresholdMapItems::GetItemByGroupIDAndTypeID(int32_t aGroupID, int32_t aTypeID) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetGroupID() == aGroupID && GetItem(i)->GetTypeID() == aTypeID)
            return GetItem(i);
    return nullptr;
}

void TThresholdMapItems::SetAllItemLocked(bool aLockedValue, int32_t aGroupID, int32_t aTypeID)
{
    InUpdate(*this, [&] {
        for (int i = 0; i < Count(); ++i) {
            TThresholdMapItem* item = GetItem(i);
            // Group 2 with type -1 reaches every point of group 2. SetLocked also passes the value
            // on to the settings points linked to them.
            if ((aGroupID == -1 || item->GetGroupID() == aGroupID) && (aTypeID == -1 || item->GetTypeID() == aTypeID))
                item->SetLocked(aLockedValue);
        }
    });
}

// A negative result puts Item1 first. Points at 0.5 with type 3, NaN with type 7 and 0.5 with type
// 1 are ordered as NaN, then 0.5 with type 1, then 0.5 with type 3.
int TThresholdMapItems::CompareItems(TMyCollectionItem* Item1, TMyCollectionItem* Item2)
{
    const auto* a = static_cast<TThresholdMapItem*>(Item1);
    const auto* b = static_cast<TThresholdMapItem*>(Item2);
    const double da = a->GetDistValue();
    const double db = b->GetDistValue();
    const bool nanA = std::isnan(da);
    const bool nanB = std::isnan(db);
    // NaN is sorted out before the comparison with "<", which is false for it in both directions
    // and would give no consistent order. Two NaN distances count as equal and fall through to the
    // type.
    if (nanA != nanB)
        return nanA ? -1 : 1;
    if (!nanA && da != db)
        return da < db ? -1 : 1;
    if (a->GetTypeID() != b->GetTypeID())
        return a->GetTypeID() < b->GetTypeID() ? -1 : 1;
    return 0;
}
