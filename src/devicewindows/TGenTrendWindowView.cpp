// The trend window's panels, series menu, zoom and scroll.

#include "devicewindows/TGenTrendWindow.h"

#include "devicewindows/ChartScrollBar.h"
#include "devicewindows/TLevraChart.h"
#include "devicewindows/rules/TrendWindowRules.h"
#include "hart/THART_Generic.h"
#include "platform/SysUtils.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>

namespace {

// A series action carries 100 plus its series index as data, so index 3 is stored as 103. Actions
// with smaller or non-numeric data are not series items.
constexpr int TrendViewSeriesTagBase = 100;

// Walks submenus too, since series items may sit in any of them. An index the chart no longer has
// leaves the check as it is. setChecked does not emit triggered, so syncing never runs the handler
// connected in AddSeriesMenuItem.
void TrendViewSyncSeriesChecks(QMenu* Menu, const TChartModel& Chart)
{
    for (QAction* action : Menu->actions()) {
        if (action->menu())
            TrendViewSyncSeriesChecks(action->menu(), Chart);
        bool ok = false;
        const int tag = action->data().toInt(&ok);
        if (ok && tag >= TrendViewSeriesTagBase)
            if (const TChartSeries* series = Chart.Series(tag - TrendViewSeriesTagBase))
                action->setChecked(series->Active);
    }
}

} // namespace

// ---- Panels ----

bool TGenTrendWindow::AllPanelsVisible() const
{
    // isHidden looks at the panel's own state; isVisible would also be false while the window
    // itself is not shown.
    return !FLeftPanel->isHidden() && !FRightPanel->isHidden() && !FBottomPanel->isHidden()
        && !FButtonPanel->isHidden();
}

void TGenTrendWindow::SetPanelsVisible(bool Left, bool Right, bool Bottom, bool Buttons)
{
    FLeftPanel->setVisible(Left);
    FRightPanel->setVisible(Right);
    FBottomPanel->setVisible(Bottom);
    FButtonPanel->setVisible(Buttons);
    RefreshPanelActions();
}

void TGenTrendWindow::SetPanelVisible(QWidget* Panel, bool Visible)
{
    Panel->setVisible(Visible);
    RefreshPanelActions();
}

void TGenTrendWindow::RefreshPanelActions()
{
    FShowLeftPanelAction->setChecked(!FLeftPanel->isHidden());
    FShowRightPanelAction->setChecked(!FRightPanel->isHidden());
    FShowBottomPanelAction->setChecked(!FBottomPanel->isHidden());
    FShowButtonsPanelAction->setChecked(!FButtonPanel->isHidden());
    FAllPanelsAction->setChecked(AllPanelsVisible());
    // Actions of the window are tied to a side panel by their Category property and are disabled
    // with it, which also stops their shortcuts. An action without the property yields an empty
    // string and is left alone.
    for (QAction* action : actions()) {
        const QString category = action->property("Category").toString();
        if (category == QLatin1String("LeftPanel"))
            action->setEnabled(!FLeftPanel->isHidden());
        else if (category == QLatin1String("RightPanel"))
            action->setEnabled(!FRightPanel->isHidden());
    }
    // A group left shown inside a hidden panel still counts as checked, because isHidden asks the
    // group and not its parent.
    const std::pair<QAction*, QGroupBox*> groups[] = { { FShowMeasuredValuesAction, FMeasuredValuesGroup },
        { FShowCursorMenuAction, FCursorMenuGroup }, { FShowDeviceInfoAction, FDeviceInfoGroup },
        { FShowArchiveSettingsAction, FArchiveGroup }, { FShowArchiveInfoAction, FArchiveInfoGroup } };
    for (const auto& [action, group] : groups)
        action->setChecked(!group->isHidden());
}

void TGenTrendWindow::ToggleGroup(QGroupBox* Group)
{
    // The group must be a direct child of its panel: any other parent is treated as the right
    // panel.
    const bool left = Group->parentWidget() == FLeftPanel;
    const std::vector<QGroupBox*> siblings = left
        ? std::vector<QGroupBox*> { FMeasuredValuesGroup, FCursorMenuGroup, FDeviceInfoGroup }
        : std::vector<QGroupBox*> { FArchiveGroup, FArchiveInfoGroup };
    if (Group->isHidden()) {
        Group->show();
        // RefreshDeviceInfo does nothing while the group is hidden, so the texts may be out of
        // date by now. The group has to be shown before this call.
        if (Group == FDeviceInfoGroup)
            RefreshDeviceInfo();
    } else {
        const auto shown = std::count_if(siblings.begin(), siblings.end(), [](QGroupBox* g) { return !g->isHidden(); });
        // The last group of a panel hides the panel instead and stays checked for its next showing.
        if (shown <= 1)
            (left ? FLeftPanel : FRightPanel)->hide();
        else
            Group->hide();
    }
    // A click on a checkable action has already flipped its check. When the panel was hidden in
    // place of its last group, this sets the group's check back.
    RefreshPanelActions();
}

void TGenTrendWindow::RefreshDeviceInfo()
{
    const TDeviceIdentData* ident = FEngine ? FEngine->DeviceIdentData() : nullptr;
    if (!ident || FDeviceInfoGroup->isHidden())
        return;
    // The precision pads with leading zeros to six hex digits, so 0x1234 reads 001234; the factory
    // and type codes below use two.
    SetValueText(
        QStringLiteral("DeviceIDStaticText"), Format(QStringLiteral("%0.6x"), { static_cast<int>(ident->GetDevID()) }));
    SetValueText(QStringLiteral("FactoryIDStaticText"),
        Format(QStringLiteral("%0.2x"), { static_cast<int>(ident->GetFactoryID()) }));
    SetValueText(QStringLiteral("DeviceTypeStaticText"),
        Format(QStringLiteral("%0.2x"), { static_cast<int>(ident->GetTypeID()) }));
    SetValueText(QStringLiteral("TagStaticText"), ident->GetTag());
    SetValueText(QStringLiteral("DescriptorStaticText"), ident->GetDescriptor());
}

// ---- Series menu ----

void TGenTrendWindow::AddSeriesMenuItem(TChartSeries* Series, int Index, QMenu* Menu)
{
    auto* action = new QAction(Series->Title, this);
    action->setObjectName(QStringLiteral("SeriesMenuItem%1").arg(Index));
    action->setCheckable(true);
    action->setChecked(Series->Active);
    action->setData(TrendViewSeriesTagBase + Index);
    action->setShortcut(TrendSeriesShortcut(Index));
    action->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the window as well as to a menu keeps its shortcut working while the
    // menu is closed.
    addAction(action);
    // Without a submenu the item goes into the main series menu just before FSeriesMenuEnd, so
    // items keep the order in which they are added.
    if (Menu)
        Menu->addAction(action);
    else
        FSeriesMenu->insertAction(FSeriesMenuEnd, action);
    // The handler keeps the index and not the series pointer, and looks the series up at each
    // click; one that has gone by then is ignored.
    connect(action, &QAction::triggered, this, [this, Index](bool Checked) {
        TChartSeries* series = FChart->Model().Series(Index);
        if (!series)
            return;
        series->Active = Checked;
        FChart->Model().Changed();
        RunAxisLayout(false);
        SeriesShownChanged();
    });
}

void TGenTrendWindow::RefreshSeriesMenu()
{
    const TChartModel& chart = FChart->Model();
    FSeriesMenu->setEnabled(chart.SeriesCount() > 0);
    TrendViewSyncSeriesChecks(FSeriesMenu, chart);
}

void TGenTrendWindow::ShowAllSeries(bool Shown)
{
    TChartModel& chart = FChart->Model();
    for (int i = 0; i < chart.SeriesCount(); ++i)
        chart.Series(i)->Active = Shown;
    // The chart is notified once, after all the flags are set. No menu action was clicked here, so
    // the checks must be brought into line separately.
    chart.Changed();
    RunAxisLayout(false);
    RefreshSeriesMenu();
    SeriesShownChanged();
}

void TGenTrendWindow::ShowChartPopupMenu(const QPoint& Pos)
{
    // Synced right before opening, so the checks match the series' current Active flags.
    RefreshSeriesMenu();
    FChartPopupMenu->popup(FChart->PlotWidget()->mapToGlobal(Pos));
}

// ---- Zoom and scroll ----

void TGenTrendWindow::ZoomByButton(bool Enlarge)
{
    // Zooming out is refused once the time axis already starts at zero or below.
    if (!Enlarge && FChart->Model().BottomAxis.Minimum <= 0)
        return;
    // ExtraAxesFollowZoom reads both flags to tell a button or key zoom and its direction. They
    // hold only during ZoomPercent, so a later call there does not take another zoom for a manual
    // one.
    FDiagramZoomManual = true;
    FDiagramZoomed = Enlarge;
    FChart->ZoomPercent(Enlarge ? 105 : 95);
    FDiagramZoomManual = false;
    FDiagramZoomed = false;
    FChart->PlotWidget()->setFocus();
}

void TGenTrendWindow::ExtraAxesFollowZoom(bool ByMouse, const QRect& Rect)
{
    TChartModel& chart = FChart->Model();
    if (!chart.ZoomVertical)
        return;
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        TChartAxis* axis = chart.Series(i)->VertAxis;
        if (!axis)
            continue;
        double minimum = axis->Minimum;
        double maximum = axis->Maximum;
        if (ByMouse) {
            // Pixel rows grow downwards, so the bottom edge of the rectangle gives the lower value
            // on an upright axis. On an inverted axis the two come out swapped, which the min and
            // max below put right.
            minimum = FChart->AxisValueAtPixel(axis, Rect.bottom());
            maximum = FChart->AxisValueAtPixel(axis, Rect.top());
        } else if (FDiagramZoomManual) {
            // Each end moves by 5 percent of the span. For an axis from 0 to 200 delta is 10:
            // enlarging gives 10 to 190, shrinking gives -10 to 210.
            const double delta = (maximum - minimum) / 100 * 5;
            minimum += FDiagramZoomed ? delta : -delta;
            maximum -= FDiagramZoomed ? delta : -delta;
        }
        // Even when neither branch above applied, the axis keeps its present range but stops being
        // automatic.
        axis->Automatic = axis->AutoMinimum = axis->AutoMaximum = false;
        axis->SetMinMax(std::min(minimum, maximum), std::max(minimum, maximum));
    }
    chart.Changed();
}

void TGenTrendWindow::SyncScrollBar()
{
    if (FHorizScrollBar->isHidden())
        return;
    SyncChartScrollBar(FHorizScrollBar, FDiagramScrollBarChanging, *FChart, FStore.RowCount() > 0, FStore.FirstTime(),
        FStore.LastTime());
}

void TGenTrendWindow::HorizScrollBarMoved(int Position)
{
    // Moves that arrive while FDiagramScrollBarChanging is set are dropped, so that an update of
    // the bar does not scroll the chart in turn.
    if (!FDiagramScrollBarChanging && FStore.RowCount() > 0)
        ChartScrollBarMoved(*FChart, Position, FStore.FirstTime(), FStore.LastTime());
}

void TGenTrendWindow::AutoScrollAfterSample()
{
    if (!FAutoScrollHorizOn || !FAutoScrollButton->isEnabled() || FStore.RowCount() == 0)
        return;
    TChartAxis& bottom = FChart->Model().BottomAxis;
    const auto [minimum, maximum] = TrendAutoScrollRange(FStore.LastTime(), bottom.Minimum, bottom.Maximum);
    // The automatic flags are cleared so that the axis holds the range computed from the newest
    // sample.
    bottom.Automatic = bottom.AutoMinimum = bottom.AutoMaximum = false;
    bottom.SetMinMax(minimum, maximum);
    FChart->Model().Changed();
}

void TGenTrendWindow::AutoAlignHorizontalAxis()
{
    TChartAxis& bottom = FChart->Model().BottomAxis;
    // The chart holds only the visible part of the trend; the store knows the range an automatic axis
    // would find.
    if (!bottom.Automatic && FStore.RowCount() > 0 && FStore.FirstTime() < FStore.LastTime())
        bottom.SetMinMax(FStore.FirstTime(), FStore.LastTime());
    FChart->Model().Changed();
    RefreshChartView();
    // The bar comes last, because it is set from the chart's new range.
    SyncScrollBar();
}

bool TGenTrendWindow::HandleKey(QKeyEvent* Event)
{
    // The modifiers must be exactly Alt; with Shift or Ctrl held as well, the key goes on to the
    // chart keys.
    if (Event->key() == Qt::Key_F4 && Event->modifiers() == Qt::AltModifier) {
        close();
        return true;
    }
    return HandleChartKey(*FChart, Event->key(), Event->modifiers(), true, [this](bool Enlarge) {
        ZoomByButton(Enlarge);
    }) != TChartKeyCommand::None;
}

void TGenTrendWindow::keyPressEvent(QKeyEvent* Event)
{
    if (!HandleKey(Event))
        QWidget::keyPressEvent(Event);
}

bool TGenTrendWindow::eventFilter(QObject* Watched, QEvent* Event)
{
    // Catches keys while the plot widget has the focus, as it does after ZoomByButton. Returning
    // true keeps a handled key from reaching the plot a second time.
    if (Watched == FChart->PlotWidget() && Event->type() == QEvent::KeyPress
        && HandleKey(static_cast<QKeyEvent*>(Event)))
        return true;
    return QWidget::eventFilter(Watched, Event);
}
