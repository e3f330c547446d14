#pragma once
// Owned windows open in the middle of the window that owns them (their parent's window), where the user's
// eyes already are, inside the screen (PlaceWindowOnScreen); a window without an owner stays where it is.

class QWidget;

void CentreOnOwner(QWidget& Window);
