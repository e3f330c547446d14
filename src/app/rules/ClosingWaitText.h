#pragma once
// What the window shown while the program's end waits for closing networks says: which networks it waits
// for, why, and how long at most.

#include <QString>
#include <QStringList>

#include <cstdint>

// Networks names each network still closing ("Node [00] /dev/ttyUSB0"); MsLeft is the time left before
// the longest of them is given up, rounded up to whole seconds (never below 0).
QString ClosingWaitText(const QStringList& Networks, int64_t MsLeft);

// How a closing network is named in that text: its node number and the port it holds.
QString ClosingNetworkName(int NodeID, const QString& Port);
