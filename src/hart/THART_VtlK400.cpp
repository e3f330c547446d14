/*
 * Runs the K400 on top of the echo-map engine: its batches queue command 141 as the source of
 * measured values and status, and the reply is spread over the K400 measurement block. Batch steps
 * are lambdas, so a frame is built when its step runs, not when the batch is prepared. Replies go
 * to the family's parsers first; the volume and flow parsers share one opening. The
 * background-image batches write P49 once, then count down until the status bit shows the wanted
 * state or the count runs out.
 */
#include "hart/THART_VtlK400.h"

#include "hart/HARTCommands.h"
#include "hart/THART_VtlK400MeasBlock.h"
#include "hart/TPollingParameterHolder.h"
#include "params/TVMTHolder.h"

#include <QCoreApplication>

namespace {

constexpr uint16_t K400DeviceType = 12;
constexpr int K400VMTMaxRows = 99;
constexpr int K400ThresholdParam = 29;
// The reply sizes include the four error and status bytes. The last field of 141 is the byte at
// offset 44, giving 45; the last of the volume reply is a single at 18, giving 22. The flow reply
// has 23 bytes, of which the parser reads fields only up to offset 13.
constexpr int K400VariablesExtReplySize = 45;
constexpr int K400VolumeReplySize = 22;
constexpr int K400FlowReplySize = 23;
constexpr uint8_t K400SaveBkgImage = 1;
constexpr uint8_t K400ClearBkgImage = 2;
constexpr uint8_t K400WaitAskAgain = 1;

} // namespace

THART_VtlK400::THART_VtlK400(TComponent* AOwner)
    : THART_VtlGenWithEchoMap(AOwner)
{
    // The engine names its model's device type until a device identifies itself.
    FDeviceIdentificationData->SetTypeID(K400DeviceType);
    // RdSpecP00Param refuses a number outside 0 to 101; 0 makes it read P00.
    FP00NumberID = 0;
    // WrVMTZeroItem appends at table size + 1, so with 98 rows the next pair is 99, which still
    // fits the one-byte pair number.
    FVMTTable->SetTableMaxSize(K400VMTMaxRows);
    FEnabledReadPollingParametersAtPolling = true;
    TPollingParamItems& items = *FPollingParameterHolder->PollingParameterTable();
    items.BeginUpdate();
    items.Clear();
    items.AddNewItem(SignalToNoiseParam, QCoreApplication::translate("THART_VtlK400", "Singal-to-noise ratio"), -1,
        QStringLiteral("dB"), 0, 0);
    items.UplDwnlCheckedAll();
    items.UnCheckedAll();
    items.EndUpdate();
}

void THART_VtlK400::AllocMeasBlock()
{
    FMeasBlock.reset(new THART_VtlK400MeasBlock());
}

// The cast is unchecked: it relies on AllocMeasBlock having created the block as a
// THART_VtlK400MeasBlock. A derived engine that allocates another block type must keep that class
// as its base.
THART_VtlK400MeasBlock* THART_VtlK400::K400MeasBlock() const
{
    return static_cast<THART_VtlK400MeasBlock*>(GetMeasBlock());
}

THART_Generic::TOwnReply THART_VtlK400::ProcessOwnReply()
{
    // A final result of the family's parsers ends the matter, so 141 is parsed here only when the
    // family left it open.
    if (const TOwnReply inherited = THART_VtlGenWithEchoMap::ProcessOwnReply(); IsFinal(inherited))
        return inherited;
    // The model's rule: whatever its family left open is a slave error unless its own parser takes it.
    if (FCmdReceived != HARTCmd::ReadDeviceVariablesExtended)
        return TOwnReply::SlaveError;
    return TookOrSlaveError(Process_RDDEVICEVARIABLESEXT_K400());
}

QString THART_VtlK400::GetCommandNameStr(uint16_t Cmd) const
{
    if (Cmd == HARTCmd::ReadDeviceVariablesExtended)
        return QCoreApplication::translate("THART_VtlK400", "Read Device variables (EXT)");
    return THART_VtlGenWithEchoMap::GetCommandNameStr(Cmd);
}

void THART_VtlK400::PrepareMeasBatch()
{
    // Only this batch starts from an empty list; the AddBatchTo_ methods below append to whatever
    // their caller has queued.
    ClearBatchList();
    AddQueryStep([this] { return RdDeviceVariablesExt_K400_CMD141(); });
    AddBatchTo_ReadPollingParametersIfEnabledRead();
}

void THART_VtlK400::AddBatchTo_GetDeviceStatusBatch()
{
    AddQueryStep([this] { return RdDeviceVariablesExt_K400_CMD141(); });
}

void THART_VtlK400::AddBatchTo_StartInfoBatch()
{
    AddQueryStep([this] { return RdDeviceVariablesExt_K400_CMD141(); });
}

void THART_VtlK400::MarkEchoMapParamsChecked()
{
    THART_VtlGenWithEchoMap::MarkEchoMapParamsChecked();
    SetParamChecked(K400ThresholdParam, true);
}

bool THART_VtlK400::RdDeviceVariablesExt_K400_CMD141()
{
    return BuildLongFrame(HARTCmd::ReadDeviceVariablesExtended);
}

bool THART_VtlK400::Process_RDDEVICEVARIABLESEXT_K400()
{
    // The fields begin at offset 4, while the error and status are taken from FErrStat. Each unit
    // code byte comes directly before its value, as with PV: code at 6, single at 7 to 10. The
    // setters run between BeginUpdate and EndUpdate, so an early return added in between would
    // leave the update open.
    return TakeErrStatReply(K400VariablesExtReplySize, [this](const QByteArray& d) {
        THART_VtlK400MeasBlock& block = *K400MeasBlock();
        block.BeginUpdate();
        block.SetValidState(true);
        block.SetES(FErrStat.AsLongWord());
        block.SetWarningBits(Swap(d, 4));
        block.SetPV(SwapFloat(d, 7));
        // A NaN as PV leaves the block valid and marks only the PV as no number.
        block.SetPVValidStateNonNAN(!IsNaNSwapFloat(d, 7));
        block.SetPVUnitANDUnitCode(GetDim(ByteAt(d, 6)), ByteAt(d, 6));
        block.SetBaseValue(SwapFloat(d, 12));
        block.SetBaseUnitANDUnitCode(GetDim(ByteAt(d, 11)), ByteAt(d, 11));
        // The one code at offset 16 serves both the level at 17 and the distance at 21.
        block.SetLEVDISTUnitANDUnitCode(GetDim(ByteAt(d, 16)), ByteAt(d, 16));
        block.SetLEV(SwapFloat(d, 17));
        block.SetDIST(SwapFloat(d, 21));
        block.SetTOTUnitANDUnitCode(GetDim(ByteAt(d, 25)), ByteAt(d, 25));
        block.SetTOT1(SwapFloat(d, 26));
        block.SetTOT2(SwapFloat(d, 30));
        block.SetSensorTemperatureUnitANDUnitCode(GetDim(ByteAt(d, 34)), ByteAt(d, 34));
        block.SetSensorTemperature(SwapFloat(d, 35));
        block.SetCurrent(SwapFloat(d, 39));
        block.SetSensorPercentRangeExt(ByteAt(d, 43));
        block.SetOutputPercentRangeExt(ByteAt(d, 44));
        block.EndUpdate();
    });
}

// Reads offsets 4 to 13 only and opens no update of its own; both callers hold one around it.
// Percent of range and current follow from offset 14 in the volume reply alone.
void THART_VtlK400::SetPVAndTemperature(THART_VtlK400MeasBlock& block, const QByteArray& d)
{
    block.SetValidState(true);
    block.SetES(FErrStat.AsLongWord());
    block.SetPV(SwapFloat(d, 5));
    block.SetPVValidStateNonNAN(!IsNaNSwapFloat(d, 5));
    block.SetPVUnitANDUnitCode(GetDim(ByteAt(d, 4)), ByteAt(d, 4));
    block.SetSensorTemperatureUnitANDUnitCode(GetDim(ByteAt(d, 9)), ByteAt(d, 9));
    block.SetSensorTemperature(SwapFloat(d, 10));
}

bool THART_VtlK400::Process_RDDEVVAR_VOL()
{
    return TakeErrStatReply(K400VolumeReplySize, [this](const QByteArray& d) {
        THART_VtlK400MeasBlock& block = *K400MeasBlock();
        block.BeginUpdate();
        SetPVAndTemperature(block, d);
        block.SetSensorPercentRange(SwapFloat(d, 14));
        block.SetCurrent(SwapFloat(d, 18));
        block.EndUpdate();
    });
}

bool THART_VtlK400::Process_RDDEVVAR_FLOW()
{
    return TakeErrStatReply(K400FlowReplySize, [this](const QByteArray& d) {
        THART_VtlK400MeasBlock& block = *K400MeasBlock();
        block.BeginUpdate();
        SetPVAndTemperature(block, d);
        block.EndUpdate();
    });
}

bool THART_VtlK400::PrepareBkgImageSaveBatch()
{
    PrepareBkgImageBatch(K400SaveBkgImage, true);
    // True means that steps are queued, not that the device stored anything; the outcome is known
    // from BkgImageWaitFailed once the batch has ended.
    return !IsBatchListEmpty();
}

bool THART_VtlK400::PrepareBkgImageClearBatch()
{
    PrepareBkgImageBatch(K400ClearBkgImage, false);
    return !IsBatchListEmpty();
}

void THART_VtlK400::PrepareBkgImageBatch(uint8_t aP49Command, bool aWantPresent)
{
    // Counter and failure flag are reset before the steps are queued, so an earlier batch's result
    // cannot leak into this one.
    FBkgImageTimeOutCounter = BkgImageMaxReplies;
    FBkgImageWaitFailed = false;
    ClearBatchList();
    AddQueryStep([this] { return RdDeviceVariablesExt_K400_CMD141(); });
    AddQueryStep([this] { return EnterRemote(); });
    AddQueryStep([this, aP49Command] {
        // WrParam sends the value held in the parameter table, so P49 must be set there before the
        // frame is built.
        SetParam(CommandBkgImageParam, aP49Command);
        SetParamChecked(CommandBkgImageParam, true);
        const bool built = WrParam(CommandBkgImageParam);
        // The command goes out once: no later parameter batch may take the mark and send it again.
        SetParamChecked(CommandBkgImageParam, false);
        return built;
    });
    AddQueryStep([this] { return ExitRemote(); });
    // The wanted state is captured by value because the lambda outlives this call.
    AddBatchItem([this] { return RdDeviceVariablesExt_K400_CMD141(); },
        [this, aWantPresent] { return BkgImageWaitIndex(aWantPresent); });
}

uint8_t THART_VtlK400::BkgImageWaitIndex(bool aWantPresent)
{
    // The state is tested before the counter, so a confirmation still counts as success when only
    // one try is left.
    if (IsBkgImagePresent() == aWantPresent)
        return BatchNoMoreIndex;
    const uint8_t before = FBkgImageTimeOutCounter;
    if (FBkgImageTimeOutCounter > 0)
        --FBkgImageTimeOutCounter;
    // Starting from 50, the first 49 unmet calls ask again and leave the counter at 1; the 50th
    // finds before == 1, sets the counter to 0 and gives up. Testing the value from before the
    // decrement also ends the wait if the counter is already 0.
    if (before <= 1) {
        FBkgImageWaitFailed = true;
        return BatchNoMoreIndex;
    }
    return K400WaitAskAgain;
}
