/*
 * Tracks one service batch through its life: Start, the BatchStarted call made from inside it,
 * Replied for each answered parameter, then End. FStarting is set only while Start runs, which is
 * how BatchStarted tells a service batch from an ordinary one.
 */
#include "models/common/rules/TModelServiceBatch.h"

#include "devicewindows/rules/UnsentEditRules.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"

#include <utility>

bool TModelServiceBatch::Start(const std::function<void()>& StartBatch)
{
    FStarting = true;
    FStartAnnounced = false;
    try {
        StartBatch();
    } catch (...) {
        // Without this reset a later ordinary batch would be taken for a service batch.
        FStarting = false;
        throw;
    }
    FStarting = false;
    return FStartAnnounced;
}

void TModelServiceBatch::BatchStarted()
{
    FRunning = FStarting;
    FStartAnnounced = FStarting;
    FReplied.clear();
}

bool TModelServiceBatch::KeepsEdit(const TParameterItem* Item, std::optional<double> WrittenValue) const
{
    if (!FRunning || !Item || !HasUnsentEdit(*Item))
        return false;
    // The device answers a write with the value as it keeps it, in the same single-precision field.
    return !WrittenValue || static_cast<float>(*WrittenValue) != Item->GetValue();
}

void TModelServiceBatch::Replied(int Number)
{
    if (FRunning && !FReplied.contains(Number))
        FReplied.append(Number);
}

TVtlBatchEndPlan TModelServiceBatch::End(
    const TVtlBatchEnd& Inputs, bool Cancelled, TParameterItems* Items, const std::function<void(int Number)>& Saved)
{
    // Cleared before the callbacks run, so a call of Replied from Saved is ignored and cannot
    // change the list being walked.
    FRunning = false;
    for (const int number : std::as_const(FReplied)) {
        if (TParameterItem* item = Items ? Items->GetItemByPID(number) : nullptr)
            item->ValueChangeOKAndClearCheckedState();
        if (Saved)
            Saved(number);
    }
    FReplied.clear();
    return VtlServiceBatchEndPlan(Cancelled ? VtlBatchCancelPlan(Inputs) : VtlBatchEndPlan(Inputs));
}
