#pragma once
// Where the main window's saved placement is put back: as it was saved, unless part of it would lie outside
// the available area (the screen less its panels) of the screen it lands on, as after a session on a larger
// screen or with a screen that is gone. Then it is moved, and shrunk only when it is larger than that area,
// so that the whole window can be reached.

#include <QList>
#include <QRect>

// Saved is the window's normal geometry; AvailableAreas the available areas of the screens, the primary
// screen's first. The placement lands on the area it overlaps most, on the primary's when it overlaps none.
// With no area it is returned as saved.
QRect FitMainWindowPlacement(const QRect& Saved, const QList<QRect>& AvailableAreas);
