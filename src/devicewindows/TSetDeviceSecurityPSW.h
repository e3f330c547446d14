/*
 * The result is read through the getters once the dialog was accepted; before that the number is 0
 * and the text empty.
 */
#pragma once
// Asks for a new device password, typed twice ("Save" checks both; see CheckNewDevicePassword).

#include "devicewindows/TPasswordDialogBase.h"
#include "devicewindows/rules/DevicePasswordChecks.h"

class TSetDeviceSecurityPSW : public TPasswordDialogBase {
    Q_OBJECT
public:
    TSetDeviceSecurityPSW(QWidget* AOwner, bool NumberModeOn);

    int GetPassword() const { return FPasswordNum; }
    QString GetPasswordStr() const { return FPasswordStr; }
    TSyntaxError GetSyntaxErrCode() const { return FSyntaxErrCode; }

protected:
    void OkPressed() override;

private:
    bool FPasswordIsNumModeORStringMode;
    int FPasswordNum = 0;
    QString FPasswordStr;
    // Holds the outcome of the latest "Save". It starts as Ok, so Ok alone does not tell that
    // "Save" was pressed.
    TSyntaxError FSyntaxErrCode = TSyntaxError::Syntax_ErrCode_Ok;
    QLineEdit* PasswordEdit1;
    QLineEdit* PasswordEdit2;
};
