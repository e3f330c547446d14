// Echo batches of the table-page engine: the echo list pair by pair or by pages (with or without the info
// parameters), single maps by pages, the combined reads of the echo windows and the write of info
// parameters selected for download.

#include "hart/THART_VtlGenWithRWTableCmds.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoMapInfoParamItem.h"
#include "echo/TEchoMapInfoParamItems.h"
#include "hart/TReadWritePageListItems.h"
#include "platform/LogSink.h"

#include <utility>

namespace {

// The walks address tables by number: 3 is the list, and map index 0 to 3 becomes table 4 to 7.
constexpr uint8_t EchoListTable = 3;
constexpr uint8_t FirstEchoMapTable = 4;
// The group of info parameters that is still read on each pass once a self-refreshing window has
// had its first full read.
constexpr int32_t EchoInfoWindowGroup = 2;
// Page numbers are held in a byte. For a map of 80 samples a page, 255 pages cover 20400 samples.
constexpr int EchoMaxWalkPages = 255;

} // namespace

// ---- Walks ----

void THART_VtlGenWithRWTableCmds::AddEchoListWalk()
{
    AddTablePageWalk(EchoListTable, {});
}

// Queues the pages of one map between raising and lowering that map's own refresh flag. The steps
// run long after this call returns, so they capture the index by value and look the map up again,
// passing over one that is absent.
void THART_VtlGenWithRWTableCmds::AddEchoMapWalk(int aMapIndex)
{
    AddTablePageWalk(static_cast<uint8_t>(FirstEchoMapTable + aMapIndex), [this, aMapIndex] {
        if (TEchoMapItems* map = FEchoInfoStorageHolder->GetEchoMapByIndex(aMapIndex))
            map->SetRefreshFlag();
    });
    AddControlStep([this, aMapIndex]() -> uint8_t {
        // Only the LF map, index 0, is matched with the echo list. This happens before its flag
        // falls, and any list walk of the same batch must therefore come first.
        if (aMapIndex == 0)
            UpdateEchoListADValues(true);
        if (TEchoMapItems* map = FEchoInfoStorageHolder->GetEchoMapByIndex(aMapIndex))
            map->ClearRefreshFlag();
        return bcr_Next;
    });
}

void THART_VtlGenWithRWTableCmds::WarnPagesLeftUnread() const
{
    // A map of 24000 samples, for example, has 300 pages, and the log tells that those after the
    // first 255 are absent.
    if (FLogSink && FPossibleTablePageCount > EchoMaxWalkPages)
        FLogSink->Add_Log(QStringLiteral("WARNING"),
            QStringLiteral("Table %1 has %2 pages; only the first %3 were read.")
                .arg(FLastTableIndex)
                .arg(FPossibleTablePageCount)
                .arg(EchoMaxWalkPages));
}

// ---- Echo list ----

void THART_VtlGenWithRWTableCmds::PrepareEchoListOnlyReadBatch()
{
    // Reading by pages needs both the mode to be usable and the device to support the list table.
    // Otherwise the list is fetched pair by pair with command 136.
    if (IsPossibleUsedFastTableByPageReadWriteMode()
        && IsThisFastTablePageReadSupported(static_cast<int>(TFastPageTableSupportedMode::tTSupM_EchoList)))
        PrepareEchoListOnlyReadBatchWFTPg();
    else
        PrepareEchoListOnlyReadBatchSimpleCmds();
}

void THART_VtlGenWithRWTableCmds::PrepareEchoListWithParametersReadBatch()
{
    if (IsPossibleUsedFastTableByPageReadWriteMode()
        && IsThisFastTablePageReadSupported(static_cast<int>(TFastPageTableSupportedMode::tTSupM_EchoList)))
        PrepareEchoListAndParamReadBatchWFTPg();
    else
        PrepareEchoListReadBatchSimpleCmds();
}

void THART_VtlGenWithRWTableCmds::AddEchoListPairSteps()
{
    // The size is asked for while the batch runs, not now: it is known only once the reply to
    // index 0 has set it.
    AddIndexWalkSteps([this](uint8_t Pair) { return RdEchoListPairCmd136(Pair); },
        [this] { return FEchoInfoStorageHolder->GetEchoList()->GetTableSize(); });
}

// Closes a list read that includes the parameters. The AD values are recomputed here because the
// list came before the reference row they scale by. The refresh flag is lowered last, so it stays
// up until the values agree.
uint8_t THART_VtlGenWithRWTableCmds::InfoParamsCopyEndStep()
{
    CopyReadRowsToInfoParameters();
    UpdateEchoListADValues(false);
    FEchoInfoStorageHolder->ClearRefreshFlag();
    return bcr_Next;
}

void THART_VtlGenWithRWTableCmds::PrepareEchoListOnlyReadBatchSimpleCmds()
{
    ClearBatchList();
    // With this flag down, Process_RDECHOLISTPAIR ends the refresh itself at the last pair, which
    // is why this batch has no closing step.
    FReadParamtersAtEchoReadingProcess = false;
    AddEchoListPairSteps();
}

void THART_VtlGenWithRWTableCmds::PrepareEchoListReadBatchSimpleCmds()
{
    ClearBatchList();
    // Keeps the refresh flag up after the last pair, since the parameters are still to come. Each
    // way out of this batch must then lower it.
    FReadParamtersAtEchoReadingProcess = true;
    AddEchoListPairSteps();
    // The rows are chosen when the step runs, so changes to the selection during the list read
    // still count. The marks must be set before the first marked row is looked up.
    AddControlStep([this]() -> uint8_t {
        MarkInfoParametersChecked();
        FLastRDWRIndex = GetFirstCheckedParam();
        if (FLastRDWRIndex != VtlNoIndex)
            return bcr_Next;
        // No info parameter to read: the batch ends here, before the step that would end the refresh.
        FEchoInfoStorageHolder->ClearRefreshFlag();
        return bcr_EndBatch;
    });
    AddBatchItem([this] { return RdParamForBatch(); }, [this] { return NextParamIndexForBatch(); });
    AddControlStep([this] { return InfoParamsCopyEndStep(); });
}

void THART_VtlGenWithRWTableCmds::PrepareEchoListOnlyReadBatchWFTPg()
{
    ClearBatchList();
    FReadParamtersAtEchoReadingProcess = false;
    AddEchoListWalk();
    // ProcessEchoListPage leaves the refresh flag alone, so a read by pages needs this step to
    // lower it.
    AddControlStep([this]() -> uint8_t {
        UpdateEchoListADValues(false);
        FEchoInfoStorageHolder->ClearRefreshFlag();
        return bcr_Next;
    });
}

void THART_VtlGenWithRWTableCmds::PrepareEchoListAndParamReadBatchWFTPg()
{
    ClearBatchList();
    FReadParamtersAtEchoReadingProcess = true;
    AddEchoListWalk();
    AddControlStep([this]() -> uint8_t {
        FLastRDWRIndex = 0;
        // The marks come before the page step, which fills the list of pages tested below. An
        // empty list means there is nothing to read.
        MarkInfoParametersChecked();
        ParamFirstPageStep();
        if (FReadWritePageItemsListForParams->Count() > 0)
            return bcr_Next;
        FEchoInfoStorageHolder->ClearRefreshFlag();
        return bcr_EndBatch;
    });
    AddParamPageLoopSteps();
    AddControlStep([this] { return InfoParamsCopyEndStep(); });
}

// ---- Maps ----

void THART_VtlGenWithRWTableCmds::PrepareLFEchoMapOnlyReadBatchWFTPg()
{
    // A batch for a single map reads no parameters: distances and amplitudes are worked out from
    // the velocity, units and references the store already holds. The same goes for the other
    // three maps.
    ClearBatchList();
    AddEchoMapWalk(0);
}

void THART_VtlGenWithRWTableCmds::PrepareSFEchoMapOnlyReadBatchWFTPg()
{
    ClearBatchList();
    AddEchoMapWalk(1);
}

void THART_VtlGenWithRWTableCmds::PrepareLWEchoMapOnlyReadBatchWFTPg()
{
    ClearBatchList();
    AddEchoMapWalk(2);
}

void THART_VtlGenWithRWTableCmds::PrepareSWEchoMapOnlyReadBatchWFTPg()
{
    ClearBatchList();
    AddEchoMapWalk(3);
}

// ---- Combined reads ----

void THART_VtlGenWithRWTableCmds::AddInfoParamPageSteps()
{
    // Queues the info-parameter read inside the combined batches. It has to come after the list
    // walk, whose AD values it recomputes, and before the map walks, which use the velocity and
    // references it brings.
    AddControlStep([this]() -> uint8_t {
        FLastRDWRIndex = 0;
        TEchoMapInfoParamItems& infos = *FEchoInfoStorageHolder->GetEchoInfoParameters();
        // While the window refreshes by itself, the slowly changing parameters are read once.
        if (FEchoListMapOnlyInfoParamAutoTimerRepeatRefreshModeOn)
            infos.DwnlUplCheckedAll(FEchoListMapOnlyInfoParamFirstReadSuccess ? EchoInfoWindowGroup : -1);
        // Marks are taken over only after the groups have been narrowed, otherwise the slow
        // parameters would be read on each pass.
        MarkInfoParametersChecked();
        ParamFirstPageStep();
        // No page to read does not end the batch, as it does in the batches for the list alone,
        // because map steps may follow.
        return FReadWritePageItemsListForParams->Count() > 0 ? bcr_Next : bcr_SkipNext;
    });
    AddParamPageLoopSteps();
    AddControlStep([this]() -> uint8_t {
        CopyReadRowsToInfoParameters();
        UpdateEchoListADValues(false);
        // Set only here, after the copy: a batch that stops earlier leaves the flag as it was, so
        // a first full read that failed is tried again.
        FEchoListMapOnlyInfoParamFirstReadSuccess = true;
        FEchoListMapAllInfoParamFirstReadSuccessOk = true;
        return bcr_Next;
    });
}

void THART_VtlGenWithRWTableCmds::PrepareEchoListAndLFEchoMapReadBatch(bool aReadAllEchoInfoParams)
{
    using M = TFastPageTableSupportedMode;
    // Both tables must be readable by pages. If one is not, the simple commands bring the list and
    // the parameters but no map.
    if (IsFastTableByPageReadWriteModeSupported() && FFastTableByPageReadWriteModeEnabled
        && IsThisFastTablesPageReadSupported({ M::tTSupM_EchoList, M::tTSupM_LFEchoMap })) {
        // Reading all parameters and the self-refreshing mode exclude each other, so one argument
        // sets both.
        SetAutoTimerRepeatRefreshMode(!aReadAllEchoInfoParams);
        PrepareEchoListAndLFEchoMapReadBatchWFTPg(aReadAllEchoInfoParams);
    } else {
        PrepareEchoListReadBatchSimpleCmds();
    }
}

void THART_VtlGenWithRWTableCmds::PrepareEchoListAndLFEchoMapReadBatchWFTPg(bool aClearInfoParamFirstReadStatusFlag)
{
    ClearBatchList();
    FReadParamtersAtEchoReadingProcess = false;
    if (aClearInfoParamFirstReadStatusFlag)
        FEchoListMapOnlyInfoParamFirstReadSuccess = false;
    // The flag is raised by a step and not during preparation, so a batch that is prepared but
    // never run does not leave a refresh open.
    AddControlStep([this]() -> uint8_t {
        FEchoInfoStorageHolder->SetRefreshFlag();
        return bcr_Next;
    });
    AddQueryStep([this] { return StartSweepOneShootModeOn(); });
    // The order carries the data: the parameters give the map its geometry and references, and the
    // map's closing step matches the list that was read before it.
    AddEchoListWalk();
    AddInfoParamPageSteps();
    AddEchoMapWalk(0);
    AddQueryStep([this] { return ReadDeviceVariablesExtCmd141(); });
    AddQueryStep([this] { return StopSweepOneShootModeAndSwitchToContinousMode(); });
    AddControlStep([this] { return EchoListReadEnd(); });
}

bool THART_VtlGenWithRWTableCmds::PrepareReadSelectedEchoListAndMapsReadBatch(
    TFastPageTableSupportedModes aSelectedListMapsSettings, bool aCheckStateOfUplDwlChecked,
    bool aReadAllEchoInfoParams, bool aStopSweepAtEnd, bool aStartWithOffAnalyze, bool aClearValuesFirst)
{
    // Refused before anything is touched: on false, the previous batch list and all flags are as
    // they were.
    if (aSelectedListMapsSettings.Empty() || !IsFastTableByPageReadWriteModeSupported()
        || !FFastTableByPageReadWriteModeEnabled)
        return false;
    TEchoInfoStorageHolder& store = *FEchoInfoStorageHolder;
    ClearBatchList();
    FReadParamtersAtEchoReadingProcess = false;
    SetAutoTimerRepeatRefreshMode(!aReadAllEchoInfoParams);
    if (aReadAllEchoInfoParams)
        FEchoListMapOnlyInfoParamFirstReadSuccess = false;
    // The values are cleared at once, during preparation, and not when the batch runs.
    if (aClearValuesFirst) {
        store.GetEchoList()->ClearAllItemsValue();
        store.GetEchoMaps()->ClearAllItemsEchoMap();
    }
    // A table is read if it was selected, the device supports it and, when
    // aCheckStateOfUplDwlChecked asks for it, its own mark is set. The lambda captures locals by
    // reference, so it may be used only here and never inside a queued step.
    const auto wanted = [&](TFastPageTableSupportedMode Table, bool UplDwlChecked) {
        return aSelectedListMapsSettings.Contains(Table) && IsThisFastTablePageReadSupported(static_cast<int>(Table))
            && (!aCheckStateOfUplDwlChecked || UplDwlChecked);
    };
    AddControlStep([this]() -> uint8_t {
        FEchoInfoStorageHolder->SetRefreshFlag();
        return bcr_Next;
    });
    if (aStartWithOffAnalyze)
        AddQueryStep([this] { return StartSweepOneShootModeOnWithOffAnalyze(); });
    else
        AddQueryStep([this] { return StartSweepOneShootModeOn(); });
    if (wanted(TFastPageTableSupportedMode::tTSupM_EchoList, store.GetEchoList()->GetUplDwlChecked()))
        AddEchoListWalk();
    AddInfoParamPageSteps();
    AddBatchTo_ReadTresholdCurveDescriptorKeepingEdits();
    bool windows = false;
    for (int map = 0; map < 4; ++map) {
        const TEchoMapItems* items = store.GetEchoMapByIndex(map);
        // Map index 0 to 3 is added to the LF map's enum value, so the modes of the four maps must
        // stay consecutive and in this order.
        const auto table = static_cast<TFastPageTableSupportedMode>(
            static_cast<int>(TFastPageTableSupportedMode::tTSupM_LFEchoMap) + map);
        if (items && wanted(table, items->GetUplDwlChecked()))
            AddEchoMapWalk(map);
        // A marked window counts even when its map is not read in this batch.
        windows |= items && items->GetEchoMapWinInfo()->GetUplDwlChecked();
    }
    // One request serves all the marked windows, so it is queued once after the loop.
    if (windows && IsDevSweepControlRWSupported()) {
        AddQueryStep([this] { return ReadSweepControl_Cmd202(); });
        AddControlStep([this]() -> uint8_t {
            UpdateEchoMapWinInfos();
            return bcr_Next;
        });
    }
    AddQueryStep([this] { return ReadDeviceVariablesExtCmd141(); });
    // Without aStopSweepAtEnd the batch queues no return to continuous mode, and the caller has to
    // see to it.
    if (aStopSweepAtEnd)
        AddQueryStep([this] { return StopSweepOneShootModeAndSwitchToContinousMode(); });
    AddControlStep([this] { return EchoListAndMapsReadEnd(); });
    return true;
}

bool THART_VtlGenWithRWTableCmds::PrepareReadSupportedEchoListAndMapsReadBatch(bool aCheckStateOfUplDwlChecked,
    bool aReadAllEchoInfoParams, bool aStopSweepAtEnd, bool aStartWithOffAnalyze, bool aClearValuesFirst)
{
    return PrepareReadSelectedEchoListAndMapsReadBatch(GetSupportedPageReadTablesSet(), aCheckStateOfUplDwlChecked,
        aReadAllEchoInfoParams, aStopSweepAtEnd, aStartWithOffAnalyze, aClearValuesFirst);
}

// ---- Threshold descriptor and info-parameter write ----

void THART_VtlGenWithRWTableCmds::AddBatchTo_ReadTresholdCurveDescriptorKeepingEdits()
{
    // Kept as an offset and not as an iterator, because the call below appends to the list and may
    // invalidate iterators.
    const auto first = static_cast<std::ptrdiff_t>(FBatchList.size());
    AddBatchTo_ReadTresholdCurveDescriptorInfo();
    // If no steps were added, there is nothing to guard, and a gate would act on whatever steps
    // come next.
    if (static_cast<std::ptrdiff_t>(FBatchList.size()) == first)
        return;
    TBatchListItem gate;
    // Asked when the batch reaches the gate, so edits begun after the preparation are still kept
    // from being overwritten.
    gate.ControlAndAnswerFnc
        = [this]() -> uint8_t { return FEchoInfoStorageHolder->GetThresholdEditsHeld() ? bcr_SkipGroup : bcr_Next; };
    // The gate goes in front of the steps just added, and the separator below closes the group it
    // can skip, so later steps such as the map walks still run.
    FBatchList.insert(FBatchList.begin() + first, std::move(gate));
    AddSeparatorStep([this] { return CommandSeparatorForBatch(); });
}

void THART_VtlGenWithRWTableCmds::PrepareReadTresholdCurveDescriptorInfo()
{
    ClearBatchList();
    // Unlike the combined reads, this one has no gate: the descriptor is read even while edits are
    // held.
    AddBatchTo_ReadTresholdCurveDescriptorInfo();
}

void THART_VtlGenWithRWTableCmds::PrepareWriteTresholdCurveDescriptorInfo()
{
    ClearBatchList();
    AddBatchTo_WriteTresholdCurveDescriptorInfo();
}

bool THART_VtlGenWithRWTableCmds::PrepareWriteEchoInfoAllSelectedToDownloadParam()
{
    TEchoMapInfoParamItems* infos = FEchoInfoStorageHolder ? FEchoInfoStorageHolder->GetEchoInfoParameters() : nullptr;
    // Reset before the early return, so that after a refusal TakeEchoInfoWriteOutcome finds no
    // rows of an earlier write to report on.
    FEchoInfoWriteParameters.clear();
    FEchoInfoWriteWentOut = false;
    if (!infos || infos->GetSelectedToDownloadItemCount() == 0)
        return false;
    // Only the rows selected below may stay marked: the marks decide what
    // CopyParametersToInfoParameters takes back after the write.
    ClearParamTableChecked();
    for (int i = 0; i < infos->Count(); ++i) {
        const TEchoMapInfoParamItem* item = infos->GetItem(i);
        const int n = item->GetItemNumberID();
        if (!item->GetUsedOn() || !item->GetSelectedToDownload() || n < 0 || n >= EchoInfoParamCount)
            continue;
        SetParamChecked(n, true);
        SetParam(n, item->GetValueInFloat());
        // Two items with the same number give one entry, and the table row holds the value of the
        // later one.
        if (!FEchoInfoWriteParameters.contains(n))
            FEchoInfoWriteParameters.append(n);
    }
    ClearBatchList();
    AddBatchTo_ParamsWRBatch();
    // Placed behind the write steps: it shows the written rows as the table holds them and then
    // drops the selection of all items.
    AddControlStep([this]() -> uint8_t {
        CopyParametersToInfoParameters();
        FEchoInfoStorageHolder->GetEchoInfoParameters()->SetAllSelectedToDownloadStateTo(-1, false);
        return bcr_Next;
    });
    AddBatchTo_ReadTresholdCurveDescriptorKeepingEdits();
    return !IsBatchListEmpty();
}

// Gives the first item in use with this number, or null if there is none or no store. Items not in
// use are passed over even when their number matches.
TEchoMapInfoParamItem* THART_VtlGenWithRWTableCmds::UsedEchoInfo(int Number) const
{
    const TEchoMapInfoParamItems* infos
        = FEchoInfoStorageHolder ? FEchoInfoStorageHolder->GetEchoInfoParameters() : nullptr;
    for (int i = 0; infos && i < infos->Count(); ++i)
        if (TEchoMapInfoParamItem* info = infos->GetItem(i); info->GetUsedOn() && info->GetItemNumberID() == Number)
            return info;
    return nullptr;
}

// Reports how each value of the last info-parameter write ended and returns the numbers the device
// did not keep. Call it once per write: taking the outcome lowers FEchoInfoWriteWentOut, and a
// second call would show the rows as not sent.
QList<int> THART_VtlGenWithRWTableCmds::TakeEchoInfoWriteOutcome()
{
    TWriteSessionRecord& session = WriteSession();
    // A write none of whose requests went out (it failed before them, an owed cancel unanswered) left the
    // record to the session before it: none of its values went, whatever that session did with its own.
    const bool wentOut = std::exchange(FEchoInfoWriteWentOut, false);
    // A write that did go out replaces the record, so the rows remembered as not sent since the
    // earlier one no longer matter.
    if (wentOut)
        FEchoInfoRowsNotSentSince.clear();
    QList<int> notKept;
    for (const int number : FEchoInfoWriteParameters) {
        TEchoMapInfoParamItem* info = UsedEchoInfo(number);
        if (!info)
            continue;
        const TWriteOutcome outcome = wentOut ? session.Outcome(number) : TWriteOutcome::NotSent;
        const bool kept = outcome == TWriteOutcome::Kept;
        if (kept) {
            info->SetSelectedToDownload(false);
            info->SetValueValid(true);
        } else {
            notKept.append(number);
            // Handing the row back lets TakeEchoInfoCancelAnswered renew its text when a cancel is
            // answered later. Rows that never went out are put in the set that keeps them from
            // that update.
            if (wentOut)
                session.HandBack(number, number);
            else
                FEchoInfoRowsNotSentSince.insert(number);
        }
        // A value not kept gets a text and stays marked as changed, the pair EchoInfoShowsOutcome
        // looks for. If nothing went out, the text comes from the outcome alone, since the
        // session's record belongs to another write.
        info->SetStatus(kept ? QString() : wentOut ? session.OutcomeText(number) : WriteOutcomeText(outcome));
        info->SetValueChanged(!kept);
    }
    return notKept;
}
