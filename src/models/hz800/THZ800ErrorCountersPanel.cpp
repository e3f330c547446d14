/*
 * Displays a fixed set of counters in read-only order of arrival: the constructor lists the fields
 * once, and ShowCounters writes counter i into field i. The refresh button only emits a signal,
 * and new numbers come in through ShowCounters.
 */
#include "models/hz800/THZ800ErrorCountersPanel.h"

#include "ui_THZ800ErrorCountersPanel.h"

THZ800ErrorCountersPanel::THZ800ErrorCountersPanel(QWidget* Parent)
    : QGroupBox(Parent)
    , ui(std::make_unique<Ui::THZ800ErrorCountersPanel>())
{
    ui->setupUi(this);
    // The order here is the order of the counters, so swapping two fields swaps their meaning. The
    // list must have CounterCount entries: a shorter one still compiles, but leaves null pointers
    // at the end that ShowCounters would use.
    FFields = { ui->F0ErrorCounter_Value, ui->F1ErrorCounter_Value, ui->U0ErrorCounter_Value, ui->U1ErrorCounter_Value,
        ui->F0toF1Counter_Value, ui->F1toF0Counter_Value, ui->U0toU1Counter_Value, ui->U1toU0Counter_Value,
        ui->F0_F1_FailCounter_Value, ui->U0_U1_FailCounter_Value, ui->F0_F1_NotEqCounter_Value,
        ui->U0_U1_NotEqCounter_Value, ui->F0toUserCounter_Value, ui->ErrorCntPrevCmdPA_6_Value,
        ui->ErrorCntPrevCmdPA_6_InTime_Value, ui->ErrorCntPrevCmdNoPA_6_Value, ui->ErrorCntPrevCmdPA_130_Value,
        ui->ErrorCntPrevCmdPA_130_In_Time_Value, ui->ErrorCntPrevCmdNoPA_130_Value, ui->HART_PA_always_0_Value,
        ui->ErrorCntSaveU_PA_Value };
    connect(ui->ErrorCountersRefreshButton, &QPushButton::clicked, this, &THZ800ErrorCountersPanel::RefreshRequested);
}

THZ800ErrorCountersPanel::~THZ800ErrorCountersPanel() = default;

void THZ800ErrorCountersPanel::ShowCounters(const std::array<uint16_t, CounterCount>& Counters)
{
    for (size_t i = 0; i < FFields.size(); ++i)
        FFields.at(i)->setText(QString::number(Counters.at(i)));
}

QLineEdit* THZ800ErrorCountersPanel::CounterField(int Index) const
{
    // An index outside 0 to 20 gives nullptr, so callers have to check the result.
    return Index >= 0 && Index < CounterCount ? FFields.at(static_cast<size_t>(Index)) : nullptr;
}

QPushButton* THZ800ErrorCountersPanel::RefreshButton() const
{
    return ui->ErrorCountersRefreshButton;
}
