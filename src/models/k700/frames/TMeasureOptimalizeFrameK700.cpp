/*
 * Builds a page of five number fields and three combos from a single row table, which the
 * constructor lays out and the base class reads through Rows when it binds the holder or lists the
 * bindings.
 */
#include "models/k700/frames/TMeasureOptimalizeFrameK700.h"

#include "controls/MyPHControlsForDTM.h"

#include "ui_TMeasureOptimalizeFrameK700.h"

namespace {

using D = TParamDigitSType;

// The number rows take a whole parameter (pdst_NotSegmented), the combo rows only the digits given
// to their slot. Error delay and echo loss handling are two slots, B and A, of the same parameter
// 28.
constexpr TK700BoundRow MeasureOptimalizeRows[] = {
    { "EmptyingSpeedSpinEdit", 27, D::pdst_NotSegmented,
        QT_TRANSLATE_NOOP("K700Frames", "Level descent rate (emptying speed):") },
    { "FillingSpeedSpinEdit", 26, D::pdst_NotSegmented,
        QT_TRANSLATE_NOOP("K700Frames", "Level elevation rate (filling speed):") },
    { "DampingTimeSpinEdit", 20, D::pdst_NotSegmented, QT_TRANSLATE_NOOP("K700Frames", "Damping time:") },
    { "ThresholdOffsetSpinEdit", 34, D::pdst_NotSegmented, QT_TRANSLATE_NOOP("K700Frames", "Threshold offset:") },
    { "SpecificGravitySpinEdit", 32, D::pdst_NotSegmented, QT_TRANSLATE_NOOP("K700Frames", "Specific gravity:") },
    { "EchoSelectionComboBox", 25, D::pdst_DigitA,
        QT_TRANSLATE_NOOP("K700Frames", "Selection of Echo within the measuring window:") },
    { "ErrorDelayComboBox", 28, D::pdst_DigitB, QT_TRANSLATE_NOOP("K700Frames", "Error delay:") },
    { "EchoLossHandlingComboBox", 28, D::pdst_DigitA, QT_TRANSLATE_NOOP("K700Frames", "Echo loss handling:") },
};

} // namespace

TMeasureOptimalizeFrameK700::TMeasureOptimalizeFrameK700(QWidget* Parent)
    : TK700ParamFrame(Parent)
    , FUi(std::make_unique<Ui::TMeasureOptimalizeFrameK700>())
{
    // Creates the controls that the table refers to by name, so it has to run before
    // SetUpK700Rows.
    FUi->setupUi(this);
    SetUpK700Rows(this, MeasureOptimalizeRows, 0, 180);
}

TMeasureOptimalizeFrameK700::~TMeasureOptimalizeFrameK700() = default;

std::span<const TK700BoundRow> TMeasureOptimalizeFrameK700::Rows() const
{
    return MeasureOptimalizeRows;
}
