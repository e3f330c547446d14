#include "models/dr600/TDev_HartVtlDR600.h"

#include "devicewindows/ViewerDeviceModels.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlDx600.h"
#include "models/common/rules/ModelDeviceCreators.h"

THART_Generic* TDev_HartVtlDR600::CreateDeviceHARTEngine(TComponent* AOwner)
{
    return NewObject<THART_VtlDR600>(AOwner);
}

void RegisterDR600Package()
{
    RegisterModelDeviceCreator(TModelCode::DR600, [](TBaseHARTNetwork* Network, int Handle) {
        return NewObject<TDev_HartVtlPelkorDR600>(Network, Handle, Network->MyID());
    });
    RegisterViewerDeviceModel(
        3, [](TComponent* Owner) -> TDev_HartVtlGeneric* { return NewObject<TDev_HartVtlDR600>(Owner, -1, -1); });
}
