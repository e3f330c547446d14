/*
 * Ties the controls of one chart axis to getters and setters and reports user edits through
 * OnChanged. The values live in the controls themselves. Spin boxes also signal when code changes
 * them, so the scale setters hold a TCounterGuard on FSetting, and Edited stays quiet until that
 * count is back at zero. Decimals and limits belong before values, since a spin box rounds and
 * clips what it is given.
 */
#include "devicewindows/TDiagramAxisSettingsFrame.h"
#include "ui_TDiagramAxisSettingsFrame.h"

#include "devicewindows/TChartColorBox.h"
#include "devicewindows/TCounterGuard.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>

namespace {

// The widest range a spin edit offers when its limit is not enforced.
constexpr double AxisFrameOpenLimit = 1e12;

} // namespace

TDiagramAxisSettingsFrame::TDiagramAxisSettingsFrame(QWidget* Parent)
    : QWidget(Parent)
{
    // setupUi makes the controls children of this frame; ui only holds pointers, so those needed
    // later are kept before it goes.
    Ui::TDiagramAxisSettingsFrame ui;
    ui.setupUi(this);
    FAxisColor = ui.AxisColorBox;
    FLabelFontColor = ui.LabelFontColorBox;
    FAutomatic = ui.AutomaticCheckBox;
    FScales = ui.ScalesGroupBox;
    FMinimumAuto = ui.MinimumAutoCheckBox;
    FMinimum = ui.MinimumSpinEdit;
    FMaximum = ui.MaximumSpinEdit;
    FMaximumAuto = ui.MaximumAutoCheckBox;
    FInverted = ui.InvertedCheckBox;
    for (QDoubleSpinBox* spin : { FMinimum, FMaximum }) {
        spin->setDecimals(FDecimalNum);
        spin->setRange(-AxisFrameOpenLimit, AxisFrameOpenLimit);
    }

    FAxisColor->OnChange = [this] { Edited(); };
    FLabelFontColor->OnChange = [this] { Edited(); };
    // clicked, unlike toggled, is not emitted by setChecked, so the box setters do not reach these
    // handlers.
    connect(FAutomatic, &QCheckBox::clicked, this, [this] { AutomaticClicked(); });
    connect(FMinimumAuto, &QCheckBox::clicked, this, [this] { AutoBoxClicked(); });
    connect(FMaximumAuto, &QCheckBox::clicked, this, [this] { AutoBoxClicked(); });
    connect(FMinimum, &QDoubleSpinBox::valueChanged, this, [this] { MinimumEdited(); });
    connect(FMaximum, &QDoubleSpinBox::valueChanged, this, [this] { Edited(); });
    connect(FInverted, &QCheckBox::clicked, this, [this] { Edited(); });
}

// The event carries a null sender, so a handler has to know its frame by other means.
void TDiagramAxisSettingsFrame::Edited()
{
    if (FSetting == 0 && OnChanged)
        OnChanged(nullptr);
}

void TDiagramAxisSettingsFrame::AutomaticClicked()
{
    if (FAutomatic->isChecked()) {
        // The guard ends with this block, before Edited, so the ticking of three boxes is reported
        // as one edit.
        TCounterGuard setting(FSetting);
        FMinimumAuto->setChecked(true);
        FMaximumAuto->setChecked(true);
    }
    Edited();
}

void TDiagramAxisSettingsFrame::CheckAutomaticWhenBothAuto()
{
    if (FMinimumAuto->isChecked() && FMaximumAuto->isChecked()) {
        TCounterGuard setting(FSetting);
        FAutomatic->setChecked(true);
    }
}

void TDiagramAxisSettingsFrame::AutoBoxClicked()
{
    if (FSetting == 0)
        CheckAutomaticWhenBothAuto();
    Edited();
}

void TDiagramAxisSettingsFrame::MinimumEdited()
{
    // Values, decimals and limits set from code can arrive here too; under the guard they must not
    // tick Automatic.
    if (FSetting == 0)
        CheckAutomaticWhenBothAuto();
    Edited();
}

// Values have to be set before this is switched off: the gated setters then return early, while
// getters, decimals and limits still work.
void TDiagramAxisSettingsFrame::SetEnabledScalesSettings(bool Value)
{
    FEnabledScalesSettings = Value;
    FAutomatic->setEnabled(Value);
    FScales->setEnabled(Value);
}

void TDiagramAxisSettingsFrame::SetVisibleScalesSettings(bool Value)
{
    FScales->setVisible(Value);
}

// Code can tick both limit boxes without Automatic, because their setters do not run
// CheckAutomaticWhenBothAuto; the pair therefore counts as automatic too.
bool TDiagramAxisSettingsFrame::GetScalesAutomatic() const
{
    return (FMinimumAuto->isChecked() && FMaximumAuto->isChecked()) || FAutomatic->isChecked();
}

void TDiagramAxisSettingsFrame::SetScalesAutomatic(bool Value)
{
    if (!ScaleSettersActive())
        return;
    TCounterGuard setting(FSetting);
    FAutomatic->setChecked(Value);
    // True ticks both limit boxes; false leaves them alone, so each keeps its own choice.
    if (FAutomatic->isChecked()) {
        FMinimumAuto->setChecked(Value);
        FMaximumAuto->setChecked(Value);
    }
}

bool TDiagramAxisSettingsFrame::GetScalesMinimumAuto() const
{
    return FMinimumAuto->isChecked();
}

void TDiagramAxisSettingsFrame::SetScalesMinimumAuto(bool Value)
{
    if (!ScaleSettersActive())
        return;
    TCounterGuard setting(FSetting);
    FMinimumAuto->setChecked(Value);
}

double TDiagramAxisSettingsFrame::GetScalesMinimumValue() const
{
    return FMinimum->value();
}

void TDiagramAxisSettingsFrame::SetScalesMinimumValue(double Value)
{
    if (!ScaleSettersActive())
        return;
    TCounterGuard setting(FSetting);
    // The spin box clips to its range and rounds to its decimals: with 3 decimals, 1.23449 is
    // stored as 1.234.
    FMinimum->setValue(Value);
}

bool TDiagramAxisSettingsFrame::GetScalesMaximumAuto() const
{
    return FMaximumAuto->isChecked();
}

void TDiagramAxisSettingsFrame::SetScalesMaximumAuto(bool Value)
{
    if (!ScaleSettersActive())
        return;
    TCounterGuard setting(FSetting);
    FMaximumAuto->setChecked(Value);
}

double TDiagramAxisSettingsFrame::GetScalesMaximumValue() const
{
    return FMaximum->value();
}

void TDiagramAxisSettingsFrame::SetScalesMaximumValue(double Value)
{
    if (!ScaleSettersActive())
        return;
    TCounterGuard setting(FSetting);
    FMaximum->setValue(Value);
}

// Lowering the decimals rounds the stored values for good: 1.238 becomes 1.24 at 2 decimals, and
// going back to 3 gives 1.240.
void TDiagramAxisSettingsFrame::SetScalesDecimalNum(uint8_t Value)
{
    TCounterGuard setting(FSetting);
    FDecimalNum = Value;
    FMinimum->setDecimals(Value);
    FMaximum->setDecimals(Value);
}

void TDiagramAxisSettingsFrame::SetScalesMinimumMinCheckMode(bool CheckOn, double MinVal)
{
    TCounterGuard setting(FSetting);
    // Qt raises the maximum if this passes it and clips the current value: 5 with a MinVal of 10
    // becomes 10, silently under the guard.
    FMinimum->setMinimum(CheckOn ? MinVal : -AxisFrameOpenLimit);
}

void TDiagramAxisSettingsFrame::SetScalesMinimumMaxCheckMode(bool CheckOn, double MaxVal)
{
    TCounterGuard setting(FSetting);
    FMinimum->setMaximum(CheckOn ? MaxVal : AxisFrameOpenLimit);
}

void TDiagramAxisSettingsFrame::SetScalesMaximumMinCheckMode(bool CheckOn, double MinVal)
{
    TCounterGuard setting(FSetting);
    FMaximum->setMinimum(CheckOn ? MinVal : -AxisFrameOpenLimit);
}

void TDiagramAxisSettingsFrame::SetScalesMaximumMaxCheckMode(bool CheckOn, double MaxVal)
{
    TCounterGuard setting(FSetting);
    FMaximum->setMaximum(CheckOn ? MaxVal : AxisFrameOpenLimit);
}

void TDiagramAxisSettingsFrame::SetEnabledScalesInvertedSettings(bool Value)
{
    FInverted->setEnabled(Value);
}

void TDiagramAxisSettingsFrame::SetVisibleScalesInvertedSettings(bool Value)
{
    FInverted->setVisible(Value);
}

bool TDiagramAxisSettingsFrame::GetScalesInverted() const
{
    return FInverted->isChecked();
}

// Gated by the scales switch, not by the box's own enabled state, so a disabled Inverted box can
// still be set here.
void TDiagramAxisSettingsFrame::SetScalesInverted(bool Value)
{
    if (!ScaleSettersActive())
        return;
    TCounterGuard setting(FSetting);
    FInverted->setChecked(Value);
}

TColor TDiagramAxisSettingsFrame::GetAxisColor() const
{
    return FAxisColor->GetColor();
}

void TDiagramAxisSettingsFrame::SetAxisColor(TColor Value)
{
    FAxisColor->SetColor(Value);
}

TColor TDiagramAxisSettingsFrame::GetLabelFontColor() const
{
    return FLabelFontColor->GetColor();
}

void TDiagramAxisSettingsFrame::SetLabelFontColor(TColor Value)
{
    FLabelFontColor->SetColor(Value);
}
