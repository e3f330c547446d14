#pragma once
// The chart settings as one section family of the program's ini file: which axes and series of a chart
// are editable (and so stored), and the reader and writer of their keys. Widget-free: the chart settings
// dialog and the tests use it on a TChartModel.
//
// Numbers are written with "." whatever the user's locale, and read with either "." or ",", so a file
// moves between machines with different regional settings.

#include "devicewindows/TChartModel.h"

#include <QString>

#include <vector>

class TCustomIniFile;

// Axis ids of the left and right axes; custom axes use their index.
constexpr int DiagramLeftAxisID = 101;
constexpr int DiagramRightAxisID = 102;
// A custom axis with this title is never edited nor stored.
inline const QString DiagramNoVisibleAxesTitle = QStringLiteral("NO_VISIBLE_AXES");

struct TDiagramAxisRef {
    int AxisIndexID = -1;
    TChartAxis* Axis = nullptr;
    // The title without its unit part.
    QString Name;
};

struct TDiagramSeriesRef {
    int SeriesIndexID = -1;
    TChartSeries* Series = nullptr;
    QString Name;
};

// The editable axes in order: left and right when visible, then every custom axis.
std::vector<TDiagramAxisRef> DiagramAxisRefs(TChartModel& Chart);
// The editable series: tag 0 or more and shown in editors, with their index in the whole list.
std::vector<TDiagramSeriesRef> DiagramSeriesRefs(TChartModel& Chart);
// The axis name of a title: everything before the blank before the first "[".
QString DiagramAxisNameOfTitle(const QString& Title);
// "S.Left_Axis", "S.Right_Axis" or "S.Axis_%0.2d".
QString DiagramAxisSection(const QString& Section, int AxisIndexID);
QString DiagramSeriesSection(const QString& Section, int SeriesIndexID);

// The selected-item colour of the echo dialog, stored when On.
struct TDiagramSelectedItem {
    bool On = false;
    TColor Color = clNone;
};

// Writes every key of the chart, its axes and series (in the order the file lists them) into Ini.
void WriteDiagramSettings(TCustomIniFile& Ini, const QString& Section, TChartModel& Chart,
    const std::vector<TDiagramAxisRef>& Axes, const std::vector<TDiagramSeriesRef>& Series,
    const TDiagramSelectedItem& Selected);
// Applies the keys found in Ini to the chart (missing keys leave the chart's values), then Changed().
void ReadDiagramSettings(const TCustomIniFile& Ini, const QString& Section, TChartModel& Chart,
    const std::vector<TDiagramAxisRef>& Axes, const std::vector<TDiagramSeriesRef>& Series,
    TDiagramSelectedItem& Selected);
