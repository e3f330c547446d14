#include "app/TZEM908SelectedBTPortForm.h"

#include "platform/UserDialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

QString SelectedBTPortEntryPortName(const QString& Entry)
{
    const qsizetype equals = Entry.lastIndexOf(QLatin1Char('='));
    return equals < 0 ? Entry : Entry.mid(equals + 1);
}

TZEM908SelectedBTPortForm::TZEM908SelectedBTPortForm(QWidget* AOwner)
    : QDialog(AOwner)
{
    setObjectName(QStringLiteral("ZEM908SelectedBTPortForm"));
    setWindowTitle(tr("Selected Bluetooth Comport..."));
    auto* text = new QLabel(
        tr("Please select from the list of Bluetooth communications port which they subsequently want to use!"), this);
    text->setWordWrap(true);
    FList = new QListWidget(this);
    FList->setObjectName(QStringLiteral("ComPortListBox"));
    FList->installEventFilter(this);
    auto* caption = new QLabel(tr("Selected Comport:"), this);
    caption->setBuddy(FList);
    auto* ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(ok, &QPushButton::clicked, this, &TZEM908SelectedBTPortForm::OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(caption);
    layout->addWidget(FList, 1);
    layout->addLayout(buttons);
    resize(420, 260);
}

void TZEM908SelectedBTPortForm::SetComPortItemsList(const QStringList& Items, const QStringList& Hints)
{
    FList->clear();
    for (int i = 0; i < Items.size(); ++i) {
        auto* item = new QListWidgetItem(Items[i], FList);
        if (i < Hints.size())
            item->setToolTip(Hints[i]);
    }
    SetSelectedComPort(FSelected);
}

QString TZEM908SelectedBTPortForm::GetSelectedComPort() const
{
    const QListWidgetItem* item = FList->currentItem();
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
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !GetSelectedComPort().isEmpty()) {
            OkClick();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
