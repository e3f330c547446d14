#pragma once
// Where a window goes on the screen: all of it inside the screen's available area (the desktop less its
// panels), so that its title bar, its edges and its buttons can be reached.

#include <QRect>
#include <QSize>

// The frame (the window with its decorations) Frame, fitted into Area: as large as it is, or, where it is
// larger than Area, as Area down to Smallest (the least frame the window takes); then moved right and
// down by what lies left of and above Area, and left and up by what runs past Area's right and bottom
// edges, never past its left and top ones: a window still larger than Area shows its title bar and left
// edge, and runs over on the right and at the bottom.
QRect FitFrameInArea(const QRect& Frame, const QRect& Area, const QSize& Smallest);
