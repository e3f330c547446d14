#pragma once
// "Echo map": the chart window of the echo-map models (TEchoMapHolder). The echoes stand as bars over
// distance in dB, rising from below the most negative amplitude, with the noise band and labelled marks for
// the maximum distance, the dead zone and the 4 mA and 20 mA assignments. It reads the holder only and
// forgets it when the holder is freed.

#include "devicewindows/ChartColors.h"
#include "echowindows/EchoChartZoomSteps.h"

#include <QWidget>

#include <map>
#include <memory>

class QAction;
class QMenu;
class QScrollBar;
class TChartAxis;
class TChartSeries;
class TEchoMapHolder;
class TEchomapEventsLink;
class TGenDiagramSettingsForm;
class TLevraChart;

class TEchoMapWindowForm : public QWidget {
    Q_OBJECT
public:
    enum : int { EchoMapBarSeriesPos = 0, SelectedEchoMapBarSeriesPos = 1, NoiseSeriesPos = 2, ThresholdSeriesPos = 3 };

    explicit TEchoMapWindowForm(QWidget* Parent = nullptr);
    ~TEchoMapWindowForm() override;

    TEchoMapHolder* GetEchoMapHolder() const { return FEchoMapHolder; }
    void SetEchoMapHolder(TEchoMapHolder* Value);
    bool GetShowNoiseSeries() const { return FShowNoiseSeries; }
    void SetShowNoiseSeries(bool Value);
    bool EchoOffsetingModeOn = true;

    TLevraChart* Chart() const { return FChart; }
    TChartSeries* Series(int Position) const;
    TChartAxis* Bottom2Axis() const { return FBottom2Axes; }
    TChartAxis* Bottom3Axis() const { return FBottom3Axes; }
    QAction* ActionByName(const QString& Name) const;

    void DrawEchoData();
    void DrawNoiseBand();
    void DrawInfoMarks();
    void ClearDiagram();
    void ZoomIn();
    void ZoomOut();
    void ResetChartZoom();
    void ScrollHorizontal(double Offset);
    void UpdateHorizScrollBar();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    class THolderWatcher;
    void BuildLayout();
    void BuildActions();
    void SetNoiseBand(double Amplitude, double Distance);
    void AddAxisMark(TChartAxis* Axis, const QString& Text, double Position);
    // The chart's zoom, scroll and undo-zoom events and the scroll bar's change.
    void EchoMapChartZoom();
    void EchoMapChartScroll();
    void EchoMapChartUndoZoom();
    void TrendDiagramChart_HorizScrollBarChange(int Position);
    void ExecuteDiagramSettings();
    QAction* NewAction(const char* Name, const QString& Caption, const QKeySequence& Key, bool Visible);

    TLevraChart* FChart = nullptr;
    TChartAxis* FBottom2Axes = nullptr;
    TChartAxis* FBottom3Axes = nullptr;
    TEchoMapHolder* FEchoMapHolder = nullptr;
    std::unique_ptr<TEchomapEventsLink> FLinksEchoMapHolder;
    std::unique_ptr<THolderWatcher> FWatcher;
    TGenDiagramSettingsForm* FDiagramSettingsForm = nullptr;
    QScrollBar* FHorizScrollBar = nullptr;
    QMenu* FPopupMenu = nullptr;
    std::map<QString, QAction*> FActions;
    bool FShowNoiseSeries = true;
    TEchoChartZoomSteps FZoomSteps;
    bool FDiagramScrollBarChanging = false;
    // Centred on its owner at the first show; later shows keep where the user put it.
    bool FPlaced = false;
};
