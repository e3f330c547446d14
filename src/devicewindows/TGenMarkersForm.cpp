/*
 * Plots samples of device bytes as one stepped 0-or-1 line per configured bit, each in its own
 * strip of the chart, and saves the samples to a file. BuildChart creates the axes and series from
 * the settings holder and stores the bit's position in the series' Tag; AddMarkerSample reads that
 * number to pick the bit out of a record. The samples live in the chart's series, with
 * FSampleCount counting them, so saving rebuilds the records from the chart. Zooming, scrolling
 * and new samples meet in SyncScrollBar, which fits the scroll bar to the chart.
 */
#include "devicewindows/TGenMarkersForm.h"
#include "ui_TGenMarkersForm.h"

#include "devicewindows/ChartScrollBar.h"
#include "devicewindows/MarkersFile.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TGenDiagramSettingsForm.h"
#include "devicewindows/TLevraChart.h"
#include "devicewindows/TMarkersDiagramSaveLoadSettingsClass.h"
#include "devicewindows/TSavingProgressForm.h"
#include "devicewindows/TSeriesAndAxisSettingsHolder.h"
#include "hart/THART_Generic.h"
#include "params/ProgramIniFile.h"
#include "params/TCRC_Generator.h"
#include "params/TMyLocalSettingsInfo.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"
#include "platform/WindowMessage.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Posted by showEvent and answered in event, so that OnWinAfterShow comes once the show handling
// has returned to the event loop.
constexpr uint32_t MarkersFormAfterShowMessage = 10024;
// One second in the unit of the time axis, the day: 24 * 60 * 60 = 86400 seconds.
constexpr double MarkersFormSecond = 1.0 / 86400;

} // namespace

TGenMarkersForm::TGenMarkersForm(
    QWidget* Parent, TDev_HartGeneric* Device, int MyNodeID, int MyDevID, const TSeriesAndAxisSettingsHolder* Markers)
    : QWidget(Parent, Qt::Window)
    , FSeriesAndAxisSettingsHolder(std::make_unique<TSeriesAndAxisSettingsHolder>())
    , FDevice(Device)
{
    setObjectName(QStringLiteral("GenMarkersForm"));
    setWindowTitle(tr("Markers Diagram"));
    FMyConnectID.MyNodeID = MyNodeID;
    FMyConnectID.MyDevID = MyDevID;
    if (Markers)
        FSeriesAndAxisSettingsHolder->Assign(const_cast<TSeriesAndAxisSettingsHolder*>(Markers));
    BuildLayout();
    // The section, the file name and the caption switches have to be set before BuildChart, which
    // ends by attaching the chart to this dialog; attaching builds the tree texts and reads the
    // stored settings straight away.
    FDiagramSettingsForm = new TGenDiagramSettingsForm(this);
    FDiagramSettingsForm->SetSaveLoadSettingsSectionName(QStringLiteral("MarkersDiagram"));
    FDiagramSettingsForm->SetSaveLoadSettingsFileName(ProgramIniFileName());
    FDiagramSettingsForm->SetAxisCaptionAddAllMenuItem(false);
    FDiagramSettingsForm->SetSeriesCaptionAddAllMenuItem(false);
    SyncScrollBar();
    BuildChart(*FSeriesAndAxisSettingsHolder);
    if (FDevice && FDevice->DeviceHARTEngine())
        FDeviceInfo = FDevice->DeviceHARTEngine()->DeviceIdentData();
    FSaveLoadSettings = std::make_unique<TMarkersDiagramSaveLoadSettingsClass>(nullptr);
    FLocalSettings = std::make_unique<TMyLocalSettingsInfo>(nullptr);
    FCRCGenerator = std::make_unique<TCRC_Generator>(nullptr);
}

TGenMarkersForm::~TGenMarkersForm()
{
    FSavingProgressForm.reset();
    // The settings dialog is a child and outlives this destructor body, so it must let go of the
    // chart before the chart widget is deleted with the other children.
    FDiagramSettingsForm->SetChart(nullptr);
    FDeviceInfo = nullptr;
    // The handler is called through a local copy, which stays valid if the handler clears or
    // replaces OnWinClosed.
    const TNotifyEvent closed = OnWinClosed;
    if (closed)
        closed(this);
}

void TGenMarkersForm::BuildLayout()
{
    Ui::TGenMarkersForm ui;
    ui.setupUi(this);
    FChart = ui.MarkersChart;
    FVertScrollBar = ui.VertScrollBar;
    FHorizScrollBar = ui.HorizScrollBar;
    FAutoScrollButton = ui.AutoScrollButton;

    auto action = [this](const QString& Name, const QString& Caption, const QKeySequence& Keys) {
        auto* a = new QAction(Caption, this);
        a->setObjectName(Name);
        a->setShortcut(Keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    FZoomInAction = action(QStringLiteral("ZoomInAction"), tr("Zoom +"), QKeySequence(Qt::SHIFT | Qt::Key_PageUp));
    FZoomOutAction = action(QStringLiteral("ZoomOutAction"), tr("Zoom -"), QKeySequence(Qt::SHIFT | Qt::Key_PageDown));
    FResetZoomAction
        = action(QStringLiteral("ResetZoomAction"), tr("Reset Zoom"), QKeySequence(Qt::SHIFT | Qt::Key_Home));
    FDiagramSettingsAction = action(QStringLiteral("DiagramSettingsAction"), tr("Diagram settings"), {});
    FClearDiagramAction = action(QStringLiteral("ClearDiagramAction"), tr("Clear Diagram"), {});
    FSaveToFileAction = action(QStringLiteral("SaveToFileAction"), tr("Save to file..."), {});
    FSaveToFileAction->setEnabled(false);
    const std::pair<QToolButton*, QAction*> buttons[] = { { ui.ZoomInButton, FZoomInAction },
        { ui.ZoomOutButton, FZoomOutAction }, { ui.ResetZoomButton, FResetZoomAction },
        { ui.DiagramSettingsButton, FDiagramSettingsAction }, { ui.SaveToFileButton, FSaveToFileAction } };
    for (const auto& [button, a] : buttons)
        button->setDefaultAction(a);

    connect(FZoomInAction, &QAction::triggered, this, [this] { ZoomByButton(true); });
    connect(FZoomOutAction, &QAction::triggered, this, [this] { ZoomByButton(false); });
    connect(FResetZoomAction, &QAction::triggered, this, [this] {
        FChart->UndoZoom();
        FChart->PlotWidget()->setFocus();
    });
    connect(FDiagramSettingsAction, &QAction::triggered, this, [this] { FDiagramSettingsForm->exec(); });
    connect(FClearDiagramAction, &QAction::triggered, this, [this] { ClearDiagramValues(); });
    connect(FSaveToFileAction, &QAction::triggered, this, [this] { SaveToFile(); });
    connect(FHorizScrollBar, &QScrollBar::valueChanged, this, [this](int Position) { HorizScrollBarMoved(Position); });
    // Releasing the button hands the time axis back to automatic scaling, which AutoScrollAfterAdd
    // had switched off; otherwise the view would stay at the last scrolled range.
    connect(FAutoScrollButton, &QToolButton::toggled, this, [this](bool Down) {
        FAutoScrollHorizOn = Down && FAutoScrollButton->isEnabled();
        if (!Down && !FChart->Model().BottomAxis.Automatic) {
            FChart->Model().BottomAxis.Automatic = true;
            FChart->Model().Changed();
        }
    });
    connect(FVertScrollBar, &QScrollBar::valueChanged, this, [this](int Position) {
        TChartAxis& left = FChart->Model().LeftAxis;
        // The position counts in hundredths of the left axis' span: with the axis at 0 to 10 and
        // position 30 the range becomes 3 to 13. The span is taken before the change so that it
        // stays the same.
        const double width = left.Maximum - left.Minimum;
        left.Automatic = false;
        left.SetMinMax(Position * width / 100, Position * width / 100 + width);
        FChart->Model().Changed();
    });

    FChart->OnZoom = [this](bool, const QRect&) { SyncScrollBar(); };
    FChart->OnScroll = [this] { SyncScrollBar(); };
    FChart->OnUndoZoom = [this] { SyncScrollBar(); };
    FChart->PlotWidget()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FChart->PlotWidget(), &QWidget::customContextMenuRequested, this, [this](const QPoint& Pos) {
        QMenu menu(this);
        menu.addAction(FClearDiagramAction);
        QMenu* zoom = menu.addMenu(tr("Zoom"));
        zoom->addActions({ FZoomInAction, FZoomOutAction, FResetZoomAction });
        menu.addAction(FDiagramSettingsAction);
        menu.exec(FChart->PlotWidget()->mapToGlobal(Pos));
    });
    FChart->PlotWidget()->installEventFilter(this);

    TChartModel& chart = FChart->Model();
    chart.TitleText = tr("Markers diagram");
    chart.Gradient.Visible = true;
    chart.Gradient.Start = clWhite;
    chart.Gradient.End = clSilver;
    chart.LegendVisible = false;
    chart.MarginLeft = 5;
    chart.MarginRight = 5;
    chart.BottomAxis.Title = tr("Elapsed Time");
    chart.BottomAxis.DateTime = true;
    chart.BottomAxis.LabelFormat = QStringLiteral("h:mm:ss");
    chart.BottomAxis.Increment = MarkersFormSecond;
    chart.LeftAxis.Visible = false;
    chart.RightAxis.Visible = false;
    chart.TopAxis.Visible = false;
    // The right axis is hidden but still used: fixed at 0 to 1, it gives the selection series,
    // whose points lie at 0 and 1, the full height of the chart.
    chart.RightAxis.Automatic = chart.RightAxis.AutoMinimum = chart.RightAxis.AutoMaximum = false;
    chart.RightAxis.SetMinMax(0, 1);
    resize(800, 500);
}

TChartAxis* TGenMarkersForm::AddMarkerAxis(const QString& Name, const QString& Title, bool Visible, double Minimum,
    double Maximum, double Increment, bool Automatic, TColor Color)
{
    TChartAxis* axis = FChart->Model().AddCustomAxis();
    if (!Name.isEmpty())
        axis->Name = Name;
    axis->Title = Title;
    axis->TitleBold = true;
    axis->TitleColor = Color;
    axis->TitleAngle = 0;
    axis->Automatic = axis->AutoMinimum = axis->AutoMaximum = Automatic;
    axis->SetMinMax(Minimum, Maximum);
    axis->Increment = Increment;
    axis->LineColor = Color;
    axis->OtherSide = false;
    axis->Visible = Visible;
    axis->LabelsVisible = true;
    return axis;
}

TChartSeries* TGenMarkersForm::AddMarkerSeries(
    const QString& Name, const QString& Title, TColor Color, int Width, bool Active, TChartAxis* CustomAxis)
{
    TChartSeries* series = FChart->Model().AddLineSeries(Name, Title, Color, Width, Active);
    series->PointerStyle = TChartPointerStyle::Diamond;
    series->PointerVisible = false;
    // Holds a value level until the next sample, so a bit that changes is drawn as a vertical step
    // and not as a slope.
    series->Stairs = true;
    series->VertAxis = CustomAxis;
    series->ValueFormat = QStringLiteral("0");
    series->XDateTime = true;
    series->OnAfterAdd = [this](TChartSeries* Added) { AutoScrollAfterAdd(Added); };
    return series;
}

void TGenMarkersForm::BuildChart(const TSeriesAndAxisSettingsHolder& Holder)
{
    const TSeriesAndAxisSettingsItems& items = Holder.GetSeriesAndAxisSettings();
    const int n = items.Count();
    if (n == 0)
        return;
    TChartModel& chart = FChart->Model();
    // Series go before the axes they point to through VertAxis. FSelectSeries is nulled because
    // its series has just been freed, and the ProcessMessages calls below can run code that tests
    // it before the new one is made.
    chart.FreeAllSeries();
    FSelectSeries = nullptr;
    chart.RemoveCustomAxes();
    ClearDiagramValues();
    QString longestTitle;
    for (int i = 0; i < n; ++i) {
        const TSeriesAndAxisSettingsItem& item = *items.GetItem(i);
        const TAxisSettings& axisSettings = item.GetAxisSettings();
        TChartAxis* axis
            = AddMarkerAxis(axisSettings.Name, axisSettings.Caption, true, 0, 1, 1, true, axisSettings.Color);
        if (axis) {
            // Divides the height evenly: of 4 markers, the second (i = 1) takes 25 to 50 percent.
            axis->StartPercent = 100.0 / n * i;
            axis->EndPercent = 100.0 / n * (i + 1);
            const TSeriesSettings& seriesSettings = item.GetSeriesSettings();
            // Tag packs the bit's position into one number: byte 2, bit 3 gives 2 * 8 + 3 = 19,
            // which AddMarkerSample splits again into 19 / 8 = 2 and 19 % 8 = 3. The bit must be 0
            // to 7, or it would run into the next byte.
            if (TChartSeries* series = AddMarkerSeries(
                    seriesSettings.Name, seriesSettings.Title, seriesSettings.Color, seriesSettings.Width, true, axis))
                series->Tag = item.GetByteID() * 8 + item.GetBitID();
            if (axisSettings.Caption.length() > longestTitle.length())
                longestTitle = axisSettings.Caption;
        }
        ProcessMessages();
    }
    // Made after the marker series because SyncScrollBar and HorizScrollBarMoved take the time
    // range from series 0, which must therefore be a marker.
    FSelectSeries = chart.AddSeries(TChartSeriesKind::Shape);
    FSelectSeries->Title = QStringLiteral("Select");
    FSelectSeries->Color = clBlack;
    FSelectSeries->BrushColor = clAqua;
    FSelectSeries->BrushStyle = 7;
    FSelectSeries->Transparency = 80;
    FSelectSeries->ShowInLegend = false;
    FSelectSeries->ShowInEditor = false;
    FSelectSeries->XDateTime = true;
    FSelectSeries->ValueFormat = QStringLiteral("0");
    FSelectSeries->OnRightAxis = true;
    FSelectSeries->OnAfterAdd = [this](TChartSeries* Added) { AutoScrollAfterAdd(Added); };
    QFont titleFont = font();
    titleFont.setBold(true);
    // Makes room for the axis titles: the caption with the most characters is measured in bold, as
    // AddMarkerAxis sets the titles, and 20 pixels are added.
    chart.MarginLeft = QFontMetrics(titleFont).horizontalAdvance(longestTitle) + 20;
    chart.Changed();
    FDiagramSettingsForm->SetChart(&chart);
}

void TGenMarkersForm::AutoScrollAfterAdd(const TChartSeries* Series)
{
    if (!FAutoScrollHorizOn || Series->Count() == 0)
        return;
    TChartAxis& bottom = FChart->Model().BottomAxis;
    // Keeps the visible span and puts the newest point in its middle: a view of 0 to 10 with a
    // point at 12 becomes 7 to 17. As the span is unchanged, calls for several series at the same
    // time give the same range. The methods that add the points call Changed afterwards.
    const double width = bottom.Maximum - bottom.Minimum;
    const double newest = Series->MaxX();
    bottom.Automatic = bottom.AutoMinimum = bottom.AutoMaximum = false;
    bottom.SetMinMax(newest - width / 2, newest + width / 2);
}

void TGenMarkersForm::ClearDiagramValues()
{
    TChartModel& chart = FChart->Model();
    for (int i = 0; i < chart.SeriesCount(); ++i)
        chart.Series(i)->Clear();
    chart.Changed();
    FSampleCount = 0;
    FSaveToFileAction->setEnabled(false);
}

void TGenMarkersForm::ClearDiagram()
{
    ClearDiagramValues();
    FChart->UndoZoom();
}

void TGenMarkersForm::SelectedTimeIntervalum(TDateTime aStartDateTime, TDateTime aEndDateTime)
{
    if (!FSelectSeries)
        return;
    FSelectSeries->Clear();
    // The two points are opposite corners: on the right axis, fixed at 0 to 1, they span the full
    // chart height between the two times.
    FSelectSeries->AddXY(aStartDateTime, 0);
    FSelectSeries->AddXY(aEndDateTime, 1);
    FChart->Model().Changed();
}

void TGenMarkersForm::ClearSelectedTimeIntervalum()
{
    if (!FSelectSeries)
        return;
    FSelectSeries->Clear();
    FChart->Model().Changed();
}

bool TGenMarkersForm::AddMarkerSample(TDateTime Time, const QByteArray& Bytes)
{
    if (FSampleCount >= FMaxElemSzam)
        return false;
    TChartModel& chart = FChart->Model();
    // The record size grows to fit the longest data and the highest marked byte; SaveMarkersFile
    // passes it on when the records are rebuilt.
    int recordSize = std::max<int>(FOneRecordSizeInByte, static_cast<int>(Bytes.size()));
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        TChartSeries* series = chart.Series(i);
        if (series == FSelectSeries || series->Tag < 0)
            continue;
        const int byte = series->Tag / 8;
        recordSize = std::max(recordSize, byte + 1);
        // A byte beyond the end of the data counts as 0. With Tag 19, the data 00 00 08 gives 1,
        // as 08 has bit 3 set, while two-byte data gives 0. The 0 is added as a point too, so that
        // one index means the same sample in the different marker series.
        const bool set = byte < Bytes.size() && (static_cast<uint8_t>(Bytes[byte]) & (1u << (series->Tag % 8))) != 0;
        series->AddXY(Time, set ? 1 : 0);
    }
    FOneRecordSizeInByte = recordSize;
    ++FSampleCount;
    FSaveToFileAction->setEnabled(true);
    chart.Changed();
    SyncScrollBar();
    return true;
}

// ---- Showing, closing, caption ----

void TGenMarkersForm::Show()
{
    show();
    // For a minimised window show is not enough to bring it back; showNormal restores it.
    if (isMinimized() || !isVisible())
        showNormal();
}

void TGenMarkersForm::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    if (OnWinShow)
        OnWinShow(this);
    RefreshCaption();
    PostWindowMessage(this, MarkersFormAfterShowMessage);
}

bool TGenMarkersForm::event(QEvent* Event)
{
    if (Event->type() == TWindowMessage::EventType()
        && static_cast<TWindowMessage*>(Event)->Msg == MarkersFormAfterShowMessage) {
        if (OnWinAfterShow)
            OnWinAfterShow(this);
        return true;
    }
    return QWidget::event(Event);
}

void TGenMarkersForm::closeEvent(QCloseEvent* Event)
{
    QWidget::closeEvent(Event);
    if (OnWinClose)
        OnWinClose(this);
}

void TGenMarkersForm::RefreshCaption()
{
    const QString base = tr("Markers Diagram");
    if (FDevice && FDevice->DeviceHARTEngine()) {
        const THART_Generic* engine = FDevice->DeviceHARTEngine();
        const TDeviceIdentData* ident = engine->DeviceIdentData();
        // Numbers are padded with zeros: node 5 with the values 0x26, 0x6 and 0x1234 reads Node
        // [05] Device: [26.06.001234], followed by the tag.
        setWindowTitle(base
            + Format(QStringLiteral(" ( Node [%0.2d] Device: [%0.2x.%0.2x.%0.6x] - %s )"),
                { FMyConnectID.MyNodeID, static_cast<int>(ident->GetFactoryID()), static_cast<int>(ident->GetTypeID()),
                    static_cast<int>(ident->GetDevID()), engine->GetTag() }));
    } else if (FMyConnectID.MyNodeID != -1 && FMyConnectID.MyDevID != -1) {
        // Without an engine the numbers given at construction are used; if either is -1, the title
        // stays as it is.
        setWindowTitle(
            base + Format(QStringLiteral(" ( Node [%0.2d] [%d] )"), { FMyConnectID.MyNodeID, FMyConnectID.MyDevID }));
    }
}

// ---- Zoom and scroll ----

void TGenMarkersForm::ZoomByButton(bool Enlarge)
{
    // Zooming out is refused once the time axis starts at zero or below.
    if (!Enlarge && FChart->Model().BottomAxis.Minimum <= 0)
        return;
    FDiagramZoomManual = true;
    FDiagramZoomed = Enlarge;
    FChart->ZoomPercent(Enlarge ? 105 : 95);
    FDiagramZoomManual = false;
    FDiagramZoomed = false;
    FChart->PlotWidget()->setFocus();
}

void TGenMarkersForm::SyncScrollBar()
{
    // The bar also counts as not visible while the whole window is hidden, as in the constructor,
    // so the window is tested too: the method gives up just when the bar alone is hidden.
    if (!FHorizScrollBar->isVisible() && isVisible())
        return;
    const TChartModel& chart = FChart->Model();
    // The first series can speak for the other markers, as AddMarkerSample gives them a point at
    // the same time.
    const TChartSeries* first = chart.SeriesCount() > 0 ? chart.Series(0) : nullptr;
    const bool hasPoints = first && first->Count() > 0;
    SyncChartScrollBar(FHorizScrollBar, FDiagramScrollBarChanging, *FChart, hasPoints, hasPoints ? first->MinX() : 0,
        hasPoints ? first->MaxX() : 0);
}

void TGenMarkersForm::HorizScrollBarMoved(int Position)
{
    // Set while SyncChartScrollBar adjusts the bar; without this test the program's own adjustment
    // would scroll the chart again.
    if (FDiagramScrollBarChanging)
        return;
    const TChartModel& chart = FChart->Model();
    if (chart.SeriesCount() == 0 || chart.Series(0)->Count() == 0)
        return;
    ChartScrollBarMoved(*FChart, Position, chart.Series(0)->MinX(), chart.Series(0)->MaxX());
}

bool TGenMarkersForm::HandleKey(QKeyEvent* Event)
{
    const TChartKeyCommand command = HandleChartKey(*FChart, Event->key(), Event->modifiers(),
        FChart->Model().SeriesCount() > 0, [this](bool Enlarge) { ZoomByButton(Enlarge); });
    if (command == TChartKeyCommand::ScrollLeft || command == TChartKeyCommand::ScrollRight) {
        SyncScrollBar();
        FChart->PlotWidget()->setFocus();
    }
    return command != TChartKeyCommand::None;
}

void TGenMarkersForm::keyPressEvent(QKeyEvent* Event)
{
    if (!HandleKey(Event))
        QWidget::keyPressEvent(Event);
}

// Sees the keys before the plot widget, which has the focus after zooming. Returning true keeps a
// handled key from it; other keys travel on. keyPressEvent covers keys that reach the window
// itself.
bool TGenMarkersForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FChart->PlotWidget() && Event->type() == QEvent::KeyPress
        && HandleKey(static_cast<QKeyEvent*>(Event)))
        return true;
    return QWidget::eventFilter(Watched, Event);
}

// ---- Saving ----

bool TGenMarkersForm::SaveMarkersFile(const QString& FileName, QString* Error)
{
    FLocalSettings->RefreshValues();
    TMarkersFileHeader header;
    header.Title = FSaveLoadSettings->GetTitle();
    if (FSaveLoadSettings->GetVersionNumberIncludeOn())
        header.Version = FSaveLoadSettings->GetVersionNumber();
    header.CRCOn = FSaveLoadSettings->GetCRCCheckSumOn();
    header.LocalSettings = FLocalSettings.get();
    header.Device = FDeviceInfo;
    header.Creation = Now();
    const TChartModel& chart = FChart->Model();
    // The document is built in memory and then written in one step. Its records are rebuilt from
    // the chart's points by index, with the selection series named so that it can be told from the
    // markers.
    const TMarkersDocument doc = WriteMarkersFile(
        header, FSampleCount,
        [&](int Index) { return BuildMarkerRecord(chart, Index, FOneRecordSizeInByte, FSelectSeries); },
        [this](int Index) {
            if (FSavingProgressForm)
                FSavingProgressForm->UpdateForm(Index, 0);
        });
    return WriteFileAtomic(FileName, doc.Bytes, Error);
}

void TGenMarkersForm::SaveToFile()
{
    if (FSampleCount == 0)
        return;
    QString fileName;
    for (;;) {
        const std::optional<QString> chosen = UserDialogs().SaveFileName(
            tr("Save to file..."), tr("Markers data files (*.dat);;All files (*.*)"), QString());
        if (!chosen)
            return;
        const QFileInfo info(*chosen);
        // Forces the extension: log.txt and log both become log.dat, and a.b.txt becomes a.b.dat.
        // Existence is checked on this final name, since it can differ from the one chosen.
        fileName = QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".dat"));
        if (!QFileInfo::exists(fileName))
            break;
        // Cancel here goes round the loop to choose another name; cancelling the file dialog
        // leaves the method.
        if (UserDialogs().MessageDlg(tr("The file already exists!\r\nOverwrite?"), TMsgDlgType::mtWarning,
                { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel })
            == TModalResult::mrYes)
            break;
    }
    // Blocks the window's controls while the records are read, so the user cannot clear the
    // diagram in the middle. The window is enabled again before an error is shown.
    setEnabled(false);
    FSavingProgressForm = std::make_unique<TSavingProgressForm>(this);
    FSavingProgressForm->Show(FSampleCount, 0);
    QString error;
    const bool saved = SaveMarkersFile(fileName, &error);
    setEnabled(true);
    FSavingProgressForm.reset();
    if (!saved)
        UserDialogs().MessageDlg(error, TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
}
