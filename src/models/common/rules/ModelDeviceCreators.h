#pragma once
// Where the network's device factory finds a model's device object. Each model package registers the
// creator of its edition device object at start-up (RegisterModelPackages calls every package in turn);
// packages register explicitly because a static library's self-registering objects are dropped by the
// linker when nothing else in their file is used.

#include "models/common/rules/EditionModels.h"

#include <functional>

class TBaseHARTNetwork;
class THARTDeviceObject;

// Makes the device object owned by Network, with Handle as its device number and the network's node number.
using TModelDeviceCreator = std::function<THARTDeviceObject*(TBaseHARTNetwork* Network, int Handle)>;

// Registers (or, with an empty creator, withdraws) the creator of Model's device object.
void RegisterModelDeviceCreator(TModelCode Model, TModelDeviceCreator Creator);
// The device object of Model made by its creator; null when no package registered one.
THARTDeviceObject* CreateModelDevice(TModelCode Model, TBaseHARTNetwork* Network, int Handle);
bool IsModelPackageRegistered(TModelCode Model);
