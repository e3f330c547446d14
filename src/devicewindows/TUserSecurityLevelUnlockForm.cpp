/*
 * Checks the typed password against the digests on "OK" and keeps the level it unlocks. The caller
 * sets the three "Possible" flags after construction and before running the dialog, as they are
 * read at each press.
 */
#include "devicewindows/TUserSecurityLevelUnlockForm.h"

#include "devicewindows/rules/UserSecurityLevels.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TUserSecurityLevelUnlockForm::TUserSecurityLevelUnlockForm(QWidget* AOwner, TUserLevelUnlockDigests Digests)
    : TPasswordDialogBase(AOwner)
    , FDigests(std::move(Digests))
    , FUserSecurityLevel(UserSecurityLevels::NormalUser)
{
    setObjectName(QStringLiteral("TUserSecurityLevelUnlockForm"));
    setWindowTitle(tr("Enter the service mode..."));
    auto* text = new QLabel(tr("If you wants to enter service mode, please enter your password!"), this);
    text->setWordWrap(true);
    FBody->addWidget(text);
    PasswordEdit
        = AddPasswordField(tr("The password is:"), QStringLiteral("PasswordEdit"), UserLevelPasswordMaxLength, false);
    FinishLayout(tr("OK"));
}

void TUserSecurityLevelUnlockForm::OkPressed()
{
    FPassword = PasswordEdit->text();
    const std::optional<uint8_t> level
        = UnlockUserSecurityLevel(FPassword, FDigests, FSuperUserPossible, FCalUserPossible, FServiceUserPossible);
    // A failed try puts the level back to NormalUser.
    FUserSecurityLevel = level.value_or(UserSecurityLevels::NormalUser);
    if (level) {
        accept();
        return;
    }
    // Tested before counting: wrong entries one to three warn and raise the count to 3, and the
    // fourth finds 3 > 2 and rejects without a warning.
    if (FWrongPasswordNum > 2) {
        reject();
        return;
    }
    ++FWrongPasswordNum;
    WarnAndFocus(tr("Wrong password input!"), PasswordEdit);
}
