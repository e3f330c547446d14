#pragma once
// Where a point's mark label stands: on a short callout above the point, or below it when the label would
// leave the plot at the top; centred over the point, or flush with the point's side when centring would
// leave the plot at the left or right. So a mark at the edge of the plot stays whole and readable.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <Qt>

struct TChartMarkPlace {
    bool Below = false;
    Qt::Alignment Horizontal = Qt::AlignHCenter;
};

// Point and Plot in pixels, Label the label's box, Callout the callout's length in pixels.
TChartMarkPlace ChartMarkPlace(const QPointF& Point, const QSizeF& Label, const QRectF& Plot, double Callout);
