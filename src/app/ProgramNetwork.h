#pragma once
// The one place that says which network class the program creates for a new network: today the network
// whose factory makes the generic device objects; the model packages' network replaces it here.

class TBaseHARTNetwork;
class TComponent;

TBaseHARTNetwork* NewProgramNetwork(TComponent* Owner, int NodeID);
