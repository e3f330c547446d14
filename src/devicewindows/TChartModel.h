#pragma once
// What a chart shows, without the drawing: title, background, legend, axes and series with their points.
// The chart settings dialog, its settings file and the windows edit this model; TLevraChart draws it.
// Editors change the fields and then call Changed(), which tells the chart to redraw (once, later).
// Axis ranges of automatic axes are written back by the chart after it has scaled them, so Minimum and
// Maximum always hold the range on screen.

#include "devicewindows/ChartColors.h"

#include <QString>
#include <Qt>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

enum class TChartAxisKind : uint8_t { Left, Right, Bottom, Top, Custom };
// Bar: a vertical line from 0 to each point (echo lists); Point: markers only.
enum class TChartSeriesKind : uint8_t { Line, Shape, Bar, Point };
enum class TChartPointerStyle : uint8_t { Diamond, Circle, Rectangle };

struct TChartGradient {
    bool Visible = false;
    TColor Start = clWindow;
    TColor Middle = clNone;
    TColor End = clWindow;
};

class TChartAxis {
public:
    explicit TChartAxis(TChartAxisKind Kind)
        : Kind(Kind)
    {
    }

    const TChartAxisKind Kind;
    QString Name;
    QString Title;
    TColor TitleColor = clBtnText;
    bool TitleBold = false;
    // 90: along the axis; 0: horizontal (drawn beside a band).
    int TitleAngle = 90;
    TColor LineColor = clBlack;
    TColor LabelColor = clWindowText;
    bool LabelsVisible = true;
    bool Visible = true;
    // Automatic scales itself as a whole; AutoMinimum / AutoMaximum each end.
    bool Automatic = true;
    bool AutoMinimum = true;
    bool AutoMaximum = true;
    double Minimum = 0;
    double Maximum = 0;
    bool Inverted = false;
    double Increment = 0;
    // Minor ticks between two labelled ticks; -1 leaves the number to the chart.
    int MinorTickCount = -1;
    // An end is rounded out to the next labelled tick: a scaled (automatic) end, and for the bottom axis
    // also a range set by the program, not one the user zoomed or scrolled to.
    bool RoundMinimum = false;
    bool RoundMaximum = false;
    // Values are TDateTime (days); LabelFormat in the platform's date-time language.
    bool DateTime = false;
    QString LabelFormat;
    // Custom axes: position in pixels (negative: outside the plot area) and side.
    int PositionPixels = 0;
    bool OtherSide = false;
    // The part of the chart height the axis covers, in percent from the top.
    double StartPercent = 0;
    double EndPercent = 100;
    // Custom axes only: a second (third...) distance axis under the plot. It carries no series, only its
    // labelled marks, each drawn as a grid line across the plot. Its range is always the bottom axis' range
    // (the chart sets it at every draw), so the marks stay on their distances in every zoom and scroll.
    bool Horizontal = false;
    struct TMark {
        double Value = 0;
        QString Text;
    };
    std::vector<TMark> Marks;
    TColor GridColor = clNone;
    int GridWidth = 1;
    Qt::PenStyle GridStyle = Qt::SolidLine;

    bool IsBand() const { return StartPercent > 0 || EndPercent < 100; }
    // The axis takes a fixed range: not automatic and neither end automatic.
    bool IsFixed() const { return !Automatic && !AutoMinimum && !AutoMaximum; }
    void SetMinMax(double Min, double Max)
    {
        Minimum = Min;
        Maximum = Max;
    }
};

// A series' coordinates. Points handed to several series or kept by their maker between draws are shared
// read-only (see TChartSeries::SetPoints).
struct TChartPoints {
    std::vector<double> X;
    std::vector<double> Y;
};

class TChartSeries {
public:
    explicit TChartSeries(TChartSeriesKind Kind)
        : Kind(Kind)
    {
    }

    const TChartSeriesKind Kind;
    QString Name;
    QString Title;
    TColor Color = clRed;
    int Width = 1;
    bool MarksVisible = false;
    bool PointerVisible = false;
    int PointerSize = 4;
    TChartPointerStyle PointerStyle = TChartPointerStyle::Diamond;
    bool Stairs = false;
    // Bar series: the value the bars rise from.
    double BarOrigin = 0;
    // Shape series: fill and its hatching (brush style 0 to 7) and transparency in percent.
    TColor BrushColor = clWhite;
    int BrushStyle = 0;
    int Transparency = 0;
    int Tag = 0;
    bool ShowInEditor = true;
    bool ShowInLegend = true;
    // Shown (the legend's check box).
    bool Active = true;
    // Null: the left axis (or the right one with OnRightAxis).
    TChartAxis* VertAxis = nullptr;
    bool OnRightAxis = false;
    bool XDateTime = false;
    QString ValueFormat;
    // Called after AddXY, so a window can follow the newest point.
    std::function<void(TChartSeries*)> OnAfterAdd;

    int Count() const { return static_cast<int>(FPoints->X.size()); }
    double X(int Index) const { return FPoints->X[static_cast<size_t>(Index)]; }
    // NaN for a null point.
    double Y(int Index) const { return FPoints->Y[static_cast<size_t>(Index)]; }
    const std::vector<double>& XValues() const { return FPoints->X; }
    const std::vector<double>& YValues() const { return FPoints->Y; }
    double MaxX() const;
    double MinX() const;
    void AddXY(double X, double Y);
    // A point with its own label and colour (clNone: the series' colour).
    void AddXY(double X, double Y, const QString& Label, TColor PointColor);
    // The label and colour of a point; empty and clNone when it was given none.
    QString Label(int Index) const;
    TColor PointColor(int Index) const;
    // False when the series holds no such point.
    bool SetPointColor(int Index, TColor Value);
    void AddNull(double X) { AddXY(X, std::numeric_limits<double>::quiet_NaN()); }
    void Clear();
    // Replaces all points (a view computed elsewhere).
    void SetPoints(std::vector<double> X, std::vector<double> Y);
    // Replaces all points by shared ones (as many Y as X), which stay unchanged for as long as anyone holds
    // them: a later change of the series copies them first. The chart reuses what it derived from the
    // same shared points, so a window that keeps them between draws saves that work on every redraw.
    void SetPoints(std::shared_ptr<const TChartPoints> Points);
    // The shared points handed to SetPoints, while the series still shows them unchanged; else null.
    std::shared_ptr<const TChartPoints> SharedPoints() const { return FShared ? FPoints : nullptr; }
    uint64_t DataRevision() const { return FDataRevision; }

private:
    // The points to change: the series' own, copied first from shared ones.
    TChartPoints& OwnPoints();

    std::shared_ptr<const TChartPoints> FPoints = std::make_shared<TChartPoints>();
    // FPoints came through SetPoints(shared): never written in place.
    bool FShared = false;
    // Filled only once a point gets a label or a colour.
    std::vector<QString> FLabels;
    std::vector<TColor> FColors;
    uint64_t FDataRevision = 0;
};

class TChartModel {
public:
    TChartModel();

    QString TitleText;
    bool TitleVisible = true;
    TColor TitleColor = clBtnText;
    TColor Color = clBtnFace;
    TChartGradient Gradient;
    // Kept for the settings file; nothing draws it.
    TColor SubGradientStart = clWindow;
    bool SubGradientVisible = false;
    bool LegendVisible = true;
    bool LegendTransparent = false;
    TChartGradient LegendGradient;
    // Legend entries toggle their series.
    bool LegendCheckBoxes = false;
    // Pixels; the chart keeps at least this much room beside the plot.
    int MarginLeft = 10;
    int MarginRight = 10;
    // Zoom and pan also move the vertical axes.
    bool ZoomVertical = false;

    TChartAxis LeftAxis { TChartAxisKind::Left };
    TChartAxis RightAxis { TChartAxisKind::Right };
    TChartAxis BottomAxis { TChartAxisKind::Bottom };
    TChartAxis TopAxis { TChartAxisKind::Top };

    int CustomAxisCount() const { return static_cast<int>(FCustomAxes.size()); }
    TChartAxis* CustomAxis(int Index) const;
    int IndexOfCustomAxis(const TChartAxis* Axis) const;
    TChartAxis* AddCustomAxis();
    void RemoveCustomAxes();

    int SeriesCount() const { return static_cast<int>(FSeries.size()); }
    TChartSeries* Series(int Index) const;
    int IndexOfSeries(const TChartSeries* Series) const;
    TChartSeries* AddSeries(TChartSeriesKind Kind);
    // A line series with that title and look; its name only when Name is not empty.
    TChartSeries* AddLineSeries(const QString& Name, const QString& Title, TColor Color, int Width, bool Active);
    void FreeAllSeries();
    // Removes one series or one custom axis (series on that axis fall back to the left axis).
    void DeleteSeries(int Index);
    void DeleteCustomAxis(int Index);
    // The axis a series is drawn against.
    TChartAxis* VertAxisOf(const TChartSeries* Series);

    // Something changed: the chart redraws (coalesced).
    void Changed();
    // Axes or series were added or removed.
    uint64_t StructureRevision() const { return FStructureRevision; }
    // A series moved to another axis: the chart binds its series anew.
    void StructureChanged();
    std::function<void()> OnChanged;

private:
    std::vector<std::unique_ptr<TChartAxis>> FCustomAxes;
    std::vector<std::unique_ptr<TChartSeries>> FSeries;
    uint64_t FStructureRevision = 0;
};
