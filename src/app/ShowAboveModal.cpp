#include "app/ShowAboveModal.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Makes its window modeless again once it is hidden, then goes.
class TModalUntilHidden : public QObject {
public:
    explicit TModalUntilHidden(QWidget& Window)
        : QObject(&Window)
        , FWindow(&Window)
    {
        Window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == FWindow && Event->type() == QEvent::Hide && !FWindow->isVisible()) {
            // Modality may change only while the window is hidden, which it is now.
            FWindow->setWindowModality(Qt::NonModal);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> FWindow;
};

} // namespace

void ShowTakingInput(QWidget& Window)
{
    QWidget* modal = QApplication::activeModalWidget();
    const bool blocked
        = modal && modal != &Window && !modal->isAncestorOf(&Window) && Window.windowModality() == Qt::NonModal;
    if (blocked) {
        // A window's modality takes effect when it is shown.
        Window.hide();
        Window.setWindowModality(Qt::ApplicationModal);
        new TModalUntilHidden(Window);
    }
    Window.show();
    Window.raise();
    Window.activateWindow();
}
