// The GOB900 profile: a level transmitter of the maker that answers command 200 (the sub-command protocol,
// whose sub-command 48 gives its serial number) and reports four bytes of additional status with command
// 48: two bytes of error flags and a 16-bit error code.

#include "SimDevice.h"
#include "SimModels.h"

namespace hartsim {

void ConfigureGOB900Device(SimDevice& Device, uint16_t DeviceType)
{
    SimIdentity& id = Device.Identity;
    id.ManufacturerID = SimMaker::Manufacturer;
    id.DeviceType = DeviceType;
    id.HARTRevision = 5;
    SimMaker& M = Device.Maker;
    M.StatusWord = 0x0001; // level mode
    M.Params[96] = { 215.0, 2, 0 };
    M.Params[98] = { 1.0, 2, 0 };
    M.DefaultParams[96] = M.Params[96];
    M.DefaultParams[98] = M.Params[98];
    Device.AdditionalStatus = QByteArray::fromHex("00000000");
    Device.SubCmd.SerialNumber = QByteArrayLiteral("GOB-SIM-0042");
    Device.CurrentRangeParams = SimMakerCurrentRange;
}

} // namespace hartsim
