/*
 * Chooses the new object's class from DevFactID alone; either class gets the same network, handle
 * and MyID().
 */
#include "devicewindows/TDeviceWindowsNetwork.h"

#include "devicewindows/TDev_HartVtlGeneric.h"

THARTDeviceObject* TDeviceWindowsNetwork::CreateDeviceObject(const TDevice& Device, int Handle)
{
    if (Device.DevFactID == MakerManufacturerID)
        return NewObject<TDev_HartVtlGeneric>(this, Handle, MyID());
    return NewObject<TDev_HartGeneric>(this, Handle, MyID());
}
