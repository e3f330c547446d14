/*
 * Binds two combo boxes to parameter values by the value of a line instead of its position.
 * FillBound turns a parameter value into a line, and the activated handler turns the picked line
 * back into a value for ReportBound. The compensation group starts hidden and is switched from
 * outside.
 */
#include "models/hz800/THZ800TemperatureFrame.h"
#include "ui_THZ800TemperaturePage.h"

#include "controls/TMyCustomComboBox.h"
#include "models/hz800/rules/HZ800Parameters.h"

namespace {

using namespace HZ800Param;

constexpr TFrameBinding TemperatureBindings[] = {
    { "TempSensorUnitCodeCBox", TemperatureUnit, WholeValue, TBindingKind::Choice },
    { "TempCompModeComboBox", UnitCode, TensDigit, TBindingKind::Choice },
};

} // namespace

THZ800TemperatureFrame::THZ800TemperatureFrame(QWidget* Parent)
    : TPageFrameBase(Parent)
    , FUi(std::make_unique<Ui::THZ800TemperaturePage>())
{
    FUi->setupUi(this);
    for (TMyComboBox* combo : { FUi->TempSensorUnitCodeCBox, FUi->TempCompModeComboBox }) {
        // Set before any value is looked up, since ValueOfIndex and IndexOfValue work on the
        // values in the lines. The activated signal comes only from the user's choice, not from
        // setCurrentIndex.
        combo->SetCaptionValueMode(true);
        // A line stands for its value, not its place.
        connect(combo, &QComboBox::activated, this,
            [this, combo](int Index) { ReportBound(combo, combo->ValueOfIndex(Index)); });
        ReportsItself(combo);
    }
    FUi->TempCompModeGroupBox->setVisible(false);
    SetBindings(TemperatureBindings);
}

THZ800TemperatureFrame::~THZ800TemperatureFrame() = default;

void THZ800TemperatureFrame::FillBound(const TFrameBinding& Row, double Value)
{
    auto* combo = findChild<TMyComboBox*>(QLatin1StringView(Row.ObjectName));
    if (!combo)
        return;
    // Events are off so that filling does not count as an edit. A value of 33 selects the line
    // with value 33, wherever it stands in the list.
    WithEventsOff([&] { combo->setCurrentIndex(combo->IndexOfValue(static_cast<int32_t>(Value))); });
}

bool THZ800TemperatureFrame::GetCompensationShown() const
{
    return !FUi->TempCompModeGroupBox->isHidden();
}

void THZ800TemperatureFrame::SetCompensationShown(bool Value)
{
    FUi->TempCompModeGroupBox->setVisible(Value);
}
