#pragma once
// The paired Bluetooth devices as BlueZ keeps them, read over the system D-Bus: every object of
// org.bluez with an org.bluez.Device1 interface whose Paired property holds.

#include "transport/BluetoothPairings.h"

class TBlueZPairings : public IBluetoothPairings {
public:
    bool PairedDevices(QList<TBTPairedDevice>& aDevices) override;
};
