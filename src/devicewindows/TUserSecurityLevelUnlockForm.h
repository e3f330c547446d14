#pragma once
// Raises the user security level of a window: the typed text is checked against the configured digests
// of the levels the caller offers. A wrong entry warns and keeps the dialog open; the fourth ends it with
// Cancel (the level stays 17).

#include "devicewindows/TPasswordDialogBase.h"
#include "devicewindows/rules/UserSecurityLevelUnlock.h"

#include <cstdint>

class TUserSecurityLevelUnlockForm : public TPasswordDialogBase {
    Q_OBJECT
public:
    // Digests: the configured ones (LoadUserLevelUnlockDigests of the settings file).
    TUserSecurityLevelUnlockForm(QWidget* AOwner, TUserLevelUnlockDigests Digests);

    bool FSuperUserPossible = true;
    bool FCalUserPossible = false;
    bool FServiceUserPossible = false;

    uint8_t GetUserSecurityLevel() const { return FUserSecurityLevel; }
    int WrongPasswordNum() const { return FWrongPasswordNum; }

protected:
    void OkPressed() override;

private:
    TUserLevelUnlockDigests FDigests;
    QString FPassword;
    uint8_t FUserSecurityLevel;
    int FWrongPasswordNum = 0;
    QLineEdit* PasswordEdit;
};
