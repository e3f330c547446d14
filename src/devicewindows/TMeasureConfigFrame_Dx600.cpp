/*
 * Builds the Dx600 measurement page from its form and hands the mode and unit combos to the base
 * class, which refills the units by mode. The other controls are tied to parameter digits by the
 * binding table and reached from code through the properties at the end. A changed specific
 * gravity reports the unit again, and the unit text is made from the unit, mode, time unit and
 * gravity.
 */
#include "devicewindows/TMeasureConfigFrame_Dx600.h"

#include "devicewindows/PageFrameTables.h"
#include "ui_TMeasureConfigFrame_Dx600.h"

namespace {

constexpr TFrameBinding MeasureConfigBindings[] = {
    { "MeasurementMode_ComboBox", 1, 1, TBindingKind::Choice },
    { "BargraphMode_Combobox", 1, 2, TBindingKind::Choice },
    { "TemperatureMod_Combobox", 2, 1, TBindingKind::Choice },
    { "MeasurementUnit_Combobox", 2, 2, TBindingKind::Choice },
    { "TimeMode_Combobox", 2, 3, TBindingKind::Choice },
    { "Rounding_Combobox", 3, 1, TBindingKind::Choice },
    { "MaximalisMeresiTavolsagSpinEdit", 4, 0, TBindingKind::Number },
    { "MinimalisMeresiTavolsagSpinEdit", 5, 0, TBindingKind::Number },
    { "TavoliBlokkolasSpinEdit", 6, 0, TBindingKind::Number },
};

} // namespace

TMeasureConfigFrame_Dx600::TMeasureConfigFrame_Dx600(QWidget* Parent)
    : TMeasureConfigFrame(Parent)
    , FUi(std::make_unique<Ui::TMeasureConfigFrame_Dx600>())
{
    FUi->setupUi(this);
    setObjectName(QStringLiteral("TMeasureConfigFrame_Dx600"));
    ShowPicture(FUi->MeasureConfigDiagramImage, QStringLiteral("MeasureConfigDiagram"));

    // This connects to the combos at once, so setupUi must have created them. The first filling
    // waits for AfterConstruction.
    SetModeAndUnitCombos(FUi->MeasurementMode_ComboBox, FUi->MeasurementUnit_Combobox);
    SetBindings(MeasureConfigBindings);
}

// Defaulted here, where the Ui class is complete, because unique_ptr needs the full type to delete
// it.
TMeasureConfigFrame_Dx600::~TMeasureConfigFrame_Dx600() = default;

void TMeasureConfigFrame_Dx600::SpecificGravityChanged(float)
{
    // The unit of mode 3 depends on the density: the unit is reported again.
    UnitSelected();
}

QString TMeasureConfigFrame_Dx600::GetVolumeMassMertekegysegText() const
{
    return VolumeMassUnitText(FUi->MeasurementUnit_Combobox->currentText(), FMeasureModeIndex,
        FUi->TimeMode_Combobox->currentText(), FSpecificGravity);
}

PAGE_FRAME_COMBO_PROPERTY(TMeasureConfigFrame_Dx600, TimeMode_ItemIndex, FUi->TimeMode_Combobox)
PAGE_FRAME_COMBO_PROPERTY(TMeasureConfigFrame_Dx600, TemperatureMode_ItemIndex, FUi->TemperatureMod_Combobox)
PAGE_FRAME_COMBO_PROPERTY(TMeasureConfigFrame_Dx600, BargraphMode_ItemIndex, FUi->BargraphMode_Combobox)
PAGE_FRAME_COMBO_PROPERTY(TMeasureConfigFrame_Dx600, Rounding_ItemIndex, FUi->Rounding_Combobox)
PAGE_FRAME_FLOAT_PROPERTY(TMeasureConfigFrame_Dx600, P4_Value, FUi->MaximalisMeresiTavolsagSpinEdit)
PAGE_FRAME_FLOAT_PROPERTY(TMeasureConfigFrame_Dx600, P5_Value, FUi->MinimalisMeresiTavolsagSpinEdit)
PAGE_FRAME_FLOAT_PROPERTY(TMeasureConfigFrame_Dx600, P6_Value, FUi->TavoliBlokkolasSpinEdit)
