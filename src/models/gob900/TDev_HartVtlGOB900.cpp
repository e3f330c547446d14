/*
 * Ties the GOB900's identity, engine, windows and device classes together in one descriptor, and
 * carries reply data from the engine to the open windows. Both refresh methods let the family do
 * its part first and then cast the window held by the device to the GOB900 type. A window that is
 * absent or of another type fails the cast and is left alone.
 */
#include "models/gob900/TDev_HartVtlGOB900.h"

#include "models/common/ModelMakers.h"
#include "models/gob900/GOB900Identity.h"
#include "models/gob900/THARTVtlGOB900MeasWForm.h"
#include "models/gob900/THARTVtlGOB900PrgWForm.h"
#include "models/gob900/THARTVtlGOB900TrendWindow.h"
#include "models/gob900/TVtlGOB900DeviceStatusANDErrorForm.h"
#include "models/gob900/engine/THART_VtlGOB900.h"

namespace {

// The engine reads the maker's serial number into the device's parameter holder.
THART_Generic* NewGOB900Engine(TComponent* Owner, TParameterHolder* Parameters)
{
    return NewObject<THART_VtlGOB900>(Owner, Parameters);
}

} // namespace

// The status window shows the command 48 bytes beside the error and status word: no single table.
const TModelDescriptor GOB900Descriptor {
    GOB900Identity,
    nullptr,
    NewGOB900Engine,
    {
        NewModelProgWindow<THARTVtlGOB900PrgWForm, THARTVtlGOB900PelkorPrgWForm>,
        NewModelMeasWindow<THARTVtlGOB900MeasWForm>,
        NewModelTrend<THARTVtlGOB900TrendWindow>,
        NewModelStatusWindow<TVtlGOB900DeviceStatusANDErrorForm>,
    },
    NewModelDevice<TDev_HartVtlGOB900>,
    NewModelDevice<TDev_HartVtlPelkorGOB900>,
};

void TDev_HartVtlGOB900::UpdateDevProgWinFields()
{
    TDev_HartVtlGeneric::UpdateDevProgWinFields();
    // Addressing fields depend on sub-command data, so other replies end the refresh here.
    if (!LastReplyChanges().Contains(TReplyChange::SubCommandReply))
        return;
    if (auto* window = dynamic_cast<THARTVtlGOB900PrgWForm*>(FProgWindow.get()))
        window->UpdateAddressingFields();
}

void TDev_HartVtlGOB900::UpdateDevStatusWinFields()
{
    TDev_HartVtlGeneric::UpdateDevStatusWinFields();
    // The holder is handed over at each refresh, so the window need not rely on one it got
    // earlier.
    if (auto* window = dynamic_cast<TVtlGOB900DeviceStatusANDErrorForm*>(FStatusWindow.get()))
        window->SetAdditionalStatusHolder(DeviceHARTEngine()->GetAdditionalTransmitterStatusAndError());
}
