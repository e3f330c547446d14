/*
 * Builds a two-field password dialog and, on "Save", runs both texts through
 * CheckNewDevicePassword before a new password is stored. A failed check warns and leaves the
 * dialog open for another try. A passed one parses the first text, keeps its number and its text
 * for the getters and accepts.
 */
#include "devicewindows/TSetDeviceSecurityPSW.h"

#include <QLineEdit>

TSetDeviceSecurityPSW::TSetDeviceSecurityPSW(QWidget* AOwner, bool NumberModeOn)
    : TPasswordDialogBase(AOwner)
    , FPasswordIsNumModeORStringMode(NumberModeOn)
{
    setObjectName(QStringLiteral("TSetDeviceSecurityPSW"));
    setWindowTitle(tr("Device write protection..."));
    // The fields take more than a password's length, so that "Save" can say what is wrong with a long entry.
    constexpr int maxLength = 32;
    PasswordEdit1 = AddPasswordField(tr("Password:"), QStringLiteral("PasswordEdit1"), maxLength, true);
    PasswordEdit2 = AddPasswordField(tr("Password retry:"), QStringLiteral("PasswordEdit2"), maxLength, true);
    FinishLayout(tr("Save"));
}

void TSetDeviceSecurityPSW::OkPressed()
{
    const QString text = PasswordEdit1->text();
    FSyntaxErrCode = CheckNewDevicePassword(text, PasswordEdit2->text(), FPasswordIsNumModeORStringMode);
    if (FSyntaxErrCode == TSyntaxError::Syntax_ErrCode_NemSzam)
        FPasswordNum = 0;
    if (FSyntaxErrCode != TSyntaxError::Syntax_ErrCode_Ok) {
        // The focus goes to the retry field for Syntax_ErrCode_UresPSW2 alone; any other error
        // sends the user back to the first field.
        WarnAndFocus(SyntaxErrorMessage(FSyntaxErrCode),
            FSyntaxErrCode == TSyntaxError::Syntax_ErrCode_UresPSW2 ? PasswordEdit2 : PasswordEdit1);
        return;
    }
    const std::optional<TDevicePassword> password = ParseDevicePassword(text, FPasswordIsNumModeORStringMode);
    FPasswordNum = password ? password->Number : 0;
    FPasswordStr = password ? password->Text : QString();
    accept();
}
