/*
 * Binds the DJ600's identity, status table, engine, windows and device objects into one constant
 * descriptor. Only the address of the status table is taken here, so its contents must not be read
 * through the descriptor during static initialisation.
 */
#include "models/dj600/TDev_HartVtlDJ600.h"

#include "models/common/ModelMakers.h"
#include "models/dj600/DJ600Identity.h"
#include "models/dj600/THARTVtlDJ600MeasWForm.h"
#include "models/dj600/THARTVtlDJ600PrgWForm.h"
#include "models/dj600/TVtlDJ600DeviceStatusANDErrorForm.h"
#include "models/dj600/engine/THART_VtlDJ600.h"
#include "models/dj600/rules/DJ600StatusTable.h"

const TModelDescriptor DJ600Descriptor {
    DJ600Identity,
    &DJ600StatusTable(),
    NewModelEngine<THART_VtlDJ600>,
    {
        NewModelProgWindow<THARTVtlDJ600PrgWForm, THARTVtlDJ600PelkorPrgWForm>,
        NewModelMeasWindow<THARTVtlDJ600MeasWForm>,
        nullptr,
        NewModelStatusWindow<TVtlDJ600DeviceStatusANDErrorForm>,
    },
    NewModelDevice<TDev_HartVtlDJ600>,
    NewModelDevice<TDev_HartVtlPelkorDJ600>,
};
