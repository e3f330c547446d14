#pragma once
// What the two waiting dialogs share: they are shown modeless while a batch runs and only their owner
// closes them. Cancel and Escape ask for the abort (when someone listens); the window's close request
// (Alt+F4, the close box) is refused. The owner disables itself while its batch runs; the dialog stays
// enabled all the same, so that a running batch can always be cancelled.

#include "platform/Events.h"
#include "platform/TObject.h"

#include <QDialog>

class QLabel;

// (Sender = the dialog).
using TAbortDeviceRequestEvents = std::function<void(TObject* Sender)>;

class TWaitDialogBase : public QDialog, public TObject {
    Q_OBJECT
public:
    explicit TWaitDialogBase(QWidget* Owner);

    // The abort request of Cancel and Escape; unbound, both do nothing.
    TAbortDeviceRequestEvents OnAbortDevice;

    // Cancel and Escape: OnAbortDevice fires, when bound. The message stays: the owner still asks whether
    // the abort stands.
    void RequestAbort();
    // The owner's answer: the abort stands. The message shows "The aborting in progress".
    void ShowAborting();

protected:
    // The label that shows the abort message.
    virtual QLabel* AbortMessageLabel() const = 0;
    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    // Escape would reject (hide) the dialog: here it asks for the abort instead.
    void reject() override { RequestAbort(); }
};
