// Windows placed before they are shown, as wide as the screen: once the window system has framed them, the
// frame (title bar and borders) is inside the screen's available area, not only the window within it. The
// first window has no framed window to take its frame from and is placed again once framed; a window shown
// over a framed owner takes the owner's frame from the start.

#include "controls/WindowPlacement.h"

#include "support/WaitUntil.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString Rect(const QRect& R)
{
    return QStringLiteral("%1,%2 %3x%4").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height());
}

// A window as wide as the area and half as high, which may be narrower.
std::unique_ptr<QWidget> WideWindow(QWidget* Owner, const QRect& Area)
{
    auto window = std::make_unique<QWidget>(Owner, Qt::Window);
    window->setMinimumSize(200, 100);
    window->resize(Area.width(), Area.height() / 2);
    return window;
}

} // namespace

TEST(WindowPlacementTest, AWindowAsWideAsTheScreenKeepsItsFrameInsideIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const std::unique_ptr<QWidget> first = WideWindow(nullptr, area);
    PlaceWindowOnScreen(*first, area.topLeft());
    first->show();
    // Framed, it stands with its frame inside the area, whatever the frame the window system gave it.
    EXPECT_TRUE(WaitUntil([&] { return first->isVisible() && area.contains(first->frameGeometry()); }))
        << Rect(first->frameGeometry()).toStdString() << " in " << Rect(area).toStdString();
    EXPECT_EQ(first->frameGeometry().topLeft(), area.topLeft());

    // Over a framed owner, centred on it: inside the area at once.
    const std::unique_ptr<QWidget> second = WideWindow(first.get(), area);
    second->resize(area.width() + 40, area.height() / 3);
    PlaceWindowOnScreen(*second, area.topLeft() - QPoint(20, 10));
    // Before it is shown it leaves room for the frame its owner has.
    const int borders = first->frameGeometry().width() - first->width();
    EXPECT_LE(second->width() + borders, area.width());
    second->show();
    EXPECT_TRUE(WaitUntil([&] { return second->isVisible() && area.contains(second->frameGeometry()); }))
        << Rect(second->frameGeometry()).toStdString() << " in " << Rect(area).toStdString();
}
