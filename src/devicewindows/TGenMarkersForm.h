#pragma once
// The markers window: single status bits of one device against time, each on its own band of the chart,
// with a selection rectangle for a time interval, zoom and scroll, and "Save to file..." into a markers
// data file.

#include "devicewindows/DeviceWindowInterfaces.h"
#include "devicewindows/TChartModel.h"
#include "devicewindows/TMyDeviceConnectID.h"
#include "platform/TDateTime.h"

#include <QByteArray>
#include <QWidget>

#include <memory>

class QAction;
class QScrollBar;
class QToolButton;
class TCRC_Generator;
class TDev_HartGeneric;
class TDeviceIdentData;
class TGenDiagramSettingsForm;
class TLevraChart;
class TMarkersDiagramSaveLoadSettingsClass;
class TMyLocalSettingsInfo;
class TSavingProgressForm;
class TSeriesAndAxisSettingsHolder;

class TGenMarkersForm : public QWidget, public IDeviceMarkersWindow {
    Q_OBJECT
public:
    // Device: the device object that owns the window (its identity goes into the file), or none.
    // Markers: the bits to chart (copied); none gives an empty chart.
    TGenMarkersForm(QWidget* Parent, TDev_HartGeneric* Device, int MyNodeID, int MyDevID,
        const TSeriesAndAxisSettingsHolder* Markers = nullptr);
    ~TGenMarkersForm() override;

    QObject* WindowObject() override { return this; }
    void Show() override;
    void Close() override { close(); }
    bool IsShowing() const override { return isVisible(); }

    // Removes every point, sets the sample count to 0 and disables "Save to file...".
    virtual void ClearDiagramValues();
    void ClearDiagram();
    void SelectedTimeIntervalum(TDateTime aStartDateTime, TDateTime aEndDateTime);
    void ClearSelectedTimeIntervalum();
    // Adds one sample: a point per marker (1 for a set bit, 0 otherwise). False at MaxElemSzam samples.
    bool AddMarkerSample(TDateTime Time, const QByteArray& Bytes);
    // Writes the charted samples to FileName (extension as given); false with Error on failure, the old
    // file then unchanged.
    bool SaveMarkersFile(const QString& FileName, QString* Error = nullptr);
    // "Save to file...": asks for the name and writes.
    void SaveToFile();

    int GetMaxElemSzam() const { return FMaxElemSzam; }
    void SetMaxElemSzam(int Value) { FMaxElemSzam = Value; }
    int SampleCount() const { return FSampleCount; }
    int RecordSizeInBytes() const { return FOneRecordSizeInByte; }
    TMyDeviceConnectID MyConnectedID() const { return FMyConnectID; }
    TLevraChart* Chart() const { return FChart; }
    TGenDiagramSettingsForm* DiagramSettingsForm() const { return FDiagramSettingsForm; }
    TMarkersDiagramSaveLoadSettingsClass* SaveLoadSettings() const { return FSaveLoadSettings.get(); }
    TMyLocalSettingsInfo* LocalSettings() const { return FLocalSettings.get(); }
    const TChartSeries* SelectSeries() const { return FSelectSeries; }

    TNotifyEvent OnWinShow;
    TNotifyEvent OnWinClose;
    TNotifyEvent OnWinAfterShow;

protected:
    bool event(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildLayout();
    void BuildChart(const TSeriesAndAxisSettingsHolder& Holder);
    TChartAxis* AddMarkerAxis(const QString& Name, const QString& Title, bool Visible, double Minimum, double Maximum,
        double Increment, bool Automatic, TColor Color);
    TChartSeries* AddMarkerSeries(
        const QString& Name, const QString& Title, TColor Color, int Width, bool Active, TChartAxis* CustomAxis);
    void AutoScrollAfterAdd(const TChartSeries* Series);
    void RefreshCaption();
    void SyncScrollBar();
    void HorizScrollBarMoved(int Position);
    void ZoomByButton(bool Enlarge);
    bool HandleKey(QKeyEvent* Event);

    std::unique_ptr<TSeriesAndAxisSettingsHolder> FSeriesAndAxisSettingsHolder;
    TDev_HartGeneric* FDevice = nullptr;
    TMyDeviceConnectID FMyConnectID;
    int FMaxElemSzam = 1000;
    int FSampleCount = 0;
    int FOneRecordSizeInByte = 0;
    TGenDiagramSettingsForm* FDiagramSettingsForm = nullptr;
    bool FDiagramZoomManual = false;
    bool FDiagramZoomed = false;
    bool FDiagramScrollBarChanging = false;
    bool FAutoScrollHorizOn = false;
    std::unique_ptr<TMarkersDiagramSaveLoadSettingsClass> FSaveLoadSettings;
    const TDeviceIdentData* FDeviceInfo = nullptr;
    std::unique_ptr<TMyLocalSettingsInfo> FLocalSettings;
    std::unique_ptr<TCRC_Generator> FCRCGenerator;
    TChartSeries* FSelectSeries = nullptr;
    // A child for the length of one save (it goes before ~QObject would free it).
    std::unique_ptr<TSavingProgressForm> FSavingProgressForm;

    TLevraChart* FChart = nullptr;
    QScrollBar* FHorizScrollBar = nullptr;
    QToolButton* FAutoScrollButton = nullptr;
    QScrollBar* FVertScrollBar = nullptr;
    QAction* FZoomInAction = nullptr;
    QAction* FZoomOutAction = nullptr;
    QAction* FResetZoomAction = nullptr;
    QAction* FDiagramSettingsAction = nullptr;
    QAction* FClearDiagramAction = nullptr;
    QAction* FSaveToFileAction = nullptr;
};
