/*
 * Runs the echo chart window: builds its layout, actions and menus, forwards chart work to
 * TBaseListMapChartModel and shows data from an echo store that it doesn't own. A link to the
 * store triggers redraws and the no-data message, and a watcher drops the pointer when the store
 * is freed. A series' menu entry finds it by position, so run-time series are deleted through the
 * window's DeleteSeries, which keeps menu and chart in step. showEvent queues AfterShowMessage,
 * which calls DoAfterShow and, the first time, DoFirstStart. ShowModal waits in its own event loop
 * until the window hides or is freed.
 */
#include "echowindows/TBaseListMapWForm.h"

#include "devicewindows/CentreOnOwner.h"
#include "devicewindows/ChartScrollBar.h"
#include "devicewindows/TGenDiagramSettingsForm.h"
#include "devicewindows/TLevraChart.h"
#include "echo/TEchoInfoSHEventLink.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echowindows/TEchoMapDiagramSettingsForm.h"
#include "echowindows/rules/EchoChartRules.h"
#include "params/ProgramIniFile.h"
#include "platform/TComponent.h"
#include "ui_TBaseListMapWForm.h"

#include <QAction>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

// The window's zoom, scrolling and keys are in TBaseListMapWFormZoom.cpp, its panels in
// TBaseListMapWFormPanels.cpp.

// Told by the store when it is freed, so the window never reads a freed store.
class TBaseListMapWForm::TStoreWatcher : public TComponent {
public:
    // It has no TComponent owner; the window holds it in a unique_ptr, so it lives no longer than
    // the window it points to.
    explicit TStoreWatcher(TBaseListMapWForm* Window)
        : TComponent(nullptr)
        , FWindow(Window)
    {
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == TOperation::opRemove && AComponent == FWindow->FEchoInfoStorageHolder) {
            // The pointer goes first, so the later SetEchoInfoStorageHolder(nullptr) in the
            // destructor sees no change and doesn't unregister from a freed store.
            FWindow->FEchoInfoStorageHolder = nullptr;
            FWindow->ClearEchoSeries();
        }
    }

private:
    TBaseListMapWForm* FWindow;
};

namespace {

// A series' menu entry carries this number plus the series' position as its data: the noise series
// at position 4 has 104.
constexpr int BaseListMapSeriesTagBase = 100;

} // namespace

TBaseListMapWForm::TBaseListMapWForm(QWidget* Parent, bool Finish)
    : QWidget(Parent, Qt::Window)
{
    // The order matters: the chart model needs FChart from the layout, and the popup menu looks up
    // the actions that BuildActions makes.
    BuildLayout();
    FChartModel = std::make_unique<TBaseListMapChartModel>(FChart->Model());
    BuildActions();
    BuildPopupMenu();
    UpdateHorizScrollBar();
    FDiagramSettingsForm = CreateDiagramSettingsForm();
    FDiagramSettingsForm->SetSaveLoadSettingsSectionName(QStringLiteral("EchoListMapDiagram"));
    FDiagramSettingsForm->SetSaveLoadSettingsFileName(ProgramIniFileName());
    FDiagramSettingsForm->OnSettingsApplyTo = [this](TObject*) { DiagramSettingsApplied(); };
    FChartModel->ChangedAxisNum = FChartModel->ChangedSeriesNum = false;
    FLinksEchoInfoStorageHolder = std::make_unique<TEchoInfoSHEventLink>(nullptr);
    FLinksEchoInfoStorageHolder->SetOnSetRefreshFlag([this](TObject*) { HideNoEchoDataMessage(); });
    // When the refresh flag is cleared the data is drawn first, and then the message appears if
    // the map is empty.
    FLinksEchoInfoStorageHolder->SetOnClearRefreshFlag([this](TObject*) {
        DrawEchoData();
        ShowNoEchoDataMessage();
    });
    FLinksEchoInfoStorageHolder->SetOnParamInfoChanged([this](TObject*) {
        DrawNoiseBand();
        EchoInfoParamsChanged();
    });
    FStoreWatcher = std::make_unique<TStoreWatcher>(this);
    FChart->OnZoom = [this](bool ByMouse, const QRect& Rect) { ChartZoomed(ByMouse, Rect); };
    FChart->OnScroll = [this] { UpdateHorizScrollBar(); };
    FChart->OnUndoZoom = [this] { UpdateHorizScrollBar(); };
    // A legend click may have switched a series on or off; the axes are laid out again only if the
    // number of active ones changed.
    FChart->OnLegendClick = [this](TChartSeries*) { FChartModel->ArrangeExtraAxes(); };
    // With Finish false, FinishConstruction has to be called later; until then the menu has no
    // entries for the series and the settings dialog has no chart.
    if (Finish)
        FinishConstruction();
}

QCursor TBaseListMapWForm::ScreenCursor(int Number)
{
    // Qt's own drag-copy cursor serves as the screen cursor: Qt makes and frees it, so there is nothing to
    // register at start or destroy at exit.
    return QCursor(Number == crCatDragCopy ? Qt::DragCopyCursor : Qt::ArrowCursor);
}

void TBaseListMapWForm::FinishConstruction()
{
    // Comes first, so that the second loop below sees the run-time series made here.
    CreateExtraAxesAndSeries();
    for (int i = 0; i < TBaseListMapChartModel::FixedSeriesCount; ++i)
        AddSeriesMenuItem(i, FSeriesMenu);
    // AddExtraLineSeries and AddExtraPointSeries add their own entries, so only series made
    // another way, such as straight on the model, still need one.
    for (int i = TBaseListMapChartModel::FixedSeriesCount; i < FChart->Model().SeriesCount(); ++i)
        if (!FindSeriesMenuItem(FSeriesMenu, BaseListMapSeriesTagBase + i))
            AddSeriesMenuItem(i, FSeriesMenu);
    FDiagramSettingsForm->SetChart(&FChart->Model());
    SetPossibleUseLeftPanel(false);
    SetPossibleUseRightPanel(false);
    SetPossibleUseBottomPanel(false);
    SetPossibleUseTopCPanel(false);
    SetPossibleUseButtonPanel(true);
    ShowAllPanels(false);
    ApplyMinimumSize();
    resize(minimumSize());
}

TBaseListMapWForm::~TBaseListMapWForm()
{
    // If the window is freed during ShowModal, its loop still has to end; ShowModal then notices
    // through its QPointer.
    if (FModalLoop)
        FModalLoop->quit();
    SetEchoInfoStorageHolder(nullptr);
    // The child widgets are destroyed after this body by the QWidget base, when the window's own
    // members are gone, so the dialog lets go of the chart and the callbacks holding this are
    // removed now.
    FDiagramSettingsForm->SetChart(nullptr);
    FChart->OnZoom = nullptr;
    FChart->OnScroll = nullptr;
    FChart->OnUndoZoom = nullptr;
    FChart->OnLegendClick = nullptr;
}

void TBaseListMapWForm::BuildLayout()
{
    Ui::TBaseListMapWForm ui;
    ui.setupUi(this);
    FBottomSplitter = ui.BottomSplitter;
    FHorizontalSplitter = ui.BalSplitter;
    FTopCSplitter = ui.TopCSplitter;
    FBalPanel = ui.BalPanel;
    FJobbPanel = ui.JobbPanel;
    FBottomPanel = ui.BottomPanel;
    FTopCPanel = ui.RightClientPanelTopCPanel;
    FButtonsPanel = ui.RightClientPanelBottomGombokPanel;
    FRightPanel = ui.RightClientPanelRightPanel;
    FChart = ui.EchoListMapChart;
    FVertScrollBar = ui.DiagramChart_VertScrollBar;
    FHorizScrollBar = ui.DiagramChart_HorizScrollBar;
    FNoEchoSignalMsgInfoLabel = ui.NoEchoSignalMsgInfoLabel;
    FBalFelsoSarokInfoLabel = ui.BalFelsoSarokInfoLabel;
    FTHInvalidMsgLabel = ui.THInvalidMsgLabel;
    // The splitter pointers are taken from the form first, because the wrapping moves
    // FBottomSplitter into another parent.
    WrapContentInScrollArea();
    FHorizontalSplitter->setStretchFactor(1, 1);
    FBottomSplitter->setStretchFactor(0, 1);
    FTopCSplitter->setStretchFactor(1, 1);
    // The top panel first shows at its form height; the user may drag it taller (or back).
    FTopCPanelOldHeight = FTopCPanel->minimumHeight();
    FBalFelsoSarokInfoLabel->setForegroundRole(QPalette::Highlight);
    FChart->PlotWidget()->installEventFilter(this);
    FChart->installEventFilter(this);
    connect(FHorizScrollBar, &QScrollBar::valueChanged, this, &TBaseListMapWForm::HorizScrollBarMoved);
    connect(FVertScrollBar, &QScrollBar::valueChanged, this, &TBaseListMapWForm::VertScrollBarMoved);
    // The sizes the user drags the panels to are kept for the next time they are shown.
    connect(FHorizontalSplitter, &QSplitter::splitterMoved, this, [this] {
        // isVisibleTo ignores whether the window itself is shown. A hidden panel is skipped, so
        // its remembered width isn't overwritten.
        if (FBalPanel->isVisibleTo(this))
            FBalPanelOldWidth = FBalPanel->width();
        if (FJobbPanel->isVisibleTo(this))
            FJobbPanelOldWidth = FJobbPanel->width();
    });
    connect(FBottomSplitter, &QSplitter::splitterMoved, this, [this] {
        if (FBottomPanel->isVisibleTo(this))
            FBottomPanelOldHeight = FBottomPanel->height();
    });
    connect(FTopCSplitter, &QSplitter::splitterMoved, this, [this] {
        if (FTopCPanel->isVisibleTo(this))
            FTopCPanelOldHeight = FTopCPanel->height();
    });
}

void TBaseListMapWForm::WrapContentInScrollArea()
{
    // Below the size at which everything shows, the content scrolls as a whole instead of squeezing its
    // parts over each other, so the window keeps its minimum whatever its panels hold.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("EchoWindowScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the window's size, but not below the content's own minimum; from
    // there on scroll bars appear.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("EchoWindowContent"));
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    // The splitter has to leave the form's layout before it joins the content's, since a widget
    // belongs to one layout at a time.
    layout()->removeWidget(FBottomSplitter);
    contentLayout->addWidget(FBottomSplitter);
    scroll->setWidget(content);
    layout()->addWidget(scroll);
}

QAction* TBaseListMapWForm::NewAction(
    const char* Name, const QString& Caption, const QString& Category, const QKeySequence& Key, bool Checkable)
{
    auto* action = new QAction(Caption, this);
    action->setObjectName(QString::fromLatin1(Name));
    // The Action_ShowCursorMenuPanel handler picks out the left panel's actions by this property.
    action->setProperty("category", Category);
    action->setShortcut(Key);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setCheckable(Checkable);
    // Adding the action to the window makes its shortcut work even when no visible menu or button
    // holds it.
    addAction(action);
    FActions[action->objectName()] = action;
    return action;
}

QAction* TBaseListMapWForm::ActionByName(const QString& Name) const
{
    const auto found = FActions.find(Name);
    // An unknown name gives null, so the names in the menus and buttons have to match those in
    // BuildActions exactly.
    return found == FActions.end() ? nullptr : found->second;
}

void TBaseListMapWForm::BuildActions()
{
    const QString diagram = QStringLiteral("Diagram");
    connect(NewAction("Action_ZoomPlusz", tr("Zoom +"), diagram, Qt::Key_PageUp), &QAction::triggered, this,
        &TBaseListMapWForm::ZoomIn);
    connect(NewAction("Action_ZoomMinusz", tr("Zoom -"), diagram, Qt::Key_PageDown), &QAction::triggered, this,
        &TBaseListMapWForm::ZoomOut);
    connect(NewAction("Action_ResetZoom", tr("Reset Zoom"), diagram, Qt::Key_Home), &QAction::triggered, this,
        &TBaseListMapWForm::ResetChartZoom);
    connect(NewAction("Action_DiagramSettings", tr("Diagram settings"), diagram, {}), &QAction::triggered, this,
        &TBaseListMapWForm::ExecuteDiagramSettings);
    QAction* refresh = NewAction("Action_Refresh", tr("Refresh"), diagram, Qt::Key_F4);
    refresh->setEnabled(false);
    connect(refresh, &QAction::triggered, this, [this, refresh] {
        // DoFirstStart triggers this action from code, so the state is tested again before a
        // refresh begins.
        if (refresh->isEnabled())
            DoRefreshStart();
    });
    QAction* clear = NewAction("Action_ClearDiagram", tr("Clear Diagram"), diagram, {});
    clear->setVisible(false);
    connect(clear, &QAction::triggered, this, &TBaseListMapWForm::ClearDiagram);
    NewAction("Action_AutoRefreshOn", tr("Auto Refresh On"), diagram, {})->setVisible(false);
    const QString series = QStringLiteral("Series");
    connect(NewAction("Action_ShowAllSeries", tr("Show All"), series, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
        &QAction::triggered, this, [this] { FChartModel->SetAllSeriesActive(true); });
    connect(NewAction("Action_HideAllSeries", tr("Hide All"), series, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)),
        &QAction::triggered, this, [this] { FChartModel->SetAllSeriesActive(false); });
    connect(NewAction("Action_ShowAllPanelOnOff", tr("All Panels On/Off"), {}, {}), &QAction::triggered, this,
        [this] { ShowAllPanels(!AllPanelsShown()); });
    connect(NewAction("Action_ShowHideLeftPanel", tr("Show Left Panel"), {}, {}, true), &QAction::triggered, this,
        &TBaseListMapWForm::ShowLeftPanel);
    connect(NewAction("Action_HideLeftPanel", tr("Hide Left Panel"), QStringLiteral("LeftPanel"), {}),
        &QAction::triggered, this, [this] { ShowLeftPanel(false); });
    connect(NewAction("Action_ShowCursorMenuPanel", tr("Show Cursor Menu"), QStringLiteral("LeftPanel"), {}, true),
        &QAction::triggered, this, [this](bool Checked) {
            bool anyChecked = false;
            // The action itself has this category too, but once switched off it no longer counts,
            // so the loop finds whether another left-panel action is still on. The panel closes
            // only when none is.
            for (const auto& [name, action] : FActions)
                anyChecked = anyChecked
                    || (action->property("category").toString() == QLatin1String("LeftPanel") && action->isChecked());
            if (!Checked && !anyChecked)
                ShowLeftPanel(false);
        });
    connect(NewAction("Action_ShowHideRightPanel", tr("Show Right Panel"), {}, {}, true), &QAction::triggered, this,
        &TBaseListMapWForm::ShowRightPanel);
    connect(NewAction("Action_HideRightPanel", tr("Hide Right Panel"), QStringLiteral("RightPanel"), {}),
        &QAction::triggered, this, [this] { ShowRightPanel(false); });
    connect(NewAction("Action_ShowBottomPanel", tr("Show Bottom Panel"), {}, {}, true), &QAction::triggered, this,
        &TBaseListMapWForm::ShowBottomPanel);
    connect(NewAction("Action_HideBottomPanel", tr("Hide Bottom Panel"), {}, {}), &QAction::triggered, this,
        [this] { ShowBottomPanel(false); });
    connect(NewAction("Action_ShowButtonsPanel", tr("Show Buttons Panel"), {}, {}, true), &QAction::triggered, this,
        &TBaseListMapWForm::ShowButtonsPanel);
    connect(NewAction("Action_HideButtonsPanel", tr("Hide Buttons Panel"), {}, {}), &QAction::triggered, this,
        [this] { ShowButtonsPanel(false); });
    connect(NewAction("Action_ShowHideTopCPanel", tr("Show Top Panel"), {}, {}, true), &QAction::triggered, this,
        [this](bool Checked) { ShowTopCPanel(Checked, false); });
    connect(NewAction("Action_ShowTopCPanel", tr("Show Top Panel"), QStringLiteral("TopCPanel"), {}),
        &QAction::triggered, this, [this] { ShowTopCPanel(true, false); });
    connect(NewAction("Action_HideTopCPanel", tr("Hide Top Panel"), QStringLiteral("TopCPanel"), {}),
        &QAction::triggered, this, [this] { ShowTopCPanel(false, false); });
    NewAction("Action_ArchiveSettings", tr("Settings"), QStringLiteral("ArchiveSettings"), {});
    NewAction("Action_SaveTrend", tr("Save diagram to file"), {}, QKeySequence(Qt::CTRL | Qt::Key_F6));
    const QString files = QStringLiteral("FileOperations");
    NewAction("Action_SaveDataToFile", tr("Save to file..."), files, {});
    NewAction("Action_LoadDataFromFile", tr("Load from file..."), files, {});
    NewAction("Action_SaveSettingsSaveAllOnOff", tr("Save full diagnostic"), files, {}, true)
        ->setToolTip(tr("Save data with extended info, all echo data"));
    // Each button of the buttons panel runs the action it is named after.
    for (const char* name :
        { "Action_Refresh", "Action_ZoomPlusz", "Action_ZoomMinusz", "Action_ResetZoom", "Action_DiagramSettings" }) {
        // Action_ZoomPlusz gives the button name ZoomPluszButton. The form has to hold a button of
        // each such name, because the search result is used directly.
        const QString action = QString::fromLatin1(name);
        const QString button = QString(action).remove(QLatin1String("Action_")) + QStringLiteral("Button");
        FButtonsPanel->findChild<QToolButton*>(button)->setDefaultAction(ActionByName(action));
    }
}

void TBaseListMapWForm::BuildPopupMenu()
{
    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("EchoMapWinPopupMenu"));
    FPopupMenu->addAction(ActionByName(QStringLiteral("Action_Refresh")));
    FPopupMenu->addAction(ActionByName(QStringLiteral("Action_AutoRefreshOn")));
    FPopupMenu->addAction(ActionByName(QStringLiteral("Action_ClearDiagram")));
    QMenu* zoom = FPopupMenu->addMenu(tr("Zoom"));
    for (const char* name : { "Action_ZoomPlusz", "Action_ZoomMinusz", "Action_ResetZoom" })
        zoom->addAction(ActionByName(QString::fromLatin1(name)));
    QMenu* cursor = FPopupMenu->addMenu(tr("Cursor Menu"));
    cursor->setObjectName(QStringLiteral("CursorMenu"));
    for (const QString& text :
        { tr("Vertical Marker1"), tr("Vertical Marker2"), tr("Horizontal Marker1"), tr("Horizontal Marker2") })
        cursor->addAction(text);
    cursor->menuAction()->setVisible(false);
    cursor->menuAction()->setEnabled(false);
    FPopupMenu->addAction(ActionByName(QStringLiteral("Action_DiagramSettings")));
    FSeriesMenu = FPopupMenu->addMenu(tr("Series"));
    FSeriesMenu->setObjectName(QStringLiteral("SeriesMenu"));
    FSeriesMenu->addAction(ActionByName(QStringLiteral("Action_ShowAllSeries")));
    FSeriesMenu->addAction(ActionByName(QStringLiteral("Action_HideAllSeries")));
    FSeriesMenu->addSeparator();
    QMenu* panels = FPopupMenu->addMenu(tr("Panels"));
    panels->setObjectName(QStringLiteral("PanelsMenu"));
    const std::pair<QString, const char*> entries[] = { { tr("Left Panel"), "Action_ShowHideLeftPanel" },
        { tr("Right Panel"), "Action_ShowHideRightPanel" }, { tr("Bottom Panel"), "Action_ShowBottomPanel" },
        { tr("Buttons Panel"), "Action_ShowButtonsPanel" }, { tr("Top Panel"), "Action_ShowHideTopCPanel" } };
    for (const auto& [caption, action] : entries) {
        QMenu* sub = panels->addMenu(caption);
        sub->setObjectName(QString::fromLatin1(action) + QStringLiteral("Menu"));
        sub->addAction(ActionByName(QString::fromLatin1(action)));
        sub->addSeparator();
    }
    panels->addAction(ActionByName(QStringLiteral("Action_ShowAllPanelOnOff")));
    // A right click on a panel offers to hide it.
    const std::tuple<QFrame*, const char*, const char*> panelMenus[]
        = { { FBalPanel, "BalPanelPopupMenu", "Action_HideLeftPanel" },
              { FJobbPanel, "JobbPopupMenu", "Action_HideRightPanel" },
              { FTopCPanel, "TopPopupMenu", "Action_HideTopCPanel" },
              { FButtonsPanel, "ButtonsPanelPopupMenu", "Action_HideButtonsPanel" } };
    for (const auto& [panel, menuName, actionName] : panelMenus) {
        auto* menu = new QMenu(panel);
        menu->setObjectName(QString::fromLatin1(menuName));
        QAction* hide = ActionByName(QString::fromLatin1(actionName));
        menu->addAction(hide);
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is the connection's context and a child of the panel, so the connection ends
        // when either is destroyed and the captured panel and menu aren't used later.
        connect(panel, &QWidget::customContextMenuRequested, menu, [panel, menu, hide](const QPoint& Pos) {
            if (hide->isVisible() && hide->isEnabled())
                menu->popup(panel->mapToGlobal(Pos));
        });
    }
    connect(FPopupMenu, &QMenu::aboutToShow, this, &TBaseListMapWForm::EchoMapWinPopupMenuPopup);
    FChart->PlotWidget()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FChart->PlotWidget(), &QWidget::customContextMenuRequested, this,
        [this](const QPoint& Pos) { FPopupMenu->popup(FChart->PlotWidget()->mapToGlobal(Pos)); });
}

// Series menu -------------------------------------------------------------------------------------------------

void TBaseListMapWForm::AddSeriesMenuItem(int Position, QMenu* Menu, int InsertPosition)
{
    const TChartSeries* series = FChart->Model().Series(Position);
    // A series hidden from both the editor and the legend gets no entry, so FindSeriesMenuItem can
    // return null for an existing series.
    if (!Menu || !series || (!series->ShowInEditor && !series->ShowInLegend))
        return;
    auto* item = new QAction(series->Title, Menu);
    item->setCheckable(true);
    item->setChecked(series->Active);
    // The series is found again by this tag and not by a pointer, so DeleteSeries has to renumber
    // the entries behind a deleted one.
    item->setData(BaseListMapSeriesTagBase + Position);
    item->setShortcut(EchoChartSeriesShortcut(Position));
    item->setShortcutContext(Qt::WindowShortcut);
    // Added to the window as well, so the shortcut works while the menu is closed.
    addAction(item);
    connect(item, &QAction::triggered, this, [this, item] { SeriesMenuItemClick(item); });
    // The noise entry is remembered, because SetShowNoiseSeries and the popup show or hide it
    // later.
    if (Position == TBaseListMapChartModel::NoiseSeriesPos) {
        item->setVisible(FShowNoiseSeries);
        FNoiseSeriesPopupMenuItem = item;
    }
    const QList<QAction*> items = Menu->actions();
    if (InsertPosition < 0 || InsertPosition >= items.size())
        Menu->addAction(item);
    else
        Menu->insertAction(items[InsertPosition], item);
}

QAction* TBaseListMapWForm::FindSeriesMenuItem(QMenu* Menu, int Tag) const
{
    for (QAction* item : Menu->actions()) {
        if (item->menu())
            if (QAction* found = FindSeriesMenuItem(item->menu(), Tag))
                return found;
        // Separators and plain actions have no data; without the validity test they would read as
        // tag 0.
        if (item->data().isValid() && item->data().toInt() == Tag)
            return item;
    }
    return nullptr;
}

void TBaseListMapWForm::RenumberSeriesMenuItems(QMenu* Menu)
{
    for (QAction* item : Menu->actions()) {
        if (item->menu())
            RenumberSeriesMenuItems(item->menu());
        const int tag = item->data().isValid() ? item->data().toInt() : -1;
        // DeleteSeries has marked the entries behind the deleted series. After position 6 is
        // deleted, the entry with 107 becomes 106 and points at the series that moved up.
        if (tag >= BaseListMapSeriesTagBase && item->property("removedBelow").toBool())
            item->setData(tag - 1);
        // The mark is cleared again, so the next deletion shifts only what it marks itself.
        item->setProperty("removedBelow", QVariant());
    }
}

void TBaseListMapWForm::SeriesMenuItemClick(QAction* Item)
{
    const int tag = Item->data().toInt();
    TChartSeries* series = FChart->Model().Series(tag - BaseListMapSeriesTagBase);
    if (tag < BaseListMapSeriesTagBase || !series)
        return;
    // Qt has already toggled the entry's check mark; the series' state is what gets flipped, and
    // the mark is then set from it, so the two agree even if they had drifted apart.
    series->Active = !series->Active;
    Item->setChecked(series->Active);
    FChartModel->ArrangeExtraAxes();
    FChart->Model().Changed();
}

void TBaseListMapWForm::EchoMapWinPopupMenuPopup()
{
    const TChartModel& chart = FChart->Model();
    FSeriesMenu->menuAction()->setEnabled(chart.SeriesCount() > 0);
    // Show All and Hide All change the series without touching the entries, so the check marks are
    // brought up to date just before the menu opens.
    for (int i = 0; i < chart.SeriesCount(); ++i)
        if (QAction* item = FindSeriesMenuItem(FPopupMenu, BaseListMapSeriesTagBase + i))
            item->setChecked(chart.Series(i)->Active);
    if (FNoiseSeriesPopupMenuItem)
        FNoiseSeriesPopupMenuItem->setVisible(FShowNoiseSeries);
}

TChartAxis* TBaseListMapWForm::AddExtraAxis(const QString& Name, const QString& Title, bool OtherSide, int Position,
    TColor Color, bool Automatic, double Increment, double Maximum, double Minimum, bool Visible)
{
    return FChartModel->AddExtraAxis(
        Name, Title, OtherSide, Position, Color, Automatic, Increment, Maximum, Minimum, Visible);
}

bool TBaseListMapWForm::DeleteExtraAxis(const QString& Name)
{
    return FChartModel->DeleteExtraAxis(Name);
}

TChartSeries* TBaseListMapWForm::AddExtraLineSeries(const QString& Name, const QString& Title, QMenu* Menu,
    const QString& ValueFormat, int CustomAxisPosition, TChartAxis* Axis, bool Active, int PenWidth, TColor Color)
{
    TChartSeries* series = FChartModel->AddExtraSeries(
        TChartSeriesKind::Line, Name, Title, ValueFormat, CustomAxisPosition, Axis, Active, PenWidth, Color);
    // The series was appended by the model, so its position is looked up now to give the entry its
    // tag. A null Menu means the Series menu.
    AddSeriesMenuItem(FChart->Model().IndexOfSeries(series), Menu ? Menu : FSeriesMenu);
    return series;
}

TChartSeries* TBaseListMapWForm::AddExtraPointSeries(const QString& Name, const QString& Title, QMenu* Menu,
    const QString& ValueFormat, int CustomAxisPosition, TChartAxis* Axis, bool Active, int PenWidth, TColor Color)
{
    TChartSeries* series = FChartModel->AddExtraSeries(
        TChartSeriesKind::Point, Name, Title, ValueFormat, CustomAxisPosition, Axis, Active, PenWidth, Color);
    AddSeriesMenuItem(FChart->Model().IndexOfSeries(series), Menu ? Menu : FSeriesMenu);
    return series;
}

bool TBaseListMapWForm::DeleteSeries(int Position, QMenu* Menu)
{
    if (!FChart->Model().Series(Position))
        return false;
    QMenu* menu = Menu ? Menu : FSeriesMenu;
    if (QAction* item = FindSeriesMenuItem(menu, BaseListMapSeriesTagBase + Position)) {
        // The remembered noise entry is about to be freed, so the pointer must not outlast it.
        if (item == FNoiseSeriesPopupMenuItem)
            FNoiseSeriesPopupMenuItem = nullptr;
        // Destroying a QAction also takes it out of the menu and the window it was added to.
        const std::unique_ptr<QAction> removed(item);
    }
    // Every entry keeps the tag 100 + its series' position.
    for (int i = Position + 1; i < FChart->Model().SeriesCount(); ++i)
        if (QAction* item = FindSeriesMenuItem(menu, BaseListMapSeriesTagBase + i))
            item->setProperty("removedBelow", true);
    // Marking and renumbering use the positions from before the deletion, so the series itself
    // goes last.
    RenumberSeriesMenuItems(menu);
    return FChartModel->DeleteSeries(Position);
}

bool TBaseListMapWForm::DeleteSeriesByName(const QString& Name, QMenu* Menu)
{
    const int position = FChartModel->IndexOfSeriesName(Name);
    return position >= 0 && DeleteSeries(position, Menu);
}

void TBaseListMapWForm::SetSeriesActive(int Position, bool Active, QMenu* Menu)
{
    TChartSeries* series = FChart->Model().Series(Position);
    if (!series)
        return;
    series->Active = Active;
    if (QAction* item = FindSeriesMenuItem(Menu ? Menu : FSeriesMenu, BaseListMapSeriesTagBase + Position))
        item->setChecked(Active);
    FChart->Model().Changed();
}

void TBaseListMapWForm::ClearEchoSeries()
{
    // The window's own DeleteSeries is used so that the menu entries go too. The model's
    // ClearEchoSeries would delete the series alone; called afterwards, it only has the fixed ones
    // left to empty.
    while (FChart->Model().SeriesCount() > TBaseListMapChartModel::FixedSeriesCount)
        DeleteSeries(FChart->Model().SeriesCount() - 1);
    FChartModel->ClearEchoSeries();
}

void TBaseListMapWForm::ClearDiagram()
{
    // Unlike ClearEchoSeries this keeps the run-time series and their menu entries, and only
    // removes points.
    for (int i = 0; i < FChart->Model().SeriesCount(); ++i)
        FChartModel->ClearSeries(i);
}

// Store and properties ----------------------------------------------------------------------------------------

void TBaseListMapWForm::SetEchoInfoStorageHolder(TEchoInfoStorageHolder* Value)
{
    if (Value == FEchoInfoStorageHolder)
        return;
    BeforeEchoInfoStorageHolderChange();
    // The old store must stop reporting to the link and the watcher before the new one takes its
    // place; otherwise its changes would still redraw this window.
    if (FEchoInfoStorageHolder) {
        FEchoInfoStorageHolder->UnRegisterLink(FLinksEchoInfoStorageHolder.get());
        FEchoInfoStorageHolder->RemoveFreeNotification(FStoreWatcher.get());
    }
    FEchoInfoStorageHolder = Value;
    if (Value) {
        // From here on the store may be freed before the window: the watcher then clears the
        // pointer and the series.
        Value->FreeNotification(FStoreWatcher.get());
        Value->RegisterLink(FLinksEchoInfoStorageHolder.get());
        DrawEchoData();
    } else {
        ClearEchoSeries();
    }
    AfterEchoInfoStorageHolderChange();
}

void TBaseListMapWForm::ApplyAccessLevel(uint8_t Level)
{
    if (FEchoInfoStorageHolder)
        FEchoInfoStorageHolder->GetEchoMapParamInfos()->SetActualUserTypeAccessLevel(EchoChartAccessLevel(Level));
}

void TBaseListMapWForm::AfterEchoInfoStorageHolderChange()
{
    // A newly set store hasn't been given the user's level by this window yet, so the current one
    // is passed on; without a store nothing happens.
    ApplyAccessLevel(FUserSecurityLevel);
}

void TBaseListMapWForm::UserSecurityLevelChanged(uint8_t Level)
{
    ApplyAccessLevel(Level);
}

void TBaseListMapWForm::SetUserSecurityLevel(uint8_t Value)
{
    if (Value == FUserSecurityLevel)
        return;
    // Kept even without a store, so that AfterEchoInfoStorageHolderChange can pass it on later.
    FUserSecurityLevel = Value;
    UserSecurityLevelChanged(Value);
}

void TBaseListMapWForm::SetShowNoiseSeries(bool Value)
{
    FShowNoiseSeries = Value;
    // Switching the noise off empties its band at once; switching it on draws nothing here and
    // only shows the menu entry again.
    if (!Value)
        FChartModel->ClearSeries(TBaseListMapChartModel::NoiseSeriesPos);
    if (FNoiseSeriesPopupMenuItem)
        FNoiseSeriesPopupMenuItem->setVisible(Value);
}

bool TBaseListMapWForm::GetRefreshVisible() const
{
    return ActionByName(QStringLiteral("Action_Refresh"))->isVisible();
}

void TBaseListMapWForm::SetRefreshVisible(bool Value)
{
    ActionByName(QStringLiteral("Action_Refresh"))->setVisible(Value);
}

void TBaseListMapWForm::SetRefreshEnabledWhilePolling(bool Value, bool Polling)
{
    // The polling mark is kept only together with a disabled refresh. It is set before
    // SetRefreshEnabled, which clears it for true and leaves it for false.
    FRefreshPolling = !Value && Polling;
    SetRefreshEnabled(Value);
}

void TBaseListMapWForm::SetRefreshEnabled(bool Value)
{
    if (Value)
        FRefreshPolling = false;
    // The flag is stored before the action is updated, since UpdateRefreshAction reads it, and
    // RefreshEnabledChanged runs when both agree.
    FRefreshEnabled = Value;
    UpdateRefreshAction();
    RefreshEnabledChanged();
}

void TBaseListMapWForm::UpdateRefreshAction()
{
    ActionByName(QStringLiteral("Action_Refresh"))->setEnabled(FRefreshEnabled);
}

void TBaseListMapWForm::DoRefreshStart()
{
    if (OnRefreshStart)
        OnRefreshStart(this);
}

bool TBaseListMapWForm::EchoMapEmpty() const
{
    // Without a store the result is false, so neither the message nor the refresh at the first
    // start is triggered. A store with no map counts as empty.
    const TEchoMapItems* map = FEchoInfoStorageHolder ? FEchoInfoStorageHolder->GetLFEchoMap() : nullptr;
    return FEchoInfoStorageHolder && (!map || map->Count() == 0);
}

void TBaseListMapWForm::HideNoEchoDataMessage()
{
    FNoEchoSignalMsgInfoLabel->clear();
    FNoEchoSignalMsgInfoLabel->hide();
}

void TBaseListMapWForm::ShowNoEchoDataMessage()
{
    if (!EchoMapEmpty())
        return;
    FNoEchoSignalMsgInfoLabel->setText(tr("Attention!\r\nNo echo map data. Please refresh!"));
    // Placed after the text is set, because the label's height is worked out from it.
    PlaceChartLabels();
    FNoEchoSignalMsgInfoLabel->show();
}

void TBaseListMapWForm::SetInfoLabelText(const QString& Text)
{
    FBalFelsoSarokInfoLabel->setText(Text);
}

void TBaseListMapWForm::SetInfoLabelVisible(bool Visible)
{
    FBalFelsoSarokInfoLabel->setVisible(Visible);
}

void TBaseListMapWForm::DrawNoiseBand()
{
    TEchoInfoStorageHolder* store = FEchoInfoStorageHolder;
    // Leaves the band as it is when there is no store, the noise is switched off or the echo list
    // is empty.
    if (!store || !FShowNoiseSeries || store->GetEchoList()->Count() == 0)
        return;
    const TEchoMapInfoParamItems* params = store->GetEchoInfoParameters();
    const TEchoMapInfoParamItem* first = params->GetItem(0);
    const TEchoMapInfoParamItem* tenth = params->GetItem(10);
    // Both parameters, fetched with 0 and 10, have to exist and be in use, and a peak has to be
    // selected, before the band is touched.
    if (!first || !tenth || !first->GetUsedOn() || !tenth->GetUsedOn() || !store->GetEchoList()->SelectedPeakItem())
        return;
    // The band is only emptied here; a subclass that knows the noise level fills it.
    FChartModel->ClearSeries(TBaseListMapChartModel::NoiseSeriesPos);
}

void TBaseListMapWForm::EndUpdate()
{
    if (!FUpdate.End())
        return;
    UpdateHorizScrollBar();
    // With the dialog hidden the flags stay set, and ExecuteDiagramSettings reads them when it
    // opens next.
    if ((FChartModel->ChangedAxisNum || FChartModel->ChangedSeriesNum) && FDiagramSettingsForm->isVisible()) {
        FDiagramSettingsForm->RefreshFromChart();
        FChartModel->ChangedAxisNum = FChartModel->ChangedSeriesNum = false;
    }
}

TGenDiagramSettingsForm* TBaseListMapWForm::CreateDiagramSettingsForm()
{
    return new TEchoMapDiagramSettingsForm(this);
}

void TBaseListMapWForm::ExecuteDiagramSettings()
{
    if (FChartModel->ChangedAxisNum || FChartModel->ChangedSeriesNum) {
        FDiagramSettingsForm->RefreshFromChart();
        FChartModel->ChangedAxisNum = FChartModel->ChangedSeriesNum = false;
    }
    // exec blocks until the dialog closes; the store may have gone meanwhile, so it is tested
    // after it.
    if (FDiagramSettingsForm->exec() != QDialog::Accepted || !FEchoInfoStorageHolder)
        return;
    const TEchoListItems* list = FEchoInfoStorageHolder->GetEchoList();
    // Recolours the selected echo from the selected-echo series, whose colour the dialog may have
    // changed. An index below 0 means no selection.
    if (list->Count() > 0 && list->SelectedPeakIndex() >= 0)
        FChartModel->ColourSelectedEcho(list->SelectedPeakIndex());
}

// Showing -----------------------------------------------------------------------------------------------------

void TBaseListMapWForm::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    // A window restored from the task bar was never closed: it is not shown anew.
    if (Event->spontaneous())
        return;
    // Centred only the first time, so a window shown again stays where the user left it.
    if (!FPlaced) {
        FPlaced = true;
        CentreOnOwner(*this);
    }
    if (OnWinShowEvent)
        OnWinShowEvent(this);
    // The work after showing runs once the window is on screen.
    QMetaObject::invokeMethod(this, &TBaseListMapWForm::AfterShowMessage, Qt::QueuedConnection);
}

TModalResult TBaseListMapWForm::ShowModal()
{
    // A second call while the window is already modal returns at once and leaves the running loop
    // alone.
    if (FModalLoop)
        return TModalResult::mrNone;
    QPointer<TBaseListMapWForm> alive(this);
    QEventLoop loop;
    // FModalLoop points to this local loop so that hideEvent and the destructor can end it. It
    // also marks a modal run, so it has to be reset before the function returns.
    FModalLoop = &loop;
    // The result if the window is closed without SetModalResult.
    FModalResult = TModalResult::mrCancel;
    // Set before show, because Qt applies a changed modality only when the window is next shown.
    setWindowModality(Qt::ApplicationModal);
    show();
    loop.exec();
    // The window may have been freed while it ran.
    if (!alive)
        return TModalResult::mrCancel;
    FModalLoop = nullptr;
    setWindowModality(Qt::NonModal);
    return FModalResult;
}

void TBaseListMapWForm::SetModalResult(TModalResult Value)
{
    FModalResult = Value;
    // Hiding leads to hideEvent, which ends the loop, so ShowModal returns the value stored above.
    // mrNone is only stored and keeps the window open.
    if (Value != TModalResult::mrNone)
        hide();
}

void TBaseListMapWForm::hideEvent(QHideEvent* Event)
{
    QWidget::hideEvent(Event);
    // Minimising hides the window without closing it: the modal run and the owner's window go on.
    if (Event->spontaneous())
        return;
    // quit only asks the loop to end, so OnWinClosedEvent still runs before ShowModal returns.
    if (FModalLoop)
        FModalLoop->quit();
    if (OnWinClosedEvent)
        OnWinClosedEvent(this);
}

void TBaseListMapWForm::AfterShowMessage()
{
    DoAfterShow();
    if (FFirstStart) {
        // Cleared before the call, so that a second showing handled while DoFirstStart is still
        // running doesn't start it again.
        FFirstStart = false;
        DoFirstStart();
    }
}

void TBaseListMapWForm::DoAfterShow()
{
    if (OnAfterShowEvent)
        OnAfterShowEvent(this);
}

void TBaseListMapWForm::DoFirstStart()
{
    // The event comes first, so its handler can still set a store or fill the map before the check
    // for an automatic refresh.
    if (OnFirstStartEvent)
        OnFirstStartEvent(this);
    if (EnabledRefreshAtFirstStart && EchoMapEmpty())
        ActionByName(QStringLiteral("Action_Refresh"))->trigger();
}

void TBaseListMapWForm::PlaceChartLabels()
{
    // The messages lie centred across the chart, under their margins from its top.
    const int width = FChart->width();
    // Full width with fixed tops at 80 and 100; the height follows the wrapped text, so a text 30
    // pixels high gets 34.
    FNoEchoSignalMsgInfoLabel->setGeometry(0, 80, width, FNoEchoSignalMsgInfoLabel->heightForWidth(width) + 4);
    FTHInvalidMsgLabel->setGeometry(0, 100, width, FTHInvalidMsgLabel->heightForWidth(width) + 4);
}
