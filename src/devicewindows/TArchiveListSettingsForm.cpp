/*
 * Wraps the check list of archived fields in a dialog with OK and Cancel. The dialog stores
 * nothing itself: a check acts on the mapping when it is made, and the buttons only set the
 * dialog's result. Keys the focused control left unhandled end in keyPressEvent, which passes on
 * plain Enter, turns two closing keys into Cancel and swallows the rest.
 */
#include "devicewindows/TArchiveListSettingsForm.h"
#include "ui_TArchiveListSettingsForm.h"

#include "devicewindows/TArchiveCheckListFrame.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

TArchiveListSettingsForm::TArchiveListSettingsForm(QWidget* Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("ArchiveListSettingsForm"));
    Ui::TArchiveListSettingsForm ui;
    ui.setupUi(this);
    FCheckList = ui.ArchiveCheckListFrame;
    QDialogButtonBox* buttons = ui.ButtonBox;
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TArchiveListSettingsForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Focus goes to the list, so the keyboard works on the entries at once.
    FCheckList->List()->setFocus();
}

void TArchiveListSettingsForm::keyPressEvent(QKeyEvent* Event)
{
    const bool esc = Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier;
    const bool altF4 = Event->key() == Qt::Key_F4 && Event->modifiers() == Qt::AltModifier;
    if (esc || altF4) {
        reject();
        return;
    }
    if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && Event->modifiers() == Qt::NoModifier) {
        // QDialog presses the default button for Enter.
        QDialog::keyPressEvent(Event);
        return;
    }
    // The keys stay in the dialog: nothing reaches the trend window behind it.
    Event->accept();
}
