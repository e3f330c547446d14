#include "models/dr600/TDev_HartVtlDR600.h"

#include "hart/THART_VtlDx600.h"
#include "models/common/ModelMakers.h"
#include "models/dr600/DR600Identity.h"
#include "models/dr600/THARTVtlDR600MeasWForm.h"
#include "models/dr600/THARTVtlDR600PrgWForm.h"
#include "models/dr600/TVtlDR600DeviceStatusANDErrorForm.h"
#include "models/dr600/rules/DR600StatusTable.h"

// The engine lives in src/hart beside the Dx600 family engine it derives from.
const TModelDescriptor DR600Descriptor {
    DR600Identity,
    &DR600StatusTable(),
    NewModelEngine<THART_VtlDR600>,
    {
        NewModelProgWindow<THARTVtlDR600PrgWForm, THARTVtlDR600PelkorPrgWForm>,
        NewModelMeasWindow<THARTVtlDR600MeasWForm>,
        nullptr,
        NewModelStatusWindow<TVtlDR600DeviceStatusANDErrorForm>,
    },
    NewModelDevice<TDev_HartVtlDR600>,
    NewModelDevice<TDev_HartVtlPelkorDR600>,
};
