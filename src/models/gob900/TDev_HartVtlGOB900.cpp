#include "models/gob900/TDev_HartVtlGOB900.h"

#include "hart/TBaseHARTNetwork.h"
#include "models/common/ModelDeviceCreators.h"
#include "models/gob900/THART_VtlGOB900.h"

THART_Generic* TDev_HartVtlGOB900::CreateDeviceHARTEngine(TComponent* AOwner)
{
    return NewObject<THART_VtlGOB900>(AOwner, DeviceParameterHolder());
}

void RegisterGOB900Package()
{
    RegisterModelDeviceCreator(TModelCode::GOB900, [](TBaseHARTNetwork* Network, int Handle) {
        return NewObject<TDev_HartVtlPelkorGOB900>(Network, Handle, Network->MyID());
    });
}
