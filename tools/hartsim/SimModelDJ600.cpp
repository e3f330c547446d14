// The DJ600 profile: the DR600's sibling without simulation, with relay hardware and an echo map read
// record by record with command 136.

#include "SimDevice.h"
#include "SimModels.h"

namespace hartsim {

void ConfigureDJ600Device(SimDevice& Device, uint16_t DeviceType)
{
    SimIdentity& id = Device.Identity;
    id.ManufacturerID = SimMaker::Manufacturer;
    id.DeviceType = DeviceType;
    id.HARTRevision = 5;
    SimMaker& M = Device.Maker;
    // The measurement value's tens digit is always set (its list's minimum is 10): level measurement.
    M.Params[1] = { 11.0, 2, 0 };
    M.Params[8] = { 4.0, 2, 39 };
    M.Params[97] = { 1203.0, 2, 0 };
    M.Params[98] = { 10.0, 2, 0 };
    M.DefaultParams[1] = M.Params[1];
    M.DefaultParams[8] = M.Params[8];
    M.DefaultParams[97] = M.Params[97];
    M.DefaultParams[98] = M.Params[98];
    M.EchoMap = { { 1.9f, -10.0f }, { 4.2f, -22.0f }, { 6.6f, -34.0f } };
    for (const uint16_t type : DJ600Identity.DeviceTypes)
        if (!M.EchoMapDeviceTypes.contains(type))
            M.EchoMapDeviceTypes << type;
    Device.CurrentRangeParams = SimMakerCurrentRange;
}

} // namespace hartsim
