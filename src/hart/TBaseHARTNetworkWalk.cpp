// The walk over an engine's batch list, shared by single-device batches and detection. The cursor is
// batchcmdindex; FAktCmdBatchCommandNum and FAktCmdBatchIndexNum count the expected and the done steps.
// A walk either sends one request or finds that the batch has no further step (Finished); every end the
// walk reaches is an end without error.
//
// Step functions are copied before they are called: a step may change its engine's batch list.

#include "hart/TBaseHARTNetwork.h"

namespace {

bool IsSeparator(const TBatchList& List, uint8_t i)
{
    return i < List.size() && List[i].IsSeparator();
}

bool IsControl(const TBatchList& List, uint8_t i)
{
    return i < List.size() && List[i].IsControl();
}

uint8_t CallSeparator(THART_Generic* Engine, uint8_t i)
{
    if (i >= Engine->BatchList().size())
        return 0;
    const auto fn = Engine->BatchList()[i].SeparatorCFnc;
    return fn ? fn() : 0;
}

uint8_t CallControl(THART_Generic* Engine, uint8_t i)
{
    if (i >= Engine->BatchList().size())
        return 0;
    const auto fn = Engine->BatchList()[i].ControlAndAnswerFnc;
    return fn ? fn() : 0;
}

void CallQuery(THART_Generic* Engine, uint8_t i)
{
    if (i >= Engine->BatchList().size())
        return;
    const auto fn = Engine->BatchList()[i].QueryFnc;
    if (fn)
        fn();
}

bool IsParameterTransfer(TSystemStatus State)
{
    return State == TSystemStatus::sys_stat_GETParams || State == TSystemStatus::sys_stat_SendParams;
}

} // namespace

uint8_t TBaseHARTNetwork::NextBatchStep(const THART_Generic* Engine, uint8_t i) const
{
    const size_t next = static_cast<size_t>(i) + 1;
    return next < Engine->BatchList().size() ? static_cast<uint8_t>(next) : NoBatchStep;
}

uint8_t TBaseHARTNetwork::SkipToGroupEnd(THART_Generic* Engine, uint8_t i) const
{
    const size_t count = Engine->BatchList().size();
    if (static_cast<size_t>(i) + 1 >= count)
        return NoBatchStep;
    for (size_t s = static_cast<size_t>(i) + 1; s < count; ++s) {
        if (!Engine->BatchList()[s].IsSeparator())
            continue;
        CallSeparator(Engine, static_cast<uint8_t>(s));
        return s + 1 >= Engine->BatchList().size() ? NoBatchStep : static_cast<uint8_t>(s + 1);
    }
    return static_cast<uint8_t>(i + 1);
}

bool TBaseHARTNetwork::PreCheckFirstStep(THART_Generic* Engine)
{
    while (IsControl(Engine->BatchList(), batchcmdindex)) {
        const uint8_t old = batchcmdindex;
        uint8_t i = old;
        switch (CallControl(Engine, old)) {
        case bcr_Next:
            i = NextBatchStep(Engine, old);
            FAktCmdBatchIndexNum += 1;
            break;
        case bcr_SkipNext:
            i = NextBatchStep(Engine, old);
            if (i != NoBatchStep)
                i = NextBatchStep(Engine, i);
            FAktCmdBatchIndexNum += 2;
            break;
        case bcr_SkipGroup:
            i = SkipToGroupEnd(Engine, old);
            if (i != NoBatchStep)
                FAktCmdBatchIndexNum += i - old + 1;
            break;
        default:
            return false;
        }
        if (i == NoBatchStep)
            return false;
        batchcmdindex = i;
    }
    return batchcmdindex < Engine->BatchList().size();
}

TBaseHARTNetwork::TWalkResult TBaseHARTNetwork::WalkAdvance(const TWalkMode& Mode, bool move)
{
    THART_Generic* engine = Mode.Engine;
    if (Mode.RaiseProgress)
        RaiseSingleProgress(false, static_cast<uint8_t>(engine->CmdReceived()), engine->HARTErrorStr());
    const TBatchList& list = engine->BatchList();
    uint8_t i = batchcmdindex;
    if (list.empty() || i >= list.size())
        return TWalkResult::Finished;
    if (list[i].IsSeparator()) {
        CallSeparator(engine, i);
        return WalkAfterSeparator(Mode, i);
    }
    if (list[i].IsRepeating()) {
        const auto indexFnc = list[i].IndexFnc;
        if (indexFnc() != NoBatchStep) {
            // In a parameter transfer the total already holds every item.
            if (!IsParameterTransfer(FSystemStatus))
                FAktCmdBatchCommandNum += 1;
            FAktCmdBatchIndexNum += 1;
            return WalkSend(Mode, i);
        }
        i = NextBatchStep(engine, i);
        if (i == NoBatchStep)
            return TWalkResult::Finished;
        FAktCmdBatchIndexNum += 1;
        return WalkEvaluate(Mode, i);
    }
    if (move) {
        i = NextBatchStep(engine, i);
        if (i == NoBatchStep)
            return TWalkResult::Finished;
        FAktCmdBatchIndexNum += 1;
    }
    return WalkEvaluate(Mode, i);
}

TBaseHARTNetwork::TWalkResult TBaseHARTNetwork::WalkEvaluate(const TWalkMode& Mode, uint8_t i)
{
    THART_Generic* engine = Mode.Engine;
    batchcmdindex = i;
    if (IsSeparator(engine->BatchList(), i)) {
        CallSeparator(engine, i);
        return WalkAfterSeparator(Mode, i);
    }
    if (!IsControl(engine->BatchList(), i))
        return WalkSend(Mode, i);
    switch (CallControl(engine, i)) {
    case bcr_EndBatch:
        return TWalkResult::Finished;
    case bcr_Next:
        if (Mode.RaiseProgress)
            RaiseSingleProgress(true, static_cast<uint8_t>(engine->CmdReceived()), engine->HARTErrorStr());
        i = NextBatchStep(engine, i);
        if (i == NoBatchStep)
            return TWalkResult::Finished;
        FAktCmdBatchIndexNum += 1;
        return WalkContinueAt(Mode, i);
    case bcr_SkipNext:
        for (int n = 0; n < 2; ++n) {
            i = NextBatchStep(engine, i);
            if (i == NoBatchStep)
                return TWalkResult::Finished;
            FAktCmdBatchIndexNum += 1;
        }
        return WalkContinueAt(Mode, i);
    case bcr_SkipGroup: {
        const uint8_t next = SkipToGroupEnd(engine, i);
        if (next == NoBatchStep)
            return TWalkResult::Finished;
        FAktCmdBatchIndexNum += next - i + 1;
        return WalkContinueAt(Mode, next);
    }
    default:
        return WalkSend(Mode, i);
    }
}

TBaseHARTNetwork::TWalkResult TBaseHARTNetwork::WalkContinueAt(const TWalkMode& Mode, uint8_t i)
{
    batchcmdindex = i;
    if (IsControl(Mode.Engine->BatchList(), i))
        return WalkAdvance(Mode, false);
    if (IsSeparator(Mode.Engine->BatchList(), i)) {
        CallSeparator(Mode.Engine, i);
        return WalkAfterSeparator(Mode, i);
    }
    return WalkSend(Mode, i);
}

TBaseHARTNetwork::TWalkResult TBaseHARTNetwork::WalkAfterSeparator(const TWalkMode& Mode, uint8_t i)
{
    i = NextBatchStep(Mode.Engine, i);
    if (i == NoBatchStep)
        return TWalkResult::Finished;
    FAktCmdBatchCommandNum += 1;
    batchcmdindex = i;
    return WalkAdvance(Mode, false);
}

TBaseHARTNetwork::TWalkResult TBaseHARTNetwork::WalkSend(const TWalkMode& Mode, uint8_t i)
{
    batchcmdindex = i;
    CallQuery(Mode.Engine, i);
    const uint32_t run = Mode.SendRequest();
    // A send that failed at once may already have ended the batch (and a handler started another one).
    if (Mode.RaiseProgress && FOneDeviceCmdInProgress && run == FRunStamp)
        RaiseSingleProgress(true, static_cast<uint8_t>(Mode.Engine->CmdTransmitted()), Mode.Engine->HARTErrorStr());
    return TWalkResult::Sent;
}

void TBaseHARTNetwork::RaiseSingleProgress(bool QueryState, uint8_t Cmd, const QString& Text)
{
    CallEvent(OnOneDeviceCMDProgress, this, QueryState, FLastCmdDeviceIndex,
        static_cast<uint8_t>(FAktCmdBatchCommandNum), static_cast<uint8_t>(FAktCmdBatchIndexNum), Cmd, Text);
}
