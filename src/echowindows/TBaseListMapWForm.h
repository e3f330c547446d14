#pragma once
// The echo chart window: shows the echo map, the echo list, the selected echo, the threshold and a noise
// band of one echo-information store. It reads the store and redraws when a refresh ends; it never talks
// to a device (Refresh only raises OnRefreshStart). Subclasses draw the store's data in DrawEchoData; the
// chart's decisions live in TBaseListMapChartModel.

#include "devicewindows/DeviceWindowInterfaces.h"
#include "echowindows/EchoChartZoomSteps.h"
#include "echowindows/TBaseListMapChartModel.h"
#include "platform/Events.h"
#include "platform/TUpdateCount.h"

#include <QCursor>
#include <QWidget>

#include <map>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class QSplitter;
class QToolButton;
class TEchoInfoSHEventLink;
class TEchoInfoStorageHolder;
class TGenDiagramSettingsForm;
class TLevraChart;

// A device object holds it as its echo map window (IDeviceEchoMapWindow): the interface's OnRefreshStart,
// OnWinShowEvent and OnWinClosedEvent are the window's own events.
class TBaseListMapWForm : public QWidget, public IDeviceEchoMapWindow {
    Q_OBJECT
public:
    explicit TBaseListMapWForm(QWidget* Parent = nullptr)
        : TBaseListMapWForm(Parent, true)
    {
    }
    ~TBaseListMapWForm() override;

    // The screen cursor number under which the echo chart windows keep their drag-copy cursor.
    static constexpr int crCatDragCopy = -23;
    // The cursor kept under Number: the drag-copy cursor under crCatDragCopy, the arrow under any other.
    static QCursor ScreenCursor(int Number);

    TEchoInfoStorageHolder* GetEchoInfoStorageHolder() const { return FEchoInfoStorageHolder; }
    void SetEchoInfoStorageHolder(TEchoInfoStorageHolder* Value);
    bool GetShowNoiseSeries() const { return FShowNoiseSeries; }
    void SetShowNoiseSeries(bool Value);
    bool EchoOffsetingModeOn = true;
    bool GetRefreshVisible() const;
    void SetRefreshVisible(bool Value);
    // Whether the owner lets Refresh read (the device reachable and idle), as last set; the action itself
    // may stay greyed for a reason of the window's own (UpdateRefreshAction).
    bool GetRefreshEnabled() const { return FRefreshEnabled; }
    void SetRefreshEnabled(bool Value) override;
    void SetRefreshEnabledWhilePolling(bool Value, bool Polling) override;
    // Refresh was last greyed because polling runs.
    bool GetRefreshPolling() const { return FRefreshPolling; }
    int GetLeftManginInPixel() const { return FChartModel->LeftMarginInPixel(); }
    void SetLeftManginInPixel(int Value) { FChartModel->SetLeftMarginInPixel(Value); }
    int GetRightManginInPixel() const { return FChartModel->RightMarginInPixel(); }
    void SetRightManginInPixel(int Value) { FChartModel->SetRightMarginInPixel(Value); }
    uint8_t GetUserSecurityLevel() const { return FUserSecurityLevel; }
    void SetUserSecurityLevel(uint8_t Value);
    bool EnabledRefreshAtFirstStart = false;

    TNotifyEvent OnAfterShowEvent;
    TNotifyEvent OnFirstStartEvent;

    // The device window's operations.
    QObject* WindowObject() override { return this; }
    void Show() override { show(); }
    void Close() override { close(); }
    bool IsShowing() const override { return isVisible(); }
    bool IsModal() const override { return FModalLoop != nullptr; }
    // Ends a modal run (ShowModal); the window hides.
    void SetModalResult(TModalResult Value) override;
    void SetCaption(const QString& Value) override { setWindowTitle(Value); }
    bool IsMinimized() const override { return isMinimized(); }
    void ShowNormal() override { showNormal(); }
    // Shows the window application-modal and returns when it hides (or is freed).
    TModalResult ShowModal();

    TLevraChart* Chart() const { return FChart; }
    TBaseListMapChartModel& ChartModel() const { return *FChartModel; }
    QMenu* SeriesMenu() const { return FSeriesMenu; }
    QAction* ActionByName(const QString& Name) const;

    // Series and axes, also for subclasses; positions out of range answer false.
    TChartAxis* AddExtraAxis(const QString& Name, const QString& Title, bool OtherSide, int Position, TColor Color,
        bool Automatic, double Increment, double Maximum, double Minimum, bool Visible);
    bool DeleteExtraAxis(const QString& Name);
    TChartSeries* AddExtraLineSeries(const QString& Name, const QString& Title, QMenu* Menu, const QString& ValueFormat,
        int CustomAxisPosition, TChartAxis* Axis, bool Active, int PenWidth, TColor Color);
    TChartSeries* AddExtraPointSeries(const QString& Name, const QString& Title, QMenu* Menu,
        const QString& ValueFormat, int CustomAxisPosition, TChartAxis* Axis, bool Active, int PenWidth, TColor Color);
    bool DeleteSeries(int Position, QMenu* Menu = nullptr);
    bool DeleteSeriesByName(const QString& Name, QMenu* Menu = nullptr);
    void SetSeriesActive(int Position, bool Active, QMenu* Menu = nullptr);
    bool GetSeriesActive(int Position) const { return FChartModel->GetSeriesActive(Position); }
    void SetInfoLabelText(const QString& Text);
    void SetInfoLabelVisible(bool Visible);
    void DrawNoiseBand();

    void ZoomIn();
    void ZoomOut();
    void ResetChartZoom();
    void ScrollHorizontal(double Offset);
    void ScrollVertical(double Offset);
    void UpdateHorizScrollBar();
    void UpdateVertScrollBar();

    void SetPossibleUseLeftPanel(bool Value);
    void SetPossibleUseRightPanel(bool Value);
    void SetPossibleUseBottomPanel(bool Value);
    void SetPossibleUseButtonPanel(bool Value);
    void SetPossibleUseTopCPanel(bool Value);
    void ShowLeftPanel(bool Show);
    void ShowRightPanel(bool Show);
    void ShowBottomPanel(bool Show);
    void ShowButtonsPanel(bool Show);
    void ShowTopCPanel(bool Show, bool Force);
    void ShowAllPanels(bool Show);
    bool AllPanelsShown() const;

    virtual void BeginUpdate() { FUpdate.Begin(); }
    virtual void EndUpdate();

protected:
    // Subclasses pass Finish false and call FinishConstruction at the end of their own constructor, so
    // that their CreateExtraAxesAndSeries runs before the series menu is built and the stored chart
    // settings are read.
    TBaseListMapWForm(QWidget* Parent, bool Finish);
    virtual void DoRefreshStart();
    virtual void BeforeEchoInfoStorageHolderChange() { }
    virtual void AfterEchoInfoStorageHolderChange();
    virtual void DoAfterShow();
    virtual void DoFirstStart();
    virtual void RefreshEnabledChanged() { }
    // Sets the Refresh action's enabled state (and tooltip) from GetRefreshEnabled; a subclass with a
    // reason of its own to grey it overrides this.
    virtual void UpdateRefreshAction();
    // The window's floor: 625 x 500, or what its layout needs when that is more (buttons, prompts and the
    // lists' columns whole), taken again whenever the layout changes (a panel shown or hidden).
    void ApplyMinimumSize();
    virtual void HideNoEchoDataMessage();
    virtual void ShowNoEchoDataMessage();
    virtual void UserSecurityLevelChanged(uint8_t Level);
    virtual TGenDiagramSettingsForm* CreateDiagramSettingsForm();
    virtual void DiagramSettingsApplied() { }
    virtual void ClearDiagram();
    virtual void ClearEchoSeries();
    virtual void DrawEchoData() { }
    virtual void EchoInfoParamsChanged() { }
    virtual void CreateExtraAxesAndSeries() { FChartModel->CreateBaseExtraAxesAndSeries(); }
    virtual void EchoMapWinPopupMenuPopup();
    // Runs the chart keys; false for a key the window does not use.
    virtual bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void FinishConstruction();
    // An action of the window, found by ActionByName and run by its shortcut anywhere in the window.
    QAction* NewAction(const char* Name, const QString& Caption, const QString& Category, const QKeySequence& Key,
        bool Checkable = false);

    void showEvent(QShowEvent* Event) override;
    bool event(QEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    // The panels and the chart's popup menu, for subclasses to fill.
    QFrame* LeftPanelFrame() const { return FBalPanel; }
    QFrame* RightPanelFrame() const { return FJobbPanel; }
    QFrame* TopCPanelFrame() const { return FTopCPanel; }
    QFrame* ButtonsPanelFrame() const { return FButtonsPanel; }
    QMenu* ChartPopupMenu() const { return FPopupMenu; }
    // Draws the echo data again, as a finished refresh of the store does.
    void RedrawEchoData() { DrawEchoData(); }

    QLabel* FNoEchoSignalMsgInfoLabel = nullptr;
    QLabel* FBalFelsoSarokInfoLabel = nullptr;
    QLabel* FTHInvalidMsgLabel = nullptr;

private:
    class TStoreWatcher;
    void BuildLayout();
    void WrapContentInScrollArea();
    void BuildActions();
    void BuildPopupMenu();
    void AddSeriesMenuItem(int Position, QMenu* Menu, int InsertPosition = -1);
    QAction* FindSeriesMenuItem(QMenu* Menu, int Tag) const;
    void RenumberSeriesMenuItems(QMenu* Menu);
    void SeriesMenuItemClick(QAction* Item);
    void ApplyAccessLevel(uint8_t Level);
    void AfterShowMessage();
    void ChartZoomed(bool ByMouse, const QRect& Rect);
    void HorizScrollBarMoved(int Position);
    void VertScrollBarMoved(int Position);
    void ExecuteDiagramSettings();
    void SetCategoryEnabled(const QString& Category, bool Enabled);
    void UpdatePanelChecks();
    void PlaceChartLabels();
    bool EchoMapEmpty() const;

    TLevraChart* FChart = nullptr;
    std::unique_ptr<TBaseListMapChartModel> FChartModel;
    TGenDiagramSettingsForm* FDiagramSettingsForm = nullptr;
    std::unique_ptr<TEchoInfoSHEventLink> FLinksEchoInfoStorageHolder;
    std::unique_ptr<TStoreWatcher> FStoreWatcher;
    TEchoInfoStorageHolder* FEchoInfoStorageHolder = nullptr;

    TUpdateCount FUpdate;
    TEchoChartZoomSteps FZoomSteps;
    bool FDiagramScrollBarChanging = false;
    bool FShowNoiseSeries = true;
    bool FRefreshEnabled = false;
    bool FRefreshPolling = false;
    bool FFirstStart = true;
    // Centred on its owner at the first show; later shows keep where the user put it.
    bool FPlaced = false;
    // The last size of the left, right, bottom and top panels, taken back when they are shown again (0: none
    // yet).
    int FBalPanelOldWidth = 0;
    int FJobbPanelOldWidth = 0;
    int FBottomPanelOldHeight = 0;
    int FTopCPanelOldHeight = 0;
    uint8_t FUserSecurityLevel = 17;
    bool FPossibleUseLeftPanel = false;
    bool FPossibleUseRightPanel = false;
    bool FPossibleUseBottomPanel = false;
    bool FPossibleUseButtonPanel = true;
    bool FPossibleUseTopCPanel = false;

    std::map<QString, QAction*> FActions;
    class QEventLoop* FModalLoop = nullptr;
    TModalResult FModalResult = TModalResult::mrNone;
    QMenu* FPopupMenu = nullptr;
    QMenu* FSeriesMenu = nullptr;
    QAction* FNoiseSeriesPopupMenuItem = nullptr;
    QSplitter* FHorizontalSplitter = nullptr;
    QSplitter* FBottomSplitter = nullptr;
    QSplitter* FTopCSplitter = nullptr;
    QFrame* FBalPanel = nullptr;
    QFrame* FJobbPanel = nullptr;
    QFrame* FBottomPanel = nullptr;
    QFrame* FTopCPanel = nullptr;
    QFrame* FButtonsPanel = nullptr;
    QWidget* FRightPanel = nullptr;
    QScrollBar* FHorizScrollBar = nullptr;
    QScrollBar* FVertScrollBar = nullptr;
};
