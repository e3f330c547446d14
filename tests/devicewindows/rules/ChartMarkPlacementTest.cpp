/*
 * Checks where a chart puts the labels of its points. A single label is fitted to the plot's edges
 * first; then whole lists are placed, where labels already placed take room from later ones and a
 * label marked as selected goes before the others. Results come back in the order of the input.
 */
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
    // A label above needs 16 + 10 = 26 pixels: from 46 it reaches 20, the plot's top, and fits;
    // from 45 it reaches 19 and goes below. Half its width is 20, so at 55 it would start at 35,
    // left of the plot, and at 440 end at 460, right of it.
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

// Labels that would be printed over each other: the later one goes below its point, or is not shown when it
// would overlap there too (or leave the plot).
TEST(ChartMarkPlacement, OverlappingLabelsMoveBelowOrAreDropped)
{
    const QRectF plot(50, 20, 400, 300);
    const QSizeF label(40, 16);
    struct Case {
        const char* Name;
        std::vector<QPointF> Points;
        // Each pair holds Below, then Shown.
        std::vector<std::pair<bool, bool>> BelowShown;
    };
    // Labels at 150 and 170 span 130 to 170 and 150 to 190, so the second goes below; one at 160
    // then collides on both sides. The label at 195 starts at 175, clear of the first, and would
    // only hit the dropped one. At 315 a label below would end at 341, past 320.
    const Case cases[] = {
        { "apart", { { 150, 200 }, { 250, 200 } }, { { false, true }, { false, true } } },
        { "close: the second goes below", { { 150, 200 }, { 170, 200 } }, { { false, true }, { true, true } } },
        { "three close: the third is dropped", { { 150, 200 }, { 170, 200 }, { 160, 200 } },
            { { false, true }, { true, true }, { false, false } } },
        { "close at the bottom: no room below", { { 150, 315 }, { 170, 315 } }, { { false, true }, { false, false } } },
        { "a dropped label takes no room", { { 150, 200 }, { 170, 200 }, { 160, 200 }, { 195, 200 } },
            { { false, true }, { true, true }, { false, false }, { false, true } } },
    };
    for (const Case& c : cases) {
        std::vector<TChartMarkLabel> labels;
        for (const QPointF& point : c.Points)
            labels.push_back({ point, label });
        const std::vector<TChartMarkPlace> places = ChartMarkPlaces(labels, plot, 10);
        // A wrong count must stop the test here, since the loop indexes both lists.
        ASSERT_EQ(places.size(), c.BelowShown.size()) << c.Name;
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].Shown, c.BelowShown[i].second) << c.Name << " " << i;
            // Below is compared for shown labels only; for a dropped one the expected value is a
            // filler.
            if (places[i].Shown) {
                EXPECT_EQ(places[i].Below, c.BelowShown[i].first) << c.Name << " " << i;
            }
        }
    }
}

// The selected peak's label keeps its place above its point whichever order the labels come in: the
// neighbour that would overlap it gives way (below its point, or not shown when there is no room there).
TEST(ChartMarkPlacement, TheLabelMarkedFirstKeepsItsPlaceAndANeighbourGivesWay)
{
    const QRectF plot(50, 20, 400, 300);
    const QSizeF label(40, 16);
    struct Case {
        const char* Name;
        std::vector<TChartMarkLabel> Labels;
        std::vector<std::pair<bool, bool>> BelowShown;
    };
    // In the last case 160 is placed first, above its point; 150 then goes below, and 170 finds
    // both places taken.
    const Case cases[] = {
        { "selected second", { { { 150, 200 }, label }, { { 170, 200 }, label, true } },
            { { true, true }, { false, true } } },
        { "selected second at the bottom: the neighbour is hidden",
            { { { 150, 315 }, label }, { { 170, 315 }, label, true } }, { { false, false }, { false, true } } },
        { "selected last of three", { { { 150, 200 }, label }, { { 170, 200 }, label }, { { 160, 200 }, label, true } },
            { { true, true }, { false, false }, { false, true } } },
    };
    for (const Case& c : cases) {
        const std::vector<TChartMarkPlace> places = ChartMarkPlaces(c.Labels, plot, 10);
        ASSERT_EQ(places.size(), c.BelowShown.size()) << c.Name;
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].Shown, c.BelowShown[i].second) << c.Name << " " << i;
            if (places[i].Shown) {
                EXPECT_EQ(places[i].Below, c.BelowShown[i].first) << c.Name << " " << i;
            }
        }
    }
}
