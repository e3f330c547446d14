#pragma once
// What the Bluetooth module (levra_bluetooth, loaded at run time) offers to the transport.

#include "transport/BluetoothPairings.h"
#include "transport/TBluetoothLE.h"

// A new Qt Bluetooth LE component (BluetoothModuleCreateLEEntry); the caller owns it. The module stays
// loaded for the program's life.
extern "C" TBluetoothLE* levra_create_bluetooth_le();
// A new reader of BlueZ's paired devices (BluetoothModuleCreatePairingsEntry); the caller owns it.
extern "C" IBluetoothPairings* levra_create_bluez_pairings();
