// Batch list and batch builders of the generic engine. Prepare... operations empty the list first,
// AddBatchTo_... operations append. Whether a command belongs in a batch because of the device's HART
// revision is decided when the batch is built.

#include "hart/THART_Generic.h"

// Appends one step made of four callbacks and returns its position, counted from 0: the first step
// in an empty list gives 0, the third gives 2. The position holds until the list is cleared or
// InsertBatchItemFirst puts a step in front.
int THART_Generic::AddBatchItem(std::function<bool()> QueryFnc, std::function<uint8_t()> IndexFnc,
    std::function<uint8_t()> ControlAndAnswerFnc, std::function<uint8_t()> SeparatorCFnc)
{
    FBatchList.push_back(
        { std::move(QueryFnc), std::move(IndexFnc), std::move(ControlAndAnswerFnc), std::move(SeparatorCFnc) });
    return static_cast<int>(FBatchList.size()) - 1;
}

void THART_Generic::InsertBatchItemFirst(
    std::function<bool()> QueryFnc, std::function<uint8_t()> IndexFnc, std::function<uint8_t()> ControlAndAnswerFnc)
{
    // Steps already in the list move up by one, so a position returned earlier by AddBatchItem is
    // then one too low. The separator stays an empty function, which throws std::bad_function_call
    // when called, so code that runs the steps has to test it first.
    FBatchList.insert(
        FBatchList.begin(), { std::move(QueryFnc), std::move(IndexFnc), std::move(ControlAndAnswerFnc), {} });
}

void THART_Generic::ClearBatchList()
{
    FBatchList.clear();
    // A caller that wants this flag for a new batch has to set it after the Prepare call, because
    // clearing the list resets it.
    FDisableAbortBatchListProcess = false;
}

void THART_Generic::PrepareIdentBatch()
{
    ClearBatchList();
    AddBatchTo_RdTagDescDateBatch();
    AddBatchTo_RdMessageBatch();
    AddQueryStep([this] { return RdPrimaryVariable(); });
    AddBatchTo_IfNeedRdLongTagBatch();
}

void THART_Generic::PrepareMeasBatch()
{
    ClearBatchList();
    AddQueryStep([this] { return RdPrimaryVariable(); });
    AddQueryStep([this] { return RdCurrentPercentOfRange(); });
    AddQueryStep([this] { return RdCurrAndFourDVar(); });
}

void THART_Generic::AddBatchTo_GetDeviceStatusBatch()
{
    if (IsHART7())
        AddQueryStep([this] { return RdAllAdditionalTransmitteStatus(); });
}

void THART_Generic::PrepareGetDeviceStatusBatch()
{
    ClearBatchList();
    // Without HART 7 nothing is appended, so the prepared list stays empty.
    AddBatchTo_GetDeviceStatusBatch();
}

void THART_Generic::PrepareStartInfoBatch()
{
    ClearBatchList();
    AddBatchTo_StartInfoBatch();
}

void THART_Generic::PrepareRecordingCMDBatch(int32_t aRecordingMode, int32_t aRecordingOptions)
{
    ClearBatchList();
}

void THART_Generic::PrepareSetHibaAram22mABatch()
{
    ClearBatchList();
    AddBatchTo_SetHibaAram22mABatch();
}

void THART_Generic::PrepareWrSAddressBatch()
{
    ClearBatchList();
    AddQueryStep([this] { return WrPollAddr(); });
}

void THART_Generic::AddBatchTo_WrTagDescDateBatch()
{
    AddQueryStep([this] { return WrTagDescDate(); });
}

void THART_Generic::AddBatchTo_RdTagDescDateBatch()
{
    AddQueryStep([this] { return RdTagDescDate(); });
}

void THART_Generic::AddBatchTo_WrMessageBatch()
{
    AddQueryStep([this] { return WrMessage(); });
}

void THART_Generic::AddBatchTo_RdMessageBatch()
{
    AddQueryStep([this] { return RdMessage(); });
}

void THART_Generic::AddBatchTo_WrFinnalAssNBatch()
{
    AddQueryStep([this] { return WrFinallAssNum(); });
}

void THART_Generic::AddBatchTo_WrLongTagBatch()
{
    AddQueryStep([this] { return WriteLongTag(); });
}

void THART_Generic::AddBatchTo_RdLongTagBatch()
{
    AddQueryStep([this] { return ReadLongTag(); });
}

void THART_Generic::AddBatchTo_IfNeedWrLongTagBatch()
{
    if (IsHART7())
        AddBatchTo_WrLongTagBatch();
}

void THART_Generic::AddBatchTo_IfNeedRdLongTagBatch()
{
    if (IsHART7())
        AddBatchTo_RdLongTagBatch();
}

bool THART_Generic::PrepareEnterFixCurrentModeWithClearBatch(float Value)
{
    ClearBatchList();
    FFixedCurrentModeValue = Value;
    // The step carries its own copy of Value, so a later change of FFixedCurrentModeValue does not
    // alter a batch already built.
    AddQueryStep([this, Value] { return EnterExitFixCurrentMode(Value); });
    // Exact comparison works because 4 and 20 have exact float forms. With 4 the zero trim follows
    // the current step, with 20 the gain trim; a value such as 12 gives a batch of one step.
    if (Value == 4.0f)
        AddQueryStep([this] { return TrimDACZero(4.0f); });
    else if (Value == 20.0f)
        AddQueryStep([this] { return TrimDACGain(20.0f); });
    return true;
}

void THART_Generic::PrepareReadCmd000AndDevIDInfos(uint8_t aStartIndex, uint8_t aEndIndex)
{
    ClearBatchList();
    // The steps read both bounds when they run, not when they are built, so these fields have to
    // keep their values until the batch is done.
    FReadCmd000Batch_StartIndex = aStartIndex;
    FReadCmd000Batch_EndIndex = aEndIndex;
    AddBatchTo_ReadCmd000AndDevIDInfos();
}

void THART_Generic::AddBatchTo_ReadCmd000AndDevIDInfos()
{
    // Start: nothing to do when the range is empty.
    AddControlStep([this]() -> uint8_t {
        // Both ends belong to the range: 3 to 3 goes on with index 3, while 5 to 3 skips the
        // group.
        if (FReadCmd000Batch_EndIndex < FReadCmd000Batch_StartIndex)
            return bcr_SkipGroup;
        FReadCmd000Batch_AktIndex = FReadCmd000Batch_StartIndex;
        return bcr_Next;
    });
    // The lambda captures only this, so the index is read at each run and the step follows
    // FReadCmd000Batch_AktIndex as it changes.
    AddQueryStep([this] { return RdUniqueID(FReadCmd000Batch_AktIndex); });
    // Tag, descriptor, date and message only of a device that answered and only when asked for.
    AddControlStep([this]() -> uint8_t {
        // Both flags are tested when the step runs, so it has to stand after the query whose
        // outcome it checks.
        return FReadCmd000SuccessfullOk && FEnabledReadDevIDInfosAtDetect ? bcr_Next : bcr_SkipGroup;
    });
    // The extra commands stand behind the same check as the tag and message reads, so they are
    // skipped together with them.
    AddToExtCmdsToReadCmd000AndDevIDInfos();
    AddQueryStep([this] { return RdTagDescDate(); });
    AddQueryStep([this] { return RdMessage(); });
    AddSeparatorStep([this] { return CommandSeparatorForBatch(); });
}
