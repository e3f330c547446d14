/*
 * Ties the Dx600 controls of the measurement page to numbered device parameters and gives the base
 * the display methods it calls. A user's edit goes out through ReportBound or the binding table; a
 * value set from code comes in through the base's setters, with events off. The constructor must
 * build the controls first, then name the damping and density controls, and hand over the table
 * last. The sound velocity can also be picked in a dialog, which writes its result into the spin
 * box.
 */
#include "devicewindows/TMeasureOptimalizeFrame_Dx600.h"

#include "devicewindows/THangTerjedeseSelectForm.h"
#include "ui_TMeasureOptimalizeFrame_Dx600.h"

namespace {

// The columns are control name, parameter number, digit and kind. Choice rows use digit 1 and
// Number rows use 0, for the whole value. The names must match the form's controls letter for
// letter, odd spellings such as ManualEechoSelection_SpinEdit included.
constexpr TFrameBinding OptimalizeBindings[] = {
    { "Damping_Combobox", 20, 1, TBindingKind::Choice },
    { "DomeTopTankCompensation_Combobox", 22, 1, TBindingKind::Choice },
    { "RezsuSzog_Combobox", 23, 1, TBindingKind::Choice },
    { "TargetTrackingSpeed_Combobox", 24, 1, TBindingKind::Choice },
    { "EchoException_Combobox", 25, 1, TBindingKind::Choice },
    { "LevelElevationRate_SpinEdit", 26, 0, TBindingKind::Number },
    { "LevelDescentRate_SpinEdit", 27, 0, TBindingKind::Number },
    { "EchoLossHandling_Combobox", 28, 1, TBindingKind::Choice },
    { "DistanceObject1_SpinEdit", 29, 0, TBindingKind::Number },
    { "DistanceObject2_SpinEdit", 30, 0, TBindingKind::Number },
    { "SoundVelocityAt20C_SpinEdit", 31, 0, TBindingKind::Number },
    { "SpecificGravity_SpinEdit", 32, 0, TBindingKind::Number },
    { "ManualEechoSelection_SpinEdit", 33, 0, TBindingKind::Number },
};

} // namespace

TMeasureOptimalizeFrame_Dx600::TMeasureOptimalizeFrame_Dx600(QWidget* Parent)
    : TMeasureOptimalizeFrame(Parent)
    , FUi(std::make_unique<Ui::TMeasureOptimalizeFrame_Dx600>())
{
    FUi->setupUi(this);
    setObjectName(QStringLiteral("TMeasureOptimalizeFrame_Dx600"));

    // FillBound in the base recognises the damping and density rows by these two pointers.
    SetDampingAndGravityControls(FUi->Damping_Combobox, FUi->SpecificGravity_SpinEdit);
    connect(FUi->SpecificGravity_SpinEdit, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        // valueChanged also fires when code sets the spin box; ShowSpecificGravity relies on this
        // test to stay unreported.
        if (GetEventChangeDisabled())
            return;
        // Narrowed before comparing because the field is a float: 0.85 as a double differs from
        // 0.85F, so a direct comparison would see a change where there is none.
        if (static_cast<float>(Value) != FSpecificGravity) {
            FSpecificGravity = static_cast<float>(Value);
            if (OnChangeSpecificGravity)
                OnChangeSpecificGravity(this, FSpecificGravity);
        }
        // Reports the spin box's own double, even when the narrowed value left the field as it
        // was.
        ReportBound(FUi->SpecificGravity_SpinEdit, Value);
    });
    // The lambda above already calls ReportBound for this control, so it is marked as doing so
    // before the table is set.
    ReportsItself(FUi->SpecificGravity_SpinEdit);
    SetBindings(OptimalizeBindings);
    connect(FUi->SoundVelocityGomb, &QToolButton::clicked, this, [this] { SelectSoundVelocity(); });
    RunSoundVelocityDialog = [](THangTerjedeseSelectForm& Dialog) { return Dialog.exec(); };
}

TMeasureOptimalizeFrame_Dx600::~TMeasureOptimalizeFrame_Dx600() = default;

void TMeasureOptimalizeFrame_Dx600::SelectSoundVelocity()
{
    // Lives on the stack, so it is gone on return; the result has to be read before that.
    THangTerjedeseSelectForm dialog(window());
    dialog.SetDisplayMeterMode(GetCalcSystemType() == 0);
    dialog.SetSelectedValue(static_cast<float>(FUi->SoundVelocityAt20C_SpinEdit->value()));
    if (RunSoundVelocityDialog(dialog) != QDialog::Accepted)
        return;
    const float value = dialog.GetSelectedValue();
    // A negative result leaves the field alone, while 0 is accepted. Events stay on here, so the
    // spin box announces the new velocity like an edit; it also limits it to its range and
    // decimals.
    if (value >= 0)
        FUi->SoundVelocityAt20C_SpinEdit->setValue(value);
}

void TMeasureOptimalizeFrame_Dx600::CalcSystemTypeChanged(int Type)
{
    // A velocity is a length per time: the gas table gives it in m/s or ft/s, the rates are per hour.
    // No system known (the device gave none): no unit either.
    const bool known = Type >= 0;
    // This is true for -1 as well, so known has to be tested first: type -1 empties the labels, 0
    // gives m/s and m/h, 1 gives ft/s and ft/h.
    const bool imperial = Type != 0;
    FUi->SoundVelocityUnitLabel->setText(!known ? QString()
            : imperial                          ? QStringLiteral("ft/s")
                                                : QStringLiteral("m/s"));
    const QString rate = !known ? QString() : imperial ? QStringLiteral("ft/h") : QStringLiteral("m/h");
    FUi->LevelElevationRateUnitLabel->setText(rate);
    FUi->LevelDescentRateUnitLabel->setText(rate);
}

void TMeasureOptimalizeFrame_Dx600::ShowMertekegyseg(const QString& Text)
{
    // The blocked-out objects lie at a distance in the engineering length unit.
    FUi->DistanceObject1UnitLabel->setText(Text);
    FUi->DistanceObject2UnitLabel->setText(Text);
}

void TMeasureOptimalizeFrame_Dx600::ShowSpecificGravity(float Value)
{
    // The spin box may round or limit what it shows, while FSpecificGravity keeps the value as it
    // was given.
    FUi->SpecificGravity_SpinEdit->setValue(Value);
}

void TMeasureOptimalizeFrame_Dx600::ShowSpecificGravityUnit(const QString& Text)
{
    FUi->SpecificGravityUnitLabel->setText(Text);
}

void TMeasureOptimalizeFrame_Dx600::ShowDampingTime(int Index)
{
    // The damping value is used directly as the list index, so 3 selects the fourth entry; an
    // index outside the list leaves nothing selected.
    FUi->Damping_Combobox->setCurrentIndex(Index);
}

// These lines supply the Get and Set pairs declared in the header. The second argument becomes
// part of the method name, so TartgetTrackingSpeed must keep the header's spelling. Damping and
// density are not listed because the base holds them.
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
