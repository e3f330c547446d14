/*
 * Takes a numeric code typed twice and keeps it as a number once both entries agree. Enter moves
 * from the first field to the second, and from there runs the same checks as the OK button.
 * OkClick tests the entries in order and stops at the first failure, where Refuse warns and puts
 * the focus on the field to correct. Only a full pass stores the number and accepts the dialog.
 */
#include "app/TBTModulSetPINCodeForm.h"
#include "ui_TBTModulSetPINCodeForm.h"

#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

constexpr int pinFormMaxLength = 4;

} // namespace

TBTModulSetPINCodeForm::TBTModulSetPINCodeForm(QWidget* AOwner)
    : QDialog(AOwner)
{
    setObjectName(QStringLiteral("BTModulSetPINCodeForm"));
    Ui::TBTModulSetPINCodeForm ui;
    ui.setupUi(this);
    FPassword = ui.PasswordEdit;
    FRetry = ui.PasswordRetryEdit;
    FHide = ui.HidePasswordCheckBox;
    for (QLineEdit* edit : { FPassword, FRetry }) {
        // The pattern limits the characters but not their count, so the length is left to OkClick.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        edit->installEventFilter(this);
    }
    connect(FHide, &QCheckBox::toggled, this, &TBTModulSetPINCodeForm::SetPasswordHide);
    SetPasswordHide(true);
    QPushButton* ok = ui.OkButton;
    QPushButton* cancel = ui.CancelButton;
    connect(ok, &QPushButton::clicked, this, &TBTModulSetPINCodeForm::OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TBTModulSetPINCodeForm::GetPasswordHide() const
{
    return FHide->isChecked();
}

void TBTModulSetPINCodeForm::SetPasswordHide(bool Value)
{
    // A changed tick emits toggled, which re-enters this method once with the same value; the
    // inner setChecked changes nothing, so the recursion ends there.
    FHide->setChecked(Value);
    const QLineEdit::EchoMode mode = Value ? QLineEdit::Password : QLineEdit::Normal;
    FPassword->setEchoMode(mode);
    FRetry->setEchoMode(mode);
}

QString TBTModulSetPINCodeForm::GetPINCodeInStr() const
{
    // The number has lost its leading zeros, so they are padded back: 42 gives "0042".
    return Format(QStringLiteral("%0.4d"), { FPINCode });
}

bool TBTModulSetPINCodeForm::Refuse(const QString& Reason, QLineEdit* Focus)
{
    UserDialogs().MessageDlg(
        tr("Wrong password input!") + QStringLiteral("\r\n") + Reason, TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
    Focus->setFocus();
    return false;
}

void TBTModulSetPINCodeForm::OkClick()
{
    const QString first = FPassword->text();
    const QString second = FRetry->text();
    if (first.isEmpty())
        return void(Refuse(tr("The input field can not be empty!"), FPassword));
    if (second.isEmpty())
        return void(Refuse(tr("The input field can not be empty!"), FRetry));
    if (first != second)
        return void(Refuse(tr("The two passwords do not match!"), FPassword));
    if (first.size() > pinFormMaxLength)
        return void(Refuse(tr("The password length is max 4!"), FPassword));
    bool number = false;
    // Conversion is decimal despite leading zeros, so "0010" gives 10.
    const int value = first.toInt(&number);
    if (!number || value < 0 || value > 9999)
        return void(Refuse(tr("The password can only: be a number between 0000-9999!"), FPassword));
    FPINCode = static_cast<uint16_t>(value);
    accept();
}

void TBTModulSetPINCodeForm::showEvent(QShowEvent* event)
{
    // Only the fields are emptied; FPINCode keeps the last accepted number, also after a cancel.
    FPassword->clear();
    FRetry->clear();
    FPassword->setFocus();
    QDialog::showEvent(event);
}

bool TBTModulSetPINCodeForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(Event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !static_cast<QLineEdit*>(Watched)->text().isEmpty()) {
            if (Watched == FPassword)
                FRetry->setFocus();
            else
                OkClick();
            // Consuming the key keeps the dialog's default button from reacting to the same Enter.
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
