#include "models/gob900/TMeasureConfigFrame_GOB900.h"

#include "controls/ComboFilling.h"
#include "ui_TMeasureConfigFrame_GOB900.h"

#include <limits>

TMeasureConfigFrame_GOB900::TMeasureConfigFrame_GOB900(QWidget* Parent)
    : TMeasureConfigFrame(Parent)
    , ui(std::make_unique<Ui::TMeasureConfigFrame_GOB900>())
{
    ui->setupUi(this);
    ui->LevelOffset_SpinEdit->setRange(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    ui->LevelOffsetUnitLabel->setText(FMertekEgysegUnit);
    connect(ui->MeasurementMode_ComboBox, &QComboBox::activated, this, [this] { ModeSelected(); });
    connect(ui->MeasurementUnit_Combobox, &QComboBox::activated, this, [this] { UnitSelected(); });
    ReportFloatEdit(ui->LevelOffset_SpinEdit, 4);
}

TMeasureConfigFrame_GOB900::~TMeasureConfigFrame_GOB900() = default;

void TMeasureConfigFrame_GOB900::RefillCombos(int Mode, int UnitIndex)
{
    FillMeasModeAndUnitCombos(Mode, FMERModAndME, ui->MeasurementMode_ComboBox, ui->MeasurementUnit_Combobox,
        FMertekEgysegRendszerTyp, FMertekEgysegUnit, FMeasureModeNum, UnitIndex);
}

void TMeasureConfigFrame_GOB900::FillMeasModeAndUnitItems()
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
    RefillCombos(0, -1);
    SetMeasureModeIndex(ui->MeasurementMode_ComboBox->currentIndex());
}

void TMeasureConfigFrame_GOB900::MertekEgysegRendszerTypeChanged()
{
    if (FMERModAndME)
        RefillCombos(ui->MeasurementMode_ComboBox->currentIndex(), -1);
}

void TMeasureConfigFrame_GOB900::MertekegysegChanged(const QString& Text)
{
    // The offset is a distance in the engineering unit.
    ui->LevelOffsetUnitLabel->setText(Text);
    if (FMERModAndME)
        RefillCombos(ui->MeasurementMode_ComboBox->currentIndex(), -1);
}

void TMeasureConfigFrame_GOB900::SetMeasurementModeIndex(int Value)
{
    WithEventsOff([&] {
        ui->MeasurementMode_ComboBox->setCurrentIndex(Value);
        SetMeasureModeIndex(Value);
    });
}

void TMeasureConfigFrame_GOB900::SetMeasureUnitIndex(int Value)
{
    WithEventsOff([&] {
        if (FMERModAndME)
            RefillCombos(ui->MeasurementMode_ComboBox->currentIndex(), Value);
        ui->MeasurementUnit_Combobox->setCurrentIndex(Value);
        SetMertekEgysegUnitIndex(ui->MeasurementUnit_Combobox->currentIndex());
    });
}

float TMeasureConfigFrame_GOB900::GetP4_Value() const
{
    return static_cast<float>(ui->LevelOffset_SpinEdit->value());
}

void TMeasureConfigFrame_GOB900::SetP4_Value(float Value)
{
    SetSilently(ui->LevelOffset_SpinEdit, Value);
}

void TMeasureConfigFrame_GOB900::ModeSelected()
{
    const int mode = ui->MeasurementMode_ComboBox->currentIndex();
    SetMeasureModeIndex(mode);
    if (mode < 0)
        return;
    if (FMERModAndME)
        RefillCombos(mode, -1);
    if (ui->MeasurementUnit_Combobox->currentIndex() >= 0)
        WithEventsForcedOn([&] { UnitSelected(); });
    DoChange(1, 1, mode);
}

void TMeasureConfigFrame_GOB900::UnitSelected()
{
    SetMertekEgysegUnitIndex(ui->MeasurementUnit_Combobox->currentIndex());
    DoChange(2, 2, FMertekEgysegUnitIndex);
}

QString TMeasureConfigFrame_GOB900::GetVolumeMassMertekegysegText() const
{
    return ui->MeasurementUnit_Combobox->currentText();
}
