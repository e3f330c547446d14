#include "models/k400/TDev_HartVtlK400.h"

#include "devicewindows/ViewerDeviceModels.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlK400.h"
#include "models/common/ModelDeviceCreators.h"
#include "models/k400/THARTVtlK400MeasWForm.h"
#include "models/k400/TVtlK400DeviceStatusANDErrorForm.h"

namespace {

constexpr uint16_t K400ViewerDeviceType = 12;

} // namespace

THART_Generic* TDev_HartVtlK400::CreateDeviceHARTEngine(TComponent* AOwner)
{
    return NewObject<THART_VtlK400>(AOwner);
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
