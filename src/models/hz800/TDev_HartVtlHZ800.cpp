#include "models/hz800/TDev_HartVtlHZ800.h"

#include "models/common/ModelMakers.h"
#include "models/hz800/HZ800Identity.h"
#include "models/hz800/THARTVtlHZ800MeasWForm.h"
#include "models/hz800/THARTVtlHZ800PrgWForm.h"
#include "models/hz800/THARTVtlHZ800TrendWindow.h"
#include "models/hz800/TVtlHZ800DeviceStatusANDErrorForm.h"
#include "models/hz800/engine/THART_VtlHZ800.h"
#include "models/hz800/rules/HZ800StatusTable.h"

const TModelDescriptor HZ800Descriptor {
    HZ800Identity,
    &HZ800StatusTable(),
    NewModelEngine<THART_VtlHZ800>,
    {
        NewModelProgWindow<THARTVtlHZ800PrgWForm, THARTVtlHZ800PelkorPrgWForm>,
        NewModelMeasWindow<THARTVtlHZ800MeasWForm>,
        NewModelTrend<THARTVtlHZ800TrendWindow>,
        NewModelStatusWindow<TVtlHZ800DeviceStatusANDErrorForm>,
    },
    NewModelDevice<TDev_HartVtlHZ800>,
    NewModelDevice<TDev_HartVtlPelkorHZ800>,
};
