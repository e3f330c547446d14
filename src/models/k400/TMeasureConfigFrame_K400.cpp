#include "models/k400/TMeasureConfigFrame_K400.h"

#include "controls/ComboFilling.h"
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

    connect(FUi->MeasurementMode_ComboBox, &QComboBox::activated, this, [this] { ModeSelected(); });
    connect(FUi->MeasurementUnit_Combobox, &QComboBox::activated, this, [this] { UnitSelected(); });
    ReportComboAsDigit(FUi->TimeMode_Combobox, 2, 3);
    ReportComboAsDigit(FUi->TemperatureMod_Combobox, 2, 1);
    ReportFloatEdit(FUi->MaximalisMeresiTavolsagSpinEdit, 4);
    ReportFloatEdit(FUi->DeadZone_SpinEdit, 5);
}

TMeasureConfigFrame_K400::~TMeasureConfigFrame_K400() = default;

void TMeasureConfigFrame_K400::RefillCombos(int Mode, int UnitIndex)
{
    FillMeasModeAndUnitCombos(Mode, FMERModAndME, FUi->MeasurementMode_ComboBox, FUi->MeasurementUnit_Combobox,
        FMertekEgysegRendszerTyp, FMertekEgysegUnit, FMeasureModeNum, UnitIndex);
}

void TMeasureConfigFrame_K400::FillMeasModeAndUnitItems()
{
    if (!FMERModAndME) {
        for (QComboBox* combo : { FUi->MeasurementMode_ComboBox, FUi->MeasurementUnit_Combobox }) {
            combo->clear();
            combo->setCurrentIndex(-1);
            combo->setEnabled(false);
        }
        return;
    }
    if (FMertekEgysegRendszerTyp == -1)
        SetMertekEgysegRendszerType(0);
    RefillCombos(0, -1);
    SetMeasureModeIndex(FUi->MeasurementMode_ComboBox->currentIndex());
}

void TMeasureConfigFrame_K400::MertekEgysegRendszerTypeChanged()
{
    if (FMERModAndME)
        RefillCombos(FUi->MeasurementMode_ComboBox->currentIndex(), -1);
}

void TMeasureConfigFrame_K400::MertekegysegChanged(const QString& Text)
{
    const int decimals = K400DistanceDecimals(Text);
    FUi->MaximalisMeresiTavolsagSpinEdit->setDecimals(decimals);
    FUi->DeadZone_SpinEdit->setDecimals(decimals);
    FUi->P4UnitLabel->setText(Text);
    FUi->P5UnitLabel->setText(Text);
    if (FMERModAndME)
        RefillCombos(FUi->MeasurementMode_ComboBox->currentIndex(), -1);
}

QString TMeasureConfigFrame_K400::GetVolumeMassMertekegysegText() const
{
    return FUi->MeasurementUnit_Combobox->currentText();
}

void TMeasureConfigFrame_K400::SetMeasurementModeIndex(int Value)
{
    WithEventsOff([&] {
        FUi->MeasurementMode_ComboBox->setCurrentIndex(Value);
        SetMeasureModeIndex(Value);
    });
}

void TMeasureConfigFrame_K400::SetMeasureUnitIndex(int Value)
{
    WithEventsOff([&] {
        if (FMERModAndME)
            RefillCombos(FUi->MeasurementMode_ComboBox->currentIndex(), Value);
        FUi->MeasurementUnit_Combobox->setCurrentIndex(Value);
        SetMertekEgysegUnitIndex(FUi->MeasurementUnit_Combobox->currentIndex());
    });
}

void TMeasureConfigFrame_K400::ModeSelected()
{
    const int mode = FUi->MeasurementMode_ComboBox->currentIndex();
    SetMeasureModeIndex(mode);
    if (mode >= 0) {
        if (FMERModAndME)
            RefillCombos(mode, -1);
        if (FUi->MeasurementUnit_Combobox->currentIndex() >= 0)
            WithEventsForcedOn([&] { UnitSelected(); });
    }
    DoChange(1, 1, mode);
}

void TMeasureConfigFrame_K400::UnitSelected()
{
    SetMertekEgysegUnitIndex(FUi->MeasurementUnit_Combobox->currentIndex());
    DoChange(2, 2, FMertekEgysegUnitIndex);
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
