#pragma once
// The one place that says which network class the program creates for a new network: today the network
// whose factory makes the generic device objects; the model packages' network replaces it here.

#include "app/rules/TNodeNetworkSettingsHolder.h"
#include "transport/TComEngine.h"

class TBaseHARTNetwork;
class TComponent;

TBaseHARTNetwork* NewProgramNetwork(TComponent* Owner, int NodeID);

// The transport mode of a network's link mode: Bluetooth LE, the Modbus gateway, or the serial port for
// every other value.
TComMode ComModeOfCommunicationMode(TCommunicationMode Mode);
