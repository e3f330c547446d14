#include "models/hz800/TDev_HartVtlHZ800.h"

#include "hart/TBaseHARTNetwork.h"
#include "models/hz800/HZ800AssignmentsForDevice.h"

#include "models/common/ModelMakers.h"
#include "models/hz800/HZ800Identity.h"
#include "models/hz800/THARTVtlHZ800MeasWForm.h"
#include "models/hz800/THARTVtlHZ800PrgWForm.h"
#include "models/hz800/THARTVtlHZ800TrendWindow.h"
#include "models/hz800/TVtlHZ800DeviceStatusANDErrorForm.h"
#include "models/hz800/engine/THART_VtlHZ800.h"
#include "models/hz800/rules/HZ800FirmwareLayout.h"
#include "models/hz800/rules/HZ800Parameters.h"
#include "models/hz800/rules/HZ800StatusTable.h"
#include "models/hz800/rules/HZ800UploadChecks.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/LogSink.h"
#include "transport/TComEngine.h"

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

QList<int> TDev_HartVtlHZ800::ParametersReadBeforeSettingsLoad() const
{
    using namespace HZ800Param;
    return { Firmware, SensorLow, SensorHigh, MinimumSpanError, MinimumSpanWarning };
}

bool TDev_HartVtlHZ800::PrepareSettingsDownload(TParameterItems& Items)
{
    const TParameterItem* firmware = Items.GetItemByPID(HZ800Param::Firmware);
    if (!firmware || !firmware->GetValueKnown() || !HZ800IsNewFirmware(firmware->GetValue()))
        return true;
    HZ800TakeLoadedAssignmentsInUnitOfP10(Items);
    const THZ800HeldAssignments held = HZ800HeldAssignments(Items);
    TBaseHARTNetwork* network = OwnerNetwork();
    TComEngine* com = network ? network->GetComEngine() : nullptr;
    ILogSink* log = com ? com->GetLogForm() : nullptr;
    return HZ800PrepareAssignmentsForDevice(Items, held.Low4mA, held.High20mA, held.P10Value,
        [log](const QString& Line) {
            if (log)
                log->Add_Log(QStringLiteral("WARNING"), Line);
        })
        .Passed;
}
