#include "devicewindows/TWaitDialogBase.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

TWaitDialogBase::TWaitDialogBase(QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setModal(false);
}

void TWaitDialogBase::RequestAbort()
{
    if (OnAbortDevice)
        OnAbortDevice(this);
}

void TWaitDialogBase::ShowAborting()
{
    if (QLabel* label = AbortMessageLabel())
        label->setText(tr("The aborting in progress"));
}

void TWaitDialogBase::keyPressEvent(QKeyEvent* Event)
{
    // Alt+F4 is swallowed: the owner alone closes the dialog.
    if (Event->key() == Qt::Key_F4 && (Event->modifiers() & Qt::AltModifier)) {
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TWaitDialogBase::closeEvent(QCloseEvent* Event)
{
    // The owner hides the dialog; a close request from the window system is refused.
    Event->ignore();
}

void TWaitDialogBase::changeEvent(QEvent* Event)
{
    QDialog::changeEvent(Event);
    // A disabled owner disables its child windows too; only a dialog disabled in its own right stays so.
    if (Event->type() == QEvent::EnabledChange && !isEnabled() && !testAttribute(Qt::WA_ForceDisabled))
        setEnabled(true);
}
