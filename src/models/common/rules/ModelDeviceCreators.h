#pragma once
// Where the network's device factory finds a model's device object, by model code ("DR600"). At start-up
// RegisterModelPackages registers each descriptor's edition device object; a test may put another creator
// in its place.

#include <QString>

#include <functional>

class TBaseHARTNetwork;
class THARTDeviceObject;

// Makes the device object owned by Network, with Handle as its device number and the network's node number.
using TModelDeviceCreator = std::function<THARTDeviceObject*(TBaseHARTNetwork* Network, int Handle)>;

// Registers (or, with an empty creator, withdraws) the creator of Model's device object.
void RegisterModelDeviceCreator(const QString& Model, TModelDeviceCreator Creator);
// The device object of Model made by its creator; null when no package registered one.
THARTDeviceObject* CreateModelDevice(const QString& Model, TBaseHARTNetwork* Network, int Handle);
bool IsModelPackageRegistered(const QString& Model);
