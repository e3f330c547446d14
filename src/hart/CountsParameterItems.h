#pragma once
// Which single-device batches count their parameter items in the progress total from the start.

#include "hart/HARTNetworkTypes.h"

// The parameter reads and writes, and the settings read a programming window runs when it is shown: their
// total holds the marked parameters (or the table pages) from the start, so that the wait dialog's bar moves
// with the items done. Elsewhere each item raises the total as it comes.
inline bool CountsParameterItems(TSystemStatus State)
{
    return State == TSystemStatus::sys_stat_GETParams || State == TSystemStatus::sys_stat_SendParams
        || State == TSystemStatus::sys_stat_ReadSettings;
}
