#include "devicewindows/TMeasureOptimalizeFrame_Dx600.h"

#include "devicewindows/THangTerjedeseSelectForm.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

TMeasureOptimalizeFrame_Dx600::TMeasureOptimalizeFrame_Dx600(QWidget* Parent)
    : TMeasureOptimalizeFrame(Parent)
{
    setObjectName(QStringLiteral("TMeasureOptimalizeFrame_Dx600"));
    Damping_Combobox = NewCombo("Damping_Combobox",
        { tr("No damping"), tr("3 sec"), tr("6 sec"), tr("10 sec"), tr("30 sec"), tr("60 sec"), tr("100 sec"),
            tr("300 sec"), tr("600 sec"), tr("1000 sec") },
        this);
    DomeTopTankCompensation_Combobox = NewCombo("DomeTopTankCompensation_Combobox", { tr("Off"), tr("On") }, this);
    RezsuSzog_Combobox
        = NewCombo("RezsuSzog_Combobox", { tr("No angle of repose"), tr("Below 15°"), tr("Over 15°") }, this);
    TargetTrackingSpeed_Combobox
        = NewCombo("TargetTrackingSpeed_Combobox", { tr("Standard"), tr("Fast"), tr("Special") }, this);
    EchoException_Combobox = NewCombo(
        "EchoException_Combobox", { tr("With the highest amplitude"), tr("First one"), tr("Largest one") }, this);
    EchoLossHandling_Combobox = NewCombo("EchoLossHandling_Combobox",
        { tr("Delayed"), tr("None"), tr("Advance to full"), tr("Immediate"),
            tr("No echo-loss indication in case of empty tank/silo") },
        this);
    LevelElevationRate_SpinEdit = NewFloatEdit("LevelElevationRate_SpinEdit", 3, this);
    LevelDescentRate_SpinEdit = NewFloatEdit("LevelDescentRate_SpinEdit", 3, this);
    DistanceObject1_SpinEdit = NewFloatEdit("DistanceObject1_SpinEdit", 3, this);
    DistanceObject2_SpinEdit = NewFloatEdit("DistanceObject2_SpinEdit", 3, this);
    SoundVelocityAt20C_SpinEdit = NewFloatEdit("SoundVelocityAt20C_SpinEdit", 1, this);
    SpecificGravity_SpinEdit = NewFloatEdit("SpecificGravity_SpinEdit", 3, this);
    ManualEechoSelection_SpinEdit = NewFloatEdit("ManualEechoSelection_SpinEdit", 3, this);
    SoundVelocityUnitLabel = NewLabel("SoundVelocityUnitLabel", QStringLiteral("m"), this);
    SpecificGravityUnitLabel = NewLabel("SpecificGravityUnitLabel", QString(), this);
    SoundVelocityGomb = new QToolButton(this);
    SoundVelocityGomb->setObjectName(QStringLiteral("SoundVelocityGomb"));
    SoundVelocityGomb->setText(QStringLiteral("..."));
    SoundVelocityGomb->setToolTip(tr("Sound velocity - material selection table"));

    auto* grid = new QGridLayout(this);
    int row = 0;
    auto add = [&](const QString& Caption, QWidget* Field, QWidget* Extra = nullptr) {
        grid->addWidget(new QLabel(Caption, this), row, 0);
        grid->addWidget(Field, row, 1);
        if (Extra)
            grid->addWidget(Extra, row, 2);
        ++row;
    };
    auto* soundVelocity = new QWidget(this);
    auto* soundRow = new QHBoxLayout(soundVelocity);
    soundRow->setContentsMargins(0, 0, 0, 0);
    soundRow->addWidget(SoundVelocityUnitLabel);
    soundRow->addWidget(SoundVelocityGomb);
    add(tr("Damping"), Damping_Combobox);
    add(tr("Dome Top Tank Compensation"), DomeTopTankCompensation_Combobox);
    add(tr("Angle of repose"), RezsuSzog_Combobox);
    add(tr("Target tracking speed"), TargetTrackingSpeed_Combobox);
    add(tr("Selection of Echo within the measuring window"), EchoException_Combobox);
    add(tr("Level elevation rate (filling speed):"), LevelElevationRate_SpinEdit);
    add(tr("Level descent rate (emptying speed):"), LevelDescentRate_SpinEdit);
    add(tr("Echo-loss handling"), EchoLossHandling_Combobox);
    add(tr("Blocking out of object #1:"), DistanceObject1_SpinEdit);
    add(tr("Blocking out of object #2:"), DistanceObject2_SpinEdit);
    add(tr("Sound velocity at 20°C"), SoundVelocityAt20C_SpinEdit, soundVelocity);
    add(tr("Density"), SpecificGravity_SpinEdit, SpecificGravityUnitLabel);
    add(tr("Manual echo selection"), ManualEechoSelection_SpinEdit);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);

    ReportComboAsDigit(Damping_Combobox, 20, 1);
    ReportComboAsDigit(DomeTopTankCompensation_Combobox, 22, 1);
    ReportComboAsDigit(RezsuSzog_Combobox, 23, 1);
    ReportComboAsDigit(TargetTrackingSpeed_Combobox, 24, 1);
    ReportComboAsDigit(EchoException_Combobox, 25, 1);
    ReportFloatEdit(LevelElevationRate_SpinEdit, 26);
    ReportFloatEdit(LevelDescentRate_SpinEdit, 27);
    ReportComboAsDigit(EchoLossHandling_Combobox, 28, 1);
    ReportFloatEdit(DistanceObject1_SpinEdit, 29);
    ReportFloatEdit(DistanceObject2_SpinEdit, 30);
    ReportFloatEdit(SoundVelocityAt20C_SpinEdit, 31);
    ReportFloatEdit(ManualEechoSelection_SpinEdit, 33);
    connect(SpecificGravity_SpinEdit, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        if (GetEventChangeDisabled())
            return;
        if (static_cast<float>(Value) != FSpecificGravity) {
            FSpecificGravity = static_cast<float>(Value);
            if (OnChangeSpecificGravity)
                OnChangeSpecificGravity(this, FSpecificGravity);
        }
        DoChange(32, 0, Value);
    });
    connect(SoundVelocityGomb, &QToolButton::clicked, this, [this] { SelectSoundVelocity(); });
    RunSoundVelocityDialog = [](THangTerjedeseSelectForm& Dialog) { return Dialog.exec(); };
}

void TMeasureOptimalizeFrame_Dx600::SelectSoundVelocity()
{
    THangTerjedeseSelectForm dialog(window());
    dialog.SetDisplayMeterMode(GetCalcSystemType() == 0);
    dialog.SetSelectedValue(static_cast<float>(SoundVelocityAt20C_SpinEdit->value()));
    if (RunSoundVelocityDialog(dialog) != QDialog::Accepted)
        return;
    const float value = dialog.GetSelectedValue();
    if (value >= 0)
        SoundVelocityAt20C_SpinEdit->setValue(value);
}

void TMeasureOptimalizeFrame_Dx600::CalcSystemTypeChanged(int Type)
{
    SoundVelocityUnitLabel->setText(Type != 0 ? QStringLiteral("ft") : QStringLiteral("m"));
}

void TMeasureOptimalizeFrame_Dx600::ShowSpecificGravity(float Value)
{
    SpecificGravity_SpinEdit->setValue(Value);
}

void TMeasureOptimalizeFrame_Dx600::ShowSpecificGravityUnit(const QString& Text)
{
    SpecificGravityUnitLabel->setText(Text);
}

void TMeasureOptimalizeFrame_Dx600::ShowDampingTime(int Index)
{
    Damping_Combobox->setCurrentIndex(Index);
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

DX600_COMBO_PROPERTY(DomeTopTankCompensation_ItemIndex, DomeTopTankCompensation_Combobox)
DX600_COMBO_PROPERTY(RezsuSzog_ItemIndex, RezsuSzog_Combobox)
DX600_COMBO_PROPERTY(TartgetTrackingSpeed_ItemIndex, TargetTrackingSpeed_Combobox)
DX600_COMBO_PROPERTY(EchoException_ItemIndex, EchoException_Combobox)
DX600_COMBO_PROPERTY(EchoLossHandling_ItemIndex, EchoLossHandling_Combobox)
DX600_FLOAT_PROPERTY(LevelElevationRate, LevelElevationRate_SpinEdit)
DX600_FLOAT_PROPERTY(LevelDescentRate, LevelDescentRate_SpinEdit)
DX600_FLOAT_PROPERTY(DistanceObject1, DistanceObject1_SpinEdit)
DX600_FLOAT_PROPERTY(DistanceObject2, DistanceObject2_SpinEdit)
DX600_FLOAT_PROPERTY(SoundVelocityAt20C, SoundVelocityAt20C_SpinEdit)
DX600_FLOAT_PROPERTY(ManualEchoSelection, ManualEechoSelection_SpinEdit)

#undef DX600_COMBO_PROPERTY
#undef DX600_FLOAT_PROPERTY
