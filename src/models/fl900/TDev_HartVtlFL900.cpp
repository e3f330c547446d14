#include "models/fl900/TDev_HartVtlFL900.h"

#include "hart/TBaseHARTNetwork.h"
#include "models/common/TVtlModelTrendWindow.h"
#include "models/common/rules/ModelDeviceCreators.h"
#include "models/fl900/THARTVtlFL900PrgWForm.h"
#include "models/fl900/THARTVtlFLxxxMeasWForm.h"
#include "models/fl900/THART_VtlFLxxx.h"
#include "models/fl900/TVtlFL900DeviceStatusANDErrorForm.h"

THART_Generic* TDev_HartVtlFL900::CreateDeviceHARTEngine(TComponent* AOwner)
{
    return NewObject<THART_VtlFL900>(AOwner);
}

IDeviceProgWindow* TDev_HartVtlFL900::CreateProgWindow()
{
    THART_VtlGeneric* engine = VtlEngine();
    if (!engine)
        return TDev_HartVtlGeneric::CreateProgWindow();
    return NewObject<THARTVtlFL900PrgWForm>(engine, DeviceParameterHolder());
}

IDeviceProgWindow* TDev_HartVtlPelkorFL900::CreateProgWindow()
{
    THART_VtlGeneric* engine = VtlEngine();
    if (!engine)
        return TDev_HartVtlGeneric::CreateProgWindow();
    return NewObject<THARTVtlFL900PelkorPrgWForm>(engine, DeviceParameterHolder());
}

IDeviceMeasWindow* TDev_HartVtlFL900::CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight)
{
    return NewObject<THARTVtlFL900MeasWForm>(DeviceHARTEngine(), FMyNodeID, FMyDevID, mwLeft, mwTop, mwWidth, mwHeight);
}

IDeviceTrendWindow* TDev_HartVtlFL900::CreateTrendWindow()
{
    return NewModelTrendWindow<TVtlModelTrendWindow>(DeviceHARTEngine(), FMyNodeID, FMyDevID);
}

IDeviceStatusWindow* TDev_HartVtlFL900::CreateStatusWindow()
{
    return NewObject<TVtlFL900DeviceStatusANDErrorForm>(this, FMyNodeID, FMyDevID);
}

void RegisterFL900Package()
{
    RegisterModelDeviceCreator(TModelCode::FL900, [](TBaseHARTNetwork* Network, int Handle) {
        return NewObject<TDev_HartVtlPelkorFL900>(Network, Handle, Network->MyID());
    });
}
