/*
 * Draws the echoes of a TEchoMapHolder as bars of amplitude over distance, with a noise band and
 * marks for four parameters. A refresh signalled by the holder's link redraws all of it through
 * DrawEchoData, while a parameter change redraws just the band and the marks. Zooming, undoing and
 * scrolling in the chart end in UpdateHorizScrollBar; a move of the scroll bar goes the other way,
 * and FDiagramScrollBarChanging tells the two directions apart. The holder belongs to others and
 * may be freed while the window is open, so its pointer is tested before use.
 */
#include "echowindows/TEchoMapWindowForm.h"

#include "echowindows/EchoWindowSizing.h"
#include "platform/ScreenFormat.h"

#include "devicewindows/CentreOnOwner.h"
#include "devicewindows/ChartScrollBar.h"
#include "devicewindows/TGenDiagramSettingsForm.h"
#include "devicewindows/TLevraChart.h"
#include "echo/TEchoMapHolder.h"
#include "echo/TEchomapEventsLink.h"
#include "echowindows/EchoChartZoomSteps.h"
#include "echowindows/TEchoMapDiagramSettingsForm.h"
#include "echowindows/rules/EchoChartRules.h"
#include "echowindows/rules/EchoMapWindowRules.h"
#include "params/ProgramIniFile.h"
#include "platform/TComponent.h"
#include "ui_TEchoMapWindowForm.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// Told by the holder when it is freed: the window lets go of it.
class TEchoMapWindowForm::THolderWatcher : public TComponent {
public:
    explicit THolderWatcher(TEchoMapWindowForm* Window)
        : TComponent(nullptr)
        , FWindow(Window)
    {
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == TOperation::opRemove && AComponent == FWindow->FEchoMapHolder) {
            FWindow->FEchoMapHolder = nullptr;
            FWindow->ClearDiagram();
        }
    }

private:
    TEchoMapWindowForm* FWindow;
};

TEchoMapWindowForm::TEchoMapWindowForm(QWidget* Parent)
    : QWidget(Parent, Qt::Window)
    , FLinksEchoMapHolder(std::make_unique<TEchomapEventsLink>(nullptr))
    , FWatcher(std::make_unique<THolderWatcher>(this))
{
    // The order counts: the actions and the scroll bar need the chart that BuildLayout creates,
    // and the dialog is given that chart's model.
    BuildLayout();
    BuildActions();
    UpdateHorizScrollBar();
    FDiagramSettingsForm = new TEchoMapDiagramSettingsForm(this);
    FDiagramSettingsForm->SetSaveLoadSettingsSectionName(QStringLiteral("EchoMapDiagram"));
    FDiagramSettingsForm->SetSaveLoadSettingsFileName(ProgramIniFileName());
    FDiagramSettingsForm->SetChart(&FChart->Model());
    FLinksEchoMapHolder->SetOnClearRefreshFlag([this](TObject*) { DrawEchoData(); });
    // Bars and axis range stay as they are, so a parameter change does not undo the user's zoom.
    FLinksEchoMapHolder->SetOnParamInfoChanged([this](TObject*, int32_t) {
        if (FEchoMapHolder && FEchoMapHolder->GetTableSize() > 0) {
            DrawNoiseBand();
            DrawInfoMarks();
        }
    });
    FChart->OnZoom = [this](bool, const QRect&) { EchoMapChartZoom(); };
    FChart->OnScroll = [this] { EchoMapChartScroll(); };
    FChart->OnUndoZoom = [this] { EchoMapChartUndoZoom(); };
    setMinimumSize(600, 500);
    // Room for the four mark labels under the distance axis beside each other and the legend in one row,
    // where the screen allows.
    ResizeEchoWindowToStartSize(this, QSize(900, 640));
}

TEchoMapWindowForm::~TEchoMapWindowForm()
{
    // The chart and the dialog are child widgets and outlive this body and the window's own
    // members. So the holder is left first, which also clears the chart, and then the dialog loses
    // its model and the chart its callbacks, as these would reach into a half-destroyed window.
    SetEchoMapHolder(nullptr);
    FDiagramSettingsForm->SetChart(nullptr);
    FChart->OnZoom = nullptr;
    FChart->OnScroll = nullptr;
    FChart->OnUndoZoom = nullptr;
}

void TEchoMapWindowForm::BuildLayout()
{
    Ui::TEchoMapWindowForm ui;
    ui.setupUi(this);
    FChart = ui.EchoMapChart;
    FHorizScrollBar = ui.TrendDiagramChart_HorizScrollBar;
    connect(
        FHorizScrollBar, &QScrollBar::valueChanged, this, &TEchoMapWindowForm::TrendDiagramChart_HorizScrollBarChange);

    TChartModel& chart = FChart->Model();
    chart.TitleText = tr("Device Echo map");
    chart.Color = clWhite;
    chart.Gradient = { true, clWhite, clNone, 0xF0E8E0 };
    chart.LegendVisible = true;
    chart.MarginLeft = 5;
    chart.MarginRight = 5;
    chart.BottomAxis.DateTime = false;
    chart.BottomAxis.Title = tr("Distance [m]");
    chart.BottomAxis.TitleBold = true;
    chart.BottomAxis.LabelFormat = QStringLiteral("#.###");
    chart.BottomAxis.Increment = 0.001;
    chart.BottomAxis.Automatic = chart.BottomAxis.AutoMinimum = chart.BottomAxis.AutoMaximum = false;
    chart.BottomAxis.SetMinMax(0, 1);
    chart.LeftAxis.Title = tr("Amplitude [dB]");
    chart.LeftAxis.TitleBold = true;
    chart.LeftAxis.Increment = 0.01;
    chart.RightAxis.Visible = false;
    chart.TopAxis.Visible = false;
    // Builds an extra horizontal axis that serves to carry marks. The two positions, -20 and -50
    // pixels, keep the blue and the red labels in separate rows.
    const auto distanceAxis = [&chart](TColor Colour, Qt::PenStyle Style, int Position) {
        TChartAxis* axis = chart.AddCustomAxis();
        axis->Horizontal = true;
        axis->Title = QStringLiteral("NO_VISIBLE_AXES");
        axis->GridColor = axis->LabelColor = Colour;
        axis->GridWidth = 2;
        axis->GridStyle = Style;
        axis->Increment = 1;
        axis->PositionPixels = Position;
        return axis;
    };
    FBottom2Axes = distanceAxis(clBlue, Qt::DashDotDotLine, -20);
    FBottom3Axes = distanceAxis(clRed, Qt::SolidLine, -50);

    // Series() finds a series by its position, so the order of these additions must agree with the
    // position constants.
    TChartSeries* bars = chart.AddSeries(TChartSeriesKind::Bar);
    bars->Name = QStringLiteral("EchoMapBarSeries");
    bars->Title = tr("Echo");
    bars->Color = clBlue;
    bars->Width = 3;
    // Gets no points in this class: it provides the legend entry and the colour that DrawEchoData
    // gives the selected echo's bar.
    TChartSeries* selected = chart.AddSeries(TChartSeriesKind::Bar);
    selected->Name = QStringLiteral("SelectedEchoMapBarSeries");
    selected->Title = tr("Selected Echo");
    selected->Color = clRed;
    // The settings dialog finds the series by this tag; a change here must be made there as well.
    selected->Tag = -100;
    TChartSeries* noise = chart.AddSeries(TChartSeriesKind::Shape);
    noise->Name = QStringLiteral("NoiseSeries");
    noise->Title = tr("Noise");
    noise->Color = clNone;
    noise->BrushColor = clSilver;
    // The nearest form of a band behind the bars: see-through.
    noise->Transparency = 50;
    noise->ShowInLegend = false;
    TChartSeries* threshold = chart.AddLineSeries(QStringLiteral("ThresholdSeries"), tr("Threshold"), clAqua, 2, true);
    threshold->Stairs = true;
    chart.Changed();
}

QAction* TEchoMapWindowForm::NewAction(const char* Name, const QString& Caption, const QKeySequence& Key, bool Visible)
{
    auto* action = new QAction(Caption, this);
    action->setObjectName(QString::fromLatin1(Name));
    action->setShortcut(Key);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setVisible(Visible);
    // Adding the action to the window makes its shortcut work even when the action is shown only
    // in the popup menu.
    addAction(action);
    FActions[action->objectName()] = action;
    return action;
}

void TEchoMapWindowForm::BuildActions()
{
    connect(NewAction("Action_ZoomPlusz", tr("Zoom +"), QKeySequence(Qt::Key_PageUp), true), &QAction::triggered, this,
        &TEchoMapWindowForm::ZoomIn);
    connect(NewAction("Action_ZoomMinusz", tr("Zoom -"), QKeySequence(Qt::Key_PageDown), true), &QAction::triggered,
        this, &TEchoMapWindowForm::ZoomOut);
    connect(NewAction("Action_ResetZoom", tr("Reset Zoom"), QKeySequence(Qt::Key_Home), true), &QAction::triggered,
        this, &TEchoMapWindowForm::ResetChartZoom);
    connect(NewAction("Action_DiagramSettings", tr("Diagram settings"), {}, true), &QAction::triggered, this,
        &TEchoMapWindowForm::ExecuteDiagramSettings);
    NewAction("Action_Refresh", tr("Refresh"), QKeySequence(Qt::Key_F4), false);
    NewAction("Action_AutoRefreshOn", tr("Auto Refresh On"), {}, false);
    NewAction("Action_ClearDiagram", tr("Clear Diagram"), {}, false);
    NewAction("Action_ShowAllPanelOnOff", tr("All Panels On/Off"), {}, false);
    QAction* buttons = NewAction("Action_ShowButtonsPanel", tr("Show Buttons Panel"), {}, false);
    buttons->setCheckable(true);
    buttons->setChecked(true);
    NewAction("Action_HideButtonsPanel", tr("Hide Buttons Panel"), {}, false);

    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("EchoMapWinPopupMenu"));
    for (const char* name : { "Action_Refresh", "Action_AutoRefreshOn", "Action_ClearDiagram" })
        FPopupMenu->addAction(ActionByName(QString::fromLatin1(name)));
    QMenu* zoom = FPopupMenu->addMenu(tr("Zoom"));
    for (const char* name : { "Action_ZoomPlusz", "Action_ZoomMinusz", "Action_ResetZoom" })
        zoom->addAction(ActionByName(QString::fromLatin1(name)));
    QMenu* cursor = FPopupMenu->addMenu(tr("Cursor Menu"));
    for (const QString& text :
        { tr("Vertical Marker1"), tr("Vertical Marker2"), tr("Horizontal Marker1"), tr("Horizontal Marker2") })
        cursor->addAction(text);
    cursor->menuAction()->setVisible(false);
    cursor->menuAction()->setEnabled(false);
    FPopupMenu->addAction(ActionByName(QStringLiteral("Action_DiagramSettings")));
    FChart->PlotWidget()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FChart->PlotWidget(), &QWidget::customContextMenuRequested, this,
        [this](const QPoint& Pos) { FPopupMenu->popup(FChart->PlotWidget()->mapToGlobal(Pos)); });
}

QAction* TEchoMapWindowForm::ActionByName(const QString& Name) const
{
    const auto found = FActions.find(Name);
    return found == FActions.end() ? nullptr : found->second;
}

TChartSeries* TEchoMapWindowForm::Series(int Position) const
{
    return FChart->Model().Series(Position);
}

// Leaves the old holder while the pointer still leads to it, then joins the new one. With null the
// chart is cleared; otherwise DrawEchoData replaces the old holder's bars, band and marks, so no
// clearing comes first.
void TEchoMapWindowForm::SetEchoMapHolder(TEchoMapHolder* Value)
{
    if (Value == FEchoMapHolder)
        return;
    if (FEchoMapHolder) {
        FEchoMapHolder->UnRegisterLink(FLinksEchoMapHolder.get());
        FEchoMapHolder->RemoveFreeNotification(FWatcher.get());
    }
    FEchoMapHolder = Value;
    if (!Value) {
        ClearDiagram();
        return;
    }
    Value->FreeNotification(FWatcher.get());
    Value->RegisterLink(FLinksEchoMapHolder.get());
    DrawEchoData();
}

void TEchoMapWindowForm::SetShowNoiseSeries(bool Value)
{
    // Switching off empties the band at once. Switching on sets just the flag, which SetNoiseBand
    // reads at the next drawing.
    FShowNoiseSeries = Value;
    if (!Value) {
        Series(NoiseSeriesPos)->Clear();
        FChart->Model().Changed();
    }
}

void TEchoMapWindowForm::ClearDiagram()
{
    for (int i = 0; i < FChart->Model().SeriesCount(); ++i)
        Series(i)->Clear();
    FBottom2Axes->Marks.clear();
    FBottom3Axes->Marks.clear();
    FChart->Model().Changed();
    UpdateHorizScrollBar();
}

// Rebuilds bars, band, axis range and marks from the holder, so a zoomed view goes back to the
// full range on each call. The range is worked out after the bars are complete, as it depends on
// the largest distance, and the scroll bar is set last, from the finished range.
void TEchoMapWindowForm::DrawEchoData()
{
    if (!FEchoMapHolder)
        return;
    TChartModel& chart = FChart->Model();
    TChartSeries* bars = Series(EchoMapBarSeriesPos);
    bars->Clear();
    const int count = FEchoMapHolder->GetTableSize();
    if (count > 0) {
        // Unit and axis step come from the first echo and are applied to the whole axis. An empty
        // table leaves the title and step of the previous one.
        const auto* first = FEchoMapHolder->GetItem(0);
        chart.BottomAxis.Title = EchoChartAxisTitleWithUnit(chart.BottomAxis.Title, first->GetDistUnitStr());
        chart.BottomAxis.Increment = first->GetDistUnitCode() == 49 ? 1 : 0.001;
    }
    // Starting at 0, it stays 0 unless an amplitude is negative: 12 and 30 give 0, while -20 and
    // -65 give -65.
    double smallest = 0;
    const TColor selectedColour = Series(SelectedEchoMapBarSeriesPos)->Color;
    // Points are added in the holder's order, one per echo, so a point's index equals the item's
    // index; ExecuteDiagramSettings depends on this.
    for (int i = 0; i < count; ++i) {
        const auto* item = FEchoMapHolder->GetItem(i);
        const bool selected = item->IsSelectedPeak();
        bars->AddXY(item->GetDistValue(), item->GetAmplValue(),
            EchoMapBarLabel(item->GetDistValue(), item->GetDistUnitStr(), item->GetDistUnitCode(), item->GetAmplValue(),
                item->GetAmplUnitStr(), selected, tr("Selected peak")),
            selected ? selectedColour : clNone);
        smallest = std::min<double>(smallest, item->GetAmplValue());
    }
    // Every table sets its own origin: one without negative amplitudes rises from 0.
    bars->BarOrigin = EchoMapBarOrigin(smallest, EchoOffsetingModeOn, chart.LeftAxis.Inverted);
    // A lone echo gets a second point at distance 0, so the points span a width: an echo at 3.2
    // gives 0 to 3.2 instead of 3.2 to 3.2. It is added after the echo, which keeps index 0. With
    // a shifted origin the extra bar ends at that origin and so has no height.
    if (count == 1) {
        if (EchoOffsetingModeOn && bars->BarOrigin != 0)
            bars->AddXY(0, bars->BarOrigin, QStringLiteral(" "), clNone);
        else
            bars->AddXY(0, 0);
    }
    DrawNoiseBand();
    const auto [low, high] = EchoMapDistanceRange(bars->Count() > 0 ? std::optional(bars->MaxX()) : std::nullopt);
    chart.BottomAxis.SetMinMax(low, high);
    // The mark axes take the bottom axis' range themselves (the chart keeps them on it).
    if (FBottom2Axes && FBottom3Axes)
        DrawInfoMarks();
    chart.Changed();
    UpdateHorizScrollBar();
}

void TEchoMapWindowForm::DrawNoiseBand()
{
    if (!FEchoMapHolder)
        return;
    const int selected = FEchoMapHolder->GetSelectedPeakIndex();
    // The selected echo may be absent; a null item then turns into index -1 and amplitude 0 for
    // the band rule.
    const auto* peak = FEchoMapHolder->GetItem(selected);
    const TEchoMapParametersInfos* infos = FEchoMapHolder->GetEchoMapParamInfos();
    const std::optional<std::pair<double, double>> band = EchoMapNoiseBand(FEchoMapHolder->GetTableSize() > 0,
        peak ? selected : -1, peak ? peak->GetAmplValue() : 0, infos->GetSignalNosieRatio(), infos->GetMaxDistance());
    // A table without a band empties it rather than keep the previous table's band.
    if (!band) {
        Series(NoiseSeriesPos)->Clear();
        FChart->Model().Changed();
        return;
    }
    // The pair holds the distance first and the amplitude second, while SetNoiseBand takes the
    // amplitude first, hence the crossed order.
    SetNoiseBand(band->second, band->first);
}

// Clears first, so repeated calls leave at most one band, and none with the flag off. Distance 6
// and amplitude -40 give the points (0, 0) and (6, -40), two opposite corners of the band.
void TEchoMapWindowForm::SetNoiseBand(double Amplitude, double Distance)
{
    TChartSeries* noise = Series(NoiseSeriesPos);
    noise->Clear();
    if (FShowNoiseSeries) {
        noise->AddXY(0, 0);
        noise->AddXY(Distance, Amplitude);
    }
    FChart->Model().Changed();
}

void TEchoMapWindowForm::AddAxisMark(TChartAxis* Axis, const QString& Text, double Position)
{
    if (Axis)
        Axis->Marks.push_back({ Position, Text });
}

void TEchoMapWindowForm::DrawInfoMarks()
{
    if (!FEchoMapHolder || !FBottom2Axes)
        return;
    // The marks are cleared before the table is tested: repeated calls do not pile up marks, and
    // an empty table ends with none.
    FBottom2Axes->Marks.clear();
    if (FBottom3Axes)
        FBottom3Axes->Marks.clear();
    if (FEchoMapHolder->GetTableSize() > 0) {
        const TEchoMapParametersInfos* p = FEchoMapHolder->GetEchoMapParamInfos();
        // The first arg() fills %1 with the parameter number on two digits, so 5 reads P05. The
        // second fills %2 and %3 in one pass, so a percent sign in the value or unit is not taken
        // for a place marker.
        const auto label = [](const QString& Text, int Number, double Value, const QString& Unit) {
            return Text.arg(Number, 2, 10, QLatin1Char('0')).arg(ScreenFixed(Value, 3), Unit);
        };
        AddAxisMark(FBottom2Axes,
            label(
                tr("Max. Distance (P%1=%2%3)"), p->GetParamID_MaxDistance(), p->GetMaxDistance(), p->GetDistanceUnit()),
            p->GetMaxDistance());
        AddAxisMark(FBottom2Axes,
            label(tr("Dead zone\n(Close-end blocking, Min. Distance, P%1=%2%3)"), p->GetParamID_BlockingValue1(),
                p->GetBlockingValue1(), p->GetDistanceUnit()),
            p->GetBlockingValue1());
        AddAxisMark(FBottom3Axes,
            label(tr("Assignment of 4 mA (P%1=%2%3)"), p->GetParamID_Assigned4mAValue(), p->GetAssigned4mAValue(),
                p->GetAssigned4And20mAValueUnit()),
            p->GetAssigned4mAValue());
        AddAxisMark(FBottom3Axes,
            label(tr("Assignment of 20 mA (P%1=%2%3)"), p->GetParamID_Assigned20mAValue(), p->GetAssigned20mAValue(),
                p->GetAssigned4And20mAValueUnit()),
            p->GetAssigned20mAValue());
    }
    FChart->Model().Changed();
}

// ---- zoom, scroll, keys and settings --------------------------------------------------------------------

void TEchoMapWindowForm::ZoomIn()
{
    FZoomSteps.ZoomIn(*FChart);
}

void TEchoMapWindowForm::ZoomOut()
{
    FZoomSteps.ZoomOut(*FChart);
}

void TEchoMapWindowForm::ResetChartZoom()
{
    // UndoZoom comes first, then DrawEchoData sets the range from the echoes; without a holder
    // only the undo takes effect. The focus returns to the plot, so the next key press goes there.
    FChart->UndoZoom();
    DrawEchoData();
    FChart->PlotWidget()->setFocus();
}

void TEchoMapWindowForm::EchoMapChartScroll()
{
    UpdateHorizScrollBar();
}

void TEchoMapWindowForm::EchoMapChartUndoZoom()
{
    UpdateHorizScrollBar();
}

void TEchoMapWindowForm::EchoMapChartZoom()
{
    // The mark axes follow the bottom axis in the chart; only the scroll bar is the window's.
    UpdateHorizScrollBar();
}

void TEchoMapWindowForm::UpdateHorizScrollBar()
{
    const TChartSeries* bars = Series(EchoMapBarSeriesPos);
    const bool hasPoints = bars && bars->Count() > 0;
    SyncChartScrollBar(FHorizScrollBar, FDiagramScrollBarChanging, *FChart, hasPoints, hasPoints ? bars->MinX() : 0,
        hasPoints ? bars->MaxX() : 0);
}

void TEchoMapWindowForm::TrendDiagramChart_HorizScrollBarChange(int Position)
{
    const TChartSeries* bars = Series(EchoMapBarSeriesPos);
    // Ignores changes made while SyncChartScrollBar adjusts the bar; otherwise the chart and the
    // bar would keep moving each other.
    if (FDiagramScrollBarChanging || !bars || bars->Count() == 0)
        return;
    ChartScrollBarMoved(*FChart, Position, bars->MinX(), bars->MaxX());
}

void TEchoMapWindowForm::ScrollHorizontal(double Offset)
{
    FChart->ScrollBottom(Offset);
    UpdateHorizScrollBar();
    FChart->PlotWidget()->setFocus();
}

void TEchoMapWindowForm::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    // A spontaneous show event comes from the window system, such as after minimising. With
    // FPlaced the window is centred just once, and later openings keep the place the user gave it.
    if (!Event->spontaneous() && !FPlaced) {
        FPlaced = true;
        CentreOnOwner(*this);
    }
}

void TEchoMapWindowForm::keyPressEvent(QKeyEvent* Event)
{
    const TChartAxis& bottom = FChart->Model().BottomAxis;
    // One key press scrolls by a hundredth of the visible range, so the step shrinks with the
    // zoom: a view from 0 to 8 moves by 0.08, one from 2 to 3 by 0.01.
    const double dx = (bottom.Maximum - bottom.Minimum) / 100;
    switch (EchoChartKeyCommand(Event->key(), Event->modifiers())) {
    case TEchoChartKey::Close:
        close();
        return;
    case TEchoChartKey::ScrollLeft:
        ScrollHorizontal(-dx);
        return;
    case TEchoChartKey::ScrollRight:
        ScrollHorizontal(dx);
        return;
    case TEchoChartKey::ZoomIn:
        ZoomIn();
        return;
    case TEchoChartKey::ZoomOut:
        ZoomOut();
        return;
    case TEchoChartKey::ScrollUp:
    case TEchoChartKey::ScrollDown:
    case TEchoChartKey::None:
        break;
    }
    QWidget::keyPressEvent(Event);
}

void TEchoMapWindowForm::ExecuteDiagramSettings()
{
    // exec() runs an event loop in which the holder can be freed, so the pointer is tested after
    // it returns.
    if (FDiagramSettingsForm->exec() != QDialog::Accepted || !FEchoMapHolder)
        return;
    const int selected = FEchoMapHolder->GetSelectedPeakIndex();
    if (FEchoMapHolder->GetTableSize() > 0 && selected >= 0) {
        // A bar keeps the colour it was given when drawn, so the selected one is recoloured on its
        // own; a full DrawEchoData would also reset the zoom.
        Series(EchoMapBarSeriesPos)->SetPointColor(selected, Series(SelectedEchoMapBarSeriesPos)->Color);
        FChart->Model().Changed();
    }
}
