#include "models/fl900/TDev_HartVtlFL900.h"

#include "models/common/ModelMakers.h"
#include "models/fl900/FL900Identity.h"
#include "models/fl900/THARTVtlFL900PrgWForm.h"
#include "models/fl900/THARTVtlFLxxxMeasWForm.h"
#include "models/fl900/TVtlFL900DeviceStatusANDErrorForm.h"
#include "models/fl900/engine/THART_VtlFLxxx.h"
#include "models/fl900/rules/FL900StatusTable.h"
#include "models/fl900/rules/FL900WindowRules.h"

// The trend window shows the primary value and the loop current only: a float transmitter fills none of
// the level, totaliser and echo-amplitude values of the maker's generic trend window.
const TModelDescriptor FL900Descriptor {
    FL900Identity,
    &FL900StatusTable(),
    NewModelEngine<THART_VtlFL900>,
    {
        NewModelProgWindow<THARTVtlFL900PrgWForm, THARTVtlFL900PelkorPrgWForm>,
        NewModelMeasWindow<THARTVtlFL900MeasWForm>,
        NewModelTrend<TVtlModelTrendWindow>,
        NewModelStatusWindow<TVtlFL900DeviceStatusANDErrorForm>,
    },
    NewModelDevice<TDev_HartVtlFL900>,
    NewModelDevice<TDev_HartVtlPelkorFL900>,
};
