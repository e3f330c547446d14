// Windows fitted into a 1024 x 768 screen's available area (a 40-pixel panel at the bottom, or at the top):
// the frame kept whole where it fits, made smaller where it does not and may be, and where it may not be,
// its title bar and left edge on the screen.

#include "platform/ScreenPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TPlacementCase {
    const char* Name;
    QRect Frame;
    QRect Area;
    QSize Smallest;
    QRect Expected;
};

void PrintTo(const TPlacementCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const QRect BelowPanel(0, 0, 1024, 728);
const QRect AbovePanel(0, 40, 1024, 728);

const TPlacementCase PlacementCases[] = {
    { "a window that fits stays", QRect(100, 50, 800, 600), BelowPanel, QSize(400, 300), QRect(100, 50, 800, 600) },
    // The K700 echo diagram (1024 x 720) centred on its 1004 x 688 programming window at the top left.
    { "centred on a smaller owner", QRect(-10, -16, 1024, 720), BelowPanel, QSize(625, 500), QRect(0, 0, 1024, 720) },
    // A measurement window beside the network window, one pixel past the right edge.
    { "one pixel past the right edge", QRect(700, 200, 325, 400), BelowPanel, QSize(325, 400),
        QRect(699, 200, 325, 400) },
    { "below the panel's edge", QRect(300, 500, 400, 300), BelowPanel, QSize(100, 100), QRect(300, 428, 400, 300) },
    { "under a panel at the top", QRect(300, 0, 400, 300), AbovePanel, QSize(100, 100), QRect(300, 40, 400, 300) },
    // With its decorations a window as wide as the screen is wider: it takes the area.
    { "larger than the area", QRect(-5, -20, 1034, 760), BelowPanel, QSize(625, 500), QRect(0, 0, 1024, 728) },
    { "larger, at the top panel", QRect(-5, 0, 1034, 800), AbovePanel, QSize(625, 500), QRect(0, 40, 1024, 728) },
    // A window that may not be made smaller shows its title bar and left edge and runs over the others.
    { "larger than the area and fixed", QRect(-30, -30, 1100, 800), BelowPanel, QSize(1100, 800),
        QRect(0, 0, 1100, 800) },
    { "only as small as it may be", QRect(10, 10, 1200, 900), BelowPanel, QSize(1050, 600), QRect(0, 0, 1050, 728) },
    // Its least size never makes a window larger than it is.
    { "a least size above the window's own", QRect(2000, 900, 300, 200), BelowPanel, QSize(500, 400),
        QRect(724, 528, 300, 200) },
};

class ScreenPlacementTest : public ::testing::TestWithParam<TPlacementCase> { };

TEST_P(ScreenPlacementTest, KeepsTheFrameInsideTheAvailableArea)
{
    const TPlacementCase& c = GetParam();
    const QRect placed = FitFrameInArea(c.Frame, c.Area, c.Smallest);
    EXPECT_EQ(placed, c.Expected) << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
    // The title bar and the left edge are always on the screen.
    EXPECT_TRUE(c.Area.contains(placed.topLeft()));
    if (placed.width() <= c.Area.width() && placed.height() <= c.Area.height()) {
        EXPECT_TRUE(c.Area.contains(placed));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenPlacementTest, ::testing::ValuesIn(PlacementCases));

} // namespace

// The frame the window system adds counts: a window 1024 pixels wide on a 1024 x 768 screen, with a border
// of one pixel on each side, stands with its frame inside the screen, not its client area alone.
struct TFramedCase {
    const char* Name;
    QPoint FrameTopLeft;
    QSize Client;
    QMargins Frame;
    QSize SmallestClient;
    TWindowPlace Expected;
};

void PrintTo(const TFramedCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const QMargins Border(1, 1, 1, 1);
const QMargins TitleAndBorder(4, 28, 4, 4);

const TFramedCase FramedCases[] = {
    // The measurement window, the echo diagram and the echo map: as wide as the screen, they may be narrower.
    { "as wide as the screen, with a border", QPoint(0, 0), QSize(1024, 720), Border, QSize(625, 500),
        { QPoint(0, 0), QSize(1022, 720) } },
    { "centred on a smaller owner, with a title bar", QPoint(-10, -16), QSize(1024, 600), TitleAndBorder,
        QSize(625, 500), { QPoint(0, 0), QSize(1016, 600) } },
    { "too tall for the area with its title bar", QPoint(0, 0), QSize(800, 720), TitleAndBorder, QSize(625, 500),
        { QPoint(0, 0), QSize(800, 696) } },
    // Beside the network window: moved left by its border too.
    { "at the right edge", QPoint(700, 200), QSize(324, 400), Border, QSize(324, 400),
        { QPoint(698, 200), QSize(324, 400) } },
    { "no frame (a hint or a splash window)", QPoint(700, 200), QSize(324, 400), QMargins(), QSize(324, 400),
        { QPoint(700, 200), QSize(324, 400) } },
    // A window that may not be narrower keeps its title bar and left border on the screen.
    { "as wide as the screen and fixed", QPoint(-10, -16), QSize(1024, 600), Border, QSize(1024, 600),
        { QPoint(0, 0), QSize(1024, 600) } },
};

class FramedPlacementTest : public ::testing::TestWithParam<TFramedCase> { };

TEST_P(FramedPlacementTest, KeepsTheWindowAndItsFrameInsideTheArea)
{
    const TFramedCase& c = GetParam();
    const TWindowPlace placed = FitWindowInArea(c.FrameTopLeft, c.Client, c.Frame, BelowPanel, c.SmallestClient);
    EXPECT_EQ(placed.FrameTopLeft, c.Expected.FrameTopLeft)
        << placed.FrameTopLeft.x() << "," << placed.FrameTopLeft.y();
    EXPECT_EQ(placed.ClientSize, c.Expected.ClientSize)
        << placed.ClientSize.width() << "x" << placed.ClientSize.height();
    const QRect frame(placed.FrameTopLeft,
        placed.ClientSize + QSize(c.Frame.left() + c.Frame.right(), c.Frame.top() + c.Frame.bottom()));
    // The title bar and the left edge are always on the screen; the whole frame wherever it fits.
    EXPECT_TRUE(BelowPanel.contains(frame.topLeft()));
    if (frame.width() <= BelowPanel.width() && frame.height() <= BelowPanel.height()) {
        EXPECT_TRUE(BelowPanel.contains(frame));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FramedPlacementTest, ::testing::ValuesIn(FramedCases));
