#pragma once
// Grabbing, dragging and releasing a threshold chart point, without any widget. While a point is dragged
// the chart keeps its own copy of the points (TThresholdChartPoints, one per map item, same order): the map
// item of the dragged point follows the mouse, the rest of its mask follows on the chart only and is
// rebuilt from the settings point when the map is recalculated after the release.
//
// A mask's neighbours are always taken from the dragged point's own group (group ID and type): two
// overlapping masks interleave in the map's distance order, so the points next to the dragged one may
// belong to the other mask.

#include <cstdint>
#include <vector>

class TThresholdMapItem;
class TThresholdMapItems;
class TTHSettingsType;

// How far above or below a point (in A/D increments) a left click still grabs it.
constexpr double ThresholdGrabReach = 200.5;

// Map item types that editing tells apart.
enum TThresholdPointType : int32_t {
    ThPointMainFirst = 700,
    ThPointMainLast = 702,
    ThPointMainLineEnd = 800,
    ThPointMaskLowerLeft = 900,
    ThPointMaskUpperLeft = 903,
    ThPointMaskCentre = 904,
    ThPointMaskUpperRight = 905,
    ThPointMaskLowerRight = 908,
    ThPointMaskLowerRightEnd = 909,
};

struct TThresholdChartPoint {
    double X = 0;
    double Y = 0;
    bool operator==(const TThresholdChartPoint&) const = default;
};
using TThresholdChartPoints = std::vector<TThresholdChartPoint>;

// The chart points of a map as drawn: distance and amplitude of every item.
TThresholdChartPoints ThresholdChartPointsOf(const TThresholdMapItems& aMap);

// A left click at amplitude aCursorY on point aIndex grabs it: the item exists, may be dragged and lies
// no more than ThresholdGrabReach away vertically.
bool CanGrabThresholdPoint(const TThresholdMapItems& aMap, int aIndex, double aCursorY);

// A drawn threshold point as a press on the chart sees it.
struct TThresholdPointNearPress {
    int MapIndex = -1;
    double PixelsAcross = 0; // horizontal pixels between the press and the point's marker
    double PixelsAway = 0; // pixels between the press and the marker
    double AmplitudeAway = 0; // A/D increments between the press and the point, up or down
    bool Draggable = false; // editing is on and the point may be dragged
};
// The point a press hits; -1 none. Any press hits a marker within aHitPixels. A grab (the left button with
// editing on) also reaches a draggable point straight above or below it (within aHitPixels across) up
// to ThresholdGrabReach away. Draggable points come first, then the nearest marker.
int ThresholdPointHitByPress(const std::vector<TThresholdPointNearPress>& aPoints, bool aGrab, double aHitPixels);

// The right button chooses a mask's top points (903, 904, 905) that may be dragged; -1 otherwise.
int ThresholdPointChosenForMaskMenu(const TThresholdMapItems& aMap, int aIndex);

enum class TThresholdDragOutcome {
    NoPoint, // no item at the index: nothing moved
    Locked, // the item is locked: the grab ends, nothing moved
    Moved, // the point followed the mouse where its axes and limits allow
};

struct TThresholdDragResult {
    TThresholdDragOutcome Outcome = TThresholdDragOutcome::NoPoint;
    // The grabbed mask's width after the move: twice the half width for a mask's top point whose own
    // corners exist, 0 for a point that is not a mask top, the width passed in otherwise.
    double WidthValue = 0;
};

// Moves point aIndex towards (aX, aY): the map item and its chart point take each coordinate whose axis is
// movable and within the item's limits; a mask's top edge then stays level and symmetric about its centre
// (dragging the centre carries both top corners, dragging a corner sets the width on both sides and snaps
// it back to the top edge's height) and the lower corners follow their upper corners' distance.
// aPoints must hold one point per map item.
TThresholdDragResult DragThresholdPoint(
    TThresholdMapItems& aMap, TThresholdChartPoints& aPoints, int aIndex, double aX, double aY, double aWidthValue);

// Writes a released point back into its settings point by the point's type, inside one update bracket,
// and marks it modified: main points take the truncated amplitude as ADC value, their distance and width
// 0 (the main line end keeps its distance); a mask centre takes amplitude, distance and aWidthValue; a
// mask's top corners only the width. False (nothing written) without an item or a settings point.
bool WriteBackReleasedThresholdPoint(const TThresholdMapItem* aItem, double aWidthValue);

// The amplitude as a settings point's ADC value: truncated, within 0..65535.
uint16_t ThresholdADCValueOf(double aAmplitude);

// The user set as a whole is valid: the set, its main points and its mask points.
bool ThresholdUserSetValid(const TTHSettingsType* aSet);
// The chart warns that the settings seem to be incorrect: a set that is not valid and a map with points.
bool ShowThresholdInvalidMessage(const TTHSettingsType* aSet, const TThresholdMapItems* aMap);
