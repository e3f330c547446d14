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

// What a network's close says when its port is gone while a device still owes the cancel of a remote
// mode: the cancel cannot go out, and the device may keep the session. Network as ClosingNetworkName.
QString OwedCancelUnsentText(const QString& Network);
