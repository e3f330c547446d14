/*
 * Waits as an event filter for the window's first paint event, then drops the filter and runs the
 * action.
 */
#include "app/FirstPaintHook.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

TFirstPaintHook::TFirstPaintHook(QWidget* Window, TWhen When, std::function<void()> Action, QObject* Parent)
    : QObject(Parent)
    , FWhen(When)
    , FAction(std::move(Action))
{
    Window->installEventFilter(this);
}

bool TFirstPaintHook::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::Paint) {
        Watched->removeEventFilter(this);
        if (FWhen == TWhen::AtPaint)
            Run();
        else
            QTimer::singleShot(0, this, [this] { Run(); });
    }
    // False lets the window go on to paint itself.
    return false;
}

void TFirstPaintHook::Run()
{
    // FAction is emptied before the call, so it cannot run twice.
    if (FAction)
        std::exchange(FAction, nullptr)();
}
