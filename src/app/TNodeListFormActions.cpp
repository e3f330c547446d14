// The node window's device actions: the enabled rules, the device windows, the settings files with the
// command lists before them, the single-device command events and the node settings.

#include "app/ProgramNetwork.h"
#include "app/TAddNetworkForm.h"
#include "app/TNodeListForm.h"
#include "app/rules/TNodeNetworkSettingsHolder.h"
#include "controls/TTimeOutMsgForm.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TDeviceParameterEditorForm.h"
#include "devicewindows/rules/GenericPrgWindowRules.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/TParameterTransfer.h"
#include "hart/TWriteSession.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"
#include "transport/TComEngine.h"
#include "transport/TCommunicationPortList.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

#include <utility>

namespace {

// A reading of the parameters this recent (whole seconds, the bound included) is good enough for a save.
constexpr int64_t nodeActionsRefreshValidSeconds = 10;

void nodeActionsError(const QString& Text)
{
    UserDialogs().MessageDlg(Text, TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
}

// Whether a programming or calibration window of the device is open: while it is, the device's list with its
// unsent edits is that window's, and so are the network's events.
bool nodeActionsDeviceWindowOpen(const TDev_HartGeneric& Object)
{
    return Object.GetDeviceProgWin() || Object.GetDeviceUserCalWin();
}

// Whether a used item of the list holds an unsent edit.
bool nodeActionsListHoldsEdit(TParameterItems& Items)
{
    for (int i = 0; i < Items.Count(); ++i)
        if (const TParameterItem* item = Items.GetItem(i); item->GetUsed() && TParameterTransfer::IsUnsentEdit(*item))
            return true;
    return false;
}

} // namespace

// ---- Enabled rules

void TNodeListForm::SelectionChanged(int Index, bool Selected)
{
    if (!FRows.HasRow(Index))
        return;
    TNodeSelectionInput in;
    in.RowUsable = FRows.RowAcceptsActions(Index);
    in.Selected = Selected;
    in.Polling = PollingRuns();
    in.RecordingRuns = RecordingRuns();
    in.NetworkIdle = FHartNetworks && FHartNetworks->GetSystemStatus() == TSystemStatus::sys_stat_IDLE;
    in.Device = DeviceFacts(Index);
    ApplyActionStates(NodeSelectionActionStates(in));
}

void TNodeListForm::UpdatePopupMenuStates()
{
    const int row = SelectedRow();
    TNodePopupInput in;
    in.ListEnabled = FDeviceListView->isEnabled();
    in.HasRows = FRows.Count() > 0;
    in.RowUsable = row >= 0 && FRows.RowAcceptsActions(row);
    in.Polling = PollingRuns();
    in.RecordingRuns = RecordingRuns();
    in.NetworkIdle = FHartNetworks && FHartNetworks->GetSystemStatus() == TSystemStatus::sys_stat_IDLE;
    in.LogWindowOn = IsLogWindowOn();
    if (row >= 0)
        in.Device = DeviceFacts(row);
    ApplyActionStates(NodePopupActionStates(in));
}

void TNodeListForm::ListContentChanged()
{
    ApplyActionStates(NodeListChangeActionStates(FRows.Count() > 0));
}

// ---- Device windows

void TNodeListForm::OpenDeviceProgWindow(int Index)
{
    if (Index < 0 || !FHartNetworks || PollingRuns())
        return;
    if (!EngineConnected() && FHartNetworks->GetComEngine())
        FHartNetworks->GetComEngine()->Open(true);
    if (!FRows.RowAcceptsActions(Index))
        return;
    FEditedDeviceIndex = Index;
    FHartNetworks->ShowDeviceProgAblak(Index);
}

void TNodeListForm::ProgWindowOnOFF(int Index, bool On)
{
    if (On)
        OpenDeviceProgWindow(Index);
}

void TNodeListForm::OpenDeviceCalWindow(int Index)
{
    if (Index < 0 || !FHartNetworks || PollingRuns() || !FRows.HasRow(Index))
        return;
    const TDeviceRowState state = FRows.Row(Index).State;
    if (state == TDeviceRowState::Valid
        || (state == TDeviceRowState::ZeroIDAllowed && FHartNetworks->DeviceCalibrateIsEnabled(Index))) {
        FEditedDeviceIndex = Index;
        FHartNetworks->ShowDeviceCalAblak(Index);
    }
}

void TNodeListForm::ProgWinShow()
{
    SetAction("Action_DeviceDetecting", false);
    SetAction("Action_DeviceDetectingAll", false);
    SetAction("Action_NodeSettings", false);
    UpdatePollingAction(false);
    for (const char* name : { "Action_DeviceSettings", "Action_DeviceUserCalibration", "Action_TrendWindowOn",
             "Action_TrendWindowClose", "Action_ShowDeviceEchoMapWindow", "Action_CloseEchoMapWindow" })
        SetAction(name, false);
}

void TNodeListForm::ProgWinClose(int Device)
{
    RefreshDeviceRow(Device);
    if (FRows.HasRow(FEditedDeviceIndex))
        FindAddressConflict(
            FRows.Row(FEditedDeviceIndex).Cells[dlcAddress].toInt(), 0, FEditedDeviceIndex, FEditedOtherDevIndex);
    ReevaluateAddressConflicts(FEditedDeviceIndex);
    SetAction("Action_DeviceDetecting", true);
    SetAction("Action_DeviceDetectingAll", true);
    SetAction("Action_NodeSettings", true);
    if (AnyWindowOrTick())
        UpdatePollingAction(true);
    SetAction("Action_DeviceSettings", true);
    if (const int row = SelectedRow(); row >= 0) {
        SetAction("Action_DeviceUserCalibration", FHartNetworks->DeviceCalibrateIsEnabled(row));
        SetAction("Action_ShowDeviceEchoMapWindow", DeviceFacts(row).HasEchoMapWindow);
    }
    UpdateTrendActions();
    SetAction("Action_CloseEchoMapWindow", ActionEnabled("Action_ShowDeviceEchoMapWindow"));
}

void TNodeListForm::EchoDiagram()
{
    CancelCellEdit();
    const int row = SelectedRow();
    if (row < 0 || !FRows.RowAcceptsActions(row) || !FHartNetworks)
        return;
    if (!FHartNetworks->IsDeviceEchoMapSupported(row)) {
        UserDialogs().MessageDlg(tr("Attention! The echo diagram reading and drawing function is not supported on this "
                                    "unit!\r\nPlease upgrade your device to use this feature!"),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    if (FHartNetworks->IsDeviceEchoMapCreatedOk(row)) {
        FHartNetworks->ShowDeviceEchoMapAblak(row);
        return;
    }
    TTimeOutMsgForm message(window());
    const QString text = tr("Loading progress... please wait!");
    message.Show(QString(), text, 5, text);
    ProcessMessages();
    FHartNetworks->ShowDeviceEchoMapAblak(row);
    message.close();
}

void TNodeListForm::EchoDiagramClose()
{
    CancelCellEdit();
    const int row = SelectedRow();
    if (row >= 0 && FRows.RowAcceptsActions(row) && FHartNetworks)
        FHartNetworks->CloseDeviceEchoMapAblak(row, true);
}

void TNodeListForm::ShowStatusWindow()
{
    const int row = SelectedRow();
    if (row >= 0 && FRows.RowAcceptsActions(row))
        if (TDev_HartGeneric* object = DeviceObject(row))
            object->ShowDevStatusWin(false);
}

void TNodeListForm::ShowMarkersWindow()
{
    const int row = SelectedRow();
    if (row >= 0 && FRows.RowAcceptsActions(row))
        if (TDev_HartGeneric* object = DeviceObject(row))
            object->ShowDevMarkersWin();
}

void TNodeListForm::ClearSelectedCounters()
{
    if (THART_Generic* engine = FHartNetworks ? FHartNetworks->GetDevice(SelectedRow()) : nullptr)
        engine->ClearTxRxCounter();
}

void TNodeListForm::ClearAllCounters()
{
    for (int i = 0; i < FRows.Count(); ++i)
        if (FRows.RowAcceptsActions(i))
            if (THART_Generic* engine = FHartNetworks->GetDevice(i))
                engine->ClearTxRxCounter();
}

// ---- Settings files

void TNodeListForm::SaveSettingsToFile()
{
    const int row = SelectedRow();
    auto* engine = FHartNetworks ? dynamic_cast<THART_VtlGeneric*>(FHartNetworks->GetDevice(row)) : nullptr;
    TDev_HartGeneric* object = DeviceObject(row);
    if (!engine || !object || !object->DeviceParameterHolder() || !FRows.RowAcceptsActions(row))
        return;
    // An open window of the device (modal: only code gets here then) has its list and the line: the node list
    // could neither read over the window's edits nor follow a read of its own to the end.
    if (nodeActionsDeviceWindowOpen(*object))
        return;
    {
        // The editor's own save dialog: its title, filters, extension by filter and overwrite question.
        TDeviceParameterEditorForm dialog(FHartNetworks.get(), nullptr, this);
        FSaveSettingsFileName = dialog.ShowSaveDialogAndGetSaveFileName();
    }
    if (FSaveSettingsFileName.isEmpty())
        return;
    FSettingsSaveWhenSuccessDWNL = false;
    TParameterItems* items = object->DeviceParameterHolder()->GetParameters();
    if (!FRefreshBeforeSave || LastSaveReadStillHeld(row, *engine, *items)) {
        WriteSettingsFile(row);
        return;
    }
    // With no window open an edit left in the list (by a window closed without its question, a set declined at a
    // load, a row a failed write handed back) is no one's edit any more: it loses its tick, and the read, which takes
    // every used row, gives the row the device's value or, refused, says why the device gave none.
    for (int i = 0; i < items->Count(); ++i) {
        TParameterItem* item = items->GetItem(i);
        if (item->GetUsed() && TParameterTransfer::IsUnsentEdit(*item))
            item->SetChecked(false);
        item->SetStatus(QString());
    }
    if (MarkForNodeRead(*engine, *items, [](const TParameterItem&) { return true; }) == 0) {
        WriteSettingsFile(row);
        return;
    }
    FSettingsSaveWhenSuccessDWNL = true;
    FSettingsSaveDevIndexWhenSuccessDWNL = row;
    engine->PrepareParamReadBatch();
    FHartNetworks->StartSingleBatchCommandList(engine->GetIndex(), TSystemStatus::sys_stat_GETParams);
}

// The editor saves what a settings file holds (used, writable, user and information parameters) and
// says how many it saved.
void TNodeListForm::WriteSettingsFile(int Index)
{
    TDev_HartGeneric* object = DeviceObject(Index);
    if (!object || !object->DeviceParameterHolder())
        return;
    TDeviceParameterEditorForm editor(FHartNetworks.get(), object, this);
    editor.SaveToFile(FSaveSettingsFileName);
}

// The list read for the last save of this row still holds what the device gave it: the read is recent
// (whole seconds, the bound included), nothing was written to the device since (a write that failed or was
// cancelled leaves values the device may not hold) and no edit has taken a row's place since. The rows that
// read left out stay out, and the save names them.
bool TNodeListForm::LastSaveReadStillHeld(int Row, THART_VtlGeneric& Engine, TParameterItems& Items) const
{
    return FEverRefreshedBeforeSave && FLastRefreshesSettingsIndexID == Row
        && (Clock().TickCountMs() - FLastTimeWhenRefreshSettingsBeforeSave) / 1000 <= nodeActionsRefreshValidSeconds
        && Engine.WriteSession().WritesSent() == FWritesSentAtLastRefresh && !nodeActionsListHoldsEdit(Items);
}

// A read of the network window's own (before a save or a load) goes by the engine table's marks; the list's
// marks and ticks (what a Send of a programming window would take with it) stay as they were.
int TNodeListForm::MarkForNodeRead(
    THART_VtlGeneric& Engine, TParameterItems& Items, const std::function<bool(const TParameterItem&)>& Pick)
{
    const TKeptMarks kept(Items);
    return TParameterTransfer(Engine, Items).MarkForRead(Pick);
}

void TNodeListForm::LoadSettingsFromFile()
{
    const int row = SelectedRow();
    auto* engine = FHartNetworks ? dynamic_cast<THART_VtlGeneric*>(FHartNetworks->GetDevice(row)) : nullptr;
    if (!engine || !FRows.RowAcceptsActions(row))
        return;
    FSettingsLoadWhenSuccessDWNL = true;
    FSettingsLoadDevIndexWhenSuccessDWNL = row;
    engine->PrepareGetDeviceStatusBatch();
    // With the status, what the model's step before the download decides by (never an edit waiting in the
    // holder: a read does not replace it).
    TDev_HartGeneric* object = DeviceObject(row);
    if (const QList<int> needed = object ? object->ParametersReadBeforeSettingsLoad() : QList<int>(); !needed.isEmpty()
        && object->DeviceParameterHolder()
        && MarkForNodeRead(*engine, *object->DeviceParameterHolder()->GetParameters(),
               [&needed](const TParameterItem& Item) {
                   return needed.contains(Item.GetParameterNumberID()) && !TParameterTransfer::IsUnsentEdit(Item);
               })
            > 0)
        engine->AddBatchTo_ParamsRDBatch();
    FHartNetworks->StartSingleBatchCommandList(engine->GetIndex(), TSystemStatus::sys_stat_GetDevSTATUS);
}

// The status read before a load ended well: a device that takes writes gets a parameter editor, which asks
// for the file, checks it against the device's list (showing itself for correction when anything does not
// fit) and asks before it downloads anything.
void TNodeListForm::LoadSettingsAfterStatusRead(int Index)
{
    auto* engine = FHartNetworks ? dynamic_cast<THART_VtlGeneric*>(FHartNetworks->GetDevice(Index)) : nullptr;
    TDev_HartGeneric* object = DeviceObject(Index);
    if (!engine || !object || !object->DeviceParameterHolder())
        return;
    if (engine->DeviceIsManualMode()) {
        nodeActionsError(
            tr("Remote mode locked by manual menu!\r\nPlease exit from the device's manual menu\r\nand try again!"));
        return;
    }
    if (engine->DeviceIsWriteProtected() || engine->DeviceIsLocked()) {
        nodeActionsError(tr("The device is write protected!\r\nRemove the write protection and try again!"));
        return;
    }
    TDeviceParameterEditorForm editor(FHartNetworks.get(), object, this);
    editor.LoadFromFile(true, QString());
    // The quick load's download runs on this window's events once the editor let go of the network.
    if (FHartNetworks && FHartNetworks->GetSystemStatus() == TSystemStatus::sys_stat_SendParams)
        FSettingsDownloadDevIndex = Index;
}

void TNodeListForm::SettingsDownloadEnd(bool Failed)
{
    const std::optional<int> index = std::exchange(FSettingsDownloadDevIndex, std::nullopt);
    TDev_HartGeneric* object = index ? DeviceObject(*index) : nullptr;
    auto* engine = object ? dynamic_cast<THART_VtlGeneric*>(object->DeviceHARTEngine()) : nullptr;
    if (!Failed || !engine)
        return;
    // The replies the device accepted were taken as its values; the session's end says what it kept, and a
    // value it may hold turns "not kept" when it answers the cancel of the session later.
    object->TakeFailedSettingsDownload();
    engine->WriteSession().Listen(this, [this, engine] {
        if (std::optional<TParameterTransfer> transfer = ParameterTransferOf(engine))
            transfer->TakeCancelAnswered();
    });
}

// ---- Single-device command lists

void TNodeListForm::OneCmdStart(uint8_t Count, TSystemStatus Status)
{
    TDeviceHozzaferesForm& progress = *FBatchProgressForm;
    progress.SetProgressBarState(Count, Count > 0);
    progress.SetCancelAbortGombVisible(true);
    progress.setWindowTitle(Format(tr("Node [%0.2d]"), { FMyID }));
    progress.UpdateForm(QString(), 0, Count);
    progress.OnAbortDevice = [this](TObject*) {
        if (FHartNetworks)
            FHartNetworks->CancelSingleBatch();
    };
    QString title;
    switch (Status) {
    case TSystemStatus::sys_stat_GetDevSTATUS:
        title = tr("The device status query...");
        break;
    case TSystemStatus::sys_stat_GETParams:
    case TSystemStatus::sys_stat_ReadSettings:
        title = tr("Device parameters, settings reading...");
        break;
    case TSystemStatus::sys_stat_SendParams:
        title = tr("Downloading the device settings...");
        break;
    default:
        break;
    }
    progress.SetMessageTitle(title);
    progress.Show();
    progress.FormRepozToOwnerFormPoz(this, TFormPozType::fp_Center);
    SetFormEnabled(false);
}

void TNodeListForm::OneCmdProgress(bool Query, uint8_t Device, uint8_t Count, uint8_t Step, uint8_t Command)
{
    if (Query) {
        FBatchProgressForm->UpdateProgressbarMax(Count);
        return;
    }
    THART_Generic* engine = FHartNetworks ? FHartNetworks->GetDevice(Device) : nullptr;
    if (!engine)
        return;
    FBatchProgressForm->UpdateForm(
        Format(tr("Device: %0.2d [%s], %s"),
            { Device + 1, TNodeDeviceRows::DeviceIDText(engine->DeviceIdentData()->GetDevID()),
                engine->GetCommandNameStr(Command) }),
        Step + 1, Count);
}

void TNodeListForm::OnOndeDeviceCMDEndCancel()
{
    BatchEnd();
    SettingsDownloadEnd(true);
    FSettingsSaveWhenSuccessDWNL = false;
    FSettingsLoadWhenSuccessDWNL = false;
}

void TNodeListForm::OneCmdEnd(bool WithError)
{
    BatchEnd();
    SettingsDownloadEnd(WithError);
    const bool save = FSettingsSaveWhenSuccessDWNL;
    const bool load = FSettingsLoadWhenSuccessDWNL;
    FSettingsSaveWhenSuccessDWNL = false;
    FSettingsLoadWhenSuccessDWNL = false;
    if (WithError)
        return;
    if (save) {
        FLastTimeWhenRefreshSettingsBeforeSave = Clock().TickCountMs();
        FEverRefreshedBeforeSave = true;
        FLastRefreshesSettingsIndexID = FSettingsSaveDevIndexWhenSuccessDWNL;
        auto* engine = dynamic_cast<THART_VtlGeneric*>(FHartNetworks->GetDevice(FSettingsSaveDevIndexWhenSuccessDWNL));
        FWritesSentAtLastRefresh = engine ? engine->WriteSession().WritesSent() : 0;
    }
    if (!save && !load)
        return;
    // The editor runs once the network has finished ending the list: opened inside the end event, a modal
    // editor would hold the delivery of the reply that ended it, and a download started from the editor
    // would never reach the line.
    FSettingsFileStepPending = true;
    QTimer::singleShot(0, this,
        [this, save, saveIndex = FSettingsSaveDevIndexWhenSuccessDWNL, load,
            loadIndex = FSettingsLoadDevIndexWhenSuccessDWNL] {
            RunSettingsFileStep(save, saveIndex, load, loadIndex);
        });
}

void TNodeListForm::RunSettingsFileStep(bool Save, int SaveIndex, bool Load, int LoadIndex)
{
    FSettingsFileStepPending = false;
    if (!FHartNetworks)
        return;
    if (Save && dynamic_cast<THART_VtlGeneric*>(FHartNetworks->GetDevice(SaveIndex)))
        WriteSettingsFile(SaveIndex);
    if (Load)
        LoadSettingsAfterStatusRead(LoadIndex);
}

void TNodeListForm::OneCmdError(const QString& Message, TRetryErrorMode& Mode)
{
    // A settings download's failure names the parameters the user loaded.
    const TDev_HartGeneric* downloading
        = FSettingsDownloadDevIndex ? DeviceObject(*FSettingsDownloadDevIndex) : nullptr;
    const QString message = downloading ? downloading->NameSentParametersInMessage(Message) : Message;
    if (Mode == TRetryErrorMode::rt_errMode_immediately_end_process) {
        FSettingsSaveWhenSuccessDWNL = false;
        FSettingsLoadWhenSuccessDWNL = false;
        if (FHartNetworks && FHartNetworks->LastErrorCause().IsWriteProtected())
            nodeActionsError(tr("The device is password protected!\r\nThe given password is wrong, enter the correct "
                                "password and try again!"));
        else
            nodeActionsError(BatchErrorText(message));
        return;
    }
    if (Mode == TRetryErrorMode::rt_errMode_Next) {
        const TModalResult answer = UserDialogs().MessageDlg(BatchErrorText(message) + QStringLiteral("\r\n")
                + tr("Retry, process Cancel, or jump to the next item (Ignore)?"),
            TMsgDlgType::mtError, { TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbRetry, TMsgDlgBtn::mbIgnore });
        if (answer == TModalResult::mrCancel)
            Mode = TRetryErrorMode::rt_errMode_End;
        else if (answer == TModalResult::mrRetry)
            Mode = TRetryErrorMode::rt_errMode_Retry;
        else if (answer == TModalResult::mrIgnore)
            Mode = TRetryErrorMode::rt_errMode_Next;
    } else {
        const TModalResult answer = UserDialogs().MessageDlg(
            BatchErrorText(message), TMsgDlgType::mtError, { TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbRetry });
        if (answer == TModalResult::mrCancel)
            Mode = TRetryErrorMode::rt_errMode_End;
        else if (answer == TModalResult::mrRetry)
            Mode = TRetryErrorMode::rt_errMode_Retry;
    }
    if (Mode != TRetryErrorMode::rt_errMode_Retry && Mode != TRetryErrorMode::rt_errMode_Next
        && Mode != TRetryErrorMode::rt_errMode_RetryIfNotUptoLimitQwery) {
        FSettingsSaveWhenSuccessDWNL = false;
        FSettingsLoadWhenSuccessDWNL = false;
    }
}

// ---- Node settings

void TNodeListForm::NodeSettingsShow()
{
    if (ActionEnabled("Action_NodeSettings"))
        NodeSettingsClick(nullptr);
}

void TNodeListForm::NodeSettingsClick(QObject*)
{
    CancelCellEdit();
    if (PollingRuns()) {
        FHartNetworks->DevicesPollingStop();
        Action(QStringLiteral("Action_PollingStartStop"))->setChecked(false);
        SetAction("Action_DeviceDetecting", !RecordingRuns());
    }
    SetAction("Action_DeviceDetectingAll", ActionEnabled("Action_DeviceDetecting"));
    TAddNetworkForm* dialog = AddNetworkDialog ? AddNetworkDialog() : nullptr;
    if (!dialog || !FHartNetworks || !FHartNetworks->GetComEngine())
        return;
    TComEngine* engine = FHartNetworks->GetComEngine();
    dialog->SetNodeID(FMyID);
    FMyNodeNetworkSettings->SetModBusSettings(engine->GetPNModbusSettings());
    dialog->SetNetworkSettings(FMyNodeNetworkSettings.get());
    if (engine->GetComMode() == TComMode::tComM_BluetoothBLE) {
        dialog->OnAfterShowForm = [this](TObject*) {
            FBatchProgressForm->hide();
            SetFormEnabled(true);
        };
        FBatchProgressForm->SetCancelAbortGombVisible(false);
        FBatchProgressForm->SetProgressBarState(0, false);
        FBatchProgressForm->SetMessageTitle(QString());
        FBatchProgressForm->SetMessageStr(QString());
        FBatchProgressForm->OnAbortDevice = nullptr;
        FBatchProgressForm->Show();
    }
    engine->Close();
    SetAction("Action_Connect", true);
    SetAction("Action_Disconnect", false);
    dialog->SetSelectedComPort(engine->GetPort());
    int result = QDialog::Rejected;
    try {
        result = dialog->exec();
    } catch (...) {
        dialog->OnAfterShowForm = nullptr;
        throw;
    }
    dialog->OnAfterShowForm = nullptr;
    const QString newPort = dialog->GetSelectedComPort();
    const bool apply = result == QDialog::Accepted
        || (newPort == engine->GetPort() && FMyNodeNetworkSettings->GetSelectedComPort() != engine->GetPort());
    if (apply) {
        FMyNodeNetworkSettings->Assign(dialog->GetNetworkSettings());
        if (!newPort.isEmpty()) {
            if (OnChangeNodeSettings)
                OnChangeNodeSettings(this, FComNev, newPort, FMyID);
            FComNev = newPort;
            UpdateCaption();
            if (const TCommunicationPortListItem* entry = dialog->GetSelectedComPortListItem())
                engine->SetDTRChangeDisabled(entry->GetDisabledModemDTRChanged());
            ApplyEngineSettings(newPort);
        }
    }
    SetEnableDisableFormAtModemError(true);
}

// The dialog's port and timing go to the engine; an engine the dialog left open is reopened on them.
void TNodeListForm::ApplyEngineSettings(const QString& NewPort)
{
    TComEngine* engine = FHartNetworks->GetComEngine();
    TNodeNetworkSettingsHolder* settings = FMyNodeNetworkSettings.get();
    const bool wasConnected = engine->GetConnected();
    if (!wasConnected || NewPort != engine->GetPort()) {
        engine->Close();
        engine->SetComMode(ComModeOfCommunicationMode(settings->GetSelectedCommunicationMode()));
        engine->SetPort(NewPort);
    }
    engine->SetWaitTimeout(settings->GetCycleTime());
    engine->SetGapTime(settings->GetGapTime());
    engine->SetPNModbusSettings(settings->GetModBusSettings());
    if (!wasConnected)
        return;
    engine->Open(true);
    if (!engine->GetConnected())
        UserDialogs().ShowMessage(tr("Error! Unable to open com port!"));
}
