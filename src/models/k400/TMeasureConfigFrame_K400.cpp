#include "models/k400/TMeasureConfigFrame_K400.h"

#include "models/k400/K400WindowRules.h"

#include "ui_TMeasureConfigFrame_K400.h"

TMeasureConfigFrame_K400::TMeasureConfigFrame_K400(QWidget* Parent)
    : TMeasureConfigFrame(Parent)
    , FUi(std::make_unique<Ui::TMeasureConfigFrame_K400>())
{
    FUi->setupUi(this);
    setObjectName(QStringLiteral("TMeasureConfigFrame_K400"));
    ShowPicture(FUi->MeasureConfigDiagramImage, QStringLiteral("MeasureConfigDiagram"));
    SetMeresModNum(K400MeasurementModeCount);

    SetModeAndUnitCombos(FUi->MeasurementMode_ComboBox, FUi->MeasurementUnit_Combobox);
    ReportComboAsDigit(FUi->TimeMode_Combobox, 2, 3);
    ReportComboAsDigit(FUi->TemperatureMod_Combobox, 2, 1);
    ReportFloatEdit(FUi->MaximalisMeresiTavolsagSpinEdit, 4);
    ReportFloatEdit(FUi->DeadZone_SpinEdit, 5);
}

TMeasureConfigFrame_K400::~TMeasureConfigFrame_K400() = default;

void TMeasureConfigFrame_K400::MertekegysegChanged(const QString& Text)
{
    const int decimals = K400DistanceDecimals(Text);
    FUi->MaximalisMeresiTavolsagSpinEdit->setDecimals(decimals);
    FUi->DeadZone_SpinEdit->setDecimals(decimals);
    FUi->P4UnitLabel->setText(Text);
    FUi->P5UnitLabel->setText(Text);
    TMeasureConfigFrame::MertekegysegChanged(Text);
}

#define K400_CONFIG_COMBO(Name, Combo)                                                                                 \
    int TMeasureConfigFrame_K400::Get##Name() const                                                                    \
    {                                                                                                                  \
        return FUi->Combo->currentIndex();                                                                             \
    }                                                                                                                  \
    void TMeasureConfigFrame_K400::Set##Name(int Value)                                                                \
    {                                                                                                                  \
        SetSilently(FUi->Combo, Value);                                                                                \
    }
#define K400_CONFIG_FLOAT(Name, Edit)                                                                                  \
    float TMeasureConfigFrame_K400::Get##Name() const                                                                  \
    {                                                                                                                  \
        return static_cast<float>(FUi->Edit->value());                                                                 \
    }                                                                                                                  \
    void TMeasureConfigFrame_K400::Set##Name(float Value)                                                              \
    {                                                                                                                  \
        SetSilently(FUi->Edit, Value);                                                                                 \
    }

K400_CONFIG_COMBO(TimeMode_ItemIndex, TimeMode_Combobox)
K400_CONFIG_COMBO(TemperatureMode_ItemIndex, TemperatureMod_Combobox)
K400_CONFIG_FLOAT(P4_Value, MaximalisMeresiTavolsagSpinEdit)
K400_CONFIG_FLOAT(P5_Value, DeadZone_SpinEdit)

#undef K400_CONFIG_COMBO
#undef K400_CONFIG_FLOAT
