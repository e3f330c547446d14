#pragma once
// hartsim faults that many tests play on a device.

#include "SimDevice.h"

#include <QByteArray>

// Every read of parameter P refused with response code 2, "INVALID SELECTION!"; of every parameter for P < 0.
inline hartsim::SimFault RefusedReadOf(int P)
{
    hartsim::SimFault fault;
    fault.FaultKind = hartsim::SimFault::ResponseCode;
    fault.Value = 2;
    fault.Count = -1;
    fault.Command = 131;
    if (P >= 0)
        fault.DataPrefix = QByteArray(1, char(P));
    return fault;
}
