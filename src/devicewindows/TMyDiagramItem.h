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

// What an axis item and a series item share: the name, the tree node and the page.
class TMyDiagramItem : public TPersistent {
public:
    TMyDiagramItem() = default;
    ~TMyDiagramItem() override;
    TMyDiagramItem(const TMyDiagramItem&) = delete;
    TMyDiagramItem& operator=(const TMyDiagramItem&) = delete;

    QString Name;
    QTreeWidgetItem* TreeViewNodeItem = nullptr; // held by the tree
    std::unique_ptr<QWidget> PageItem;
};

class TMyAxisItem : public TMyDiagramItem {
public:
    int AxisIndexID = -1;
    TDiagramAxisSettingsFrame* AxisFrameItem = nullptr; // on the page

    TChartAxis* GetChartAxis() const { return FChartAxis; }
    // A different axis fills the frame from it.
    void SetChartAxis(TChartAxis* Value);
    void RefreshFromChartAxis();
    void SaveToChartAxis();

private:
    TChartAxis* FChartAxis = nullptr;
};

class TMySeriesItem : public TMyDiagramItem {
public:
    int SeriesIndexID = -1;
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
