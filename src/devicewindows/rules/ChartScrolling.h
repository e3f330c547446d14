#pragma once
// The horizontal scroll bar of the trend and markers charts as pure rules. The bar runs from 0 to 100 over
// the span of X values charted (smallest to largest); its position tells where the visible range starts.

#include <Qt>

#include <optional>
#include <utility>

struct TChartScrollBarState {
    bool Enabled = false;
    // Set only when the span is positive.
    std::optional<int> Position;
};

// Disabled while the axis scales itself or nothing is charted; else the rounded position of AxisMinimum.
TChartScrollBarState ChartScrollBarState(
    bool AxisAutomatic, bool HasPoints, double AxisMinimum, double MinX, double MaxX);

// The visible range for bar position Position keeping the current width; none when it would start below 0
// or turn over.
std::optional<std::pair<double, double>> ChartRangeForScrollBar(
    int Position, double AxisMinimum, double AxisMaximum, double MinX, double MaxX);

enum class TChartKeyCommand { None, ScrollLeft, ScrollRight, ZoomIn, ZoomOut };
// Without Alt: the arrows scroll by one percent of the visible width, the keypad's plus and minus zoom.
TChartKeyCommand ChartKeyCommand(int Key, Qt::KeyboardModifiers Modifiers);
