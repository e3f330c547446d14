#pragma once
// A network whose devices have windows: its device factory makes the maker's generic-family device object
// (TDev_HartVtlGeneric) for the maker's manufacturer identifier and the plain HART device object
// (TDev_HartGeneric) for any other. The program uses it until the model packages bring the network class
// whose factory knows the models.

#include "hart/TBaseHARTNetwork.h"

class TDeviceWindowsNetwork : public TBaseHARTNetwork {
public:
    using TBaseHARTNetwork::TBaseHARTNetwork;

protected:
    THARTDeviceObject* CreateDeviceObject(const TDevice& Device, int Handle) override;
};
