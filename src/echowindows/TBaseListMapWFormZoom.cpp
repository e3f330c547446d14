// The echo list-map window: zoom, scrolling and keys over the chart, and the window's least size.

#include "devicewindows/ChartScrollBar.h"
#include "devicewindows/TLevraChart.h"
#include "devicewindows/rules/ChartScrolling.h"
#include "echowindows/EchoChartZoomSteps.h"
#include "echowindows/TBaseListMapWForm.h"
#include "echowindows/rules/EchoChartRules.h"
#include "echowindows/rules/EchoWindowSizeRules.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QScrollBar>

#include <cmath>
#include <utility>

namespace {

// The side panels' least width, as the form gives it.
constexpr int SidePanelMinWidth = 120;

} // namespace

// Zoom, scroll and keys ---------------------------------------------------------------------------------------

void TBaseListMapWForm::ZoomIn()
{
    // The step is recorded in FZoomSteps, where ChartZoomed reads its direction to zoom the custom
    // axes alike.
    FZoomSteps.ZoomIn(*FChart);
}

void TBaseListMapWForm::ZoomOut()
{
    FZoomSteps.ZoomOut(*FChart);
}

void TBaseListMapWForm::ResetChartZoom()
{
    FChartModel->UndoCustomAxesZoom();
    FChart->UndoZoom();
    // Focus returns to the plot, whose key presses eventFilter passes to FormKeyDown.
    FChart->PlotWidget()->setFocus();
}

// Carries a zoom of the chart over to the custom axes, by one step or by the rectangle drawn with
// the mouse.
void TBaseListMapWForm::ChartZoomed(bool ByMouse, const QRect& Rect)
{
    UpdateHorizScrollBar();
    const bool vertical = FChart->Model().ZoomVertical;
    if (!ByMouse) {
        // With no step recorded, the custom axes stay as they are.
        if (const std::optional<bool> step = FZoomSteps.Step())
            FChartModel->ZoomCustomAxesByStep(*step, vertical);
        return;
    }
    // Each axis is asked for its own values at the rectangle's bottom and top pixels, so axes with
    // different scales all end up with the same band of the screen.
    FChartModel->ZoomCustomAxesToRect(vertical, [this, &Rect](const TChartAxis* Axis) {
        return std::pair(FChart->AxisValueAtPixel(Axis, Rect.bottom()), FChart->AxisValueAtPixel(Axis, Rect.top()));
    });
}

namespace {

// Smallest and largest value a series on Axis (or on the bottom axis for Horizontal) holds.
bool baseListMapExtent(const TChartModel& Chart, const TChartAxis* Axis, bool Horizontal, double& Min, double& Max)
{
    // Stays false until a usable value turns up. In that case Min and Max are left as the caller
    // set them, which is why the callers start them at 0.
    bool any = false;
    for (int i = 0; i < Chart.SeriesCount(); ++i) {
        const TChartSeries* series = Chart.Series(i);
        // Only the vertical search filters by axis. The horizontal one takes all series, and its
        // callers pass a null Axis.
        if (!Horizontal && const_cast<TChartModel&>(Chart).VertAxisOf(series) != Axis)
            continue;
        for (double value : Horizontal ? series->XValues() : series->YValues()) {
            // A NaN taken as the first value would stay, since every later comparison with it is
            // false.
            if (std::isnan(value))
                continue;
            // The first value sets both ends, so the starting 0 never widens the range: the values
            // 3 and 7 give 3 to 7.
            Min = any ? std::min(Min, value) : value;
            Max = any ? std::max(Max, value) : value;
            any = true;
        }
    }
    return any;
}

} // namespace

void TBaseListMapWForm::UpdateHorizScrollBar()
{
    if (!FHorizScrollBar->isVisibleTo(this))
        return;
    const TChartModel& chart = FChart->Model();
    double minX = 0;
    double maxX = 0;
    baseListMapExtent(chart, nullptr, true, minX, maxX);
    // The range comes from all series, but whether there are points is decided by the echo map
    // series alone.
    const bool hasPoints = chart.Series(TBaseListMapChartModel::EchoMapSeriesPos)
        && chart.Series(TBaseListMapChartModel::EchoMapSeriesPos)->Count() > 0;
    // The flag is handed over because HorizScrollBarMoved ignores any move while it is set.
    SyncChartScrollBar(FHorizScrollBar, FDiagramScrollBarChanging, *FChart, hasPoints, minX, maxX);
}

void TBaseListMapWForm::UpdateVertScrollBar()
{
    const TChartAxis& left = FChart->Model().LeftAxis;
    double minY = 0;
    double maxY = 0;
    const bool any = baseListMapExtent(FChart->Model(), &left, false, minY, maxY);
    const TChartScrollBarState state = ChartScrollBarState(left.Automatic, any, left.Minimum, minY, maxY);
    // Raised around setValue, so that a move reported from inside it is ignored by
    // VertScrollBarMoved and does not set the axis again.
    FDiagramScrollBarChanging = true;
    FVertScrollBar->setEnabled(state.Enabled);
    // Without a position the bar stays where it was.
    if (state.Position)
        FVertScrollBar->setValue(*state.Position);
    FDiagramScrollBarChanging = false;
}

void TBaseListMapWForm::HorizScrollBarMoved(int Position)
{
    if (FDiagramScrollBarChanging)
        return;
    double minX = 0;
    double maxX = 0;
    baseListMapExtent(FChart->Model(), nullptr, true, minX, maxX);
    ChartScrollBarMoved(*FChart, Position, minX, maxX);
}

void TBaseListMapWForm::VertScrollBarMoved(int Position)
{
    if (FDiagramScrollBarChanging)
        return;
    TChartAxis& left = FChart->Model().LeftAxis;
    double minY = 0;
    double maxY = 0;
    baseListMapExtent(FChart->Model(), &left, false, minY, maxY);
    // The new limits are worked out from the bar's position, the lowest value on the left axis and
    // the length of the range now in view.
    const auto [min, max] = EchoChartVertRangeForScrollBar(Position, minY, left.Maximum - left.Minimum);
    // Automatic scaling goes off for the axis and both its ends before limits are set by hand.
    // UpdateVertScrollBar reads the same Automatic flag.
    left.Automatic = left.AutoMinimum = left.AutoMaximum = false;
    left.SetMinMax(min, max);
    FChart->Model().Changed();
}

void TBaseListMapWForm::ScrollHorizontal(double Offset)
{
    FChart->ScrollBottom(Offset);
    UpdateHorizScrollBar();
    FChart->PlotWidget()->setFocus();
}

void TBaseListMapWForm::ScrollVertical(double Offset)
{
    TChartModel& chart = FChart->Model();
    // Both axes move by the same amount and keep their length: with an offset of 5, 0 to 50
    // becomes 5 to 55. The offset is in axis units, not pixels.
    for (TChartAxis* axis : { &chart.LeftAxis, &chart.RightAxis }) {
        axis->Automatic = axis->AutoMinimum = axis->AutoMaximum = false;
        axis->SetMinMax(axis->Minimum + Offset, axis->Maximum + Offset);
    }
    chart.Changed();
    // The bar is placed from the left axis, so this must follow the new limits.
    UpdateVertScrollBar();
    FChart->PlotWidget()->setFocus();
}

bool TBaseListMapWForm::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    TChartModel& chart = FChart->Model();
    const TChartSeries* bars = chart.Series(TBaseListMapChartModel::EchoListBarSeriesPos);
    // The vertical step is measured on the axis of the bar series, or on the left axis if there is
    // no such series.
    const TChartAxis* vertical = bars ? chart.VertAxisOf(bars) : &chart.LeftAxis;
    // One key press scrolls a hundredth of the visible range, so the step shrinks as the chart is
    // zoomed in: 0 to 250 gives 2.5.
    const double dx = (chart.BottomAxis.Maximum - chart.BottomAxis.Minimum) / 100;
    const double dy = (vertical->Maximum - vertical->Minimum) / 100;
    switch (EchoChartKeyCommand(Key, Shift)) {
    case TEchoChartKey::Close:
        close();
        return true;
    case TEchoChartKey::ScrollLeft:
        ScrollHorizontal(-dx);
        return true;
    case TEchoChartKey::ScrollRight:
        ScrollHorizontal(dx);
        return true;
    case TEchoChartKey::ScrollUp:
        // Up lowers the limits of both axes and down raises them.
        ScrollVertical(-dy);
        return true;
    case TEchoChartKey::ScrollDown:
        ScrollVertical(dy);
        return true;
    case TEchoChartKey::ZoomIn:
        ZoomIn();
        return true;
    case TEchoChartKey::ZoomOut:
        ZoomOut();
        return true;
    case TEchoChartKey::None:
        // False tells the callers that the key was not used and must go on its normal way.
        return false;
    }
    return false;
}

void TBaseListMapWForm::keyPressEvent(QKeyEvent* Event)
{
    if (!FormKeyDown(Event->key(), Event->modifiers()))
        QWidget::keyPressEvent(Event);
}

void TBaseListMapWForm::ApplyMinimumSize()
{
    // The side panels' floor of 120 px (their form's) overrides what their content needs: a filled panel
    // is never narrower than its lists' columns and its buttons.
    for (QWidget* panel : { static_cast<QWidget*>(FBalPanel), static_cast<QWidget*>(FJobbPanel) })
        if (panel && panel->layout()) {
            // The larger need wins: a layout that needs 180 gives 180, one that needs 90 gives
            // 120.
            const int needed = std::max(SidePanelMinWidth, panel->layout()->totalMinimumSize().width());
            // Setting a minimum can itself cause another LayoutRequest, which leads back here
            // through event(). Writing only a changed value lets that come to rest.
            if (panel->minimumWidth() != needed)
                panel->setMinimumWidth(needed);
        }
    // The content scrolls below its own minimum, so the window's floor is its own.
    if (minimumSize() != EchoWindowMinimumSize)
        setMinimumSize(EchoWindowMinimumSize);
}

bool TBaseListMapWForm::event(QEvent* Event)
{
    const bool result = QWidget::event(Event);
    if (Event->type() == QEvent::LayoutRequest)
        ApplyMinimumSize();
    return result;
}

bool TBaseListMapWForm::eventFilter(QObject* Watched, QEvent* Event)
{
    // The resize is not consumed, so the chart still handles it itself.
    if (Watched == FChart && Event->type() == QEvent::Resize)
        PlaceChartLabels();
    // The window sees the chart's keys first.
    if (Watched == FChart->PlotWidget() && Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        // Returning true keeps a used key from reaching the plot as well.
        if (FormKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return QWidget::eventFilter(Watched, Event);
}
