/*
 * Holds one bound number field, its unit label and a write button inside a group box that can be
 * hidden as a whole. The binding table ties the field to its parameter, while the unit text is set
 * separately through SetUnitText. A press of the button only emits WriteRequested; the frame sends
 * nothing itself.
 */
#include "models/hz800/THZ800DensityFrame.h"
#include "ui_THZ800DensityGroup.h"

#include "models/hz800/rules/HZ800Parameters.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace {

constexpr TFrameBinding DensityBindings[] = {
    { "DensityValueSPE", HZ800Param::Density, HZ800Param::WholeValue, TBindingKind::Number },
};

} // namespace

THZ800DensityFrame::THZ800DensityFrame(QWidget* Parent)
    : TPageFrameBase(Parent)
    , FGroup(new QGroupBox(this))
    , FUi(std::make_unique<Ui::THZ800DensityGroup>())
{
    setObjectName(QStringLiteral("THZ800DensityFrame"));
    FUi->setupUi(FGroup);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FGroup);
    connect(FUi->DensityWriteButton, &QPushButton::clicked, this, &THZ800DensityFrame::WriteRequested);
    SetBindings(DensityBindings);
    // Starts hidden; the group stays so until SetDensityShown(true) is called.
    SetDensityShown(false);
}

THZ800DensityFrame::~THZ800DensityFrame() = default;

void THZ800DensityFrame::SetUnitText(const QString& Unit)
{
    FUi->DensityUnitLabel->setText(Unit);
}

bool THZ800DensityFrame::GetDensityShown() const
{
    // isHidden tells whether the group was hidden explicitly, so the answer also holds while the
    // page around it is not on screen, when isVisible would be false.
    return !FGroup->isHidden();
}

void THZ800DensityFrame::SetDensityShown(bool Value)
{
    // The group itself hides, so that its controls read as hidden; the frame around it gives up its room.
    FGroup->setVisible(Value);
    setVisible(Value);
}
