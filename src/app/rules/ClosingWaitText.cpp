/*
 * Builds the translated texts for the wait at closing and for a cancel that can no longer be sent.
 */
#include "app/rules/ClosingWaitText.h"

#include "platform/SysUtils.h"

#include <QCoreApplication>

#include <algorithm>

QString ClosingWaitText(const QStringList& Networks, int64_t MsLeft)
{
    // Adding 999 before the whole division rounds up: 2001 ms gives 3 s, 1 ms gives 1 s and 0
    // stays 0. A deadline already passed is raised to 0 first, so no negative time is shown.
    const auto seconds = static_cast<int>((std::max<int64_t>(MsLeft, 0) + 999) / 1000);
    return QCoreApplication::translate("TClosingWaitForm",
        "Waiting for the devices to leave the remote programming mode before the port closes:\n%1\n\n"
        "The program ends when they have answered, at the latest in %2 s.")
        .arg(Networks.join(QLatin1Char('\n')))
        .arg(seconds);
}

QString ClosingNetworkName(int NodeID, const QString& Port)
{
    return Format(QCoreApplication::translate("TClosingWaitForm", "Node [%0.2d] %s"), { NodeID, Port });
}

QString OwedCancelUnsentText(const QString& Network)
{
    return QCoreApplication::translate("TClosingWaitForm",
        "%1: the port is gone, so the cancel a device is owed cannot be sent.\n"
        "The device may still be in remote programming mode and hold the values it accepted in its last session.")
        .arg(Network);
}
