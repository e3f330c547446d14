#pragma once
// Walks an engine's batch as the network walks it, with a replaceable exchange: over a serial line to a
// simulated device, or straight to a simulated device in the same process.

#include "SimDevice.h"

#include "hart/THART_Generic.h"

#include <QList>
#include <QStringList>

#include <functional>

struct TBatchWalk {
    QList<uint16_t> Sent; // the command of every request sent, in order
    QList<TComError> Results; // what Process made of each reply (cerr_TIMEDOUT: none came)
    QStringList Names; // the progress text of every request, as the network shows it when sending
};

// Sends the engine's outgoing request and hands the reply to its Process.
using TBatchExchange = std::function<TComError(THART_Generic& Engine)>;

// The network's walk: a control step decides (0 end, 1 on, 2 leave out the next step, 3 leave out up to
// and including the next separator); a separator is called and passed; any other step builds its request,
// which is exchanged; a repeating step is sent again while its index function gives an index.
TBatchWalk WalkBatch(THART_Generic& Engine, const TBatchExchange& Exchange);

// An exchange with a simulated device in this process: the request bytes go to the device, its reply
// bytes to Process; cerr_TIMEDOUT when the device does not answer.
TComError ExchangeWithSimDevice(hartsim::SimDevice& Device, THART_Generic& Engine);
