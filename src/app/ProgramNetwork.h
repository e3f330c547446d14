#pragma once
// The one place that says which network class the program creates for a new network. The program's entry
// installs the model packages' network through the maker hook; without one (the shell's own tests) it is
// the network whose factory makes the generic device objects.

#include "app/rules/TNodeNetworkSettingsHolder.h"
#include "transport/TComEngine.h"

#include <functional>

class TBaseHARTNetwork;
class TComponent;

using TProgramNetworkMaker = std::function<TBaseHARTNetwork*(TComponent* Owner, int NodeID)>;

// Installs the maker of every network made from now on; an empty maker goes back to the generic network.
void SetProgramNetworkMaker(TProgramNetworkMaker Maker);
TBaseHARTNetwork* NewProgramNetwork(TComponent* Owner, int NodeID);

// The transport mode of a network's link mode: Bluetooth LE, the Modbus gateway, or the serial port for
// every other value.
TComMode ComModeOfCommunicationMode(TCommunicationMode Mode);
