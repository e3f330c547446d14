/*
 * Chooses where each label stands relative to its point and hides those that find no room.
 * ChartMarkPlace decides from the plot's edges alone; ChartMarkPlaces then tests the resulting box
 * against the boxes already taken and tries the other side once.
 */
#include "devicewindows/rules/ChartMarkPlacement.h"

TChartMarkPlace ChartMarkPlace(const QPointF& Point, const QSizeF& Label, const QRectF& Plot, double Callout)
{
    TChartMarkPlace place;
    // With y 30, Callout 10 and height 25 the label's top would be -5; above a plot top of 0 it
    // does not fit, so it goes below and starts at 40.
    place.Below = Point.y() - Callout - Label.height() < Plot.top();
    const double half = Label.width() / 2;
    // The left edge is tested first, so a label too wide for both sides starts at its point.
    if (Point.x() - half < Plot.left())
        place.Horizontal = Qt::AlignLeft;
    else if (Point.x() + half > Plot.right())
        place.Horizontal = Qt::AlignRight;
    return place;
}

namespace {

// The label's box in pixels at its place.
QRectF ChartMarkBox(const TChartMarkLabel& Mark, const TChartMarkPlace& Place, double Callout)
{
    const double w = Mark.Label.width();
    const double left = Place.Horizontal == Qt::AlignLeft ? Mark.Point.x()
        : Place.Horizontal == Qt::AlignRight              ? Mark.Point.x() - w
                                                          : Mark.Point.x() - w / 2;
    const double top = Place.Below ? Mark.Point.y() + Callout : Mark.Point.y() - Callout - Mark.Label.height();
    return QRectF(left, top, w, Mark.Label.height());
}

} // namespace

std::vector<TChartMarkPlace> ChartMarkPlaces(
    const std::vector<TChartMarkLabel>& Labels, const QRectF& Plot, double Callout)
{
    std::vector<TChartMarkPlace> places(Labels.size());
    std::vector<QRectF> taken;
    const auto clear = [&taken](const QRectF& Box) {
        // QRectF::intersects needs a shared area, so boxes that merely touch count as clear.
        for (const QRectF& other : taken)
            if (Box.intersects(other))
                return false;
        return true;
    };
    const auto placeOne = [&](const TChartMarkLabel& Mark) {
        TChartMarkPlace place = ChartMarkPlace(Mark.Point, Mark.Label, Plot, Callout);
        QRectF box = ChartMarkBox(Mark, place, Callout);
        if (!clear(box)) {
            TChartMarkPlace other = place;
            other.Below = !place.Below;
            const QRectF otherBox = ChartMarkBox(Mark, other, Callout);
            // Only top and bottom are tested, because the flip leaves the horizontal position
            // unchanged.
            const bool inside = otherBox.top() >= Plot.top() && otherBox.bottom() <= Plot.bottom();
            if (inside && clear(otherBox)) {
                place = other;
                box = otherBox;
            } else {
                place.Shown = false;
            }
        }
        // A hidden label takes no room, so it cannot push out a later one.
        if (place.Shown)
            taken.push_back(box);
        return place;
    };
    // Labels marked First are placed in a pass of their own and so win the room over the others,
    // whatever their position in the list. Results are stored by index and keep the caller's
    // order.
    for (const bool first : { true, false })
        for (size_t i = 0; i < Labels.size(); ++i)
            if (Labels[i].First == first)
                places[i] = placeOne(Labels[i]);
    return places;
}
