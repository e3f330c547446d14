#pragma once
// Bookkeeping of the chart settings dialog: one item per editable axis or series, tying the chart's
// axis or series to its tree node, its page and the frame on that page. An item owns its page (and so
// the frame) and takes its node out of the tree when it goes; never the axis or series. The dialog frees
// its items before its own children go.

#include "devicewindows/TChartModel.h"
#include "platform/TObject.h"

#include <QString>

#include <memory>

class QTreeWidgetItem;
class QWidget;
class TDiagramAxisSettingsFrame;
class TDiagramSeriesSettingsFrame;

class TMyAxisItem : public TPersistent {
public:
    TMyAxisItem() = default;
    ~TMyAxisItem() override;
    TMyAxisItem(const TMyAxisItem&) = delete;
    TMyAxisItem& operator=(const TMyAxisItem&) = delete;

    int AxisIndexID = -1;
    QString Name;
    QTreeWidgetItem* TreeViewNodeItem = nullptr; // held by the tree
    std::unique_ptr<QWidget> PageItem;
    TDiagramAxisSettingsFrame* AxisFrameItem = nullptr; // on the page

    TChartAxis* GetChartAxis() const { return FChartAxis; }
    // A different axis fills the frame from it.
    void SetChartAxis(TChartAxis* Value);
    void RefreshFromChartAxis();
    void SaveToChartAxis();

private:
    TChartAxis* FChartAxis = nullptr;
};

class TMySeriesItem : public TPersistent {
public:
    TMySeriesItem() = default;
    ~TMySeriesItem() override;
    TMySeriesItem(const TMySeriesItem&) = delete;
    TMySeriesItem& operator=(const TMySeriesItem&) = delete;

    int SeriesIndexID = -1;
    QString Name;
    QTreeWidgetItem* TreeViewNodeItem = nullptr; // held by the tree
    std::unique_ptr<QWidget> PageItem;
    TDiagramSeriesSettingsFrame* SeriesFrameItem = nullptr; // on the page

    TChartSeries* GetChartSeries() const { return FChartSeries; }
    void SetChartSeries(TChartSeries* Value);
    void RefreshFromChartSeries();
    void SaveToChartSeries();

private:
    TChartSeries* FChartSeries = nullptr;
};

// Fills a series frame from a series: colour, width, marks; the points group for line series, the
// pattern for shape series.
void FillSeriesFrameFromSeries(TDiagramSeriesSettingsFrame& Frame, const TChartSeries& Series);
