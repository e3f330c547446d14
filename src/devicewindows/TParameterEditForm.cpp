#include "devicewindows/TParameterEditForm.h"
#include "ui_TParameterEditForm.h"

#include "controls/SmallControlRoutines.h"
#include "controls/TMyBaseSpinEdit.h"
#include "devicewindows/NoValueControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

TParameterEditForm::TParameterEditForm(QWidget* Owner)
    : QDialog(Owner)
{
    setObjectName(QStringLiteral("TParameterEditForm"));
    Ui::TParameterEditForm ui;
    ui.setupUi(this);
    ParameterNameLabel = ui.ParameterNameLabel;
    ParameterDimLabel = ui.ParameterDimLabel;
    ParameterValueEdit = ui.ParameterValueEdit;
    HexadecimalCheckBox = ui.HexadecimalCheckBox;
    OkGomb = ui.OkGomb;
    CancelGomb = ui.CancelGomb;
    ParameterValueEdit->SetValueType(TValueType::vtFloat);
    ParameterValueEdit->SetDecimal(3);
    FValueCheckOptions = ParameterValueEdit->GetCheckOptions();
    ParameterValueEdit->installEventFilter(this);
    connect(OkGomb, &QPushButton::clicked, this, [this] { OkPressed(); });
    connect(CancelGomb, &QPushButton::clicked, this, &QDialog::reject);
    connect(HexadecimalCheckBox, &QCheckBox::toggled, this, [this] { ApplyHexadecimal(); });
    // Nothing else of the window is reached while a value is typed here; Esc and the close box cancel.
    setModal(true);
}

void TParameterEditForm::SetParameterName(const QString& Value)
{
    FName = Value;
    ParameterNameLabel->setText(Value.left(3) + QStringLiteral(" ="));
    ParameterValueEdit->setToolTip(Value);
}

void TParameterEditForm::SetParameterValue(float Value)
{
    FValue = Value;
    FValueAtOpening = Value;
    FNoValue = false;
    EndNoValue(ParameterValueEdit);
    ParameterValueEdit->SetCheckOptions(FValueCheckOptions);
    ParameterValueEdit->SetValue(Value);
}

void TParameterEditForm::SetParameterNoValue(const QString& Reason)
{
    FNoValue = true;
    // The field's checks would write a number into the empty field (its check on a change, on leaving).
    ParameterValueEdit->SetCheckOptions({});
    ShowNoValue(ParameterValueEdit, Reason);
}

QString TParameterEditForm::GetParameterDim() const
{
    return ParameterDimLabel->text();
}

void TParameterEditForm::SetParameterDim(const QString& Value)
{
    ParameterDimLabel->setText(Value);
}

void TParameterEditForm::SetParameterIsIntNum(bool Value)
{
    FIsInt = Value;
    HexadecimalCheckBox->setVisible(Value);
    ApplyHexadecimal();
}

void TParameterEditForm::ApplyHexadecimal()
{
    // The value is entered again after the switch, so the number keeps its magnitude in the new form; a field
    // that shows no value keeps showing none.
    const bool none = ShowsNoValue(ParameterValueEdit);
    const double value = ParameterValueEdit->GetValue();
    if (!FIsInt)
        ParameterValueEdit->SetValueType(TValueType::vtFloat);
    else
        ParameterValueEdit->SetValueType(HexadecimalCheckBox->isChecked() ? TValueType::vtHex : TValueType::vtInteger);
    if (none)
        ParameterValueEdit->clear();
    else
        ParameterValueEdit->SetValue(value);
}

void TParameterEditForm::OkPressed()
{
    // Nothing typed into a field that shows no value gives nothing.
    if (FNoValue && ShowsNoValue(ParameterValueEdit)) {
        done(ResultYes);
        return;
    }
    FValue = static_cast<float>(ParameterValueEdit->GetValue());
    done(FNoValue || FValue != FValueAtOpening ? QDialog::Accepted : ResultYes);
}

void TParameterEditForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    ParameterValueEdit->setFocus();
}

bool TParameterEditForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == ParameterValueEdit && IsEnterKeyPress(Event)) {
        OkGomb->setFocus();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
