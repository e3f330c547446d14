#pragma once
// "Echo Diagram": the K700 transmitters' echo chart window. It draws the device's echo map, echo list and
// threshold line in A/D increments over distance, with the zero-level distance and the dead zone marked
// under the plot; around the chart sit the main and mask threshold point lists, the echo-information
// parameter list and the threshold point editor. With threshold editing switched on the user drags
// threshold points, adds, deletes and locks mask points and loads or saves threshold settings files.
//
// The window never talks to a device: reading, applying and resetting the threshold settings and writing
// the echo-information parameters leave it as the four device-request events, which its host (the K700
// device object or the K700 echo list frame) answers with a batch. The threshold map itself is rebuilt by
// whoever answers the store's StartReCalcThresholdMaps; the window redraws the threshold line whenever the
// map reports that it was rebuilt. Drag geometry and write-back are the pure rules of ThresholdDragRules;
// the window only turns pixels into axis values.

#include "echowindows/EchoListMapSaveLoadIntf.h"
#include "echowindows/TBaseListMapWForm.h"
#include "echowindows/rules/ThresholdDragRules.h"

#include <array>
#include <memory>
#include <vector>

class QMenu;
class QToolButton;
class TCustomBaseThresholdSettingsListView;
class TEchoInfoParamListView;
class TThresholdMapItem;
class TThresholdMapItemsEventLinks;
class TThresholdSettingsItem;
class TThresholdSettingsItemEditFrame;

namespace Ui {
class TK700EchoListMapWForm;
}

class TK700EchoListMapWForm : public TBaseListMapWForm, public IEchoListMapSaveLoadEventIntf {
    Q_OBJECT
public:
    // A parent that is an echo list frame (an IEchoListMapSaveLoadSettingsIntf) becomes the save/load host;
    // the window is a top-level window in every case.
    explicit TK700EchoListMapWForm(QWidget* Parent = nullptr);
    ~TK700EchoListMapWForm() override;

    // How close (in pixels) a click must come to a threshold point's marker to hit it.
    static constexpr int PointHitPixels = 6;

    using TBaseListMapWForm::RedrawEchoData;
    void SetShowTransmitSignal(bool Value);
    bool GetShowTransmitSignal() const { return FShowAdoJel; }
    // Kept for the host; the drawing does not read them.
    void SetTransmitSignalOffsetDistance(double Value);
    void SetThresholdLineLogMode(bool Value);
    bool GetEnableShowADIncremensSerieses() const { return FEnableShowADIncremensSeries; }
    void SetEnableShowADIncremensSerieses(bool Value);
    bool CheckUserSecurityOn = true;

    // Threshold editing is on when the user switched it on (ClickEditOn) and it is allowed (EditEnabled).
    bool GetClickEditOn() const { return FClickEditOn; }
    void SetClickEditOn(bool Value);
    bool GetEditEnabled() const { return FEditEnabled; }
    void SetEditEnabled(bool Value);
    bool EditingOn() const { return FClickEditOn && FEditEnabled; }
    // The host repeats its echo read (Auto Refresh): nothing is written or read on the user's request
    // meanwhile, as a request between two repeated reads would end the repetition.
    bool GetAutoRefreshOn() const { return FAutoRefreshOn; }
    void SetAutoRefreshOn(bool Value);

    // The four device requests, fired with the window as sender.
    TNotifyEvent OnApplyThresholdSettingsToDevice;
    TNotifyEvent OnReadThresholdSettingsFromDevice;
    TNotifyEvent OnResetThresholdSettingsFromDevice;
    TNotifyEvent OnWriteEchoInfoParamsToDevice;

    // The save/load host (the echo list frame) that takes the window's file menu, or none.
    IEchoListMapSaveLoadSettingsIntf* GetEchoListMapSaveLoadSettingsIntf() const { return FHost; }
    void SetEchoListMapSaveLoadSettingsIntf(IEchoListMapSaveLoadSettingsIntf* Value);
    // The window's own ".dat" saving and loading, used without a host.
    bool GetEnabledSelfFileSaveLoadMethods() const { return FEnabledSelfFileSaveLoadMethods; }
    void SetEnabledSelfFileSaveLoadMethods(bool Value);
    void SetEnabledSelfFileSave(bool Value);
    void SetVisibleSelfFileSave(bool Value);
    void SetEnabledSeflFileLoad(bool Value);
    void SetVisibleSelfFileLoad(bool Value);
    // Result codes as the echo list frame's (1 done, 0 failed, -1 no file, -2 refused, -3 not done, -1003
    // no store).
    int32_t SelfSaveDataToFile(const QString& FileName, bool ShowMessages);
    int32_t SelfLoadDataFromFile(const QString& FileName, bool ShowMessages);

    // Add-mask-point mode: the next click on the chart adds a mask point there.
    bool StartAddMaskPointMode();
    bool AddMaskPointAtCursor(double X, double Y);
    void CancelAddMaskPointMode();
    bool AddMaskPointModeOn() const { return FAddNewThMPointProcessing; }

    // The threshold line alone, from the store's threshold map.
    void DrawThresholdLine();

    // The threshold map point a chart press at Pixel (plot widget coordinates) hits, -1 for none: a point
    // whose marker lies within PointHitPixels or, for a grab while editing, a draggable point up to the
    // grab reach above or below (ThresholdPointHitByPress).
    int ThresholdPointAtPixel(const QPoint& Pixel, bool Grab = false);
    // The plot pixel of a value on the threshold series' axes, and the value at a plot pixel.
    QPoint PixelOfThresholdValue(double X, double Y);
    QPointF ValueAtPixel(const QPoint& Pixel);

    TCustomBaseThresholdSettingsListView* MainThresholdSettingsLV() const;
    TCustomBaseThresholdSettingsListView* MaskThresholdSettingsLV() const;
    TEchoInfoParamListView* EchoInfoParamLV() const;
    TThresholdSettingsItemEditFrame* ThresholdSettingsItemEditFrm() const;
    QMenu* ThresholdSettingsMenu() const { return FThresholdMenu; }
    QMenu* FileOperationsMenu() const { return FFileMenu; }
    int SelectedThresholdPointIndex() const { return FClickSelectedThresholdPointIndex; }
    bool PointGrabbed() const { return FClickProgress; }

    // The host's file state changes.
    void SaveFullDiagnosticChanged(bool Checked) override;
    void SaveEnabledChanged(bool Enabled) override;
    void LoadEnabledChanged(bool Enabled) override;

protected:
    void BeforeEchoInfoStorageHolderChange() override;
    void AfterEchoInfoStorageHolderChange() override;
    void DrawEchoData() override;
    void EchoInfoParamsChanged() override;
    void UserSecurityLevelChanged(uint8_t Level) override;
    void DiagramSettingsApplied() override { DrawEchoData(); }
    void RefreshEnabledChanged() override;
    void UpdateRefreshAction() override;
    void CreateExtraAxesAndSeries() override { }
    void EchoMapWinPopupMenuPopup() override;
    bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void SetupChart();
    void BuildPanels();
    void BuildThresholdActions();
    void BuildMenus();
    void BindEditorButtons();
    void SetupLists();
    void GiveListsTheirWidth();
    QAction* Action(const char* Name) const;

    void DrawEchoMapSamples();
    void DrawEchoListTriangles();
    void SetDistanceRange();
    // The store's threshold map was rebuilt: a grab in progress ends, the threshold line is drawn again.
    void ThresholdMapRebuilt();
    // The settings point of a grabbed map item as it was at the grab; whether the map item released is
    // still that point with those values (a read that replaced the set under the drag changes them).
    void RememberGrabbedPoint(const TThresholdMapItem& Item);
    bool GrabbedPointUnchanged(const TThresholdMapItem& Item) const;
    void DrawThresholdPoints(const TThresholdChartPoints& Points);
    void UpdateThresholdPointLabel(const TThresholdMapItem* Item);
    void UpdateThresholdActions();
    void UpdateAddMaskActions();
    void UpdateSelfFileActions();
    bool CanAddMaskPoint() const;

    // Mouse work on the chart.
    bool ChartMousePress(QMouseEvent* Event);
    void ChartMouseMove(QMouseEvent* Event);
    void ChartMouseRelease();
    void ShowDraggedPointLabel(const TThresholdMapItem* Item);
    void GrabThresholdPoint(int Index, const QPoint& Pixel);
    void ShowEditorItem(TThresholdSettingsItem* Item);

    // Actions.
    void AddNewThresholdMaskPointExecute();
    void AddNewThresholdMaskExecute();
    void DelCurrentThresholdMaskPointExecute();
    void LockedCurrentThresholdPointExecute();
    void ApplyThresholdSettingsExecute();
    void ReadThresholdSettingsExecute();
    void ResetThresholdSettingsExecute();
    void ApplyEchoInfoParamsExecute();
    void SaveDataToFileExecute();
    void LoadDataFromFileExecute();
    bool AddMaskPoint();
    void ShowMaskPointLimitWarning();
    void EditItemFromList(TThresholdSettingsItem* Item, bool& Success);

    std::unique_ptr<Ui::TK700EchoListMapWForm> FUi;
    std::unique_ptr<TThresholdMapItemsEventLinks> FThresholdMapItemsEventLinks;
    TEchoInfoStorageHolder* FLinkedStore = nullptr;
    IEchoListMapSaveLoadSettingsIntf* FHost = nullptr;
    QMenu* FThresholdMenu = nullptr;
    QMenu* FFileMenu = nullptr;

    bool FShowAdoJel = true;
    bool FEnableShowADIncremensSeries = false;
    double FTransmitSignalOffsetDistance = 0;
    bool FThresholdLineLogMode = true;
    TColor FClickEditColor = clRed;

    bool FClickEditOn = false;
    bool FEditEnabled = false;
    bool FAutoRefreshOn = false;
    bool FClickProgress = false;
    int FClickValueIndex = -1;
    double FClickX = 0;
    double FClickY = 0;
    double FClickCursorValueX = 0;
    double FClickCursorValueY = 0;
    double FClickWidthValue = 0;
    int FClickSelectedThresholdPointIndex = -1;
    bool FReadThSettingsStarted = false;
    bool FAddNewThMPointProcessing = false;
    // The grabbed map item's settings point and its distance, A/D value and width at the grab.
    const TThresholdSettingsItem* FGrabbedSettingsItem = nullptr;
    std::array<double, 3> FGrabbedSettingsValues {};
    // The chart's own copy of the threshold points while one is dragged, one per map item.
    TThresholdChartPoints FChartPoints;
    // The map item of each point of the threshold series (only visible items are drawn).
    std::vector<int> FSeriesMapIndexes;
    QPoint FPopupPixel;

    // The left panel's width the lists last asked for, and whether the first show placed it.
    int FListsWidth = 0;
    bool FListsPlaced = false;
    // The chart had less room to give than the lists needed: a larger window gives them the rest.
    bool FListsCutShort = false;

    bool FEnabledSelfFileSaveLoadMethods = false;
    bool FEnabledSelfFileSave = true;
    bool FVisibleSelfFileSave = true;
    bool FEnabledSeflFileLoad = true;
    bool FVisibleSelfFileLoad = false;
};
