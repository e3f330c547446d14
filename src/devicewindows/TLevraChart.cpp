/*
 * Draws the chart model FModel with QCustomPlot and turns mouse gestures into changes of the
 * model's bottom axis. A model change schedules one Sync, which rebuilds the plot's objects if the
 * model's structure changed, then applies look, axes, data and ranges, makes the extra items anew
 * and replots. Point density and the stacking of axis marks are worked out on afterLayout, the
 * callout labels on beforeReplot. Zooming and scrolling write to the model and not to the plot, so
 * the next Sync shows them. Date-time values are days in the model and Unix seconds in the plot.
 */
#include "devicewindows/TLevraChart.h"

#include "devicewindows/rules/ChartAxisMarkStacking.h"

#include "devicewindows/rules/ChartDensity.h"
#include "devicewindows/rules/ChartMarkPlacement.h"

#include <qcustomplot.h>

#include <QFontMetricsF>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A bar series' graph: its legend entry shows a bar even while the bars themselves are drawn as items
// (from an origin other than 0) and the graph draws no line.
class TLevraBarGraph : public QCPGraph {
public:
    using QCPGraph::QCPGraph;

protected:
    // The library draws this icon by the graph's line style, which is lsNone for bars from another
    // origin. A vertical stroke in the series' pen works for both kinds of bar.
    void drawLegendIcon(QCPPainter* Painter, const QRectF& Rect) const override
    {
        Painter->setPen(pen());
        const double x = Rect.center().x();
        Painter->drawLine(QLineF(x, Rect.bottom(), x, Rect.top()));
    }
};

// The tick labels of a marks axis under the plot. The chart library drops a label that would reach past the
// widget's border, so a mark near the plot's edge (a zero level just inside the range, the 4 mA line at 0 m)
// lost its label; here such a label moves sideways inside the widget instead (ChartAxisMarkLabelCentre,
// which the label stacking uses too).
class TLevraMarksAxisPainter : public QCPAxisPainterPrivate {
public:
    using QCPAxisPainterPrivate::QCPAxisPainterPrivate;

protected:
    // Finds the box the label would fill at its normal place, asks for the permitted centre and
    // shifts the label by the difference. A label 60 wide on a mark at pixel 10 would begin at
    // -20, outside a widget that starts at 0.
    void placeTickLabel(
        QCPPainter* Painter, double Position, int DistanceToAxis, const QString& Text, QSize* TickLabelsSize) override
    {
        if (Text.isEmpty())
            return;
        const TickLabelData data = getTickLabelData(Painter->font(), Text);
        // Measured down from the lower edge of the axis rectangle, so this painter suits a bottom
        // axis only.
        const QPointF anchor(Position, axisRect.bottom() + DistanceToAxis + offset);
        QPointF at = anchor + getTickLabelDrawOffset(data);
        const QRect bounds = data.rotatedTotalBounds;
        const double left = at.x() + bounds.left();
        const double centre = ChartAxisMarkLabelCentre(
            left + bounds.width() / 2.0, bounds.width(), viewportRect.left(), viewportRect.right());
        at.rx() += centre - (left + bounds.width() / 2.0);
        drawTickLabel(Painter, at.x(), at.y(), data);
        // The caller's size grows to the largest label drawn so far, as the replaced method does
        // it.
        TickLabelsSize->setWidth(std::max(TickLabelsSize->width(), bounds.width()));
        TickLabelsSize->setHeight(std::max(TickLabelsSize->height(), bounds.height()));
    }
};

// A marks axis: a bottom axis whose painter keeps every label inside the widget. The library's axis gives
// its painter the settings its setters made; the new painter takes them over.
class TLevraMarksAxis : public QCPAxis {
public:
    explicit TLevraMarksAxis(QCPAxisRect* Rect)
        : QCPAxis(Rect, QCPAxis::atBottom)
    {
        // The axis owns its painter through mAxisPainter and deletes it at its end. The settings
        // must therefore be copied before the old painter is deleted, and the new one must take
        // its place in the same member.
        auto* painter = new TLevraMarksAxisPainter(Rect->parentPlot());
        const QCPAxisPainterPrivate* old = mAxisPainter;
        // Pointers to members let one loop copy all the int settings; those of other types follow
        // one by one.
        for (int QCPAxisPainterPrivate::*field : { &QCPAxisPainterPrivate::labelPadding,
                 &QCPAxisPainterPrivate::tickLabelPadding, &QCPAxisPainterPrivate::tickLengthIn,
                 &QCPAxisPainterPrivate::tickLengthOut, &QCPAxisPainterPrivate::subTickLengthIn,
                 &QCPAxisPainterPrivate::subTickLengthOut, &QCPAxisPainterPrivate::offset })
            painter->*field = old->*field;
        painter->type = old->type;
        painter->lowerEnding = old->lowerEnding;
        painter->upperEnding = old->upperEnding;
        painter->tickLabelRotation = old->tickLabelRotation;
        painter->tickLabelSide = old->tickLabelSide;
        painter->numberMultiplyCross = old->numberMultiplyCross;
        delete mAxisPainter;
        mAxisPainter = painter;
    }
};

// TDateTime of the Unix epoch.
constexpr double LevraChartUnixEpochDays = 25569.0;
constexpr double LevraChartSecondsPerDay = 86400.0;

// Converts a model value to a plot coordinate. On a date-time axis 25570.5 is 1.5 days after the
// epoch and becomes 129600 seconds; on other axes the value passes unchanged. Whatever is placed
// along the bottom axis has to go through here.
double LevraChartToKey(const TChartAxis& Axis, double Value)
{
    return Axis.DateTime ? (Value - LevraChartUnixEpochDays) * LevraChartSecondsPerDay : Value;
}

// The inverse, for values read back from pixels: 129600 seconds become 25570.5 days again.
double LevraChartFromKey(const TChartAxis& Axis, double Key)
{
    return Axis.DateTime ? Key / LevraChartSecondsPerDay + LevraChartUnixEpochDays : Key;
}

// The platform writes minutes as "nn"; Qt as "mm".
QString LevraChartQtTimeFormat(const QString& Format)
{
    QString qt = Format;
    qt.replace(QLatin1String("nn"), QLatin1String("mm"));
    return qt.isEmpty() ? QStringLiteral("h:mm:ss") : qt;
}

// The position in the table is the meaning of the model's style number, so the entries must keep
// their order: 1 is no brush, 2 is horizontal lines, and a number outside 0 to 7 gives a solid
// fill.
Qt::BrushStyle LevraChartBrushStyle(int Style)
{
    static constexpr Qt::BrushStyle Styles[] = { Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
        Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern };
    return (Style >= 0 && Style < 8) ? Styles[Style] : Qt::SolidPattern;
}

// Without a visible gradient the plain colour fills the area, and clNone leaves it unpainted.
QBrush LevraChartGradientBrush(const TChartGradient& Gradient, TColor Plain)
{
    if (!Gradient.Visible)
        return Plain == clNone ? QBrush(Qt::NoBrush) : QBrush(ToQColor(Plain));
    // Object mode makes 0 to 1 span whatever is painted, so one brush fits any size and runs from
    // top to bottom. The middle colour is optional.
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, ToQColor(Gradient.Start));
    if (Gradient.Middle != clNone)
        gradient.setColorAt(0.5, ToQColor(Gradient.Middle));
    gradient.setColorAt(1, ToQColor(Gradient.End));
    return QBrush(gradient);
}

// Date-time ticks no closer than the axis' increment: a few seconds of trend would otherwise repeat one
// "h:mm:ss" label under several ticks.
class TLevraChartDateTimeTicker : public QCPAxisTickerDateTime {
public:
    // In seconds, the unit of the plot's date-time keys. 0 leaves the library's choice alone; with
    // 1, a chosen step of 0.5 becomes 1.
    double MinimumStep = 0;

protected:
    double getTickStep(const QCPRange& Range) override
    {
        return std::max(QCPAxisTickerDateTime::getTickStep(Range), MinimumStep);
    }
};

// Ticks of a value axis: QCustomPlot's own, with a fixed number of minor ticks when the axis asks for one,
// and the step it would choose for a range (for rounding an end to a tick).
class TLevraChartValueTicker : public QCPAxisTicker {
public:
    // A negative number leaves the count to the library, while 0 really means no minor ticks.
    int MinorTicks = -1;
    // getTickStep is protected. ApplyAxisRange needs the very step that will be drawn, or a
    // rounded end would miss the last labelled tick.
    double StepFor(const QCPRange& Range) { return getTickStep(Range); }

protected:
    int getSubTickCount(double TickStep) override
    {
        return MinorTicks >= 0 ? MinorTicks : QCPAxisTicker::getSubTickCount(TickStep);
    }
};

// Point series get a filled triangle whatever PointerVisible says: a PointerSize of 4 gives a size
// of 9. Other series get a marker only when PointerVisible is set, and a style that is neither
// circle nor rectangle becomes a diamond. ApplyDensity calls this again to bring back markers it
// had taken away.
QCPScatterStyle LevraChartScatterOf(const TChartSeries& Series)
{
    if (Series.Kind == TChartSeriesKind::Point)
        return QCPScatterStyle(QCPScatterStyle::ssTriangleInverted, ToQColor(Series.Color), ToQColor(Series.Color),
            Series.PointerSize + 5);
    if (!Series.PointerVisible)
        return QCPScatterStyle(QCPScatterStyle::ssNone);
    return QCPScatterStyle(Series.PointerStyle == TChartPointerStyle::Circle ? QCPScatterStyle::ssCircle
            : Series.PointerStyle == TChartPointerStyle::Rectangle           ? QCPScatterStyle::ssSquare
                                                                             : QCPScatterStyle::ssDiamond,
        Series.PointerSize + 2);
}

// Collects the smallest and largest value seen. While Any is false, Min and Max are just zeros and
// must not be used as a range.
struct TLevraChartExtent {
    double Min = 0;
    double Max = 0;
    bool Any = false;

    void Take(double Value)
    {
        // Comparisons with NaN are false, so a NaN taken first would stay as both ends.
        if (std::isnan(Value))
            return;
        if (!Any) {
            Min = Max = Value;
            Any = true;
            return;
        }
        Min = std::min(Min, Value);
        Max = std::max(Max, Value);
    }
};

} // namespace

TLevraChart::TLevraChart(QWidget* Parent)
    : QWidget(Parent)
    , FPlot(new QCustomPlot(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPlot);
    FPlot->setFocusPolicy(Qt::StrongFocus);
    FPlot->setNoAntialiasingOnDrag(true);
    FPlot->setPlottingHint(QCP::phCacheLabels, true);
    // Solid lines drawn segment by segment: a wide pen over a long polyline is otherwise stroked as one path.
    FPlot->setPlottingHint(QCP::phFastPolylines, true);
    // In this mode the library draws the rectangle and reports it but changes no range itself.
    // RectAccepted does the zooming, through the model.
    FPlot->setSelectionRectMode(QCP::srmCustom);
    FTitle = new QCPTextElement(FPlot, QString(), QFont(font().family(), 11, QFont::Bold));
    // Pushes the plot down to row 1, which is why the legend goes to row 2 below.
    FPlot->plotLayout()->insertRow(0);
    FPlot->plotLayout()->addElement(0, 0, FTitle);
    // The legend sits under the plot, one entry after the other.
    auto* legendRow = new QCPLayoutGrid;
    FPlot->plotLayout()->addElement(2, 0, legendRow);
    // The legend starts inside the plot's inset layout and must leave it before another layout can
    // take it.
    FPlot->axisRect()->insetLayout()->take(FPlot->legend);
    legendRow->addElement(0, 0, FPlot->legend);
    // A pixel each side, so that the legend's frame is drawn whole inside the widget.
    legendRow->setMargins(QMargins(1, 0, 1, 4));
    FPlot->legend->setFillOrder(QCPLegend::foColumnsFirst);
    // Next to these tiny factors the plot's row gets nearly all the spare height, while title and
    // legend keep about the height they need.
    FPlot->plotLayout()->setRowStretchFactor(2, 0.001);
    FPlot->plotLayout()->setRowStretchFactor(0, 0.001);
    connect(FPlot->selectionRect(), &QCPSelectionRect::accepted, this, &TLevraChart::RectAccepted);
    connect(FPlot, &QCustomPlot::legendClick, this, &TLevraChart::LegendClicked);
    connect(FPlot, &QCustomPlot::mousePress, this, &TLevraChart::PlotMousePress);
    connect(FPlot, &QCustomPlot::mouseMove, this, &TLevraChart::PlotMouseMove);
    connect(FPlot, &QCustomPlot::mouseRelease, this, &TLevraChart::PlotMouseRelease);
    connect(FPlot, &QCustomPlot::beforeReplot, this, &TLevraChart::PlaceMarkLabels);
    // The plot's width is known once the layout is updated, just before the drawing.
    connect(FPlot, &QCustomPlot::afterLayout, this, &TLevraChart::ApplyDensity);
    // Mark labels stand where the layout put their marks.
    connect(FPlot, &QCustomPlot::afterLayout, this, &TLevraChart::StackMarkLabels);
    FModel.BottomAxis.DateTime = true;
    FModel.OnChanged = [this] { ScheduleSync(); };
    // The first Sync fills FAxes and the graph maps; until then AxisOf has no axis to return.
    ScheduleSync();
}

TLevraChart::~TLevraChart()
{
    // The callback captures this, so it is cut before the members go.
    FModel.OnChanged = nullptr;
}

QWidget* TLevraChart::PlotWidget() const
{
    return FPlot;
}

// Folds the changes made in one event into a single redraw on the next turn of the event loop: ten
// changed properties cost one Sync.
void TLevraChart::ScheduleSync()
{
    if (FSyncPending)
        return;
    FSyncPending = true;
    // The chart is the timer's context object, so the call is dropped if the chart is gone by
    // then. The flag is tested again because Replot or AxisValueAtPixel may have synced in
    // between.
    QTimer::singleShot(0, this, [this] {
        if (FSyncPending)
            Sync();
    });
}

// Draws at once instead of on the next turn, and so also settles a pending sync.
void TLevraChart::Replot()
{
    Sync();
}

// Brings the plot in line with the model. The order matters: Rebuild first, since the later steps
// look up axes and graphs in the maps it fills, and ApplyAxis before ApplyAxisRange, which rounds
// with the ticker installed there. Plot objects survive from one Sync to the next unless the
// structure revision moved.
void TLevraChart::Sync()
{
    FSyncPending = false;
    if (FModel.StructureRevision() != FBuiltRevision)
        Rebuild();
    ApplyLook();
    for (const auto& [axis, target] : FAxes)
        ApplyAxis(*axis, target);
    for (int i = 0; i < FModel.SeriesCount(); ++i) {
        TChartSeries& series = *FModel.Series(i);
        if (series.Kind == TChartSeriesKind::Shape)
            ApplyShape(series);
        else
            ApplySeries(series, FGraphs[&series]);
    }
    // Horizontal custom axes follow the bottom axis, so they take their range after it.
    for (const bool horizontalCustom : { false, true })
        for (const auto& [axis, target] : FAxes)
            if (axis->Horizontal == horizontalCustom)
                ApplyAxisRange(const_cast<TChartAxis&>(*axis), target);
    // Titles, callouts and coloured points are plot items without a link to the model, so these
    // three steps remove the old ones and make them anew.
    ApplyBandTitles();
    ApplyPointMarks();
    ApplyColouredPoints();
    // Tells StackMarkLabels, which runs inside the replot below, to raise a flag and not to ask
    // for a drawing itself. The library ignores a replot called from within a running one.
    FInSync = true;
    FPlot->replot(QCustomPlot::rpImmediateRefresh);
    // Labels that had to be stacked anew need room of their own under the axis: laid out once more.
    if (FMarkLabelsRestacked) {
        // Cleared before the second drawing, and no third one follows, so labels that keep
        // changing cannot cause an endless loop here.
        FMarkLabelsRestacked = false;
        FPlot->replot(QCustomPlot::rpImmediateRefresh);
    }
    FInSync = false;
    // Called with the drawing finished and FInSync cleared, so a handler that changes the model
    // simply schedules the next Sync.
    if (OnAfterDraw)
        OnAfterDraw();
}

// Null for an axis that Rebuild has not entered in the map.
QCPAxis* TLevraChart::AxisOf(const TChartAxis* Axis) const
{
    const auto found = FAxes.find(Axis);
    return found == FAxes.end() ? nullptr : found->second;
}

// Throws away the plot's graphs, items and extra axes and makes new ones from the model. Only a
// changed structure calls for it, since all points have to be copied again afterwards.
void TLevraChart::Rebuild()
{
    FPlot->clearPlottables();
    FPlot->clearItems();
    // These containers hold plain pointers to objects just deleted, or caches keyed by series that
    // may no longer exist, so they must all be emptied together. Emptying FShownRevision and
    // FShownPoints also makes ApplySeries fill the new, empty graphs.
    FBandItems.clear();
    FMarkItems.clear();
    FMarkLabels.clear();
    FColouredItems.clear();
    FGraphs.clear();
    FShapes.clear();
    FShownRevision.clear();
    FShownPoints.clear();
    FDerived.clear();
    QCPAxisRect* rect = FPlot->axisRect();
    // axes() returns a list of its own, so axes can be removed while looping over it. The first
    // axis of each side stays, as the four standard model axes are tied to those.
    for (QCPAxis* axis : rect->axes())
        if (axis != rect->axis(QCPAxis::atLeft) && axis != rect->axis(QCPAxis::atRight)
            && axis != rect->axis(QCPAxis::atBottom) && axis != rect->axis(QCPAxis::atTop))
            rect->removeAxis(axis);
    FAxes.clear();
    FAxes[&FModel.LeftAxis] = rect->axis(QCPAxis::atLeft);
    FAxes[&FModel.RightAxis] = rect->axis(QCPAxis::atRight);
    FAxes[&FModel.BottomAxis] = rect->axis(QCPAxis::atBottom);
    FAxes[&FModel.TopAxis] = rect->axis(QCPAxis::atTop);
    for (int i = 0; i < FModel.CustomAxisCount(); ++i) {
        // The axis rectangle takes ownership of the new axis. Horizontal custom axes get the
        // painter that keeps labels inside the widget; vertical ones go to the left, or to the
        // right with OtherSide.
        const TChartAxis* axis = FModel.CustomAxis(i);
        FAxes[axis] = axis->Horizontal ? rect->addAxis(QCPAxis::atBottom, new TLevraMarksAxis(rect))
                                       : rect->addAxis(axis->OtherSide ? QCPAxis::atRight : QCPAxis::atLeft);
    }
    QCPAxis* bottom = rect->axis(QCPAxis::atBottom);
    for (int i = 0; i < FModel.SeriesCount(); ++i) {
        TChartSeries* series = FModel.Series(i);
        QCPAxis* vertical = AxisOf(FModel.VertAxisOf(series));
        if (series->Kind == TChartSeriesKind::Shape) {
            auto* shape = new QCPItemRect(FPlot);
            // Both corners are tied to the plot's axes, so the shape follows zooming and scrolling
            // without being set again.
            shape->topLeft->setAxes(bottom, vertical);
            shape->bottomRight->setAxes(bottom, vertical);
            FShapes[series] = shape;
        } else {
            // A graph registers itself with the plot of its axes when constructed, just as
            // addGraph arranges it, so the plot owns both kinds.
            FGraphs[series] = series->Kind == TChartSeriesKind::Bar ? new TLevraBarGraph(bottom, vertical)
                                                                    : FPlot->addGraph(bottom, vertical);
        }
    }
    FBuiltRevision = FModel.StructureRevision();
}

// Applies what belongs to the chart as a whole: title, background, legend and margins. The legend
// wraps at one entry per 140 pixels of width, so a chart 500 wide shows three in a row and a very
// narrow one still shows one.
void TLevraChart::ApplyLook()
{
    FTitle->setText(FModel.TitleText);
    FTitle->setTextColor(ToQColor(FModel.TitleColor));
    FTitle->setVisible(FModel.TitleVisible);
    FTitle->setMinimumSize(0, FModel.TitleVisible ? 0 : 0);
    // A hidden element still keeps its place in the layout; a maximum height of 0 closes the gap
    // above the plot.
    FTitle->setMaximumSize(QWIDGETSIZE_MAX, FModel.TitleVisible ? QWIDGETSIZE_MAX : 0);
    FPlot->setBackground(LevraChartGradientBrush(FModel.Gradient, FModel.Color));
    FPlot->axisRect()->setBackground(Qt::NoBrush);
    FPlot->legend->setVisible(FModel.LegendVisible);
    // Entries wrap into further rows rather than being cut at a narrow chart.
    FPlot->legend->setWrap(std::max(1, width() / 140));
    FPlot->legend->setBrush(
        FModel.LegendTransparent ? QBrush(Qt::NoBrush) : LevraChartGradientBrush(FModel.LegendGradient, clWindow));
    // Lower limits only: the library still widens a side whose labels need more room.
    FPlot->axisRect()->setMinimumMargins(QMargins(FModel.MarginLeft, 0, FModel.MarginRight, 0));
}

// Sets all of an axis but its range, which ApplyAxisRange adds later in the same Sync.
void TLevraChart::ApplyAxis(const TChartAxis& Axis, QCPAxis* Target)
{
    // Bottom and top count as used at all times. Another axis needs an active series that is not a
    // shape, so switching off its last series hides the axis too.
    bool used = Axis.Kind == TChartAxisKind::Bottom || Axis.Kind == TChartAxisKind::Top;
    for (int i = 0; !used && i < FModel.SeriesCount(); ++i) {
        const TChartSeries* series = FModel.Series(i);
        used = series->Active && series->Kind != TChartSeriesKind::Shape && FModel.VertAxisOf(series) == &Axis;
    }
    if (Axis.Horizontal) {
        ApplyMarksAxis(Axis, Target);
        return;
    }
    // A band axis shows no axis line or ticks of its own; its title and separator come from
    // ApplyBandTitles.
    Target->setVisible(Axis.Visible && used && !Axis.IsBand());
    Target->setLabel(Axis.Title);
    QFont labelFont = font();
    labelFont.setBold(Axis.TitleBold);
    Target->setLabelFont(labelFont);
    Target->setLabelColor(ToQColor(Axis.TitleColor));
    const QPen line(ToQColor(Axis.LineColor));
    Target->setBasePen(line);
    Target->setTickPen(line);
    Target->setSubTickPen(line);
    Target->setTickLabels(Axis.LabelsVisible);
    Target->setTickLabelColor(ToQColor(Axis.LabelColor));
    Target->setRangeReversed(Axis.Inverted);
    if (Axis.DateTime) {
        // The cast gives null for a ticker of another kind, such as the library's default, which
        // is then replaced once. Later calls find the right kind and only update it.
        auto ticker = qSharedPointerDynamicCast<TLevraChartDateTimeTicker>(Target->ticker());
        if (!ticker) {
            ticker = QSharedPointer<TLevraChartDateTimeTicker>::create();
            // The keys carry the model's clock time without a time zone, and UTC prints it
            // unshifted. Local time would move every label by the zone's offset.
            ticker->setDateTimeSpec(Qt::UTC);
            Target->setTicker(ticker);
        }
        ticker->setDateTimeFormat(LevraChartQtTimeFormat(Axis.LabelFormat));
        // The increment is in days and the ticker counts in seconds: 1/86400 of a day gives a
        // minimum step of 1.
        ticker->MinimumStep = Axis.Increment > 0 ? Axis.Increment * LevraChartSecondsPerDay : 0;
    } else {
        auto ticker = qSharedPointerDynamicCast<TLevraChartValueTicker>(Target->ticker());
        if (!ticker) {
            ticker = QSharedPointer<TLevraChartValueTicker>::create();
            Target->setTicker(ticker);
        }
        ticker->MinorTicks = Axis.MinorTickCount;
    }
}

void TLevraChart::ApplyMarksAxis(const TChartAxis& Axis, QCPAxis* Target)
{
    // Only the marks show: no line, no ticks, no title; each mark a labelled grid line.
    Target->setVisible(Axis.Visible && !Axis.Marks.empty());
    Target->setLabel(QString());
    Target->setBasePen(Qt::NoPen);
    Target->setTickLength(0, 0);
    Target->setSubTicks(false);
    Target->setTickPen(Qt::NoPen);
    QFont labelFont = font();
    labelFont.setBold(true);
    Target->setTickLabelFont(labelFont);
    Target->setTickLabelColor(ToQColor(Axis.LabelColor));
    // Only the ticker is prepared here. Its ticks are set by StackMarkLabels, which needs the
    // pixel positions known after the layout.
    auto ticker = qSharedPointerDynamicCast<QCPAxisTickerText>(Target->ticker());
    if (!ticker) {
        ticker = QSharedPointer<QCPAxisTickerText>::create();
        Target->setTicker(ticker);
    }
    Target->grid()->setVisible(Axis.GridColor != clNone);
    Target->grid()->setPen(QPen(ToQColor(Axis.GridColor), Axis.GridWidth, Axis.GridStyle));
}

// Settles an axis' range in steps: data extent, fixed or scaled ends, widening of an empty range,
// rounding to ticks, then storing the result in the model and in the plot.
void TLevraChart::ApplyAxisRange(TChartAxis& Axis, QCPAxis* Target)
{
    if (Axis.Horizontal) {
        // Its marks stand at distances of the bottom axis: one range for both, in every zoom and scroll.
        Axis.SetMinMax(FModel.BottomAxis.Minimum, FModel.BottomAxis.Maximum);
        // Copied from the plot's bottom axis, so it is already in keys and needs no conversion.
        Target->setRange(AxisOf(&FModel.BottomAxis)->range());
        return;
    }
    const bool horizontal = Axis.Kind == TChartAxisKind::Bottom || Axis.Kind == TChartAxisKind::Top;
    TLevraChartExtent extent;
    for (int i = 0; i < FModel.SeriesCount(); ++i) {
        const TChartSeries* series = FModel.Series(i);
        if (!series->Active || series->Kind == TChartSeriesKind::Shape)
            continue;
        if (horizontal) {
            // The first and last X stand for the whole extent, which holds for points in X order.
            // The top axis takes no extent from the data and keeps the ends it was given.
            if (Axis.Kind == TChartAxisKind::Bottom && series->Count() > 0) {
                extent.Take(series->XValues().front());
                extent.Take(series->XValues().back());
            }
        } else if (FModel.VertAxisOf(series) == &Axis) {
            const TDerived& derived = DerivedOf(*series);
            if (derived.AnyY) {
                extent.Take(derived.MinY);
                extent.Take(derived.MaxY);
            }
            // Bars rise from their origin, which must be on the axis too or the lowest bar is cut.
            if (series->Kind == TChartSeriesKind::Bar && series->Count() > 0)
                extent.Take(series->BarOrigin);
        }
    }
    // Each end is decided on its own: with AutoMaximum alone and data from 2 to 8, the lower end
    // stays as set and the upper one becomes 8.
    double lo = Axis.Minimum;
    double hi = Axis.Maximum;
    if (extent.Any) {
        if (Axis.Automatic || Axis.AutoMinimum)
            lo = extent.Min;
        if (Axis.Automatic || Axis.AutoMaximum)
            hi = extent.Max;
    }
    // Written as a negation so that NaN ends are caught too. A single value of 200 is padded by 2
    // to 198 and 202, a single 0 by 0.5 to -0.5 and 0.5, and a single moment on a date-time axis
    // by one second each way.
    if (!(lo < hi)) {
        const double pad
            = horizontal && Axis.DateTime ? 1.0 / LevraChartSecondsPerDay : std::max(std::fabs(lo) * 0.01, 0.5);
        if (Axis.Automatic || Axis.AutoMinimum || !(lo < hi))
            lo -= pad;
        hi = std::max(hi, lo) + pad;
        if (!extent.Any && !(Axis.Automatic || Axis.AutoMinimum))
            hi = Axis.Maximum > lo ? Axis.Maximum : hi;
    }
    // An end may be rounded out to the tick step the axis will show, so that it ends on a labelled value:
    // a scaled end, and the bottom axis' range the program set, but never a range the user zoomed or
    // scrolled to (that would move under the user's hands).
    const auto ticker = qSharedPointerDynamicCast<TLevraChartValueTicker>(Target->ticker());
    const bool bottom = Axis.Kind == TChartAxisKind::Bottom;
    // FBottomRounded remembers the range this method last stored. With a step of 10 a set range of
    // 3 to 47 becomes 0 to 50; the next Sync finds 0 to 50 again and leaves it. Without the
    // comparison, a wider range could get a larger step and creep outwards from one drawing to the
    // next.
    const bool roundSetRange = bottom && !FZoomed && FBottomRounded != std::pair(lo, hi);
    if (ticker && lo < hi && (Axis.RoundMinimum || Axis.RoundMaximum)) {
        const double step = ticker->StepFor(QCPRange(lo, hi));
        if (step > 0 && Axis.RoundMinimum && (Axis.Automatic || Axis.AutoMinimum || roundSetRange))
            lo = std::floor(lo / step) * step;
        if (step > 0 && Axis.RoundMaximum && (Axis.Automatic || Axis.AutoMaximum || roundSetRange))
            hi = std::ceil(hi / step) * step;
    }
    if (bottom && !FZoomed)
        FBottomRounded = std::pair(lo, hi);
    // Stored in the model because zooming, scrolling and panning start from these values. Plain
    // assignment without Changed keeps a drawing from scheduling the next one.
    Axis.Minimum = lo;
    Axis.Maximum = hi;
    if (Axis.IsBand()) {
        // The axis' values fill only its band: stretch the range over the whole height.
        const double pad = (hi - lo) * 0.1;
        // Percentages count down from the top, coordinates up from the bottom. For a band from 0
        // to 50 percent with values 0 to 100, a and b are -10 and 110, bottom is 0.5 and top is 1,
        // so the span is 240 and the range runs from -130 to 110: the values fall in the upper
        // half.
        const double a = lo - pad;
        const double b = hi + pad;
        const double bottom = 1 - Axis.EndPercent / 100;
        const double top = 1 - Axis.StartPercent / 100;
        // The lower limit keeps a band of no height from dividing by zero.
        const double span = (b - a) / std::max(top - bottom, 1e-6);
        Target->setRange(a - bottom * span, a - bottom * span + span);
        return;
    }
    Target->setRange(LevraChartToKey(Axis, lo), LevraChartToKey(Axis, hi));
}

// Sets a series' look on every Sync but copies its points only when they have changed, since the
// copying is what costs time on a long trend.
void TLevraChart::ApplySeries(TChartSeries& Series, QCPAbstractPlottable* Target)
{
    auto* graph = qobject_cast<QCPGraph*>(Target);
    if (!graph)
        return;
    QPen pen(ToQColor(Series.Color));
    pen.setWidth(Series.Width);
    graph->setPen(pen);
    // Impulses rise from 0, so they serve only bars with that origin. For another origin the graph
    // draws nothing and ApplyColouredPoints makes a line item for each bar.
    graph->setLineStyle(Series.Kind == TChartSeriesKind::Bar
            ? (Series.BarOrigin != 0 ? QCPGraph::lsNone : QCPGraph::lsImpulse)
            : Series.Kind == TChartSeriesKind::Point ? QCPGraph::lsNone
            : Series.Stairs                          ? QCPGraph::lsStepLeft
                                                     : QCPGraph::lsLine);
    graph->setScatterStyle(LevraChartScatterOf(Series));
    // The check box is just a character in front of the title; LegendClicked does the toggling.
    const QString checkMark = Series.Active ? QStringLiteral("\u2611 ") : QStringLiteral("\u2610 ");
    graph->setName(FModel.LegendCheckBoxes ? checkMark + Series.Title : Series.Title);
    graph->setVisible(Series.Active);
    if (Series.ShowInLegend)
        graph->addToLegend();
    else
        graph->removeFromLegend();
    // Has to follow addToLegend, which creates the entry. A series kept out of the legend has
    // none.
    if (auto* item = FPlot->legend->itemWithPlottable(graph))
        item->setTextColor(Series.Active ? Qt::black : Qt::gray);
    // A series not shown yet gets a 0 here, so revision 0 must not count as already copied.
    uint64_t& shown = FShownRevision[&Series];
    if (shown == Series.DataRevision() && Series.DataRevision() != 0)
        return;
    shown = Series.DataRevision();
    const TChartAxis& bottom = FModel.BottomAxis;
    // Shared points the graph already holds (a window handing over the same points again) are not copied.
    auto& source = FShownPoints[&Series];
    // The time mode belongs to the comparison because the keys depend on it. Holding the shared
    // pointer keeps the points alive, so an equal pointer means the same points and not new ones
    // at a reused address. Points that are not shared give null and are copied.
    const std::pair<std::shared_ptr<const TChartPoints>, bool> now { Series.SharedPoints(), bottom.DateTime };
    if (now.first && source == now)
        return;
    source = now;
    // Handed over in one piece, marked sorted when it is, so the graph neither sorts nor adds point by point.
    QVector<QCPGraphData> points(Series.Count());
    // Equal keys still count as sorted: 1, 2, 2, 5 keeps the flag, while 1, 3, 2 clears it and the
    // container then sorts the points itself.
    bool sorted = true;
    for (int i = 0; i < Series.Count(); ++i) {
        points[i] = QCPGraphData(LevraChartToKey(bottom, Series.X(i)), Series.Y(i));
        sorted = sorted && (i == 0 || !(points[i].key < points[i - 1].key));
    }
    graph->data()->set(points, sorted);
}

// Returns what has to be searched for in a series' points: the Y extent and the indices of
// labelled and coloured points. The result is cached until the data revision moves, so
// ApplyAxisRange, ApplyPointMarks and ApplyColouredPoints share one pass over the data.
const TLevraChart::TDerived& TLevraChart::DerivedOf(const TChartSeries& Series)
{
    TDerived& derived = FDerived[&Series];
    if (derived.Revision == Series.DataRevision())
        return derived;
    std::shared_ptr<const TChartPoints> shared = Series.SharedPoints();
    // The same shared points under a new revision give the same results, so only the revision is
    // noted.
    if (shared && shared == derived.Source) {
        derived.Revision = Series.DataRevision();
        return derived;
    }
    derived = TDerived();
    derived.Revision = Series.DataRevision();
    derived.Source = std::move(shared);
    TLevraChartExtent extent;
    // NaN values are gaps and leave the extent alone; AnyY stays false when there is nothing else.
    for (double y : Series.YValues())
        extent.Take(y);
    derived.AnyY = extent.Any;
    derived.MinY = extent.Min;
    derived.MaxY = extent.Max;
    // Shared points carry no labels or colours of their own (giving one ends the sharing).
    for (int i = 0; !derived.Source && i < Series.Count(); ++i) {
        if (!Series.Label(i).isEmpty())
            derived.Labelled.push_back(i);
        if (Series.PointColor(i) != clNone)
            derived.Coloured.push_back(i);
    }
    return derived;
}

// Chooses antialiasing and markers for line series from the number of points in view and the
// plot's width. It runs after each layout, so zooming or resizing changes the choice although the
// data has not changed, and it overrides the marker style set by ApplySeries.
void TLevraChart::ApplyDensity()
{
    const QCPRange view = FPlot->xAxis->range();
    const int width = PlotWidthPixels();
    for (const auto& [series, plottable] : FGraphs) {
        auto* graph = qobject_cast<QCPGraph*>(plottable);
        if (!graph || series->Kind != TChartSeriesKind::Line)
            continue;
        const QSharedPointer<QCPGraphDataContainer> data = graph->data();
        // The false leaves out the neighbours just outside the view. With keys 0 to 9 and a view
        // from 2.5 to 6, the points 3, 4, 5 and 6 count, which makes four.
        const auto shown = data->findEnd(view.upper, false) - data->findBegin(view.lower, false);
        const TLevraChartDensity density = LevraChartDensityOf(static_cast<int>(shown), width);
        graph->setAntialiased(density.Antialiased);
        graph->setAntialiasedScatters(density.Antialiased);
        graph->setScatterStyle(
            density.Markers ? LevraChartScatterOf(*series) : QCPScatterStyle(QCPScatterStyle::ssNone));
    }
}

// A shape is a rectangle given by its first two points as opposite corners: (1, 10) and (5, 30)
// cover 1 to 5 along the bottom axis and 10 to 30 upwards.
void TLevraChart::ApplyShape(TChartSeries& Series)
{
    auto* shape = static_cast<QCPItemRect*>(FShapes[&Series]);
    if (!shape)
        return;
    // With fewer than two points the item is only hidden; it stays in place for when the points
    // arrive.
    const bool drawn = Series.Active && Series.Count() >= 2;
    shape->setVisible(drawn);
    if (!drawn)
        return;
    const TChartAxis& bottom = FModel.BottomAxis;
    shape->topLeft->setCoords(LevraChartToKey(bottom, Series.X(0)), Series.Y(1));
    shape->bottomRight->setCoords(LevraChartToKey(bottom, Series.X(1)), Series.Y(0));
    // A shape without a colour of its own has no outline (a band is only its fill).
    shape->setPen(Series.Color == clNone ? QPen(Qt::NoPen) : QPen(ToQColor(Series.Color)));
    QColor fill = ToQColor(Series.BrushColor);
    // Transparency is in percent, so 30 gives an opacity of 0.7. Clamping keeps other numbers
    // within what setAlphaF accepts.
    fill.setAlphaF(std::clamp(100 - Series.Transparency, 0, 100) / 100.0);
    shape->setBrush(QBrush(fill, LevraChartBrushStyle(Series.BrushStyle)));
}

void TLevraChart::ApplyBandTitles()
{
    for (QCPAbstractItem* item : FBandItems)
        FPlot->removeItem(item);
    FBandItems.clear();
    for (int i = 0; i < FModel.CustomAxisCount(); ++i) {
        const TChartAxis* axis = FModel.CustomAxis(i);
        if (!axis->IsBand() || !axis->Visible)
            continue;
        auto* text = new QCPItemText(FPlot);
        // The title stands left of the plot area and would be cut off by the clipping.
        text->setClipToAxisRect(false);
        text->position->setType(QCPItemPosition::ptAxisRectRatio);
        text->position->setAxisRect(FPlot->axisRect());
        // In ratios of the plot area, with y counted from the top: one percent left of the edge,
        // and halfway down the band. A band from 20 to 60 percent gives 80 / 200 = 0.4.
        text->position->setCoords(-0.01, (axis->StartPercent + axis->EndPercent) / 200);
        text->setPositionAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = font();
        bold.setBold(axis->TitleBold);
        text->setFont(bold);
        text->setColor(ToQColor(axis->TitleColor));
        text->setText(axis->Title);
        FBandItems.push_back(text);
        // A band that reaches the lower edge needs no separator below it.
        if (axis->EndPercent >= 100)
            continue;
        auto* line = new QCPItemStraightLine(FPlot);
        line->point1->setType(QCPItemPosition::ptAxisRectRatio);
        line->point1->setAxisRect(FPlot->axisRect());
        line->point2->setType(QCPItemPosition::ptAxisRectRatio);
        line->point2->setAxisRect(FPlot->axisRect());
        line->point1->setCoords(0, axis->EndPercent / 100);
        line->point2->setCoords(1, axis->EndPercent / 100);
        line->setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
        FBandItems.push_back(line);
    }
}

// Makes a callout line and a text box for each labelled point of the active series with visible
// marks. Each label starts out above its point; PlaceMarkLabels may turn it downwards or hide it
// before the drawing.
void TLevraChart::ApplyPointMarks()
{
    for (QCPAbstractItem* item : FMarkItems)
        FPlot->removeItem(item);
    FMarkItems.clear();
    FMarkLabels.clear();
    for (const auto& [series, plottable] : FGraphs) {
        if (!series->Active || !series->MarksVisible)
            continue;
        for (const int i : DerivedOf(*series).Labelled) {
            const QString label = series->Label(i);
            // A point without a Y value has no place to hang a label on.
            if (label.isEmpty() || std::isnan(series->Y(i)))
                continue;
            // A callout of 10 pixels up from the point, the label at its end in a box of the series' colour.
            auto* callout = new QCPItemLine(FPlot);
            callout->start->setAxes(plottable->keyAxis(), plottable->valueAxis());
            callout->start->setCoords(LevraChartToKey(FModel.BottomAxis, series->X(i)), series->Y(i));
            // With a parent anchor the coordinates become pixels relative to that anchor, and -10
            // is upwards. Only the start is tied to the axes, so line and text follow the point at
            // any zoom.
            callout->end->setParentAnchor(callout->start);
            callout->end->setCoords(0, -10);
            callout->setPen(QPen(ToQColor(series->Color)));
            FMarkItems.push_back(callout);
            auto* text = new QCPItemText(FPlot);
            text->position->setParentAnchor(callout->end);
            text->position->setCoords(0, 0);
            text->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            text->setPadding(QMargins(3, 1, 3, 1));
            text->setText(label);
            QFont bold = font();
            bold.setBold(true);
            text->setFont(bold);
            text->setColor(ToQColor(series->Color));
            text->setPen(QPen(ToQColor(series->Color)));
            text->setBrush(QBrush(Qt::white));
            FMarkItems.push_back(text);
            // Points with a colour of their own are passed on as singled out when the labels are
            // placed. The pointers belong to items in FMarkItems, which is why both lists are
            // cleared together.
            FMarkLabels.push_back({ callout, text, series->PointColor(i) != clNone });
        }
    }
}

// Draws as items what a graph cannot: single points in another colour, and bars that do not start
// at 0.
void TLevraChart::ApplyColouredPoints()
{
    for (QCPAbstractItem* item : FColouredItems)
        FPlot->removeItem(item);
    FColouredItems.clear();
    for (const auto& [series, plottable] : FGraphs) {
        const bool bars = series->Kind == TChartSeriesKind::Bar;
        // A line shows its points' own colours on its markers.
        const bool markers = series->Kind == TChartSeriesKind::Line && series->PointerVisible;
        if (!series->Active || (!bars && !markers && series->Kind != TChartSeriesKind::Point))
            continue;
        // Bars from another origin are all items; otherwise only the points with a colour of their own.
        std::vector<int> every;
        if (bars && series->BarOrigin != 0) {
            every.resize(static_cast<size_t>(series->Count()));
            std::iota(every.begin(), every.end(), 0);
        }
        for (const int i : every.empty() ? DerivedOf(*series).Coloured : every) {
            const TColor own = series->PointColor(i);
            const double y = series->Y(i);
            // A point without its own colour gets this far only among bars from another origin,
            // which then take the series' colour.
            if (std::isnan(y) || (own == clNone && !(bars && series->BarOrigin != 0)))
                continue;
            const QColor colour = ToQColor(own == clNone ? series->Color : own);
            const double key = LevraChartToKey(FModel.BottomAxis, series->X(i));
            if (bars) {
                auto* bar = new QCPItemLine(FPlot);
                bar->start->setAxes(plottable->keyAxis(), plottable->valueAxis());
                bar->end->setAxes(plottable->keyAxis(), plottable->valueAxis());
                // From the origin to the value: with an origin of 4, a value of 12 draws the bar
                // from 4 to 12 and a value of 1 draws it downwards.
                bar->start->setCoords(key, series->BarOrigin);
                bar->end->setCoords(key, y);
                QPen pen(colour);
                pen.setWidth(series->Width);
                bar->setPen(pen);
                FColouredItems.push_back(bar);
            } else {
                // The nearest item form of the series' down-pointing triangle, or of the line's marker.
                auto* point = new QCPItemText(FPlot);
                point->position->setAxes(plottable->keyAxis(), plottable->valueAxis());
                point->position->setCoords(key, y);
                point->setPositionAlignment(Qt::AlignCenter);
                point->setText(markers ? QStringLiteral("\u25C6") : QStringLiteral("\u25BC"));
                point->setColor(colour);
                FColouredItems.push_back(point);
            }
        }
    }
}

void TLevraChart::StackMarkLabels()
{
    bool changed = false;
    for (const auto& [axis, target] : FAxes) {
        auto ticker = axis->Horizontal ? qSharedPointerDynamicCast<QCPAxisTickerText>(target->ticker()) : nullptr;
        if (!ticker)
            continue;
        const QFontMetricsF metrics(target->tickLabelFont());
        const QRect view = FPlot->viewport();
        std::vector<TChartAxisMarkLabel> labels;
        for (const TChartAxis::TMark& mark : axis->Marks) {
            // Measured in the axis' own tick label font, since another font would give widths that
            // do not match the drawing.
            const double width = metrics.boundingRect(QRectF(), Qt::AlignHCenter, mark.Text).width();
            labels.push_back(
                { ChartAxisMarkLabelCentre(target->coordToPixel(mark.Value), width, view.left(), view.right()), width,
                    int(mark.Text.count(QLatin1Char('\n'))) + 1 });
        }
        const std::vector<int> lines = ChartAxisMarkLabelLines(labels, metrics.averageCharWidth());
        QMap<double, QString> ticks;
        for (size_t i = 0; i < axis->Marks.size(); ++i)
            ticks.insert(axis->Marks[i].Value, QString(lines[i], QLatin1Char('\n')) + axis->Marks[i].Text);
        // This runs at every layout, so a new drawing is asked for only when the ticks really
        // differ. Otherwise each drawing would trigger the next.
        if (ticker->ticks() != ticks) {
            ticker->setTicks(ticks);
            changed = true;
        }
    }
    if (!changed)
        return;
    // Drawn again with the new labels: at once inside a draw of the chart, otherwise on the next turn.
    if (FInSync)
        FMarkLabelsRestacked = true;
    else
        FPlot->replot(QCustomPlot::rpQueuedReplot);
}

// Decides for each callout label whether it goes above or below its point, how it is aligned and
// whether it is shown. Sizes and positions are in pixels, so this is repeated for each replot.
void TLevraChart::PlaceMarkLabels()
{
    constexpr double calloutLength = 10;
    if (FMarkLabels.empty())
        return;
    const QCPItemLine* first = FMarkLabels.front().Callout;
    const QRectF plot = first->clipAxisRect() ? QRectF(first->clipAxisRect()->rect()) : QRectF(FPlot->rect());
    std::vector<TChartMarkLabel> labels;
    for (const auto& [callout, text, singledOut] : FMarkLabels) {
        const QFontMetricsF metrics(text->font());
        const QMargins padding = text->padding();
        const QSizeF box = metrics.boundingRect(QRectF(), 0, text->text()).size();
        // The box is the text plus its padding: a text of 40 by 12 with padding of 3 at the sides
        // and 1 above and below takes 46 by 14.
        labels.push_back({ callout->start->pixelPosition(),
            QSizeF(box.width() + padding.left() + padding.right(), box.height() + padding.top() + padding.bottom()),
            singledOut });
    }
    const std::vector<TChartMarkPlace> places = ChartMarkPlaces(labels, plot, calloutLength);
    // The places come back in the order of the labels handed in, so one index serves both lists.
    for (size_t i = 0; i < FMarkLabels.size(); ++i) {
        QCPItemLine* callout = FMarkLabels[i].Callout;
        QCPItemText* text = FMarkLabels[i].Text;
        const TChartMarkPlace& place = places[i];
        // Pixels count downwards, so a positive length hangs the callout below its point. The text
        // then has to be aligned by its top edge, or its box would cover the line.
        callout->end->setCoords(0, place.Below ? calloutLength : -calloutLength);
        text->setPositionAlignment(place.Horizontal | (place.Below ? Qt::AlignTop : Qt::AlignBottom));
        callout->setVisible(place.Shown);
        text->setVisible(place.Shown);
    }
}

// Keeps the bottom axis' settings from before the first zoom or scroll. Later calls change
// nothing, so UndoZoom goes back to the start and not one step. Call it before touching the axis.
// FZoomed also stops ApplyAxisRange from rounding the range.
void TLevraChart::SaveZoomState()
{
    if (FZoomed)
        return;
    const TChartAxis& bottom = FModel.BottomAxis;
    FSavedAutomatic = bottom.Automatic;
    FSavedAutoMinimum = bottom.AutoMinimum;
    FSavedAutoMaximum = bottom.AutoMaximum;
    FSavedMinimum = bottom.Minimum;
    FSavedMaximum = bottom.Maximum;
    FZoomed = true;
}

// Takes model values, which are days on a date-time axis. An empty, reversed or NaN range is
// ignored.
void TLevraChart::ZoomTo(double Min, double Max)
{
    if (!(Min < Max))
        return;
    SaveZoomState();
    TChartAxis& bottom = FModel.BottomAxis;
    // With an automatic end left on, the next Sync would put the data's extent back in place of
    // the zoomed range.
    bottom.Automatic = bottom.AutoMinimum = bottom.AutoMaximum = false;
    bottom.SetMinMax(Min, Max);
    FModel.Changed();
}

// Zooms about the middle of the present range, with 100 as no change: 200 turns 0 to 100 into 25
// to 75, and 50 turns it into -50 to 150. OnZoom gets false and an empty rectangle because no
// rectangle was drawn.
void TLevraChart::ZoomPercent(double Percent)
{
    if (Percent <= 0)
        return;
    const TChartAxis& bottom = FModel.BottomAxis;
    const double middle = (bottom.Minimum + bottom.Maximum) / 2;
    const double half = (bottom.Maximum - bottom.Minimum) / 2 * 100 / Percent;
    ZoomTo(middle - half, middle + half);
    if (OnZoom)
        OnZoom(false, {});
}

// Puts back the saved range together with the automatic flags, so an axis that followed its data
// does so again. OnUndoZoom is called even when nothing was zoomed.
void TLevraChart::UndoZoom()
{
    if (FZoomed) {
        TChartAxis& bottom = FModel.BottomAxis;
        bottom.Automatic = FSavedAutomatic;
        bottom.AutoMinimum = FSavedAutoMinimum;
        bottom.AutoMaximum = FSavedAutoMaximum;
        bottom.SetMinMax(FSavedMinimum, FSavedMaximum);
        FZoomed = false;
        FModel.Changed();
    }
    if (OnUndoZoom)
        OnUndoZoom();
}

// Moves the range by Delta in model units without changing its width: on a date-time axis 0.5 is
// twelve hours. The first scroll saves the old range, so UndoZoom takes back scrolling as well.
void TLevraChart::ScrollBottom(double Delta)
{
    TChartAxis& bottom = FModel.BottomAxis;
    const double min = bottom.Minimum + Delta;
    const double max = bottom.Maximum + Delta;
    SaveZoomState();
    bottom.Automatic = bottom.AutoMinimum = bottom.AutoMaximum = false;
    bottom.SetMinMax(min, max);
    FModel.Changed();
    if (OnScroll)
        OnScroll();
}

// Gives the model value at a height in the widget, or 0 for an axis that is not in the plot. A
// pending Sync runs first, because the plot's range may still be the one from before the last
// model change.
double TLevraChart::AxisValueAtPixel(const TChartAxis* Axis, int PixelY)
{
    if (FSyncPending)
        Sync();
    QCPAxis* target = AxisOf(Axis);
    return target ? LevraChartFromKey(*Axis, target->pixelToCoord(PixelY)) : 0;
}

// At least 1, so a plot without any width still gives a usable number.
int TLevraChart::PlotWidthPixels() const
{
    return std::max(1, FPlot->axisRect()->width());
}

void TLevraChart::RectAccepted(const QRect& Rect, QMouseEvent* Event)
{
    // A rectangle less than four pixels wide is more likely a click than a zoom.
    if (Rect.width() < 4 || !(Event->button() == Qt::LeftButton))
        return;
    // Drawn from right to left: undo the zoom.
    if (Event->pos().x() <= Rect.left() + 1) {
        UndoZoom();
        return;
    }
    QCPAxis* bottom = AxisOf(&FModel.BottomAxis);
    // The plot's axis answers in keys, seconds on a date-time axis, while ZoomTo wants model
    // values.
    const double min = LevraChartFromKey(FModel.BottomAxis, bottom->pixelToCoord(Rect.left()));
    const double max = LevraChartFromKey(FModel.BottomAxis, bottom->pixelToCoord(Rect.right()));
    // On a reversed axis the left edge has the larger value, and ZoomTo ignores a range given the
    // wrong way round.
    ZoomTo(std::min(min, max), std::max(min, max));
    if (OnZoom)
        OnZoom(true, Rect);
}

// Finds the active series drawn at a pixel, or null. The false also lets series count that cannot
// be selected. Shapes are items and not plottables, so they are not found here.
const TChartSeries* TLevraChart::SeriesAtPixel(const QPoint& Pixel) const
{
    const QCPAbstractPlottable* hit = FPlot->plottableAt(Pixel, false);
    for (const auto& [series, plottable] : FGraphs)
        if (hit && plottable == hit && series->Active)
            return series;
    return nullptr;
}

void TLevraChart::LegendClicked(QCPLegend*, QCPAbstractLegendItem* Item, QMouseEvent*)
{
    // A click beside the entries comes without an item, and the cast then gives null.
    auto* entry = qobject_cast<QCPPlottableLegendItem*>(Item);
    if (!entry)
        return;
    for (const auto& [series, graph] : FGraphs) {
        if (graph != entry->plottable())
            continue;
        // The map's keys are pointers to const, but the series belong to this chart's own model,
        // which may be changed here.
        auto* target = const_cast<TChartSeries*>(series);
        if (FModel.LegendCheckBoxes) {
            // Toggled before OnLegendClick, so the handler already sees the new state. The redraw
            // follows with the scheduled Sync.
            target->Active = !target->Active;
            FModel.Changed();
        }
        if (OnLegendClick)
            OnLegendClick(target);
        return;
    }
}

void TLevraChart::PlotMousePress(QMouseEvent* Event)
{
    // Only the left button draws a zoom rectangle, and not from the legend: there the click goes to the
    // entry under it (a drawn rectangle would take it). The middle button drags the bottom axis.
    const bool onLegend = FPlot->legend->realVisibility() && FPlot->legend->outerRect().contains(Event->pos());
    // The plot signals the press before it looks at the mode, so this already holds for the
    // present press. PlotMouseRelease puts the mode back.
    if (Event->button() != Qt::LeftButton || onLegend)
        FPlot->setSelectionRectMode(QCP::srmNone);
    if (Event->button() == Qt::MiddleButton) {
        FPanning = true;
        FPanStartX = Event->pos().x();
        // The range at the press is the fixed base for the whole drag.
        FPanStartMin = FModel.BottomAxis.Minimum;
        FPanStartMax = FModel.BottomAxis.Maximum;
    }
}

void TLevraChart::PlotMouseMove(QMouseEvent* Event)
{
    if (!FPanning)
        return;
    QCPAxis* bottom = AxisOf(&FModel.BottomAxis);
    // Each move counts from the press and not from the move before, so rounding errors do not add
    // up. A range of 0 to 100 over 500 pixels is 0.2 per pixel; 50 pixels to the right give a
    // delta of -10 and a range of -10 to 90, so the data follows the pointer.
    const double perPixel = (FPanStartMax - FPanStartMin) / std::max(1, bottom->axisRect()->width());
    const double delta = -(Event->pos().x() - FPanStartX) * perPixel;
    // Repeated at every move, but only the first one of an unzoomed chart saves anything.
    SaveZoomState();
    TChartAxis& axis = FModel.BottomAxis;
    axis.Automatic = axis.AutoMinimum = axis.AutoMaximum = false;
    axis.SetMinMax(FPanStartMin + delta, FPanStartMax + delta);
    FModel.Changed();
}

void TLevraChart::PlotMouseRelease(QMouseEvent* Event)
{
    // Done for any button, so the next left press can draw a rectangle again.
    FPlot->setSelectionRectMode(QCP::srmCustom);
    if (FPanning && Event->button() == Qt::MiddleButton) {
        // OnScroll comes once at the end of a drag and not at every move.
        FPanning = false;
        if (OnScroll)
            OnScroll();
    }
}
