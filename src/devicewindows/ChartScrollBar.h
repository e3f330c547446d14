#pragma once
// The horizontal scroll bar and the keys of the trend and markers charts, shared by both windows.

#include "devicewindows/rules/ChartScrolling.h"

#include <Qt>

#include <functional>

class QScrollBar;
class TLevraChart;

// Sets Bar after the chart's bottom axis and the span MinX .. MaxX of the charted samples (HasPoints
// false: nothing charted). Changing is set meanwhile, so the bar's own handler ignores the move.
void SyncChartScrollBar(
    QScrollBar* Bar, bool& Changing, const TLevraChart& Chart, bool HasPoints, double MinX, double MaxX);
// The user moved the bar to Position: the chart shows the range that position stands for, when there is one.
void ChartScrollBarMoved(TLevraChart& Chart, int Position, double MinX, double MaxX);

// Runs the chart key of Key: scrolls Chart's bottom axis by one percent of its visible width (not when
// ScrollEnabled is false) or calls Zoom (true: enlarge). The command run; None for any other key.
TChartKeyCommand HandleChartKey(TLevraChart& Chart, int Key, Qt::KeyboardModifiers Modifiers, bool ScrollEnabled,
    const std::function<void(bool Enlarge)>& Zoom);
