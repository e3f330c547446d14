#pragma once
// The echo chart without widgets: the six fixed series, the two labelled distance axes under the plot,
// the extra axes and series added at run time, their layout beside the plot, units in axis titles and the
// zoom of the custom axes. The echo chart window forwards to it; the window only adds menus and controls.

#include "devicewindows/TChartModel.h"

#include <QString>

#include <array>
#include <functional>
#include <map>

// One extra axis in creation order: its pixel position and its name.
struct TAxisPozVektType {
    int Position = 0;
    QString Name;
};

class TBaseListMapChartModel {
public:
    // Fixed series positions; run-time series follow from FixedSeriesCount on.
    enum : int {
        EchoListBarSeriesPos = 0,
        SelectedEchoListBarSeriesPos = 1,
        EchoMapSeriesPos = 2,
        ThresholdSeriesPos = 3,
        NoiseSeriesPos = 4,
        EchoListTriangleSeriesPos = 5,
        FixedSeriesCount = 6
    };
    // The two bottom distance axes included.
    static constexpr int MaxExtraAxisNum = 5;

    // Sets up Chart (which must be empty): look, axes, the two distance axes and the six fixed series.
    explicit TBaseListMapChartModel(TChartModel& Chart);

    TChartModel& Chart() const { return FChart; }
    TChartSeries* Series(int Position) const { return FChart.Series(Position); }
    TChartAxis* Bottom2Axis() const { return FBottom2Axes; }
    TChartAxis* Bottom3Axis() const { return FBottom3Axes; }

    // The default extra axes and series: A/D increments (with the threshold line) on the left, the
    // amplitude (with the echo-list triangles) on the right.
    void CreateBaseExtraAxesAndSeries();

    // None (and nothing changed) beyond MaxExtraAxisNum axes; the layout is arranged in every case.
    TChartAxis* AddExtraAxis(const QString& Name, const QString& Title, bool OtherSide, int Position, TColor Color,
        bool Automatic, double Increment, double Maximum, double Minimum, bool Visible);
    // False when no vertical extra axis has that name.
    bool DeleteExtraAxis(const QString& Name);
    // A line (or point) series on Axis, else on the left axis for CustomAxisPosition -1, else on that custom
    // axis when it exists (left axis otherwise). Appended after the last series.
    TChartSeries* AddExtraSeries(TChartSeriesKind Kind, const QString& Name, const QString& Title,
        const QString& ValueFormat, int CustomAxisPosition, TChartAxis* Axis, bool Active, int PenWidth, TColor Color);
    bool DeleteSeries(int Position);
    // Position of the first series named Name, -1 when none.
    int IndexOfSeriesName(const QString& Name) const;
    // Removes the run-time series and empties the fixed ones.
    void ClearEchoSeries();

    // Lays the extra vertical axes out beside the plot and sets the chart margins. Skipped while the
    // number of active series is the one last arranged, unless Force.
    void ArrangeExtraAxes(bool Force = false);

    bool SetAxisTitleUnit(const QString& Unit, TChartAxis* Axis);
    bool SetSeriesUnit(const QString& Unit, int Position, bool Apply);
    bool AddSeriesXY(int Position, const QString& Label, TColor Color, double X, double Y);
    void ClearSeries(int Position);
    bool SetSeriesVertAxis(int Position, TChartAxis* Axis);
    bool SetSeriesCustomAxis(int Position, int CustomAxisPosition);
    void SetSeriesPointerVisible(int Position, bool Visible);
    bool GetSeriesActive(int Position) const;
    // Every series active (inactive), then arranged.
    void SetAllSeriesActive(bool Active);
    // The echo at position k of the list takes the selected echo's colour in the bar and triangle series.
    void ColourSelectedEcho(int EchoIndex);

    // Zoom + / Zoom - by steps moved every custom vertical axis a series uses (when Vertical) by 5 % at
    // each end; an axis shared by two series moves twice. The distance axes under the plot need nothing:
    // the chart keeps them on the bottom axis' range.
    void ZoomCustomAxesByStep(bool ZoomIn, bool Vertical);
    // A mouse rectangle: the custom vertical axes take ValueAt(axis, lower and upper edge) (when Vertical).
    void ZoomCustomAxesToRect(
        bool Vertical, const std::function<std::pair<double, double>(const TChartAxis*)>& VerticalRange);
    // Reset Zoom: the axes a zoom fixed scale themselves again.
    void UndoCustomAxesZoom();

    int LeftMarginInPixel() const { return FLeftManginInPixel; }
    int RightMarginInPixel() const { return FRightManginInPixel; }
    void SetLeftMarginInPixel(int Value);
    void SetRightMarginInPixel(int Value);

    int ExtraSeriesNum() const { return FExtraSeriesNum; }
    int ExtraAxisNum() const { return FExtraAxisNum; }
    const std::array<TAxisPozVektType, MaxExtraAxisNum>& ExtraAxisPozVekt() const { return FExtraAxisPozVekt; }
    // Axes or series were added or removed since the settings dialog last read the chart.
    bool ChangedAxisNum = false;
    bool ChangedSeriesNum = false;

private:
    // The extra axis with that name among the vertical custom axes, -1 when none.
    int IndexOfExtraAxis(const QString& Name) const;
    bool IsOnLeftAxis(const TChartSeries* Series) const;
    int ActiveSeriesCount() const;
    void SetupLook();
    void CreateFixedSeries();
    TChartAxis* AddDistanceAxis(TColor Color, Qt::PenStyle GridStyle, int Position);
    // Remembers how Axis scaled itself (and its range) before the first zoom and fixes it.
    void FixForZoom(TChartAxis* Axis);

    TChartModel& FChart;
    TChartAxis* FBottom2Axes = nullptr;
    TChartAxis* FBottom3Axes = nullptr;
    std::array<TAxisPozVektType, MaxExtraAxisNum> FExtraAxisPozVekt {};
    int FExtraSeriesNum = 0;
    int FExtraAxisNum = 0;
    int FExtraSeriesAktNum = 0;
    int FLeftManginInPixel = 10;
    int FRightManginInPixel = 10;
    // How each axis a zoom fixed scaled itself before.
    struct TZoomSaved {
        bool Automatic;
        bool AutoMinimum;
        bool AutoMaximum;
        double Minimum;
        double Maximum;
    };
    std::map<TChartAxis*, TZoomSaved> FZoomSaved;
};
