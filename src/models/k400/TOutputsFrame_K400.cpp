#include "models/k400/TOutputsFrame_K400.h"

#include "models/k400/K400WindowRules.h"

#include "ui_TOutputsFrame_K400.h"

TOutputsFrame_K400::TOutputsFrame_K400(QWidget* Parent)
    : TOutputsFrame(Parent)
    , FUi(std::make_unique<Ui::TOutputsFrame_K400>())
{
    FUi->setupUi(this);
    setObjectName(QStringLiteral("TOutputsFrame_K400"));
    connect(FUi->OutputValueFor4mA_SpinEdit, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        if (GetEventChangeDisabled())
            return;
        FOutputValue4mA = static_cast<float>(Value);
        DoChange(10, 0, Value);
    });
    connect(FUi->OutputValueFor20mA_SpinEdit, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        if (GetEventChangeDisabled())
            return;
        FOutputValue20mA = static_cast<float>(Value);
        DoChange(11, 0, Value);
    });
    connect(FUi->FixOutputCurrentValue_SpinEdit, &QDoubleSpinBox::valueChanged, this,
        [this](double Value) { DoChange(8, 0, Value); });
    connect(FUi->ErrorIndication_Combobox, &QComboBox::activated, this, [this](int Index) {
        FErrorIndicationMod = Index;
        DoChange(12, 1, Index);
    });
    connect(FUi->CurrenGeneratorMode_ComboBox, &QComboBox::activated, this, [this](int Index) {
        ApplyGeneratorMode(Index);
        DoChange(12, 2, Index);
    });
}

TOutputsFrame_K400::~TOutputsFrame_K400() = default;

void TOutputsFrame_K400::ShowMertekegyseg(const QString& Text)
{
    FUi->Unit4mALabel->setText(Text);
    FUi->Unit20mALabel->setText(Text);
}

void TOutputsFrame_K400::ShowOutputValueFor4mA(float Value)
{
    SetSilently(FUi->OutputValueFor4mA_SpinEdit, Value);
}

void TOutputsFrame_K400::ShowOutputValueFor20mA(float Value)
{
    SetSilently(FUi->OutputValueFor20mA_SpinEdit, Value);
}

void TOutputsFrame_K400::ShowErrorIndication(int Index)
{
    SetSilently(FUi->ErrorIndication_Combobox, Index);
}

float TOutputsFrame_K400::GetFixOutputCurrent() const
{
    return static_cast<float>(FUi->FixOutputCurrentValue_SpinEdit->value());
}

void TOutputsFrame_K400::SetFixOutputCurrent(float Value)
{
    SetSilently(FUi->FixOutputCurrentValue_SpinEdit, Value);
}

int TOutputsFrame_K400::GetCurrentGeneratorMode_ItemIndex() const
{
    return FUi->CurrenGeneratorMode_ComboBox->currentIndex();
}

void TOutputsFrame_K400::SetCurrentGeneratorMode_ItemIndex(int Value)
{
    SetSilently(FUi->CurrenGeneratorMode_ComboBox, Value);
    ApplyGeneratorMode(Value);
}

void TOutputsFrame_K400::ApplyGeneratorMode(int Mode)
{
    const std::optional<TK400OutputEnables> enables = K400GeneratorModeEnables(Mode);
    if (!enables)
        return;
    FUi->FixOutputCurrentValue_SpinEdit->setEnabled(enables->FixedCurrent);
    FUi->OutputValueFor4mA_SpinEdit->setEnabled(enables->Assigned4mA);
    FUi->OutputValueFor20mA_SpinEdit->setEnabled(enables->Assigned20mA);
}
