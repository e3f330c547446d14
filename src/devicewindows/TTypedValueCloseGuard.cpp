/*
 * Filters the events of the dialog it is parented to, so it lives no longer than that dialog. The
 * two ways a user can close the window lead to UserKeepsTheValue; other events pass on.
 */
#include "devicewindows/TTypedValueCloseGuard.h"

#include "platform/UserDialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>

TTypedValueCloseGuard::TTypedValueCloseGuard(QDialog* Dialog, std::function<bool()> Typed)
    : QObject(Dialog)
    , FDialog(Dialog)
    , FTyped(std::move(Typed))
{
    Dialog->installEventFilter(this);
}

bool TTypedValueCloseGuard::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != FDialog)
        return QObject::eventFilter(Watched, Event);
    // Esc reaches the dialog when its fields leave the key alone; QDialog would reject at once.
    const bool escape = Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape
        && static_cast<QKeyEvent*>(Event)->modifiers() == Qt::NoModifier;
    const bool closeBox = Event->type() == QEvent::Close && Event->spontaneous();
    if ((escape || closeBox) && UserKeepsTheValue()) {
        Event->ignore();
        // Returning true stops the event before the dialog handles it, and the ignored close event
        // tells Qt that the window stays.
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}

bool TTypedValueCloseGuard::UserKeepsTheValue() const
{
    // Without a callback nothing counts as typed, and the dialog closes unasked.
    if (!FTyped || !FTyped())
        return false;
    const TModalResult answer = UserDialogs().MessageDlg(
        QCoreApplication::translate("TTypedValueCloseGuard", "The typed value is not taken over.\r\nDiscard it?"),
        TMsgDlgType::mtConfirmation, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo });
    // Any answer but Yes keeps the dialog open.
    return answer != TModalResult::mrYes;
}
