#include "devicewindows/TGenTrendWindow.h"

#include "devicewindows/TGenDiagramSettingsForm.h"
#include "devicewindows/TLevraChart.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_Generic.h"
#include "hart/THART_GenericMeasBlock.h"
#include "params/ProgramIniFile.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStorageInfo>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int TrendWindowRedrawMs = 200;

} // namespace

TGenTrendWindow::TGenTrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID)
    : QWidget(Parent, Qt::Window)
    , FEngine(Engine)
{
    setObjectName(QStringLiteral("GenTrendWindow"));
    FMyConnetID.MyNodeID = MyNodeID;
    FMyConnetID.MyDevID = MyDevID;
    FArchiveSettings.FileSaveMode = TArchiveSettingsSaveFileModes::sfMode_CSV;
    BuildLayout();
    FDiagramSettingsForm = new TGenDiagramSettingsForm(this);
    FDiagramSettingsForm->SetSaveLoadSettingsSectionName(QStringLiteral("TrendDiagram"));
    FDiagramSettingsForm->SetSaveLoadSettingsFileName(ProgramIniFileName());
    setMinimumSize(500, 500);
}

TGenTrendWindow::~TGenTrendWindow()
{
    CloseArchive();
    FDiagramSettingsForm->SetChart(nullptr);
    const TNotifyEvent closed = OnTrendWinClosed;
    if (closed)
        closed(this);
}

void TGenTrendWindow::Build()
{
    TChartModel& chart = FChart->Model();
    TChartSeries* pv = AddTrendSeries(QStringLiteral("Series_PV"), tr("PV"), clRed, 1, true, -1, QStringLiteral("#.###"));
    pv->PointerVisible = true;
    TChartSeries* current = AddTrendSeries(QStringLiteral("Series_Current"), tr("Current"), clGreen, 1, true, -1, QStringLiteral("#.##"));
    current->OnRightAxis = true;
    chart.RightAxis.Visible = true;
    SetSeriesUnit(QStringLiteral("mA"), 1);
    CreateTrendSeriesAndAxes();
    RunAxisLayout(true);
    FDiagramSettingsForm->SetChart(&chart);
}

void TGenTrendWindow::BuildLayout()
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("BalPanel"));
    auto* leftLayout = new QVBoxLayout(left);
    auto* values = new QGroupBox(tr("Last Measured Values"), left);
    auto* valuesForm = new QFormLayout(values);
    for (const auto& [name, caption] : { std::pair { "LastUpdateStaticText", "Updated:" }, std::pair { "PVStaticText", "PV:" },
             std::pair { "CurrentStaticText", "Current:" } }) {
        auto* label = new QLabel(QStringLiteral("-"), values);
        label->setObjectName(QString::fromLatin1(name));
        valuesForm->addRow(tr(caption), label);
    }
    leftLayout->addWidget(values);
    auto* info = new QGroupBox(tr("Archive Info"), left);
    auto* infoForm = new QFormLayout(info);
    for (const auto& [name, caption] : { std::pair { "SavedRecordsText", "Saved records:" }, std::pair { "FileSizeText", "File Size:" },
             std::pair { "DiskFreeText", "Disk free:" }, std::pair { "TrendSizeText", "Trend Size:" } }) {
        auto* label = new QLabel(QStringLiteral("-"), info);
        label->setObjectName(QString::fromLatin1(name));
        infoForm->addRow(tr(caption), label);
    }
    leftLayout->addWidget(info);
    leftLayout->addStretch(1);
    layout->addWidget(left);

    auto* centre = new QVBoxLayout;
    FChart = new TLevraChart(this);
    FChart->setObjectName(QStringLiteral("TrendChart"));
    centre->addWidget(FChart, 1);
    auto* buttons = new QHBoxLayout;
    auto action = [this, buttons](const char* Name, const QString& Caption, const QKeySequence& Keys) {
        auto* a = new QAction(Caption, this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setShortcut(Keys);
        addAction(a);
        auto* button = new QToolButton(this);
        button->setDefaultAction(a);
        buttons->addWidget(button);
        return a;
    };
    FStartAction = action("StartAction", tr("Start"), QKeySequence(Qt::Key_F6));
    FStopAction = action("StopAction", tr("Stop"), QKeySequence(Qt::Key_F7));
    FSaveTrendAction = action("SaveTrendAction", tr("Save Trend"), QKeySequence(Qt::CTRL | Qt::Key_F6));
    FClearAction = action("ClearDiagramAction", tr("Clear Diagram"), {});
    QAction* zoomIn = action("ZoomInAction", tr("Zoom +"), QKeySequence(Qt::Key_PageUp));
    QAction* zoomOut = action("ZoomOutAction", tr("Zoom -"), QKeySequence(Qt::Key_PageDown));
    QAction* reset = action("ResetZoomAction", tr("Reset Zoom"), QKeySequence(Qt::Key_Home));
    QAction* settings = action("DiagramSettingsAction", tr("Diagram settings"), {});
    buttons->addStretch(1);
    centre->addLayout(buttons);
    auto* pathRow = new QHBoxLayout;
    FArchivePath = new QLineEdit(this);
    FArchivePath->setObjectName(QStringLiteral("ArchivePathEdit"));
    FArchivePath->setReadOnly(true);
    auto* browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("BrowseButton"));
    browse->setText(tr("Browse..."));
    pathRow->addWidget(FArchivePath, 1);
    pathRow->addWidget(browse);
    centre->addLayout(pathRow);
    layout->addLayout(centre, 1);

    FSaveTrendAction->setEnabled(false);
    connect(FStartAction, &QAction::triggered, this, [this] { StartRecording(); });
    connect(FStopAction, &QAction::triggered, this, [this] { StopRecording(); });
    connect(FSaveTrendAction, &QAction::triggered, this, [this] { SaveTrend(); });
    connect(FClearAction, &QAction::triggered, this, [this] { ClearDiagram(); });
    connect(zoomIn, &QAction::triggered, this, [this] { FChart->ZoomPercent(105); });
    connect(zoomOut, &QAction::triggered, this, [this] {
        if (FChart->Model().BottomAxis.Minimum > 0)
            FChart->ZoomPercent(95);
    });
    connect(reset, &QAction::triggered, this, [this] { FChart->UndoZoom(); });
    connect(settings, &QAction::triggered, this, [this] { FDiagramSettingsForm->exec(); });
    connect(browse, &QToolButton::clicked, this, [this] {
        if (const auto name = UserDialogs().SaveFileName(tr("Archive settings..."), tr("CSV file (*.csv);;All files (*.*)"), FArchivePath->text()))
            SetArchivePath(*name);
    });

    TChartModel& chart = FChart->Model();
    chart.TitleVisible = false;
    chart.LegendCheckBoxes = true;
    chart.BottomAxis.Title = tr("Elapsed Time");
    chart.BottomAxis.LabelFormat = QStringLiteral("h:mm:ss");
    chart.LeftAxis.Title = tr("PV");
    chart.LeftAxis.TitleColor = clRed;
    chart.RightAxis.Title = tr("Current");
    chart.RightAxis.TitleColor = clGreen;
    chart.RightAxis.Automatic = chart.RightAxis.AutoMinimum = chart.RightAxis.AutoMaximum = false;
    chart.RightAxis.SetMinMax(0, 22);
    FChart->OnLegendClick = [this](TChartSeries*) { RunAxisLayout(false); };
    FChart->OnZoom = [this](bool, const QRect&) { RefreshChartView(); };
    FChart->OnUndoZoom = [this] { RefreshChartView(); };
    FChart->OnScroll = [this] { RefreshChartView(); };
    FRedrawTimer = new QTimer(this);
    FRedrawTimer->setInterval(TrendWindowRedrawMs);
    connect(FRedrawTimer, &QTimer::timeout, this, [this] { RefreshChartView(); });
    FRedrawTimer->start();
    resize(1000, 600);
}

// ---- Build operations ----

TChartAxis* TGenTrendWindow::AddExtraAxis(const QString& Name, const QString& Title, bool Visible, double Minimum,
    double Maximum, double Increment, bool Automatic, TColor Color, int PositionPixels, bool OtherSide)
{
    if (FExtraAxisNum >= 5)
        return nullptr;
    TChartAxis* axis = FChart->Model().AddCustomAxis();
    axis->Name = Name;
    axis->Title = Title;
    axis->TitleBold = true;
    axis->TitleColor = axis->LabelColor = axis->LineColor = Color;
    axis->Automatic = axis->AutoMinimum = axis->AutoMaximum = Automatic;
    axis->SetMinMax(Minimum, Maximum);
    axis->Increment = Increment;
    axis->OtherSide = OtherSide;
    axis->PositionPixels = PositionPixels;
    axis->Visible = Visible;
    FExtraAxisPozVekt.push_back(PositionPixels);
    ++FExtraAxisNum;
    RunAxisLayout(false);
    return axis;
}

TChartSeries* TGenTrendWindow::AddTrendSeries(const QString& Name, const QString& Title, TColor Color, int Width,
    bool Active, int AxisIndex, const QString& ValueFormat)
{
    TChartModel& chart = FChart->Model();
    TChartSeries* series = chart.AddSeries(TChartSeriesKind::Line);
    series->Name = Name;
    series->Title = Title;
    series->Color = Color;
    series->Width = Width;
    series->Active = Active;
    series->PointerVisible = true;
    series->VertAxis = chart.CustomAxis(AxisIndex);
    series->Tag = series->VertAxis ? 4 + AxisIndex : 0;
    series->ValueFormat = ValueFormat;
    series->XDateTime = true;
    FStore.AddSeries();
    TMappingDataFieldsItem* field = FArchiveSettings.DataFieldsMap.AddItem();
    field->SetFieldName(Title);
    field->SetFieldValue(Title);
    field->SetSeriesName(Name);
    field->SetActive(Active);
    RunAxisLayout(false);
    return series;
}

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
    if (TMappingDataFieldsItem* field = FArchiveSettings.DataFieldsMap.GetItemByFieldName(series->Title))
        field->SetMeasureUnit(Unit);
}

int TGenTrendWindow::AddSample(TDateTime Time)
{
    return FStore.AddRow(Time);
}

void TGenTrendWindow::AddSeriesPoint(int SeriesIndex, double Y)
{
    FStore.SetValue(FStore.RowCount() - 1, SeriesIndex, Y);
}

TDateTime TGenTrendWindow::GetTrendTimeStamp(TDateTime Time)
{
    // Milliseconds are kept: two samples within one second are two samples.
    SetValueText(QStringLiteral("LastUpdateStaticText"), FormatDateTime(QStringLiteral("hh:nn:ss"), Time));
    return Time;
}

void TGenTrendWindow::RunAxisLayout(bool Force)
{
    TChartModel& chart = FChart->Model();
    std::vector<TTrendLayoutSeries> series;
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        const TChartSeries* s = chart.Series(i);
        series.push_back({ s->Active, !s->VertAxis && !s->OnRightAxis, s->VertAxis ? chart.IndexOfCustomAxis(s->VertAxis) : -1 });
    }
    std::vector<bool> sides;
    for (int i = 0; i < chart.CustomAxisCount(); ++i)
        sides.push_back(chart.CustomAxis(i)->OtherSide);
    const TTrendAxisLayout layout = LayoutTrendAxes(series, sides, FExtraAxisPozVekt, FExtraSeriesAktNum, Force,
        FLeftManginInPixel, FRightManginInPixel);
    if (!layout.Done)
        return;
    FExtraSeriesAktNum = layout.ShownCount;
    chart.MarginLeft = layout.MarginLeft;
    chart.MarginRight = layout.MarginRight;
    for (size_t i = 0; i < layout.Positions.size(); ++i)
        if (layout.Positions[i])
            chart.CustomAxis(static_cast<int>(i))->PositionPixels = *layout.Positions[i];
    chart.Changed();
}

// ---- Feeding ----

int TGenTrendWindow::PollingProgressState() const
{
    const auto* network = FEngine ? dynamic_cast<const TBaseHARTNetwork*>(FEngine->Owner()) : nullptr;
    return network ? network->GetPollingProgressState() : -1;
}

void TGenTrendWindow::SetValueText(const QString& Name, const QString& Text)
{
    if (auto* label = findChild<QLabel*>(Name))
        label->setText(Text);
}

void TGenTrendWindow::UpdateMeasValues()
{
    if (UpdateTrendFromMeasBlock()) {
        FMeasuredRecordNum = std::max(FMeasuredRecordNum, 0) + 1;
        RefreshArchiveInfo();
        RefreshArchiveControls();
        if (FRecordingOn && !FActualTrendSavingProgress)
            RecordingStep();
    }
    RefreshPVAxisTitle();
}

void TGenTrendWindow::RefreshPVAxisTitle()
{
    TChartAxis& left = FChart->Model().LeftAxis;
    const THART_GenericMeasBlock* block = FEngine ? FEngine->MeasBlock() : nullptr;
    const QString mode = FShowPVModeEnabled && block ? block->GetModeStateInStr() : QString();
    const QString title = AxisTitleWithMode(left.Title, mode);
    if (title != left.Title) {
        left.Title = title;
        FChart->Model().Changed();
    }
}

void TGenTrendWindow::RefreshChartView()
{
    if (FStore.Revision() == FShownRevision && !FChart->IsZoomed())
        return;
    FShownRevision = FStore.Revision();
    TChartModel& chart = FChart->Model();
    const bool all = chart.BottomAxis.Automatic;
    const double from = all ? FStore.FirstTime() : chart.BottomAxis.Minimum;
    const double to = all ? FStore.LastTime() : chart.BottomAxis.Maximum;
    for (int i = 0; i < chart.SeriesCount() && i < FStore.SeriesCount(); ++i) {
        TTrendStore::TView view = FStore.Decimate(i, from, to, FChart->PlotWidthPixels());
        chart.Series(i)->SetPoints(std::move(view.X), std::move(view.Y));
    }
    chart.Changed();
}

// ---- Archive ----

void TGenTrendWindow::ShowArchiveError(int Code, const QString& Prefix)
{
    if (Code != 0)
        UserDialogs().MessageDlg(Prefix + GetArchiveErrorText(Code), TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
}

int TGenTrendWindow::OpenArchive()
{
    const QString pvMode = FShowPVModeEnabled ? AxisTitleModePart(FChart->Model().LeftAxis.Title) : QString();
    const QString header = FArchiveSettings.IncludeDateFieldHeader
        ? BuildArchiveHeaderLine(FArchiveSettings, QStringLiteral("Series_PV"), pvMode)
        : QString();
    bool reset = false;
    const int code = FArchive.Open(FArchiveSettings.FilePath(), header, FArchiveSettings.IncludeDateFieldHeader,
        FArchiveSettings.CSV_FileSettings.GetListItemSeparator(), reset);
    if (code == 0 && reset) {
        FSavedRecordNum = -1;
        FLastSavedRecordINum = -1;
    }
    return code;
}

int TGenTrendWindow::WriteArchiveRecord(int SampleIndex)
{
    if (!FArchive.IsOpen())
        return -5;
    if (SampleIndex < 0 || SampleIndex >= FStore.RowCount())
        return -3;
    // Sample n by its index: two samples within one second are two records.
    std::vector<double> values;
    for (int i = 0; i < FArchiveSettings.DataFieldsMap.Count(); ++i)
        values.push_back(FStore.Value(SampleIndex, i));
    return FArchive.WriteLine(BuildArchiveRecordLine(FArchiveSettings, FStore.Time(SampleIndex), values)) == 0 ? 0 : -2;
}

void TGenTrendWindow::RecordingStep()
{
    const int code = OpenArchive();
    if (code != 0) {
        FRecordingOn = false;
        ShowArchiveError(code);
        RefreshArchiveControls();
        return;
    }
    const int newest = FStore.RowCount() - 1;
    if (newest >= 0 && newest > FLastSavedRecordINum) {
        if (WriteArchiveRecord(newest) != 0) {
            FRecordingOn = false;
            FArchive.Close();
            UserDialogs().MessageDlg(tr("Error while saving the data! Make sure the drive is not write-protected and the available free disk space!\r\nThe archiving process was stopped!"),
                TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
        } else {
            FSavedRecordNum = std::max(FSavedRecordNum, 0) + 1;
            FLastSavedRecordINum = newest;
        }
    }
    RefreshArchiveInfo();
    RefreshArchiveControls();
}

bool TGenTrendWindow::StartRecording()
{
    if (FArchiveSettings.FilePath().isEmpty() || FRecordingOn || FActualTrendSavingProgress)
        return false;
    RefreshSeriesUnits();
    const int code = OpenArchive();
    if (code != 0) {
        ShowArchiveError(code, tr("Starting the recording mode is not possible!") + QStringLiteral("\r\n"));
        return false;
    }
    FRecordingOn = true;
    RefreshArchiveControls();
    return true;
}

void TGenTrendWindow::StopRecording()
{
    if (FRecordingOn && !FActualTrendSavingProgress)
        FRecordingOn = false;
    RefreshArchiveControls();
}

bool TGenTrendWindow::SaveTrend()
{
    if (FArchiveSettings.FilePath().isEmpty() || FRecordingOn || FActualTrendSavingProgress || FStore.RowCount() == 0)
        return false;
    FActualTrendSavingProgress = true;
    RefreshArchiveControls();
    int code = OpenArchive();
    int written = 0;
    for (int i = FLastSavedRecordINum + 1; code == 0 && i < FStore.RowCount(); ++i) {
        if (WriteArchiveRecord(i) != 0) {
            FArchive.Close();
            UserDialogs().MessageDlg(tr("Error while saving the data! Make sure the drive is not write-protected and the available free disk space!\r\nThe archiving process was stopped!"),
                TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
            code = -2;
            break;
        }
        FSavedRecordNum = std::max(FSavedRecordNum, 0) + 1;
        FLastSavedRecordINum = i;
        ++written;
    }
    if (code != 0 && code != -2)
        ShowArchiveError(code);
    FActualTrendSavingProgress = false;
    RefreshArchiveInfo();
    RefreshArchiveControls();
    if (written > 0)
        UserDialogs().MessageDlg(tr("Trend saved successfully."), TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
    return code == 0;
}

void TGenTrendWindow::ClearDiagram()
{
    if (FRecordingOn || FActualTrendSavingProgress)
        return;
    FMeasuredRecordNum = -1;
    FSavedRecordNum = -1;
    FLastSavedRecordINum = -1;
    FStore.Clear();
    if (FArchive.IsOpen())
        FArchive.SetRecordsStart(FArchive.Position());
    RefreshChartView();
    RefreshArchiveInfo();
    RefreshArchiveControls();
}

void TGenTrendWindow::SetArchivePath(const QString& Path)
{
    if (Path != FArchiveSettings.CSV_FileSettings.FilePath && !FArchiveSettings.CSV_FileSettings.FilePath.isEmpty())
        CloseArchive();
    FArchiveSettings.CSV_FileSettings.FilePath = Path;
    FArchivePath->setText(Path);
    RefreshArchiveInfo();
}

void TGenTrendWindow::CloseArchive()
{
    FArchive.Close();
    FSavedRecordNum = -1;
    FLastSavedRecordINum = -1;
    FRecordingOn = false;
    FActualTrendSavingProgress = false;
    RefreshArchiveInfo();
}

void TGenTrendWindow::RefreshArchiveInfo()
{
    SetValueText(QStringLiteral("TrendSizeText"),
        FMeasuredRecordNum > 0 ? Format(QStringLiteral("%0.2d"), { FMeasuredRecordNum }) : QStringLiteral("-"));
    SetValueText(QStringLiteral("SavedRecordsText"),
        FSavedRecordNum > 0 ? Format(QStringLiteral("%0.2d"), { FSavedRecordNum }) : QStringLiteral("-"));
    const int64_t size = FArchive.IsOpen() ? FArchive.Size()
        : (QFileInfo::exists(FArchiveSettings.FilePath()) ? QFileInfo(FArchiveSettings.FilePath()).size() : -1);
    SetValueText(QStringLiteral("FileSizeText"), size >= 0 ? ArchiveByteSizeText(size) : QStringLiteral("-"));
    const QString folder = FArchiveSettings.FilePath().isEmpty() ? QCoreApplication::applicationDirPath()
                                                                  : QFileInfo(FArchiveSettings.FilePath()).absolutePath();
    const QStorageInfo storage(folder);
    SetValueText(QStringLiteral("DiskFreeText"),
        storage.isValid() ? ArchiveByteSizeText(storage.bytesAvailable()) : QStringLiteral("-"));
}

void TGenTrendWindow::RefreshArchiveControls()
{
    const bool busy = FRecordingOn || FActualTrendSavingProgress;
    FSaveTrendAction->setEnabled(!busy && FMeasuredRecordNum > 0);
    FClearAction->setEnabled(!busy);
    FStartAction->setEnabled(!FActualTrendSavingProgress);
    FStopAction->setEnabled(!FActualTrendSavingProgress);
}

// ---- Showing and closing ----

QString TGenTrendWindow::MyConnectedIDInStr() const
{
    const TDeviceIdentData* ident = FEngine ? FEngine->DeviceIdentData() : nullptr;
    if (!ident)
        return Format(QStringLiteral("Node [%0.2d]"), { FMyConnetID.MyNodeID });
    return Format(QStringLiteral("Node [%0.2d] Device: ([%0.2x.%0.2x.%0.6x] - %s)"),
        { FMyConnetID.MyNodeID, static_cast<int>(ident->GetFactoryID()), static_cast<int>(ident->GetTypeID()),
            static_cast<int>(ident->GetDevID()), ident->GetTag() });
}

void TGenTrendWindow::Show()
{
    show();
    if (isMinimized())
        showNormal();
}

void TGenTrendWindow::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    if (OnTrendWinShow)
        OnTrendWinShow(this);
    setWindowTitle(tr("Measured Values Trend Diagram - ") + MyConnectedIDInStr());
    RefreshArchiveInfo();
}

bool TGenTrendWindow::CloseANDFree()
{
    if ((FRecordingOn || FActualTrendSavingProgress) && !FCloseFolyamatban) {
        if (UserDialogs().MessageDlg(tr("The recording is in progress now!\r\nAre you sure Exit and Cancel the current recording?"),
                TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo })
            != TModalResult::mrYes)
            return false;
    }
    FCloseFolyamatban = true;
    deleteLater();
    hide();
    return true;
}

void TGenTrendWindow::FreeAndNotQuestion()
{
    FCloseFolyamatban = true;
    deleteLater();
    hide();
}

void TGenTrendWindow::closeEvent(QCloseEvent* Event)
{
    TTrendWinCloseSettings settings = FTrenWinMyCloseSettings;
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
        Event->ignore();
        CloseANDFree();
        return;
    default:
        Event->ignore();
        return;
    }
}
