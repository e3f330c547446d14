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

PAGE_FRAME_COMBO_PROPERTY(
    TMeasureOptimalizeFrame_Dx600, DomeTopTankCompensation_ItemIndex, FUi->DomeTopTankCompensation_Combobox)
PAGE_FRAME_COMBO_PROPERTY(TMeasureOptimalizeFrame_Dx600, RezsuSzog_ItemIndex, FUi->RezsuSzog_Combobox)
PAGE_FRAME_COMBO_PROPERTY(
    TMeasureOptimalizeFrame_Dx600, TartgetTrackingSpeed_ItemIndex, FUi->TargetTrackingSpeed_Combobox)
PAGE_FRAME_COMBO_PROPERTY(TMeasureOptimalizeFrame_Dx600, EchoException_ItemIndex, FUi->EchoException_Combobox)
PAGE_FRAME_COMBO_PROPERTY(TMeasureOptimalizeFrame_Dx600, EchoLossHandling_ItemIndex, FUi->EchoLossHandling_Combobox)
PAGE_FRAME_FLOAT_PROPERTY(TMeasureOptimalizeFrame_Dx600, LevelElevationRate, FUi->LevelElevationRate_SpinEdit)
PAGE_FRAME_FLOAT_PROPERTY(TMeasureOptimalizeFrame_Dx600, LevelDescentRate, FUi->LevelDescentRate_SpinEdit)
PAGE_FRAME_FLOAT_PROPERTY(TMeasureOptimalizeFrame_Dx600, DistanceObject1, FUi->DistanceObject1_SpinEdit)
PAGE_FRAME_FLOAT_PROPERTY(TMeasureOptimalizeFrame_Dx600, DistanceObject2, FUi->DistanceObject2_SpinEdit)
PAGE_FRAME_FLOAT_PROPERTY(TMeasureOptimalizeFrame_Dx600, SoundVelocityAt20C, FUi->SoundVelocityAt20C_SpinEdit)
PAGE_FRAME_FLOAT_PROPERTY(TMeasureOptimalizeFrame_Dx600, ManualEchoSelection, FUi->ManualEechoSelection_SpinEdit)

QWidget* TMeasureOptimalizeFrame_Dx600::ManualEchoSelectionEdit() const
{
    return FUi->ManualEechoSelection_SpinEdit;
}
