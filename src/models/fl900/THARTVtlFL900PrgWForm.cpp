/*
 * Assembles the FL900 programming window from six frames and turns the device's version parameters
 * into information box texts. The constructor puts each frame on a page of its own, hands the same
 * frames to the model window base by role, and then gives the base the mode count, unit tables and
 * unit source. FL900UnitTables converts the flat lists of the window rules into the structure the
 * base takes. When parameters arrive, P96 to P98 are handled here and the others go to the base.
 */
#include "models/fl900/THARTVtlFL900PrgWForm.h"

#include "devicewindows/TApplication_Frame.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TTankSiloAlakFrame.h"
#include "devicewindows/TVMTOnOffWithRightPanel.h"
#include "devicewindows/rules/RowValues.h"
#include "hart/THART_VtlGenericTypes.h"
#include "models/fl900/FL900Identity.h"
#include "models/fl900/TMeasureConfigFrame_FLx00.h"
#include "models/fl900/TMeasureOptimalizeFrame_FL900.h"
#include "models/fl900/TOutputsFrame_FLx00.h"
#include "models/fl900/rules/FL900WindowRules.h"

#include <QTabWidget>

#include <cmath>

namespace {

constexpr int FL900FirstVersionParam = 96;
constexpr int FL900HardwareVersionParam = 98;

TModelUnitTables FL900UnitTables()
{
    TModelUnitTables tables;
    // Must hold at least three lists, as the indexes are not checked: the calculation systems
    // first, then the engineering units of each of the two systems.
    const std::vector<QStringList> systems = FL900CalcSystemAndUnitLists();
    tables.CalcSystems = systems[0];
    tables.EngineeringUnits = { systems[1], systems[2] };
    const std::vector<QStringList> modes = FL900MeasureModeAndUnitLists();
    tables.MeasureModes = modes[0];
    // The mode list is flat: the mode names at 0, then one metric unit list per mode, then one
    // imperial list per mode. With four modes, metric lists are entries 1 to 4 and imperial ones 5
    // to 8, so mode 2 takes entries 3 and 7.
    for (int mode = 0; mode < FL900MeasureModeCount; ++mode) {
        tables.MetricModeUnits << modes[static_cast<size_t>(1 + mode)];
        tables.ImperialModeUnits << modes[static_cast<size_t>(1 + FL900MeasureModeCount + mode)];
    }
    tables.OperatingModes = FL900OperatingModes();
    return tables;
}

} // namespace

THARTVtlFL900PrgWForm::THARTVtlFL900PrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
    : TVtlModelPrgWForm(AOwner, aParameterHolder)
    , ApplicationFrm(NewObject<TApplication_Frame>(nullptr))
    , MeasureConfigFrm(NewObject<TMeasureConfigFrame_FLx00>(nullptr))
    , OutputsFrm(NewObject<TOutputsFrame_FL900>(nullptr))
    , MeasureOptimalizeFrm(NewObject<TMeasureOptimalizeFrame_FL900>(nullptr))
    , TankSiloAlakFrm(NewObject<TTankSiloAlakFrame>(nullptr))
    , VMTOnOffFrm(NewObject<TVMTOnOffWithRightPanel>(nullptr))
{
    setObjectName(QStringLiteral("THARTVtlFL900PrgWForm"));
    ApplicationFrm->setObjectName(QStringLiteral("ApplicationFrm"));
    MeasureConfigFrm->setObjectName(QStringLiteral("MeasureConfigFrm"));
    OutputsFrm->setObjectName(QStringLiteral("OutputsFrm"));
    MeasureOptimalizeFrm->setObjectName(QStringLiteral("MeasureOptimalizeFrm"));
    TankSiloAlakFrm->setObjectName(QStringLiteral("TankSiloAlakFrm"));
    VMTOnOffFrm->setObjectName(QStringLiteral("VMTOnOffFrm"));
    SetModelCaptions(
        QStringLiteral("Vantrel - FL900 MAGSTROM"), QStringLiteral("FL900 - MAGSTROM"), QStringLiteral("Vantrel"));

    AddProfilePage(QStringLiteral("ApplicationTabSheet"), tr("Application"), QString(), ApplicationFrm);
    AddProfilePage(
        QStringLiteral("MeasureConfigTabSheet"), tr("Measurement configuration"), QString(), MeasureConfigFrm);
    AddProfilePage(QStringLiteral("OutputsTabSheet"), tr("Outputs"), QString(), OutputsFrm);
    AddProfilePage(
        QStringLiteral("MeasureOptimalizeTabSheet"), tr("Measurement optimalization"), QString(), MeasureOptimalizeFrm);
    AddProfilePage(
        QStringLiteral("TankSiloAlakTabSheet"), tr("Tank parameters"), tr("Volume measurement"), TankSiloAlakFrm);
    AddProfilePage(QStringLiteral("VMTOnOffTabSheet"), tr("Linearization curve"), tr("VMT"), VMTOnOffFrm);

    // The pages above only place the frames; this structure tells the base which frame plays which
    // part, so a new frame needs both.
    TModelFrames frames;
    frames.Application = ApplicationFrm;
    frames.MeasureConfig = MeasureConfigFrm;
    frames.Outputs = OutputsFrm;
    frames.Optimalize = MeasureOptimalizeFrm;
    frames.TankSilo = TankSiloAlakFrm;
    frames.VMTOnOff = VMTOnOffFrm;
    SetFrames(frames);
    // The same count splits the unit lists in FL900UnitTables, so the window and its tables agree
    // on the number of modes.
    SetMeasureModeCount(FL900MeasureModeCount);
    SetUnitTables(FL900UnitTables());
    // Distance, level, volume, mass: the K400's four modes.
    SetModeUnitSource(K400ModeUnitSource);
    SetOpensInAdvancedMode(true);
}

void THARTVtlFL900PrgWForm::SetModelCaptions(
    const QString& WindowCaption, const QString& DeviceName, const QString& FactoryName)
{
    setWindowTitle(WindowCaption);
    // The device page is addressed by position, so it must remain the first tab.
    DevicePrgPageControl->setTabText(0, tr("Device (%1)").arg(DeviceName));
    DeviceInfoBox()->SetDeviceName(DeviceName);
    DeviceInfoBox()->SetDeviceFactoryName(FactoryName);
}

void THARTVtlFL900PrgWForm::UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item)
{
    // The three version parameters do not reach the base at all; everything outside P96 to P98
    // goes there unchanged.
    if (Index < FL900FirstVersionParam || Index > FL900HardwareVersionParam) {
        TVtlModelPrgWForm::UpdateDeviceInfoParamItem(Index, Item);
        return;
    }
    // A version sent as no number is none: its part of the text is empty.
    const std::optional<double> value = ReplyRowValue(Item);
    // P98 replaces the hardware text as a whole. P96 and P97 each supply only a part of the
    // software text, so the text now in the box is passed in and the combined one is written back.
    if (Index == FL900HardwareVersionParam)
        DeviceInfoBox()->SetDeviceHW_Version(value ? FL900HardwareVersionText(*value) : QString());
    else
        DeviceInfoBox()->SetDeviceSW_Version(
            FL900SoftwareVersionAfter(Index, value, DeviceInfoBox()->GetDeviceSW_Version()));
}
