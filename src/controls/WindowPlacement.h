#pragma once
// Every window the program places itself (centred on its owner, beside it, at a position the network window
// gives) goes inside the available area of the screen it lands on: on a small screen a window centred on a
// smaller owner, or placed at the owner's right, would otherwise put its title bar, and with it the only way
// to move it, out of reach. A window stays there when its content makes it grow (a box shown once values
// come, a longer text in a status panel): it moves back inside as it grows.

class QPoint;
class QWidget;

// Moves Window so that the top-left corner of its frame is at TopLeft, and then inside the available
// geometry of the screen that holds the point (the window's own screen when none does): a window larger
// than that area is first made smaller, down to its minimum size (FitWindowInArea). The frame counted is the
// one the window system puts around it: before it has framed the window, the frame of its owner or of
// another framed window of the program (the last one seen when none is on the screen); once it has, and
// the frame differs from that estimate, the window is placed again with its own. From then on the window
// keeps inside the area as it grows (KeepOnScreenWhenGrowing).
void PlaceWindowOnScreen(QWidget& Window, const QPoint& TopLeft);
// The same for the window where it stands.
void KeepWindowOnScreen(QWidget& Window);
// Whenever Window, shown, becomes wider or taller, it moves up and left by what then runs over the right and
// bottom edges of its screen's available area, never past the left and top ones; it keeps the size it grew
// to. A window the program places itself does this already. Calling it again for the same window changes
// nothing.
void KeepOnScreenWhenGrowing(QWidget& Window);
// The widest Widget may become with its window, frame included, still as narrow as its screen's available area:
// the area's width less the frame, the window's margins beside the part of the window that holds the widget,
// and what that part needs beside the widget at their least.
int WidestOnScreen(const QWidget& Widget);
