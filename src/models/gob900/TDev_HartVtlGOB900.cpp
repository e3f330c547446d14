#include "models/gob900/TDev_HartVtlGOB900.h"

#include "hart/TBaseHARTNetwork.h"
#include "models/common/rules/ModelDeviceCreators.h"
#include "models/gob900/THARTVtlGOB900MeasWForm.h"
#include "models/gob900/THARTVtlGOB900PrgWForm.h"
#include "models/gob900/THARTVtlGOB900TrendWindow.h"
#include "models/gob900/THART_VtlGOB900.h"
#include "models/gob900/TVtlGOB900DeviceStatusANDErrorForm.h"

THART_Generic* TDev_HartVtlGOB900::CreateDeviceHARTEngine(TComponent* AOwner)
{
    return NewObject<THART_VtlGOB900>(AOwner, DeviceParameterHolder());
}

IDeviceProgWindow* TDev_HartVtlGOB900::CreateProgWindow()
{
    THART_VtlGeneric* engine = VtlEngine();
    return engine ? NewObject<THARTVtlGOB900PrgWForm>(engine, DeviceParameterHolder()) : nullptr;
}

IDeviceProgWindow* TDev_HartVtlPelkorGOB900::CreateProgWindow()
{
    THART_VtlGeneric* engine = VtlEngine();
    return engine ? NewObject<THARTVtlGOB900PelkorPrgWForm>(engine, DeviceParameterHolder()) : nullptr;
}

IDeviceMeasWindow* TDev_HartVtlGOB900::CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight)
{
    return NewObject<THARTVtlGOB900MeasWForm>(
        DeviceHARTEngine(), FMyNodeID, FMyDevID, mwLeft, mwTop, mwWidth, mwHeight);
}

IDeviceTrendWindow* TDev_HartVtlGOB900::CreateTrendWindow()
{
    return NewModelTrendWindow<THARTVtlGOB900TrendWindow>(DeviceHARTEngine(), FMyNodeID, FMyDevID);
}

void TDev_HartVtlGOB900::UpdateDevProgWinFields()
{
    TDev_HartVtlGeneric::UpdateDevProgWinFields();
    if (!LastReplyChanges().Contains(TReplyChange::SubCommandReply))
        return;
    if (auto* window = dynamic_cast<THARTVtlGOB900PrgWForm*>(FProgWindow.get()))
        window->UpdateAddressingFields();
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
