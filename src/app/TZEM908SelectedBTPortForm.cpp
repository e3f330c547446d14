/*
 * Shows a list of port entries and gives back the port name behind the chosen one. Entries, hints
 * and the wanted port may be set in any order, because hints and wanted port are kept and applied
 * again whenever the list is filled. The OK button and the Enter key share one path, which accepts
 * the dialog only when an entry is selected.
 */
#include "app/TZEM908SelectedBTPortForm.h"
#include "ui_TZEM908SelectedBTPortForm.h"

#include "platform/UserDialogs.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

QString SelectedBTPortEntryPortName(const QString& Entry)
{
    // Cuts at the last "=", so an alias may hold one itself: "COM5 (a=b)=COM5" gives "COM5". An
    // entry without "=" is taken whole.
    const qsizetype equals = Entry.lastIndexOf(QLatin1Char('='));
    return equals < 0 ? Entry : Entry.mid(equals + 1);
}

TZEM908SelectedBTPortForm::TZEM908SelectedBTPortForm(QWidget* AOwner)
    : QDialog(AOwner)
{
    setObjectName(QStringLiteral("ZEM908SelectedBTPortForm"));
    Ui::TZEM908SelectedBTPortForm ui;
    ui.setupUi(this);
    FList = ui.ComPortListBox;
    FList->installEventFilter(this);
    QPushButton* ok = ui.OkButton;
    QPushButton* cancel = ui.CancelButton;
    connect(ok, &QPushButton::clicked, this, &TZEM908SelectedBTPortForm::OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TZEM908SelectedBTPortForm::SetComPortItemsList(const QStringList& Items)
{
    FList->clear();
    FList->addItems(Items);
    ApplyHints();
    // Filling the list drops its selection, so the port last set by SetSelectedComPort is looked
    // up again among the new entries.
    SetSelectedComPort(FSelected);
}

void TZEM908SelectedBTPortForm::SetComPortItemsHintsList(const QStringList& Hints)
{
    FHints = Hints;
    ApplyHints();
}

void TZEM908SelectedBTPortForm::ApplyHints()
{
    for (int i = 0; i < FList->count(); ++i)
        FList->item(i)->setToolTip(FHints.value(i));
}

QString TZEM908SelectedBTPortForm::GetSelectedComPort() const
{
    const QListWidgetItem* item = FList->currentItem();
    // An item can stay current after its selection is cleared, so being current alone does not
    // count as chosen.
    return item && item->isSelected() ? SelectedBTPortEntryPortName(item->text()) : QString();
}

void TZEM908SelectedBTPortForm::SetSelectedComPort(const QString& Value)
{
    FSelected = Value;
    FList->clearSelection();
    for (int i = 0; i < FList->count(); ++i)
        if (!Value.isEmpty() && SelectedBTPortEntryPortName(FList->item(i)->text()) == Value) {
            FList->setCurrentRow(i);
            FList->item(i)->setSelected(true);
        }
}

void TZEM908SelectedBTPortForm::OkClick()
{
    if (GetSelectedComPort().isEmpty()) {
        UserDialogs().MessageDlg(tr("Please select Comport!"), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        FList->setFocus();
        return;
    }
    accept();
}

void TZEM908SelectedBTPortForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FList->count() == 1 && GetSelectedComPort().isEmpty()) {
        FList->setCurrentRow(0);
        FList->item(0)->setSelected(true);
    }
    FList->setFocus();
}

bool TZEM908SelectedBTPortForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FList && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        // Returning true keeps the dialog from handling the same key again. With nothing chosen
        // the key goes on to the default handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !GetSelectedComPort().isEmpty()) {
            OkClick();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
