#include "models/dj600/TOutputsFrame_DVDJ.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

constexpr int FixOutputCurrentParam = 8;

} // namespace

TOutputsFrame_DVDJ::TOutputsFrame_DVDJ(QWidget* Parent)
    : TOutputsFrame_Dx600(Parent)
{
    setObjectName(QStringLiteral("TOutputsFrame_DVDJ"));
    auto* current = findChild<QGroupBox*>(QStringLiteral("CurrentOutputGroupBox"));
    auto* grid = qobject_cast<QGridLayout*>(current->layout());
    RogzitettKimenetiAram_SpinEdit = NewFloatEdit("RogzitettKimenetiAram_SpinEdit", 3, current);
    auto* caption = new QLabel(tr("&Fix output current:"), current);
    caption->setObjectName(QStringLiteral("FixOutputCurrentLabel"));
    caption->setBuddy(RogzitettKimenetiAram_SpinEdit);
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(RogzitettKimenetiAram_SpinEdit, row, 1);
    grid->addWidget(NewLabel("FixOutputCurrentUnitLabel", QStringLiteral("mA"), current), row, 2);
    // The whole value of P08.
    ReportFloatEdit(RogzitettKimenetiAram_SpinEdit, FixOutputCurrentParam);
}

float TOutputsFrame_DVDJ::GetFixOutputCurrent() const
{
    return static_cast<float>(RogzitettKimenetiAram_SpinEdit->value());
}

void TOutputsFrame_DVDJ::SetFixOutputCurrent(float Value)
{
    WithEventsOff([&] { RogzitettKimenetiAram_SpinEdit->setValue(Value); });
}
