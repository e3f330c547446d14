// The trend window's controls, actions and menus.

#include "devicewindows/TGenTrendWindow.h"

#include "devicewindows/TArchiveCheckListFrame.h"
#include "devicewindows/TGenDiagramSettingsForm.h"
#include "devicewindows/TLedIndicator.h"
#include "devicewindows/TLevraChart.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int TrendLayoutRedrawMs = 200;
constexpr double TrendLayoutSecond = 1.0 / 86400;

QLabel* TrendLayoutInfoRow(QFormLayout* Form, QWidget* Parent, const QString& Caption, const char* Name)
{
    auto* label = new QLabel(QStringLiteral("-"), Parent);
    label->setObjectName(QString::fromLatin1(Name));
    label->setWordWrap(true);
    Form->addRow(Caption, label);
    return label;
}

QToolButton* TrendLayoutButton(QWidget* Parent, QAction* Action, const char* Name)
{
    auto* button = new QToolButton(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setDefaultAction(Action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// The caption of a side panel: a flat button that runs the panel's show/hide action.
QToolButton* TrendLayoutPanelCaption(QWidget* Panel, const QString& Caption, const char* Name)
{
    auto* button = new QToolButton(Panel);
    button->setObjectName(QString::fromLatin1(Name));
    button->setText(Caption);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    return button;
}

} // namespace

QAction* TGenTrendWindow::NewAction(const char* Name, const QString& Caption, const QKeySequence& Keys)
{
    auto* action = new QAction(Caption, this);
    action->setObjectName(QString::fromLatin1(Name));
    if (!Keys.isEmpty()) {
        action->setShortcut(Keys);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    addAction(action);
    return action;
}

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
    QAction* hideLeft = NewAction("HideLeftPanelAction", tr("Hide Left Panel"));
    QAction* hideRight = NewAction("HideRightPanelAction", tr("Hide Right Panel"));
    QAction* hideBottom = NewAction("HideBottomPanelAction", tr("Hide Bottom Panel"));
    QAction* hideButtons = NewAction("HideButtonsPanelAction", tr("Hide Buttons Panel"));

    connect(FZoomInAction, &QAction::triggered, this, [this] { ZoomByButton(true); });
    connect(FZoomOutAction, &QAction::triggered, this, [this] { ZoomByButton(false); });
    connect(FResetZoomAction, &QAction::triggered, this, [this] {
        FChart->UndoZoom();
        FChart->PlotWidget()->setFocus();
    });
    connect(FStartAction, &QAction::triggered, this, [this] { Start(); });
    connect(FStopAction, &QAction::triggered, this, [this] { Stop(); });
    connect(FSaveTrendAction, &QAction::triggered, this, [this] { SaveTrend(); });
    connect(FSettingsAction, &QAction::triggered, this, [this] { ExecArchiveSettings(); });
    connect(FArchiveListAction, &QAction::triggered, this, [this] { ExecArchiveListSettings(); });
    connect(FDiagramSettingsAction, &QAction::triggered, this, [this] { FDiagramSettingsForm->exec(); });
    connect(FClearAction, &QAction::triggered, this, [this] { ClearDiagram(); });
    connect(FShowAllAction, &QAction::triggered, this, [this] { ShowAllSeries(true); });
    connect(FHideAllAction, &QAction::triggered, this, [this] { ShowAllSeries(false); });

    const auto panelToggle = [this](QAction* Action, QWidget* const* Panel) {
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
    for (QAction* a : { FShowArchiveSettingsAction, FShowArchiveInfoAction, hideRight })
        a->setProperty("Category", QStringLiteral("RightPanel"));
}

void TGenTrendWindow::BuildLayout()
{
    BuildActions();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    FSplitter = new QSplitter(Qt::Horizontal, this);
    FSplitter->setObjectName(QStringLiteral("PanelSplitter"));
    FSplitter->setChildrenCollapsible(false);
    FLeftPanel = BuildLeftPanel();
    auto* centre = new QWidget(FSplitter);
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    FChart = new TLevraChart(centre);
    FChart->setObjectName(QStringLiteral("TrendChart"));
    centreLayout->addWidget(FChart, 1);
    centreLayout->addWidget(BuildScrollRow());
    FButtonPanel = BuildButtonPanel();
    centreLayout->addWidget(FButtonPanel);
    FRightPanel = BuildRightPanel();
    FSplitter->addWidget(FLeftPanel);
    FSplitter->addWidget(centre);
    FSplitter->addWidget(FRightPanel);
    FSplitter->setStretchFactor(1, 1);
    layout->addWidget(FSplitter, 1);
    FBottomPanel = BuildBottomPanel();
    layout->addWidget(FBottomPanel);
    BuildMenus();
    ConfigureChart();
    FRedrawTimer = new QTimer(this);
    FRedrawTimer->setInterval(TrendLayoutRedrawMs);
    connect(FRedrawTimer, &QTimer::timeout, this, [this] { RefreshChartView(); });
    FRedrawTimer->start();
    resize(1000, 640);
}

QWidget* TGenTrendWindow::BuildLeftPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("BalPanel"));
    panel->setMinimumWidth(190);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 0, 2, 0);
    QToolButton* caption = TrendLayoutPanelCaption(panel, tr("Left Panel"), "LeftPanelCaption");
    connect(caption, &QToolButton::clicked, this, [this] { SetPanelVisible(FLeftPanel, false); });
    layout->addWidget(caption);

    FMeasuredValuesGroup = new QGroupBox(tr("Last Measured Values"), panel);
    FMeasuredValuesGroup->setObjectName(QStringLiteral("MeasuredValuesGroup"));
    FValuesForm = new QFormLayout(FMeasuredValuesGroup);
    auto* updated = new QWidget(FMeasuredValuesGroup);
    auto* updatedLayout = new QHBoxLayout(updated);
    updatedLayout->setContentsMargins(0, 0, 0, 0);
    auto* time = new QLabel(QStringLiteral("-"), updated);
    time->setObjectName(QStringLiteral("LastUpdateStaticText"));
    FPollingLed = new TLedIndicator(updated);
    FPollingLed->setObjectName(QStringLiteral("UpdatePolligStatus_LED"));
    updatedLayout->addWidget(time, 1);
    updatedLayout->addWidget(FPollingLed);
    FValuesForm->addRow(tr("Updated:"), updated);
    layout->addWidget(FMeasuredValuesGroup);

    FDeviceInfoGroup = new QGroupBox(tr("Device Info"), panel);
    FDeviceInfoGroup->setObjectName(QStringLiteral("DeviceInfoGroup"));
    auto* info = new QFormLayout(FDeviceInfoGroup);
    TrendLayoutInfoRow(info, FDeviceInfoGroup, tr("Device ID:"), "DeviceIDStaticText");
    TrendLayoutInfoRow(info, FDeviceInfoGroup, tr("Factory ID:"), "FactoryIDStaticText");
    TrendLayoutInfoRow(info, FDeviceInfoGroup, tr("Device Type:"), "DeviceTypeStaticText");
    TrendLayoutInfoRow(info, FDeviceInfoGroup, tr("Tag:"), "TagStaticText");
    TrendLayoutInfoRow(info, FDeviceInfoGroup, tr("Descriptor:"), "DescriptorStaticText");
    layout->addWidget(FDeviceInfoGroup);

    // The chart has no cursor: the menu holds its place in the panel and its boxes change nothing.
    FCursorMenuGroup = new QGroupBox(tr("Cursor Menu"), panel);
    FCursorMenuGroup->setObjectName(QStringLiteral("CursorMenuGroup"));
    auto* cursor = new QVBoxLayout(FCursorMenuGroup);
    for (const char* caption : { "Cursor On", "Horizontal", "Vertical", "Snap to Points", "Show Values" })
        cursor->addWidget(new QCheckBox(tr(caption), FCursorMenuGroup));
    FCursorMenuGroup->hide();
    layout->addWidget(FCursorMenuGroup);
    layout->addStretch(1);
    return panel;
}

QWidget* TGenTrendWindow::BuildRightPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("JobbPanel"));
    panel->setMinimumWidth(190);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 0, 2, 0);
    QToolButton* caption = TrendLayoutPanelCaption(panel, tr("Right Panel"), "RightPanelCaption");
    connect(caption, &QToolButton::clicked, this, [this] { SetPanelVisible(FRightPanel, false); });
    layout->addWidget(caption);

    FArchiveGroup = new QGroupBox(tr("Archive"), panel);
    FArchiveGroup->setObjectName(QStringLiteral("ArchiveGroup"));
    auto* archive = new QVBoxLayout(FArchiveGroup);
    FRecordingCaption = new QLabel(tr("Recording"), FArchiveGroup);
    FRecordingCaption->setObjectName(QStringLiteral("RecordingCaption"));
    FRecordingCaption->setAlignment(Qt::AlignCenter);
    archive->addWidget(FRecordingCaption);
    auto* buttons = new QGridLayout;
    buttons->addWidget(TrendLayoutButton(FArchiveGroup, FStartAction, "StartButton"), 0, 0);
    buttons->addWidget(TrendLayoutButton(FArchiveGroup, FStopAction, "StopButton"), 0, 1);
    buttons->addWidget(TrendLayoutButton(FArchiveGroup, FSaveTrendAction, "SaveTrendButton"), 1, 0);
    buttons->addWidget(TrendLayoutButton(FArchiveGroup, FSettingsAction, "SettingsButton"), 1, 1);
    for (QToolButton* button : FArchiveGroup->findChildren<QToolButton*>())
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    archive->addLayout(buttons);
    FArchiveCheckList = std::make_unique<TArchiveCheckListFrame>(FArchiveGroup);
    archive->addWidget(FArchiveCheckList.get(), 1);
    layout->addWidget(FArchiveGroup, 1);

    FArchiveInfoGroup = new QGroupBox(tr("Archive Info"), panel);
    FArchiveInfoGroup->setObjectName(QStringLiteral("ArchiveInfoGroup"));
    auto* info = new QFormLayout(FArchiveInfoGroup);
    TrendLayoutInfoRow(info, FArchiveInfoGroup, tr("Saved records:"), "SavedRecordsText");
    TrendLayoutInfoRow(info, FArchiveInfoGroup, tr("File Size:"), "FileSizeText");
    TrendLayoutInfoRow(info, FArchiveInfoGroup, tr("Disk free:"), "DiskFreeText");
    TrendLayoutInfoRow(info, FArchiveInfoGroup, tr("Trend Size:"), "TrendSizeText");
    layout->addWidget(FArchiveInfoGroup);
    return panel;
}

QWidget* TGenTrendWindow::BuildScrollRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    FHorizScrollBar = new QScrollBar(Qt::Horizontal, row);
    FHorizScrollBar->setObjectName(QStringLiteral("HorizScrollBar"));
    FHorizScrollBar->setRange(0, 100);
    FHorizScrollBar->setEnabled(false);
    FAutoScrollButton = new QToolButton(row);
    FAutoScrollButton->setObjectName(QStringLiteral("AutoScrollButton"));
    FAutoScrollButton->setText(tr("Auto scroll"));
    FAutoScrollButton->setCheckable(true);
    auto* align = new QToolButton(row);
    align->setObjectName(QStringLiteral("AutoAlignButton"));
    align->setText(tr("Auto Alignment - Horizontal Axis"));
    layout->addWidget(FHorizScrollBar, 1);
    layout->addWidget(FAutoScrollButton);
    layout->addWidget(align);
    connect(FHorizScrollBar, &QScrollBar::valueChanged, this, [this](int Position) { HorizScrollBarMoved(Position); });
    connect(FAutoScrollButton, &QToolButton::toggled, this, [this](bool Down) {
        FAutoScrollHorizOn = Down;
        if (!Down) {
            TChartAxis& bottom = FChart->Model().BottomAxis;
            bottom.Automatic = bottom.AutoMinimum = bottom.AutoMaximum = true;
            FChart->Model().Changed();
            SyncScrollBar();
        }
    });
    connect(align, &QToolButton::clicked, this, [this] { AutoAlignHorizontalAxis(); });
    return row;
}

QWidget* TGenTrendWindow::BuildButtonPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ButtonsPanel"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TrendLayoutButton(panel, FZoomOutAction, "ZoomOutButton"));
    layout->addWidget(TrendLayoutButton(panel, FZoomInAction, "ZoomInButton"));
    layout->addWidget(TrendLayoutButton(panel, FResetZoomAction, "ResetZoomButton"));
    layout->addWidget(TrendLayoutButton(panel, FDiagramSettingsAction, "DiagramSettingsButton"));
    layout->addStretch(1);
    return panel;
}

QWidget* TGenTrendWindow::BuildBottomPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("BottomPanel"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("Archive file:"), panel));
    FArchivePath = new QLineEdit(panel);
    FArchivePath->setObjectName(QStringLiteral("ArchivePathEdit"));
    FArchivePath->setReadOnly(true);
    layout->addWidget(FArchivePath, 1);
    FBrowseButton = new QToolButton(panel);
    FBrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    FBrowseButton->setText(tr("Browse..."));
    connect(FBrowseButton, &QToolButton::clicked, FSettingsAction, &QAction::trigger);
    layout->addWidget(FBrowseButton);
    return panel;
}

void TGenTrendWindow::BuildMenus()
{
    FChartPopupMenu = new QMenu(this);
    FChartPopupMenu->setObjectName(QStringLiteral("ChartPopupMenu"));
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
    FSeriesMenuEnd = FSeriesMenu->addSeparator();
    FSeriesMenu->addActions({ FShowAllAction, FHideAllAction });
    FChartPopupMenu->addAction(FDiagramSettingsAction);
    FChart->PlotWidget()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FChart->PlotWidget(), &QWidget::customContextMenuRequested, this,
        [this](const QPoint& Pos) { ShowChartPopupMenu(Pos); });
    FChart->PlotWidget()->installEventFilter(this);
}

void TGenTrendWindow::ConfigureChart()
{
    TChartModel& chart = FChart->Model();
    chart.TitleVisible = false;
    chart.LegendCheckBoxes = true;
    chart.BottomAxis.Title = tr("Elapsed Time");
    chart.BottomAxis.DateTime = true;
    chart.BottomAxis.LabelFormat = QStringLiteral("h:mm:ss");
    chart.BottomAxis.Increment = TrendLayoutSecond;
    chart.LeftAxis.Title = tr("PV");
    chart.LeftAxis.TitleColor = clRed;
    chart.LeftAxis.Increment = 0.001;
    chart.RightAxis.Title = tr("Current");
    chart.RightAxis.TitleColor = clGreen;
    chart.RightAxis.Increment = 0.01;
    chart.RightAxis.Automatic = chart.RightAxis.AutoMinimum = chart.RightAxis.AutoMaximum = false;
    chart.RightAxis.SetMinMax(0, 22);
    FChart->OnLegendClick = [this](TChartSeries*) {
        RunAxisLayout(false);
        RefreshSeriesMenu();
        SeriesShownChanged();
    };
    FChart->OnZoom = [this](bool ByMouse, const QRect& Rect) {
        ExtraAxesFollowZoom(ByMouse, Rect);
        RefreshChartView();
        SyncScrollBar();
    };
    FChart->OnUndoZoom = [this] {
        RefreshChartView();
        SyncScrollBar();
    };
    FChart->OnScroll = [this] {
        RefreshChartView();
        SyncScrollBar();
    };
}
