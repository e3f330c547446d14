#include "models/k400/TDev_HartVtlK400.h"

#include "hart/THART_VtlK400.h"
#include "models/common/ModelMakers.h"
#include "models/k400/K400Identity.h"
#include "models/k400/THARTVtlK400MeasWForm.h"
#include "models/k400/THARTVtlK400PrgWForm.h"
#include "models/k400/THARTVtlK400TrendWindow.h"
#include "models/k400/TVtlK400DeviceStatusANDErrorForm.h"
#include "models/k400/rules/K400StatusTable.h"
#include "models/k400/rules/K400WindowRules.h"

// The engine lives in src/hart beside the maker's other echo-map engines.
const TModelDescriptor K400Descriptor {
    K400Identity,
    &K400StatusTable(),
    NewModelEngine<THART_VtlK400>,
    {
        NewModelProgWindow<THARTVtlK400PrgWForm, THARTVtlK400PelkorPrgWForm>,
        NewModelMeasWindow<THARTVtlK400MeasWForm>,
        NewModelTrend<THARTVtlK400TrendWindow>,
        NewModelStatusWindow<TVtlK400DeviceStatusANDErrorForm>,
    },
    NewModelDevice<TDev_HartVtlK400>,
    NewModelDevice<TDev_HartVtlPelkorK400>,
};
