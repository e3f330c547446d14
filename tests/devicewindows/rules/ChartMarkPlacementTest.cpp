#include "devicewindows/rules/ChartMarkPlacement.h"

#include <gtest/gtest.h>

// A 40 x 16 label on a 10-pixel callout in a plot from (50, 20) to (450, 320).
TEST(ChartMarkPlacement, LabelsAtThePlotsEdgesStayInside)
{
    const QRectF plot(50, 20, 400, 300);
    const QSizeF label(40, 16);
    struct Case {
        const char* Name;
        QPointF Point;
        bool Below;
        Qt::Alignment Horizontal;
    };
    const Case cases[] = {
        { "middle", { 250, 200 }, false, Qt::AlignHCenter },
        { "just room above", { 250, 46 }, false, Qt::AlignHCenter },
        { "no room above", { 250, 45 }, true, Qt::AlignHCenter },
        { "at the left edge", { 55, 200 }, false, Qt::AlignLeft },
        { "at the right edge", { 440, 200 }, false, Qt::AlignRight },
        { "top left corner", { 50, 20 }, true, Qt::AlignLeft },
    };
    for (const Case& c : cases) {
        const TChartMarkPlace place = ChartMarkPlace(c.Point, label, plot, 10);
        EXPECT_EQ(place.Below, c.Below) << c.Name;
        EXPECT_EQ(place.Horizontal, c.Horizontal) << c.Name;
    }
}
