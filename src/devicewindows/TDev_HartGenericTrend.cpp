// The device object's trend window.

#include "devicewindows/TDev_HartGeneric.h"

#include "devicewindows/THARTGenTrendWindow.h"

IDeviceTrendWindow* TDev_HartGeneric::CreateTrendWindow()
{
    return NewHARTGenTrendWindow(DeviceHARTEngine(), FMyNodeID, FMyDevID);
}
