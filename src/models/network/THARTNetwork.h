#pragma once
// The network the program creates for each link: the scheduler with a device factory that serves only the
// edition firm's models. A device whose manufacturer and device type a model package's descriptor takes
// (151 or 211, and one of the package's types) gets that model's edition device object; any other device
// gets none, and the network logs it as found but not supported. A known type whose package was not
// registered is not supported either.

#include "hart/TBaseHARTNetwork.h"

class THARTNetwork : public TBaseHARTNetwork {
public:
    using TBaseHARTNetwork::TBaseHARTNetwork;

    THARTDeviceObject* CreateDeviceObject(const TDevice& Device, int Handle) override;
};

// Registers every model package built into the program: its edition device object with the network's
// factory and, where the package offers it, its plain device object with the offline parameter editor.
// Call it once at start-up, before the first network detects; calling it again puts back what a test
// replaced.
void RegisterModelPackages();

// A new THARTNetwork: the maker the program installs as its network maker.
TBaseHARTNetwork* NewModelNetwork(TComponent* Owner, int NodeID);
