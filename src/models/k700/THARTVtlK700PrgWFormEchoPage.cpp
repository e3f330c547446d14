// The "Echo Map" page of the K700 window: the echo list frame over the engine's echo store. Its Get button
// reads the echo list (and the supported maps) once or repeatedly; its diagram window's threshold requests
// run as the Threshold settings page's buttons do. The modal window needs no idle test: the frame and the
// diagram keep their device buttons disabled while a batch runs.

#include "models/k700/THARTVtlK700PrgWForm.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoMapInfoParamItems.h"
#include "echowindows/TK700EchoListMapFrame.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/TSweepControlDataSettingsHolder.h"
#include "hart/TUserSweepControlDataSettings.h"
#include "hart/TWriteSession.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/k700/rules/K700PrgPageRules.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TRealParamItem.h"

#include <QVBoxLayout>

#include <algorithm>
#include <utility>

void THARTVtlK700PrgWForm::BuildEchoMapPage()
{
    QWidget* page = AddPage(QStringLiteral("EchoMapTabSheet"), tr("Echo Map"));
    K700EchoListMapFrm = new TK700EchoListMapFrame(page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(K700EchoListMapFrm);

    TK700EchoListMapFrame* frame = K700EchoListMapFrm;
    frame->OnGetButton = [this](TObject*, int Code) { EchoListGetRequested(Code); };
    frame->OnApplyThresholdSettingsToDevice = [this](TObject*) { SendThresholdSettings(); };
    frame->OnReadThreshodSettingsFromDevice = [this](TObject*) { RefreshThresholdSettings(); };
    frame->OnResetThresholdSettingsFromDevice = [this](TObject*) { RunUserThresholdReset(false); };
    frame->OnWriteEchoInfoParamsToDevice = [this](TObject*) { WriteEchoInfoParams(); };
    if (THART_VtlK700* engine = K700Engine()) {
        frame->SetEchoInfoStorageHolder(engine->EchoInfoStorageHolder());
        frame->SetDeviceInfo(engine->DeviceIdentData());
    }
    frame->SetShowNoiseSeriesOnInDiagram(false);
    frame->SetEchoMapPossibleUseEnabled(true);
    ApplyEchoMapUse();
}

void THARTVtlK700PrgWForm::ApplyEchoMapUse()
{
    // The K700 engine always supports the fast page mode; whether it is on decides.
    const THART_VtlK700* engine = K700Engine();
    K700EchoListMapFrm->SetEchoMapPossibleUseEnabled(engine && engine->GetFastTableByPageReadWriteModeEnabled());
}

void THARTVtlK700PrgWForm::ShowEchoPageSecurityLevel(uint8_t Level)
{
    K700EchoListMapFrm->SetUserSecurityLevel(Level);
}

void THARTVtlK700PrgWForm::EchoListGetRequested(int Code)
{
    THART_VtlK700* engine = K700Engine();
    TBaseHARTNetwork* network = Network();
    if (!engine || !network)
        return;
    const TSweepControlDataSettingsHolder* sweeps = engine->GetSweepControlDataSettings();
    const TUserSweepControlDataSettings* sweep = sweeps ? sweeps->GetUserSweepControlSettings() : nullptr;
    const std::optional<TK700EchoGetPlan> plan = K700EchoGetPlanOf(Code, sweep && sweep->EditModeEnabled);
    if (!plan)
        return;
    using A = TK700EchoGetPlan::TAction;
    if (plan->Action == A::Stop) {
        network->StopAutoTimerRepeatMode();
        return;
    }
    bool prepared = true;
    if (plan->ListOnly) {
        engine->PrepareEchoListOnlyReadBatch();
        prepared = !engine->IsBatchListEmpty();
    } else {
        prepared = engine->PrepareReadSupportedEchoListAndMapsReadBatch(
            true, plan->ReadAllEchoInfoParams, plan->StopSweepAtEnd, plan->StartWithOffAnalyze, true);
    }
    if (!prepared) {
        // Nothing will end the query: the frame lets go of Get at once.
        K700EchoListMapFrm->StopLekeres();
        return;
    }
    if (plan->Action == A::ReadOnce)
        network->StartSingleBatchCommandList(DevIndex(), TSystemStatus::sys_stat_ReadingDeviceData);
    else
        network->StartSingleBatchCommandListAutoTimerRepeatMode(DevIndex(),
            static_cast<uint32_t>(std::max(K700EchoListMapFrm->GetAutoRefreshTimeValue(), 1)),
            TSystemStatus::sys_stat_ReadingDeviceData);
}

void THARTVtlK700PrgWForm::WriteEchoInfoParams()
{
    // Nothing selected for download is the user's choice: nothing to say.
    if (THART_VtlK700* engine = K700Engine())
        FEchoInfoWriteRunning = StartPrepared(
            engine->PrepareWriteEchoInfoAllSelectedToDownloadParam(), TSystemStatus::sys_stat_SendSettings, {});
}

void THARTVtlK700PrgWForm::TakeEchoInfoWriteOutcome()
{
    // The record is ended, and the end (TakeFailedWrite) has not yet taken the session's rows. A value the
    // device did not keep goes into the parameter list as the user's change, so that the end marks it
    // unsent with its outcome as every row of a failed session, never sent ones included.
    THART_VtlK700* engine = K700Engine();
    TParameterItems* old = ParameterItems();
    if (!engine)
        return;
    QList<TParameterItem*> typed;
    for (const int number : engine->TakeEchoInfoWriteOutcome())
        if (TParameterItem* item = old ? old->GetItemByPID(number) : nullptr) {
            item->BeginUpdate();
            old->SetPValue(number, static_cast<float>(engine->UsedEchoInfo(number)->GetValueInFloat()));
            item->EndUpdate();
            typed.append(item);
        }
    ForEachNewRowOf(typed, [this](const TParameterItem& Old, TRealParamItem& Real) { CopyOldItemToNew(Old, Real); });
}

void THARTVtlK700PrgWForm::DoAutoRepeatEnd()
{
    THARTVtlGenericPrgWForm::DoAutoRepeatEnd();
    K700EchoListMapFrm->StopLekeres();
}

QWidget* THARTVtlK700PrgWForm::BackgroundReadKeepsEnabled() const
{
    // The echo page's Stop and its diagram stay usable while Auto Refresh reads.
    return K700EchoListMapFrm;
}

void THARTVtlK700PrgWForm::DoOneDeviceCMDStart(
    TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, TSystemStatus SystemStatus)
{
    TVtlServicePrgWForm::DoOneDeviceCMDStart(Sender, Dev_index_send_cmd, dev_batch_count_num, SystemStatus);
    K700EchoListMapFrm->SetRefreshEnabled(false);
}

void THARTVtlK700PrgWForm::DoOneDeviceCMDEnd(TObject* Sender, bool ProgressEnd_EndError)
{
    // Before the end confirms what the batch carried: the edits it left out stay waiting. A service
    // batch's end confirms only what it replied about.
    if (!ServiceBatchRunning())
        RememberEditsLeftOutOfBatch();
    if (std::exchange(FEchoInfoWriteRunning, false))
        TakeEchoInfoWriteOutcome();
    TVtlServicePrgWForm::DoOneDeviceCMDEnd(Sender, ProgressEnd_EndError);
    EchoFrameCommandEnded();
}

void THARTVtlK700PrgWForm::DoOneDeviceCMDEndCancel(
    TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, uint8_t akt_bacth_index)
{
    if (std::exchange(FEchoInfoWriteRunning, false))
        TakeEchoInfoWriteOutcome();
    TVtlServicePrgWForm::DoOneDeviceCMDEndCancel(Sender, Dev_index_send_cmd, dev_batch_count_num, akt_bacth_index);
    EchoFrameCommandEnded();
}

void THARTVtlK700PrgWForm::EchoFrameCommandEnded()
{
    // The batch may have read the thresholds.
    UpdateThresholdPageState();
    K700EchoListMapFrm->SetRefreshEnabled(true);
    // Shown again, so the diagram draws what the batch read.
    if (K700EchoListMapFrm->IsEchoMapDiagramShowing())
        K700EchoListMapFrm->ShowEchoMapDiagram();
}
