#pragma once
// The program's one chart widget: draws a TChartModel with QCustomPlot and turns the user's mouse work
// into zoom, scroll and undo-zoom events. Windows edit Model() and the chart redraws on the next turn of
// the event loop (many changes, one redraw); Replot() draws at once.
//
// Zooming fixes the bottom axis at the chosen range; UndoZoom gives the axis back the scaling it had
// before the first zoom. A rectangle drawn from right to left undoes the zoom, as users of such charts
// expect. The middle mouse button drags the bottom axis.

#include "devicewindows/TChartModel.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QCustomPlot;
class QCPAxis;
class QCPAbstractPlottable;
class QCPAbstractItem;
class QCPItemLine;
class QCPItemText;
class QCPTextElement;
class QCPLegend;
class QCPAbstractLegendItem;
class QMouseEvent;

class TLevraChart : public QWidget {
    Q_OBJECT
public:
    explicit TLevraChart(QWidget* Parent = nullptr);
    ~TLevraChart() override;

    TChartModel& Model() { return FModel; }
    const TChartModel& Model() const { return FModel; }
    // The drawing surface (focus, context menu, grabbing).
    QWidget* PlotWidget() const;

    // Draws the model now.
    void Replot();

    // Bottom-axis zoom around the middle of the visible range: 105 enlarges by 5 %, 95 reduces.
    void ZoomPercent(double Percent);
    // Fixes the bottom axis at Min .. Max as a zoom.
    void ZoomTo(double Min, double Max);
    void UndoZoom();
    bool IsZoomed() const { return FZoomed; }
    // Moves the bottom axis range by Delta (its own units).
    void ScrollBottom(double Delta);

    // The value an axis has at a pixel row of the plot (for following a zoom rectangle).
    double AxisValueAtPixel(const TChartAxis* Axis, int PixelY);
    // Width of the plot area in pixels (the chart's resolution for a decimated view).
    int PlotWidthPixels() const;
    // The shown series whose line, bar or point lies under a pixel of the plot widget; none when none does.
    const TChartSeries* SeriesAtPixel(const QPoint& Pixel) const;

    // After a zoom: by the mouse (with its rectangle in widget pixels) or by ZoomPercent / ZoomTo.
    std::function<void(bool ByMouse, const QRect& Rect)> OnZoom;
    std::function<void()> OnUndoZoom;
    std::function<void()> OnScroll;
    // A legend entry was clicked (after its series was toggled when the legend has check boxes).
    std::function<void(TChartSeries*)> OnLegendClick;
    // After every redraw with the bottom range on screen.
    std::function<void()> OnAfterDraw;

private:
    void ScheduleSync();
    void Sync();
    void Rebuild();
    void ApplyLook();
    void ApplyAxis(const TChartAxis& Axis, QCPAxis* Target);
    void ApplyMarksAxis(const TChartAxis& Axis, QCPAxis* Target);
    void ApplyAxisRange(TChartAxis& Axis, QCPAxis* Target);
    void ApplySeries(TChartSeries& Series, QCPAbstractPlottable* Target);
    void ApplyShape(TChartSeries& Series);
    void ApplyBandTitles();
    // The labels of series that show their marks.
    void ApplyPointMarks();
    // Bars from an origin other than 0 and points with their own colour, drawn over the series.
    void ApplyColouredPoints();
    void WriteBackBottomRange();
    QCPAxis* AxisOf(const TChartAxis* Axis) const;
    void SaveZoomState();
    void RectAccepted(const QRect& Rect, QMouseEvent* Event);
    void LegendClicked(QCPLegend* Legend, QCPAbstractLegendItem* Item, QMouseEvent* Event);
    void PlotMousePress(QMouseEvent* Event);
    void PlotMouseMove(QMouseEvent* Event);
    void PlotMouseRelease(QMouseEvent* Event);
    void PlaceMarkLabels();
    // The labels of the marks under a distance axis, stacked where two would overlap.
    void StackMarkLabels();
    // Markers and antialiasing only where the points in view lie far enough apart to be told apart.
    void ApplyDensity();
    // Per series, what is derived from its points once per data revision: the value extent and the
    // points that carry a label or a colour of their own.
    struct TDerived {
        uint64_t Revision = ~uint64_t(0);
        // The shared points it was derived from, if any: the same ones again need no new scan.
        std::shared_ptr<const TChartPoints> Source;
        double MinY = 0;
        double MaxY = 0;
        bool AnyY = false;
        std::vector<int> Labelled;
        std::vector<int> Coloured;
    };
    const TDerived& DerivedOf(const TChartSeries& Series);

    TChartModel FModel;
    QCustomPlot* FPlot = nullptr;
    QCPTextElement* FTitle = nullptr;
    std::map<const TChartAxis*, QCPAxis*> FAxes;
    std::map<const TChartSeries*, QCPAbstractPlottable*> FGraphs;
    std::map<const TChartSeries*, QCPAbstractItem*> FShapes;
    std::map<const TChartSeries*, uint64_t> FShownRevision;
    // Per graph, the shared points (and the bottom axis' time mode) its data were made from.
    std::map<const TChartSeries*, std::pair<std::shared_ptr<const TChartPoints>, bool>> FShownPoints;
    std::map<const TChartSeries*, TDerived> FDerived;
    std::vector<QCPAbstractItem*> FBandItems;
    std::vector<QCPAbstractItem*> FMarkItems;
    std::vector<QCPAbstractItem*> FColouredItems;
    // Each mark's callout and label, placed again before every replot (ChartMarkPlace).
    // First: the point has a colour of its own, the mark its window singles out (the selected peak).
    struct TMarkLabel {
        QCPItemLine* Callout;
        QCPItemText* Text;
        bool First;
    };
    std::vector<TMarkLabel> FMarkLabels;
    uint64_t FBuiltRevision = ~uint64_t(0);
    bool FSyncPending = false;
    bool FInSync = false;
    bool FMarkLabelsRestacked = false;
    bool FZoomed = false;
    bool FSavedAutomatic = true;
    bool FSavedAutoMinimum = true;
    bool FSavedAutoMaximum = true;
    double FSavedMinimum = 0;
    double FSavedMaximum = 0;
    // The bottom axis' range as the last rounding left it. Rounding it again could take a wider tick step
    // and widen it once more at every redraw (-2..17 becoming -5..20 after an Apply or Home), so a range
    // that is still this one is kept as it stands.
    std::optional<std::pair<double, double>> FBottomRounded;
    bool FPanning = false;
    int FPanStartX = 0;
    double FPanStartMin = 0;
    double FPanStartMax = 0;
};
