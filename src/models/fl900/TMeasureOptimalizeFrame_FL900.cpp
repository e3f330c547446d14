/*
 * Connects two spin boxes with the damping and gravity values the base frame keeps. A user's edit
 * goes into the base field and is then reported through the widget's binding, while the Show
 * overrides carry values the other way, from the base into the widgets. setupUi() has to run
 * first, because the later constructor steps use the widgets it creates.
 */
#include "models/fl900/TMeasureOptimalizeFrame_FL900.h"
#include "ui_TMeasureOptimalizeFrame_FL900.h"

namespace {

constexpr TFrameBinding OptimalizeBindings[] = {
    { "DampingTime_SpinEdit", 20, 0, TBindingKind::Whole },
    { "SpecificGravity_SpinEdit", 32, 0, TBindingKind::Number },
};

} // namespace

TMeasureOptimalizeFrame_FL900::TMeasureOptimalizeFrame_FL900(QWidget* Parent)
    : TMeasureOptimalizeFrame(Parent)
    , ui(std::make_unique<Ui::TMeasureOptimalizeFrame_FL900>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TMeasureOptimalizeFrame_FL900"));
    connect(ui->DampingTime_SpinEdit, &QSpinBox::valueChanged, this, [this](int Value) {
        // setValue() in the Show methods emits valueChanged too, so with event changes disabled a
        // value put in by code is neither stored nor reported as an edit.
        if (GetEventChangeDisabled())
            return;
        FDampingTime = Value;
        ReportBound(ui->DampingTime_SpinEdit, Value);
    });
    connect(ui->SpecificGravity_SpinEdit, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        if (GetEventChangeDisabled())
            return;
        FSpecificGravity = static_cast<float>(Value);
        ReportBound(ui->SpecificGravity_SpinEdit, Value);
    });
    ReportsItself(ui->DampingTime_SpinEdit);
    ReportsItself(ui->SpecificGravity_SpinEdit);
    SetDampingAndGravityControls(ui->DampingTime_SpinEdit, ui->SpecificGravity_SpinEdit);
    SetBindings(OptimalizeBindings);
}

TMeasureOptimalizeFrame_FL900::~TMeasureOptimalizeFrame_FL900() = default;

void TMeasureOptimalizeFrame_FL900::ShowSpecificGravity(float Value)
{
    ui->SpecificGravity_SpinEdit->setValue(Value);
}

void TMeasureOptimalizeFrame_FL900::ShowSpecificGravityUnit(const QString& Text)
{
    ui->SpecificGravityUnitLabel->setText(Text);
}

void TMeasureOptimalizeFrame_FL900::ShowDampingTime(int Seconds)
{
    ui->DampingTime_SpinEdit->setValue(Seconds);
}
