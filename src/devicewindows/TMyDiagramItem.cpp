/*
 * Copies settings between the chart's axes and series and the frames in which the user edits them.
 * Giving an item an axis or series fills its frame, a Refresh call fills it again, and a Save call
 * writes the frame back to the chart. Without both a chart object and a frame, Refresh and Save do
 * nothing. The items keep plain pointers to the chart objects, so these must outlive their use
 * here.
 */
#include "devicewindows/TMyDiagramItem.h"

#include "controls/SmallControlRoutines.h"

#include "devicewindows/TDiagramAxisSettingsFrame.h"
#include "devicewindows/TDiagramSeriesSettingsFrame.h"

#include <QTreeWidgetItem>
#include <QWidget>

#include <cmath>

TMyDiagramItem::~TMyDiagramItem()
{
    // The node goes before the page, so the tree never selects a page that is gone.
    TakeTreeWidgetItem(TreeViewNodeItem).reset();
    PageItem.reset();
}

void TMyAxisItem::SetChartAxis(TChartAxis* Value)
{
    // Setting the same axis again does not refill the frame. AxisFrameItem should therefore be set
    // first: if it is still null, the axis is stored but nothing is filled, and a second call with
    // that axis returns here. RefreshFromChartAxis can then be called directly.
    if (Value == FChartAxis)
        return;
    FChartAxis = Value;
    RefreshFromChartAxis();
}

void TMyAxisItem::RefreshFromChartAxis()
{
    if (!FChartAxis || !AxisFrameItem)
        return;
    TDiagramAxisSettingsFrame& frame = *AxisFrameItem;
    frame.SetScalesAutomatic(FChartAxis->Automatic);
    frame.SetScalesInverted(FChartAxis->Inverted);
    frame.SetScalesMinimumAuto(FChartAxis->AutoMinimum);
    frame.SetScalesMinimumValue(FChartAxis->Minimum);
    frame.SetScalesMaximumAuto(FChartAxis->AutoMaximum);
    frame.SetScalesMaximumValue(FChartAxis->Maximum);
    // The frame has one axis colour, and it is read from the title; LineColor is not looked at.
    frame.SetAxisColor(FChartAxis->TitleColor);
    frame.SetLabelFontColor(FChartAxis->LabelColor);
}

void TMyAxisItem::SaveToChartAxis()
{
    if (!FChartAxis || !AxisFrameItem)
        return;
    const TDiagramAxisSettingsFrame& frame = *AxisFrameItem;
    TChartAxis& axis = *FChartAxis;
    axis.Automatic = frame.GetScalesAutomatic();
    axis.Inverted = frame.GetScalesInverted();
    // A range that would turn over is not applied; the automatic flags are.
    const double minimum = frame.GetScalesMinimumValue();
    // With the automatic flag on, the frame's number is not copied and the axis keeps its stored
    // one.
    if (!frame.GetScalesMinimumAuto() && !(minimum >= axis.Maximum))
        axis.Minimum = minimum;
    const double maximum = frame.GetScalesMaximumValue();
    if (!frame.GetScalesMaximumAuto() && maximum > axis.Minimum)
        axis.Maximum = maximum;
    axis.AutoMinimum = frame.GetScalesMinimumAuto();
    axis.AutoMaximum = frame.GetScalesMaximumAuto();
    axis.TitleColor = frame.GetAxisColor();
    // The single axis colour of the frame goes to both title and line, so a line colour that
    // differed from the title's is replaced on saving.
    axis.LineColor = frame.GetAxisColor();
    axis.LabelColor = frame.GetLabelFontColor();
}

void TMySeriesItem::SetChartSeries(TChartSeries* Value)
{
    // As with the axis, the same pointer causes no refill, so SeriesFrameItem should be in place
    // before the first call.
    if (Value == FChartSeries)
        return;
    FChartSeries = Value;
    RefreshFromChartSeries();
}

void FillSeriesFrameFromSeries(TDiagramSeriesSettingsFrame& Frame, const TChartSeries& Series)
{
    Frame.SetSeriesColor(Series.Color);
    Frame.SetSeriesWidth(Series.Width);
    Frame.SetSeriesMarkOn(Series.MarksVisible);
    // For other kinds the points group is hidden and its controls keep their earlier values.
    const bool line = Series.Kind == TChartSeriesKind::Line;
    Frame.SetSeriesPointsVisible(line);
    if (line) {
        Frame.SetSeriesPointsOn(Series.PointerVisible);
        Frame.SetSeriesPointsSize(Series.PointerSize);
    }
}

void TMySeriesItem::RefreshFromChartSeries()
{
    if (!FChartSeries || !SeriesFrameItem)
        return;
    // Fills what does not depend on the item; the pattern controls follow here because they are
    // shown and filled for shape series alone.
    FillSeriesFrameFromSeries(*SeriesFrameItem, *FChartSeries);
    const bool shape = FChartSeries->Kind == TChartSeriesKind::Shape;
    SeriesFrameItem->SetSeriesPatternTypeVisible(shape);
    if (shape) {
        SeriesFrameItem->SetSeriesPatternColor(FChartSeries->BrushColor);
        SeriesFrameItem->SetSeriesPatternType(FChartSeries->BrushStyle);
        SeriesFrameItem->SetSeriesPatternTransparancy(FChartSeries->Transparency);
    }
}

void TMySeriesItem::SaveToChartSeries()
{
    if (!FChartSeries || !SeriesFrameItem)
        return;
    const TDiagramSeriesSettingsFrame& frame = *SeriesFrameItem;
    TChartSeries& series = *FChartSeries;
    series.Color = frame.GetSeriesColor();
    series.Width = frame.GetSeriesWidth();
    series.MarksVisible = frame.GetSeriesMarkOn();
    // The series' own Kind decides which group is written, and saving does not change it. A shape
    // series keeps its stored pointer settings, and other kinds keep their brush and transparency.
    if (series.Kind == TChartSeriesKind::Shape) {
        series.BrushColor = frame.GetSeriesPatternColor();
        series.BrushStyle = frame.GetSeriesPatternType();
        series.Transparency = frame.GetSeriesPatternTransparancy();
    } else {
        series.PointerVisible = frame.GetSeriesPointsOn();
        series.PointerSize = frame.GetSeriesPointsSize();
    }
}
