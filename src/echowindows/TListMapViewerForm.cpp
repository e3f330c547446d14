/*
 * Shows a recorded echo map from a data file as a chart beside its information parameters, and
 * writes it out as csv. A load fills the form's own store, takes the device type from the file's
 * header and then redraws; that type selects a microvolt view, an A/D view or no drawing. Each
 * view reads the samples first, then sets the curve, the echo triangles, the distance range and
 * the parameter marks, because later steps read what earlier ones left. Built curves are kept and
 * reused while the sample generation and their inputs stay the same. A user level above 17 adds
 * raw A/D series on an extra axis.
 */
#include "echowindows/TListMapViewerForm.h"

#include "echowindows/EchoWindowSizing.h"
#include "platform/ScreenFormat.h"

#include "echowindows/rules/EchoListFrameRules.h"

#include "devicewindows/TLevraChart.h"
#include "devicewindows/TUserSecurityLevelUnlockForm.h"
#include "devicewindows/rules/UserSecurityLevelUnlock.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echowindows/TEchoInfoParamListView.h"
#include "echowindows/rules/EchoViewerRules.h"
#include "params/ProgramIniFile.h"
#include "params/THARTUnitCodeTableComp.h"
#include "params/THARTValueConverter.h"
#include "platform/TXmlNode.h"
#include "platform/UserDialogs.h"
#include "ui_TListMapViewerForm.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using Pos = TBaseListMapChartModel;

// A positional information parameter, only when present and in use.
const TEchoMapInfoParamItem* viewerUsedParam(const TEchoInfoStorageHolder& Store, int Position)
{
    // The lookup goes by place in the list, not by parameter number. A missing item and one that
    // is not in use both give null, so callers need one test.
    const TEchoMapInfoParamItem* item = Store.GetEchoMapParamInfos()->GetInfoParamItemByIndex(Position);
    return item && item->GetUsedOn() ? item : nullptr;
}

// Finds a parameter by its number and, unlike viewerUsedParam, does not look at the in-use flag: a
// parameter that is present but switched off still gives its value.
std::optional<double> viewerParamByNumber(const TEchoInfoStorageHolder& Store, int Number)
{
    const TEchoMapInfoParamItem* item = Store.GetEchoInfoParameters()->FindItemByParamNumberID(Number);
    return item ? std::optional<double>(item->GetValueInFloat()) : std::nullopt;
}

// Text needs the places %1 to %3 for number, value and unit. The number is padded to two digits,
// so number 5 with value 1.5 and unit m gives "P05=1.500m" in a text holding "P%1=%2%3".
QString viewerParamLabel(const QString& Text, const TEchoMapInfoParamItem& Item)
{
    return Text.arg(Item.GetItemNumberID(), 2, 10, QLatin1Char('0'))
        .arg(ScreenFixed(Item.GetValueInFloat(), 3), Item.GetValueUnit());
}

} // namespace

TListMapViewerForm::TListMapViewerForm(QWidget* Parent)
    : TBaseListMapWForm(Parent, false)
    , FUnitCodeTable(std::make_unique<THARTUnitCodeTableComp>(nullptr))
    , FValueUnitConverter(std::make_unique<TVtlHARTValueConverter>(nullptr))
    , FMyEchoInfoStorageHolder(std::make_unique<TEchoInfoStorageHolder>(nullptr))
{
    setObjectName(QStringLiteral("ListMapViewerForm"));
    setWindowTitle(tr("Echo Diagram - Diagram Viewer"));
    TChartModel& chart = Chart()->Model();
    // The viewer draws the peaks as triangles on the amplitude axis; the echo list bars stay unused.
    chart.Series(Pos::EchoListBarSeriesPos)->Active = false;
    chart.Series(Pos::EchoListBarSeriesPos)->ShowInLegend = false;
    chart.Series(Pos::EchoListTriangleSeriesPos)->OnRightAxis = false;
    for (int position : { Pos::EchoMapSeriesPos, Pos::ThresholdSeriesPos, Pos::EchoListTriangleSeriesPos })
        chart.Series(position)->Active = true;
    FinishConstruction();
    BuildViewerControls();
    SetPossibleUseRightPanel(true);
    SetPossibleUseButtonPanel(true);
    ShowButtonsPanel(true);
    // The information parameters belong with the curve: the list is shown from the start.
    ShowRightPanel(true);
    SetRefreshEnabled(false);
    SetRefreshVisible(false);
    if (auto* refresh = ButtonsPanelFrame()->findChild<QToolButton*>(QStringLiteral("RefreshButton")))
        refresh->hide();
    SetShowNoiseSeries(false);
    SetLeftManginInPixel(30);
    FValueUnitConverter->SetUnitCodeTable(FUnitCodeTable.get());
    FMyEchoInfoStorageHolder->GetEchoMapParamInfos()->SetCheckOnUserSecurityLevel(true);
    // The handler captures this form and only notes the header's ids; LoadDataFromFile applies
    // them once the file has proved good.
    FMyEchoInfoStorageHolder->OnEndReadExtendedDataFromXMLHeader
        = [this](TObject*, TXmlNode Node) { return ReadExtendedHeader(Node); };
    // The store is attached after BuildViewerControls, because AfterEchoInfoStorageHolderChange
    // passes its parameters to the list created there.
    SetEchoInfoStorageHolder(FMyEchoInfoStorageHolder.get());
    ResizeEchoWindowToStartSize(this, QSize(980, 560));
}

TListMapViewerForm::~TListMapViewerForm()
{
    // The store is a member and is destroyed before the base class and the child widgets.
    // Everything that points at it, or that the store could call back, is therefore detached here
    // first.
    FMyEchoInfoStorageHolder->OnEndReadExtendedDataFromXMLHeader = nullptr;
    FEchoInfoParamLV->SetEchoInfoParamHolder(nullptr);
    SetEchoInfoStorageHolder(nullptr);
}

void TListMapViewerForm::BuildViewerControls()
{
    // The form holds the panels' contents; each moves into its place in the window.
    QWidget holder;
    // The temporary holder owns all the widgets from setupUi and deletes what is still its child
    // when this function ends. Widgets that are to live on must be put into a layout of the window
    // before then, which gives them a new parent.
    Ui::TListMapViewerForm ui;
    ui.setupUi(&holder);
    auto* rightLayout = new QVBoxLayout(RightPanelFrame());
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(ui.RightPanelContent);
    FEchoInfoParamLV = ui.EchoInfoParamLV;
    FEchoInfoParamLV->SetCheckUserSecurityLevel(true);
    // Room for whole parameter names and values beside the chart: the columns follow what they hold, and the
    // panel is never narrower than the list needs.
    FEchoInfoParamLV->SetFitColumnsToContents(true);
    RightPanelFrame()->setMinimumWidth(340);
    // The width is worked out from 340 each time, so the panel's minimum can shrink again: a size
    // hint of 420 gives 420, and a later one of 300 gives 340.
    connect(FEchoInfoParamLV, &TMyCustomListViewV2::ColumnsFitted, this,
        [this] { RightPanelFrame()->setMinimumWidth(std::max(340, FEchoInfoParamLV->sizeHint().width())); });

    QAction* load = ActionByName(QStringLiteral("Action_LoadDataFromFile"));
    // The empty name makes LoadDataFromFile ask for a file, and true lets it report the outcome.
    connect(load, &QAction::triggered, this, [this] { LoadDataFromFile(QString(), true); });
    auto* csv = new QAction(tr("Save to csv file..."), this);
    csv->setObjectName(QStringLiteral("Action_SaveDataToCSVFile"));
    csv->setProperty("category", QStringLiteral("FileOperations"));
    connect(csv, &QAction::triggered, this, [this] { SaveDataToCSVFile(QString(), true); });

    // As the button's default action, the load action gives the button its text and enabled state,
    // so button and menu entry stay alike.
    ui.LoadFromFileGomb->setDefaultAction(load);
    if (auto* buttons = qobject_cast<QHBoxLayout*>(ButtonsPanelFrame()->layout()))
        buttons->insertWidget(0, ui.LoadFromFileGomb);

    QMenu* files = new QMenu(tr("File Operations"), ChartPopupMenu());
    files->setObjectName(QStringLiteral("FileOperations1"));
    files->addAction(load);
    files->addAction(csv);
    // On an empty menu value(0) gives null, and insertMenu then appends instead of inserting
    // before the first entry.
    ChartPopupMenu()->insertMenu(ChartPopupMenu()->actions().value(0), files);
}

// ---- store, level and the A/D series ----------------------------------------------------------------

void TListMapViewerForm::AfterEchoInfoStorageHolderChange()
{
    TBaseListMapWForm::AfterEchoInfoStorageHolderChange();
    // The base class can report a store change before the list exists. When the store is detached
    // the list gets null, so that it does not keep the old parameters.
    if (FEchoInfoParamLV)
        FEchoInfoParamLV->SetEchoInfoParamHolder(
            GetEchoInfoStorageHolder() ? GetEchoInfoStorageHolder()->GetEchoMapParamInfos() : nullptr);
}

void TListMapViewerForm::UserSecurityLevelChanged(uint8_t Level)
{
    TBaseListMapWForm::UserSecurityLevelChanged(Level);
    // Level 17 still leaves the raw A/D series off; level 18 is the first that turns them on.
    SetEnableShowADIncremensSerieses(Level > 17);
}

void TListMapViewerForm::SetEnableShowADIncremensSerieses(bool Value)
{
    // Leaving early matters beyond saving work: without it, each level change would reset which
    // series the user has switched on or off.
    if (Value == FEnableShowADIncremensSeries)
        return;
    // The flag has to be set before the next call, which reads it to decide between creating and
    // deleting the series.
    FEnableShowADIncremensSeries = Value;
    CreateExtraAxesAndSeries();
    DrawEchoData();
    const int converted[] = { Pos::EchoMapSeriesPos, Pos::EchoListTriangleSeriesPos, Pos::ThresholdSeriesPos };
    // Turning the raw series on hides the three converted ones. Turning it off brings them back
    // only if all three are hidden; if even one is showing, the present choice is kept.
    if (Value) {
        for (int position : converted)
            SetSeriesActive(position, false);
    } else if (!GetSeriesActive(converted[0]) && !GetSeriesActive(converted[1]) && !GetSeriesActive(converted[2])) {
        for (int position : converted)
            SetSeriesActive(position, true);
    }
    ChartModel().ArrangeExtraAxes(true);
}

// Brings the extra series in line with the flag: it deletes them when the flag is off and creates
// them when it is on. It can be called repeatedly.
void TListMapViewerForm::CreateExtraAxesAndSeries()
{
    // Without a view nothing is created, but nothing is deleted either; SetLoadedDevTypeID removes
    // the old series itself before it changes the type.
    if (EchoViewerViewOf(FLoadedDevDevTypeID) == TEchoViewerView::None)
        return;
    if (!FEnableShowADIncremensSeries) {
        DeleteDevTypeExtraSeries();
        return;
    }
    // The first series stands for the whole set. If it exists the set is complete, and a second
    // call must not add it again.
    if (ChartModel().IndexOfSeriesName(QStringLiteral("SeriesEchoMapADInkremens")) >= 0)
        return;
    // The axis comes first because the three series below are attached to it.
    TChartAxis* axis = AddExtraAxis(QStringLiteral("EchoMapADIncremensAxis"), tr("Amplitude [ADInc.]"), false, -55,
        clRed, false, 1, 4096, 0, false);
    const QString format = QStringLiteral("#.###");
    // The order of these three calls matters: drawing code reaches the series by position, through
    // ADEchoMapSeriesPos, ADThresholdSeriesPos and ADEchoListSeriesPos, and not by name.
    AddExtraLineSeries(
        QStringLiteral("SeriesEchoMapADInkremens"), tr("AD inc."), nullptr, format, 2, axis, true, 2, clRed);
    AddExtraLineSeries(QStringLiteral("SeriesThresholdADInkremens"), tr("Threshold (AD inc.)"), nullptr, format, 2,
        axis, true, 2, clAqua);
    AddExtraPointSeries(QStringLiteral("SeriesTriangeEchoListADInckremens"), tr("Echo list (AD inc.)"), nullptr, format,
        2, axis, true, 2, ChartModel().Series(Pos::EchoListTriangleSeriesPos)->Color);
    ChartModel().SetSeriesPointerVisible(ADThresholdSeriesPos, false);
}

void TListMapViewerForm::SetDistGainModeOn(bool Value)
{
    // While this is on, parameter 98 feeds the gains behind the microvolt curve, the echo peaks
    // and the threshold staircase. The A/D view uses no gain.
    FDistGainModeOn = Value;
    DrawEchoData();
}

void TListMapViewerForm::SetShowAdoJel(bool Value)
{
    FShowAdoJel = Value;
    DrawEchoData();
}

void TListMapViewerForm::SetNotShowAdoJelOffszetDist(double Value)
{
    // Added to the blocking distance to give the start of the microvolt curve: blocking 0.3 with
    // offset 0.05 drops samples nearer than 0.35. The raw A/D series still shows them.
    FNotShowAdoJelOffszetDist = Value;
    DrawEchoData();
}

void TListMapViewerForm::SetThresholdLineLogOrLinMode(bool Value)
{
    // The mode is one of the staircase's inputs, so the redraw finds the kept line out of date and
    // builds a new one.
    FThresholdLineLogOrLinMode = Value;
    DrawEchoData();
}

void TListMapViewerForm::DeleteDevTypeExtraSeries()
{
    DeleteExtraAxis(QStringLiteral("EchoMapADIncremensAxis"));
    for (const char* name :
        { "SeriesTriangeEchoListADInckremens", "SeriesThresholdADInkremens", "SeriesEchoMapADInkremens" })
        DeleteSeriesByName(QString::fromLatin1(name));
}

bool TListMapViewerForm::ADSeriesShown() const
{
    // The flag alone is not enough, since a device type without a view gets no extra series. The
    // position is compared too, because callers go on to use the series by that position.
    return FEnableShowADIncremensSeries
        && ChartModel().IndexOfSeriesName(QStringLiteral("SeriesEchoMapADInkremens")) == ADEchoMapSeriesPos;
}

void TListMapViewerForm::SetLoadedDevTypeID(int32_t Value)
{
    if (Value == FLoadedDevDevTypeID)
        return;
    // The old series go while the old type is still set. CreateExtraAxesAndSeries returns at once
    // for a type without a view and would leave them on the chart.
    DeleteDevTypeExtraSeries();
    FLoadedDevDevTypeID = Value;
    CreateExtraAxesAndSeries();
}

// Reads the device ids into the pending fields only. A header without the identify block is
// accepted and returns true.
bool TListMapViewerForm::ReadExtendedHeader(TXmlNode Node)
{
    const TXmlNode info = Node.Child(QStringLiteral("DeviceIdentifyInfo"));
    if (Node.IsNull() || info.IsNull())
        return true;
    bool result = true;
    // A missing element is no error and leaves its field empty. Text that is not a whole number
    // makes the result false, yet the other element is still read; " 12 " counts as 12 because of
    // the trimming.
    const auto read = [&result, &info](const char* Name, std::optional<int32_t>& Into) {
        const TXmlNode value = info.Child(QString::fromLatin1(Name));
        if (value.IsNull())
            return;
        bool ok = false;
        const int number = value.Text().trimmed().toInt(&ok);
        if (ok)
            Into = number;
        else
            result = false;
    };
    read("DevTypeID", FPendingDevTypeID);
    read("DevID", FPendingDevID);
    return result;
}

// ---- files ---------------------------------------------------------------------------------------------

int TListMapViewerForm::LoadDataFromFile(const QString& FileName, bool ShowMessages)
{
    TEchoInfoStorageHolder* store = FMyEchoInfoStorageHolder.get();
    if (!store)
        return ResultNoStorage;
    QString name = FileName;
    // Cancelling the file dialog leaves the name empty, and the load then ends without a message.
    if (name.isEmpty())
        name = UserDialogs()
                   .OpenFileName(tr("Load from file..."), tr("Device Echo map data file|*.dat"), QString())
                   .value_or(QString());
    if (name.isEmpty())
        return ResultNoFileName;
    // A failed load leaves its header's ids behind in these fields. They are cleared so that they
    // cannot be applied to the next file.
    FPendingDevTypeID.reset();
    FPendingDevID.reset();
    // While this is set, DrawEchoData and EchoInfoParamsChanged return at once, so nothing draws
    // from a store that is only partly filled.
    FLoading = true;
    const int32_t loaded = store->LoadFromFile(name, true);
    FLoading = false;
    // A checksum error counts as a failure even if items were read, and it takes precedence in the
    // return code.
    if (store->GetLastLoadedCRCIsError() || loaded <= 0) {
        if (ShowMessages)
            UserDialogs().MessageDlg(EchoRecordingLoadErrorText(*store), TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
        return store->GetLastLoadedCRCIsError() ? LoadCrcError : LoadFailed;
    }
    // The header's device type counts only for a file that loaded.
    if (FPendingDevTypeID)
        SetLoadedDevTypeID(*FPendingDevTypeID);
    if (FPendingDevID)
        FLoadedDevDevID = *FPendingDevID;
    // Drawing was held off during the load and SetLoadedDevTypeID does not draw, so the new data
    // appears only through this call.
    DrawEchoData();
    if (ShowMessages)
        UserDialogs().MessageDlg(tr("Load successful!"), TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
    return ResultOk;
}

int TListMapViewerForm::SaveDataToCSVFile(const QString& FileName, bool ShowMessages)
{
    TEchoInfoStorageHolder* store = FMyEchoInfoStorageHolder.get();
    if (!store)
        return ResultNoStorage;
    const TEchoMapItems* map = store->GetLFEchoMap();
    if (!map || map->Count() == 0) {
        if (ShowMessages)
            UserDialogs().MessageDlg(tr("You must read the data file to save the data!\r\nPlease read the data file "
                                        "again and press the save button again!"),
                TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return SaveNoEchoMap;
    }
    QString name = FileName;
    // Runs again only after Cancel at the overwrite question, which clears the name and so opens
    // the file dialog once more. Cancelling that dialog ends the save.
    for (;;) {
        if (name.isEmpty()) {
            const std::optional<QString> chosen = UserDialogs().SaveFileName(
                tr("Save to csv file..."), tr("Device Echo map data file csv|*.csv"), QString());
            if (chosen && !chosen->isEmpty()) {
                // A chosen name always ends in .csv: "a.b.txt" becomes "a.b.csv", as only the last
                // suffix is replaced. A name passed in by the caller is used as it stands.
                const QFileInfo info(*chosen);
                name = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".csv");
            }
        }
        if (name.isEmpty())
            return ResultNoFileName;
        // Checked on the final name, since changing the suffix can lead to a different file from
        // the one picked in the dialog.
        const bool exists = QFileInfo::exists(name);
        TModalResult answer = TModalResult::mrYes;
        // With messages off nobody can be asked, so an existing file is kept and
        // SaveNotOverwritten is returned.
        if (exists)
            answer = ShowMessages ? UserDialogs().MessageDlg(tr("The specified file already exists!\r\nOverwrite?"),
                         TMsgDlgType::mtConfirmation, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel })
                                  : TModalResult::mrNo;
        if (answer == TModalResult::mrNo)
            return SaveNotOverwritten;
        if (answer == TModalResult::mrCancel) {
            name.clear();
            continue;
        }
        // exists can be true here only after the user has answered Yes, so it also serves as leave
        // to overwrite.
        if (store->SaveToCSVFile(name, exists) <= 0)
            return SaveWriterFailed;
        if (ShowMessages)
            UserDialogs().MessageDlg(tr("Save successful!"), TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
        return ResultOk;
    }
}

// ---- keys ----------------------------------------------------------------------------------------------

bool TListMapViewerForm::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    if (TBaseListMapWForm::FormKeyDown(Key, Shift))
        return true;
    // The mask requires Ctrl and Shift and rules out Alt, while other modifiers, such as the
    // keypad flag, do not matter.
    if (Key == Qt::Key_F10
        && (Shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))
            == (Qt::ControlModifier | Qt::ShiftModifier)) {
        ServiceUnlock();
        return true;
    }
    return false;
}

void TListMapViewerForm::ServiceUnlock()
{
    std::optional<uint8_t> level;
    // A caller can set UnlockDialog to supply the level in place of the modal dialog; an empty
    // result means the same as a cancelled dialog.
    if (UnlockDialog) {
        level = UnlockDialog();
    } else {
        TUserSecurityLevelUnlockForm dialog(this, LoadUserLevelUnlockDigests(ProgramIniFileName()));
        dialog.FSuperUserPossible = true;
        dialog.FCalUserPossible = false;
        dialog.FServiceUserPossible = true;
        if (dialog.exec() == QDialog::Accepted)
            level = dialog.GetUserSecurityLevel();
    }
    // Tests whether there is a level, not its value: level 0 is applied, while a cancelled dialog
    // leaves the current level alone.
    if (level)
        SetUserSecurityLevel(*level);
}

// ---- drawing ---------------------------------------------------------------------------------------------

void TListMapViewerForm::DrawEchoData()
{
    if (FLoading || !GetEchoInfoStorageHolder())
        return;
    switch (EchoViewerViewOf(FLoadedDevDevTypeID)) {
    case TEchoViewerView::Microvolt:
        DrawMicrovoltView();
        break;
    case TEchoViewerView::AD:
        DrawADView();
        break;
    case TEchoViewerView::None:
        break;
    }
}

// Redraws only what is drawn from the parameters: the distance marks and, in the microvolt view,
// the threshold staircase. The curve and the echo triangles stay as they are.
void TListMapViewerForm::EchoInfoParamsChanged()
{
    if (FLoading || !GetEchoInfoStorageHolder())
        return;
    switch (EchoViewerViewOf(FLoadedDevDevTypeID)) {
    case TEchoViewerView::Microvolt:
        DrawMicrovoltInfoParams();
        break;
    case TEchoViewerView::AD:
        DrawADInfoParams();
        break;
    case TEchoViewerView::None:
        break;
    }
}

// The common start of both views: empties the echo map series and sets units and axis step. The
// triangles and the thresholds are cleared later by the code that fills them.
TListMapViewerForm::TCurveDraw TListMapViewerForm::BeginCurveDraw(const QString& AmplitudeUnit)
{
    TBaseListMapChartModel& chart = ChartModel();
    TChartModel& model = chart.Chart();
    const TEchoMapItems* map = GetEchoInfoStorageHolder()->GetLFEchoMap();
    chart.ClearSeries(Pos::EchoMapSeriesPos);
    if (ADSeriesShown()) {
        chart.ClearSeries(ADEchoMapSeriesPos);
        chart.ClearSeries(ADEchoListSeriesPos);
    }
    const uint8_t unitCode = map ? map->GetDistUnitCode() : 0;
    if (map)
        chart.SetAxisTitleUnit(map->GetDistUnitStr(), &model.BottomAxis);
    chart.SetSeriesUnit(AmplitudeUnit, Pos::EchoListTriangleSeriesPos, true);
    chart.SetSeriesUnit(AmplitudeUnit, Pos::EchoMapSeriesPos, true);
    // Code 49 is millimetres, where whole steps are enough; with other units the axis can step by
    // a thousandth.
    model.BottomAxis.Increment = unitCode == 49 ? 1 : 0.001;
    return { map, unitCode, ADSeriesShown() };
}

void TListMapViewerForm::DrawMicrovoltView()
{
    const auto [map, unitCode, shown] = BeginCurveDraw(QStringLiteral("uV"));
    TEchoInfoStorageHolder& store = *GetEchoInfoStorageHolder();
    TBaseListMapChartModel& chart = ChartModel();
    TChartModel& model = chart.Chart();

    // Must come before MicrovoltCurve and the staircase, which work on the samples kept here and
    // do not look at the map.
    const TSamples& samples = ReadSamples(map);
    const std::optional<double> p98 = FDistGainModeOn ? viewerParamByNumber(store, 98) : std::nullopt;
    const TEchoMapInfoParamItem* blocking = viewerUsedParam(store, TEchoMapInfoParameters::BlockingValue1Index);
    // The start of the visible curve. Without a blocking value in use no start is passed on, and
    // MicrovoltCurve then gives an empty line.
    const double from = blocking ? blocking->GetValueInFloat() + FNotShowAdoJelOffszetDist : 0;
    // The raw series takes every sample, including those before the curve's start. Its label
    // carries the unrounded position to three decimals and the sample index.
    if (TChartSeries* raw = shown ? chart.Series(ADEchoMapSeriesPos) : nullptr) {
        for (size_t i = 0; i < samples.AD.size(); ++i) {
            const double x = samples.Distances[i];
            raw->AddXY(EchoViewerRoundDistance(x, unitCode), samples.AD[i],
                QStringLiteral("%1, %2").arg(ScreenFixed(x, 3)).arg(i), clNone);
        }
    }
    chart.Series(Pos::EchoMapSeriesPos)
        ->SetPoints(
            MicrovoltCurve({ unitCode, blocking ? std::optional<double>(from) : std::nullopt, p98, FUVoltDiv_Value }));

    // The peak of each echo: its sample, microvolt value and distance.
    TEchoListItems* list = store.GetEchoList();
    double oneSample = 0;
    // The peak search needs the sample spacing in the echo list's own unit. If the conversion
    // fails the search is skipped, and the echoes keep the values they had.
    if (map && list->Count() > 0
        && FValueUnitConverter->ConvertValueByUnitCode(map->GetOneSampleDistanceValue(),
            map->GetOneSampleDistanceValueUnitCode(), list->GetDistUnitCode(), oneSample, -1)) {
        for (int j = 0; j < list->Count(); ++j) {
            TEchoListItem* echo = list->GetItem(j);
            const std::optional<int> peak = EchoViewerFindPeakSample(samples.AD, echo->GetDistValue(), oneSample);
            if (!peak)
                continue;
            const uint16_t ad = samples.AD[static_cast<size_t>(*peak)];
            const uint16_t gain = EchoViewerDistanceGain(*peak, p98);
            // The results are stored in the echo items themselves. DrawEchoListTriangles reads the
            // microvolt and A/D values from there, so this loop has to run before it.
            echo->SetExtraValue(EchoViewerMicrovolt(ad, gain, samples.Smallest, FUVoltDiv_Value));
            echo->SetExtraValue2(samples.Distances[static_cast<size_t>(*peak)]);
            echo->SetAmplADValue(ad);
        }
    }
    DrawEchoListTriangles(false);
    DrawNoiseBand();
    // Takes its limits from the points now in the curve and triangle series, so both must be
    // filled by this point.
    SetDistanceRange(false);
    // Comes after the curve because the staircase takes the number of curve points as an input.
    DrawMicrovoltInfoParams();
    model.Changed();
}

// Fills the triangle series and, when shown, its raw counterpart from the echo list. In the
// microvolt view the heights are the values DrawMicrovoltView stored in the items.
void TListMapViewerForm::DrawEchoListTriangles(bool ADView)
{
    TEchoInfoStorageHolder& store = *GetEchoInfoStorageHolder();
    TBaseListMapChartModel& chart = ChartModel();
    const bool shown = ADSeriesShown();
    chart.ClearSeries(Pos::EchoListTriangleSeriesPos);
    if (shown)
        chart.ClearSeries(ADEchoListSeriesPos);
    const TColor selectedColour = chart.Series(Pos::SelectedEchoListBarSeriesPos)->Color;
    const TEchoListItems* list = store.GetEchoList();
    for (int j = 0; j < list->Count(); ++j) {
        const TEchoListItem* echo = list->GetItem(j);
        const bool millimetres = echo->GetDistUnitCode() == 49;
        // Millimetres are shown without decimals and other units with three; code 49 marks
        // millimetres here as well.
        const QString distance = ScreenFixed(echo->GetDistValue(), millimetres ? 0 : 3);
        QString label = QStringLiteral("%1 %2\n%3 %4")
                            .arg(distance, echo->GetDistUnitStr())
                            .arg(ScreenFixed(echo->GetAmplValue(), 2), echo->GetAmplUnitStr());
        TColor colour = clNone;
        if (echo->IsSelectedPeak()) {
            label += QStringLiteral("\n") + tr("Selected peak");
            // The measured distance is added in brackets only in the microvolt view, and only
            // while the store holds a valid one.
            if (!ADView && store.GetMDistValueValid())
                label += QStringLiteral("\n(%1 %2)")
                             .arg(ScreenFixed(store.GetMDistValue(), store.GetMDistValueUnitCode() == 49 ? 0 : 3),
                                 store.GetMDistValueUnitStr());
            colour = selectedColour;
        }
        const double x = EchoViewerRoundDistance(echo->GetDistValue(), echo->GetDistUnitCode());
        const double y = ADView ? double(echo->GetAmplADValue()) : echo->GetExtraValue();
        chart.AddSeriesXY(Pos::EchoListTriangleSeriesPos, label, colour, x, y);
        if (shown) {
            const double other = ADView ? echo->GetAmplValue() : double(echo->GetAmplADValue());
            chart.AddSeriesXY(ADEchoListSeriesPos, label, colour, x, other);
        }
    }
}

void TListMapViewerForm::SetDistanceRange(bool ADView)
{
    TBaseListMapChartModel& chart = ChartModel();
    const TChartSeries* line = chart.Series(Pos::EchoMapSeriesPos);
    const TChartSeries* peaks = chart.Series(Pos::EchoListTriangleSeriesPos);
    // Left empty when the curve has no points, since an empty series has no least or greatest
    // distance to offer.
    std::optional<std::pair<double, double>> samples;
    if (line->Count() > 0)
        samples = std::pair(line->MinX(), line->MaxX());
    // Only the farthest peak is passed on; the near end of the range is not taken from the echoes
    // here.
    const std::optional<double> echoes = peaks->Count() > 0 ? std::optional<double>(peaks->MaxX()) : std::nullopt;
    const auto [low, high] = EchoViewerDistanceRange(samples, echoes, ADView);
    TChartModel& model = chart.Chart();
    // The mark axes under the plot follow the bottom axis by themselves.
    model.BottomAxis.Automatic = model.BottomAxis.AutoMinimum = model.BottomAxis.AutoMaximum = false;
    model.BottomAxis.SetMinMax(low, high);
    model.Changed();
}

void TListMapViewerForm::ClearDistanceMarks()
{
    // Both axes must exist. The two callers check this before they clear the marks.
    ChartModel().Bottom2Axis()->Marks.clear();
    ChartModel().Bottom3Axis()->Marks.clear();
}

void TListMapViewerForm::AddDistanceMark(TChartAxis* Axis, double Value, const QString& Text)
{
    if (Axis)
        Axis->Marks.push_back({ Value, Text });
}

void TListMapViewerForm::DrawMicrovoltInfoParams()
{
    TBaseListMapChartModel& chart = ChartModel();
    TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    if (!store || !chart.Bottom2Axis() || !chart.Bottom3Axis())
        return;
    ClearDistanceMarks();
    if (const TEchoMapInfoParamItem* max = viewerUsedParam(*store, TEchoMapInfoParameters::MaxDistanceIndex))
        AddDistanceMark(
            chart.Bottom2Axis(), max->GetValueInFloat(), viewerParamLabel(tr("Max. Distance (P%1=%2%3)"), *max));
    const TEchoMapInfoParamItem* blocking = viewerUsedParam(*store, TEchoMapInfoParameters::BlockingValue1Index);
    if (blocking)
        AddDistanceMark(chart.Bottom2Axis(), blocking->GetValueInFloat(),
            viewerParamLabel(tr("Dead zone\n(Min. Distance, P%1=%2%3)"), *blocking));
    chart.Bottom3Axis()->Visible = false;

    // The threshold staircase; none unless every value it needs is usable.
    chart.ClearSeries(Pos::ThresholdSeriesPos);
    const bool shown = ADSeriesShown();
    if (shown)
        chart.ClearSeries(ADThresholdSeriesPos);
    // The label is hidden and the series above are emptied before the parameters are checked, so
    // that the early returns below leave no old staircase or proximity message on show.
    SetInfoLabelVisible(false);
    SetInfoLabelText(QString());
    const TEchoMapInfoParamItem* threshold = viewerUsedParam(*store, TEchoMapInfoParameters::TresholdValueIndex);
    const std::optional<double> p67 = viewerParamByNumber(*store, 67);
    const std::optional<double> p68 = viewerParamByNumber(*store, 68);
    // Parameter 82 has to be present but need not be in use. When it is switched off the staircase
    // is worked out without its value, whereas a missing item means no staircase.
    const TEchoMapInfoParamItem* p82 = store->GetEchoInfoParameters()->FindItemByParamNumberID(82);
    if (!threshold || !p67 || !p68 || !p82)
        return;
    const std::optional<TEchoViewerStaircase> stairs = EchoViewerStaircaseOf(threshold->GetValueInFloat(), *p67, *p68,
        p82->GetUsedOn() ? std::optional<double>(p82->GetValueInFloat()) : std::nullopt);
    if (!stairs)
        return;
    if (stairs->Proximity) {
        SetInfoLabelText(tr("Proximity measurement is active."));
        SetInfoLabelVisible(true);
    }
    // If there is no such item the start distance is 0.
    const TEchoMapInfoParamItem* start = store->GetEchoMapParamInfos()->GetBlockingValueP75();
    // The result is a reference to the kept staircase, so that the raw line added below is kept
    // with it. The curve's point count is an input, hence the echo map series must already be set.
    TStaircase& line = StaircaseLine({ *stairs, start ? start->GetValueInFloat() : 0,
        chart.Series(Pos::EchoMapSeriesPos)->Count(), FThresholdLineLogOrLinMode, FUVoltDiv_Value,
        FDistGainModeOn ? viewerParamByNumber(*store, 98) : std::nullopt });
    chart.Series(Pos::ThresholdSeriesPos)->SetPoints(line.Line);
    if (shown) {
        // Built only once the raw series are shown. It has the same distances as the main line and
        // differs only in its levels.
        if (!line.AD)
            line.AD = std::make_shared<const TChartPoints>(TChartPoints { line.Line->X, line.ADLevels });
        chart.Series(ADThresholdSeriesPos)->SetPoints(line.AD);
    }
    chart.Chart().Changed();
}

// Copies the map's samples into flat arrays, and does so again only when the data generation
// changes. A null map counts as generation 0 with no samples.
const TListMapViewerForm::TSamples& TListMapViewerForm::ReadSamples(const TEchoMapItems* Map)
{
    const uint64_t generation = Map ? Map->GetDataGeneration() : 0;
    if (generation == FSamples.Generation)
        return FSamples;
    const int count = Map ? Map->Count() : 0;
    FSamples.Generation = generation;
    FSamples.AD.resize(static_cast<size_t>(count));
    FSamples.Distances.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const TEchoMapItem& sample = Map->Point(i);
        FSamples.AD[static_cast<size_t>(i)] = sample.GetADValue();
        FSamples.Distances[static_cast<size_t>(i)] = sample.GetDistValue();
    }
    // The smallest A/D value goes into each microvolt conversion. With no samples it is 0, as
    // there is no element to read.
    FSamples.Smallest = FSamples.AD.empty() ? 0 : *std::min_element(FSamples.AD.begin(), FSamples.AD.end());
    return FSamples;
}

const std::vector<uint16_t>& TListMapViewerForm::DistanceGains(std::optional<double> P98)
{
    const size_t count = FSamples.AD.size();
    // The gains depend only on parameter 98 and the number of samples, not on the sample values,
    // so another recording of equal length can reuse them.
    if (!FGains || FGains->P98 != P98 || FGains->Count != count)
        FGains = TGains { P98, count, EchoViewerDistanceGains(static_cast<int>(count), P98) };
    return FGains->Values;
}

std::shared_ptr<const TChartPoints> TListMapViewerForm::MicrovoltCurve(const TCurveInputs& Inputs)
{
    // Inputs and generation must both match: the generation covers new samples, the inputs cover
    // changed parameters or settings.
    if (FCurve && FCurve->Inputs == Inputs && FCurve->Generation == FSamples.Generation)
        return FCurve->Line;
    // A rebuild fills a new object and leaves the old one untouched, so a series that still holds
    // the earlier line is not changed under it.
    auto line = std::make_shared<TChartPoints>();
    if (Inputs.From) {
        const std::vector<uint16_t>& ad = FSamples.AD;
        const std::vector<double>& distances = FSamples.Distances;
        const std::vector<uint16_t>& gains = DistanceGains(Inputs.P98);
        line->X.reserve(ad.size());
        line->Y.reserve(ad.size());
        for (size_t i = 0; i < ad.size(); ++i) {
            const double x = distances[i];
            // The unrounded distance is compared: with a start of 0.35, a sample at 0.349 is
            // dropped and one at 0.35 is kept.
            if (x < *Inputs.From)
                continue;
            // Gains are indexed by sample, not by plotted point, so skipped samples do not shift
            // them.
            const uint16_t gain = i < gains.size() ? gains[i] : 0;
            line->X.push_back(EchoViewerRoundDistance(x, Inputs.UnitCode));
            line->Y.push_back(EchoViewerMicrovolt(ad[i], gain, FSamples.Smallest, Inputs.Divider));
        }
    }
    FCurve = TCurve { Inputs, FSamples.Generation, line };
    return line;
}

TListMapViewerForm::TStaircase& TListMapViewerForm::StaircaseLine(const TStaircaseInputs& Inputs)
{
    if (FStaircase && FStaircase->Inputs == Inputs && FStaircase->Generation == FSamples.Generation)
        return *FStaircase;
    const std::vector<double>& distances = FSamples.Distances;
    TEchoViewerStaircaseLine line = EchoViewerStaircaseLineOf(distances, DistanceGains(Inputs.P98), Inputs.Stairs,
        Inputs.StartDistance, Inputs.CurvePoints, Inputs.LineMode, Inputs.Divider);
    // The raw levels are kept as plain numbers and the last field stays null;
    // DrawMicrovoltInfoParams makes a line from them when it needs one.
    FStaircase = TStaircase { Inputs, FSamples.Generation,
        std::make_shared<const TChartPoints>(TChartPoints { std::move(line.X), std::move(line.Y) }), std::move(line.AD),
        nullptr };
    return *FStaircase;
}

TListMapViewerForm::TADCurve& TListMapViewerForm::ADCurve(uint8_t UnitCode, int32_t Zero)
{
    if (FADCurve && FADCurve->UnitCode == UnitCode && FADCurve->Zero == Zero
        && FADCurve->Generation == FSamples.Generation)
        return *FADCurve;
    auto line = std::make_shared<TChartPoints>();
    const std::vector<uint16_t>& ad = FSamples.AD;
    // Samples after the one at zero distance; an index before the first sample takes them all.
    const size_t first = static_cast<size_t>(std::clamp<int64_t>(int64_t(Zero) + 1, 0, int64_t(ad.size())));
    line->X.reserve(ad.size() - first);
    line->Y.reserve(ad.size() - first);
    for (size_t i = first; i < ad.size(); ++i) {
        line->X.push_back(EchoViewerRoundDistance(FSamples.Distances[i], UnitCode));
        line->Y.push_back(ad[i]);
    }
    // The whole-range line starts as null, so it never outlives the samples and unit code it was
    // built from.
    FADCurve = TADCurve { UnitCode, Zero, FSamples.Generation, line, nullptr };
    return *FADCurve;
}

void TListMapViewerForm::DrawADView()
{
    const auto [map, unitCode, shown] = BeginCurveDraw(QStringLiteral("ADInc."));
    TBaseListMapChartModel& chart = ChartModel();
    // Brings the kept samples up to date; ADCurve and the whole-range line below read only those.
    ReadSamples(map);
    TADCurve& curve = ADCurve(unitCode, map ? map->GetIndexOfSampleAtZeroDistance() : 0);
    chart.Series(Pos::EchoMapSeriesPos)->SetPoints(curve.Line);
    if (shown) {
        // The raw series also shows the samples up to the zero distance, which the main curve
        // leaves out. This line is built on first need and kept with the curve through the
        // reference.
        if (!curve.All) {
            auto all = std::make_shared<TChartPoints>();
            all->X.reserve(FSamples.AD.size());
            for (double x : FSamples.Distances)
                all->X.push_back(EchoViewerRoundDistance(x, unitCode));
            all->Y.assign(FSamples.AD.begin(), FSamples.AD.end());
            curve.All = std::move(all);
        }
        chart.Series(ADEchoMapSeriesPos)->SetPoints(curve.All);
    }

    // In this view the thresholds are points from the store's threshold map, not a staircase
    // worked out from parameters.
    chart.ClearSeries(Pos::ThresholdSeriesPos);
    if (shown)
        chart.ClearSeries(ADThresholdSeriesPos);
    const TThresholdMapItems* thresholds = GetEchoInfoStorageHolder()->GetThresholdMap();
    // A null map simply means no passes through the loop, so the threshold series stay empty.
    for (int i = 0; thresholds && i < thresholds->Count(); ++i) {
        const TThresholdMapItem* item = thresholds->GetItem(i);
        if (!item->GetVisible())
            continue;
        const bool millimetres = item->GetDistUnitCode() == 49;
        const QString label = QStringLiteral("%1 %2\n%3 %4")
                                  .arg(ScreenFixed(item->GetDistValue(), millimetres ? 0 : 3), item->GetDistUnitStr())
                                  .arg(ScreenFixed(item->GetAmplValue(), 2), item->GetAmplUnitStr());
        // Both series get the same label and distance; the main one takes the amplitude value and
        // the raw one the A/D value.
        chart.AddSeriesXY(Pos::ThresholdSeriesPos, label, clNone, item->GetDistValue(), item->GetAmplValue());
        if (shown)
            chart.AddSeriesXY(ADThresholdSeriesPos, label, clNone, item->GetDistValue(), item->GetADValue());
    }
    DrawEchoListTriangles(true);
    DrawNoiseBand();
    // Needs the curve and the triangles in place, as its limits come from their points.
    SetDistanceRange(true);
    DrawADInfoParams();
    chart.Chart().Changed();
}

// Renews only the marks. The threshold points do not depend on these parameters and are left to
// DrawADView.
void TListMapViewerForm::DrawADInfoParams()
{
    TBaseListMapChartModel& chart = ChartModel();
    TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    if (!store || !chart.Bottom2Axis() || !chart.Bottom3Axis())
        return;
    ClearDistanceMarks();
    // The same parameter marks the maximum distance in the microvolt view; here it is labelled as
    // the zero-level distance.
    if (const TEchoMapInfoParamItem* max = viewerUsedParam(*store, TEchoMapInfoParameters::MaxDistanceIndex))
        AddDistanceMark(
            chart.Bottom2Axis(), max->GetValueInFloat(), viewerParamLabel(tr("Zero-level Distance (P%1=%2%3)"), *max));
    if (const TEchoMapInfoParamItem* blocking = viewerUsedParam(*store, TEchoMapInfoParameters::BlockingValue1Index))
        AddDistanceMark(chart.Bottom2Axis(), blocking->GetValueInFloat(),
            viewerParamLabel(tr("Dead zone\n(Min. Distance, P%1=%2%3)"), *blocking));
    chart.Bottom3Axis()->Visible = false;
    chart.Chart().Changed();
}
