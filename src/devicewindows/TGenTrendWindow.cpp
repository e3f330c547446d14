/*
 * Keeps a time chart of measured values fed from an engine's measurement block, with optional
 * recording to an archive. Samples go into FStore as rows in time with one column per series.
 * RefreshChartView thins the visible span to the plot width and hands the points to the chart
 * model, so store columns and chart series must keep the same index order. After construction,
 * Build() has to run before samples are fed, because it adds the series. UpdateMeasValues then
 * drives each feeding step inside a BeginUpdate/EndUpdate pair. Closing can hide, minimize or free
 * the window, and freeing detaches the engine at once but deletes the window later.
 */
#include "devicewindows/TGenTrendWindow.h"

#include "controls/SmallControlRoutines.h"
#include "devicewindows/TArchiveCheckListFrame.h"
#include "devicewindows/TArchiveListSettingsForm.h"
#include "devicewindows/TArchiveSettingsForm.h"
#include "devicewindows/TGenDiagramSettingsForm.h"
#include "devicewindows/TLedIndicator.h"
#include "devicewindows/TLevraChart.h"
#include "devicewindows/TSavingProgressForm.h"
#include "devicewindows/rules/MeasWindowTexts.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_Generic.h"
#include "hart/THART_GenericMeasBlock.h"
#include "params/ProgramIniFile.h"
#include "platform/SysUtils.h"
#include "platform/WindowMessage.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStorageInfo>
#include <QTimer>

#include <cmath>

namespace {

constexpr uint32_t TrendWindowAfterShowMessage = 3024;
// AddExtraAxis returns null once this many extra axes exist, so a caller that goes on to use the
// axis must check the result.
constexpr int TrendWindowMaxExtraAxes = 5;

} // namespace

TGenTrendWindow::TGenTrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID)
    : QWidget(Parent, Qt::Window)
    , FEngine(Engine)
{
    setObjectName(QStringLiteral("GenTrendWindow"));
    FMyConnectID.MyNodeID = MyNodeID;
    FMyConnectID.MyDevID = MyDevID;
    // Kept as a replaceable function. The result -1 means the free space could not be read, which
    // differs from 0 on a full disk.
    FreeSpaceProvider = [](const QString& Folder) -> int64_t {
        const QStorageInfo storage(Folder);
        return storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
    };
    FArchiveSettingsForm = std::make_unique<TArchiveSettingsForm>(FArchiveSettings, this);
    FArchiveListSettings = std::make_unique<TArchiveListSettingsForm>(this);
    BuildLayout();
    // Owned through the Qt parent, unlike the dialogs held in unique_ptr, so it still exists in
    // the destructor body. It gets its chart only in Build().
    FDiagramSettingsForm = new TGenDiagramSettingsForm(this);
    FDiagramSettingsForm->SetSaveLoadSettingsSectionName(QStringLiteral("TrendDiagram"));
    FDiagramSettingsForm->SetSaveLoadSettingsFileName(ProgramIniFileName());
    setMinimumSize(500, 500);
}

TGenTrendWindow::~TGenTrendWindow()
{
    // Runs first, while the store, the chart and the dialogs that belong to the recording still
    // exist.
    CloseArchive();
    // The dialog outlives this body, since Qt deletes it with the other children, so its link to
    // the chart is cut here.
    FDiagramSettingsForm->SetChart(nullptr);
    // The dialogs and the check lists hold links on the field mapping, a member that goes before the
    // child widgets would.
    FArchiveCheckList.reset();
    FArchiveListSettings.reset();
    FArchiveSettingsForm.reset();
    FSavingProgressForm.reset();
    // The event is called through a local copy, so a handler may reassign OnTrendWinClosed while
    // it runs.
    const TNotifyEvent closed = OnTrendWinClosed;
    if (closed)
        closed(this);
}

// The order of the first two series matters: PV becomes index 0 and Current index 1, the index
// used for the mA unit below. Series from CreateTrendSeriesAndAxes follow them. The check lists
// and the settings dialog get the chart last, when it has all its series.
void TGenTrendWindow::Build()
{
    TChartModel& chart = FChart->Model();
    TChartSeries* pv
        = AddTrendSeries(QStringLiteral("Series_PV"), tr("PV"), clRed, 1, true, -1, QStringLiteral("#.###"));
    pv->PointerVisible = true;
    TChartSeries* current
        = AddTrendSeries(QStringLiteral("Series_Current"), tr("Current"), clGreen, 1, true, -1, QStringLiteral("#.##"));
    current->OnRightAxis = true;
    // Follows the axis numbering of AddTrendSeries, where 0 is left and 1 is right. It has to be
    // set here because AddTrendSeries gives 0 to a series without an extra axis.
    current->Tag = 1;
    chart.RightAxis.Visible = true;
    SetSeriesUnit(QStringLiteral("mA"), 1);
    CreateTrendSeriesAndAxes();
    // Forced, because Current was moved to the right axis after AddTrendSeries had already run a
    // layout that counted it as a left axis series.
    RunAxisLayout(true);
    FArchiveCheckList->SetSeriesList(&chart);
    FArchiveCheckList->SetDataFieldsMapping(&FArchiveSettings.DataFieldsMap);
    FArchiveListSettings->CheckList()->SetSeriesList(&chart);
    FArchiveListSettings->CheckList()->SetDataFieldsMapping(&FArchiveSettings.DataFieldsMap);
    SetPanelsVisible(false, false, false, false);
    FDiagramSettingsForm->SetChart(&chart);
}

// ---- Build operations ----

TChartAxis* TGenTrendWindow::AddExtraAxis(const QString& Name, const QString& Title, bool Visible, double Minimum,
    double Maximum, double Increment, bool Automatic, TColor Color, int PositionPixels, bool OtherSide)
{
    if (FExtraAxisNum >= TrendWindowMaxExtraAxes)
        return nullptr;
    TChartAxis* axis = FChart->Model().AddCustomAxis();
    axis->Name = Name;
    axis->Title = Title;
    axis->TitleBold = true;
    axis->TitleAngle = 90;
    axis->TitleColor = axis->LabelColor = axis->LineColor = Color;
    axis->Automatic = axis->AutoMinimum = axis->AutoMaximum = Automatic;
    axis->SetMinMax(Minimum, Maximum);
    axis->Increment = Increment;
    axis->OtherSide = OtherSide;
    axis->PositionPixels = PositionPixels;
    axis->Visible = Visible;
    // The requested position is kept apart from the axis, whose PositionPixels RunAxisLayout
    // overwrites. Entry i belongs to custom axis i, so the list must grow together with the
    // chart's custom axes.
    FExtraAxisPositions.push_back(PositionPixels);
    ++FExtraAxisNum;
    FDiagramChangedStates.Include(TTrendDiagramChangedState::tsC_ChangedAxisNum);
    RunAxisLayout(false);
    return axis;
}

TChartSeries* TGenTrendWindow::AddTrendSeries(const QString& Name, const QString& Title, TColor Color, int Width,
    bool Active, int AxisIndex, const QString& ValueFormat, QMenu* SeriesMenu)
{
    TChartModel& chart = FChart->Model();
    TChartSeries* series = chart.AddLineSeries(Name, Title, Color, Width, Active);
    series->PointerVisible = true;
    series->PointerStyle = TChartPointerStyle::Diamond;
    // A negative AxisIndex means no extra axis, and the series is then drawn against the left axis
    // unless OnRightAxis is set later.
    series->VertAxis = AxisIndex >= 0 ? chart.CustomAxis(AxisIndex) : nullptr;
    // The index of the series' vertical axis among the chart's axes (left, right, bottom, top, extra).
    series->Tag = series->VertAxis ? 4 + AxisIndex : 0;
    series->ValueFormat = ValueFormat;
    series->XDateTime = true;
    // Adds the store column in the same step as the chart series. AddSeriesPoint and
    // RefreshChartView use one index for both, so a series added to the chart alone would shift
    // the data.
    FStore.AddSeries();
    ++FExtraSeriesNum;
    AddSeriesMenuItem(series, chart.SeriesCount() - 1, SeriesMenu);
    // The title serves as the field name in the mapping. SetSeriesUnit looks the item up by
    // series->Title, so renaming a series afterwards breaks that link.
    FArchiveSettingsForm->AddNewMappingDataFieldItem(Title, Title, Active, Name);
    FDiagramChangedStates.Include(TTrendDiagramChangedState::tsC_ChangedSeriesNum);
    RunAxisLayout(false);
    return series;
}

// The unit goes into the title of the series' vertical axis, so series that share an axis also
// share the title. An unknown index is ignored, and the chart is notified only if the title
// changes.
void TGenTrendWindow::SetSeriesUnit(const QString& Unit, int SeriesIndex)
{
    TChartModel& chart = FChart->Model();
    TChartSeries* series = chart.Series(SeriesIndex);
    if (!series)
        return;
    TChartAxis* axis = chart.VertAxisOf(series);
    const QString title = AxisTitleWithUnit(axis->Title, Unit);
    if (title != axis->Title) {
        axis->Title = title;
        chart.Changed();
    }
    FArchiveSettingsForm->UpdateMappingDataFieldItemMeasureUnitByFieldName(series->Title, Unit);
}

// Opens a new row; the AddSeriesPoint calls that follow fill its columns. The row must therefore
// come first for each time stamp.
int TGenTrendWindow::AddSample(TDateTime Time)
{
    return FStore.AddRow(Time);
}

// Writes into the newest row only. With no row yet the value is dropped.
void TGenTrendWindow::AddSeriesPoint(int SeriesIndex, double Y)
{
    if (FStore.RowCount() > 0)
        FStore.SetValue(FStore.RowCount() - 1, SeriesIndex, Y);
}

// Besides returning the time cut to whole seconds, it shows that time in the window. For example,
// 12:30:45.678 returns 12:30:45 and displays the same.
TDateTime TGenTrendWindow::GetTrendTimeStamp(TDateTime Time)
{
    const TDateTime stamp = ClearMilliSeconds(Time);
    SetValueText(QStringLiteral("LastUpdateStaticText"), FormatDateTime(QStringLiteral("hh:nn:ss"), stamp));
    return stamp;
}

void TGenTrendWindow::RunAxisLayout(bool Force)
{
    TChartModel& chart = FChart->Model();
    std::vector<TTrendLayoutSeries> series;
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        const TChartSeries* s = chart.Series(i);
        // Describes a series by whether it is active, whether it uses the left axis, and its extra
        // axis index or -1. An active series on the right axis gives { true, false, -1 }.
        series.push_back(
            { s->Active, !s->VertAxis && !s->OnRightAxis, s->VertAxis ? chart.IndexOfCustomAxis(s->VertAxis) : -1 });
    }
    std::vector<bool> sides;
    for (int i = 0; i < chart.CustomAxisCount(); ++i)
        sides.push_back(chart.CustomAxis(i)->OtherSide);
    const TTrendAxisLayout layout = LayoutTrendAxes(
        series, sides, FExtraAxisPositions, FExtraSeriesCurrent, Force, FLeftManginInPixel, FRightManginInPixel);
    // Without a new layout the margins, positions and FExtraSeriesCurrent stay as they were, and
    // the chart is not notified.
    if (!layout.Done)
        return;
    FExtraSeriesCurrent = layout.ShownCount;
    chart.MarginLeft = layout.MarginLeft;
    chart.MarginRight = layout.MarginRight;
    for (size_t i = 0; i < layout.Positions.size(); ++i) {
        TChartAxis* axis = chart.CustomAxis(static_cast<int>(i));
        // An empty entry means that the axis keeps its present position.
        if (layout.Positions[i])
            axis->PositionPixels = *layout.Positions[i];
        // One flag serves all the extra axes in the layout and replaces the Visible value given to
        // AddExtraAxis.
        axis->Visible = layout.AxesVisible;
    }
    chart.Changed();
}

void TGenTrendWindow::SetLeftManginInPixel(int Value)
{
    FLeftManginInPixel = Value;
    RunAxisLayout(true);
}

void TGenTrendWindow::SetRightManginInPixel(int Value)
{
    FRightManginInPixel = Value;
    RunAxisLayout(true);
}

void TGenTrendWindow::SetShowPVModeEnabled(bool Value)
{
    if (Value == FShowPVModeEnabled)
        return;
    FShowPVModeEnabled = Value;
    RefreshPVAxisTitle();
}

// ---- Feeding ----

int TGenTrendWindow::PollingProgressState() const
{
    const auto* network = FEngine ? dynamic_cast<const TBaseHARTNetwork*>(FEngine->Owner()) : nullptr;
    return network ? network->GetPollingProgressState() : -1;
}

QLabel* TGenTrendWindow::AddValueRow(const QString& Caption, const QString& Name)
{
    auto* label = new QLabel(QStringLiteral("-"), FMeasuredValuesGroup);
    label->setObjectName(Name);
    FValuesForm->addRow(Caption, label);
    return label;
}

// Reparenting gives the widget to the group box, which deletes it, so the caller must not free it.
void TGenTrendWindow::AddValueRowWidget(const QString& Caption, QWidget* Widget)
{
    Widget->setParent(FMeasuredValuesGroup);
    FValuesForm->addRow(Caption, Widget);
}

// Finds the label by the object name given in AddValueRow. A name without a label is ignored, so
// feeding code may set values that this window does not show.
void TGenTrendWindow::SetValueText(const QString& Name, const QString& Text)
{
    if (auto* label = findChild<QLabel*>(Name))
        label->setText(Text);
}

void TGenTrendWindow::BeginUpdate()
{
    FUpdate.Begin();
}

// Pairs may nest, as when UpdateMeasValues(int) calls UpdateMeasValues(). The work below runs only
// when FUpdate.End() reports true, so each BeginUpdate needs its EndUpdate.
void TGenTrendWindow::EndUpdate()
{
    if (!FUpdate.End())
        return;
    SyncScrollBar();
    const TSet<TTrendDiagramChangedState> structure
        = { TTrendDiagramChangedState::tsC_ChangedAxisNum, TTrendDiagramChangedState::tsC_ChangedSeriesNum };
    // The flags are cleared only after the open dialog has been refreshed. While it is hidden they
    // stay set, and the first completed update with the dialog visible handles them.
    if (!(FDiagramChangedStates * structure).Empty() && FDiagramSettingsForm->isVisible()) {
        FDiagramSettingsForm->RefreshFromChart();
        FDiagramChangedStates = FDiagramChangedStates - structure;
    }
}

void TGenTrendWindow::UpdateMeasValues()
{
    BeginUpdate();
    // A false result means there is no sample to record or scroll to; only the PV axis title is
    // refreshed then.
    if (UpdateTrendFromMeasBlock()) {
        FRecorder.SampleMeasured();
        AutoScrollAfterSample();
        RefreshArchiveInfo();
        RefreshArchiveControls();
        // The recording step is left out while the recorder is saving.
        if (FRecorder.IsRecording() && !FRecorder.IsSaving())
            RecordingStep(false);
    }
    RefreshPVAxisTitle();
    EndUpdate();
}

void TGenTrendWindow::UpdateMeasValues(int PollingState)
{
    BeginUpdate();
    UpdatePollingState(PollingState);
    UpdateMeasValues();
    RefreshPVAxisTitle();
    EndUpdate();
}

void TGenTrendWindow::UpdatePollingState(int PollingState)
{
    FPollingLed->SetColor(PollingStateLedColor(PollingState));
}

void TGenTrendWindow::RefreshPVAxisTitle()
{
    TChartAxis& left = FChart->Model().LeftAxis;
    const THART_GenericMeasBlock* block = FEngine ? FEngine->MeasBlock() : nullptr;
    const QString mode = FShowPVModeEnabled && block ? block->GetModeStateInStr() : QString();
    // The present title is also the input, so AxisTitleWithMode receives its own earlier result on
    // each refresh. An empty mode is passed when the display is off or no measurement block
    // exists.
    const QString title = AxisTitleWithMode(left.Title, mode);
    if (title != left.Title) {
        left.Title = title;
        FChart->Model().Changed();
    }
}

void TGenTrendWindow::RefreshChartView()
{
    TChartModel& chart = FChart->Model();
    // An automatic bottom axis shows the whole stored time span; otherwise the axis limits set the
    // span.
    const bool all = chart.BottomAxis.Automatic;
    const double from = all ? FStore.FirstTime() : chart.BottomAxis.Minimum;
    const double to = all ? FStore.LastTime() : chart.BottomAxis.Maximum;
    const int columns = FChart->PlotWidthPixels();
    // Thinning is skipped when the data revision, both time limits and the plot width are
    // unchanged. A scroll, a zoom, a resize or a new revision makes at least one of them differ.
    if (FStore.Revision() == FShownRevision && from == FShownFrom && to == FShownTo && columns == FShownColumns)
        return;
    FShownRevision = FStore.Revision();
    FShownFrom = from;
    FShownTo = to;
    FShownColumns = columns;
    for (int i = 0; i < chart.SeriesCount() && i < FStore.SeriesCount(); ++i) {
        TTrendStore::TView view = FStore.Decimate(i, from, to, columns);
        chart.Series(i)->SetPoints(std::move(view.X), std::move(view.Y));
    }
    chart.Changed();
}

// ---- Showing and closing ----

QString TGenTrendWindow::MyConnectedIDInStr() const
{
    const TDeviceIdentData* ident = FEngine ? FEngine->DeviceIdentData() : nullptr;
    if (!ident)
        return Format(QStringLiteral("Node [%0.2d]"), { FMyConnectID.MyNodeID });
    return Format(QStringLiteral("Node [%0.2d] Device: ([%0.2x.%0.2x.%0.6x] - %s)"),
        { FMyConnectID.MyNodeID, static_cast<int>(ident->GetFactoryID()), static_cast<int>(ident->GetTypeID()),
            static_cast<int>(ident->GetDevID()), ident->GetTag() });
}

void TGenTrendWindow::Show()
{
    show();
    // Raising alone would leave a minimized window minimized, a state that closeEvent itself can
    // produce.
    if (isMinimized())
        showNormal();
    raise();
}

void TGenTrendWindow::RefreshCaption()
{
    setWindowTitle(tr("Measured Values Trend Diagram - ") + MyConnectedIDInStr());
}

void TGenTrendWindow::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    if (OnTrendWinShow)
        OnTrendWinShow(this);
    RefreshCaption();
    RefreshDeviceInfo();
    RefreshArchiveInfo();
    // Posted rather than called, so OnTrendWinAfterShow runs on a later turn of the event loop,
    // after this handler has returned. Each show event posts again, so the handlers must cope with
    // repeated calls.
    PostWindowMessage(this, TrendWindowAfterShowMessage);
}

bool TGenTrendWindow::event(QEvent* Event)
{
    // The type is tested first because the cast is valid only for a TWindowMessage.
    if (Event->type() == TWindowMessage::EventType()
        && static_cast<TWindowMessage*>(Event)->Msg == TrendWindowAfterShowMessage) {
        DoTrendWinAfterShow();
        return true;
    }
    return QWidget::event(Event);
}

void TGenTrendWindow::DoTrendWinAfterShow()
{
    if (OnTrendWinAfterShow)
        OnTrendWinAfterShow(this);
}

// Returns false only if the user refuses to cancel a running recording; the window then stays as
// it is. Once FClosing is set, a further call does not ask again.
bool TGenTrendWindow::CloseANDFree()
{
    if (FRecorder.IsBusy() && !FClosing) {
        if (UserDialogs().MessageDlg(
                tr("The recording is in progress now!\r\nAre you sure Exit and Cancel the current recording?"),
                TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo })
            != TModalResult::mrYes)
            return false;
    }
    FreeAndNotQuestion();
    return true;
}

void TGenTrendWindow::FreeAndNotQuestion()
{
    // The window goes on a later turn of the event loop, when the device object and its engine may be
    // gone: it lets go of the engine now.
    if (FEngine) {
        // Has to come before FEngine is cleared, and the null test keeps a second call from
        // releasing twice.
        ReleaseEngine();
        FEngine = nullptr;
    }
    FClosing = true;
    deleteLater();
    hide();
}

void TGenTrendWindow::closeEvent(QCloseEvent* Event)
{
    // A local copy, so the query handler's choice applies to this close only and FCloseSettings
    // keeps its value.
    TTrendWinCloseSettings settings = FCloseSettings;
    if (OnTrendWinCloseQwery)
        OnTrendWinCloseQwery(this, settings);
    switch (settings) {
    case TTrendWinCloseSettings::twcs_WinCloseHide:
        Event->accept();
        if (OnTrendWinClose)
            OnTrendWinClose(this);
        if (OnTrendWinCloseHide)
            OnTrendWinCloseHide(this);
        return;
    case TTrendWinCloseSettings::twcs_WinCloseMinimize:
        Event->ignore();
        showMinimized();
        if (OnTrendWinClose)
            OnTrendWinClose(this);
        return;
    case TTrendWinCloseSettings::twcs_WinCloseFree:
        // The event is refused because CloseANDFree hides and deletes the window itself, and after
        // a "No" the window must stay open. OnTrendWinClose is not called on this path;
        // OnTrendWinClosed follows from the destructor.
        Event->ignore();
        CloseANDFree();
        return;
    default:
        Event->ignore();
        return;
    }
}
