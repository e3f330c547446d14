#include "controls/WindowPlacement.h"

#include "platform/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void PlaceWindowOnScreen(QWidget& Window, const QPoint& TopLeft)
{
    // Before the window system has framed a window its frame is the window itself.
    const QRect frame(TopLeft, Window.frameGeometry().size());
    const QSize decorations = frame.size() - Window.size();
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = Window.screen();
    if (!screen) {
        Window.move(TopLeft);
        return;
    }
    const QSize smallest = Window.minimumSize().expandedTo(Window.minimumSizeHint()) + decorations;
    const QRect fitted = FitFrameInArea(frame, screen->availableGeometry(), smallest);
    if (fitted.size() != frame.size())
        Window.resize(fitted.size() - decorations);
    Window.move(fitted.topLeft());
}

void KeepWindowOnScreen(QWidget& Window)
{
    PlaceWindowOnScreen(Window, Window.frameGeometry().topLeft());
}
