#include "echowindows/EchoWindowSizing.h"

#include "echowindows/rules/EchoWindowSizeRules.h"

#include <QScreen>
#include <QWidget>

void ResizeEchoWindowToStartSize(QWidget* Window, const QSize& Wanted)
{
    const QScreen* screen = Window->screen();
    const QSize available = screen ? screen->availableGeometry().size() : Wanted;
    // Known once the window system has framed the window; before its first show it has no frame yet.
    const QSize frame = Window->frameGeometry().size() - Window->geometry().size();
    Window->resize(EchoWindowStartSize(Wanted, Window->minimumSize(), available, frame));
}
