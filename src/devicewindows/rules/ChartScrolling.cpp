/*
 * Converts between a chart's visible X range and a scroll bar position in percent of the charted
 * span, and turns key presses into chart commands. The two conversions undo each other up to
 * rounding to whole percents. No state is kept, so the caller supplies the axis limits each time.
 */
#include "devicewindows/rules/ChartScrolling.h"

#include <cmath>

TChartScrollBarState ChartScrollBarState(
    bool AxisAutomatic, bool HasPoints, double AxisMinimum, double MinX, double MaxX)
{
    TChartScrollBarState state;
    if (AxisAutomatic || !HasPoints)
        return state;
    state.Enabled = true;
    const double span = MaxX - MinX;
    // A single X value gives span 0; the bar is then enabled without a position, which avoids
    // dividing by zero.
    if (span > 0)
        state.Position = static_cast<int>(std::lround((AxisMinimum - MinX) * 100 / span));
    return state;
}

std::optional<std::pair<double, double>> ChartRangeForScrollBar(
    int Position, double AxisMinimum, double AxisMaximum, double MinX, double MaxX)
{
    const double span = MaxX - MinX;
    // With MinX 100, MaxX 300 and Position 25 this is 300 - 75 * 200 / 100 = 150; a visible width
    // of 40 then gives 150 to 190.
    const double minimum = MaxX - (100 - Position) * span / 100;
    const double maximum = minimum + (AxisMaximum - AxisMinimum);
    // The negated comparison also refuses NaN limits, which a plain >= test would let through.
    if (!(minimum < maximum) || minimum < 0)
        return std::nullopt;
    return std::make_pair(minimum, maximum);
}

TChartKeyCommand ChartKeyCommand(int Key, Qt::KeyboardModifiers Modifiers)
{
    if (Modifiers & Qt::AltModifier)
        return TChartKeyCommand::None;
    // Qt reports the same key code for both plus keys, so only this modifier tells the keypad's
    // from the main block's.
    const bool keypad = Modifiers & Qt::KeypadModifier;
    switch (Key) {
    case Qt::Key_Left:
        return TChartKeyCommand::ScrollLeft;
    case Qt::Key_Right:
        return TChartKeyCommand::ScrollRight;
    case Qt::Key_Plus:
        return keypad ? TChartKeyCommand::ZoomIn : TChartKeyCommand::None;
    case Qt::Key_Minus:
        return keypad ? TChartKeyCommand::ZoomOut : TChartKeyCommand::None;
    default:
        return TChartKeyCommand::None;
    }
}
