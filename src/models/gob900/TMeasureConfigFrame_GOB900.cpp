/*
 * Connects the mode combo and the level offset edit to parameters 1 and 4 through a binding table.
 * The constructor builds the widgets first, then gives the mode and unit combos to the base frame
 * and binds the rest by name. A change of engineering unit reaches the offset's label before the
 * base handles it.
 */
#include "models/gob900/TMeasureConfigFrame_GOB900.h"

#include "ui_TMeasureConfigFrame_GOB900.h"

#include <limits>

namespace {

// The names are the widgets' object names in the form, so renaming one there needs the same change
// here.
constexpr TFrameBinding MeasureConfigBindings[] = {
    { "MeasurementMode_ComboBox", 1, 1, TBindingKind::Choice },
    { "LevelOffset_SpinEdit", 4, 0, TBindingKind::Number },
};

} // namespace

TMeasureConfigFrame_GOB900::TMeasureConfigFrame_GOB900(QWidget* Parent)
    : TMeasureConfigFrame(Parent)
    , ui(std::make_unique<Ui::TMeasureConfigFrame_GOB900>())
{
    ui->setupUi(this);
    // The limits are those of a float, because GetP4_Value narrows the edit's double to one;
    // negative offsets are allowed.
    ui->LevelOffset_SpinEdit->setRange(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    ui->LevelOffsetUnitLabel->setText(FMertekEgysegUnit);
    SetModeAndUnitCombos(ui->MeasurementMode_ComboBox, ui->MeasurementUnit_Combobox);
    // The GOB900 keeps no unit parameter: its unit combo follows the mode and reports nothing.
    SetBindings(MeasureConfigBindings);
}

// Defaulted here, where the Ui class is complete, since unique_ptr needs the full type to delete
// it.
TMeasureConfigFrame_GOB900::~TMeasureConfigFrame_GOB900() = default;

void TMeasureConfigFrame_GOB900::MertekegysegChanged(const QString& Text)
{
    // The offset is a distance in the engineering unit.
    ui->LevelOffsetUnitLabel->setText(Text);
    TMeasureConfigFrame::MertekegysegChanged(Text);
}

float TMeasureConfigFrame_GOB900::GetP4_Value() const
{
    return static_cast<float>(ui->LevelOffset_SpinEdit->value());
}

void TMeasureConfigFrame_GOB900::SetP4_Value(float Value)
{
    // A plain setValue would emit valueChanged just as a user's edit does.
    SetSilently(ui->LevelOffset_SpinEdit, Value);
}
