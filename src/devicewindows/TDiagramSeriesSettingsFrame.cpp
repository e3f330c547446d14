/*
 * Holds the format controls of one series and tells a listener which kind of setting the user
 * changed. Signals pass through Edited, which drops them while FSetting is above zero; toggled,
 * valueChanged and currentIndexChanged also fire on changes from code, so the setters of those
 * controls raise FSetting first. Colour setters go straight to the colour box. Getters read the
 * controls, so a number clipped by a spin box comes back clipped.
 */
#include "devicewindows/TDiagramSeriesSettingsFrame.h"
#include "ui_TDiagramSeriesSettingsFrame.h"

#include "devicewindows/TChartColorBox.h"
#include "devicewindows/TCounterGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

TDiagramSeriesSettingsFrame::TDiagramSeriesSettingsFrame(QWidget* Parent)
    : QWidget(Parent)
{
    Ui::TDiagramSeriesSettingsFrame ui;
    ui.setupUi(this);
    FFormat = ui.FormatGroupBox;
    FColor = ui.SeriesColorBox;
    FWidth = ui.SeriesWidthSpinEdit;
    FPatternTypeLabel = ui.PatternTypeLabel;
    FPatternType = ui.PatternTypeComboBox;
    FPatternColorLabel = ui.PatternColorLabel;
    FPatternColor = ui.PatternColorBox;
    FTransparencyLabel = ui.TransparencyLabel;
    FTransparency = ui.TransparencySpinEdit;
    FMarks = ui.MarksOnCheckBox;
    FPoints = ui.PointsGroupBox;
    FPointsOn = ui.PointsVisibleCheckBox;
    FPointSize = ui.PointSizeSpinEdit;

    // Defaults and visibility are set before the signals are connected, so building the frame runs
    // none of the handlers below.
    LoadDefault();
    SetSeriesPatternTypeVisible(false);

    FColor->OnChange = [this] { Edited(TSeriesChangedType::cSColor); };
    connect(FWidth, &QSpinBox::valueChanged, this, [this] { Edited(TSeriesChangedType::cSWidth); });
    connect(FMarks, &QCheckBox::toggled, this, [this] { Edited(TSeriesChangedType::cSMarks); });
    // The size box is switched first, so a listener already finds it in its new state.
    connect(FPointsOn, &QCheckBox::toggled, this, [this](bool On) {
        FPointSize->setEnabled(On);
        Edited(TSeriesChangedType::cSPoints);
    });
    connect(FPointSize, &QSpinBox::valueChanged, this, [this] { Edited(TSeriesChangedType::cSPoints); });
    // Pattern type, colour and transparency share cSPattern, so a listener has to read all three
    // again.
    connect(FPatternType, &QComboBox::currentIndexChanged, this, [this] { Edited(TSeriesChangedType::cSPattern); });
    FPatternColor->OnChange = [this] { Edited(TSeriesChangedType::cSPattern); };
    connect(FTransparency, &QSpinBox::valueChanged, this, [this] { Edited(TSeriesChangedType::cSPattern); });
}

void TDiagramSeriesSettingsFrame::Edited(TSeriesChangedType Type)
{
    if (FSetting == 0 && OnChanged)
        OnChanged(this, Type);
}

TColor TDiagramSeriesSettingsFrame::GetSeriesColor() const
{
    return FColor->GetColor();
}

void TDiagramSeriesSettingsFrame::SetSeriesColor(TColor Value)
{
    FColor->SetColor(Value);
}

void TDiagramSeriesSettingsFrame::SetSeriesColorChangedEnabled(bool Value)
{
    FColor->setEnabled(Value);
}

int TDiagramSeriesSettingsFrame::GetSeriesWidth() const
{
    return FWidth->value();
}

void TDiagramSeriesSettingsFrame::SetSeriesWidth(int Value)
{
    TCounterGuard setting(FSetting);
    FWidth->setValue(Value);
}

bool TDiagramSeriesSettingsFrame::GetSeriesMarkOn() const
{
    return FMarks->isChecked();
}

void TDiagramSeriesSettingsFrame::SetSeriesMarkOn(bool Value)
{
    TCounterGuard setting(FSetting);
    FMarks->setChecked(Value);
}

bool TDiagramSeriesSettingsFrame::GetSeriesPointsVisible() const
{
    // isHidden tells the group's own setting; isVisible would be false as long as the page or
    // dialog around it is not shown.
    return !FPoints->isHidden();
}

void TDiagramSeriesSettingsFrame::SetSeriesPointsVisible(bool Value)
{
    FPoints->setHidden(!Value);
}

bool TDiagramSeriesSettingsFrame::GetSeriesPointsOn() const
{
    return FPointsOn->isChecked();
}

void TDiagramSeriesSettingsFrame::SetSeriesPointsOn(bool Value)
{
    TCounterGuard setting(FSetting);
    FPointsOn->setChecked(Value);
    // Needed besides the toggled handler, which does not run when the state stays the same or
    // before the constructor has connected it.
    FPointSize->setEnabled(Value);
}

int TDiagramSeriesSettingsFrame::GetSeriesPointsSize() const
{
    return FPointSize->value();
}

void TDiagramSeriesSettingsFrame::SetSeriesPointsSize(int Value)
{
    TCounterGuard setting(FSetting);
    FPointSize->setValue(Value);
}

void TDiagramSeriesSettingsFrame::SetSeriesPatternTypeVisible(bool Value)
{
    FPatternVisible = Value;
    // The list type is spelled out because the pointers are of different classes and no common
    // type would be deduced.
    for (QWidget* widget : std::initializer_list<QWidget*> {
             FPatternTypeLabel, FPatternType, FPatternColorLabel, FPatternColor, FTransparencyLabel, FTransparency })
        widget->setHidden(!Value);
}

int TDiagramSeriesSettingsFrame::GetSeriesPatternType() const
{
    // This is the position in the combo box, and -1 when nothing is selected.
    return FPatternType->currentIndex();
}

void TDiagramSeriesSettingsFrame::SetSeriesPatternType(int Value)
{
    TCounterGuard setting(FSetting);
    FPatternType->setCurrentIndex(Value);
}

TColor TDiagramSeriesSettingsFrame::GetSeriesPatternColor() const
{
    return FPatternColor->GetColor();
}

void TDiagramSeriesSettingsFrame::SetSeriesPatternColor(TColor Value)
{
    FPatternColor->SetColor(Value);
}

int TDiagramSeriesSettingsFrame::GetSeriesPatternTransparancy() const
{
    return FTransparency->value();
}

void TDiagramSeriesSettingsFrame::SetSeriesPatternTransparancy(int Value)
{
    TCounterGuard setting(FSetting);
    FTransparency->setValue(Value);
}

void TDiagramSeriesSettingsFrame::LoadDefault()
{
    // Most setters below take the guard again; a count copes with that, going 1, 2, 1, where a
    // plain flag would be cleared by the first of them. The outer guard also covers the two colour
    // setters, which take none.
    TCounterGuard setting(FSetting);
    SetSeriesColor(clRed);
    SetSeriesWidth(1);
    SetSeriesMarkOn(false);
    SetSeriesPointsOn(true);
    SetSeriesPointsSize(4);
    SetSeriesPatternType(0);
    SetSeriesPatternColor(clSilver);
    SetSeriesPatternTransparancy(0);
}
