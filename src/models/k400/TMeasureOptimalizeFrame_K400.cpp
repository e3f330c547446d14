/*
 * Drives the measurement optimisation page: damping, specific gravity, echo selection, rates,
 * threshold, the background image and the echo-loss delay. User edits of the controls wired here
 * are reported through ReportBound, while the setters work with events off so that a filled value
 * is not reported back. The echo-loss delay is one parameter shown by two controls, a tick and a
 * spin box, and RefreshEchoLossSpin keeps the spin box in step with the tick. The image buttons
 * only forward to callbacks.
 */
#include "models/k400/TMeasureOptimalizeFrame_K400.h"

#include "devicewindows/NoValueControls.h"
#include "devicewindows/rules/DeviceWindowColors.h"
#include "models/k400/rules/K400WindowRules.h"

#include "ui_TMeasureOptimalizeFrame_K400.h"

#include <cmath>

TMeasureOptimalizeFrame_K400::TMeasureOptimalizeFrame_K400(QWidget* Parent)
    : TMeasureOptimalizeFrame(Parent)
    , FUi(std::make_unique<Ui::TMeasureOptimalizeFrame_K400>())
{
    FUi->setupUi(this);
    setObjectName(QStringLiteral("TMeasureOptimalizeFrame_K400"));
    RefreshBackgroundControls();

    connect(FUi->Damping_SpinEdit, &QSpinBox::valueChanged, this, [this](int Value) {
        // Values set by the program arrive with events disabled and are skipped, so neither the
        // stored number nor the report changes.
        if (GetEventChangeDisabled())
            return;
        FDampingTime = Value;
        ReportBound(FUi->Damping_SpinEdit, Value);
    });
    connect(FUi->SpecificGravity_SpinEdit, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        if (GetEventChangeDisabled())
            return;
        FSpecificGravity = static_cast<float>(Value);
        ReportBound(FUi->SpecificGravity_SpinEdit, Value);
    });
    connect(FUi->EchoLossDelayTimeValueSP, &QSpinBox::valueChanged, this, [this] { ReportEchoLoss(); });
    connect(FUi->EchoLossDelayTime_CheckBox, &QCheckBox::clicked, this, [this](bool Checked) {
        // Unticked, the delay is given (none) though the spin shows no number; ticked, it waits for one.
        if (!Checked)
            EndNoValue(FUi->EchoLossDelayTimeValueSP);
        // The spin box is enabled or disabled first, then the combined value of tick and seconds
        // is reported, so a click reports even when the seconds stay the same.
        RefreshEchoLossSpin();
        ReportEchoLoss();
    });
    // These three controls have their own handlers above that call ReportBound; they are
    // registered ahead of SetBindings.
    for (const QObject* control :
        { static_cast<QObject*>(FUi->Damping_SpinEdit), static_cast<QObject*>(FUi->SpecificGravity_SpinEdit),
            static_cast<QObject*>(FUi->EchoLossDelayTimeValueSP) })
        ReportsItself(control);
    SetDampingAndGravityControls(FUi->Damping_SpinEdit, FUi->SpecificGravity_SpinEdit);
    SetBindings(K400Bindings(TK400Frame::Optimisation));
    // The callback may be unset, and the click then does nothing.
    connect(FUi->SaveBkgImgButton, &QPushButton::clicked, this, [this] {
        if (OnSaveBackGroundEchoImg)
            OnSaveBackGroundEchoImg(this);
    });
    connect(FUi->ClearBkgImgButton, &QPushButton::clicked, this, [this] {
        if (OnClearBackGroundEchoImg)
            OnClearBackGroundEchoImg(this);
    });
}

TMeasureOptimalizeFrame_K400::~TMeasureOptimalizeFrame_K400() = default;

void TMeasureOptimalizeFrame_K400::CalcSystemTypeChanged(int Value)
{
    const QString unit = K400RateUnit(Value);
    FUi->ElevationRateUnitLabel->setText(unit);
    FUi->DescentRateUnitLabel->setText(unit);
}

void TMeasureOptimalizeFrame_K400::ShowSpecificGravity(float Value)
{
    SetSilently(FUi->SpecificGravity_SpinEdit, Value);
}

void TMeasureOptimalizeFrame_K400::ShowSpecificGravityUnit(const QString& Text)
{
    FUi->SpecificGravity_Label->setText(Text);
}

void TMeasureOptimalizeFrame_K400::ShowDampingTime(int Value)
{
    WithEventsOff([&] { FUi->Damping_SpinEdit->setValue(Value); });
}

int TMeasureOptimalizeFrame_K400::GetEchoSelection() const
{
    return FUi->EchoException_Combobox->currentIndex();
}

void TMeasureOptimalizeFrame_K400::SetEchoSelection(int Value)
{
    SetSilently(FUi->EchoException_Combobox, Value);
}

float TMeasureOptimalizeFrame_K400::GetLevelElevationRate() const
{
    return static_cast<float>(FUi->LevelElevationRate_SpinEdit->value());
}

void TMeasureOptimalizeFrame_K400::SetLevelElevationRate(float Value)
{
    SetSilently(FUi->LevelElevationRate_SpinEdit, Value);
}

float TMeasureOptimalizeFrame_K400::GetLevelDescentRate() const
{
    return static_cast<float>(FUi->LevelDescentRate_SpinEdit->value());
}

void TMeasureOptimalizeFrame_K400::SetLevelDescentRate(float Value)
{
    SetSilently(FUi->LevelDescentRate_SpinEdit, Value);
}

float TMeasureOptimalizeFrame_K400::GetThresholdValue() const
{
    return static_cast<float>(FUi->ThresholdValue_SpinEdit->value());
}

void TMeasureOptimalizeFrame_K400::SetThresholdValue(float Value)
{
    SetSilently(FUi->ThresholdValue_SpinEdit, Value);
}

int TMeasureOptimalizeFrame_K400::GetBackGroundUsedOn() const
{
    // A box in its third state counts as 0, the same as an unticked one.
    return FUi->UsingSavedBkGImg_CheckBox->checkState() == Qt::Checked ? 1 : 0;
}

void TMeasureOptimalizeFrame_K400::SetBackGroundUsedOn(int Value)
{
    // Only 1 ticks the box; 0 and other numbers clear it.
    WithEventsOff([&] { FUi->UsingSavedBkGImg_CheckBox->setChecked(Value == 1); });
    RefreshBackgroundControls();
}

void TMeasureOptimalizeFrame_K400::SetBackGroundSavePossible(bool Value)
{
    // This flag and FBackgroundPresent arrive separately, so each setter stores its own and
    // recomputes the controls from both.
    FBackgroundSavePossible = Value;
    RefreshBackgroundControls();
}

void TMeasureOptimalizeFrame_K400::SetBackGroundPresent(bool Value)
{
    FBackgroundPresent = Value;
    RefreshBackgroundControls();
}

void TMeasureOptimalizeFrame_K400::RefreshBackgroundControls()
{
    const TK400BackgroundControls c = K400BackgroundControlsFor(FBackgroundSavePossible, FBackgroundPresent);
    QLabel* state = FUi->BkgImageStateLabel;
    state->setText(c.StateText);
    QPalette palette = state->palette();
    palette.setColor(QPalette::Window, WinColorToQColor(c.StateColor));
    state->setPalette(palette);
    FUi->SaveBkgImgButton->setEnabled(c.SaveEnabled);
    FUi->ClearBkgImgButton->setEnabled(c.ClearEnabled);
}

int TMeasureOptimalizeFrame_K400::GetEchoLossDelayTime() const
{
    // Tick and seconds are folded into the one number the parameter carries.
    return K400EchoLossReportedValue(
        FUi->EchoLossDelayTime_CheckBox->checkState() == Qt::Checked, FUi->EchoLossDelayTimeValueSP->value());
}

void TMeasureOptimalizeFrame_K400::SetEchoLossDelayTime(int Value)
{
    // The reverse of GetEchoLossDelayTime: one number is split into tick and seconds. Without a
    // SpinValue the spin box keeps its earlier number; with one it is rounded, so 12.6 would show
    // as 13.
    const TK400EchoLossShown shown = K400EchoLossShownForValue(Value);
    WithEventsOff([&] {
        FUi->EchoLossDelayTime_CheckBox->setChecked(shown.Checked);
        if (shown.SpinValue)
            FUi->EchoLossDelayTimeValueSP->setValue(static_cast<int>(std::lround(*shown.SpinValue)));
    });
    // clicked answers only to the user, not to setChecked, so the spin box's enabled state has to
    // be refreshed by hand after a fill.
    RefreshEchoLossSpin();
}

bool TMeasureOptimalizeFrame_K400::GetEnabledEchoLossDelayTime() const
{
    return FUi->EchoLossDelayTime_CheckBox->isEnabled();
}

void TMeasureOptimalizeFrame_K400::SetEnabledEchoLossDelayTime(bool Value)
{
    FUi->EchoLossDelayTime_CheckBox->setEnabled(Value);
    RefreshEchoLossSpin();
}

void TMeasureOptimalizeFrame_K400::RefreshEchoLossSpin()
{
    FUi->EchoLossDelayTimeValueSP->setEnabled(K400EchoLossSpinEnabled(
        // A box in its third state (no delay read) is not ticked: the seconds wait for the tick.
        FUi->EchoLossDelayTime_CheckBox->isEnabled(), FUi->EchoLossDelayTime_CheckBox->checkState() == Qt::Checked));
}

void TMeasureOptimalizeFrame_K400::ReportEchoLoss()
{
    // Reported under the spin box's row even when the tick was what changed, since the delay's row
    // is bound to the spin box.
    ReportBound(FUi->EchoLossDelayTimeValueSP, GetEchoLossDelayTime());
}

void TMeasureOptimalizeFrame_K400::FillBound(const TFrameBinding& Row, double Value)
{
    // A delay that is not finite or reaches 1e9 in size becomes 0, because converting such a
    // double to int can be undefined; others lose their fraction, so 7.9 becomes 7. Rows not
    // handled here go to the base.
    if (IsRowOf(Row, FUi->UsingSavedBkGImg_CheckBox))
        SetBackGroundUsedOn(static_cast<int>(Value));
    else if (IsRowOf(Row, FUi->EchoLossDelayTimeValueSP))
        SetEchoLossDelayTime(std::isfinite(Value) && std::fabs(Value) < 1e9 ? static_cast<int>(Value) : 0);
    else
        TMeasureOptimalizeFrame::FillBound(Row, Value);
}

void TMeasureOptimalizeFrame_K400::MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason)
{
    // The base deals with the row's bound control; the check box is a second view of the same
    // parameter and has to be marked or cleared here.
    TMeasureOptimalizeFrame::MarkBoundNotRead(Row, Reason);
    if (!IsRowOf(Row, FUi->EchoLossDelayTimeValueSP))
        return;
    if (Reason.isEmpty())
        EndNoValue(FUi->EchoLossDelayTime_CheckBox);
    else
        WithEventsOff([&] { ShowNoValue(FUi->EchoLossDelayTime_CheckBox, Reason); });
    RefreshEchoLossSpin();
}
