#pragma once
// The trend window: the measured values of one device against wall-clock time while the network polls
// it, the latest values beside the chart, and the CSV archive (continuous recording or a one-off "Save
// Trend"). Every sample goes into a TTrendStore; the chart shows a decimated view of the visible range,
// refreshed by a redraw timer, never per sample. Concrete windows lay out their series and axes in
// CreateTrendSeriesAndAxes and add one sample per answered polling cycle in UpdateTrendFromMeasBlock.
//
// Around the chart: the left panel (latest values, device information, an inert cursor menu), the right
// panel (archive buttons and field list, archive information), the bottom panel (archive path) and the
// button panel (zoom and chart settings); all four start hidden and are shown from the chart's pop-up
// menu "Panels".

#include "devicewindows/ChartColors.h"
#include "devicewindows/DeviceWindowInterfaces.h"
#include "devicewindows/TMyDeviceConnectID.h"
#include "devicewindows/rules/TTrendRecorder.h"
#include "devicewindows/rules/TTrendStore.h"
#include "devicewindows/rules/TrendArchive.h"
#include "platform/TUpdateCount.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollBar;
class QSplitter;
class QTimer;
class QToolButton;
class THART_Generic;
class TArchiveCheckListFrame;
class TArchiveListSettingsForm;
class TArchiveSettingsForm;
class TChartAxis;
class TChartSeries;
class TGenDiagramSettingsForm;
class TLedIndicator;
class TLevraChart;
class TSavingProgressForm;

enum class TTrendDiagramChangedState : uint8_t { tsC_ChangedAxisNum, tsC_ChangedSeriesNum };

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
    void RefreshCaption() override;
    TTrendWinCloseSettings GetCloseSettings() const override { return FCloseSettings; }
    void SetCloseSettings(TTrendWinCloseSettings Value) override { FCloseSettings = Value; }
    void Hide() override { hide(); }
    void UpdateMeasValues() override;
    // The node window's form: the polling LED follows PollingState.
    void UpdateMeasValues(int PollingState);
    // The LED: yellow for 1, green 2, lime 3, red 5 and 6, dark otherwise.
    void UpdatePollingState(int PollingState);
    bool IsTrendEmpty() const override { return FStore.RowCount() == 0; }
    QString MyConnectedIDInStr() const override;
    bool CloseANDFree() override;
    void FreeAndNotQuestion() override;

    // Build operations. A sixth extra axis is refused (null, nothing changes).
    TChartAxis* AddExtraAxis(const QString& Name, const QString& Title, bool Visible, double Minimum, double Maximum,
        double Increment, bool Automatic, TColor Color, int PositionPixels, bool OtherSide);
    // AxisIndex -1, or one beyond the extra axes: the left axis. SeriesMenu: the menu that gets the series'
    // check item, the window's "Series" menu when null.
    TChartSeries* AddTrendSeries(const QString& Name, const QString& Title, TColor Color, int Width, bool Active,
        int AxisIndex, const QString& ValueFormat, QMenu* SeriesMenu = nullptr);
    void SetSeriesUnit(const QString& Unit, int SeriesIndex);
    // Adds a sample row at Time; AddSeriesPoint fills its values (a series left out reads null).
    int AddSample(TDateTime Time);
    void AddSeriesPoint(int SeriesIndex, double Y);
    // Time without its milliseconds (the archive's time formats have none); shown as "hh:nn:ss". Records
    // take their sample by index, so two samples within one second stay two records.
    TDateTime GetTrendTimeStamp(TDateTime Time);

    // Archive operations of the actions.
    void Start();
    void Stop();
    void SaveTrend();
    void ClearDiagram();
    // "Settings": the archive settings dialog; true when it was accepted.
    bool ExecArchiveSettings();
    void ExecArchiveListSettings();
    // As "Settings" with OK: the new path is taken (a different one closes the open archive).
    void ArchiveSettingsAccepted();
    void CloseArchive();
    TArchiveSettings& ArchiveSettings() { return FArchiveSettings; }
    TArchiveSettingsForm* ArchiveSettingsForm() const { return FArchiveSettingsForm.get(); }
    TArchiveListSettingsForm* ArchiveListSettingsForm() const { return FArchiveListSettings.get(); }
    bool IsRecording() const { return FRecorder.IsRecording(); }
    int SavedRecordNum() const { return FRecorder.SavedRecordNum(); }
    int MeasuredRecordNum() const { return FRecorder.MeasuredRecordNum(); }
    // Free bytes for the archive's folder; replaceable so tests can run out of disk.
    std::function<int64_t(const QString& Folder)> FreeSpaceProvider;

    // Panels.
    void SetPanelsVisible(bool Left, bool Right, bool Bottom, bool Buttons);
    bool AllPanelsVisible() const;

    TLevraChart* Chart() const { return FChart; }
    const TTrendStore& Store() const { return FStore; }
    QMenu* SeriesMenu() const { return FSeriesMenu; }
    QMenu* ChartPopupMenu() const { return FChartPopupMenu; }
    void RefreshChartView();
    void RunAxisLayout(bool Force);
    bool GetShowPVModeEnabled() const { return FShowPVModeEnabled; }
    void SetShowPVModeEnabled(bool Value);
    int GetLeftManginInPixel() const { return FLeftManginInPixel; }
    void SetLeftManginInPixel(int Value);
    int GetRightManginInPixel() const { return FRightManginInPixel; }
    void SetRightManginInPixel(int Value);

    TNotifyEvent OnTrendWinAfterShow;

protected:
    virtual void DoTrendWinAfterShow();
    virtual bool UpdateTrendFromMeasBlock() = 0;
    virtual void RefreshPVAxisTitle();
    virtual void CreateTrendSeriesAndAxes() = 0;
    virtual void RefreshSeriesUnits() = 0;
    // The window is about to be freed while its engine still exists: the last use of the engine.
    virtual void ReleaseEngine() { }
    // After the legend toggled a series (the layout has run).
    virtual void SeriesShownChanged() { }
    // A click on a series in the legend (which switched it on or off).
    virtual void TrendChartClickLegend(TChartSeries* Series);
    // The network's polling progress state, -1 without a network.
    int PollingProgressState() const;
    // A row of the "Last Measured Values" box with a text named Name.
    QLabel* AddValueRow(const QString& Caption, const QString& Name);
    void AddValueRowWidget(const QString& Caption, QWidget* Widget);
    void SetValueText(const QString& Name, const QString& Text);
    void BeginUpdate();
    void EndUpdate();

    bool event(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    THART_Generic* FEngine = nullptr;
    int FLeftManginInPixel = 10;
    int FRightManginInPixel = 10;

private:
    // Layout (TGenTrendWindowLayout.cpp): the form TGenTrendWindow.ui; the actions, the menus and the rows
    // of measured values (AddValueRow, laid out by each concrete window) are made in code.
    void BuildLayout();
    void BuildActions();
    void BuildMenus();
    void ConfigureChart();
    QAction* NewAction(const char* Name, const QString& Caption, const QKeySequence& Keys = {});

    // Panels, series menu, zoom and scroll (TGenTrendWindowView.cpp).
    void SetPanelVisible(QWidget* Panel, bool Visible);
    void RefreshPanelActions();
    void ToggleGroup(QGroupBox* Group);
    void RefreshDeviceInfo();
    void AddSeriesMenuItem(TChartSeries* Series, int Index, QMenu* Menu);
    void RefreshSeriesMenu();
    void ShowAllSeries(bool Shown);
    void ShowChartPopupMenu(const QPoint& Pos);
    void ZoomByButton(bool Enlarge);
    void ExtraAxesFollowZoom(bool ByMouse, const QRect& Rect);
    void SyncScrollBar();
    void HorizScrollBarMoved(int Position);
    void AutoScrollAfterSample();
    void AutoAlignHorizontalAxis();
    bool HandleKey(QKeyEvent* Event);

    // Archive (TGenTrendWindowArchive.cpp).
    QString BuildArchiveHeader();
    bool RecordingStep(bool Starting);
    // Writes the samples not yet saved by "Save Trend"; Written counts the records.
    bool WriteWholeTrend(int& Written);
    bool RewriteWholeTrend(int& Written);
    void StopRecordingWithError(const QString& Text);
    void AskToStartPolling();
    void RefreshArchiveInfo();
    void RefreshArchiveControls();
    void RefreshFreeSpace();
    int64_t FreeSpace() const;
    void ShowArchiveError(int Code, const QString& Prefix = {});
    void ShowError(const QString& Text);

    TTrendStore FStore;
    TArchiveSettings FArchiveSettings;
    // After the store and the settings it refers to.
    TTrendRecorder FRecorder { FStore, FArchiveSettings };
    TMyDeviceConnectID FMyConnectID;
    TTrendWinCloseSettings FCloseSettings = TTrendWinCloseSettings::twcs_WinCloseMinimize;
    TUpdateCount FUpdate;
    TSet<TTrendDiagramChangedState> FDiagramChangedStates;
    bool FDiagramZoomManual = false;
    bool FDiagramZoomed = false;
    bool FDiagramScrollBarChanging = false;
    bool FClosing = false;
    bool FAutoScrollHorizOn = false;
    bool FShowPVModeEnabled = true;
    int64_t FShownFreeSpace = -1;
    int FExtraSeriesNum = 0;
    int FExtraAxisNum = 0;
    std::vector<int> FExtraAxisPositions;
    int FExtraSeriesCurrent = 0;
    uint64_t FShownRevision = ~uint64_t(0);
    double FShownFrom = 0;
    double FShownTo = 0;
    int FShownColumns = 0;

    TLevraChart* FChart = nullptr;
    TGenDiagramSettingsForm* FDiagramSettingsForm = nullptr;
    // Children held here because they go at set steps: the dialogs and the check list hold links on the
    // field mapping (a member, gone before ~QObject would free the children), the progress form lives for
    // one archive write. Each handle goes before ~QObject frees the children, so it frees its child once.
    std::unique_ptr<TArchiveSettingsForm> FArchiveSettingsForm;
    std::unique_ptr<TArchiveListSettingsForm> FArchiveListSettings;
    std::unique_ptr<TArchiveCheckListFrame> FArchiveCheckList;
    std::unique_ptr<TSavingProgressForm> FSavingProgressForm;
    QTimer* FRedrawTimer = nullptr;
    QSplitter* FSplitter = nullptr;
    QWidget* FLeftPanel = nullptr;
    QWidget* FRightPanel = nullptr;
    QWidget* FBottomPanel = nullptr;
    QWidget* FButtonPanel = nullptr;
    QGroupBox* FMeasuredValuesGroup = nullptr;
    QGroupBox* FDeviceInfoGroup = nullptr;
    QGroupBox* FCursorMenuGroup = nullptr;
    QGroupBox* FArchiveGroup = nullptr;
    QGroupBox* FArchiveInfoGroup = nullptr;
    QFormLayout* FValuesForm = nullptr;
    TLedIndicator* FPollingLed = nullptr;
    QLabel* FRecordingCaption = nullptr;
    QLineEdit* FArchivePath = nullptr;
    QToolButton* FBrowseButton = nullptr;
    QScrollBar* FHorizScrollBar = nullptr;
    QToolButton* FAutoScrollButton = nullptr;
    QMenu* FChartPopupMenu = nullptr;
    QMenu* FSeriesMenu = nullptr;
    QMenu* FRecordingMenu = nullptr;
    QMenu* FArchiveSettingsMenu = nullptr;
    QAction* FSeriesMenuEnd = nullptr;
    QAction* FStartAction = nullptr;
    QAction* FStopAction = nullptr;
    QAction* FSaveTrendAction = nullptr;
    QAction* FSettingsAction = nullptr;
    QAction* FArchiveListAction = nullptr;
    QAction* FClearAction = nullptr;
    QAction* FZoomInAction = nullptr;
    QAction* FZoomOutAction = nullptr;
    QAction* FResetZoomAction = nullptr;
    QAction* FDiagramSettingsAction = nullptr;
    QAction* FShowAllAction = nullptr;
    QAction* FHideAllAction = nullptr;
    QAction* FShowLeftPanelAction = nullptr;
    QAction* FShowRightPanelAction = nullptr;
    QAction* FShowBottomPanelAction = nullptr;
    QAction* FShowButtonsPanelAction = nullptr;
    QAction* FAllPanelsAction = nullptr;
    QAction* FShowMeasuredValuesAction = nullptr;
    QAction* FShowCursorMenuAction = nullptr;
    QAction* FShowDeviceInfoAction = nullptr;
    QAction* FShowArchiveSettingsAction = nullptr;
    QAction* FShowArchiveInfoAction = nullptr;
};
