/*
 * Registers the model's engine, windows and devices in one descriptor and carries a settings
 * download through its check, its preparation and its follow-up. For newer firmware,
 * PrepareSettingsDownload stores the moved pairs and the millibar values held before the move;
 * NameSentParametersInMessage and SettingsDownloadNotKept work from these members, so they depend
 * on the latest preparation. For older firmware the check and the preparation pass at once.
 */
#include "models/hz800/TDev_HartVtlHZ800.h"

#include "devicewindows/rules/RowValues.h"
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
#include "models/hz800/rules/HZ800WindowTexts.h"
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

// Firmware decides whether the assignments are moved at all, the sensor rows bound the range
// check, and MinimumSpanError goes into its message.
QList<int> TDev_HartVtlHZ800::ParametersReadBeforeSettingsLoad() const
{
    using namespace HZ800Param;
    return { Firmware, SensorLow, SensorHigh, MinimumSpanError, MinimumSpanWarning, UnitCode, Output4mAMillibar,
        Output20mAMillibar };
}

namespace {

// Newer firmware, as the device gave its version: the assignments go as P02 and P03 in millibar.
bool TakesAssignmentsInMillibar(const TParameterItems& Items)
{
    // A firmware version that was not read gives false, so the assignments are then treated as for
    // older firmware.
    const std::optional<double> firmware = RowValue(Items, HZ800Param::Firmware);
    return firmware && HZ800IsNewFirmware(*firmware);
}

} // namespace

bool TDev_HartVtlHZ800::CheckSettingsDownload(const TParameterItems& Items, const QList<int>& Sent)
{
    return !TakesAssignmentsInMillibar(Items)
        || HZ800CheckAssignmentsForDownload(Items, Sent, [this](const QString& Line) { LogWarning(Line); });
}

bool TDev_HartVtlHZ800::PrepareSettingsDownload(TParameterItems& Items)
{
    // Cleared before the early return, so that pairs of an earlier download can't reach this one's
    // messages or be given back.
    FMovedAssignments.clear();
    if (!TakesAssignmentsInMillibar(Items))
        return true;
    // Must be taken before HZ800PrepareDownloadForDevice, which moves the assignments into these
    // millibar rows; SettingsDownloadNotKept needs the earlier state.
    FMillibarHeldBeforeMove = HZ800MillibarHeld(Items);
    // Only rows both used and checked count as sent; the move works from this list.
    QList<int> sent;
    for (int i = 0; i < Items.Count(); ++i)
        if (const TParameterItem* item = Items.GetItem(i); item->GetUsed() && item->GetCheckedForDownloadUpload())
            sent.append(item->GetParameterNumberID());
    THZ800AssignmentsStep step
        = HZ800PrepareDownloadForDevice(Items, sent, [this](const QString& Line) { LogWarning(Line); });
    FMovedAssignments = std::move(step.Moved);
    return step.Passed;
}

QString TDev_HartVtlHZ800::NameSentParametersInMessage(const QString& Text) const
{
    return HZ800NameAssignmentsInMessage(Text, FMovedAssignments);
}

void TDev_HartVtlHZ800::SettingsDownloadNotKept(TParameterItems& Items, const QList<TParameterItem*>& NotKept)
{
    // Giving back needs the engine's write session; with no engine, or one of another type, the
    // cast is null and Items stays as it is.
    if (auto* engine = dynamic_cast<THART_VtlGeneric*>(DeviceHARTEngine()))
        HZ800GiveBackMovedAssignments(
            Items, NotKept, FMovedAssignments, FMillibarHeldBeforeMove, engine->WriteSession());
}

void TDev_HartVtlHZ800::LogWarning(const QString& Line) const
{
    // Network, communication engine and log may each be absent; the line is then dropped.
    TBaseHARTNetwork* network = OwnerNetwork();
    TComEngine* com = network ? network->GetComEngine() : nullptr;
    if (ILogSink* log = com ? com->GetLogForm() : nullptr)
        log->Add_Log(QStringLiteral("WARNING"), Line);
}
