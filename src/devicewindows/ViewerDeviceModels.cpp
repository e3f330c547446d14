/*
 * Keeps one process-wide map from device type to maker, and creates a generic device object when
 * the map yields none.
 */
#include "devicewindows/ViewerDeviceModels.h"

#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/rules/ParameterEditorRules.h"
#include "params/DeviceIdentLookups.h"

#include <map>

namespace {

std::map<uint16_t, TViewerDeviceModelMaker>& ViewerDeviceModelMakers()
{
    // Built on first use, so a registration made during another file's static initialisation finds
    // the map ready.
    static std::map<uint16_t, TViewerDeviceModelMaker> makers;
    return makers;
}

} // namespace

void RegisterViewerDeviceModel(uint16_t DeviceType, TViewerDeviceModelMaker Maker)
{
    // Registering a type again replaces its maker; withdrawing an unknown type does nothing.
    if (Maker)
        ViewerDeviceModelMakers()[DeviceType] = std::move(Maker);
    else
        ViewerDeviceModelMakers().erase(DeviceType);
}

TDev_HartVtlGeneric* CreateViewerDeviceModel(uint16_t Manufacturer, uint16_t DeviceType, TComponent* Owner)
{
    if (ModelManufacturerID(Manufacturer) != MakerManufacturerID)
        return nullptr;
    const auto found = ViewerDeviceModelMakers().find(DeviceType);
    // A registered maker may return null; the generic object below then takes its place.
    if (found != ViewerDeviceModelMakers().end())
        if (TDev_HartVtlGeneric* device = found->second(Owner))
            return device;
    return NewObject<TDev_HartVtlGeneric>(Owner, -1, -1);
}
