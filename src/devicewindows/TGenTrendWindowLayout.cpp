// The trend window's actions and menus, and the connections of the controls its form lays out.

#include "devicewindows/TGenTrendWindow.h"
#include "ui_TGenTrendWindow.h"

#include "devicewindows/TArchiveCheckListFrame.h"
#include "devicewindows/TGenDiagramSettingsForm.h"
#include "devicewindows/TLedIndicator.h"
#include "devicewindows/TLevraChart.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {

// Five redraws a second at most from the timer, however fast samples arrive.
constexpr int TrendLayoutRedrawMs = 200;
// Times on the axis are counted in days, so one second is 1/86400.
constexpr double TrendLayoutSecond = 1.0 / 86400;

} // namespace

// Makes an action owned by the window, with an object name by which it can be found. Without Keys
// it gets no shortcut.
QAction* TGenTrendWindow::NewAction(const char* Name, const QString& Caption, const QKeySequence& Keys)
{
    auto* action = new QAction(Caption, this);
    action->setObjectName(QString::fromLatin1(Name));
    if (!Keys.isEmpty()) {
        action->setShortcut(Keys);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // A shortcut works only for an action that belongs to a widget. Adding it to the window keeps
    // the keys working while the button panel is hidden and the menu closed.
    addAction(action);
    return action;
}

// Makes the actions and connects them. It runs before the form is set up, so the panels, groups
// and chart are still null here; the handlers must read the members when they are triggered, not
// now.
void TGenTrendWindow::BuildActions()
{
    FZoomInAction = NewAction("ZoomInAction", tr("Zoom +"), QKeySequence(Qt::Key_PageUp));
    FZoomOutAction = NewAction("ZoomOutAction", tr("Zoom -"), QKeySequence(Qt::Key_PageDown));
    FResetZoomAction = NewAction("ResetZoomAction", tr("Reset Zoom"), QKeySequence(Qt::Key_Home));
    FStartAction = NewAction("StartAction", tr("Start"), QKeySequence(Qt::Key_F6));
    FStopAction = NewAction("StopAction", tr("Stop"), QKeySequence(Qt::Key_F7));
    FSaveTrendAction = NewAction("SaveTrendAction", tr("Save Trend"), QKeySequence(Qt::CTRL | Qt::Key_F6));
    FSettingsAction = NewAction("SettingsAction", tr("Settings"));
    FArchiveListAction = NewAction("ArchiveSaveListAction", tr("Archive Save List"));
    FDiagramSettingsAction = NewAction("DiagramSettingsAction", tr("Diagram settings"));
    FClearAction = NewAction("ClearDiagramAction", tr("Clear Diagram"));
    FShowAllAction = NewAction("ShowAllSeriesAction", tr("Show All"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    FHideAllAction = NewAction("HideAllSeriesAction", tr("Hide All"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    FStartAction->setCheckable(true);
    FStopAction->setCheckable(true);
    // The state of a new window: no recording, so Stop is checked, and no samples, so there is
    // nothing to save.
    FStopAction->setChecked(true);
    FSaveTrendAction->setEnabled(false);

    FShowLeftPanelAction = NewAction("ShowLeftPanelAction", tr("Show Left Panel"));
    FShowRightPanelAction = NewAction("ShowRightPanelAction", tr("Show Right Panel"));
    FShowBottomPanelAction = NewAction("ShowBottomPanelAction", tr("Show Bottom Panel"));
    FShowButtonsPanelAction = NewAction("ShowButtonsPanelAction", tr("Show Buttons Panel"));
    FAllPanelsAction = NewAction("AllPanelsOnOffAction", tr("All Panels On/Off"));
    FShowMeasuredValuesAction = NewAction("ShowMeasuredValuesAction", tr("Show Measured Values"));
    FShowCursorMenuAction = NewAction("ShowCursorMenuAction", tr("Show Cursor Menu"));
    FShowDeviceInfoAction = NewAction("ShowDeviceInfoAction", tr("Show Device Info"));
    FShowArchiveSettingsAction = NewAction("ShowArchiveSettingsAction", tr("Show Archive Settings"));
    FShowArchiveInfoAction = NewAction("ShowArchiveInfoAction", tr("Show Archive Info"));
    for (QAction* a : { FShowLeftPanelAction, FShowRightPanelAction, FShowBottomPanelAction, FShowButtonsPanelAction,
             FAllPanelsAction, FShowMeasuredValuesAction, FShowCursorMenuAction, FShowDeviceInfoAction,
             FShowArchiveSettingsAction, FShowArchiveInfoAction })
        a->setCheckable(true);
    // These four need no member, because they are used only in this method; the window owns them
    // as it owns the others.
    QAction* hideLeft = NewAction("HideLeftPanelAction", tr("Hide Left Panel"));
    QAction* hideRight = NewAction("HideRightPanelAction", tr("Hide Right Panel"));
    QAction* hideBottom = NewAction("HideBottomPanelAction", tr("Hide Bottom Panel"));
    QAction* hideButtons = NewAction("HideButtonsPanelAction", tr("Hide Buttons Panel"));

    connect(FZoomInAction, &QAction::triggered, this, [this] { ZoomByButton(true); });
    connect(FZoomOutAction, &QAction::triggered, this, [this] { ZoomByButton(false); });
    // The focus goes back to the plot so that the keys reach the chart again after a click on the
    // button.
    connect(FResetZoomAction, &QAction::triggered, this, [this] {
        FChart->UndoZoom();
        FChart->PlotWidget()->setFocus();
    });
    // Connected to triggered, not toggled: RefreshArchiveControls sets the check marks from code,
    // and with toggled that would call Start or Stop again.
    connect(FStartAction, &QAction::triggered, this, [this] { Start(); });
    connect(FStopAction, &QAction::triggered, this, [this] { Stop(); });
    connect(FSaveTrendAction, &QAction::triggered, this, [this] { SaveTrend(); });
    connect(FSettingsAction, &QAction::triggered, this, [this] { ExecArchiveSettings(); });
    connect(FArchiveListAction, &QAction::triggered, this, [this] { ExecArchiveListSettings(); });
    connect(FDiagramSettingsAction, &QAction::triggered, this, [this] { FDiagramSettingsForm->exec(); });
    connect(FClearAction, &QAction::triggered, this, [this] { ClearDiagram(); });
    connect(FShowAllAction, &QAction::triggered, this, [this] { ShowAllSeries(true); });
    connect(FHideAllAction, &QAction::triggered, this, [this] { ShowAllSeries(false); });

    // Takes the address of the panel member, not its value, which is still null now; the handler
    // looks the panel up when the user triggers it.
    const auto panelToggle = [this](QAction* Action, QWidget* const* Panel) {
        // isHidden asks for the panel's own state. isVisible would also be false for a shown panel
        // in a window that is not on screen.
        connect(Action, &QAction::triggered, this, [this, Panel] { SetPanelVisible(*Panel, (*Panel)->isHidden()); });
    };
    panelToggle(FShowLeftPanelAction, &FLeftPanel);
    panelToggle(FShowRightPanelAction, &FRightPanel);
    panelToggle(FShowBottomPanelAction, &FBottomPanel);
    panelToggle(FShowButtonsPanelAction, &FButtonPanel);
    connect(hideLeft, &QAction::triggered, this, [this] { SetPanelVisible(FLeftPanel, false); });
    connect(hideRight, &QAction::triggered, this, [this] { SetPanelVisible(FRightPanel, false); });
    connect(hideBottom, &QAction::triggered, this, [this] { SetPanelVisible(FBottomPanel, false); });
    connect(hideButtons, &QAction::triggered, this, [this] { SetPanelVisible(FButtonPanel, false); });
    // If even one panel is hidden, all four are shown; only when all show are they hidden. With
    // three of four open, the first click opens the fourth and the second closes them all.
    connect(FAllPanelsAction, &QAction::triggered, this, [this] {
        const bool show = !AllPanelsVisible();
        SetPanelsVisible(show, show, show, show);
    });
    connect(FShowMeasuredValuesAction, &QAction::triggered, this, [this] { ToggleGroup(FMeasuredValuesGroup); });
    connect(FShowCursorMenuAction, &QAction::triggered, this, [this] { ToggleGroup(FCursorMenuGroup); });
    connect(FShowDeviceInfoAction, &QAction::triggered, this, [this] { ToggleGroup(FDeviceInfoGroup); });
    connect(FShowArchiveSettingsAction, &QAction::triggered, this, [this] { ToggleGroup(FArchiveGroup); });
    connect(FShowArchiveInfoAction, &QAction::triggered, this, [this] { ToggleGroup(FArchiveInfoGroup); });
    // The panels' own actions: usable only while their panel shows.
    for (QAction* a : { FShowMeasuredValuesAction, FShowCursorMenuAction, FShowDeviceInfoAction, hideLeft })
        a->setProperty("Category", QStringLiteral("LeftPanel"));
    // The same mark for the right panel: its two groups and its hide action.
    for (QAction* a : { FShowArchiveSettingsAction, FShowArchiveInfoAction, hideRight })
        a->setProperty("Category", QStringLiteral("RightPanel"));
}

// The order counts: the actions first, because the form's buttons take them; then the form, whose
// widgets fill the members; then the menus and the chart, which need both; the redraw timer last.
void TGenTrendWindow::BuildLayout()
{
    BuildActions();
    // Only a set of pointers: the widgets belong to the window after setupUi, so this object may
    // go at the end of the method while the members keep what is needed later.
    Ui::TGenTrendWindow ui;
    ui.setupUi(this);
    FSplitter = ui.PanelSplitter;
    // Only the splitter's second widget gets a stretch factor, so it takes the room when the
    // window grows and its neighbours keep their width.
    FSplitter->setStretchFactor(1, 1);
    FLeftPanel = ui.BalPanel;
    FRightPanel = ui.JobbPanel;
    FBottomPanel = ui.BottomPanel;
    FButtonPanel = ui.ButtonsPanel;
    FChart = ui.TrendChart;
    FMeasuredValuesGroup = ui.MeasuredValuesGroup;
    FDeviceInfoGroup = ui.DeviceInfoGroup;
    FCursorMenuGroup = ui.CursorMenuGroup;
    FArchiveGroup = ui.ArchiveGroup;
    FArchiveInfoGroup = ui.ArchiveInfoGroup;
    FValuesForm = ui.ValuesForm;
    FPollingLed = ui.UpdatePolligStatus_LED;
    FRecordingCaption = ui.RecordingCaption;
    // The handle takes the frame over from the form; deleting it there also removes it from its Qt
    // parent, so it is not freed twice.
    FArchiveCheckList.reset(ui.ArchiveCheckListFrame);
    FArchivePath = ui.ArchivePathEdit;
    FBrowseButton = ui.BrowseButton;
    FHorizScrollBar = ui.HorizScrollBar;
    FAutoScrollButton = ui.AutoScrollButton;

    // The buttons run the window's actions, which also carry the shortcuts and the pop-up menu's items.
    const std::pair<QToolButton*, QAction*> buttons[]
        = { { ui.StartButton, FStartAction }, { ui.StopButton, FStopAction }, { ui.SaveTrendButton, FSaveTrendAction },
              { ui.SettingsButton, FSettingsAction }, { ui.ZoomOutButton, FZoomOutAction },
              { ui.ZoomInButton, FZoomInAction }, { ui.ResetZoomButton, FResetZoomAction },
              { ui.DiagramSettingsButton, FDiagramSettingsAction } };
    // A button with a default action takes its text, enabled state and check mark from it, so
    // RefreshArchiveControls need not touch these buttons.
    for (const auto& [button, action] : buttons)
        button->setDefaultAction(action);
    connect(ui.LeftPanelCaption, &QToolButton::clicked, this, [this] { SetPanelVisible(FLeftPanel, false); });
    connect(ui.RightPanelCaption, &QToolButton::clicked, this, [this] { SetPanelVisible(FRightPanel, false); });
    connect(FHorizScrollBar, &QScrollBar::valueChanged, this, [this](int Position) { HorizScrollBarMoved(Position); });
    // Switching auto scroll on only sets the flag; the axis is not moved here. Switching it off
    // gives the bottom axis back to automatic scaling.
    connect(FAutoScrollButton, &QToolButton::toggled, this, [this](bool Down) {
        FAutoScrollHorizOn = Down;
        if (!Down) {
            TChartAxis& bottom = FChart->Model().BottomAxis;
            // All three flags are set together so that both ends of the axis follow the data
            // again, not just one.
            bottom.Automatic = bottom.AutoMinimum = bottom.AutoMaximum = true;
            // The flags are plain fields, so the model has to be told of the change; the scroll
            // bar is then matched to the new range.
            FChart->Model().Changed();
            SyncScrollBar();
        }
    });
    connect(ui.AutoAlignButton, &QToolButton::clicked, this, [this] { AutoAlignHorizontalAxis(); });
    // The browse button goes through the "Settings" action, so both ways open the same dialog and
    // take its result in the same place.
    connect(FBrowseButton, &QToolButton::clicked, FSettingsAction, &QAction::trigger);

    BuildMenus();
    ConfigureChart();
    // Started after the chart is configured, so the first refresh finds the axes set. The window
    // owns the timer, and it ends with the window.
    FRedrawTimer = new QTimer(this);
    FRedrawTimer->setInterval(TrendLayoutRedrawMs);
    connect(FRedrawTimer, &QTimer::timeout, this, [this] { RefreshChartView(); });
    FRedrawTimer->start();
}

// Builds the chart's pop-up menu from the same action objects the buttons use, so an enabled state
// or check mark set once shows in both places.
void TGenTrendWindow::BuildMenus()
{
    FChartPopupMenu = new QMenu(this);
    FChartPopupMenu->setObjectName(QStringLiteral("ChartPopupMenu"));
    // Kept as a member because RefreshArchiveControls enables or disables the whole submenu, as it
    // does with "Archive Settings" below.
    FRecordingMenu = FChartPopupMenu->addMenu(tr("Recording"));
    FRecordingMenu->setObjectName(QStringLiteral("RecordingMenu"));
    FRecordingMenu->addActions({ FStartAction, FStopAction });
    FChartPopupMenu->addAction(FSaveTrendAction);
    FChartPopupMenu->addAction(FClearAction);
    QMenu* zoom = FChartPopupMenu->addMenu(tr("Zoom"));
    zoom->addActions({ FZoomInAction, FZoomOutAction, FResetZoomAction });
    QMenu* panels = FChartPopupMenu->addMenu(tr("Panels"));
    panels->setObjectName(QStringLiteral("PanelsMenu"));
    panels->addActions({ FShowLeftPanelAction, FShowRightPanelAction, FShowBottomPanelAction, FShowButtonsPanelAction,
        FAllPanelsAction });
    panels->addSeparator();
    panels->addActions({ FShowMeasuredValuesAction, FShowCursorMenuAction, FShowDeviceInfoAction });
    panels->addSeparator();
    panels->addActions({ FShowArchiveSettingsAction, FShowArchiveInfoAction });
    FArchiveSettingsMenu = FChartPopupMenu->addMenu(tr("Archive Settings"));
    FArchiveSettingsMenu->setObjectName(QStringLiteral("ArchiveSettingsMenu"));
    FArchiveSettingsMenu->addActions({ FSettingsAction, FArchiveListAction });
    FSeriesMenu = FChartPopupMenu->addMenu(tr("Series"));
    FSeriesMenu->setObjectName(QStringLiteral("SeriesMenu"));
    // The separator is kept so that items can be put in front of it; the menu starts with just
    // this line, "Show All" and "Hide All".
    FSeriesMenuEnd = FSeriesMenu->addSeparator();
    FSeriesMenu->addActions({ FShowAllAction, FHideAllAction });
    FChartPopupMenu->addAction(FDiagramSettingsAction);
    // With this policy Qt sends a signal for the right click instead of opening a menu of its own;
    // the position comes in the plot widget's coordinates.
    FChart->PlotWidget()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FChart->PlotWidget(), &QWidget::customContextMenuRequested, this,
        [this](const QPoint& Pos) { ShowChartPopupMenu(Pos); });
    // The window's eventFilter sees the plot's events before the plot does.
    FChart->PlotWidget()->installEventFilter(this);
}

void TGenTrendWindow::ConfigureChart()
{
    TChartModel& chart = FChart->Model();
    chart.TitleVisible = false;
    chart.LegendCheckBoxes = true;
    chart.BottomAxis.Title = tr("Elapsed Time");
    // The axis values are days, written as a time by the format below; the increment is therefore
    // one second as a part of a day.
    chart.BottomAxis.DateTime = true;
    chart.BottomAxis.LabelFormat = QStringLiteral("h:mm:ss");
    chart.BottomAxis.Increment = TrendLayoutSecond;
    chart.LeftAxis.Title = tr("PV");
    chart.LeftAxis.TitleColor = clRed;
    chart.LeftAxis.Increment = 0.001;
    chart.RightAxis.Title = tr("Current");
    chart.RightAxis.TitleColor = clGreen;
    chart.RightAxis.Increment = 0.01;
    // The right axis is fixed at 0 to 22 and does not follow the data: a value of 11 stays at half
    // height whatever else is measured. The automatic flags go off before the range is set.
    chart.RightAxis.Automatic = chart.RightAxis.AutoMinimum = chart.RightAxis.AutoMaximum = false;
    chart.RightAxis.SetMinMax(0, 22);
    FChart->OnLegendClick = [this](TChartSeries* Series) { TrendChartClickLegend(Series); };
    // The extra axes follow the zoom first, then the view is filled for the new range, then the
    // scroll bar is matched to it. The refresh is made at once because the chart holds only points
    // chosen for the range shown before; the timer would bring the new ones up to 200 ms later.
    FChart->OnZoom = [this](bool ByMouse, const QRect& Rect) {
        ExtraAxesFollowZoom(ByMouse, Rect);
        RefreshChartView();
        SyncScrollBar();
    };
    // As after a zoom, but ExtraAxesFollowZoom is not called, since there is no zoom rectangle to
    // follow.
    FChart->OnUndoZoom = [this] {
        RefreshChartView();
        SyncScrollBar();
    };
    // Scrolling shows times for which the chart may hold no points yet, so the view is filled anew
    // here too.
    FChart->OnScroll = [this] {
        RefreshChartView();
        SyncScrollBar();
    };
}

void TGenTrendWindow::TrendChartClickLegend(TChartSeries*)
{
    // A series switched on or off in the legend: the axes follow, and so do the menu and what is polled.
    RunAxisLayout(false);
    // The series can also be switched in the menu, so its check marks must match the legend. The
    // hook for subclasses comes last, when layout and menu are both up to date.
    RefreshSeriesMenu();
    SeriesShownChanged();
}
