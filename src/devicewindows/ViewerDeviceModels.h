#pragma once
// Where the offline viewer gets the device object of a model. The model packages live above this layer:
// each package that the viewer offers registers the maker of its device object for its device type (the
// package's descriptor says which). A type nobody registered gets the maker's generic-family device object.
//
// The objects are made without a network (device and node number -1), owned by Owner.

#include <cstdint>
#include <functional>

class TComponent;
class TDev_HartVtlGeneric;

using TViewerDeviceModelMaker = std::function<TDev_HartVtlGeneric*(TComponent* Owner)>;

// Registers (or, with an empty maker, withdraws) the maker for a device type.
void RegisterViewerDeviceModel(uint16_t DeviceType, TViewerDeviceModelMaker Maker);
// The device object of that model: the registered maker's, else TDev_HartVtlGeneric. Null for a
// manufacturer other than the maker's (211 counts as the maker's).
TDev_HartVtlGeneric* CreateViewerDeviceModel(uint16_t Manufacturer, uint16_t DeviceType, TComponent* Owner);
