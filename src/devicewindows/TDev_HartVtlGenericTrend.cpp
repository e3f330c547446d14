// The maker's family's trend window.

#include "devicewindows/TDev_HartVtlGeneric.h"

#include "devicewindows/THARTVtlGenTrendWindow.h"

IDeviceTrendWindow* TDev_HartVtlGeneric::CreateTrendWindow()
{
    return NewHARTVtlGenTrendWindow(DeviceHARTEngine(), FMyNodeID, FMyDevID);
}
