#pragma once
// Asks for the password of a locked device before a write (number mode: 0000 to 9999; text mode: nine
// characters E, R, U). The caller reads the password after OK.

#include "devicewindows/TPasswordDialogBase.h"

class TOpenDevicePasswordForm : public TPasswordDialogBase {
    Q_OBJECT
public:
    TOpenDevicePasswordForm(QWidget* AOwner, bool NumberModeOn);

    int GetPassword() const { return FPasswordNum; }
    QString GetPasswordStr() const { return FPasswordStr; }

protected:
    void OkPressed() override;

private:
    bool FPasswordIsNumModeORStringMode;
    int FPasswordNum = 0;
    QString FPasswordStr;
    QLineEdit* PasswordEdit;
};
