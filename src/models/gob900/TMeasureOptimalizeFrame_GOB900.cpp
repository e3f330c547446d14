/*
 * Offers the damping time as parameter 20 and reports the user's changes to it. The edit has its
 * own change handler, which stores the value before reporting it, while values set from code are
 * written with events off.
 */
#include "models/gob900/TMeasureOptimalizeFrame_GOB900.h"

#include "ui_TMeasureOptimalizeFrame_GOB900.h"

namespace {

constexpr TFrameBinding OptimalizeBindings[] = {
    { "DampingTime_SpinEdit", 20, 0, TBindingKind::Whole },
};

} // namespace

TMeasureOptimalizeFrame_GOB900::TMeasureOptimalizeFrame_GOB900(QWidget* Parent)
    : TMeasureOptimalizeFrame(Parent)
    , ui(std::make_unique<Ui::TMeasureOptimalizeFrame_GOB900>())
{
    ui->setupUi(this);
    // Qt emits valueChanged for changes made by code too, hence the test that drops them while
    // events are disabled.
    connect(ui->DampingTime_SpinEdit, &QSpinBox::valueChanged, this, [this](int Value) {
        if (GetEventChangeDisabled())
            return;
        FDampingTime = Value;
        ReportBound(ui->DampingTime_SpinEdit, Value);
    });
    // Called before SetBindings, since the handler above already reports this edit.
    ReportsItself(ui->DampingTime_SpinEdit);
    // The null pointer stands for the missing gravity control.
    SetDampingAndGravityControls(ui->DampingTime_SpinEdit, nullptr);
    SetBindings(OptimalizeBindings);
}

TMeasureOptimalizeFrame_GOB900::~TMeasureOptimalizeFrame_GOB900() = default;

void TMeasureOptimalizeFrame_GOB900::ShowDampingTime(int Value)
{
    WithEventsOff([&] { ui->DampingTime_SpinEdit->setValue(Value); });
}
