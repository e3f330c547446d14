/*
 * Centres a window on its owner's frame, or keeps it on screen where it stands when it has no
 * owner.
 */
#include "devicewindows/CentreOnOwner.h"

#include "controls/WindowPlacement.h"
#include "devicewindows/rules/FormPlacement.h"

#include <QWidget>

void CentreOnOwner(QWidget& Window)
{
    const QWidget* owner = Window.parentWidget() ? Window.parentWidget()->window() : nullptr;
    if (!owner) {
        KeepWindowOnScreen(Window);
        return;
    }
    // Without a computed position the window is not moved.
    if (const std::optional<QPoint> topLeft
        = FormRepozTopLeft(Window.frameGeometry(), owner->frameGeometry(), TFormPozType::fp_Center))
        PlaceWindowOnScreen(Window, *topLeft);
}
