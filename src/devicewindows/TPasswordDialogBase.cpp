/*
 * Builds the shared part of a password dialog and steers the keyboard through its fields. A
 * subclass constructor adds its fields with AddPasswordField and then calls FinishLayout, which
 * fixes the size. FFields keeps the fields in the order they were added; masking, clearing on show
 * and the Enter key all work from that list. A click on the default button, or Enter in the last
 * filled field, ends in the subclass's OkPressed.
 */
#include "devicewindows/TPasswordDialogBase.h"
#include "ui_TPasswordDialogBase.h"

#include "platform/UserDialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPasswordDialogBase::TPasswordDialogBase(QWidget* AOwner)
    : QDialog(AOwner)
{
    // The form object may be local: setupUi makes the widgets children of the dialog, so the
    // pointers kept here outlive it.
    Ui::TPasswordDialogBase ui;
    ui.setupUi(this);
    FBody = ui.BodyLayout;
    HidePass = ui.HidePass;
    OkGomb = ui.OkGomb;
    CancelGomb = ui.CancelGomb;
    connect(HidePass, &QCheckBox::toggled, this, [this](bool Checked) { SetPasswordHide(Checked); });
    connect(OkGomb, &QPushButton::clicked, this, [this] { OkPressed(); });
    connect(CancelGomb, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* TPasswordDialogBase::AddPasswordField(const QString& Caption, const QString& Name, int MaxLength, bool Upper)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(Name);
    field->setMaxLength(MaxLength);
    field->setEchoMode(QLineEdit::Password);
    // textEdited fires for user input only, so the setText inside does not call the handler again.
    // setText moves the cursor to the end, hence the saved position.
    if (Upper)
        connect(field, &QLineEdit::textEdited, field, [field](const QString& Text) {
            const int cursor = field->cursorPosition();
            field->setText(Text.toUpper());
            field->setCursorPosition(cursor);
        });
    field->installEventFilter(this);
    auto* row = new QFormLayout;
    row->addRow(new QLabel(Caption, this), field);
    FBody->addLayout(row);
    FFields.push_back(field);
    return field;
}

void TPasswordDialogBase::FinishLayout(const QString& OkCaption)
{
    OkGomb->setText(OkCaption);
    // The size hint is taken now, so fields added later would not be counted. A hint of 300 by 150
    // gives 360 by 150.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

void TPasswordDialogBase::SetPasswordHide(bool Value)
{
    // When this changes the box, toggled calls the method once more with the same value;
    // setChecked then emits nothing and the recursion ends.
    HidePass->setChecked(Value);
    for (QLineEdit* field : FFields)
        field->setEchoMode(Value ? QLineEdit::Password : QLineEdit::Normal);
}

void TPasswordDialogBase::WarnAndFocus(const QString& Message, QLineEdit* Field)
{
    UserDialogs().MessageDlg(Message, TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
    if (Field)
        Field->setFocus();
}

void TPasswordDialogBase::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    for (QLineEdit* field : FFields)
        field->clear();
    if (!FFields.empty())
        FFields.front()->setFocus();
}

bool TPasswordDialogBase::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(Watched, Event);
    const auto* key = static_cast<QKeyEvent*>(Event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto* field = qobject_cast<QLineEdit*>(Watched);
    // Returning true swallows Enter in an empty field, so it cannot reach the dialog and press its
    // default button.
    if (!field || field->text().isEmpty())
        return true;
    // Enter moves on; on the last field it presses the default button at once: a user who typed the
    // password and pressed Enter means OK, and a second Enter on a focused button was not expected.
    const auto it = std::find(FFields.begin(), FFields.end(), field);
    if (it != FFields.end() && std::next(it) != FFields.end())
        (*std::next(it))->setFocus();
    else
        OkGomb->click();
    return true;
}
