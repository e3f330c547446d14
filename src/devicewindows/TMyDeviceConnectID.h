#pragma once
// Which device a window was made for: the node (network) number and the device's index on that network
// (-1 while not set), and the device object's hidden window (null while unknown).

#include <QObject>
#include <QPointer>

struct TMyDeviceConnectID {
    int MyNodeID = -1;
    int MyDevID = -1;
    QPointer<QObject> MyDevHandleID;
};
