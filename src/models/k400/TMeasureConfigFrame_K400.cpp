#include "models/k400/TMeasureConfigFrame_K400.h"

#include "models/k400/K400WindowRules.h"

#include "ui_TMeasureConfigFrame_K400.h"

#include <QDoubleSpinBox>

TMeasureConfigFrame_K400::TMeasureConfigFrame_K400(QWidget* Parent)
    : TMeasureConfigFrame(Parent)
    , FUi(std::make_unique<Ui::TMeasureConfigFrame_K400>())
{
    FUi->setupUi(this);
    setObjectName(QStringLiteral("TMeasureConfigFrame_K400"));
    ShowPicture(FUi->MeasureConfigDiagramImage, QStringLiteral("MeasureConfigDiagram"));
    SetMeresModNum(K400MeasurementModeCount);

    SetModeAndUnitCombos(FUi->MeasurementMode_ComboBox, FUi->MeasurementUnit_Combobox);
    SetBindings(K400Bindings(TK400Frame::Configuration));
    FDistanceUnit = GetMertekegyseg();
}

TMeasureConfigFrame_K400::~TMeasureConfigFrame_K400() = default;

void TMeasureConfigFrame_K400::MertekegysegChanged(const QString& Text)
{
    // A new unit is no edit of the distances: they keep their length in the new unit, and the rounding
    // that new decimals cause is not reported as a change.
    const int decimals = K400DistanceDecimals(Text);
    WithEventsOff([&] {
        for (QDoubleSpinBox* edit : { FUi->MaximalisMeresiTavolsagSpinEdit, FUi->DeadZone_SpinEdit }) {
            const double value = K400DistanceInUnit(edit->value(), FDistanceUnit, Text);
            edit->setDecimals(decimals);
            edit->setValue(value);
        }
    });
    FDistanceUnit = Text;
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
