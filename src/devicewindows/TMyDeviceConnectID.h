#pragma once
// The node (network) number and the device's index on that network a device window was made for;
// -1 means not set.

#include <cstdint>

struct TMyDeviceConnectID {
    int32_t MyNodeID = -1;
    int32_t MyDevID = -1;
};
