/*
 * Sets up the outputs page in two steps: the family frame hides the current generator mode and
 * binds four controls, then the FL900 frame shows the mode and binds five. Both share one ui
 * object owned by the family class, which the derived constructor can use because the base
 * constructor has already filled it.
 */
#include "models/fl900/TOutputsFrame_FLx00.h"
#include "ui_TOutputsFrame_FLx00.h"

namespace {

constexpr TFrameBinding OutputsBindings[] = {
    { "FixOutputCurrent_SpinEdit", 8, 0, TBindingKind::Number },
    { "OutputValueFor4mA_SpinEdit", 10, 0, TBindingKind::Number },
    { "OutputValueFor20mA_SpinEdit", 11, 0, TBindingKind::Number },
    { "ErrorIndication_Combobox", 12, 1, TBindingKind::Choice },
};

// Repeats the four family rows, so a change to one of them belongs in both tables. P12 serves two
// controls: digit 1 is the error indication, digit 2 the generator mode.
constexpr TFrameBinding FL900OutputsBindings[] = {
    { "FixOutputCurrent_SpinEdit", 8, 0, TBindingKind::Number },
    { "OutputValueFor4mA_SpinEdit", 10, 0, TBindingKind::Number },
    { "OutputValueFor20mA_SpinEdit", 11, 0, TBindingKind::Number },
    { "ErrorIndication_Combobox", 12, 1, TBindingKind::Choice },
    { "CurrentGeneratorMode_Combobox", 12, 2, TBindingKind::Choice },
};

} // namespace

TOutputsFrame_FLx00::TOutputsFrame_FLx00(QWidget* Parent)
    : TOutputsFrame(Parent)
    , ui(std::make_unique<Ui::TOutputsFrame_FLx00>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TOutputsFrame_FLx00"));
    SetCurrentGeneratorModeVisible(false);
    SetCurrentOutputControls({ ui->OutputValueFor4mA_SpinEdit, ui->OutputValueFor20mA_SpinEdit, ui->Unit4mALabel,
        ui->Unit20mALabel, ui->ErrorIndication_Combobox });
    SetFixedCurrentEdit(ui->FixOutputCurrent_SpinEdit);
    SetBindings(OutputsBindings);
}

TOutputsFrame_FLx00::~TOutputsFrame_FLx00() = default;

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
    SetCurrentGeneratorModeCombo(ui->CurrentGeneratorMode_Combobox);
    // Called after the family constructor has set its own four-row table, so that this five-row
    // one is the last set.
    SetBindings(FL900OutputsBindings);
}
