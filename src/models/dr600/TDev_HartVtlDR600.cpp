#include "models/dr600/TDev_HartVtlDR600.h"

#include "devicewindows/ViewerDeviceModels.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlDx600.h"
#include "models/common/rules/ModelDeviceCreators.h"
#include "models/dr600/THARTVtlDR600MeasWForm.h"
#include "models/dr600/THARTVtlDR600PrgWForm.h"
#include "models/dr600/TVtlDR600DeviceStatusANDErrorForm.h"

THART_Generic* TDev_HartVtlDR600::CreateDeviceHARTEngine(TComponent* AOwner)
{
    return NewObject<THART_VtlDR600>(AOwner);
}

IDeviceProgWindow* TDev_HartVtlDR600::CreateProgWindow()
{
    THART_VtlGeneric* engine = VtlEngine();
    if (!engine)
        return TDev_HartVtlGeneric::CreateProgWindow();
    return NewObject<THARTVtlDR600PrgWForm>(engine, DeviceParameterHolder());
}

IDeviceMeasWindow* TDev_HartVtlDR600::CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight)
{
    return NewObject<THARTVtlDR600MeasWForm>(DeviceHARTEngine(), FMyNodeID, FMyDevID, mwLeft, mwTop, mwWidth, mwHeight);
}

IDeviceStatusWindow* TDev_HartVtlDR600::CreateStatusWindow()
{
    return NewObject<TVtlDR600DeviceStatusANDErrorForm>(this, FMyNodeID, FMyDevID);
}

IDeviceProgWindow* TDev_HartVtlPelkorDR600::CreateProgWindow()
{
    THART_VtlGeneric* engine = VtlEngine();
    if (!engine)
        return TDev_HartVtlGeneric::CreateProgWindow();
    return NewObject<THARTVtlDR600PelkorPrgWForm>(engine, DeviceParameterHolder());
}

void RegisterDR600Package()
{
    RegisterModelDeviceCreator(TModelCode::DR600, [](TBaseHARTNetwork* Network, int Handle) {
        return NewObject<TDev_HartVtlPelkorDR600>(Network, Handle, Network->MyID());
    });
    RegisterViewerDeviceModel(
        3, [](TComponent* Owner) -> TDev_HartVtlGeneric* { return NewObject<TDev_HartVtlDR600>(Owner, -1, -1); });
}
