#pragma once
// Owned windows open in the middle of the window that owns them (their parent's window), where the user's
// eyes already are, inside the screen (PlaceWindowOnScreen); a window without an owner stays where it is,
// inside the screen too, with its frame (a device's echo diagram as large as the screen, opened from the
// network window, would otherwise run past the screen's edges by its borders).

class QWidget;

void CentreOnOwner(QWidget& Window);
