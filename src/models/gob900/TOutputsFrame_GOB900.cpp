#include "models/gob900/TOutputsFrame_GOB900.h"

#include "models/gob900/GOB900FrameRules.h"
#include "ui_TOutputsFrame_GOB900.h"

#include <limits>

TOutputsFrame_GOB900::TOutputsFrame_GOB900(QWidget* Parent)
    : TOutputsFrame(Parent)
    , ui(std::make_unique<Ui::TOutputsFrame_GOB900>())
{
    ui->setupUi(this);
    // The parameters' own limits bound the assignments.
    for (QDoubleSpinBox* edit : { ui->OutputValueFor4mA_SpinEdit, ui->OutputValueFor20mA_SpinEdit })
        edit->setRange(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    connect(ui->OutputValueFor4mA_SpinEdit, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        if (GetEventChangeDisabled())
            return;
        FOutputValue4mA = static_cast<float>(Value);
        DoChange(10, 0, Value);
    });
    connect(ui->OutputValueFor20mA_SpinEdit, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        if (GetEventChangeDisabled())
            return;
        FOutputValue20mA = static_cast<float>(Value);
        DoChange(11, 0, Value);
    });
    connect(ui->ErrorIndication_Combobox, &QComboBox::activated, this, [this](int Index) {
        FErrorIndicationMod = Index;
        DoChange(12, 1, Index);
    });
    connect(ui->CurrentGeneratorMode_Combobox, &QComboBox::activated, this, [this](int Index) {
        ApplyGeneratorMode(Index);
        DoChange(12, 2, Index);
    });
    ReportFloatEdit(ui->FixOutputCurrent_SpinEdit, 8);
}

TOutputsFrame_GOB900::~TOutputsFrame_GOB900() = default;

void TOutputsFrame_GOB900::ApplyGeneratorMode(int Mode)
{
    if (const auto enables = CurrentGeneratorModeEnables(Mode)) {
        ui->OutputValueFor4mA_SpinEdit->setEnabled(enables->RangeEdits);
        ui->OutputValueFor20mA_SpinEdit->setEnabled(enables->RangeEdits);
        ui->FixOutputCurrent_SpinEdit->setEnabled(enables->FixedCurrentEdit);
    }
}

float TOutputsFrame_GOB900::GetFixOutputCurrent() const
{
    return static_cast<float>(ui->FixOutputCurrent_SpinEdit->value());
}

void TOutputsFrame_GOB900::SetFixOutputCurrent(float Value)
{
    SetSilently(ui->FixOutputCurrent_SpinEdit, Value);
}

int TOutputsFrame_GOB900::GetCurrentGeneratorMode_ItemIndex() const
{
    return ui->CurrentGeneratorMode_Combobox->currentIndex();
}

void TOutputsFrame_GOB900::SetCurrentGeneratorMode_ItemIndex(int Value)
{
    SetSilently(ui->CurrentGeneratorMode_Combobox, Value);
    ApplyGeneratorMode(Value);
}

void TOutputsFrame_GOB900::ShowMertekegyseg(const QString& Text)
{
    ui->Unit4mALabel->setText(Text);
    ui->Unit20mALabel->setText(Text);
}

void TOutputsFrame_GOB900::ShowOutputValueFor4mA(float Value)
{
    SetSilently(ui->OutputValueFor4mA_SpinEdit, Value);
}

void TOutputsFrame_GOB900::ShowOutputValueFor20mA(float Value)
{
    SetSilently(ui->OutputValueFor20mA_SpinEdit, Value);
}

void TOutputsFrame_GOB900::ShowErrorIndication(int Index)
{
    SetSilently(ui->ErrorIndication_Combobox, Index);
}
