#pragma once
// The makers a package's descriptor lists, as templates over the package's classes, so that a descriptor
// names its engine, windows and device objects and writes no construction code of its own.

#include "devicewindows/DeviceWindowInterfaces.h"
#include "models/common/TVtlModelTrendWindow.h"
#include "platform/TObject.h"

class TDev_HartVtlGeneric;
class THART_VtlGeneric;
class TParameterHolder;

template <class Engine> THART_Generic* NewModelEngine(TComponent* Owner, TParameterHolder*)
{
    return NewObject<Engine>(Owner);
}

// The model window, or the edition window (the same window with the edition texts).
template <class Window, class EditionWindow>
IDeviceProgWindow* NewModelProgWindow(THART_VtlGeneric* Engine, TParameterHolder* Parameters, bool Edition)
{
    if (Edition)
        return NewObject<EditionWindow>(Engine, Parameters);
    return NewObject<Window>(Engine, Parameters);
}

template <class Window>
IDeviceMeasWindow* NewModelMeasWindow(
    THART_Generic* Engine, int NodeID, int DevID, int Left, int Top, int Width, int Height)
{
    return NewObject<Window>(Engine, NodeID, DevID, Left, Top, Width, Height);
}

template <class Window> IDeviceTrendWindow* NewModelTrend(THART_Generic* Engine, int NodeID, int DevID)
{
    return NewModelTrendWindow<Window>(Engine, NodeID, DevID);
}

template <class Window> IDeviceStatusWindow* NewModelStatusWindow(TComponent* Owner, int NodeID, int DevID)
{
    return NewObject<Window>(Owner, NodeID, DevID);
}

template <class Device> TDev_HartVtlGeneric* NewModelDevice(TComponent* Owner, int DevID, int NodeID)
{
    return NewObject<Device>(Owner, DevID, NodeID);
}
