/*
 * Builds the K400 outputs page from its form and lends the controls to the base frame, followed by
 * the table that binds them to parameters.
 */
#include "models/k400/TOutputsFrame_K400.h"

#include "models/k400/rules/K400WindowRules.h"

#include "ui_TOutputsFrame_K400.h"

TOutputsFrame_K400::TOutputsFrame_K400(QWidget* Parent)
    : TOutputsFrame(Parent)
    , FUi(std::make_unique<Ui::TOutputsFrame_K400>())
{
    // Has to come first: it creates the controls whose pointers are handed on below.
    FUi->setupUi(this);
    setObjectName(QStringLiteral("TOutputsFrame_K400"));
    SetCurrentOutputControls({ FUi->OutputValueFor4mA_SpinEdit, FUi->OutputValueFor20mA_SpinEdit, FUi->Unit4mALabel,
        FUi->Unit20mALabel, FUi->ErrorIndication_Combobox });
    SetFixedCurrentEdit(FUi->FixOutputCurrentValue_SpinEdit);
    SetCurrentGeneratorModeCombo(FUi->CurrenGeneratorMode_ComboBox);
    SetBindings(K400Bindings(TK400Frame::Outputs));
}

TOutputsFrame_K400::~TOutputsFrame_K400() = default;
