#include "platform/ScreenPlacement.h"

#include <algorithm>

namespace {

// The start of a span of Length placed at Start, inside the span of Room from Low where it fits, else at Low.
int StartInside(int Start, int Length, int Low, int Room)
{
    return std::max(Low, std::min(Start, Low + Room - Length));
}

} // namespace

QRect FitFrameInArea(const QRect& Frame, const QRect& Area, const QSize& Smallest)
{
    const QSize size = Frame.size().boundedTo(Area.size()).expandedTo(Smallest.boundedTo(Frame.size()));
    return { QPoint(StartInside(Frame.left(), size.width(), Area.left(), Area.width()),
                 StartInside(Frame.top(), size.height(), Area.top(), Area.height())),
        size };
}

TWindowPlace FitWindowInArea(const QPoint& FrameTopLeft, const QSize& ClientSize, const QMargins& Frame,
    const QRect& Area, const QSize& SmallestClient)
{
    const QSize decorations(Frame.left() + Frame.right(), Frame.top() + Frame.bottom());
    const QRect fitted
        = FitFrameInArea(QRect(FrameTopLeft, ClientSize + decorations), Area, SmallestClient + decorations);
    return { fitted.topLeft(), fitted.size() - decorations };
}
