/*
 * Ties the FL900's measurement configuration widgets to the shared frame base. The binding table
 * names the widgets and their parameters for the base, while the accessors below read and set
 * single widgets directly.
 */
#include "models/fl900/TMeasureConfigFrame_FLx00.h"
#include "ui_TMeasureConfigFrame_FLx00.h"

namespace {

// The widgets are given by object name, so renaming one in the form means renaming it here.
// Parameter 2 has two rows, which differ in their third field.
constexpr TFrameBinding MeasureConfigBindings[] = {
    { "MeasurementMode_ComboBox", 1, 1, TBindingKind::Choice },
    { "TemperatureMod_Combobox", 2, 1, TBindingKind::Choice },
    { "MeasurementUnit_Combobox", 2, 2, TBindingKind::Choice },
    { "LevelOffset_SpinEdit", 4, 0, TBindingKind::Number },
    { "DistanceOffset_SpinEdit", 5, 0, TBindingKind::Number },
};

} // namespace

TMeasureConfigFrame_FLx00::TMeasureConfigFrame_FLx00(QWidget* Parent)
    : TMeasureConfigFrame(Parent)
    , ui(std::make_unique<Ui::TMeasureConfigFrame_FLx00>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TMeasureConfigFrame_FLx00"));
    ui->RoundingLabel->hide();
    ui->Rounding_Combobox->hide();
    // Starts from the unit the base holds at construction; MertekegysegChanged replaces both texts
    // afterwards.
    ui->P4UnitLabel->setText(FMertekEgysegUnit);
    ui->P5UnitLabel->setText(FMertekEgysegUnit);
    SetModeAndUnitCombos(ui->MeasurementMode_ComboBox, ui->MeasurementUnit_Combobox);
    // The rounding stays hidden: it shows and reports nothing.
    SetBindings(MeasureConfigBindings);
}

TMeasureConfigFrame_FLx00::~TMeasureConfigFrame_FLx00() = default;

void TMeasureConfigFrame_FLx00::MertekegysegChanged(const QString& Text)
{
    ui->P4UnitLabel->setText(Text);
    ui->P5UnitLabel->setText(Text);
    TMeasureConfigFrame::MertekegysegChanged(Text);
}

int TMeasureConfigFrame_FLx00::GetTemperatureMode_ItemIndex() const
{
    // Qt gives -1 while no item is selected, and that passes straight to the caller.
    return ui->TemperatureMod_Combobox->currentIndex();
}

void TMeasureConfigFrame_FLx00::SetTemperatureMode_ItemIndex(int Value)
{
    SetSilently(ui->TemperatureMod_Combobox, Value);
}

float TMeasureConfigFrame_FLx00::GetP4_Value() const
{
    // A float carries about seven significant digits, so a longer entry comes back rounded; P5 is
    // read the same way.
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
