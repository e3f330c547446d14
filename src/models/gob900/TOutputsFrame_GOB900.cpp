/*
 * Binds the current-output edits and the two combos to parameters 8, 10, 11 and 12. After building
 * the widgets, the constructor hands them to the base outputs frame by role and then by binding
 * name. Nothing else is overridden, so reacting to the generator mode is left to the base.
 */
#include "models/gob900/TOutputsFrame_GOB900.h"

#include "ui_TOutputsFrame_GOB900.h"

#include <limits>

namespace {

// Parameter 12 holds two separate choices: digit 1 is the error indication and digit 2 the
// generator mode, so neither combo stands for the whole value.
constexpr TFrameBinding OutputsBindings[] = {
    { "FixOutputCurrent_SpinEdit", 8, 0, TBindingKind::Number },
    { "OutputValueFor4mA_SpinEdit", 10, 0, TBindingKind::Number },
    { "OutputValueFor20mA_SpinEdit", 11, 0, TBindingKind::Number },
    { "ErrorIndication_Combobox", 12, 1, TBindingKind::Choice },
    { "CurrentGeneratorMode_Combobox", 12, 2, TBindingKind::Choice },
};

} // namespace

TOutputsFrame_GOB900::TOutputsFrame_GOB900(QWidget* Parent)
    : TOutputsFrame(Parent)
    , ui(std::make_unique<Ui::TOutputsFrame_GOB900>())
{
    // Creates the widgets; the ui pointers used below are not set before this call.
    ui->setupUi(this);
    // The parameters' own limits bound the assignments.
    for (QDoubleSpinBox* edit : { ui->OutputValueFor4mA_SpinEdit, ui->OutputValueFor20mA_SpinEdit })
        edit->setRange(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    SetCurrentOutputControls({ ui->OutputValueFor4mA_SpinEdit, ui->OutputValueFor20mA_SpinEdit, ui->Unit4mALabel,
        ui->Unit20mALabel, ui->ErrorIndication_Combobox });
    SetCurrentGeneratorModeCombo(ui->CurrentGeneratorMode_Combobox);
    SetFixedCurrentEdit(ui->FixOutputCurrent_SpinEdit);
    SetBindings(OutputsBindings);
}

TOutputsFrame_GOB900::~TOutputsFrame_GOB900() = default;
