#pragma once
// Where the offline viewer gets the device object of a model. The model packages live above this layer:
// each registers the maker of its device object for its device type (3, 4, 12 and 30 are the viewer's own
// models). A type nobody registered, or another type, gets the maker's generic-family device object.
//
// The objects are made without a network (device and node number -1), owned by Owner.

#include <cstdint>
#include <functional>

class TComponent;
class TDev_HartVtlGeneric;

using TViewerDeviceModelMaker = std::function<TDev_HartVtlGeneric*(TComponent* Owner)>;

// Registers (or, with an empty maker, withdraws) the maker for one of the viewer's types; false, and
// nothing kept, for any other type.
bool RegisterViewerDeviceModel(uint16_t DeviceType, TViewerDeviceModelMaker Maker);
// The device object of that model: the registered maker's, else TDev_HartVtlGeneric. Null for a
// manufacturer other than the maker's (211 counts as the maker's).
TDev_HartVtlGeneric* CreateViewerDeviceModel(uint16_t Manufacturer, uint16_t DeviceType, TComponent* Owner);
