/*
 * Counts the traffic of a device engine and raises a change when a number really moves. The
 * setters all go through Store, while Init and AssignTo write the fields directly.
 */
#include "hart/TDeviceComStatisticDataHolder.h"

// Private and used only by the setters below, so the template's body can stay in this source file.
template <class T> void TDeviceComStatisticDataHolder::Store(T& Field, T Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void TDeviceComStatisticDataHolder::Init()
{
    TBasePropertyHolderToSubCommandEngine::Init();
    // Direct writes: setting the defaults raises no change.
    FTxCount = FRxCount = FLostRxCount = FWrongCRCErrorRxCount = FBusyDevCount = 0;
    FTestResult = -1;
}

void TDeviceComStatisticDataHolder::SetTxCount(uint64_t Value)
{
    Store(FTxCount, Value);
}
void TDeviceComStatisticDataHolder::SetRxCount(uint64_t Value)
{
    Store(FRxCount, Value);
}
void TDeviceComStatisticDataHolder::SetLostRxCount(uint64_t Value)
{
    Store(FLostRxCount, Value);
}
void TDeviceComStatisticDataHolder::SetWrongCRCErrorRxCount(uint64_t Value)
{
    Store(FWrongCRCErrorRxCount, Value);
}
void TDeviceComStatisticDataHolder::SetBusyDevCount(uint64_t Value)
{
    Store(FBusyDevCount, Value);
}
void TDeviceComStatisticDataHolder::SetTestResult(int32_t Value)
{
    Store(FTestResult, Value);
}

void TDeviceComStatisticDataHolder::ClearAllCountersValues()
{
    // The bracket joins up to five changes into one. The test result is not a counter and keeps
    // its value.
    BeginUpdate();
    SetTxCount(0);
    SetRxCount(0);
    SetLostRxCount(0);
    SetWrongCRCErrorRxCount(0);
    SetBusyDevCount(0);
    EndUpdate();
}

void TDeviceComStatisticDataHolder::AssignTo(TPersistent* Dest)
{
    auto* target = dynamic_cast<TDeviceComStatisticDataHolder*>(Dest);
    if (!target) {
        TBasePropertyHolderToSubCommandEngine::AssignTo(Dest);
        return;
    }
    // The setters would raise up to six changes on the target; direct writes and the single
    // Changed at the end raise one, even when the values were already equal.
    target->FTxCount = FTxCount;
    target->FRxCount = FRxCount;
    target->FLostRxCount = FLostRxCount;
    target->FWrongCRCErrorRxCount = FWrongCRCErrorRxCount;
    target->FBusyDevCount = FBusyDevCount;
    target->FTestResult = FTestResult;
    target->Changed();
}
