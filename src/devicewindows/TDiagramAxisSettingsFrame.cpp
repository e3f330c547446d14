#include "devicewindows/TDiagramAxisSettingsFrame.h"

#include "devicewindows/TChartColorBox.h"
#include "devicewindows/TCounterGuard.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The widest range a spin edit offers when its limit is not enforced.
constexpr double AxisFrameOpenLimit = 1e12;

} // namespace

TDiagramAxisSettingsFrame::TDiagramAxisSettingsFrame(QWidget* Parent)
    : QWidget(Parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 4);
    auto* colours = new QGroupBox(tr("Colour"), this);
    auto* colourForm = new QFormLayout(colours);
    FAxisColor = new TChartColorBox(colours);
    FAxisColor->setObjectName(QStringLiteral("AxisColorBox"));
    FLabelFontColor = new TChartColorBox(colours);
    FLabelFontColor->setObjectName(QStringLiteral("LabelFontColorBox"));
    colourForm->addRow(tr("Axis Colour:"), FAxisColor);
    colourForm->addRow(tr("Label Font Colour:"), FLabelFontColor);
    layout->addWidget(colours);

    FAutomatic = new QCheckBox(tr("Automatic"), this);
    FAutomatic->setObjectName(QStringLiteral("AutomaticCheckBox"));
    FScales = new QGroupBox(tr("Scales"), this);
    FScales->setObjectName(QStringLiteral("ScalesGroupBox"));
    auto* scales = new QVBoxLayout(FScales);
    scales->addWidget(FAutomatic);
    auto* row = new QHBoxLayout;
    auto* minimum = new QGroupBox(tr("Minimum"), FScales);
    auto* minimumLayout = new QHBoxLayout(minimum);
    FMinimumAuto = new QCheckBox(tr("Auto"), minimum);
    FMinimumAuto->setObjectName(QStringLiteral("MinimumAutoCheckBox"));
    FMinimum = new QDoubleSpinBox(minimum);
    FMinimum->setObjectName(QStringLiteral("MinimumSpinEdit"));
    minimumLayout->addWidget(FMinimumAuto);
    minimumLayout->addWidget(FMinimum, 1);
    auto* maximum = new QGroupBox(tr("Maximum"), FScales);
    auto* maximumLayout = new QHBoxLayout(maximum);
    FMaximum = new QDoubleSpinBox(maximum);
    FMaximum->setObjectName(QStringLiteral("MaximumSpinEdit"));
    FMaximumAuto = new QCheckBox(tr("Auto"), maximum);
    FMaximumAuto->setObjectName(QStringLiteral("MaximumAutoCheckBox"));
    maximumLayout->addWidget(FMaximum, 1);
    maximumLayout->addWidget(FMaximumAuto);
    row->addWidget(minimum);
    row->addWidget(maximum);
    scales->addLayout(row);
    FInverted = new QCheckBox(tr("Inverted"), FScales);
    FInverted->setObjectName(QStringLiteral("InvertedCheckBox"));
    FInverted->setVisible(false);
    scales->addWidget(FInverted);
    layout->addWidget(FScales);
    layout->addStretch(1);
    for (QDoubleSpinBox* spin : { FMinimum, FMaximum }) {
        spin->setDecimals(FDecimalNum);
        spin->setRange(-AxisFrameOpenLimit, AxisFrameOpenLimit);
    }

    FAxisColor->OnChange = [this] { Edited(); };
    FLabelFontColor->OnChange = [this] { Edited(); };
    connect(FAutomatic, &QCheckBox::clicked, this, [this] { AutomaticClicked(); });
    connect(FMinimumAuto, &QCheckBox::clicked, this, [this] { AutoBoxClicked(); });
    connect(FMaximumAuto, &QCheckBox::clicked, this, [this] { AutoBoxClicked(); });
    connect(FMinimum, &QDoubleSpinBox::valueChanged, this, [this] { MinimumEdited(); });
    connect(FMaximum, &QDoubleSpinBox::valueChanged, this, [this] { Edited(); });
    connect(FInverted, &QCheckBox::clicked, this, [this] { Edited(); });
}

void TDiagramAxisSettingsFrame::Edited()
{
    if (FSetting == 0 && OnChanged)
        OnChanged(nullptr);
}

void TDiagramAxisSettingsFrame::AutomaticClicked()
{
    if (FAutomatic->isChecked()) {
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
    if (FSetting == 0)
        CheckAutomaticWhenBothAuto();
    Edited();
}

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
