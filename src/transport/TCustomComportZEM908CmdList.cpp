// The modem port's command lists: steps run one after another, each query step as one command
// transaction. A processed reply or a skipped time-out steps the list on; a control step decides whether
// the next step runs or is skipped; an end step closes the list. When the list ends, OnCommandListProcessEnd
// tells whether every query step was answered without an error word.

#include "transport/TCustomComportZEM908.h"

#include "transport/TSimpleCmdItems.h"
#include "transport/TZEM908CommandEngine.h"

namespace {

// What a control function returns.
constexpr int ControlNext = 0;
constexpr int ControlSkipOne = 1;

} // namespace

TSimpleCmdItem* TCustomComportZEM908::CurrentCmdListItem() const
{
    return FSimpleCmdItemsList->GetItem(FSimpleCmdCmdIndex);
}

// Starts the list when none runs, it has steps and no command runs. True when its first step went out.
bool TCustomComportZEM908::StartCmdList()
{
    if (FSimpleCmdListProcessing || FSimpleCmdItemsList->Count() == 0
        || FCommandEngineState != TCommandEngineState::cmest_Idle)
        return false;
    FSimpleCmdCmdIndex = 0;
    FSimpleCmdListProcessing = true;
    const bool started = RunCmdListStep(0);
    if (!started)
        FSimpleCmdListProcessing = false;
    if (FSimpleCmdListProcessing)
        NotifyCommandListStartProcess(FSimpleCmdItemsList->Count());
    return started;
}

bool TCustomComportZEM908::RunCmdListStep(int Index)
{
    TSimpleCmdItem* item = FSimpleCmdItemsList->GetItem(Index);
    if (!item)
        return false;
    const auto runQuery = [this, item] {
        if (item->GetQueryFnc())
            return item->ExecuteQueryFnc();
        return FCommandEngine->SendCmd(item->GetCmdNum(), item->GetQueryPValue());
    };
    switch (item->GetItemType()) {
    case TSimpleCmdItemType::SCmdIt_QueryFnc:
        return runQuery();
    case TSimpleCmdItemType::SCmdIt_ControlFnc:
        switch (item->ExecuteControlFnc()) {
        case ControlNext:
            return StepOnCmdList(1);
        case ControlSkipOne:
            return StepOnCmdList(2);
        default:
            return false;
        }
    case TSimpleCmdItemType::SCmdIt_EndFnc:
        if (item->GetControlFnc()) {
            switch (item->ExecuteControlFnc()) {
            case ControlNext:
                runQuery();
                return true;
            case ControlSkipOne: {
                TSimpleCmdItem* next = FSimpleCmdItemsList->GetItem(Index + 1);
                if (!next || next->GetItemType() != TSimpleCmdItemType::SCmdIt_EndFnc)
                    return false;
                FSimpleCmdCmdIndex = Index + 1;
                return RunCmdListStep(Index + 1);
            }
            default:
                return false;
            }
        }
        return item->GetEndFnc() && item->ExecuteEndFnc() != TSimpleCmdItem::NoEndFnc;
    }
    return false;
}

// Moves to the step Skip places on and runs it; false (the caller finishes the list) when the list does
// not run, the step is missing or it is an end step.
bool TCustomComportZEM908::StepOnCmdList(int Skip)
{
    if (!FSimpleCmdListProcessing)
        return false;
    const int index = FSimpleCmdCmdIndex + Skip;
    TSimpleCmdItem* item = FSimpleCmdItemsList->GetItem(index);
    if (!item || item->GetItemType() == TSimpleCmdItemType::SCmdIt_EndFnc)
        return false;
    FSimpleCmdCmdIndex = index;
    NotifyCommandListProcessing(index);
    return RunCmdListStep(index);
}

// Ends the running list: its end step (the first at or after the current step) runs, and unless that step
// keeps the list waiting, the list is reported, cleared, and the command state returns to idle.
void TCustomComportZEM908::FinishCmdList()
{
    if (!FSimpleCmdListProcessing)
        return;
    const int count = FSimpleCmdItemsList->Count();
    if (FSimpleCmdCmdIndex >= 0 && FSimpleCmdCmdIndex < count) {
        int index = FSimpleCmdCmdIndex;
        while (index < count && FSimpleCmdItemsList->GetItem(index)->GetItemType() != TSimpleCmdItemType::SCmdIt_EndFnc)
            ++index;
        if (index < count) {
            FSimpleCmdCmdIndex = index;
            if (RunCmdListStep(index) && !CmdListRunToEnd()) {
                FSimpleCmdListProcessing = false;
                return;
            }
        }
    }
    FSimpleCmdListProcessing = false;
    NotifyCommandListProcessEnd(FSimpleCmdItemsList->IsAllItemExecuteSuccessed());
    FSimpleCmdItemsList->Clear();
    FSimpleCmdCmdIndex = -1;
    SetCommandEngineState(TCommandEngineState::cmest_Idle);
}

bool TCustomComportZEM908::CmdListRunToEnd() const
{
    const int count = FSimpleCmdItemsList->Count();
    if (FSimpleCmdCmdIndex <= 0 || count == 0 || FSimpleCmdCmdIndex >= count)
        return true;
    const TSimpleCmdItem* last = FSimpleCmdItemsList->LastItem();
    return last->GetExecuted() && count - 1 >= FSimpleCmdCmdIndex;
}

int TCustomComportZEM908::NewBTModuleStep() const
{
    return IsBLEModulNewCmdType() && IsBluetoothModulPresent() ? ControlNext : ControlSkipOne;
}
