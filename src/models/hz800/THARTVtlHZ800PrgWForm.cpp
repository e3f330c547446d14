#include "models/hz800/THARTVtlHZ800PrgWForm.h"

#include "ui_THZ800DiagnosticsArea.h"

#include "devicewindows/MissingPartsLabel.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/rules/RowValues.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/TBaseSubCommandEngine.h"
#include "hart/TErrorCountersHolderToSubCommandEngine.h"
#include "hart/TParameterTransfer.h"
#include "hart/TVtlHZ800SubCommandEngine.h"
#include "models/common/rules/CodedParameterParts.h"
#include "models/common/rules/ModelWindowRules.h"
#include "models/hz800/HZ800AssignmentsForDevice.h"
#include "models/hz800/HZ800Identity.h"
#include "models/hz800/TApplication_Frame_HZ800.h"
#include "models/hz800/THZ800AdditionalStatusPanel.h"
#include "models/hz800/THZ800DensityFrame.h"
#include "models/hz800/THZ800ErrorCountersPanel.h"
#include "models/hz800/THZ800TemperatureFrame.h"
#include "models/hz800/TOutputsFrame_HZ800.h"
#include "models/hz800/engine/TAdditionalTransmitterStatusAndErrorHZ800.h"
#include "models/hz800/engine/THART_VtlHZ800.h"
#include "models/hz800/rules/HZ800Parameters.h"
#include "models/hz800/rules/HZ800Units.h"
#include "models/hz800/rules/HZ800UploadChecks.h"
#include "models/hz800/rules/HZ800WindowTexts.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/LogSink.h"
#include "platform/UserDialogs.h"
#include "transport/TComEngine.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include <cmath>

namespace {

using namespace HZ800Param;

// The output page's range captions and damping group in the generic form's layout.
constexpr const char* UpperRangeCaptionName = "UpperRangeCaption";
constexpr const char* LowerRangeCaptionName = "LowerRangeCaption";
constexpr const char* DampingGroupName = "PVDampingGroupBox";

constexpr double DampingLimit = 99;
constexpr int HZ800WindowWidth = 1000;
constexpr int HZ800WindowHeight = 700;

QWidget* PageNamed(QTabWidget* Pages, const char* Name)
{
    for (int i = 0; i < Pages->count(); ++i)
        if (Pages->widget(i)->objectName() == QLatin1String(Name))
            return Pages->widget(i);
    return nullptr;
}

void SetPageTag(QWidget* Page, int Tag)
{
    if (Page)
        Page->setProperty("Tag", Tag);
}

} // namespace

THARTVtlHZ800PrgWForm::THARTVtlHZ800PrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
    : TVtlModelPrgWForm(AOwner, aParameterHolder)
    , FApplication(NewObject<TApplication_Frame_HZ800>(nullptr))
    , FOutputs(NewObject<TOutputsFrame_HZ800>(nullptr))
    , FTemperature(NewObject<THZ800TemperatureFrame>(nullptr))
    , FDiagnosticsUi(std::make_unique<Ui::THZ800DiagnosticsArea>())
    , FDensity(NewObject<THZ800DensityFrame>(this))
{
    setObjectName(QStringLiteral("THARTVtlHZ800PrgWForm"));
    // The Special page's two diagnostic panels side by side with their columns whole: the status flags in
    // two columns, the counters in two, each panel's Refresh in sight.
    SetSizeAtLeast(HZ800WindowWidth, HZ800WindowHeight);
    SetModelTexts({ tr("Vantrel - HZ800 BAROSTAT N"), tr("Device (HZ800 - BAROSTAT)"),
        QStringLiteral("HZ800 - BAROSTAT N"), QStringLiteral("Vantrel") });
    TModelFrames frames;
    frames.Application = FApplication;
    frames.Outputs = FOutputs;
    // The density frame goes onto the family's output page once that is built (ModelExtras).
    frames.Own = { FTemperature, FDensity };
    SetFrames(frames);
    AddProfilePage(QStringLiteral("ApplicationProfilePage"), tr("Application"), QString(), FApplication);
    FTemperatureProfilePage = AddProfilePage(
        QStringLiteral("TemperatureSensorProfilePage"), tr("Temperature Sensor"), QString(), FTemperature);
    SetPageTag(FTemperatureProfilePage, -1);
    AddProfilePage(QStringLiteral("OutputsProfilePage"), tr("Outputs"), QString(), FOutputs);
    TModelUnitTables tables;
    tables.OperatingModes = HZ800OperatingModes();
    SetUnitTables(tables);
    SetVersionStyle(TModelVersionStyle::HZ800);
}

THARTVtlHZ800PrgWForm::~THARTVtlHZ800PrgWForm()
{
    if (FAdditionalStatusLink)
        if (THART_VtlHZ800* engine = HZ800Engine())
            if (TAdditionalTransmitterStatusAndErrorHZ800* holder = engine->AdditionalTransmitterStatusAndError())
                holder->UnRegisterLink(FAdditionalStatusLink.get());
}

THART_VtlHZ800* THARTVtlHZ800PrgWForm::HZ800Engine() const
{
    return dynamic_cast<THART_VtlHZ800*>(VtlEngine());
}

// ---- Construction ----

void THARTVtlHZ800PrgWForm::FrameFilled(IFilledFrame* Frame)
{
    // Filling sets the outputs frame's codes: it shows the device's values in the unit of P10.
    if (Frame == static_cast<IFilledFrame*>(FApplication)) {
        ShowUnitListsNotRead();
        FOutputs->SetOldMertekegysegCode(FApplication->GetP10Value());
    } else if (Frame == static_cast<IFilledFrame*>(FOutputs))
        FOutputs->SetMertekegysegCode(FApplication->GetP10Value());
    else if (Frame == static_cast<IFilledFrame*>(FDensity))
        RefreshDensityField();
    TVtlModelPrgWForm::FrameFilled(Frame);
}

void THARTVtlHZ800PrgWForm::ModelExtras()
{
    // The window opens on its device page, and the Basic tree comes back to it when it is rebuilt.
    SetLastItemIndexATBasicMode(0);
    FApplication->SetUnitTable(&HZ800UnitTable(THZ800UnitTableKind::OpModeMERandME));
    FOutputs->SetErrorIndicationFieldOn(false);
    BindFrameEvents();
    BuildOutputPVPage();
    BuildSpecialPanels();
    for (const char* name : { "SensorInfoTabSheet", "CalibrationTabSheet", "VMTTabSheet", "OutputPVTabSheet" })
        SetPageTag(PageNamed(DevicePrgPageControl, name), -1);
    if (THART_VtlHZ800* engine = HZ800Engine())
        if (TAdditionalTransmitterStatusAndErrorHZ800* holder = engine->AdditionalTransmitterStatusAndError()) {
            FAdditionalStatusLink = std::make_unique<TAdditionalTransStatusErrorEventLink>();
            FAdditionalStatusLink->OnEndUpdate = [this](TObject*) { RefreshAdditionalStatus(); };
            holder->RegisterLink(FAdditionalStatusLink.get());
        }
    // No firmware version is read yet.
    ApplyLayout(HZ800FirmwareNotReadLayout());
    // A set declined at its download question waits in the device's list: its assignments are in the unit of
    // the set's P10, as those of a set this window loads, not in the unit an earlier reply named.
    if (TParameterItems* items = ParameterItems())
        HZ800TakeLoadedAssignmentsInUnitOfP10(*items);
}

void THARTVtlHZ800PrgWForm::BindFrameEvents()
{
    // The base passes the unit text on; the HZ800 also hands the code to the outputs frame, which shows its
    // values in that unit. The user's change of unit (not the one filling the frame makes) sends both
    // assignments again; one without a unit of its own goes in the new unit of P10.
    const TChange_Event_EUnit baseUnit = FApplication->OnChangeEngineeringUnit;
    FApplication->OnChangeEngineeringUnit = [this, baseUnit](TObject* Sender, int Code, const QString& Unit) {
        if (baseUnit)
            baseUnit(Sender, Code, Unit);
        const int shown = FOutputs->GetMertekegysegCode();
        FOutputs->SetMertekegyseg(Unit);
        FOutputs->SetMertekegysegCode(Code);
        if (FApplication->GetEventChangeDisabled())
            return;
        const QList<int> changed = FOutputs->AssignmentsChangedByUnit(shown, Code);
        FOutputs->ConvertAssignmentsInUnitOfP10();
        MarkAssignmentsForSending(changed);
    };
    const TChange_Event_CSMode baseSystem = FApplication->OnChangeCalcSystemMode;
    FApplication->OnChangeCalcSystemMode = [this, baseSystem](TObject* Sender, bool Metric) {
        if (baseSystem)
            baseSystem(Sender, Metric);
        FOutputs->SetCalcSystemType(Metric ? 0 : 1);
        FOutputs->SetMertekegyseg(FApplication->GetMertekegyseg());
    };
}

void THARTVtlHZ800PrgWForm::BuildOutputPVPage()
{
    QWidget* page = PageNamed(DevicePrgPageControl, "OutputPVTabSheet");
    if (!page)
        return;
    // The HZ800 calls its range values by the current output they set.
    if (auto* upper = page->findChild<QLabel*>(QLatin1String(UpperRangeCaptionName)))
        upper->setText(tr("Assigment of 20mA:"));
    if (auto* lower = page->findChild<QLabel*>(QLatin1String(LowerRangeCaptionName)))
        lower->setText(tr("Assigment of 4mA:"));
    for (const char* name : { "SetSpanGomb", "SetZeroGomb" })
        if (auto* button = page->findChild<QPushButton*>(QLatin1String(name)))
            button->setVisible(false);
    FDampingGroup = page->findChild<QGroupBox*>(QLatin1String(DampingGroupName));
    if (FDampingGroup)
        FDampingGroup->setVisible(false);
    DampingSpinEdit->setMaximum(DampingLimit);
    if (auto* layout = qobject_cast<QBoxLayout*>(page->layout()))
        layout->insertWidget(layout->count() - 1, FDensity);
    connect(FDensity, &THZ800DensityFrame::WriteRequested, this, [this] { DensityWritePressed(); });
    // Showing the page shows the density as the parameter list holds it.
    connect(DevicePrgPageControl, &QTabWidget::currentChanged, this, [this, page](int Index) {
        if (DevicePrgPageControl->widget(Index) == page)
            RefreshDensityField();
    });
}

void THARTVtlHZ800PrgWForm::BuildSpecialPanels()
{
    SecurityGroupBox->setVisible(false);
    // The panels are taller than the page: they scroll together.
    FDiagnosticsScrollArea = new QScrollArea(SpecialTabSheet);
    FDiagnosticsUi->setupUi(FDiagnosticsScrollArea);
    FAdditionalStatusPanel = FDiagnosticsUi->TransmitterAdditionalStatusPanel;
    FErrorCountersPanel = FDiagnosticsUi->ErrorCountersPanel;
    FDiagnosticsScrollArea->setVisible(false);
    FAdditionalStatusPanel->setVisible(false);
    FErrorCountersPanel->setVisible(false);
    if (auto* layout = qobject_cast<QBoxLayout*>(SpecialTabSheet->layout())) {
        // The panels take the page's height; the family's closing stretch gives way.
        layout->setStretch(layout->count() - 1, 0);
        layout->insertWidget(0, FDiagnosticsScrollArea, 1);
    }
    connect(FAdditionalStatusPanel, &THZ800AdditionalStatusPanel::RefreshRequested, this,
        [this] { AdditionalStatusRefreshPressed(); });
    connect(FErrorCountersPanel, &THZ800ErrorCountersPanel::RefreshRequested, this,
        [this] { ErrorCountersRefreshPressed(); });
}

// ---- Firmware generations ----

void THARTVtlHZ800PrgWForm::SetNewFWMode(bool On, double Version)
{
    if (FFirmwareRead && On == FNewFWModeOn)
        return;
    // The form starts in the older generation's layout with the error indication hidden: only a change from
    // the newer generation shows it.
    const bool fromNewer = FFirmwareRead && FNewFWModeOn;
    FFirmwareRead = true;
    FNewFWModeOn = On;
    THZ800FirmwareLayout layout = HZ800FirmwareLayoutFor(On ? Version : 0);
    // A version below 2.0 given with the newer mode still gets the newer generation's base layout.
    layout.NewFirmware = On;
    layout.ErrorIndicationShown = layout.ErrorIndicationShown && fromNewer;
    ApplyLayoutKeepingChanges(layout);
}

void THARTVtlHZ800PrgWForm::ApplyLayoutKeepingChanges(const THZ800FirmwareLayout& Layout)
{
    const bool changedBefore = IsDevSettingsChanged();
    ApplyLayout(Layout);
    if (!changedBefore)
        ClearDevSettingsChanged();
    Parameters_Frm->UpdateAllParameterItemFromParametersHolderAtUsedState();
}

void THARTVtlHZ800PrgWForm::FollowFirmwareRow()
{
    const TParameterItems* items = ParameterItems();
    // Only a version this window's read gave decides the layout; one it gave stays the device's firmware when
    // a later read refuses P97 or sends it as no number.
    if (const std::optional<double> version = items ? RowValue(*items, Firmware) : std::nullopt)
        SetNewFWMode(HZ800IsNewFirmware(*version), *version);
}

void THARTVtlHZ800PrgWForm::ShowUnitListsNotRead()
{
    if (FFirmwareRead)
        return;
    const TParameterItems* items = ParameterItems();
    QStringList parts;
    for (const char* name : { "CalculationSystem_ComboBox", "EngineeringUnits_ComboBox" })
        parts << PageCaptionOf(FApplication->findChild<QWidget*>(QLatin1String(name)));
    const QString text = LayoutNotReadText(UnitCode, Firmware, parts);
    const QString reason = items ? RowNoValueReason(*items, Firmware) : QString();
    FApplication->MarkUnitListsNotRead(reason.isEmpty() ? text : reason, text);
}

void THARTVtlHZ800PrgWForm::ApplyLayout(const THZ800FirmwareLayout& Layout)
{
    SetParameterUsed(TemperatureUnit, Layout.P11Used);
    SetParameterUsed(Damping, Layout.P24Used);
    SetParameterUsed(Density, Layout.P05Used);
    SetPageTag(PageNamed(DevicePrgPageControl, "OutputPVTabSheet"), Layout.OutputPageTag);
    SetPageTag(FTemperatureProfilePage, Layout.TemperaturePageTag);
    SetBasicAdvancedMode(GetBasicAdvancedMode());
    FApplication->SetUnitTable(Layout.UnitListsKnown ? &HZ800UnitTable(Layout.UnitTable) : nullptr);
    // The page shows P10 as the row holds it: a value the device gave, or none.
    if (const TParameterItems* items = ParameterItems())
        for (const TFrameBinding& row : FApplication->Bindings())
            FillBoundRow(*FApplication, row, *items);
    ShowUnitListsNotRead();
    FOutputs->SetErrorIndicationFieldOn(Layout.ErrorIndicationShown);
    FAdditionalStatusPanel->setVisible(Layout.SpecialPanelsShown);
    FErrorCountersPanel->setVisible(Layout.SpecialPanelsShown);
    FDiagnosticsScrollArea->setVisible(Layout.SpecialPanelsShown);
    if (FDampingGroup)
        FDampingGroup->setVisible(Layout.DampingShown);
    FTemperature->SetCompensationShown(Layout.TemperatureCompensationShown);
    FDensity->SetDensityShown(Layout.DensityShown);
}

void THARTVtlHZ800PrgWForm::SetParameterUsed(int Number, bool Used)
{
    if (TParameterItems* items = ParameterItems())
        if (TParameterItem* item = items->GetItemByPID(Number))
            item->SetUsed(Used);
}

void THARTVtlHZ800PrgWForm::UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item)
{
    TVtlModelPrgWForm::UpdateDeviceInfoParamItem(Index, Item);
    if (Index != Firmware)
        return;
    // The family's update has emptied the hardware version: the HZ800 keeps no hardware code. A version sent
    // as no number decides no layout: the window keeps the one an earlier read of its own gave, or none.
    if (const std::optional<double> version = ReplyRowValue(Item))
        SetNewFWMode(HZ800IsNewFirmware(*version), *version);
}

// ---- Filling ----

void THARTVtlHZ800PrgWForm::UpdateParameterItem(int Index)
{
    // The device holds an assignment in the unit it names with it, or, naming none, in the unit of P10. The
    // list leaves a unit on the item when a reply names none; on an assignment that unit is an earlier
    // reply's, not the device's, and would be read as the unit the value is held in.
    if ((Index == Output4mA || Index == Output20mA) && !ServiceBatchKeepsEdit(Index) && ReplyReplacesParameter(Index)
        && VtlEngine()->GetParam(Index).DimCode == 0)
        if (TParameterItems* items = ParameterItems())
            if (TParameterItem* item = items->GetItemByPID(Index)) {
                item->SetValueUnitDim(QString());
                item->SetValueUnitDimCode(0);
            }
    TVtlModelPrgWForm::UpdateParameterItem(Index);
    // The device took an assignment the user sent as its millibar parameter: the assignment's row shows the
    // outcome of that write, as the row of any parameter written shows its own.
    const TBaseHARTNetwork* network = Network();
    const TSystemStatus status = network ? network->GetSystemStatus() : TSystemStatus::sys_stat_IDLE;
    if (!VtlEngine()->ReplyChanges().Contains(TReplyChange::Written)
        || (status != TSystemStatus::sys_stat_SendSettings && status != TSystemStatus::sys_stat_SendParams))
        return;
    for (const auto& [assignment, millibar] : FMovedAssignments)
        if (millibar == Index)
            UpdateParameterItemsATError(assignment, VtlEngine()->GetParam(Index).Status);
}

void THARTVtlHZ800PrgWForm::UpdatePageFramesFromParameters()
{
    FollowFirmwareRow();
    if (TParameterItems* items = ParameterItems()) {
        // The device names the unit of each assignment it reports; one without a unit of P10's is in the unit
        // of P10 (HZ800P10OfAssignment). The item carries the unit the device named with it, or none
        // (UpdateParameterItem).
        const auto heldUnit = [items](int Number) -> TOutputsFrame_HZ800::THeldUnit {
            const TParameterItem* item = items->GetItemByPID(Number);
            if (!item)
                return {};
            if (const std::optional<int> code = HZ800P10CodeOfUnitCode(item->GetValueUnitDimCode()))
                return { *code, false };
            const std::optional<int> p10 = HZ800P10OfAssignment(*items, Number);
            const THZ800P10Code* row = p10 ? HZ800P10Row(*p10) : nullptr;
            return { row ? row->Code : -1, true };
        };
        FOutputs->SetHeldUnits(heldUnit(Output4mA), heldUnit(Output20mA));
    }
    TVtlModelPrgWForm::UpdatePageFramesFromParameters();
    RefreshDensityField();
}

void THARTVtlHZ800PrgWForm::UpdateParameterListFromParameters()
{
    // The list's rows too, so that values loaded from a settings file show there as on the pages.
    TVtlModelPrgWForm::UpdateParameterListFromParameters();
    RefreshDensityField();
}

void THARTVtlHZ800PrgWForm::RefreshDensityField()
{
    const TParameterItems* items = ParameterItems();
    const TParameterItem* density = items ? items->GetItemByPID(Density) : nullptr;
    if (!density)
        return;
    for (const TFrameBinding& row : FDensity->Bindings())
        FillBoundRow(*FDensity, row, *items);
    FDensity->SetUnitText(density->GetValueUnitDim());
}

// ---- Upload ----

bool THARTVtlHZ800PrgWForm::PrepareUploadSettings()
{
    FMovedAssignments.clear();
    if (!UploadChecksPass())
        return false;
    if (TVtlModelPrgWForm::PrepareUploadSettings())
        return true;
    // Nothing goes (the user declined the send or cancelled the device password): the assignments the move
    // confirmed are the user's waiting edits again, ticked, and their millibar parameters what they were.
    if (TParameterItems* items = ParameterItems())
        for (const int assignment :
            HZ800UndoMove(*items, FMovedAssignments, FMillibarHeldBeforeMove, FAssignmentsWaitingBeforeMove))
            ShowNotKeptRow(*items->GetItemByPID(assignment));
    for (const auto& [assignment, millibar] : FMovedAssignments)
        Parameters_Frm->TickParameterRow(millibar, false);
    FMovedAssignments.clear();
    return false;
}

QStringList THARTVtlHZ800PrgWForm::PartsGivenNotSent() const
{
    QStringList parts = TVtlModelPrgWForm::PartsGivenNotSent();
    // The application page holds the parts of P10 picked so far itself: they reach the row only together.
    const TParameterItem* p10 = ParameterItems() ? ParameterItems()->GetItemByPID(HZ800Param::UnitCode) : nullptr;
    if (p10 && FApplication && FApplication->GetPartsPicked() && !parts.contains(p10->GetNumStr()))
        parts << p10->GetNumStr();
    return parts;
}

void THARTVtlHZ800PrgWForm::LoadSettingsFromFile()
{
    TVtlModelPrgWForm::LoadSettingsFromFile();
    TParameterItems* items = ParameterItems();
    if (GetLastDevSettingsLoadFromFileIsOk() && !IsLoadFileUpdating() && items
        && HZ800TakeLoadedAssignmentsInUnitOfP10(*items)) {
        UpdatePageFramesFromParameters();
        UpdateParameterListFromParameters();
    }
}

bool THARTVtlHZ800PrgWForm::UploadChecksPass()
{
    if (!FNewFWModeOn)
        return true;
    TParameterItems* items = ParameterItems();
    if (!items)
        return false;
    FMillibarHeldBeforeMove = HZ800MillibarHeld(*items);
    FAssignmentsWaitingBeforeMove = HZ800WaitingAssignments(*items);
    THZ800AssignmentsStep step
        = HZ800PrepareAssignmentsForDevice(*items, FOutputs->GetOutputValueFor4mA(), FOutputs->GetOutputValueFor20mA(),
            FApplication->GetP10Value(), [this](const QString& Line) { LogWarning(Line); });
    FMovedAssignments = std::move(step.Moved);
    return step.Passed;
}

void THARTVtlHZ800PrgWForm::MarkAssignmentsForSending(const QList<int>& Numbers)
{
    TParameterItems* items = ParameterItems();
    if (!items || Numbers.isEmpty())
        return;
    for (const int number : Numbers)
        if (TParameterItem* item = items->GetItemByPID(number)) {
            TParameterTransfer::MarkUnsentEdit(*item);
            item->SetCheckedForDownloadUpload(true);
        }
    DevSettingsChanged();
}

void THARTVtlHZ800PrgWForm::DoOneDeviceCMDError(
    TObject* Sender, const QString& ErrorMsg, uint8_t Index, TRetryErrorMode& RetryReSendMode)
{
    // The user typed the assignment; its millibar parameter is what went to the device.
    TVtlModelPrgWForm::DoOneDeviceCMDError(
        Sender, HZ800NameAssignmentsInMessage(ErrorMsg, FMovedAssignments), Index, RetryReSendMode);
}

void THARTVtlHZ800PrgWForm::EditsNotKept(const QList<TParameterItem*>& Items)
{
    // The move confirmed the typed assignment before the session; the device did not keep its millibar
    // value, so the assignment is the user's unsent change again, with the status of what was sent for it.
    // The millibar parameter goes back to the value held before the move and is not offered on its own:
    // the next Send moves the assignment again, and a discarded assignment leaves nothing behind.
    TParameterItems* items = ParameterItems();
    if (!items || !VtlEngine())
        return;
    for (const auto& [assignment, millibar] : HZ800GiveBackMovedAssignments(
             *items, Items, FMovedAssignments, FMillibarHeldBeforeMove, VtlEngine()->WriteSession())) {
        ShowNotKeptRow(*items->GetItemByPID(assignment));
        Parameters_Frm->UpdateParameterItemATError(millibar, items->GetItemByPID(millibar)->GetStatus());
        Parameters_Frm->TickParameterRow(millibar, false);
    }
}

void THARTVtlHZ800PrgWForm::TakeCancelAnsweredIntoRows()
{
    // The base turns the typed assignments still waiting (handed back for their millibar parameters) into
    // "not kept"; the millibar parameter sent for one is no edit of the user's, and its row says too what
    // became of its write.
    TVtlModelPrgWForm::TakeCancelAnsweredIntoRows();
    TParameterItems* items = ParameterItems();
    if (!items || !VtlEngine())
        return;
    const TWriteSessionRecord& session = VtlEngine()->WriteSession();
    if (session.Cancel() != TCancelSeen::Answered)
        return;
    for (const auto& [row, sent] : session.HandedBack())
        if (TParameterItem* derived = row != sent ? items->GetItemByPID(sent) : nullptr;
            derived && TParameterTransfer::HoldsDeviceValue(*derived)) {
            derived->SetStatus(session.OutcomeText(sent));
            UpdateParameterItemsATError(sent, derived->GetStatus());
        }
}

void THARTVtlHZ800PrgWForm::LogWarning(const QString& Text) const
{
    const TBaseHARTNetwork* network = Network();
    TComEngine* com = network ? network->GetComEngine() : nullptr;
    if (ILogSink* log = com ? com->GetLogForm() : nullptr)
        log->Add_Log(QStringLiteral("WARNING"), Text);
}

// ---- Diagnostics ----

bool THARTVtlHZ800PrgWForm::NetworkIsIdle() const
{
    const TBaseHARTNetwork* network = Network();
    return network && network->GetSystemStatus() == TSystemStatus::sys_stat_IDLE;
}

void THARTVtlHZ800PrgWForm::AdditionalStatusRefreshPressed()
{
    THART_VtlHZ800* engine = HZ800Engine();
    if (!engine || !NetworkIsIdle())
        return;
    SendOneRequest([engine] { return engine->RdAllAdditionalTransmitteStatus(); }, false);
}

void THARTVtlHZ800PrgWForm::ErrorCountersRefreshPressed()
{
    THART_VtlHZ800* engine = HZ800Engine();
    if (!engine || !NetworkIsIdle())
        return;
    engine->PrepareReadErrorAndErrorCounters();
    StartBatch(TSystemStatus::sys_stat_ReadingDeviceData);
}

void THARTVtlHZ800PrgWForm::RefreshAdditionalStatus()
{
    const THART_VtlHZ800* engine = HZ800Engine();
    const TAdditionalTransmitterStatusAndErrorHZ800* holder
        = engine ? engine->AdditionalTransmitterStatusAndError() : nullptr;
    if (!holder)
        return;
    const auto byteOf = [](const TTransAddST_BoolArray& Bits) {
        uint8_t value = 0;
        for (size_t bit = 0; bit < Bits.size(); ++bit)
            value |= static_cast<uint8_t>(Bits.at(bit) ? 1u << bit : 0u);
        return value;
    };
    FAdditionalStatusPanel->ShowStatus(
        byteOf(holder->Byte00Bits()), byteOf(holder->Byte01Bits()), holder->ErrorCodes());
}

void THARTVtlHZ800PrgWForm::DoDeviceChanged(
    TObject* Sender, uint8_t ChangedDeviceIndex, TSystemStatus SystemState, TRetryErrorMode& RetryReSendMode)
{
    TVtlModelPrgWForm::DoDeviceChanged(Sender, ChangedDeviceIndex, SystemState, RetryReSendMode);
    const THART_VtlHZ800* engine = HZ800Engine();
    if (!engine || !engine->ReplyChanges().Contains(TReplyChange::SubCommandReply))
        return;
    const TVtlHZ800SubCommandEngine* sub = engine->SubCommandEngine();
    if (sub->GetReceivedCmd() == THART_VtlHZ800::ReadErrorCountersSubCommand
        && sub->GetErrorAndStatus() == TSubCommandErrStatus {})
        RefreshErrorCounters();
}

void THARTVtlHZ800PrgWForm::RefreshErrorCounters()
{
    const TErrorCountersHolderToSubCommandEngine* counters = HZ800Engine()->DeviceErrorCounters();
    std::array<uint16_t, THZ800ErrorCountersPanel::CounterCount> values {};
    for (int i = 0; i < THZ800ErrorCountersPanel::CounterCount; ++i)
        values.at(static_cast<size_t>(i)) = counters->GetCounter(static_cast<TErrorCounterIndex>(i));
    FErrorCountersPanel->ShowCounters(values);
}

void THARTVtlHZ800PrgWForm::DensityWritePressed()
{
    TParameterItems* items = ParameterItems();
    if (!items || !items->GetItemIsExist(Density))
        return;
    items->SetPCheckedState(Density, true);
    items->GetItemByPID(Density)->SetCheckedForDownloadUpload(true);
    DevSettingsChanged();
    MentesGomb->setEnabled(true);
    MentesGomb->click();
}

// ---- Edition form ----
