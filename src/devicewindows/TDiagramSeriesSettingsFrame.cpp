#include "devicewindows/TDiagramSeriesSettingsFrame.h"

#include "devicewindows/TChartColorBox.h"
#include "devicewindows/TCounterGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TDiagramSeriesSettingsFrame::TDiagramSeriesSettingsFrame(QWidget* Parent)
    : QWidget(Parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 4);
    FFormat = new QGroupBox(tr("Format"), this);
    auto* format = new QGridLayout(FFormat);
    FColor = new TChartColorBox(FFormat);
    FColor->setObjectName(QStringLiteral("SeriesColorBox"));
    FWidth = new QSpinBox(FFormat);
    FWidth->setObjectName(QStringLiteral("SeriesWidthSpinEdit"));
    FWidth->setRange(1, 15);
    FWidth->setMinimumWidth(60);
    format->addWidget(new QLabel(tr("Series Colour:"), FFormat), 0, 0);
    format->addWidget(FColor, 0, 1);
    format->addWidget(new QLabel(tr("Series Width:"), FFormat), 0, 2);
    format->addWidget(FWidth, 0, 3);
    FPatternTypeLabel = new QLabel(tr("Pattern type:"), FFormat);
    FPatternType = new QComboBox(FFormat);
    FPatternType->setObjectName(QStringLiteral("PatternTypeComboBox"));
    FPatternType->addItems({ tr("Solid"), tr("Clear"), tr("Horizontal"), tr("Vertical"), tr("FDiagonal"),
        tr("BDiagonal"), tr("Cross"), tr("DiagCross") });
    FPatternColorLabel = new QLabel(tr("Pattern Colour:"), FFormat);
    FPatternColor = new TChartColorBox(FFormat);
    FPatternColor->setObjectName(QStringLiteral("PatternColorBox"));
    FTransparencyLabel = new QLabel(tr("Transparency:"), FFormat);
    FTransparency = new QSpinBox(FFormat);
    FTransparency->setObjectName(QStringLiteral("TransparencySpinEdit"));
    FTransparency->setRange(0, 100);
    format->addWidget(FPatternTypeLabel, 1, 0);
    format->addWidget(FPatternType, 1, 1);
    format->addWidget(FPatternColorLabel, 2, 0);
    format->addWidget(FPatternColor, 2, 1);
    format->addWidget(FTransparencyLabel, 2, 2);
    format->addWidget(FTransparency, 2, 3);
    format->setColumnStretch(1, 1);
    layout->addWidget(FFormat);

    auto* marks = new QGroupBox(tr("Marks"), this);
    auto* marksLayout = new QVBoxLayout(marks);
    FMarks = new QCheckBox(tr("Marks On"), marks);
    FMarks->setObjectName(QStringLiteral("MarksOnCheckBox"));
    marksLayout->addWidget(FMarks);
    layout->addWidget(marks);

    FPoints = new QGroupBox(tr("Points"), this);
    FPoints->setObjectName(QStringLiteral("PointsGroupBox"));
    auto* points = new QGridLayout(FPoints);
    FPointsOn = new QCheckBox(tr("Points Visible"), FPoints);
    FPointsOn->setObjectName(QStringLiteral("PointsVisibleCheckBox"));
    FPointSize = new QSpinBox(FPoints);
    FPointSize->setObjectName(QStringLiteral("PointSizeSpinEdit"));
    FPointSize->setRange(4, 25);
    points->addWidget(FPointsOn, 0, 0);
    points->addWidget(new QLabel(tr("Point Size:"), FPoints), 0, 1);
    points->addWidget(FPointSize, 0, 2);
    points->setColumnStretch(0, 1);
    layout->addWidget(FPoints);
    layout->addStretch(1);

    LoadDefault();
    SetSeriesPatternTypeVisible(false);

    FColor->OnChange = [this] { Edited(TSeriesChangedType::cSColor); };
    connect(FWidth, &QSpinBox::valueChanged, this, [this] { Edited(TSeriesChangedType::cSWidth); });
    connect(FMarks, &QCheckBox::toggled, this, [this] { Edited(TSeriesChangedType::cSMarks); });
    connect(FPointsOn, &QCheckBox::toggled, this, [this](bool On) {
        FPointSize->setEnabled(On);
        Edited(TSeriesChangedType::cSPoints);
    });
    connect(FPointSize, &QSpinBox::valueChanged, this, [this] { Edited(TSeriesChangedType::cSPoints); });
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
    for (QWidget* widget : std::initializer_list<QWidget*> {
             FPatternTypeLabel, FPatternType, FPatternColorLabel, FPatternColor, FTransparencyLabel, FTransparency })
        widget->setHidden(!Value);
}

int TDiagramSeriesSettingsFrame::GetSeriesPatternType() const
{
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
