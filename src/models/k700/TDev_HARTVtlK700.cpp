/*
 * Ties the K700 device object to its engine, its network and its windows, and runs the device
 * requests raised by the echo diagram window. That window's four callbacks end in
 * RunEchoDeviceRequest, which has the engine prepare a batch and starts it on an idle network.
 * Ends of batches come back through FBatchEndLinks to EchoRequestEnded, where the engine takes
 * over what became of written values. FEchoInfoWriteRunning carries the one piece of request state
 * between start and end. AfterConstruction registers the link and the destructor removes it again.
 */
#include "models/k700/TDev_HARTVtlK700.h"

#include "echowindows/TBaseListMapWForm.h"
#include "echowindows/TK700EchoListMapWForm.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THARTNetworkEventLinks.h"
#include "hart/TSweepControlDataSettingsHolder.h"
#include "hart/TUserSweepControlDataSettings.h"
#include "models/common/ModelMakers.h"
#include "models/k700/K700Identity.h"
#include "models/k700/THARTVtlK700MeasWForm.h"
#include "models/k700/THARTVtlK700PrgWForm.h"
#include "models/k700/THARTVtlK700TrendWindow.h"
#include "models/k700/TVtlK700DeviceStatusANDErrorForm.h"
#include "models/k700/engine/TAdditionalDevStatusAndErrorK700.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/k700/rules/K700PrgWindowRules.h"
#include "platform/UserDialogs.h"

#include <QCoreApplication>

#include <utility>

THART_VtlK700* TDev_HARTVtlK700::K700Engine() const
{
    // Null when there is no engine or it is of another class, so callers test the result before
    // use.
    return dynamic_cast<THART_VtlK700*>(DeviceHARTEngine());
}

TDev_HARTVtlK700::~TDev_HARTVtlK700()
{
    // The network has to let go of the link before the member is destroyed, or it would keep a
    // pointer to a dead object.
    if (TBaseHARTNetwork* network = OwnerNetwork(); network && FBatchEndLinks)
        network->UnRegisterLink(FBatchEndLinks.get());
    // The callback given to the write session captures this object, so it must not outlive it.
    if (THART_VtlK700* engine = K700Engine())
        engine->WriteSession().StopListening(this);
}

void TDev_HARTVtlK700::AfterConstruction()
{
    TDev_HartVtlModel::AfterConstruction();
    FBatchEndLinks = std::make_unique<THARTNetworkEventLinks>();
    // A normal end and a cancelled one lead to the same handler, so a cancelled write does not
    // leave its running flag set.
    FBatchEndLinks->SetOnOneDeviceCMDEnd([this](TObject*, bool) { EchoRequestEnded(); });
    FBatchEndLinks->SetOnOneDeviceCMDEndCancel([this](TObject*, uint8_t, uint8_t, uint8_t) { EchoRequestEnded(); });
    // Registered last, when both handlers are in place. This object keeps ownership of the link.
    if (TBaseHARTNetwork* network = OwnerNetwork())
        network->RegisterLink(FBatchEndLinks.get());
}

TK700ProgWindowVariant TDev_HARTVtlK700::ProgWindowVariant() const
{
    const THART_Generic* engine = DeviceHARTEngine();
    // Without an engine the variant is judged from sub-type 0.
    return K700ProgWindowVariantOf(engine ? engine->DeviceIdentData()->GetSubTypeID() : 0);
}

namespace {

// The K700 window or the KR700 window by the device's sub-type (the factory identification read tells it).
IDeviceProgWindow* NewK700ProgWindow(THART_VtlGeneric* Engine, TParameterHolder* Parameters, bool Edition)
{
    if (K700ProgWindowVariantOf(Engine->DeviceIdentData()->GetSubTypeID()) == TK700ProgWindowVariant::K700)
        return NewModelProgWindow<THARTVtlK700PrgWForm, THARTVtlK700PelkorPrgWForm>(Engine, Parameters, Edition);
    return NewModelProgWindow<THARTVtlKR700PrgWForm, THARTVtlKR700PelkorPrgWForm>(Engine, Parameters, Edition);
}

IDeviceTrendWindow* NewK700TrendWindow(THART_Generic* Engine, int NodeID, int DevID)
{
    return NewHARTVtlK700TrendWindow(Engine, NodeID, DevID);
}

} // namespace

// The status window is the K700's whatever the device's HART revision; it shows the additional status beside
// the error and status word, so no single table. The echo diagram window is the device object's own.
const TModelDescriptor K700Descriptor {
    K700Identity,
    nullptr,
    NewModelEngine<THART_VtlK700>,
    {
        NewK700ProgWindow,
        NewModelMeasWindow<THARTVtlK700MeasWForm>,
        NewK700TrendWindow,
        NewModelStatusWindow<TVtlK700DeviceStatusANDErrorForm>,
    },
    NewModelDevice<TDev_HARTVtlK700>,
    NewModelDevice<TDev_HARTVtlPelkorK700>,
};

void TDev_HARTVtlK700::UpdateDevProgWinFields()
{
    TDev_HartVtlGeneric::UpdateDevProgWinFields();
    // The panel is refreshed only when the last reply changed the simulation state.
    if (FProgWindow && LastReplyChanges().Contains(TReplyChange::Simulation))
        FProgWindow->UpdateDeviceStatusPanelFromHART_ErrANDStat();
}

void TDev_HARTVtlK700::UpdateDevStatusWinFields()
{
    TDev_HartVtlGeneric::UpdateDevStatusWinFields();
    const THART_VtlK700* engine = K700Engine();
    // The cast gives null while no status window exists, and the update then ends with the base
    // class's part.
    if (auto* window = dynamic_cast<TVtlK700DeviceStatusANDErrorForm*>(FStatusWindow.get()); window && engine)
        window->SetAdditionalStatusHolder(engine->AdditionalDevStatusAndError());
}

void TDev_HARTVtlK700::UserSecurityLevelChanged(uint8_t Level)
{
    TDev_HartVtlGeneric::UserSecurityLevelChanged(Level);
    // Reaches only a window that already exists; one created later gets its level in
    // CreateEchoMapWindow.
    if (auto* window = dynamic_cast<TBaseListMapWForm*>(FEchoMapWindow.get()))
        window->SetUserSecurityLevel(Level);
}

// ---- Echo diagram window ----

bool TDev_HARTVtlK700::IsDeviceSupportedEchoMapWindow() const
{
    const THART_VtlK700* engine = K700Engine();
    // The K700 engine always supports the fast page mode; the user may have switched it off.
    return engine && engine->GetFastTableByPageReadWriteModeEnabled();
}

IDeviceEchoMapWindow* TDev_HARTVtlK700::CreateEchoMapWindow()
{
    auto* window = NewObject<TK700EchoListMapWForm>();
    window->SetUserSecurityLevel(FUserSecurityLevel);
    // Stand-alone, the window saves and loads its own recordings; the four device requests come here.
    window->SetEnabledSelfFileSaveLoadMethods(true);
    // The callbacks capture this object and drop the outcome the request functions return.
    window->OnApplyThresholdSettingsToDevice = [this](TObject*) { DoApplyThresholdSettingsToDevice(); };
    window->OnReadThresholdSettingsFromDevice = [this](TObject*) { DoReadThresholdSettingsFromDevice(); };
    window->OnResetThresholdSettingsFromDevice = [this](TObject*) { DoResetThresholdSettingsFromDevice(); };
    window->OnWriteEchoInfoParamsToDevice = [this](TObject*) { DoWriteEchoInfoParamsToDevice(); };
    window->ShowButtonsPanel(true);
    window->EnabledRefreshAtFirstStart = true;
    // Without an engine the window starts with no store; HandEchoStoreToWindow supplies it before
    // a later refresh or request.
    if (const THART_VtlK700* engine = K700Engine())
        window->SetEchoInfoStorageHolder(engine->EchoInfoStorageHolder());
    return window;
}

void TDev_HARTVtlK700::HandEchoStoreToWindow() const
{
    const THART_VtlK700* engine = K700Engine();
    if (auto* window = dynamic_cast<TBaseListMapWForm*>(FEchoMapWindow.get()); window && engine)
        window->SetEchoInfoStorageHolder(engine->EchoInfoStorageHolder());
}

TBaseHARTNetwork* TDev_HARTVtlK700::IdleNetwork() const
{
    TBaseHARTNetwork* network = OwnerNetwork();
    // Null stands both for no network and for a busy one, so callers cannot tell the two apart
    // from this result.
    return network && network->GetSystemStatus() == TSystemStatus::sys_stat_IDLE ? network : nullptr;
}

void TDev_HARTVtlK700::ShowDevEchoMapWin()
{
    if (!IsDeviceSupportedEchoMapWindow())
        return;
    // Noted before the base call, because afterwards the pointer no longer tells a first opening
    // from a later one. Only a first opening goes on to the firmware read.
    const bool created = FEchoMapWindow == nullptr;
    TDev_HartVtlGeneric::ShowDevEchoMapWin();
    if (!created)
        return;
    THART_VtlK700* engine = K700Engine();
    // The idle network is obtained first and tested before the engine prepares anything, so a
    // batch already running does not have its command list changed.
    TBaseHARTNetwork* network = IdleNetwork();
    // The firmware read is prepared only while the fast page mode has not been tested yet.
    if (network && engine && engine->PrepareRdFwVersionReadBatch(true))
        network->StartSingleBatchCommandList(engine->GetIndex(), TSystemStatus::sys_stat_ReadingDeviceData);
}

void TDev_HARTVtlK700::RefreshDevEchoMapWin()
{
    THART_VtlK700* engine = K700Engine();
    if (!OwnerNetwork() || !engine)
        return;
    // Done before the idle test, so the window gets the store even when the busy network rules out
    // a new read.
    HandEchoStoreToWindow();
    TBaseHARTNetwork* network = IdleNetwork();
    if (!network)
        return;
    const TUserSweepControlDataSettings* user = engine->GetSweepControlDataSettings()->GetUserSweepControlSettings();
    // Missing user settings count as edit mode off. The flag makes exactly one of the third and
    // fourth arguments below true.
    const bool editMode = user && user->EditModeEnabled;
    if (engine->PrepareReadSupportedEchoListAndMapsReadBatch(true, true, !editMode, editMode, true))
        network->StartSingleBatchCommandList(engine->GetIndex(), TSystemStatus::sys_stat_ReadingDeviceData);
}

// Hands over the echo store, has the engine prepare the batch, then starts it or explains why
// nothing was prepared. Prepare and Why run only after an engine has been found, so the callers'
// functions use K700Engine() without testing it.
TK700EchoRequestOutcome TDev_HARTVtlK700::RunEchoDeviceRequest(
    TK700EchoDeviceRequest aRequest, const std::function<bool()>& Prepare, const std::function<QString()>& Why)
{
    THART_VtlK700* engine = K700Engine();
    TBaseHARTNetwork* network = OwnerNetwork();
    if (!network || !engine)
        return TK700EchoRequestOutcome::Dropped;
    HandEchoStoreToWindow();
    // Has to precede the call of Prepare below, which is evaluated as an argument whatever the
    // status and would change the engine's batch list while another batch runs.
    if (network->GetSystemStatus() != TSystemStatus::sys_stat_IDLE)
        return TK700EchoRequestOutcome::Dropped;
    const TK700EchoRequestOutcome outcome = K700EchoRequestOutcome(network->GetSystemStatus(), Prepare());
    const TK700EchoDeviceRequestRow& row = K700EchoDeviceRequestRow(aRequest);
    // A request whose row has no text for an empty batch ends silently. Why may be empty, and
    // calling an empty std::function throws, hence the test. It is asked after Prepare, so it can
    // give the reason for this very attempt.
    if (outcome == TK700EchoRequestOutcome::Start)
        network->StartSingleBatchCommandList(engine->GetIndex(), row.BatchStatus);
    else if (outcome == TK700EchoRequestOutcome::NothingPrepared && row.NothingPreparedText)
        UserDialogs().MessageDlg(
            K700NothingPreparedMessage(row, Why ? Why() : QString()), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
    return outcome;
}

TK700EchoRequestOutcome TDev_HARTVtlK700::DoApplyThresholdSettingsToDevice()
{
    return RunEchoDeviceRequest(
        TK700EchoDeviceRequest::ApplyThresholdSettings,
        [this] {
            K700Engine()->PrepareWriteTresholdCurveDescriptorInfo();
            // The preparing call's own result is not used here; commands in the batch list are the
            // sign that there is something to send.
            return !K700Engine()->IsBatchListEmpty();
        },
        [this] { return K700Engine()->DescriptorWriteRefusal(); });
}

TK700EchoRequestOutcome TDev_HARTVtlK700::DoReadThresholdSettingsFromDevice()
{
    return RunEchoDeviceRequest(TK700EchoDeviceRequest::ReadThresholdSettings, [this] {
        K700Engine()->PrepareReadTresholdCurveDescriptorInfo();
        return !K700Engine()->IsBatchListEmpty();
    });
}

TK700EchoRequestOutcome TDev_HARTVtlK700::DoResetThresholdSettingsFromDevice()
{
    // The echo diagram has asked its question; every user who may edit the thresholds may reset them.
    return RunEchoDeviceRequest(TK700EchoDeviceRequest::ResetThresholdSettings,
        [this] { return K700Engine()->PrepareFactoryResetWithOverwriteUserThresholdWithCalTh(); });
}

TK700EchoRequestOutcome TDev_HARTVtlK700::DoWriteEchoInfoParamsToDevice()
{
    // Set before the start: the end may come from within it.
    FEchoInfoWriteRunning = true;
    const TK700EchoRequestOutcome outcome = RunEchoDeviceRequest(TK700EchoDeviceRequest::WriteEchoInfoParams,
        [this] { return K700Engine()->PrepareWriteEchoInfoAllSelectedToDownloadParam(); });
    // Nothing was started, so no end will belong to this write. A flag left set would make the end
    // of some other batch count as its outcome.
    if (outcome != TK700EchoRequestOutcome::Start)
        FEchoInfoWriteRunning = false;
    return outcome;
}

// Runs at the end of any batch the link reports, not only those started here, which is why the
// echo information write needs its own flag.
void TDev_HARTVtlK700::EchoRequestEnded()
{
    THART_VtlK700* engine = K700Engine();
    if (!engine)
        return;
    // The session record is ended by now; a batch that ended well has already taken its values.
    if (std::exchange(FEchoInfoWriteRunning, false))
        engine->TakeEchoInfoWriteOutcome();
    // Whichever window sent them: the values the device kept are the information list's now, and a value
    // left unknown says "not kept" once the device answers the session's cancel.
    engine->TakeKeptWritesIntoInfoParameters();
    // The callback looks the engine up again when it runs instead of keeping the pointer from this
    // call, as the answer to the cancel can come later. The destructor withdraws the listener.
    engine->WriteSession().Listen(this, [this] {
        if (THART_VtlK700* owner = K700Engine())
            owner->TakeEchoInfoCancelAnswered();
    });
}
