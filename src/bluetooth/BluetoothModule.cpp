// The entry points the transport finds in this module when it loads it on first use. Keeping the radio
// components in a module of their own means a program that only talks over a serial port never loads Qt
// Bluetooth (nor the D-Bus and network libraries it pulls in).

#include "bluetooth/BluetoothModule.h"

#include "bluetooth/TBlueZPairings.h"
#include "bluetooth/TQtBluetoothLE.h"

extern "C" TBluetoothLE* levra_create_bluetooth_le()
{
    return new TQtBluetoothLE();
}

extern "C" IBluetoothPairings* levra_create_bluez_pairings()
{
    return new TBlueZPairings();
}
