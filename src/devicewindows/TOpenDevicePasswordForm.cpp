/*
 * Shows a modal-style prompt with one password field and keeps the parsed result for the caller.
 * The mode given to the constructor decides the field's length, the parsing rule and the warning
 * text. OK closes the dialog only when parsing succeeds.
 */
#include "devicewindows/TOpenDevicePasswordForm.h"

#include "devicewindows/rules/DevicePasswordChecks.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TOpenDevicePasswordForm::TOpenDevicePasswordForm(QWidget* AOwner, bool NumberModeOn)
    : TPasswordDialogBase(AOwner)
    , FPasswordIsNumModeORStringMode(NumberModeOn)
{
    setObjectName(QStringLiteral("TOpenDevicePasswordForm"));
    setWindowTitle(tr("Device password..."));
    auto* title = new QLabel(tr("The device is protected by passwords!"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    FBody->addWidget(title);
    PasswordEdit = AddPasswordField(
        tr("The password needed to access:"), QStringLiteral("PasswordEdit"), NumberModeOn ? 4 : 9, true);
    FinishLayout(tr("OK"));
}

void TOpenDevicePasswordForm::OkPressed()
{
    const std::optional<TDevicePassword> password
        = ParseDevicePassword(PasswordEdit->text(), FPasswordIsNumModeORStringMode);
    if (!password) {
        // Clears the result that belongs to the current mode, so an entry that fails to parse
        // leaves no earlier password behind it.
        if (FPasswordIsNumModeORStringMode)
            FPasswordNum = 0;
        else
            FPasswordStr.clear();
        WarnAndFocus(DevicePasswordFormatMessage(FPasswordIsNumModeORStringMode), PasswordEdit);
        // Returns without accept(), so the dialog stays open for another try.
        return;
    }
    // Both forms are copied; the caller reads the one that fits the mode it asked for.
    FPasswordNum = password->Number;
    FPasswordStr = password->Text;
    accept();
}
