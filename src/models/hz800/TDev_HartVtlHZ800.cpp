#include "models/hz800/TDev_HartVtlHZ800.h"

#include "devicewindows/ViewerDeviceModels.h"
#include "hart/TBaseHARTNetwork.h"
#include "models/common/rules/ModelDeviceCreators.h"
#include "models/hz800/THARTVtlHZ800MeasWForm.h"
#include "models/hz800/THARTVtlHZ800PrgWForm.h"
#include "models/hz800/THARTVtlHZ800TrendWindow.h"
#include "models/hz800/THART_VtlHZ800.h"
#include "models/hz800/TVtlHZ800DeviceStatusANDErrorForm.h"

THART_Generic* TDev_HartVtlHZ800::CreateDeviceHARTEngine(TComponent* AOwner)
{
    return NewObject<THART_VtlHZ800>(AOwner);
}

IDeviceMeasWindow* TDev_HartVtlHZ800::CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight)
{
    return NewObject<THARTVtlHZ800MeasWForm>(DeviceHARTEngine(), FMyNodeID, FMyDevID, mwLeft, mwTop, mwWidth, mwHeight);
}

IDeviceProgWindow* TDev_HartVtlHZ800::CreateProgWindow()
{
    return NewObject<THARTVtlHZ800PrgWForm>(VtlEngine(), DeviceParameterHolder());
}

IDeviceProgWindow* TDev_HartVtlPelkorHZ800::CreateProgWindow()
{
    return NewObject<THARTVtlHZ800PelkorPrgWForm>(VtlEngine(), DeviceParameterHolder());
}

IDeviceTrendWindow* TDev_HartVtlHZ800::CreateTrendWindow()
{
    return NewModelTrendWindow<THARTVtlHZ800TrendWindow>(DeviceHARTEngine(), FMyNodeID, FMyDevID);
}

IDeviceStatusWindow* TDev_HartVtlHZ800::CreateStatusWindow()
{
    return NewObject<TVtlHZ800DeviceStatusANDErrorForm>(this, FMyNodeID, FMyDevID);
}

void RegisterHZ800Package()
{
    RegisterModelDeviceCreator(TModelCode::HZ800, [](TBaseHARTNetwork* Network, int Handle) {
        return NewObject<TDev_HartVtlPelkorHZ800>(Network, Handle, Network->MyID());
    });
    RegisterViewerDeviceModel(THART_VtlHZ800::DeviceType,
        [](TComponent* Owner) -> TDev_HartVtlGeneric* { return NewObject<TDev_HartVtlHZ800>(Owner, -1, -1); });
}
