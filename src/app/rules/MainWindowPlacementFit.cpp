#include "app/rules/MainWindowPlacementFit.h"

#include <algorithm>

namespace {

qint64 OverlapArea(const QRect& A, const QRect& B)
{
    const QRect common = A.intersected(B);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// The area that Saved lands on: the one it overlaps most; the first when it overlaps none.
QRect LandingArea(const QRect& Saved, const QList<QRect>& AvailableAreas)
{
    QRect best = AvailableAreas.first();
    qint64 bestOverlap = OverlapArea(Saved, best);
    for (const QRect& area : AvailableAreas)
        if (const qint64 overlap = OverlapArea(Saved, area); overlap > bestOverlap) {
            best = area;
            bestOverlap = overlap;
        }
    return best;
}

// The start of a span of Length inside [AreaStart, AreaStart + AreaLength), as near to Start as it fits.
int FitStart(int Start, int Length, int AreaStart, int AreaLength)
{
    return std::clamp(Start, AreaStart, AreaStart + AreaLength - Length);
}

} // namespace

QRect FitMainWindowPlacement(const QRect& Saved, const QList<QRect>& AvailableAreas)
{
    if (AvailableAreas.isEmpty())
        return Saved;
    const QRect area = LandingArea(Saved, AvailableAreas);
    if (area.isEmpty() || area.contains(Saved))
        return Saved;
    const int width = std::min(Saved.width(), area.width());
    const int height = std::min(Saved.height(), area.height());
    return QRect(FitStart(Saved.left(), width, area.left(), area.width()),
        FitStart(Saved.top(), height, area.top(), area.height()), width, height);
}
