#include "app/ShowAboveModal.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Keeps its window modal while the modal window beneath it runs: the window becomes modeless once it is
// hidden, or, still shown, once the window beneath closes (which leaves nothing it need block). Then it goes.
class TModalWhileBeneathRuns : public QObject {
public:
    TModalWhileBeneathRuns(QWidget& Window, QWidget& Beneath)
        : QObject(&Window)
        , FWindow(&Window)
        , FBeneath(&Beneath)
    {
        Window.installEventFilter(this);
        Beneath.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::Hide)
            return false;
        if (Watched == FWindow && !FWindow->isVisible()) {
            // Modality may change only while the window is hidden, which it is now.
            FWindow->setWindowModality(Qt::NonModal);
            deleteLater();
        } else if (Watched == FBeneath && !FBeneath->isVisible()) {
            // Shown again modeless once the closing is done with; the hiding makes it modeless.
            QTimer::singleShot(0, this, [window = FWindow] {
                if (window && window->isVisible()) {
                    window->hide();
                    window->show();
                }
            });
        }
        return false;
    }

private:
    QPointer<QWidget> FWindow;
    QPointer<QWidget> FBeneath;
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
        new TModalWhileBeneathRuns(Window, *modal);
    }
    Window.show();
    Window.raise();
    Window.activateWindow();
}
