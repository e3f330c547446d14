// The policies of the network's walks: one TBatchWalker walks every batch, and each operation states
// here the few rules in which its walk differs and what it does when the walk moves, reports, sends or
// ends. Side by side:
//
//   operation       passed separator  answer > 3  answer 3    repeating step asks first    counters
//   single batch    called            sends it    group end   after a separator            position, total
//   detection       called            sends it    group end   after a separator            position, total
//   identification  called            sends it    one step    never                        position
//   caller's batch  not called        error end   group end   after group skip, last item  position, expected
//   polling         called            sends it    group end   never                        none
//   recording       not called        error end   group end   never                        none
//
//   operation       checks before the first request            after the last step
//   single batch    every control step at the start; declines  the batch ends
//   detection       the same                                   the next address
//   identification  none                                       the next device
//   caller's batch  the first step only; declining ends it     the next device
//   polling         none                                       the device's turn is over
//   recording       control steps answering 1 or 2; declines   starts over at step 0

#include "hart/CountsParameterItems.h"
#include "hart/TBaseHARTNetwork.h"

namespace {

bool walkIsParameterTransfer(TSystemStatus State)
{
    return CountsParameterItems(State);
}

// The list and cursor of a walk over the batch list of the engine Engine gives (none: an empty list).
TBatchWalkPolicy walkOverEngine(std::function<THART_Generic*()> Engine, uint8_t* Cursor)
{
    TBatchWalkPolicy p;
    p.Count = [Engine] {
        const THART_Generic* engine = Engine();
        return engine ? static_cast<int>(engine->BatchList().size()) : 0;
    };
    p.Step = [Engine](int i) { return Engine()->BatchList()[static_cast<size_t>(i)]; };
    p.Cursor = Cursor;
    return p;
}

} // namespace

void TBaseHARTNetwork::RaiseSingleProgress(bool QueryState, uint8_t Cmd, const QString& Text)
{
    CallEvent(OnOneDeviceCMDProgress, this, QueryState, FLastCmdDeviceIndex,
        static_cast<uint8_t>(FAktCmdBatchCommandNum), static_cast<uint8_t>(FAktCmdBatchIndexNum), Cmd, Text);
}

// Single-device batches and detection count the steps done (position) and expected (total): a passed
// separator raises the total, a repeating step's further item both (in a parameter transfer of a
// single-device batch the total already holds every item).
namespace {

std::function<void(TBatchCount, int)> walkSingleCounting(
    int32_t& Position, int32_t& Total, std::function<bool()> TotalHoldsItems)
{
    return [&Position, &Total, TotalHoldsItems](TBatchCount Kind, int Steps) {
        switch (Kind) {
        case TBatchCount::Step:
        case TBatchCount::GroupSkip:
            Position += Steps;
            break;
        case TBatchCount::SeparatorStep:
            Total += 1;
            break;
        case TBatchCount::RepeatItem:
            if (!TotalHoldsItems())
                Total += 1;
            Position += 1;
            break;
        case TBatchCount::PastEnd:
            break;
        }
    };
}

} // namespace

TBatchWalkPolicy TBaseHARTNetwork::SingleWalkPolicy(THART_Generic* Engine)
{
    TBatchWalkPolicy p = walkOverEngine([Engine] { return Engine; }, &batchcmdindex);
    p.AskIndexOnArrival = ba_AfterSeparator;
    const uint32_t run = FRunStamp;
    p.Running = [this, run] { return FSingleBatch.FOneDeviceCmdInProgress && run == FRunStamp; };
    p.CountMove = walkSingleCounting(
        FAktCmdBatchIndexNum, FAktCmdBatchCommandNum, [this] { return walkIsParameterTransfer(FSystemStatus); });
    // Every notice of the walk carries the answer's command; only an answer "on" of a control step
    // counts as a request state.
    p.Report = [this, Engine](TBatchPoint Point) {
        if (Point != TBatchPoint::Wrapped)
            RaiseSingleProgress(
                Point == TBatchPoint::ControlNext, static_cast<uint8_t>(Engine->CmdReceived()), Engine->HARTErrorStr());
    };
    p.ListEnd = [this] {
        SingleBatchEnd(false);
        return false;
    };
    p.EndBatch = [this] { SingleBatchEnd(false); };
    p.EndWithError = [this] { SingleBatchEnd(true); };
    p.Send = [this, Engine] {
        const uint32_t sent = SendDeviceFrame(FLastCmdDeviceIndex);
        // A send that failed at once may already have ended the batch (and a handler started another one).
        if (FSingleBatch.FOneDeviceCmdInProgress && sent == FRunStamp)
            RaiseSingleProgress(true, static_cast<uint8_t>(Engine->CmdTransmitted()), Engine->HARTErrorStr());
    };
    return p;
}

TBatchWalkPolicy TBaseHARTNetwork::DetectionWalkPolicy()
{
    THART_Generic* engine = FDetection.HART_DeviceForDetection.get();
    TBatchWalkPolicy p = walkOverEngine([engine] { return engine; }, &batchcmdindex);
    p.AskIndexOnArrival = ba_AfterSeparator;
    p.Running = [this] { return FDetection.FDetectInProgress; };
    p.CountMove = walkSingleCounting(FAktCmdBatchIndexNum, FAktCmdBatchCommandNum, [] { return false; });
    // The address is finished: the scan goes on with the next one.
    p.ListEnd = [this] {
        DetectNextAddress();
        return false;
    };
    p.EndBatch = [this] { DetectNextAddress(); };
    p.EndWithError = [this] { DetectNextAddress(); };
    // Detection sends directly, without the network's sending line.
    p.Send = [this, engine] { TransportSend(*engine); };
    return p;
}

// Polling walks on a cursor of its own: the polled step (reported at a stop) stays the step whose
// request went out until the next one goes.
TBatchWalkPolicy TBaseHARTNetwork::PollingWalkPolicy(uint8_t& Cursor)
{
    THART_Generic* engine = GetDevice(FPolling.FPollingDeviceIndex);
    TBatchWalkPolicy p = walkOverEngine([engine] { return engine; }, &Cursor);
    const uint32_t run = FRunStamp;
    p.Running = [this, run] { return FPolling.FPollingInProgress && !FPolling.FPollingPaused && run == FRunStamp; };
    // The device's turn is over.
    p.ListEnd = [this, engine] {
        if (engine)
            PollingDeviceDone();
        else
            PollingStop();
        return false;
    };
    p.EndBatch = [this] { PollingStop(); };
    p.EndWithError = [this] { PollingStop(); };
    p.Send = [this, engine, &Cursor] {
        FPolling.FPollingCmdIndex = Cursor;
        if (TPollingListItem* entry = CurrentPollingEntry())
            entry->SetQweryParancs(static_cast<uint8_t>(engine->CmdTransmitted()));
        SendDeviceFrame(FPolling.FPollingDeviceIndex);
    };
    return p;
}

// The identification of all devices walks the devices that take part as one list: after a device's last
// step comes step 0 of the next one. Its notices are raised by the reply handler, not by the walk.
TBatchWalkPolicy TBaseHARTNetwork::IdentificationWalkPolicy()
{
    TBatchWalkPolicy p = walkOverEngine([this] { return GetDevice(detectindex); }, &batchcmdindex);
    p.GroupSkipMovesOneStep = true;
    const uint32_t run = FRunStamp;
    p.Running = [this, run] { return FMultiBatch.FBatchInProgress && run == FRunStamp; };
    // A move to the next device counts once, when the walk gets there.
    p.CountMove = [this](TBatchCount Kind, int) {
        if (Kind != TBatchCount::PastEnd)
            ++FAktCmdBatchIndexNum;
    };
    p.ListEnd = [this] {
        if (!GetDevice(detectindex)) {
            IdentificationEnd(true);
            return false;
        }
        return IdentificationToNextDevice();
    };
    p.EndBatch = [this] { IdentificationEnd(false); };
    p.EndWithError = [this] { IdentificationEnd(true); };
    p.Send = [this] {
        THART_Generic* engine = GetDevice(detectindex);
        const uint32_t sent = FRunStamp;
        TransportSend(*engine);
        if (FMultiBatch.FBatchInProgress && sent == FRunStamp)
            RaiseMultiProgress(
                true, FMultiBatch.FIdentificationExpected, static_cast<uint8_t>(engine->CmdTransmitted()));
    };
    return p;
}

// A caller's multi-device batch walks each selected device's list in turn. A step it passes (a separator,
// a move past the end) counts; a skip to a group's end does not; a repeating step's further item raises
// the expected count.
TBatchWalkPolicy TBaseHARTNetwork::MultiBatchWalkPolicy()
{
    TBatchWalkPolicy p = walkOverEngine(
        [this] { return GetDevice(FMultiBatch.FMultiBatchLastDeviceIndex); }, &FMultiBatch.FMultiBatchLastCmdIndex);
    p.CallPassedSeparators = false;
    p.UnknownControlSends = false;
    p.AskIndexOnArrival = ba_AfterGroupSkip | ba_AfterLastItem;
    p.PreCheckLoops = false;
    const uint32_t run = FRunStamp;
    p.Running = [this, run] { return FMultiBatch.FBatchInProgress && run == FRunStamp; };
    p.CountMove = [this](TBatchCount Kind, int) {
        switch (Kind) {
        case TBatchCount::GroupSkip:
            break;
        case TBatchCount::RepeatItem:
            ++FMultiBatch.FMultiBatchCmdDbNum;
            ++FAktCmdBatchIndexNum;
            break;
        default:
            ++FAktCmdBatchIndexNum;
            break;
        }
    };
    // After an answer the walk first reports the request it leaves.
    p.Report = [this](TBatchPoint Point) {
        if (Point != TBatchPoint::Advance)
            return;
        if (const THART_Generic* engine = GetDevice(FMultiBatch.FMultiBatchLastDeviceIndex))
            RaiseMultiProgress(false, FMultiBatch.FMultiBatchCmdDbNum, static_cast<uint8_t>(engine->CmdTransmitted()));
    };
    p.ListEnd = [this] {
        if (!GetDevice(FMultiBatch.FMultiBatchLastDeviceIndex)) {
            MultiBatchEnd(true);
            return false;
        }
        return MultiBatchToNextDevice();
    };
    p.EndBatch = [this] { MultiBatchEnd(false); };
    p.EndWithError = [this] { MultiBatchEnd(true); };
    p.Send = [this] {
        THART_Generic* engine = GetDevice(FMultiBatch.FMultiBatchLastDeviceIndex);
        const uint32_t sent = SendDeviceFrame(static_cast<uint8_t>(FMultiBatch.FMultiBatchLastDeviceIndex));
        if (FMultiBatch.FBatchInProgress && sent == FRunStamp)
            RaiseMultiProgress(true, FMultiBatch.FMultiBatchCmdDbNum, static_cast<uint8_t>(engine->CmdTransmitted()));
    };
    return p;
}

// Recording runs its copied batch over and over: after the last step it starts again at step 0, and the
// first time it does the first cycle is complete. A failed step drops the rest of its group (SkipGroup).
TBatchWalkPolicy TBaseHARTNetwork::RecordingWalkPolicy()
{
    TBatchWalkPolicy p;
    p.Count = [this] { return FRecording.FRecordingCmdList->Count(); };
    p.Step = [this](int i) { return FRecording.FRecordingCmdList->GetItem(i)->GetStep(); };
    p.Cursor = &FRecording.FRecordingCmdIndex;
    p.CallPassedSeparators = false;
    p.UnknownControlSends = false;
    p.Cyclic = true;
    p.PreCheckSkipsGroups = false;
    p.Running = [this] { return FRecording.FRecordingProgress; };
    p.Report = [this](TBatchPoint Point) {
        if (Point != TBatchPoint::Wrapped || FRecording.FRecordingFirstCycleEnd)
            return;
        FRecording.FRecordingFirstCycleEnd = true;
        CallEvent(OnRecordingFirstCycleEnd, this);
    };
    // A cyclic list runs out only when it is empty.
    p.ListEnd = [this] {
        RecordingEnd(false);
        return false;
    };
    p.EndBatch = [this] { RecordingEnd(false); };
    p.EndWithError = [this] { RecordingEnd(true); };
    p.Send = [this] {
        THART_Generic* engine = GetDevice(FRecording.FRecordingDevIndexID);
        if (!engine) {
            RecordingEnd(true);
            return;
        }
        ReportRecordingProgress(engine->CmdTransmitted(), TRecordingState::rec_stat_CmdQwery);
        if (!FRecording.FRecordingProgress)
            return;
        FRecording.FRecordingProgressReally = true;
        SendDeviceFrame(static_cast<uint8_t>(FRecording.FRecordingDevIndexID));
    };
    return p;
}
