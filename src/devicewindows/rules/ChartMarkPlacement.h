#pragma once
// Where a point's mark label stands: on a short callout above the point, or below it when the label would
// leave the plot at the top; centred over the point, or flush with the point's side when centring would
// leave the plot at the left or right. So a mark at the edge of the plot stays whole and readable. Labels
// are never printed over each other: one that would overlap a label already placed goes to the other side of
// its point, and when it overlaps there too it is not shown. A label marked First (the mark its window singles
// out, such as the selected peak) is placed before the others, so a neighbour gives way to it.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <Qt>

#include <vector>

struct TChartMarkPlace {
    bool Below = false;
    Qt::Alignment Horizontal = Qt::AlignHCenter;
    bool Shown = true;
};

struct TChartMarkLabel {
    QPointF Point;
    QSizeF Label;
    bool First = false;
};

// Point and Plot in pixels, Label the label's box, Callout the callout's length in pixels.
TChartMarkPlace ChartMarkPlace(const QPointF& Point, const QSizeF& Label, const QRectF& Plot, double Callout);

// The places of several labels, one for each in the order given. They are placed in that order, the First
// ones before all others: a label placed earlier keeps its place.
std::vector<TChartMarkPlace> ChartMarkPlaces(
    const std::vector<TChartMarkLabel>& Labels, const QRectF& Plot, double Callout);
