#pragma once
// Every window the program places itself (centred on its owner, beside it, at a position the network window
// gives) goes inside the available area of the screen it lands on: on a small screen a window centred on a
// smaller owner, or placed at the owner's right, would otherwise put its title bar, and with it the only way
// to move it, out of reach.

class QPoint;
class QWidget;

// Moves Window so that the top-left corner of its frame is at TopLeft, and then inside the available
// geometry of the screen that holds the point (the window's own screen when none does): a window larger
// than that area is first made smaller, down to its minimum size (FitWindowInArea). The frame counted is the
// one the window system puts around it: before it has framed the window, the frame of its owner or of
// another framed window of the program (the last one seen when none is on the screen); once it has, and
// the frame differs from that estimate, the window is placed again with its own.
void PlaceWindowOnScreen(QWidget& Window, const QPoint& TopLeft);
// The same for the window where it stands.
void KeepWindowOnScreen(QWidget& Window);
