#include "models/dj600/TDev_HartVtlDJ600.h"

#include "devicewindows/ViewerDeviceModels.h"
#include "hart/TBaseHARTNetwork.h"
#include "models/common/rules/ModelDeviceCreators.h"
#include "models/dj600/THARTVtlDJ600MeasWForm.h"
#include "models/dj600/THARTVtlDJ600PrgWForm.h"
#include "models/dj600/THART_VtlDJ600.h"
#include "models/dj600/TVtlDJ600DeviceStatusANDErrorForm.h"

THART_Generic* TDev_HartVtlDJ600::CreateDeviceHARTEngine(TComponent* AOwner)
{
    return NewObject<THART_VtlDJ600>(AOwner);
}

IDeviceProgWindow* TDev_HartVtlDJ600::CreateProgWindow()
{
    THART_VtlGeneric* engine = VtlEngine();
    return engine ? NewObject<THARTVtlDJ600PrgWForm>(engine, DeviceParameterHolder()) : nullptr;
}

IDeviceProgWindow* TDev_HartVtlPelkorDJ600::CreateProgWindow()
{
    THART_VtlGeneric* engine = VtlEngine();
    return engine ? NewObject<THARTVtlDJ600PelkorPrgWForm>(engine, DeviceParameterHolder()) : nullptr;
}

IDeviceMeasWindow* TDev_HartVtlDJ600::CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight)
{
    return NewObject<THARTVtlDJ600MeasWForm>(DeviceHARTEngine(), FMyNodeID, FMyDevID, mwLeft, mwTop, mwWidth, mwHeight);
}

IDeviceStatusWindow* TDev_HartVtlDJ600::CreateStatusWindow()
{
    return NewObject<TVtlDJ600DeviceStatusANDErrorForm>(this, FMyNodeID, FMyDevID);
}

void RegisterDJ600Package()
{
    RegisterModelDeviceCreator(TModelCode::DJ600, [](TBaseHARTNetwork* Network, int Handle) {
        return NewObject<TDev_HartVtlPelkorDJ600>(Network, Handle, Network->MyID());
    });
    RegisterViewerDeviceModel(
        4, [](TComponent* Owner) -> TDev_HartVtlGeneric* { return NewObject<TDev_HartVtlDJ600>(Owner, -1, -1); });
}
