#include "models/gob900/TDev_HartVtlGOB900.h"

#include "hart/TBaseHARTNetwork.h"
#include "models/common/rules/ModelDeviceCreators.h"
#include "models/gob900/THART_VtlGOB900.h"
#include "models/gob900/TVtlGOB900DeviceStatusANDErrorForm.h"

THART_Generic* TDev_HartVtlGOB900::CreateDeviceHARTEngine(TComponent* AOwner)
{
    return NewObject<THART_VtlGOB900>(AOwner, DeviceParameterHolder());
}

IDeviceStatusWindow* TDev_HartVtlGOB900::CreateStatusWindow()
{
    return NewObject<TVtlGOB900DeviceStatusANDErrorForm>(this, FMyNodeID, FMyDevID);
}

void TDev_HartVtlGOB900::UpdateDevStatusWinFields()
{
    TDev_HartVtlGeneric::UpdateDevStatusWinFields();
    if (auto* window = dynamic_cast<TVtlGOB900DeviceStatusANDErrorForm*>(FStatusWindow.get()))
        window->SetAdditionalStatusHolder(DeviceHARTEngine()->GetAdditionalTransmitterStatusAndError());
}

void RegisterGOB900Package()
{
    RegisterModelDeviceCreator(TModelCode::GOB900, [](TBaseHARTNetwork* Network, int Handle) {
        return NewObject<TDev_HartVtlPelkorGOB900>(Network, Handle, Network->MyID());
    });
}
