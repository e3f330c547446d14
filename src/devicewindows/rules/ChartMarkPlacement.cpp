#include "devicewindows/rules/ChartMarkPlacement.h"

TChartMarkPlace ChartMarkPlace(const QPointF& Point, const QSizeF& Label, const QRectF& Plot, double Callout)
{
    TChartMarkPlace place;
    place.Below = Point.y() - Callout - Label.height() < Plot.top();
    const double half = Label.width() / 2;
    if (Point.x() - half < Plot.left())
        place.Horizontal = Qt::AlignLeft;
    else if (Point.x() + half > Plot.right())
        place.Horizontal = Qt::AlignRight;
    return place;
}
