/*
 * Decides which threshold point a press hits, moves it with the mouse and puts it back into its
 * settings point on release. During a drag the map item holds the dragged point's own position,
 * while the chart copy also shows the rest of its mask, so DragThresholdPoint writes the dragged
 * point to both and its neighbours to the copy alone. An item's index doubles as its position in
 * the copy, so both need the same count and order. The release takes a mask's width from its
 * argument, because the neighbours' map items never received the new corners.
 */
#include "echowindows/rules/ThresholdDragRules.h"

#include "echo/TTHSettingsType.h"
#include "echo/TThresholdMapItems.h"
#include "echo/TThresholdSettings.h"
#include "echo/TThresholdSettingsItem.h"

#include <algorithm>
#include <cmath>

TThresholdChartPoints ThresholdChartPointsOf(const TThresholdMapItems& aMap)
{
    TThresholdChartPoints points;
    points.reserve(static_cast<size_t>(aMap.Count()));
    for (int i = 0; i < aMap.Count(); ++i)
        points.push_back({ aMap.GetItem(i)->GetDistValue(), aMap.GetItem(i)->GetAmplValue() });
    return points;
}

bool CanGrabThresholdPoint(const TThresholdMapItems& aMap, int aIndex, double aCursorY)
{
    const TThresholdMapItem* item = aMap.GetItem(aIndex);
    return item && item->GetEditableThisPoint() && std::abs(item->GetAmplValue() - aCursorY) <= ThresholdGrabReach;
}

int ThresholdPointHitByPress(const std::vector<TThresholdPointNearPress>& aPoints, bool aGrab, double aHitPixels)
{
    int best = -1;
    // This starting rank is never compared: while best is -1 the first candidate is taken as it
    // is.
    std::pair<bool, double> bestRank { true, 0 };
    for (const TThresholdPointNearPress& point : aPoints) {
        const bool onMarker = point.PixelsAway <= aHitPixels;
        // Reach across is in pixels but reach up or down is in A/D increments, so a grab may start
        // far from the marker on screen.
        const bool inReach
            = aGrab && point.Draggable && point.PixelsAcross <= aHitPixels && point.AmplitudeAway <= ThresholdGrabReach;
        if (!onMarker && !inReach)
            continue;
        // Pairs compare their first member first and false sorts before true, so a draggable point
        // 6 pixels away beats a fixed one 1 pixel away. On equal ranks the earlier point in the
        // list stays.
        const std::pair<bool, double> rank { !point.Draggable, point.PixelsAway };
        if (best == -1 || rank < bestRank) {
            bestRank = rank;
            best = point.MapIndex;
        }
    }
    return best;
}

int ThresholdPointChosenForMaskMenu(const TThresholdMapItems& aMap, int aIndex)
{
    const TThresholdMapItem* item = aMap.GetItem(aIndex);
    if (!item || !item->GetEditableThisPoint())
        return -1;
    const int32_t type = item->GetTypeID();
    return type == ThPointMaskUpperLeft || type == ThPointMaskCentre || type == ThPointMaskUpperRight ? aIndex : -1;
}

namespace {

// The index of the item of aGroup and aType, -1 when the map has none.
int indexInGroup(const TThresholdMapItems& aMap, int32_t aGroup, int32_t aType)
{
    // The answer is used directly as an index into the chart points, so callers must test for -1
    // first.
    const TThresholdMapItem* item = aMap.GetItemByGroupIDAndTypeID(aGroup, aType);
    return item ? item->GetIndex() : -1;
}

// Lays a mask's top edge around its centre item and lets the lower corners follow. Answers the half width.
double layMaskTop(const TThresholdMapItems& aMap, TThresholdChartPoints& aPoints, int32_t aGroup,
    const TThresholdMapItem& aCentre, int aLeft, int aRight, double aHalfWidth)
{
    // The centre is read from its map item, not from the chart copy; a dragged centre must
    // therefore be stored in its item before this runs.
    const double cx = aCentre.GetDistValue();
    const double cy = aCentre.GetAmplValue();
    aPoints[static_cast<size_t>(aRight)] = { cx + aHalfWidth, cy };
    aPoints[static_cast<size_t>(aLeft)] = { cx - aHalfWidth, cy };
    // Only X follows; the lower corners keep their own amplitude. The right side has two lower
    // items to carry along, the left side one.
    for (int32_t type : { ThPointMaskLowerRight, ThPointMaskLowerRightEnd })
        if (const int i = indexInGroup(aMap, aGroup, type); i >= 0)
            aPoints[static_cast<size_t>(i)].X = aPoints[static_cast<size_t>(aRight)].X;
    if (const int i = indexInGroup(aMap, aGroup, ThPointMaskLowerLeft); i >= 0)
        aPoints[static_cast<size_t>(i)].X = aPoints[static_cast<size_t>(aLeft)].X;
    return aHalfWidth;
}

} // namespace

TThresholdDragResult DragThresholdPoint(
    TThresholdMapItems& aMap, TThresholdChartPoints& aPoints, int aIndex, double aX, double aY, double aWidthValue)
{
    TThresholdDragResult result { TThresholdDragOutcome::NoPoint, aWidthValue };
    TThresholdMapItem* item = aMap.GetItem(aIndex);
    // The chart points are indexed without further checks below, so a copy whose size differs from
    // the map is refused here.
    if (!item || aPoints.size() != static_cast<size_t>(aMap.Count()))
        return result;
    if (item->GetLocked()) {
        result.Outcome = TThresholdDragOutcome::Locked;
        return result;
    }
    // The outcome is Moved even when neither axis accepts the new value.
    result.Outcome = TThresholdDragOutcome::Moved;
    TThresholdChartPoint& point = aPoints[static_cast<size_t>(aIndex)];
    // Each axis is judged alone, so a point at its amplitude limit can still slide sideways. Item
    // and chart copy change together because layMaskTop reads the item and the width is measured
    // on the copy.
    if (item->IsXAxisMovable() && item->IsThisXValueInLimit(aX)) {
        point.X = aX;
        item->SetDistValue(aX);
    }
    if (item->IsYAxisMovable() && item->IsThisYValueInLimit(aY)) {
        point.Y = aY;
        item->SetAmplValue(aY);
    }
    const int32_t group = item->GetGroupID();
    const int left = indexInGroup(aMap, group, ThPointMaskUpperLeft);
    const int centre = indexInGroup(aMap, group, ThPointMaskCentre);
    const int right = indexInGroup(aMap, group, ThPointMaskUpperRight);
    const auto x = [&](int i) { return aPoints[static_cast<size_t>(i)].X; };
    switch (item->GetTypeID()) {
    case ThPointMaskCentre:
        // The corners still stand where they were, so half their distance is the unchanged half
        // width. With corners at 40 and 60 and the centre dragged to 55, the half width is 10, the
        // corners go to 45 and 65, and the width stays 20.
        if (left >= 0 && right >= 0)
            result.WidthValue
                = 2 * layMaskTop(aMap, aPoints, group, *item, left, right, std::abs(x(right) - x(left)) / 2);
        break;
    case ThPointMaskUpperLeft:
    case ThPointMaskUpperRight:
        // The dragged corner's new distance from the centre sets both sides: centre 50 and right
        // corner at 58 give a half width of 8, corners at 42 and 58 and a width of 16.
        if (left >= 0 && centre >= 0 && right >= 0)
            result.WidthValue = 2
                * layMaskTop(aMap, aPoints, group, *aMap.GetItem(centre), left, right, std::abs(x(centre) - x(aIndex)));
        break;
    default:
        result.WidthValue = 0;
        break;
    }
    return result;
}

uint16_t ThresholdADCValueOf(double aAmplitude)
{
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (!std::isfinite(aAmplitude))
        return 0;
    // Clamping comes before the cast because converting an out-of-range double is undefined too:
    // 812.9 gives 812, -3.2 gives 0 and 70000 gives 65535.
    return static_cast<uint16_t>(std::clamp(std::trunc(aAmplitude), 0.0, 65535.0));
}

bool WriteBackReleasedThresholdPoint(const TThresholdMapItem* aItem, double aWidthValue)
{
    TThresholdSettingsItem* settings = aItem ? aItem->GetThresholdSettingsItem() : nullptr;
    if (!settings)
        return false;
    const int32_t type = aItem->GetTypeID();
    const bool mainPoint = type >= ThPointMainFirst && type <= ThPointMainLast;
    const bool maskCorner = type == ThPointMaskUpperLeft || type == ThPointMaskUpperRight;
    settings->BeginUpdate();
    // A corner's amplitude is that of the mask's top edge, which belongs to the centre, so a
    // released corner leaves the ADC value alone.
    if (!maskCorner)
        settings->SetADCValue(ThresholdADCValueOf(aItem->GetAmplValue()));
    if (!maskCorner && type != ThPointMainLineEnd)
        settings->SetDistValue(aItem->GetDistValue());
    settings->SetDistWidthValue(mainPoint || type == ThPointMainLineEnd ? 0.0 : aWidthValue);
    settings->SetModified(true);
    settings->EndUpdate();
    return true;
}

bool ThresholdUserSetValid(const TTHSettingsType* aSet)
{
    return aSet && aSet->GetValid() && aSet->GetMainThresholdSettings()->GetValid()
        && aSet->GetMaskThresholdSettings()->GetValid();
}

bool ShowThresholdInvalidMessage(const TTHSettingsType* aSet, const TThresholdMapItems* aMap)
{
    // The set is tested on its own first: a missing set counts as not valid, yet must not raise
    // the warning.
    return aSet && !ThresholdUserSetValid(aSet) && aMap && aMap->Count() > 0;
}
