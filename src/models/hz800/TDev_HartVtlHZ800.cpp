#include "models/hz800/TDev_HartVtlHZ800.h"

#include "devicewindows/ViewerDeviceModels.h"
#include "hart/TBaseHARTNetwork.h"
#include "models/common/ModelDeviceCreators.h"
#include "models/hz800/THART_VtlHZ800.h"

THART_Generic* TDev_HartVtlHZ800::CreateDeviceHARTEngine(TComponent* AOwner)
{
    return NewObject<THART_VtlHZ800>(AOwner);
}

void RegisterHZ800Package()
{
    RegisterModelDeviceCreator(TModelCode::HZ800, [](TBaseHARTNetwork* Network, int Handle) {
        return NewObject<TDev_HartVtlPelkorHZ800>(Network, Handle, Network->MyID());
    });
    RegisterViewerDeviceModel(THART_VtlHZ800::DeviceType,
        [](TComponent* Owner) -> TDev_HartVtlGeneric* { return NewObject<TDev_HartVtlHZ800>(Owner, -1, -1); });
}
