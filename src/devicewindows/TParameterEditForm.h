#pragma once
// "Edit parameter value": edits a bare number the caller hands over, with a hexadecimal view for integer
// parameters, in the user's number format. Ok ends with OK only when the value in the field was changed
// from what the dialog showed and differs from the one handed over (Yes otherwise), so the caller changes
// nothing for an unchanged value, nor for the rounded form the field shows. Esc and the close box cancel.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TMySpinEdit;

class TParameterEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TParameterEditForm(QWidget* Owner = nullptr);

    QString GetParameterName() const { return FName; }
    // The label shows the first three characters and " ="; the hint the whole name.
    void SetParameterName(const QString& Value);
    float GetParameterValue() const { return FValue; }
    // Also the value at opening.
    void SetParameterValue(float Value);
    // Opens with no value (the device gave the parameter none): Ok ends with OK once a value is typed,
    // whatever it is, and with Yes while the field is empty.
    void SetNoParameterValue();
    QString GetParameterDim() const;
    void SetParameterDim(const QString& Value);
    bool GetParameterIsIntNum() const { return FIsInt; }
    void SetParameterIsIntNum(bool Value);

    // The modal result of the last run as the platform has it (OK changed, Yes unchanged, Cancel).
    int LastResult() const { return result(); }
    static constexpr int ResultYes = 6;

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ApplyHexadecimal();
    void OkPressed();

    QString FName;
    float FValue = 0;
    QString FTextAtOpening;
    float FValueAtOpening = 0;
    // The field's value when the dialog was shown.
    bool FNoValueAtOpening = false;
    bool FIsInt = false;
    QLabel* ParameterNameLabel;
    QLabel* ParameterDimLabel;
    TMySpinEdit* ParameterValueEdit;
    QCheckBox* HexadecimalCheckBox;
    QPushButton* OkGomb;
    QPushButton* CancelGomb;
};
