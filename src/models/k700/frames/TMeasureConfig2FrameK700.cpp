/*
 * Builds a page of two combos, digits A and C of parameter 30, from one row table: the constructor
 * lays the rows out from it and Rows hands it to the base class, whose Bind connects them to the
 * holder.
 */
#include "models/k700/frames/TMeasureConfig2FrameK700.h"

#include "controls/MyPHControlsForDTM.h"

#include "ui_TMeasureConfig2FrameK700.h"

namespace {

using D = TParamDigitSType;

constexpr TK700BoundRow MeasureConfig2Rows[] = {
    { "TertiaryValueComboBox", 30, D::pdst_DigitA, QT_TRANSLATE_NOOP("K700Frames", "Tertiary value source (TV):") },
    { "QuaternaryValueComboBox", 30, D::pdst_DigitC, QT_TRANSLATE_NOOP("K700Frames", "Quaternary value source (QV):") },
};

} // namespace

TMeasureConfig2FrameK700::TMeasureConfig2FrameK700(QWidget* Parent)
    : TK700ParamFrame(Parent)
    , FUi(std::make_unique<Ui::TMeasureConfig2FrameK700>())
{
    FUi->setupUi(this);
    SetUpK700Rows(this, MeasureConfig2Rows, 0, 180);
}

TMeasureConfig2FrameK700::~TMeasureConfig2FrameK700() = default;

std::span<const TK700BoundRow> TMeasureConfig2FrameK700::Rows() const
{
    return MeasureConfig2Rows;
}

void TMeasureConfig2FrameK700::ApplyK700WindowOptions()
{
    // True takes the row off the page as well as out of editing; the flow units row of the
    // measurement configuration page passes false and is only disabled.
    KeepK700RowOff(FUi->TertiaryValueComboBox, true);
    KeepK700RowOff(FUi->QuaternaryValueComboBox, true);
}
