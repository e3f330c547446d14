#include "models/fl900/TOutputsFrame_FLx00.h"
#include "ui_TOutputsFrame_FLx00.h"

#include "models/fl900/rules/FL900WindowRules.h"

TOutputsFrame_FLx00::TOutputsFrame_FLx00(QWidget* Parent)
    : TOutputsFrame(Parent)
    , ui(std::make_unique<Ui::TOutputsFrame_FLx00>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TOutputsFrame_FLx00"));
    SetCurrentGeneratorModeVisible(false);
    ui->Unit4mALabel->setText(FMertekegysegStr);
    ui->Unit20mALabel->setText(FMertekegysegStr);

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
    ReportFloatEdit(ui->FixOutputCurrent_SpinEdit, 8);
}

TOutputsFrame_FLx00::~TOutputsFrame_FLx00() = default;

float TOutputsFrame_FLx00::GetFixOutputCurrent() const
{
    return static_cast<float>(ui->FixOutputCurrent_SpinEdit->value());
}

void TOutputsFrame_FLx00::SetFixOutputCurrent(float Value)
{
    SetSilently(ui->FixOutputCurrent_SpinEdit, Value);
}

void TOutputsFrame_FLx00::ShowMertekegyseg(const QString& Text)
{
    ui->Unit4mALabel->setText(Text);
    ui->Unit20mALabel->setText(Text);
}

void TOutputsFrame_FLx00::ShowOutputValueFor4mA(float Value)
{
    ui->OutputValueFor4mA_SpinEdit->setValue(Value);
}

void TOutputsFrame_FLx00::ShowOutputValueFor20mA(float Value)
{
    ui->OutputValueFor20mA_SpinEdit->setValue(Value);
}

void TOutputsFrame_FLx00::ShowErrorIndication(int Index)
{
    ui->ErrorIndication_Combobox->setCurrentIndex(Index);
}

void TOutputsFrame_FLx00::ApplyCurrentGeneratorMode(int Mode)
{
    const std::optional<TFLOutputsEnabled> enabled = FLOutputsEnabledForGeneratorMode(Mode);
    if (!enabled)
        return;
    ui->OutputValueFor4mA_SpinEdit->setEnabled(enabled->RangeEdits);
    ui->OutputValueFor20mA_SpinEdit->setEnabled(enabled->RangeEdits);
    ui->FixOutputCurrent_SpinEdit->setEnabled(enabled->FixedCurrent);
}

void TOutputsFrame_FLx00::SetCurrentGeneratorModeVisible(bool Value)
{
    ui->CurrentGeneratorModeLabel->setVisible(Value);
    ui->CurrentGeneratorMode_Combobox->setVisible(Value);
}

TOutputsFrame_FL900::TOutputsFrame_FL900(QWidget* Parent)
    : TOutputsFrame_FLx00(Parent)
{
    setObjectName(QStringLiteral("TOutputsFrame_FL900"));
    SetCurrentGeneratorModeVisible(true);
    ui->FixOutputCurrent_SpinEdit->setEnabled(false);
    connect(ui->CurrentGeneratorMode_Combobox, &QComboBox::activated, this, [this](int Index) {
        ApplyCurrentGeneratorMode(Index);
        DoChange(12, 2, Index);
    });
}

int TOutputsFrame_FL900::GetCurrentGeneratorMode_ItemIndex() const
{
    return ui->CurrentGeneratorMode_Combobox->currentIndex();
}

void TOutputsFrame_FL900::SetCurrentGeneratorMode_ItemIndex(int Value)
{
    SetSilently(ui->CurrentGeneratorMode_Combobox, Value);
    ApplyCurrentGeneratorMode(Value);
}
