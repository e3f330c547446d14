#pragma once
// The dialog that takes a new pairing PIN for the modem's Bluetooth module: typed twice, four digits at
// most, shown masked while "Hide password" is ticked.

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLineEdit;

class TBTModulSetPINCodeForm : public QDialog {
    Q_OBJECT

public:
    explicit TBTModulSetPINCodeForm(QWidget* AOwner);

    bool GetPasswordHide() const;
    void SetPasswordHide(bool Value);
    uint16_t GetPINCode() const { return FPINCode; }
    // The PIN as four digits ("0007").
    QString GetPINCodeInStr() const;
    // Checks the two fields; on success the number becomes the PIN and the dialog ends with OK.
    void OkClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool Refuse(const QString& Reason, QLineEdit* Focus);

    QLineEdit* FPassword = nullptr;
    QLineEdit* FRetry = nullptr;
    QCheckBox* FHide = nullptr;
    uint16_t FPINCode = 0;
};
