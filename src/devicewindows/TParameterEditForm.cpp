#include "devicewindows/TParameterEditForm.h"

#include "controls/SmallControlRoutines.h"
#include "controls/TMyBaseSpinEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TParameterEditForm::TParameterEditForm(QWidget* Owner)
    : QDialog(Owner)
    , ParameterNameLabel(new QLabel(tr("Parameter:"), this))
    , ParameterDimLabel(new QLabel(this))
    , ParameterValueEdit(new TMySpinEdit(this))
    , HexadecimalCheckBox(new QCheckBox(tr("Hexadecimal"), this))
    , OkGomb(new QPushButton(tr("Ok"), this))
    , CancelGomb(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("TParameterEditForm"));
    setWindowTitle(tr("Edit parameter value"));
    ParameterNameLabel->setObjectName(QStringLiteral("ParameterNameLabel"));
    ParameterDimLabel->setObjectName(QStringLiteral("ParameterDimLabel"));
    ParameterValueEdit->setObjectName(QStringLiteral("ParameterValueEdit"));
    HexadecimalCheckBox->setObjectName(QStringLiteral("HexadecimalCheckBox"));
    HexadecimalCheckBox->setToolTip(tr("Edit value in hexadecimal"));
    HexadecimalCheckBox->setVisible(false);
    OkGomb->setObjectName(QStringLiteral("OkGomb"));
    CancelGomb->setObjectName(QStringLiteral("CancelGomb"));
    ParameterValueEdit->SetValueType(TValueType::vtFloat);
    ParameterValueEdit->SetDecimal(3);
    ParameterValueEdit->setAlignment(Qt::AlignRight);
    ParameterValueEdit->installEventFilter(this);

    auto* value = new QHBoxLayout;
    value->addWidget(ParameterNameLabel);
    value->addWidget(ParameterValueEdit, 1);
    value->addWidget(ParameterDimLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(HexadecimalCheckBox);
    buttons->addStretch(1);
    buttons->addWidget(OkGomb);
    buttons->addWidget(CancelGomb);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(value);
    layout->addLayout(buttons);
    OkGomb->setAutoDefault(false);
    connect(OkGomb, &QPushButton::clicked, this, [this] { OkPressed(); });
    connect(CancelGomb, &QPushButton::clicked, this, &QDialog::reject);
    connect(HexadecimalCheckBox, &QCheckBox::toggled, this, [this] { ApplyHexadecimal(); });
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
    ParameterValueEdit->SetValue(Value);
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
    // The value is entered again after the switch, so the number keeps its magnitude in the new form.
    const double value = ParameterValueEdit->GetValue();
    if (!FIsInt)
        ParameterValueEdit->SetValueType(TValueType::vtFloat);
    else
        ParameterValueEdit->SetValueType(HexadecimalCheckBox->isChecked() ? TValueType::vtHex : TValueType::vtInteger);
    ParameterValueEdit->SetValue(value);
}

void TParameterEditForm::OkPressed()
{
    FValue = static_cast<float>(ParameterValueEdit->GetValue());
    done(FValue != FValueAtOpening ? QDialog::Accepted : ResultYes);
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
