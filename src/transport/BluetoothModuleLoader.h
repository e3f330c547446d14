#pragma once
// The Bluetooth module (levra_bluetooth: Qt Bluetooth and D-Bus), loaded once on first use and never
// unloaded, since what it made may live until the program ends. A program that only talks over serial
// ports never loads it.

// The named entry point of the module; null when the module cannot be found or loaded.
void* ResolveBluetoothModuleEntry(const char* aEntryName);
