// The maker-family programming window and its batches: the read at showing, parameter and table
// requests, the combined upload, replies, errors and the end of a batch.

#include "devicewindows/THARTVtlGenericPrgWForm.h"

#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/TVMT_Frame.h"
#include "devicewindows/rules/RowValues.h"
#include "devicewindows/rules/UnsentEditRules.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/TParameterTransfer.h"
#include "params/ParameterContainerTypes.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/UserDialogs.h"
#include "platform/WindowMessage.h"

namespace {

// The parameter groups read at showing and by "Refresh": the normal and the info parameters.
bool VtlPrgIsReadGroup(const TParameterItem& Item)
{
    // The test takes the group alone. Whether an item is in use, or holds an edit the user has not
    // sent, is for the callers to weigh.
    const TParamItemBesorolasType group = Item.GetParamGroup();
    return group == TParamItemBesorolasType::pt_Normal || group == TParamItemBesorolasType::pt_Info;
}

} // namespace

// Null while the window has no parameter holder. The callers test for it and then act as if the
// list were empty.
TParameterItems* THARTVtlGenericPrgWForm::ParameterItems() const
{
    return ParameterHolder() ? ParameterHolder()->GetParameters() : nullptr;
}

bool THARTVtlGenericPrgWForm::ParameterValueKnown(int Number) const
{
    const TParameterItems* items = ParameterItems();
    return items && RowValue(*items, Number);
}

void THARTVtlGenericPrgWForm::StartBatch(TSystemStatus Status)
{
    // Without a network nothing starts and the caller is not told. The requests must already be
    // prepared in the engine, and Status is what BatchEndInputs later asks the network for when
    // the batch ends.
    if (TBaseHARTNetwork* network = Network())
        network->StartSingleBatchCommandList(DevIndex(), Status);
}

// Built anew at each call from the engine and the current list, so no caller holds on to a
// transfer after the parameter list has gone.
std::optional<TParameterTransfer> THARTVtlGenericPrgWForm::Transfer() const
{
    TParameterItems* items = ParameterItems();
    if (!items)
        return std::nullopt;
    return TParameterTransfer(*FVtlEngine, *items);
}

void THARTVtlGenericPrgWForm::ClearTransferMarks()
{
    // With a list the transfer clears both sides, the items and the engine's table. Without one,
    // only the engine's table has marks to clear.
    if (std::optional<TParameterTransfer> transfer = Transfer())
        transfer->ClearMarks();
    else
        FVtlEngine->ClearParamTableChecked();
}

int THARTVtlGenericPrgWForm::MarkTransferItems(const std::function<bool(const TParameterItem&)>& Pick)
{
    std::optional<TParameterTransfer> transfer = Transfer();
    // A missing list gives 0, the same answer as no item picked, so callers need one test before
    // they ask for a parameter read.
    return transfer ? transfer->MarkForRead(Pick) : 0;
}

int THARTVtlGenericPrgWForm::HandMarkedItemsToEngine(TTransferDirection Direction)
{
    std::optional<TParameterTransfer> transfer = Transfer();
    return transfer ? transfer->HandMarkedToEngine(Direction) : 0;
}

// ---- Reads ----

void THARTVtlGenericPrgWForm::DownloadSettingsATFormShow()
{
    THARTGenericProfilePrgWForm::DownloadSettingsATFormShow();
    const TDownloadSettingsFormShow what = GetDownloadSettingATFormShow();
    const bool status = what.Contains(TDwnlSetATFormShow::t_dwnl_status);
    const bool settings = what.Contains(TDwnlSetATFormShow::t_dwnl_pr_settings);
    if (!status && !settings)
        return;
    // Status with settings is a status batch with the parameter read added to it. Status alone is
    // the same batch without that read, and settings alone is the start-info batch, which marks no
    // parameters here.
    if (status && settings) {
        FVtlEngine->PrepareGetDeviceStatusBatch();
        // Marking comes before the read is added, because the request is built for the marked
        // items. With nothing marked the read is left out, but the status batch still goes.
        if (MarkTransferItems(VtlPrgIsReadGroup) > 0)
            FVtlEngine->AddBatchTo_ParamsRDBatch();
    } else if (status) {
        FVtlEngine->PrepareGetDeviceStatusBatch();
    } else {
        FVtlEngine->PrepareStartInfoBatch();
    }
    // From here on requests are added to the batch that one of the three branches began, so these
    // calls must stay between the Prepare call and StartBatch.
    FVtlEngine->AddBatchTo_GetInfosAfterParamRDBatch();
    PrepareExtraDownloadBatch();
    CheckOnShownSimulationSettings();
    // Set before the batch starts, since BatchEndInputs hands this flag to the end plan. It stays
    // set until a plan with EndShowTimeRead clears it in ApplyBatchEndPlan.
    FFirstSettingsDownloadATFormShow = settings;
    StartBatch(settings ? TSystemStatus::sys_stat_ReadSettings : TSystemStatus::sys_stat_GetDevSTATUS);
}

void THARTVtlGenericPrgWForm::DownloadParametersFromDevice()
{
    // The question is answered, and discarded edits are put back, before any item is marked.
    // ReadParameters then works from the settled list.
    ReadParameters(AskBeforeReadingEdits(VtlPrgIsReadGroup));
}

void THARTVtlGenericPrgWForm::ReadParameters(const TUserReadPlan& Plan)
{
    const auto pick = [plan = Plan](const TParameterItem& Item) {
        // When the edits are kept, an item with only some of its parts given is left out too, as
        // the reply would overwrite those parts. With 40 items in the read groups and 3 of them
        // edited, a read that keeps the edits marks 37.
        return VtlPrgIsReadGroup(Item) && !(plan.LeaveEditsOut && (HasUnsentEdit(Item) || HasPartsGivenNotSent(Item)));
    };
    // If every candidate was left out, no batch is begun and the window's state stays as it was.
    if (MarkTransferItems(pick) == 0)
        return;
    FVtlEngine->PrepareParamReadBatch();
    // The extra requests join the batch that PrepareParamReadBatch has just begun. Called earlier,
    // they would have no parameter read to join.
    PrepareExtraReadBatch();
    CheckOnShownSimulationSettings();
    StartBatch(TSystemStatus::sys_stat_GETParams);
}

void THARTVtlGenericPrgWForm::CheckOnShownSimulationSettings()
{
    if (SimulationSettingsShown())
        FVtlEngine->CheckOnSimulationParameters();
}

void THARTVtlGenericPrgWForm::DownloadDeviceSettings()
{
    // Runs before the ticked rows are counted, so a model that changes the ticks here also decides
    // which of the two reads follows.
    BeforeDownloadDeviceSettings();
    if (Parameters_Frm->GetParamCheckedNum() == 0)
        DownloadParametersFromDevice();
    else
        Parameters_Frm->ParametersGetButtonClick();
}

void THARTVtlGenericPrgWForm::ParametersGetRequested()
{
    // The frame has marked the items of its ticked rows (an edit ticks its own row); the engine's table
    // follows them, less the edits the user keeps.
    const auto marked = [](const TParameterItem& Item) { return Item.GetCheckedForDownloadUpload(); };
    // The loop takes the mark from every item with an unsent edit. One whose row was not ticked
    // has no mark to lose, so it needs no test of its own.
    if (AskBeforeReadingEdits(marked).LeaveEditsOut)
        if (TParameterItems* items = ParameterItems())
            for (int i = 0; i < items->Count(); ++i)
                if (TParameterItem* item = items->GetItem(i); HasUnsentEdit(*item))
                    item->SetCheckedForDownloadUpload(false);
    // The statuses go before the read begins: it says of each row that it is not read until the device
    // gives it.
    Parameters_Frm->ClearMarkedStatuses();
    // Can be 0 although rows were ticked: with two ticked rows, both edited and both kept, nothing
    // is left to read and no batch starts.
    if (HandMarkedItemsToEngine(TTransferDirection::Read) == 0)
        return;
    FVtlEngine->PrepareParamReadBatch();
    StartBatch(TSystemStatus::sys_stat_GETParams);
}

TUserReadPlan THARTVtlGenericPrgWForm::AskBeforeReadingEdits(const std::function<bool(const TParameterItem&)>& Pick)
{
    // Without a list the loop does not run and no edit is found, so the method ends with the
    // default plan and asks nothing.
    TParameterItems* items = ParameterItems();
    QList<TParameterItem*> edited;
    // Unused items are passed over even when Pick accepts them, so a leftover edit in one cannot
    // raise the question.
    for (int i = 0; items && i < items->Count(); ++i)
        if (TParameterItem* item = items->GetItem(i); item->GetUsed() && Pick(*item) && HasUnsentEdit(*item))
            edited.append(item);
    if (!UserReadAsksFirst(static_cast<int>(edited.size())))
        return {};
    // Only Yes discards. Any other way out of the dialog keeps the edits.
    const bool discard = UserDialogs().MessageDlg(DiscardChangesQuestion(), TMsgDlgType::mtConfirmation,
                             { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo })
        == TModalResult::mrYes;
    const TUserReadPlan plan = UserReadPlan(static_cast<int>(edited.size()), discard);
    if (plan.DiscardEdits) {
        for (TParameterItem* item : std::as_const(edited)) {
            // The value goes back before the read starts, so a read that fails still leaves the
            // device's last known value in the item. Removing the tick keeps Send in Advanced mode
            // from writing the row.
            item->ResetValueToLastOkValue();
            item->SetChecked(false);
        }
        // A model window takes over the restored values first, then the list is redrawn, and the
        // edits are counted last, when none of the discarded ones is left to count.
        EditsDiscarded(edited);
        UpdateParameterListFromParameters();
        RecountParameterEdits();
    }
    return plan;
}

void THARTVtlGenericPrgWForm::RecountParameterEdits()
{
    // Counted afresh from the items instead of being adjusted, so it is right after any mix of
    // sends, reads and discards. With 3 edits waiting and 1 discarded, 2 remain and the window
    // stays changed. At 0 the state is evaluated anew, not just cleared, because a table edit may
    // still wait.
    FParameterItemChanged = ParameterEditsToSend() > 0;
    // An edit still waiting keeps Send on, also after an end that cleared every changed mark first.
    if (FParameterItemChanged)
        DevSettingsChanged();
    else
        ReEvaluateDevSettings();
}

int THARTVtlGenericPrgWForm::ParameterEditsToSend() const
{
    const TParameterItems* items = ParameterItems();
    int edits = 0;
    for (int i = 0; items && i < items->Count(); ++i)
        if (IsWaitingEdit(*items->GetItem(i)))
            ++edits;
    return edits;
}

// ---- Writes ----

void THARTVtlGenericPrgWForm::ParametersSendRequested()
{
    // The password comes before the hand-over, so a dialog the user gives up leaves the engine's
    // table as it was.
    if (!AskDevicePasswordWhenLocked())
        return;
    // For a write the values go to the engine along with the marks, so the batch must be prepared
    // after this call. A count of 0 means there is nothing to write, and no batch starts.
    if (HandMarkedItemsToEngine(TTransferDirection::Write) == 0)
        return;
    FVtlEngine->PrepareParamWriteBatch();
    StartBatch(TSystemStatus::sys_stat_SendParams);
}

void THARTVtlGenericPrgWForm::ParametersDefaultRequested(bool& SetDefaultValue)
{
    const TModalResult answer = UserDialogs().MessageDlg(
        tr("The device is reset to the default values for the parameters! \r\n All current parameter settings will be "
           "lost! \r\n Are you sure to continue? "),
        TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo });
    // The password is asked for only after a Yes. SetDefaultValue is the answer to the caller:
    // false gives the reset up, and on the way through it is left as the caller set it.
    if (answer != TModalResult::mrYes || !AskDevicePasswordWhenLocked()) {
        SetDefaultValue = false;
        return;
    }
    FVtlEngine->PrepareLoadDefaultBatch(1);
    StartBatch(TSystemStatus::sys_stat_SendSettings);
}

void THARTVtlGenericPrgWForm::VMTGetRequested()
{
    // The table is read as a whole: edited rows are re-read only when the user lets them go.
    if (UserReadAsksFirst(FVMT_ItemSettingsChanged ? 1 : 0)
        && UserDialogs().MessageDlg(
               DiscardChangesQuestion(), TMsgDlgType::mtConfirmation, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo })
            != TModalResult::mrYes)
        return;
    if (!AskDevicePasswordWhenLocked())
        return;
    FVtlEngine->PrepareVMTReadBatch();
    StartBatch(TSystemStatus::sys_stat_GETVMT);
}

void THARTVtlGenericPrgWForm::VMTSendRequested()
{
    // The table is checked first, so the user is not asked for a password for a table that cannot
    // be sent.
    if (!CheckVMTTableBeforeSend() || !AskDevicePasswordWhenLocked())
        return;
    FVtlEngine->PrepareVMTWriteBatch();
    StartBatch(TSystemStatus::sys_stat_SendVMT);
}

bool THARTVtlGenericPrgWForm::CheckVMTTableBeforeSend()
{
    int code = 0;
    // Row -1 stands for no row until the check names one.
    int row = -1;
    if (CheckVMTTableForSend(code, row))
        return true;
    const QString message = VMTCheckMessage(code, row);
    // An empty text means the failure is not reported: no row is selected and no dialog opens, but
    // the send is still refused.
    if (message.isEmpty())
        return false;
    // Selected before the dialog opens, so the row the message speaks of is already marked while
    // the user reads it.
    VMT_Frm->SelectVMTItem(row);
    UserDialogs().MessageDlg(message, TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
    return false;
}

bool THARTVtlGenericPrgWForm::CheckVMTTableForSend(int& ErrorCode, int& ErrorRow)
{
    return VMT_Frm->CheckVMTTable(ErrorCode, ErrorRow);
}

QString THARTVtlGenericPrgWForm::VMTCheckMessage(int ErrorCode, int ErrorRow) const
{
    return VtlVMTCheckMessage(ErrorCode, ErrorRow);
}

void THARTVtlGenericPrgWForm::SendPressed()
{
    // True means Basic mode, as PrepareUploadSettings also reads it. There the list is brought up
    // to date before the base class acts on the press.
    if (GetBasicAdvancedMode())
        UpdateParameterListFromParameters();
    THARTGenericProfilePrgWForm::SendPressed();
}

void THARTVtlGenericPrgWForm::StartUploadSettings()
{
    // Nothing goes: the list's changed state follows the edits still waiting (the base says so).
    if (FVtlEngine->IsBatchListEmpty())
        RecountParameterEdits();
    THARTGenericProfilePrgWForm::StartUploadSettings();
}

QString THARTVtlGenericPrgWForm::NothingToSendMessage() const
{
    const QStringList parts = PartsGivenNotSent();
    // A table left out of the send takes precedence: if the user ignored the table and P12 also
    // lacks a part, the message is about the table. The parts are named only when no table was
    // left out.
    return parts.isEmpty() || FVMTLeftOutOfSend ? NothingToSendText(FVMTLeftOutOfSend) : PartsGivenNotSentText(parts);
}

bool THARTVtlGenericPrgWForm::ChangesWaitAtClose() const
{
    return IsDevSettingsChanged() || !PartsGivenNotSent().isEmpty();
}

QStringList THARTVtlGenericPrgWForm::PartsGivenNotSent() const
{
    QStringList parts;
    if (const TParameterItems* items = ParameterItems())
        for (int i = 0; i < items->Count(); ++i)
            if (const TParameterItem* item = items->GetItem(i); HasPartsGivenNotSent(*item))
                parts << item->GetNumStr();
    return parts;
}

bool THARTVtlGenericPrgWForm::PrepareUploadSettings()
{
    if (!THARTGenericProfilePrgWForm::PrepareUploadSettings())
        return false;
    const bool basic = GetBasicAdvancedMode();
    if (basic)
        UpdateParameterListFromParameters();
    // Asked before the table questions and before any item is marked for the write, so giving up
    // here leaves the edits and their marks untouched.
    if (!AskDevicePasswordWhenLocked())
        return false;
    // Set for this send alone: a later send that finds nothing says why by its own table.
    FVMTLeftOutOfSend = false;
    // The edited table stays out of this send.
    const auto leaveTableOut = [this] {
        // The device was given nothing, so FVMTAsTheDeviceHolds is not renewed here and still
        // holds the earlier table. FVMTLeftOutOfSend is what NothingToSendMessage reads if the
        // batch turns out empty.
        FVMT_ItemSettingsChanged = false;
        FVMTLeftOutOfSend = true;
        ReEvaluateDevSettings();
    };
    if (FVMT_ItemSettingsChanged) {
        int code = 0;
        int row = -1;
        if (CheckVMTTableForSend(code, row)) {
            const TModalResult answer
                = UserDialogs().MessageDlg(tr("The VMT table has been modified, downloads the new values?"),
                    TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel });
            if (answer == TModalResult::mrYes) {
                // The changed mark stays set while the table is on its way. The plan at the end of
                // the batch decides whether it is cleared.
                FVtlEngine->AddBatchTo_VMTWRBatch();
            } else if (answer == TModalResult::mrNo) {
                leaveTableOut();
            } else {
                // Cancel, or closing the dialog, gives up the whole send and not just the table.
                // The edits go on waiting.
                return false;
            }
        } else if (code == 255) {
            // An edited table left empty is simply not sent.
            leaveTableOut();
        } else {
            const TModalResult answer
                = UserDialogs().MessageDlg(tr("The Linearisation Table (VMT) has been modified, but the filling is not "
                                              "correct!\r\nPlease fix it and "
                                              "try again!\r\nOr is ignored and continue the process without "
                                              "downloading the table?\r\nIf yes, then "
                                              "click the \"Ignore\" button. (The table values will be lost!)"),
                    TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK, TMsgDlgBtn::mbIgnore });
            // OK means the user goes back to correct the table, so the whole send stops,
            // parameters included.
            if (answer != TModalResult::mrIgnore)
                return false;
            // Ignore drops the table from the send, as the question says: its edits no longer count as waiting.
            leaveTableOut();
        }
    }
    // The items are marked after the last question that can still stop the send, so an abandoned
    // send adds no marks.
    if (TParameterItems* items = ParameterItems()) {
        // Every unsent edit goes, in both modes: a read since the edit (one that left it out) took its mark.
        // In Advanced mode every ticked row goes too.
        for (int i = 0; i < items->Count(); ++i)
            if (TParameterItem* item = items->GetItem(i); SendWritesItem(*item, basic))
                item->SetCheckedForDownloadUpload(true);
        // The marks on the items are left standing after the hand-over, because BatchEndInputs
        // reads them to learn what the send carried.
        if (HandMarkedItemsToEngine(TTransferDirection::Write) > 0)
            FVtlEngine->AddBatchTo_ParamsWRBatch();
    }
    // True does not promise that there is something to send. StartUploadSettings looks at the
    // batch and deals with an empty one.
    return true;
}

// ---- Replies ----

void THARTVtlGenericPrgWForm::DoDeviceChanged(
    TObject* Sender, uint8_t ChangedDeviceIndex, TSystemStatus SystemState, TRetryErrorMode& RetryReSendMode)
{
    THARTGenericProfilePrgWForm::DoDeviceChanged(Sender, ChangedDeviceIndex, SystemState, RetryReSendMode);
    // One reply can fill several rows, and only those are redrawn. Here k is a row of the engine's
    // table, while the error path below passes parameter numbers.
    if (FVtlEngine->ReplyChanges().Contains(TReplyChange::Parameters))
        for (int k : FVtlEngine->ReplyParameterRows())
            UpdateParameterItem(k);
}

void THARTVtlGenericPrgWForm::DoDeviceError(
    TObject* Sender, uint8_t ErrorDeviceIndex, TSystemStatus SystemState, TRetryErrorMode& RetryReSendMode)
{
    THARTGenericProfilePrgWForm::DoDeviceError(Sender, ErrorDeviceIndex, SystemState, RetryReSendMode);
    // Set after the base class has run, so this choice replaces the one made there. It stands
    // before the early return because it holds for errors that touch no parameter too.
    RetryReSendMode = TRetryErrorMode::rt_errMode_RetryIfNotUptoLimitQwery;
    if (!FVtlEngine->ReplyChanges().Contains(TReplyChange::Parameters))
        return;
    // TakeError puts the failure into the items first. The rows then show the status read back
    // from them, so list and items agree.
    if (std::optional<TParameterTransfer> transfer = Transfer())
        for (const TParameterItem* item : transfer->TakeError())
            UpdateParameterItemsATError(item->GetParameterNumberID(), item->GetStatus());
}

// ---- End of a batch ----

TVtlBatchEnd THARTVtlGenericPrgWForm::BatchEndInputs(bool EndError) const
{
    TVtlBatchEnd end;
    // Without a network, Status and WritesRefused keep the defaults of TVtlBatchEnd.
    if (TBaseHARTNetwork* network = Network()) {
        end.Status = network->GetSystemStatus();
        end.WritesRefused = network->EndedWithRefusedWrites();
    }
    end.EndError = EndError;
    end.ShowTimeRead = FFirstSettingsDownloadATFormShow;
    end.RemoteLockedByManualMenu = FVtlEngine->DeviceIsManualMode();
    const TParameterItems* items = ParameterItems();
    end.AnyParamChecked = items && items->GetParamCheckedNum() > 0;
    // The batch's transfer marks still stand: they name what a send carried.
    const TParameterItem* unit = items ? items->GetItemByPID(FVtlEngine->GetP00NumberID()) : nullptr;
    // True only when the unit parameter is in use and was marked, so this must be read before
    // ClearTransferMarks wipes the marks.
    end.UnitSent = unit && unit->GetUsed() && unit->GetCheckedForDownloadUpload();
    return end;
}

void THARTVtlGenericPrgWForm::DoOneDeviceCMDEnd(TObject* Sender, bool ProgressEnd_EndError)
{
    THARTGenericProfilePrgWForm::DoOneDeviceCMDEnd(Sender, ProgressEnd_EndError);
    // The inputs are gathered once and the whole plan is made from them before it is carried out.
    // Its steps can therefore clear flags and marks without changing a decision already taken.
    ApplyBatchEndPlan(VtlBatchEndPlan(BatchEndInputs(ProgressEnd_EndError)));
}

void THARTVtlGenericPrgWForm::DoOneDeviceCMDEndCancel(
    TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, uint8_t akt_bacth_index)
{
    THARTGenericProfilePrgWForm::DoOneDeviceCMDEndCancel(
        Sender, Dev_index_send_cmd, dev_batch_count_num, akt_bacth_index);
    ApplyBatchEndPlan(VtlBatchCancelPlan(BatchEndInputs(false)));
}

// The order of the steps matters: failed writes are taken out before values are confirmed, values
// are confirmed while the marks still stand, edits are counted after the flags are cleared, and
// closing or reading back comes last.
void THARTVtlGenericPrgWForm::ApplyBatchEndPlan(const TVtlBatchEndPlan& Plan)
{
    if (Plan.ShowRemoteLockedWarning)
        UserDialogs().MessageDlg(
            tr("Remote mode locked by manual menu!\r\nPlease exit from the device's manual menu\r\nand try again!"),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
    if (Plan.RefreshPageFrames)
        UpdatePageFramesFromParameters();
    if (Plan.ClearParamChanged)
        FParameterItemChanged = false;
    if (Plan.ClearVMTChanged) {
        FVMT_ItemSettingsChanged = false;
        // Once the table no longer counts as changed, what it shows is what the device holds, so
        // it becomes the copy that a declined edit returns to.
        KeepVMTAsTheDeviceHolds();
    }
    if (Plan.ReEvaluate)
        ReEvaluateDevSettings();
    // The rows the device did not keep wait as unsent edits; a confirm of the marked values passes them over.
    if (Plan.TakeFailedWrite)
        for (TParameterItem* unsent : TakeFailedWriteIntoRows())
            if (Plan.ConfirmMarkedValues)
                unsent->SetCheckedForDownloadUpload(false);
    // Must come before the marks are cleared, as the marks tell which values the batch carried.
    ConfirmValues(Plan);
    if (Plan.ClearTransferMarks)
        ClearTransferMarks();
    // This drops every changed state at once. If edits still wait, the recount below sets the
    // state again.
    if (Plan.ClearChangedMarks) {
        FParameterItemChanged = false;
        FVMT_ItemSettingsChanged = false;
        ClearDevSettingsChanged();
    }
    // Over before the edits are counted: an edit the read left waiting is the user's again.
    if (Plan.EndShowTimeRead)
        FFirstSettingsDownloadATFormShow = false;
    if (Plan.RecountEdits)
        RecountParameterEdits();
    // The test asks whether there is a value, not whether it is non-zero, so the error end with
    // wParam 0 is posted as well. Being posted, the message is handled after this method has
    // returned.
    if (Plan.TransferEndWParam)
        PostWindowMessage(this, WindowMessages::TransferEnd, *Plan.TransferEndWParam, VtlTransferEndLParam);
    // Closing wins over reading back. The read-back comes last because it sets new marks and
    // starts a new batch, which the clearing steps above would upset. It asks the user nothing.
    if (Plan.CloseWindow)
        close();
    else if (Plan.ReadBackParameters)
        ReadParameters(WindowReadPlan());
}

void THARTVtlGenericPrgWForm::ConfirmValues(const TVtlBatchEndPlan& Plan)
{
    TParameterItems* items = ParameterItems();
    if (!items || !(Plan.ConfirmMarkedValues || Plan.ConfirmHeldValues))
        return;
    // The ticks are noted before anything is confirmed, because confirming clears them and the
    // rows to correct could not be found afterwards.
    QList<const TParameterItem*> ticked;
    for (int i = 0; i < items->Count(); ++i)
        if (const TParameterItem* item = items->GetItem(i); item->GetChecked())
            ticked.append(item);
    if (Plan.ConfirmMarkedValues) {
        // A row the read did not give holds no value of the device's to confirm; it keeps its tick.
        for (int i = 0; i < items->Count(); ++i)
            if (TParameterItem* item = items->GetItem(i); item->GetValueNotRead())
                item->SetCheckedForDownloadUpload(false);
        items->AllValuesChangedOKAndClearCheckedStateWhenDownloadUploadStateChecked();
    }
    if (Plan.ConfirmHeldValues)
        TParameterTransfer::ConfirmHeldValues(*items);
    // An item's own change rewrites its row's cells, not its tick.
    for (const TParameterItem* item : std::as_const(ticked))
        if (!item->GetChecked())
            Parameters_Frm->TickParameterRow(item->GetParameterNumberID(), false);
}

QList<TParameterItem*> THARTVtlGenericPrgWForm::TakeFailedWriteIntoRows()
{
    std::optional<TParameterTransfer> transfer = Transfer();
    if (!transfer)
        return {};
    // Rows that say "unknown" until the device answers the cancel of the session say "not kept" then (the
    // window listens to the session record from its start).
    const QList<TParameterItem*> unsent = transfer->TakeFailedWrite();
    // Showing the rows also sets the window's changed state. The list is returned so that
    // ApplyBatchEndPlan can keep these items out of the confirm.
    ShowUnsentRows(unsent);
    return unsent;
}

void THARTVtlGenericPrgWForm::TakeCancelAnsweredIntoRows()
{
    std::optional<TParameterTransfer> transfer = Transfer();
    if (!transfer)
        return;
    // Only edits still waiting come back (one the user has since discarded is the device's value again).
    const QList<TParameterItem*> waiting = transfer->TakeCancelAnswered();
    // Only the status is redrawn. ShowNotKeptRow ticked these rows when the failure was taken in,
    // so their ticks are not touched again.
    for (const TParameterItem* item : waiting)
        UpdateParameterItemsATError(item->GetParameterNumberID(), item->GetStatus());
    if (!waiting.isEmpty())
        EditsNotKept(waiting);
}

void THARTVtlGenericPrgWForm::ShowUnsentRows(const QList<TParameterItem*>& Unsent)
{
    // The rows are updated before EditsNotKept, so a model window that follows finds the list
    // already showing the failure. An empty list changes nothing, not even the changed state.
    for (const TParameterItem* item : Unsent)
        ShowNotKeptRow(*item);
    if (Unsent.isEmpty())
        return;
    EditsNotKept(Unsent);
    FParameterItemChanged = true;
    DevSettingsChanged();
}

void THARTVtlGenericPrgWForm::ShowNotKeptRow(const TParameterItem& Item)
{
    UpdateParameterItemsATError(Item.GetParameterNumberID(), Item.GetStatus());
    // Without a second argument the row is ticked. ConfirmValues passes false to untick one.
    Parameters_Frm->TickParameterRow(Item.GetParameterNumberID());
}

bool THARTVtlGenericPrgWForm::event(QEvent* Event)
{
    // The type test is what makes the cast valid. A window message with another number falls
    // through to the base class, and returning true tells Qt that the event was handled.
    if (Event->type() == TWindowMessage::EventType()) {
        const auto* message = static_cast<TWindowMessage*>(Event);
        if (message->Msg == WindowMessages::TransferEnd) {
            DoTransferEnd(static_cast<int>(message->WParam), static_cast<int>(message->LParam));
            return true;
        }
        if (message->Msg == AutoRepeatEndMessage) {
            DoAutoRepeatEnd();
            return true;
        }
    }
    return THARTGenericProfilePrgWForm::event(Event);
}
