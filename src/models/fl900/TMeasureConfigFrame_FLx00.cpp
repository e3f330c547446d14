#include "models/fl900/TMeasureConfigFrame_FLx00.h"
#include "ui_TMeasureConfigFrame_FLx00.h"

#include "controls/ComboFilling.h"

TMeasureConfigFrame_FLx00::TMeasureConfigFrame_FLx00(QWidget* Parent)
    : TMeasureConfigFrame(Parent)
    , ui(std::make_unique<Ui::TMeasureConfigFrame_FLx00>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TMeasureConfigFrame_FLx00"));
    ui->RoundingLabel->hide();
    ui->Rounding_Combobox->hide();
    ui->P4UnitLabel->setText(FMertekEgysegUnit);
    ui->P5UnitLabel->setText(FMertekEgysegUnit);
    connect(ui->MeasurementMode_ComboBox, &QComboBox::activated, this, [this] { ModeSelected(); });
    connect(ui->MeasurementUnit_Combobox, &QComboBox::activated, this, [this] { UnitSelected(); });
    ReportComboAsDigit(ui->TemperatureMod_Combobox, 2, 1);
    ReportComboAsDigit(ui->Rounding_Combobox, 3, 1);
    ReportFloatEdit(ui->LevelOffset_SpinEdit, 4);
    ReportFloatEdit(ui->DistanceOffset_SpinEdit, 5);
}

TMeasureConfigFrame_FLx00::~TMeasureConfigFrame_FLx00() = default;

void TMeasureConfigFrame_FLx00::RefillCombos(int Mode, int UnitIndex)
{
    FillMeasModeAndUnitCombos(Mode, FMERModAndME, ui->MeasurementMode_ComboBox, ui->MeasurementUnit_Combobox,
        FMertekEgysegRendszerTyp, FMertekEgysegUnit, FMeasureModeNum, UnitIndex);
}

void TMeasureConfigFrame_FLx00::FillMeasModeAndUnitItems()
{
    if (!FMERModAndME) {
        for (QComboBox* combo : { ui->MeasurementMode_ComboBox, ui->MeasurementUnit_Combobox }) {
            combo->clear();
            combo->setCurrentIndex(-1);
            combo->setEnabled(false);
        }
        return;
    }
    if (FMertekEgysegRendszerTyp == -1)
        SetMertekEgysegRendszerType(0);
    ui->MeasurementMode_ComboBox->setEnabled(true);
    RefillCombos(0, -1);
    SetMeasureModeIndex(ui->MeasurementMode_ComboBox->currentIndex());
}

void TMeasureConfigFrame_FLx00::MertekEgysegRendszerTypeChanged()
{
    if (FMERModAndME)
        RefillCombos(ui->MeasurementMode_ComboBox->currentIndex(), -1);
}

void TMeasureConfigFrame_FLx00::MertekegysegChanged(const QString& Text)
{
    ui->P4UnitLabel->setText(Text);
    ui->P5UnitLabel->setText(Text);
    if (FMERModAndME)
        RefillCombos(ui->MeasurementMode_ComboBox->currentIndex(), -1);
}

void TMeasureConfigFrame_FLx00::SetMeasurementModeIndex(int Value)
{
    WithEventsOff([&] {
        ui->MeasurementMode_ComboBox->setCurrentIndex(Value);
        SetMeasureModeIndex(Value);
    });
}

void TMeasureConfigFrame_FLx00::SetMeasureUnitIndex(int Value)
{
    WithEventsOff([&] {
        if (FMERModAndME)
            RefillCombos(ui->MeasurementMode_ComboBox->currentIndex(), Value);
        ui->MeasurementUnit_Combobox->setCurrentIndex(Value);
        SetMertekEgysegUnitIndex(ui->MeasurementUnit_Combobox->currentIndex());
    });
}

void TMeasureConfigFrame_FLx00::ModeSelected()
{
    const int mode = ui->MeasurementMode_ComboBox->currentIndex();
    SetMeasureModeIndex(mode);
    if (mode >= 0 && FMERModAndME)
        RefillCombos(mode, -1);
    // The unit of the new mode is reported even while reports are off for a programmatic update.
    if (ui->MeasurementUnit_Combobox->currentIndex() >= 0)
        WithEventsForcedOn([&] { UnitSelected(); });
    DoChange(1, 1, mode);
}

void TMeasureConfigFrame_FLx00::UnitSelected()
{
    SetMertekEgysegUnitIndex(ui->MeasurementUnit_Combobox->currentIndex());
    DoChange(2, 2, FMertekEgysegUnitIndex);
}

QString TMeasureConfigFrame_FLx00::GetVolumeMassMertekegysegText() const
{
    return ui->MeasurementUnit_Combobox->currentText();
}

int TMeasureConfigFrame_FLx00::GetTemperatureMode_ItemIndex() const
{
    return ui->TemperatureMod_Combobox->currentIndex();
}

void TMeasureConfigFrame_FLx00::SetTemperatureMode_ItemIndex(int Value)
{
    SetSilently(ui->TemperatureMod_Combobox, Value);
}

float TMeasureConfigFrame_FLx00::GetP4_Value() const
{
    return static_cast<float>(ui->LevelOffset_SpinEdit->value());
}

void TMeasureConfigFrame_FLx00::SetP4_Value(float Value)
{
    SetSilently(ui->LevelOffset_SpinEdit, Value);
}

float TMeasureConfigFrame_FLx00::GetP5_Value() const
{
    return static_cast<float>(ui->DistanceOffset_SpinEdit->value());
}

void TMeasureConfigFrame_FLx00::SetP5_Value(float Value)
{
    SetSilently(ui->DistanceOffset_SpinEdit, Value);
}
