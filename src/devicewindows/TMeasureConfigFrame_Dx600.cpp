#include "devicewindows/TMeasureConfigFrame_Dx600.h"

#include "devicewindows/PageFrameTables.h"
#include "ui_TMeasureConfigFrame_Dx600.h"

TMeasureConfigFrame_Dx600::TMeasureConfigFrame_Dx600(QWidget* Parent)
    : TMeasureConfigFrame(Parent)
    , FUi(std::make_unique<Ui::TMeasureConfigFrame_Dx600>())
{
    FUi->setupUi(this);
    setObjectName(QStringLiteral("TMeasureConfigFrame_Dx600"));
    ShowPicture(FUi->MeasureConfigDiagramImage, QStringLiteral("MeasureConfigDiagram"));

    SetModeAndUnitCombos(FUi->MeasurementMode_ComboBox, FUi->MeasurementUnit_Combobox);
    ReportComboAsDigit(FUi->BargraphMode_Combobox, 1, 2);
    ReportComboAsDigit(FUi->TemperatureMod_Combobox, 2, 1);
    ReportComboAsDigit(FUi->TimeMode_Combobox, 2, 3);
    ReportComboAsDigit(FUi->Rounding_Combobox, 3, 1);
    ReportFloatEdit(FUi->MaximalisMeresiTavolsagSpinEdit, 4);
    ReportFloatEdit(FUi->MinimalisMeresiTavolsagSpinEdit, 5);
    ReportFloatEdit(FUi->TavoliBlokkolasSpinEdit, 6);
}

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

#define DX600_CONFIG_COMBO(Name, Combo)                                                                                \
    int TMeasureConfigFrame_Dx600::Get##Name() const                                                                   \
    {                                                                                                                  \
        return Combo->currentIndex();                                                                                  \
    }                                                                                                                  \
    void TMeasureConfigFrame_Dx600::Set##Name(int Value)                                                               \
    {                                                                                                                  \
        SetSilently(Combo, Value);                                                                                     \
    }
#define DX600_CONFIG_FLOAT(Name, Edit)                                                                                 \
    float TMeasureConfigFrame_Dx600::Get##Name() const                                                                 \
    {                                                                                                                  \
        return static_cast<float>(Edit->value());                                                                      \
    }                                                                                                                  \
    void TMeasureConfigFrame_Dx600::Set##Name(float Value)                                                             \
    {                                                                                                                  \
        SetSilently(Edit, Value);                                                                                      \
    }

DX600_CONFIG_COMBO(TimeMode_ItemIndex, FUi->TimeMode_Combobox)
DX600_CONFIG_COMBO(TemperatureMode_ItemIndex, FUi->TemperatureMod_Combobox)
DX600_CONFIG_COMBO(BargraphMode_ItemIndex, FUi->BargraphMode_Combobox)
DX600_CONFIG_COMBO(Rounding_ItemIndex, FUi->Rounding_Combobox)
DX600_CONFIG_FLOAT(P4_Value, FUi->MaximalisMeresiTavolsagSpinEdit)
DX600_CONFIG_FLOAT(P5_Value, FUi->MinimalisMeresiTavolsagSpinEdit)
DX600_CONFIG_FLOAT(P6_Value, FUi->TavoliBlokkolasSpinEdit)

#undef DX600_CONFIG_COMBO
#undef DX600_CONFIG_FLOAT
