#include "devicewindows/TMeasureOptimalizeFrame_Dx600.h"

#include "devicewindows/THangTerjedeseSelectForm.h"
#include "ui_TMeasureOptimalizeFrame_Dx600.h"

TMeasureOptimalizeFrame_Dx600::TMeasureOptimalizeFrame_Dx600(QWidget* Parent)
    : TMeasureOptimalizeFrame(Parent)
    , FUi(std::make_unique<Ui::TMeasureOptimalizeFrame_Dx600>())
{
    FUi->setupUi(this);
    setObjectName(QStringLiteral("TMeasureOptimalizeFrame_Dx600"));

    ReportComboAsDigit(FUi->Damping_Combobox, 20, 1);
    ReportComboAsDigit(FUi->DomeTopTankCompensation_Combobox, 22, 1);
    ReportComboAsDigit(FUi->RezsuSzog_Combobox, 23, 1);
    ReportComboAsDigit(FUi->TargetTrackingSpeed_Combobox, 24, 1);
    ReportComboAsDigit(FUi->EchoException_Combobox, 25, 1);
    ReportFloatEdit(FUi->LevelElevationRate_SpinEdit, 26);
    ReportFloatEdit(FUi->LevelDescentRate_SpinEdit, 27);
    ReportComboAsDigit(FUi->EchoLossHandling_Combobox, 28, 1);
    ReportFloatEdit(FUi->DistanceObject1_SpinEdit, 29);
    ReportFloatEdit(FUi->DistanceObject2_SpinEdit, 30);
    ReportFloatEdit(FUi->SoundVelocityAt20C_SpinEdit, 31);
    ReportFloatEdit(FUi->ManualEechoSelection_SpinEdit, 33);
    connect(FUi->SpecificGravity_SpinEdit, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        if (GetEventChangeDisabled())
            return;
        if (static_cast<float>(Value) != FSpecificGravity) {
            FSpecificGravity = static_cast<float>(Value);
            if (OnChangeSpecificGravity)
                OnChangeSpecificGravity(this, FSpecificGravity);
        }
        DoChange(32, 0, Value);
    });
    connect(FUi->SoundVelocityGomb, &QToolButton::clicked, this, [this] { SelectSoundVelocity(); });
    RunSoundVelocityDialog = [](THangTerjedeseSelectForm& Dialog) { return Dialog.exec(); };
}

TMeasureOptimalizeFrame_Dx600::~TMeasureOptimalizeFrame_Dx600() = default;

void TMeasureOptimalizeFrame_Dx600::SelectSoundVelocity()
{
    THangTerjedeseSelectForm dialog(window());
    dialog.SetDisplayMeterMode(GetCalcSystemType() == 0);
    dialog.SetSelectedValue(static_cast<float>(FUi->SoundVelocityAt20C_SpinEdit->value()));
    if (RunSoundVelocityDialog(dialog) != QDialog::Accepted)
        return;
    const float value = dialog.GetSelectedValue();
    if (value >= 0)
        FUi->SoundVelocityAt20C_SpinEdit->setValue(value);
}

void TMeasureOptimalizeFrame_Dx600::CalcSystemTypeChanged(int Type)
{
    FUi->SoundVelocityUnitLabel->setText(Type != 0 ? QStringLiteral("ft") : QStringLiteral("m"));
}

void TMeasureOptimalizeFrame_Dx600::ShowSpecificGravity(float Value)
{
    FUi->SpecificGravity_SpinEdit->setValue(Value);
}

void TMeasureOptimalizeFrame_Dx600::ShowSpecificGravityUnit(const QString& Text)
{
    FUi->SpecificGravityUnitLabel->setText(Text);
}

void TMeasureOptimalizeFrame_Dx600::ShowDampingTime(int Index)
{
    FUi->Damping_Combobox->setCurrentIndex(Index);
}

#define DX600_COMBO_PROPERTY(Name, Combo)                                                                              \
    int TMeasureOptimalizeFrame_Dx600::Get##Name() const                                                               \
    {                                                                                                                  \
        return Combo->currentIndex();                                                                                  \
    }                                                                                                                  \
    void TMeasureOptimalizeFrame_Dx600::Set##Name(int Value)                                                           \
    {                                                                                                                  \
        SetSilently(Combo, Value);                                                                                     \
    }
#define DX600_FLOAT_PROPERTY(Name, Edit)                                                                               \
    float TMeasureOptimalizeFrame_Dx600::Get##Name() const                                                             \
    {                                                                                                                  \
        return static_cast<float>(Edit->value());                                                                      \
    }                                                                                                                  \
    void TMeasureOptimalizeFrame_Dx600::Set##Name(float Value)                                                         \
    {                                                                                                                  \
        SetSilently(Edit, Value);                                                                                      \
    }

DX600_COMBO_PROPERTY(DomeTopTankCompensation_ItemIndex, FUi->DomeTopTankCompensation_Combobox)
DX600_COMBO_PROPERTY(RezsuSzog_ItemIndex, FUi->RezsuSzog_Combobox)
DX600_COMBO_PROPERTY(TartgetTrackingSpeed_ItemIndex, FUi->TargetTrackingSpeed_Combobox)
DX600_COMBO_PROPERTY(EchoException_ItemIndex, FUi->EchoException_Combobox)
DX600_COMBO_PROPERTY(EchoLossHandling_ItemIndex, FUi->EchoLossHandling_Combobox)
DX600_FLOAT_PROPERTY(LevelElevationRate, FUi->LevelElevationRate_SpinEdit)
DX600_FLOAT_PROPERTY(LevelDescentRate, FUi->LevelDescentRate_SpinEdit)
DX600_FLOAT_PROPERTY(DistanceObject1, FUi->DistanceObject1_SpinEdit)
DX600_FLOAT_PROPERTY(DistanceObject2, FUi->DistanceObject2_SpinEdit)
DX600_FLOAT_PROPERTY(SoundVelocityAt20C, FUi->SoundVelocityAt20C_SpinEdit)
DX600_FLOAT_PROPERTY(ManualEchoSelection, FUi->ManualEechoSelection_SpinEdit)

#undef DX600_COMBO_PROPERTY
#undef DX600_FLOAT_PROPERTY
