/*
 * Links a chart's bottom axis with its scroll bar in both directions and turns keys into scrolling
 * or zooming. The position and range arithmetic comes from the chart scrolling rules; the code
 * here reads the axis and applies the results.
 */
#include "devicewindows/ChartScrollBar.h"

#include "devicewindows/TLevraChart.h"
#include "devicewindows/rules/ChartScrolling.h"

#include <QScrollBar>

void SyncChartScrollBar(
    QScrollBar* Bar, bool& Changing, const TLevraChart& Chart, bool HasPoints, double MinX, double MaxX)
{
    Changing = true;
    const TChartAxis& bottom = Chart.Model().BottomAxis;
    const TChartScrollBarState state = ChartScrollBarState(bottom.Automatic, HasPoints, bottom.Minimum, MinX, MaxX);
    Bar->setEnabled(state.Enabled);
    // With no position to show, the bar keeps its old value.
    if (state.Position)
        Bar->setValue(*state.Position);
    Changing = false;
}

void ChartScrollBarMoved(TLevraChart& Chart, int Position, double MinX, double MaxX)
{
    const TChartAxis& bottom = Chart.Model().BottomAxis;
    if (const auto range = ChartRangeForScrollBar(Position, bottom.Minimum, bottom.Maximum, MinX, MaxX))
        Chart.ZoomTo(range->first, range->second);
}

TChartKeyCommand HandleChartKey(TLevraChart& Chart, int Key, Qt::KeyboardModifiers Modifiers, bool ScrollEnabled,
    const std::function<void(bool Enlarge)>& Zoom)
{
    const TChartKeyCommand command = ChartKeyCommand(Key, Modifiers);
    if (command == TChartKeyCommand::ScrollLeft || command == TChartKeyCommand::ScrollRight) {
        const TChartAxis& bottom = Chart.Model().BottomAxis;
        // An axis from 0 to 200 moves by 2 a key press; with scrolling disabled the step is 0, yet
        // the command is still returned as recognised.
        const double step = ScrollEnabled ? (bottom.Maximum - bottom.Minimum) / 100 : 0;
        Chart.ScrollBottom(command == TChartKeyCommand::ScrollLeft ? -step : step);
    } else if (command != TChartKeyCommand::None) {
        Zoom(command == TChartKeyCommand::ZoomIn);
    }
    return command;
}
