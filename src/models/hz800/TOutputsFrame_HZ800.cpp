#include "models/hz800/TOutputsFrame_HZ800.h"

#include "models/hz800/rules/HZ800Parameters.h"
#include "models/hz800/rules/HZ800Units.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using HZ800Param::ErrorIndication;
using HZ800Param::Output20mA;
using HZ800Param::Output4mA;

TOutputsFrame_HZ800::TOutputsFrame_HZ800(QWidget* Parent)
    : TOutputsFrame(Parent)
{
    setObjectName(QStringLiteral("TOutputsFrame_HZ800"));
    auto* current = NewGroup("CurrentOutputGroupBox", tr("Current output"), this);
    OutputValueFor4mA_SpinEdit = NewFloatEdit("OutputValueFor4mA_SpinEdit", 3, current);
    OutputValueFor20mA_SpinEdit = NewFloatEdit("OutputValueFor20mA_SpinEdit", 3, current);
    Unit4mALabel = NewLabel("Unit4mALabel", FMertekegysegStr, current);
    Unit20mALabel = NewLabel("Unit20mALabel", FMertekegysegStr, current);
    ErrorIndication_Combobox
        = NewCombo("ErrorIndication_Combobox", { QStringLiteral("3.9mA"), QStringLiteral("21mA") }, current);
    auto* label4 = NewLabel("OutputValueFor4mA_Label", tr("Assignment of &4 mA:"), current);
    auto* label20 = NewLabel("OutputValueFor20mA_Label", tr("Assignment of &20 mA:"), current);
    ErrorIndicationLabel = NewLabel("ErrorIndication_Label", tr("&Error indication by the current output:"), current);
    label4->setBuddy(OutputValueFor4mA_SpinEdit);
    label20->setBuddy(OutputValueFor20mA_SpinEdit);
    ErrorIndicationLabel->setBuddy(ErrorIndication_Combobox);
    auto* grid = new QGridLayout(current);
    grid->addWidget(label4, 0, 0);
    grid->addWidget(OutputValueFor4mA_SpinEdit, 0, 1);
    grid->addWidget(Unit4mALabel, 0, 2);
    grid->addWidget(label20, 1, 0);
    grid->addWidget(OutputValueFor20mA_SpinEdit, 1, 1);
    grid->addWidget(Unit20mALabel, 1, 2);
    grid->addWidget(ErrorIndicationLabel, 2, 0);
    grid->addWidget(ErrorIndication_Combobox, 2, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(current);
    layout->addStretch(1);

    connect(ErrorIndication_Combobox, &QComboBox::activated, this, [this](int Index) {
        FErrorIndicationMod = Index;
        DoChange(ErrorIndication, 1, Index);
    });
    connect(OutputValueFor4mA_SpinEdit, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        if (GetEventChangeDisabled())
            return;
        FOutputValue4mA = static_cast<float>(Value);
        DoChange(Output4mA, 0, Value);
    });
    connect(OutputValueFor20mA_SpinEdit, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        if (GetEventChangeDisabled())
            return;
        FOutputValue20mA = static_cast<float>(Value);
        DoChange(Output20mA, 0, Value);
    });
}

bool TOutputsFrame_HZ800::GetErrorIndicationFieldOn() const
{
    return !ErrorIndicationLabel->isHidden() && !ErrorIndication_Combobox->isHidden();
}

void TOutputsFrame_HZ800::SetErrorIndicationFieldOn(bool Value)
{
    ErrorIndicationLabel->setVisible(Value);
    ErrorIndication_Combobox->setVisible(Value);
}

void TOutputsFrame_HZ800::ShowMertekegyseg(const QString& Text)
{
    Unit4mALabel->setText(Text);
    Unit20mALabel->setText(Text);
}

void TOutputsFrame_HZ800::MertekegysegCodeChanged(int Code)
{
    if (!FUnitConversionOn)
        return;
    // Each converted value is shown and reported as an edit, so the new unit's values are marked for sending.
    const auto convert = [this, Code](float& Field, QDoubleSpinBox* Edit, int P) {
        const std::optional<float> value = HZ800ConvertOutputValue(Field, FMertekegysegCodeOld, Code);
        if (!value)
            return;
        Field = *value;
        SetSilently(Edit, *value);
        WithEventsForcedOn([&] { DoChange(P, 0, *value); });
    };
    convert(FOutputValue4mA, OutputValueFor4mA_SpinEdit, Output4mA);
    convert(FOutputValue20mA, OutputValueFor20mA_SpinEdit, Output20mA);
}

void TOutputsFrame_HZ800::ShowOutputValueFor4mA(float Value)
{
    SetSilently(OutputValueFor4mA_SpinEdit, Value);
}

void TOutputsFrame_HZ800::ShowOutputValueFor20mA(float Value)
{
    SetSilently(OutputValueFor20mA_SpinEdit, Value);
}

void TOutputsFrame_HZ800::ShowErrorIndication(int Index)
{
    SetSilently(ErrorIndication_Combobox, Index);
}
