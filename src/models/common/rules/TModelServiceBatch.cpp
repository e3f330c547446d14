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

bool TModelServiceBatch::KeepsEdit(const TParameterItem* Item) const
{
    return FRunning && Item && HasUnsentEdit(*Item);
}

void TModelServiceBatch::Replied(int Number)
{
    if (FRunning && !FReplied.contains(Number))
        FReplied.append(Number);
}

TVtlBatchEndPlan TModelServiceBatch::End(const TVtlBatchEnd& Inputs, bool Cancelled, TParameterItems* Items)
{
    FRunning = false;
    if (Items)
        for (const int number : std::as_const(FReplied))
            if (TParameterItem* item = Items->GetItemByPID(number))
                item->ValueChangeOKAndClearCheckedState();
    FReplied.clear();
    return VtlServiceBatchEndPlan(Cancelled ? VtlBatchCancelPlan(Inputs) : VtlBatchEndPlan(Inputs));
}
