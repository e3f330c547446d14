#include "devicewindows/TParameterEditForm.h"
#include "ui_TParameterEditForm.h"

#include "controls/SmallControlRoutines.h"
#include "controls/SpinEditText.h"
#include "controls/TMyBaseSpinEdit.h"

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
    FNoValueAtOpening = false;
    ParameterValueEdit->SetValue(Value);
}

void TParameterEditForm::SetNoParameterValue()
{
    FValue = 0;
    FValueAtOpening = 0;
    FNoValueAtOpening = true;
    // The field has no limits to keep; without its checks it stays empty until a value is typed.
    ParameterValueEdit->SetCheckOptions({});
    ParameterValueEdit->SetText(QString());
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
    // The value is entered again after the switch, so the number keeps its magnitude in the new form; an
    // empty field stays empty.
    const bool empty = ParameterValueEdit->GetText().isEmpty();
    const double value = ParameterValueEdit->GetValue();
    if (!FIsInt)
        ParameterValueEdit->SetValueType(TValueType::vtFloat);
    else
        ParameterValueEdit->SetValueType(HexadecimalCheckBox->isChecked() ? TValueType::vtHex : TValueType::vtInteger);
    if (empty)
        ParameterValueEdit->SetText(QString());
    else
        ParameterValueEdit->SetValue(value);
}

void TParameterEditForm::OkPressed()
{
    // Only what the user typed, pasted or stepped in the field is a value given: what the field showed at
    // opening is none (an integer field shows 12345.5 rounded, a float field three decimals), nor is a text
    // that says no number (an emptied field). A typed number that only looks like the one shown ("2,4" over
    // the device's 2.4004, shown "2,400") is one.
    const std::optional<double> typed = SpinEditReadNumber(ParameterValueEdit->GetText(),
        ParameterValueEdit->GetValueType(), ParameterValueEdit->GetThousands(), DefaultFormatSettings());
    const bool edited = ParameterValueEdit->isModified() || ParameterValueEdit->text() != FTextAtOpening;
    const bool given = typed && (FNoValueAtOpening || edited);
    FValue = given ? static_cast<float>(ParameterValueEdit->GetValue()) : FValueAtOpening;
    done(given && (FNoValueAtOpening || FValue != FValueAtOpening) ? QDialog::Accepted : ResultYes);
}

void TParameterEditForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    const bool empty = ParameterValueEdit->GetText().isEmpty();
    ParameterValueEdit->setFocus();
    // Taking the focus writes the value out in full: an empty field stays empty.
    if (empty)
        ParameterValueEdit->SetText(QString());
    ParameterValueEdit->setModified(false);
    FTextAtOpening = ParameterValueEdit->text();
}

bool TParameterEditForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == ParameterValueEdit && IsEnterKeyPress(Event)) {
        OkGomb->setFocus();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
