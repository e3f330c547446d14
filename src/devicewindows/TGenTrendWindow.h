#pragma once
// The trend window: the measured values of one device against wall-clock time while the network polls
// it, the latest values beside the chart, and the CSV archive (continuous recording or a one-off "Save
// Trend"). Every sample goes into a TTrendStore; the chart shows a decimated view of the visible range,
// refreshed by a redraw timer, never per sample. Concrete windows lay out their series and axes in
// CreateTrendSeriesAndAxes and add one sample per answered polling cycle in UpdateTrendFromMeasBlock.

#include "devicewindows/ChartColors.h"
#include "devicewindows/DeviceWindowInterfaces.h"
#include "devicewindows/TMyDeviceConnectID.h"
#include "devicewindows/TTrendStore.h"
#include "devicewindows/TrendArchive.h"

#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QTimer;
class THART_Generic;
class TChartAxis;
class TChartSeries;
class TGenDiagramSettingsForm;
class TLevraChart;

class TGenTrendWindow : public QWidget, public IDeviceTrendWindow {
    Q_OBJECT
public:
    // Engine: the device's engine (identity, measurement block, network); may be null in tests.
    TGenTrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID);
    ~TGenTrendWindow() override;
    // Lays out the series and axes; call once after construction (virtual operations of the subclass).
    void Build();

    QObject* WindowObject() override { return this; }
    void Show() override;
    void Close() override { close(); }
    bool IsShowing() const override { return isVisible(); }
    TTrendWinCloseSettings GetCloseSettings() const override { return FTrenWinMyCloseSettings; }
    void SetCloseSettings(TTrendWinCloseSettings Value) override { FTrenWinMyCloseSettings = Value; }
    void Hide() override { hide(); }
    void UpdateMeasValues() override;
    bool IsTrendEmpty() const override { return FStore.RowCount() == 0; }
    QString MyConnectedIDInStr() const override;
    bool CloseANDFree() override;
    void FreeAndNotQuestion() override;

    // Build operations.
    TChartAxis* AddExtraAxis(const QString& Name, const QString& Title, bool Visible, double Minimum, double Maximum,
        double Increment, bool Automatic, TColor Color, int PositionPixels, bool OtherSide);
    TChartSeries* AddTrendSeries(const QString& Name, const QString& Title, TColor Color, int Width, bool Active,
        int AxisIndex, const QString& ValueFormat);
    void SetSeriesUnit(const QString& Unit, int SeriesIndex);
    // Adds a sample row; AddSeriesPoint fills it.
    int AddSample(TDateTime Time);
    void AddSeriesPoint(int SeriesIndex, double Y);
    TDateTime GetTrendTimeStamp(TDateTime Time);

    // Archive operations.
    bool StartRecording();
    void StopRecording();
    bool SaveTrend();
    void ClearDiagram();
    void SetArchivePath(const QString& Path);
    void CloseArchive();
    TArchiveSettings& ArchiveSettings() { return FArchiveSettings; }
    bool IsRecording() const { return FRecordingOn; }
    int SavedRecordNum() const { return FSavedRecordNum; }
    int MeasuredRecordNum() const { return FMeasuredRecordNum; }

    TLevraChart* Chart() const { return FChart; }
    const TTrendStore& Store() const { return FStore; }
    void RefreshChartView();
    void RunAxisLayout(bool Force);
    bool GetShowPVModeEnabled() const { return FShowPVModeEnabled; }

protected:
    virtual bool UpdateTrendFromMeasBlock() = 0;
    virtual void CreateTrendSeriesAndAxes() = 0;
    virtual void RefreshSeriesUnits() = 0;
    virtual void RefreshPVAxisTitle();
    // The network's polling progress state, -1 without a network.
    int PollingProgressState() const;
    void SetValueText(const QString& Name, const QString& Text);
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

    THART_Generic* FEngine = nullptr;
    int FLeftManginInPixel = 10;
    int FRightManginInPixel = 10;

private:
    void BuildLayout();
    void RefreshArchiveInfo();
    void RefreshArchiveControls();
    int OpenArchive();
    int WriteArchiveRecord(int SampleIndex);
    void RecordingStep();
    void ShowArchiveError(int Code, const QString& Prefix = {});

    TTrendStore FStore;
    TArchiveSettings FArchiveSettings;
    TTrendArchiveFile FArchive;
    TMyDeviceConnectID FMyConnetID;
    TTrendWinCloseSettings FTrenWinMyCloseSettings = TTrendWinCloseSettings::twcs_WinCloseMinimize;
    bool FRecordingOn = false;
    bool FActualTrendSavingProgress = false;
    bool FCloseFolyamatban = false;
    bool FShowPVModeEnabled = true;
    int FMeasuredRecordNum = -1;
    int FSavedRecordNum = -1;
    int FLastSavedRecordINum = -1;
    int FExtraAxisNum = 0;
    std::vector<int> FExtraAxisPozVekt;
    int FExtraSeriesAktNum = 0;
    uint64_t FShownRevision = ~uint64_t(0);

    TLevraChart* FChart = nullptr;
    TGenDiagramSettingsForm* FDiagramSettingsForm = nullptr;
    QTimer* FRedrawTimer = nullptr;
    QLineEdit* FArchivePath = nullptr;
    QAction* FStartAction = nullptr;
    QAction* FStopAction = nullptr;
    QAction* FSaveTrendAction = nullptr;
    QAction* FClearAction = nullptr;
};
