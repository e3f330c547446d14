#include "app/TDockFocusKeeper.h"

#include <QDockWidget>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <utility>

namespace {

// A widget that passes its focus on (a tab widget to its tab bar) takes it only when the one it passes it to
// can.
bool dockFocusCanTake(const QWidget* Widget)
{
    return Widget && Widget->isVisible() && Widget->isEnabled() && (Widget->focusPolicy() & Qt::TabFocus)
        && (!Widget->focusProxy() || dockFocusCanTake(Widget->focusProxy()));
}

} // namespace

TDockFocusKeeper::TDockFocusKeeper(QDockWidget& Panel)
    : QObject(&Panel)
    , FPanel(Panel)
{
    Panel.installEventFilter(this);
}

void TDockFocusKeeper::Remember()
{
    if (FRemembered)
        return;
    QWidget* focus = FPanel.window()->focusWidget();
    if (!focus || !FPanel.isAncestorOf(focus))
        return;
    FRemembered = focus;
    if (const auto* edit = qobject_cast<const QLineEdit*>(focus)) {
        FCursor = edit->cursorPosition();
        FSelectionStart = edit->selectionStart();
        FSelectionLength = edit->selectedText().size();
    }
}

void TDockFocusKeeper::Restore(bool GiveAnyway)
{
    QWidget* target = std::exchange(FRemembered, nullptr);
    if (!dockFocusCanTake(target)) {
        target = nullptr;
        if (GiveAnyway)
            for (QWidget* child : FPanel.findChildren<QWidget*>())
                if (dockFocusCanTake(child)) {
                    target = child;
                    break;
                }
    }
    if (target) {
        target->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(target); edit && FCursor >= 0) {
            if (FSelectionStart >= 0 && FSelectionLength > 0) {
                // The caret stays at the end of the selection it was at.
                const bool caretAtStart = FCursor == FSelectionStart;
                edit->setSelection(caretAtStart ? FSelectionStart + FSelectionLength : FSelectionStart,
                    caretAtStart ? -FSelectionLength : FSelectionLength);
            } else {
                edit->setCursorPosition(FCursor);
            }
        }
    }
    FCursor = -1;
    FSelectionStart = -1;
    FSelectionLength = 0;
}

bool TDockFocusKeeper::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == &FPanel) {
        if (Event->type() == QEvent::Hide)
            Remember();
        else if (Event->type() == QEvent::Show && FRemembered)
            // Once the panel and its children are on the screen again.
            QTimer::singleShot(0, this, [this] {
                if (FPanel.isVisible())
                    Restore(false);
            });
    }
    return false;
}
