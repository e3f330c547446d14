#pragma once
// The K700 threshold map builder: turns the user set of the threshold curve descriptor (a main line
// through three points and up to four rectangular masks, in device terms) into the chart points of a
// threshold map, with their groups, roles, links to the settings points and drag limits, over the LF
// echo map's samples.
//
// Chart point identifiers: group 110000 is the main line, 120000 + mask index a mask; types 600/601 near
// inhibit zone, 700 to 702 main points, 800 main line end, 900 to 909 mask outline corners, 1000/1001 far
// inhibit zone.
//
// The builder never changes a settings point's Enabled: a mask that another hides or that has no sample
// under it only draws nothing, so the next descriptor write still sends it.

#include <cstdint>
#include <functional>
#include <vector>

class TEchoMapItems;
class TThresholdMapItems;
class TTHSettingsType;

constexpr int32_t K700MainLineGroup = 110000;
constexpr int32_t K700MaskGroupBase = 120000;

// A point of an outline: distance, amplitude and the chart type it stands for.
struct TK700OutlinePoint {
    double X = 0;
    double Y = 0;
    int32_t Type = 0;
};
using TK700Outline = std::vector<TK700OutlinePoint>;

// The sign of (b.x - a.x)(c.y - a.y) - (c.x - a.x)(b.y - a.y): 1, -1, or 0 for collinear points.
int K700Orientation(const TK700OutlinePoint& a, const TK700OutlinePoint& b, const TK700OutlinePoint& c);
// A collinear point c lies on segment a-b when it is inside their bounding box.
bool K700OnSegment(const TK700OutlinePoint& a, const TK700OutlinePoint& b, const TK700OutlinePoint& c);
// Segments a-b and c-d cross (an end point lying on the other segment counts).
bool K700SegmentsCross(
    const TK700OutlinePoint& a, const TK700OutlinePoint& b, const TK700OutlinePoint& c, const TK700OutlinePoint& d);
// A vertical ray test over the outline's consecutive pairs (not closed): 1 inside, -1 outside, 0 on the
// boundary; -1 for fewer than two points.
int K700PointInOutline(const TK700Outline& aOutline, const TK700OutlinePoint& aPoint);

struct TK700ThresholdMapInput {
    TEchoMapItems* EchoMap = nullptr; // the LF map
    TTHSettingsType* UserSet = nullptr;
    TThresholdMapItems* ThresholdMap = nullptr;
    // May grow with the AD values of the enabled, valid main points.
    int32_t* MaxPossibleADValue = nullptr;
    // The distance of a sample index in the map's distance unit (also beyond the map).
    std::function<double(int32_t aSampleIndex)> SampleDistance;
    // The sample index of a distance in its unit (-1: none), and a width as a number of samples.
    std::function<int32_t(double aDistance, uint8_t aUnitCode)> DistanceToSampleIndex;
    std::function<int32_t(double aWidth, uint8_t aUnitCode)> WidthToSampleCount;
    // The width of a number of samples in a unit (0: unknown). An edited mask without a width takes the
    // width of its coarse width (K700DefaultMaskSamples when it has none either), so the width written to
    // the device is the one drawn; without this conversion the mask keeps its width.
    std::function<double(int32_t aSampleCount, uint8_t aUnitCode)> SampleCountToWidth;
};

// The samples an edited mask without any width spans.
constexpr uint16_t K700DefaultMaskSamples = 10;

// Rebuilds the threshold map; nothing without a map, a set or a threshold map.
void BuildK700ThresholdMapItems(const TK700ThresholdMapInput& aInput);
