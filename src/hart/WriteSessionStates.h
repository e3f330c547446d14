#pragma once
// Which single-device batches write the user's values into the device.

#include "hart/HARTNetworkTypes.h"

// The states of the batches that open a write session on a maker device: their failures and refusals name
// the parameter and say what the device kept.
inline bool IsWriteSessionState(TSystemStatus State)
{
    return State == TSystemStatus::sys_stat_SendParams || State == TSystemStatus::sys_stat_SendSettings
        || State == TSystemStatus::sys_stat_SendVMT;
}
