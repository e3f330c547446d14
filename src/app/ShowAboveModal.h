#pragma once
// Showing a window that the program opens on its own (a file handed over by a later start) while another
// window runs application-modal (a programming window): Qt blocks every window but the modal one, so the new
// window would show and take no input until the modal window closes.

class QWidget;

// Shows Window, raised and active. While another window runs application-modal, Window runs modal above
// it (it takes input; the window beneath waits until Window is hidden) and is modeless again once hidden or
// once the window beneath closes.
void ShowTakingInput(QWidget& Window);
