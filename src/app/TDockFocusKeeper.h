#pragma once
// Keeps the keyboard focus of a dock panel across docking, floating, hiding and auto-hiding: when the panel
// is hidden (which every one of those does on the way), the control inside it that has its window's focus is
// remembered, with an edit's caret and selection; when the panel shows again, that control gets the focus
// back if it can take it. Something remembered stays until it is given back.

#include <QObject>
#include <QPointer>

class QDockWidget;
class QWidget;

class TDockFocusKeeper : public QObject {
public:
    // Lives as long as Panel (its child).
    explicit TDockFocusKeeper(QDockWidget& Panel);

    // Remembers the focused control inside the panel, unless something is remembered already.
    void Remember();
    // Gives the remembered control the focus back (when it is visible, enabled and takes focus) and forgets
    // it; without one, the first control of the panel that takes focus gets it when GiveAnyway is set.
    void Restore(bool GiveAnyway);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Held as a widget: the panel is no dock any more while it hides on its way out.
    QWidget& FPanel;
    QPointer<QWidget> FRemembered;
    int FCursor = -1;
    int FSelectionStart = -1;
    int FSelectionLength = 0;
};
