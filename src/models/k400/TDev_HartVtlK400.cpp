#include "models/k400/TDev_HartVtlK400.h"

#include "devicewindows/ViewerDeviceModels.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/THART_VtlK400.h"
#include "models/common/rules/ModelDeviceCreators.h"
#include "models/k400/THARTVtlK400MeasWForm.h"
#include "models/k400/THARTVtlK400PrgWForm.h"
#include "models/k400/THARTVtlK400TrendWindow.h"
#include "models/k400/TVtlK400DeviceStatusANDErrorForm.h"

namespace {

constexpr uint16_t K400ViewerDeviceType = 12;

} // namespace

THART_Generic* TDev_HartVtlK400::CreateDeviceHARTEngine(TComponent* AOwner)
{
    return NewObject<THART_VtlK400>(AOwner);
}

IDeviceProgWindow* TDev_HartVtlK400::CreateProgWindow()
{
    THART_VtlGeneric* engine = VtlEngine();
    if (!engine)
        return TDev_HartVtlGeneric::CreateProgWindow();
    return NewObject<THARTVtlK400PrgWForm>(engine, DeviceParameterHolder());
}

IDeviceProgWindow* TDev_HartVtlPelkorK400::CreateProgWindow()
{
    THART_VtlGeneric* engine = VtlEngine();
    if (!engine)
        return TDev_HartVtlGeneric::CreateProgWindow();
    return NewObject<THARTVtlK400PelkorPrgWForm>(engine, DeviceParameterHolder());
}

IDeviceTrendWindow* TDev_HartVtlK400::CreateTrendWindow()
{
    return NewModelTrendWindow<THARTVtlK400TrendWindow>(DeviceHARTEngine(), FMyNodeID, FMyDevID);
}

IDeviceMeasWindow* TDev_HartVtlK400::CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight)
{
    return NewObject<THARTVtlK400MeasWForm>(DeviceHARTEngine(), FMyNodeID, FMyDevID, mwLeft, mwTop, mwWidth, mwHeight);
}

IDeviceStatusWindow* TDev_HartVtlK400::CreateStatusWindow()
{
    return NewObject<TVtlK400DeviceStatusANDErrorForm>(this, FMyNodeID, FMyDevID);
}

void RegisterK400Package()
{
    RegisterModelDeviceCreator(TModelCode::K400, [](TBaseHARTNetwork* Network, int Handle) {
        return NewObject<TDev_HartVtlPelkorK400>(Network, Handle, Network->MyID());
    });
    RegisterViewerDeviceModel(K400ViewerDeviceType,
        [](TComponent* Owner) -> TDev_HartVtlGeneric* { return NewObject<TDev_HartVtlK400>(Owner, -1, -1); });
}
