#include "echowindows/TK700EchoListMapWForm.h"

#include "devicewindows/TLevraChart.h"
#include "echo/TBaseThresholdCurveDescriptorSettings.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoListItems.h"
#include "echo/TEchoMapInfoParameters.h"
#include "echo/TEchoMapItems.h"
#include "echo/TTHSettingsType.h"
#include "echo/TThresholdMapItem.h"
#include "echo/TThresholdMapItems.h"
#include "echo/TThresholdMapItemsEventLinks.h"
#include "echo/TThresholdSettingsItem.h"
#include "echowindows/EchoWindowSizing.h"
#include "echowindows/TEchoInfoParamListView.h"
#include "echowindows/TThresholdSettingsItemEditFrame.h"
#include "echowindows/TThresholdSettingsListView.h"
#include "echowindows/rules/EchoViewerRules.h"
#include "echowindows/rules/K700EchoDiagramRules.h"

#include "ui_TK700EchoListMapWForm.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

using Pos = TBaseListMapChartModel;

// Chart labels break their lines with "\n"; the rules' texts use the program's "\r".
QString k700ChartText(QString Text)
{
    return Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Moves Content into Panel, filling it.
void k700FillPanel(QFrame* Panel, QWidget* Content)
{
    auto* layout = new QVBoxLayout(Panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Content);
}

} // namespace

TK700EchoListMapWForm::TK700EchoListMapWForm(QWidget* Parent)
    : TBaseListMapWForm(Parent, false)
    , FUi(std::make_unique<Ui::TK700EchoListMapWForm>())
    , FThresholdMapItemsEventLinks(std::make_unique<TThresholdMapItemsEventLinks>(nullptr))
{
    setObjectName(QStringLiteral("K700EchoListMapWForm"));
    SetupChart();
    FinishConstruction();
    setWindowTitle(tr("Echo Diagram"));
    BuildPanels();
    BuildThresholdActions();
    BuildMenus();
    BindEditorButtons();
    SetupLists();

    SetPossibleUseRightPanel(false);
    SetPossibleUseLeftPanel(true);
    SetPossibleUseTopCPanel(false);
    SetShowNoiseSeries(false);
    ShowLeftPanel(true);
    ShowButtonsPanel(true);

    SetEnabledSelfFileSaveLoadMethods(false);
    SetEnabledSelfFileSave(true);
    SetVisibleSelfFileSave(true);
    SetEnabledSeflFileLoad(true);
    SetVisibleSelfFileLoad(false);
    CheckUserSecurityOn = true;

    RedrawEchoData();
    SetShowTransmitSignal(true);
    SetTransmitSignalOffsetDistance(0);
    SetThresholdLineLogMode(true);
    SetLeftManginInPixel(30);

    FClickSelectedThresholdPointIndex = -1;
    FClickEditColor = clRed;
    SetEditEnabled(true);

    // The map reports a finished rebuild by clearing its refresh flag.
    FThresholdMapItemsEventLinks->SetOnClearRefreshFlag([this](TObject*) { ThresholdMapRebuilt(); });

    // Without a host frame "File Operations" stays hidden while the window's own methods are off.
    SetEchoListMapSaveLoadSettingsIntf(dynamic_cast<IEchoListMapSaveLoadSettingsIntf*>(Parent));
    SetEnableShowADIncremensSerieses(false);
    SetClickEditOn(false);
    // Wide enough for the lists beside the chart and the point editor above it, where the screen allows.
    ResizeEchoWindowToStartSize(this, QSize(1180, 720));
    GiveListsTheirWidth();
}

void TK700EchoListMapWForm::showEvent(QShowEvent* Event)
{
    TBaseListMapWForm::showEvent(Event);
    // The splitter places its panels when the window is first laid out; later shows keep the user's width.
    if (!FListsPlaced) {
        FListsPlaced = true;
        FListsWidth = 0;
        GiveListsTheirWidth();
    }
}

void TK700EchoListMapWForm::resizeEvent(QResizeEvent* Event)
{
    TBaseListMapWForm::resizeEvent(Event);
    if (FListsCutShort) {
        FListsWidth = 0;
        GiveListsTheirWidth();
    }
}

void TK700EchoListMapWForm::GiveListsTheirWidth()
{
    // The lists' columns follow their texts; the panel grows to show them whole and the chart gives way,
    // down to the least it needs. A width the user dragged the panel to stands until the lists need more
    // than they did.
    auto* splitter = findChild<QSplitter*>(QStringLiteral("BalSplitter"));
    QWidget* panel = LeftPanelFrame();
    if (!splitter || !panel->isVisibleTo(this))
        return;
    const int needed = panel->sizeHint().width();
    if (needed <= FListsWidth)
        return;
    FListsWidth = needed;
    if (layout())
        layout()->activate();
    QList<int> sizes = splitter->sizes();
    const int at = splitter->indexOf(panel);
    const int chart = splitter->indexOf(splitter->widget(1));
    const int wanted = needed - sizes.value(at);
    FListsCutShort = false;
    if (wanted <= 0 || at < 0 || chart < 0)
        return;
    const int spare = sizes.value(chart) - splitter->widget(1)->minimumSizeHint().width();
    const int taken = std::min(wanted, std::max(0, spare));
    FListsCutShort = taken < wanted;
    sizes[at] += taken;
    sizes[chart] -= taken;
    splitter->setSizes(sizes);
}

TK700EchoListMapWForm::~TK700EchoListMapWForm()
{
    SetEchoListMapSaveLoadSettingsIntf(nullptr);
    // The threshold-map link goes before the event links are freed; the base cannot reach this
    // window's part any more when it lets go of the store.
    SetEchoInfoStorageHolder(nullptr);
    FUi->ThresholdSettingsItemEditFrm->SetEchoInfoStorageHolder(nullptr);
}

void TK700EchoListMapWForm::SetupChart()
{
    TChartModel& chart = Chart()->Model();
    chart.LeftAxis.Title = tr("Amplitude [mV]");
    chart.LeftAxis.Increment = 5;
    chart.LeftAxis.MinorTickCount = 4;
    chart.LeftAxis.RoundMaximum = true;
    chart.BottomAxis.LabelFormat = QStringLiteral("0.###");
    chart.BottomAxis.RoundMinimum = chart.BottomAxis.RoundMaximum = true;
    TChartSeries* bars = ChartModel().Series(Pos::EchoListBarSeriesPos);
    bars->Active = false;
    bars->ShowInLegend = false;
    bars->ShowInEditor = false;
    ChartModel().Series(Pos::ThresholdSeriesPos)->Active = true;
    TChartSeries* triangles = ChartModel().Series(Pos::EchoListTriangleSeriesPos);
    triangles->Active = true;
    triangles->VertAxis = nullptr;
    triangles->OnRightAxis = false;
    triangles->MarksVisible = true;
    chart.StructureChanged();
    chart.Changed();
}

void TK700EchoListMapWForm::BuildPanels()
{
    // The form holds the panels' contents; each moves into its panel of the window.
    QWidget holder;
    FUi->setupUi(&holder);
    // All three lists share the left panel: beside the point editor and the buttons the window has room
    // for one column of lists at their full width, not for two.
    k700FillPanel(LeftPanelFrame(), FUi->LeftPanelContent);
    LeftPanelFrame()->setMinimumWidth(190);
    QFrame* top = TopCPanelFrame();
    k700FillPanel(top, FUi->ThresholdSettingsItemEditFrm);
    // The top panel is never lower than the point editor's taller state (the prompt or a point's fields), so
    // grabbing a point never moves the chart under the mouse; the user may drag it taller.
    TThresholdSettingsItemEditFrame* editor = FUi->ThresholdSettingsItemEditFrm;
    const auto hintHeight = [editor](const char* Name) {
        const auto* part = editor->findChild<QWidget*>(QString::fromLatin1(Name));
        return part ? part->sizeHint().height() : 0;
    };
    const int item = hintHeight("TopPanel1") + hintHeight("TopPanel2")
        + (editor->GetEditAllFieldsEnabled() ? hintHeight("TopPanel3") : 0);
    top->setMinimumHeight(std::max(hintHeight("TopTopPanel"), item) + 2 * top->frameWidth());
    auto* buttons = qobject_cast<QHBoxLayout*>(ButtonsPanelFrame()->layout());
    buttons->insertWidget(buttons->count() - 1, FUi->ThresholdEditEnabledGomb);
    connect(FUi->ThresholdEditEnabledGomb, &QToolButton::clicked, this, [this](bool Down) { SetClickEditOn(Down); });
}

TCustomBaseThresholdSettingsListView* TK700EchoListMapWForm::MainThresholdSettingsLV() const
{
    return FUi->MainThresholdSettingsLV;
}

TCustomBaseThresholdSettingsListView* TK700EchoListMapWForm::MaskThresholdSettingsLV() const
{
    return FUi->MaskThresholdSettingsLV;
}

TEchoInfoParamListView* TK700EchoListMapWForm::EchoInfoParamLV() const
{
    return FUi->EchoInfoParamLV;
}

TThresholdSettingsItemEditFrame* TK700EchoListMapWForm::ThresholdSettingsItemEditFrm() const
{
    return FUi->ThresholdSettingsItemEditFrm;
}

void TK700EchoListMapWForm::SetupLists()
{
    using S = TShowColumnsSetting;
    const auto thresholdList = [this](TCustomBaseThresholdSettingsListView* List, TShowColumnsSettings Columns) {
        List->SetShowColumnsSettings(Columns);
        List->CreateDefaultColumns();
        List->SetGridLines(true);
        List->SetEditModeOnAccessSettings({ TEditModeOnAccessSetting::emas_EditItem });
        List->GetValueValidVisibilitySettings()->SetShowNotValidValue(false);
        List->GetValueValidVisibilitySettings()->SetNotValidValueReplacmentText(QStringLiteral("-"));
        List->SetEnabledValueStr(QStringLiteral("true"));
        List->SetDisabledValueStr(QStringLiteral("false"));
        List->SetOnlineValueEditModeOn(true);
        List->OnUserEditItem = [this](TObject*, TThresholdSettingsItem* Item, bool& Success, TShowColumnsSettings) {
            EditItemFromList(Item, Success);
        };
    };
    thresholdList(FUi->MainThresholdSettingsLV, { S::SColSet_ADCValue, S::SColSet_Distance });
    thresholdList(FUi->MaskThresholdSettingsLV,
        { S::SColSet_ADCValue, S::SColSet_Distance, S::SColSet_DistanceWidthIfTypeIsMaskThItem });
    TEchoInfoParamListView* params = FUi->EchoInfoParamLV;
    params->SetDecimalNum(6);
    params->ValueValidVisibilitySettings()->SetShowNotValidValue(false);
    params->ValueValidVisibilitySettings()->SetNotValidValueReplacmentText(QStringLiteral("-"));
    params->SetEditModeOnAccessSettings(
        { TEditModeOnAccessSetting::emas_EditItem, TEditModeOnAccessSetting::emas_SelectAll,
            TEditModeOnAccessSetting::emas_DeSelectAll, TEditModeOnAccessSetting::emas_SelectInvert });
    params->SetCheckUserSecurityLevel(true);
    for (TMyCustomListViewV2* list : std::initializer_list<TMyCustomListViewV2*> {
             FUi->MainThresholdSettingsLV, FUi->MaskThresholdSettingsLV, FUi->EchoInfoParamLV }) {
        list->SetFitColumnsToContents(true);
        // The panel asks for every column (GiveListsTheirWidth); in a smaller window the lists scroll.
        list->SetMinimumFollowsColumns(false);
        connect(list, &TMyCustomListViewV2::ColumnsFitted, this, &TK700EchoListMapWForm::GiveListsTheirWidth);
    }
}

// Store -------------------------------------------------------------------------------------------------------

void TK700EchoListMapWForm::BeforeEchoInfoStorageHolderChange()
{
    // A store that was freed took its map and the link's registration with it.
    if (FLinkedStore && FLinkedStore == GetEchoInfoStorageHolder())
        FLinkedStore->GetThresholdMap()->UnRegisterLink(FThresholdMapItemsEventLinks.get());
    FLinkedStore = nullptr;
}

void TK700EchoListMapWForm::AfterEchoInfoStorageHolderChange()
{
    TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    if (store) {
        store->GetThresholdMap()->RegisterLink(FThresholdMapItemsEventLinks.get());
        FLinkedStore = store;
    }
    FUi->EchoInfoParamLV->SetEchoInfoParamHolder(store ? store->GetEchoMapParamInfos() : nullptr);
    TBaseThresholdCurveDescriptorSettings* descriptor = store ? store->GetThresholdCurveDescriptorSettings() : nullptr;
    TTHSettingsType* set = descriptor ? descriptor->GetUserSettingsSet() : nullptr;
    FUi->MainThresholdSettingsLV->SetThresholdSettingsHolder(set ? set->GetMainThresholdSettings() : nullptr);
    FUi->MaskThresholdSettingsLV->SetThresholdSettingsHolder(set ? set->GetMaskThresholdSettings() : nullptr);
    FUi->ThresholdSettingsItemEditFrm->SetEchoInfoStorageHolder(store);
    UpdateThresholdActions();
}

void TK700EchoListMapWForm::UserSecurityLevelChanged(uint8_t Level)
{
    TBaseListMapWForm::UserSecurityLevelChanged(Level);
    if (CheckUserSecurityOn)
        SetEnableShowADIncremensSerieses(Level > 17);
}

void TK700EchoListMapWForm::SetEnableShowADIncremensSerieses(bool Value)
{
    if (Value == FEnableShowADIncremensSeries)
        return;
    FEnableShowADIncremensSeries = Value;
    CreateExtraAxesAndSeries();
    DrawEchoData();
}

void TK700EchoListMapWForm::SetShowTransmitSignal(bool Value)
{
    FShowAdoJel = Value;
    DrawEchoData();
}

void TK700EchoListMapWForm::SetTransmitSignalOffsetDistance(double Value)
{
    FTransmitSignalOffsetDistance = Value;
    DrawEchoData();
}

void TK700EchoListMapWForm::SetThresholdLineLogMode(bool Value)
{
    FThresholdLineLogMode = Value;
    DrawEchoData();
}

// Drawing -----------------------------------------------------------------------------------------------------

void TK700EchoListMapWForm::DrawEchoData()
{
    if (FAddNewThMPointProcessing)
        CancelAddMaskPointMode();
    TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    if (!store)
        return;
    TBaseListMapChartModel& chart = ChartModel();
    chart.ClearSeries(Pos::EchoMapSeriesPos);
    const TEchoMapItems* map = store->GetLFEchoMap();
    if (map)
        chart.SetAxisTitleUnit(map->GetDistUnitStr(), &chart.Chart().BottomAxis);
    chart.SetSeriesUnit(QStringLiteral("ADInc."), Pos::EchoListTriangleSeriesPos, true);
    chart.SetSeriesUnit(QStringLiteral("ADInc."), Pos::EchoMapSeriesPos, true);
    chart.Chart().BottomAxis.Increment = K700BottomAxisIncrement(map ? map->GetDistUnitCode() : 0);
    DrawEchoMapSamples();
    DrawThresholdLine();
    DrawEchoListTriangles();
    DrawNoiseBand();
    SetDistanceRange();
    EchoInfoParamsChanged();
    if (FEnabledSelfFileSaveLoadMethods && !FHost)
        UpdateSelfFileActions();
    chart.Chart().Changed();
}

void TK700EchoListMapWForm::DrawEchoMapSamples()
{
    const TEchoMapItems* map = GetEchoInfoStorageHolder()->GetLFEchoMap();
    if (!map)
        return;
    const uint8_t unitCode = map->GetDistUnitCode();
    const int zero = map->GetIndexOfSampleAtZeroDistance();
    std::vector<double> x;
    std::vector<double> y;
    x.reserve(static_cast<size_t>(map->Count()));
    y.reserve(static_cast<size_t>(map->Count()));
    for (int k = 0; k < map->Count(); ++k) {
        if (!FShowAdoJel && k <= zero)
            continue;
        const TEchoMapItem* sample = map->GetItem(k);
        x.push_back(EchoViewerRoundDistance(sample->GetDistValue(), unitCode));
        y.push_back(sample->GetADValue());
    }
    ChartModel().Series(Pos::EchoMapSeriesPos)->SetPoints(std::move(x), std::move(y));
}

void TK700EchoListMapWForm::DrawEchoListTriangles()
{
    TBaseListMapChartModel& chart = ChartModel();
    chart.ClearSeries(Pos::EchoListTriangleSeriesPos);
    const TEchoListItems* list = GetEchoInfoStorageHolder()->GetEchoList();
    const TColor selectedColour = chart.Series(Pos::SelectedEchoListBarSeriesPos)->Color;
    for (int j = 0; j < list->Count(); ++j) {
        const TEchoListItem* echo = list->GetItem(j);
        if (!echo->GetValueOkValid())
            continue;
        const bool selected = echo->IsSelectedPeak();
        const QString label = K700PointLabel(echo->GetDistValue(), echo->GetDistUnitStr(), echo->GetAmplValue(),
            echo->GetAmplUnitStr(), echo->GetDistUnitCode(), selected);
        chart.AddSeriesXY(Pos::EchoListTriangleSeriesPos, k700ChartText(label), selected ? selectedColour : clNone,
            EchoViewerRoundDistance(echo->GetDistValue(), echo->GetDistUnitCode()), double(echo->GetAmplADValue()));
    }
}

void TK700EchoListMapWForm::SetDistanceRange()
{
    TBaseListMapChartModel& chart = ChartModel();
    const TChartSeries* line = chart.Series(Pos::EchoMapSeriesPos);
    const TChartSeries* peaks = chart.Series(Pos::EchoListTriangleSeriesPos);
    std::optional<std::pair<double, double>> samples;
    if (line->Count() > 0)
        samples = std::pair(line->MinX(), line->MaxX());
    const std::optional<double> echoes = peaks->Count() > 0 ? std::optional<double>(peaks->MaxX()) : std::nullopt;
    // The range starts 5 % of the smallest distance's size before it, so a positive start is never cut.
    const auto [low, high] = EchoViewerDistanceRange(samples, echoes, true);
    // The mark axes under the plot follow the bottom axis by themselves.
    TChartAxis& bottom = chart.Chart().BottomAxis;
    bottom.Automatic = bottom.AutoMinimum = bottom.AutoMaximum = false;
    bottom.SetMinMax(low, high);
}

void TK700EchoListMapWForm::ThresholdMapRebuilt()
{
    // The map is built anew from new items (a descriptor read, an echo read): a grab taken on the old map
    // would land on whichever point now stands at its index, so the drag ends without writing anything.
    if (FClickProgress) {
        FClickProgress = false;
        FClickValueIndex = -1;
        FChartPoints.clear();
        ShowDraggedPointLabel(nullptr);
        ShowEditorItem(nullptr);
    }
    DrawThresholdLine();
}

namespace {
std::array<double, 3> k700SettingsPointValues(const TThresholdSettingsItem* Item)
{
    if (!Item)
        return {};
    return { Item->GetDistValue(), double(Item->GetADCValue()), Item->GetDistWidthValue() };
}
} // namespace

void TK700EchoListMapWForm::RememberGrabbedPoint(const TThresholdMapItem& Item)
{
    FGrabbedSettingsItem = Item.GetThresholdSettingsItem();
    FGrabbedSettingsValues = k700SettingsPointValues(FGrabbedSettingsItem);
}

bool TK700EchoListMapWForm::GrabbedPointUnchanged(const TThresholdMapItem& Item) const
{
    const TThresholdSettingsItem* settings = Item.GetThresholdSettingsItem();
    return settings == FGrabbedSettingsItem && k700SettingsPointValues(settings) == FGrabbedSettingsValues;
}

void TK700EchoListMapWForm::DrawThresholdLine()
{
    UpdateAddMaskActions();
    TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    TBaseThresholdCurveDescriptorSettings* descriptor = store ? store->GetThresholdCurveDescriptorSettings() : nullptr;
    if (!descriptor)
        return;
    const TThresholdMapItems* map = store->GetThresholdMap();
    if (ShowThresholdInvalidMessage(descriptor->GetUserSettingsSet(), map)) {
        FTHInvalidMsgLabel->setText(k700ChartText(
            tr("The threshold settings seems to be incorrect! Hit refresh.\r\nIf problem persists, please reset the "
               "threshold settings using \"Reset Threshold settings\" on-screen button! After enabling threshold "
               "editing.")));
        FTHInvalidMsgLabel->adjustSize();
        FTHInvalidMsgLabel->setGeometry(0, 100, Chart()->width(), FTHInvalidMsgLabel->heightForWidth(Chart()->width()));
        FTHInvalidMsgLabel->show();
    } else {
        FTHInvalidMsgLabel->hide();
    }
    DrawThresholdPoints(ThresholdChartPointsOf(*map));
}

void TK700EchoListMapWForm::DrawThresholdPoints(const TThresholdChartPoints& Points)
{
    TBaseListMapChartModel& chart = ChartModel();
    chart.ClearSeries(Pos::ThresholdSeriesPos);
    FSeriesMapIndexes.clear();
    const TThresholdMapItems* map = GetEchoInfoStorageHolder()->GetThresholdMap();
    const bool editing = EditingOn();
    for (int i = 0; i < map->Count() && i < static_cast<int>(Points.size()); ++i) {
        const TThresholdMapItem* item = map->GetItem(i);
        if (!item->GetVisible())
            continue;
        const TThresholdChartPoint& point = Points[static_cast<size_t>(i)];
        const TColor colour = editing && item->GetEditableThisPoint() ? FClickEditColor : clNone;
        chart.AddSeriesXY(
            Pos::ThresholdSeriesPos, k700ChartText(K700ThresholdPointLabel(*item)), colour, point.X, point.Y);
        FSeriesMapIndexes.push_back(i);
    }
    chart.Chart().Changed();
}

void TK700EchoListMapWForm::UpdateThresholdPointLabel(const TThresholdMapItem* Item)
{
    // The label is rewritten with the points when they are drawn from the chart's copy.
    if (Item && GetEchoInfoStorageHolder())
        DrawThresholdPoints(FChartPoints);
}

void TK700EchoListMapWForm::EchoInfoParamsChanged()
{
    TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    TBaseListMapChartModel& chart = ChartModel();
    if (!store || !chart.Bottom2Axis() || !chart.Bottom3Axis())
        return;
    chart.Bottom2Axis()->Marks.clear();
    chart.Bottom3Axis()->Marks.clear();
    const TEchoMapInfoParameters* params = store->GetEchoMapParamInfos();
    // A value the device has not given (and the user has not typed) is nowhere to mark.
    const auto used = [params](int Position) {
        const TEchoMapInfoParamItem* item = params->GetInfoParamItemByIndex(Position);
        return item && item->GetUsedOn() && (item->GetValueValid() || item->GetValueChanged()) ? item : nullptr;
    };
    // A value the device did not keep is marked where the user put it, saying that it is unsent and why.
    if (const TEchoMapInfoParamItem* zero = used(TEchoMapInfoParameters::MaxDistanceIndex))
        chart.Bottom2Axis()->Marks.push_back({ zero->GetValueInFloat(),
            k700ChartText(K700ZeroLevelMarkText(
                zero->GetItemNumberID(), zero->GetValueInFloat(), zero->GetValueUnit(), zero->GetStatus())) });
    if (const TEchoMapInfoParamItem* dead = used(TEchoMapInfoParameters::BlockingValue1Index))
        chart.Bottom2Axis()->Marks.push_back({ dead->GetValueInFloat(),
            k700ChartText(K700DeadZoneMarkText(
                dead->GetItemNumberID(), dead->GetValueInFloat(), dead->GetValueUnit(), dead->GetStatus())) });
    chart.Bottom3Axis()->Visible = false;
    chart.Chart().Changed();
}
