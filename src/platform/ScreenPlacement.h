#pragma once
// Where a window goes on the screen: all of it inside the screen's available area (the desktop less its
// panels), so that its title bar, its edges and its buttons can be reached.

#include <QMargins>
#include <QRect>
#include <QSize>

// The frame (the window with its decorations) Frame, fitted into Area: as large as it is, or, where it is
// larger than Area, as Area down to Smallest (the least frame the window takes); then moved right and
// down by what lies left of and above Area, and left and up by what runs past Area's right and bottom
// edges, never past its left and top ones: a window still larger than Area shows its title bar and left
// edge, and runs over on the right and at the bottom.
QRect FitFrameInArea(const QRect& Frame, const QRect& Area, const QSize& Smallest);

// Where a window goes, told by its frame's top-left corner (where the window system puts the frame, and
// where a window is moved to) and the size of the window without its decorations (what it is resized to).
struct TWindowPlace {
    QPoint FrameTopLeft;
    QSize ClientSize;

    bool operator==(const TWindowPlace&) const = default;
};

// A window of ClientSize whose window system puts Frame around it (its title bar and borders), asked to
// stand with its frame's top-left corner at FrameTopLeft: placed by FitFrameInArea with the frame it will
// have on the screen, so that the frame, not only the window inside it, keeps inside Area. SmallestClient
// is the window's least size without its decorations.
TWindowPlace FitWindowInArea(const QPoint& FrameTopLeft, const QSize& ClientSize, const QMargins& Frame,
    const QRect& Area, const QSize& SmallestClient);
