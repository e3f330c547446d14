#include "models/fl900/THARTVtlFL900PrgWForm.h"

#include "devicewindows/TApplication_Frame.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TTankSiloAlakFrame.h"
#include "devicewindows/TVMTOnOffWithRightPanel.h"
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
    const std::vector<QStringList> systems = FL900CalcSystemAndUnitLists();
    tables.CalcSystems = systems[0];
    tables.EngineeringUnits = { systems[1], systems[2] };
    const std::vector<QStringList> modes = FL900MeasureModeAndUnitLists();
    tables.MeasureModes = modes[0];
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

    TModelFrames frames;
    frames.Application = ApplicationFrm;
    frames.MeasureConfig = MeasureConfigFrm;
    frames.Outputs = OutputsFrm;
    frames.Optimalize = MeasureOptimalizeFrm;
    frames.TankSilo = TankSiloAlakFrm;
    frames.VMTOnOff = VMTOnOffFrm;
    SetFrames(frames);
    SetMeasureModeCount(FL900MeasureModeCount);
    SetUnitTables(FL900UnitTables());
    // Distance, level, volume, mass: the K400's four modes.
    SetModeUnitSource(K400ModeUnitSource);
    SetOpensInAdvancedMode(true);
    AddFillRows();
}

void THARTVtlFL900PrgWForm::AddFillRows()
{
    AddChoiceFill(0, 1, ApplicationFrm, &TApplication_Frame::SetOperatingMode_ItemIndex);
    AddChoiceFill(0, 3, ApplicationFrm, &TApplication_Frame::SetCalculationSystem_ItemIndex);
    AddChoiceFill(
        0, 2, ApplicationFrm, &TApplication_Frame::SetEngineeringUnits_ItemIndex, TFillThen::ApplicationUnits);
    AddChoiceFill(1, 1, MeasureConfigFrm, &TMeasureConfigFrame_FLx00::SetMeasurementModeIndex);
    AddChoiceFill(2, 1, MeasureConfigFrm, &TMeasureConfigFrame_FLx00::SetTemperatureMode_ItemIndex);
    AddChoiceFill(2, 2, MeasureConfigFrm, &TMeasureConfigFrame_FLx00::SetMeasureUnitIndex);
    AddNumberFill(4, MeasureConfigFrm, &TMeasureConfigFrame_FLx00::SetP4_Value);
    AddNumberFill(5, MeasureConfigFrm, &TMeasureConfigFrame_FLx00::SetP5_Value);
    AddNumberFill(8, OutputsFrm, &TOutputsFrame_FLx00::SetFixOutputCurrent);
    AddNumberFill(10, OutputsFrm, &TOutputsFrame::SetOutputValueFor4mA);
    AddNumberFill(11, OutputsFrm, &TOutputsFrame::SetOutputValueFor20mA);
    AddChoiceFill(12, 1, OutputsFrm, &TOutputsFrame::SetErrorIndication_ItemIndex);
    AddChoiceFill(12, 2, OutputsFrm, &TOutputsFrame_FL900::SetCurrentGeneratorMode_ItemIndex);
    AddNumberFill(20, [this](float Value) {
        // Whole seconds; a value no integer holds shows 0.
        const double seconds = std::isfinite(Value) ? std::trunc(Value) : 0.0;
        MeasureOptimalizeFrm->SetDampingTime(std::fabs(seconds) < 1e9 ? static_cast<int>(seconds) : 0);
    });
    AddNumberFill(32, MeasureOptimalizeFrm, &TMeasureOptimalizeFrame::SetSpecificGravity);
    AddChoiceFill(40, 1, TankSiloAlakFrm, &TTankSiloAlakFrame::SetTartalyAlak_ItemIndex);
    AddChoiceFill(40, 2, TankSiloAlakFrm, &TTankSiloAlakFrame::SetTartalyAlak_b_ItemIndex);
    AddNumberFill(41, TankSiloAlakFrm, &TTankSiloAlakFrame::SetTartalySiloMeret_P41);
    AddNumberFill(42, TankSiloAlakFrm, &TTankSiloAlakFrame::SetTartalySiloMeret_P42);
    AddNumberFill(43, TankSiloAlakFrm, &TTankSiloAlakFrame::SetTartalySiloMeret_P43);
    AddNumberFill(44, TankSiloAlakFrm, &TTankSiloAlakFrame::SetTartalySiloMeret_P44);
    AddNumberFill(45, TankSiloAlakFrm, &TTankSiloAlakFrame::SetTartalySiloMeret_P45);
    AddChoiceFill(47, 1, VMTOnOffFrm, &TVMTOnOffList_Frame::SetLinearizalas_ItemIndex);
}

void THARTVtlFL900PrgWForm::SetModelCaptions(
    const QString& WindowCaption, const QString& DeviceName, const QString& FactoryName)
{
    setWindowTitle(WindowCaption);
    DevicePrgPageControl->setTabText(0, tr("Device (%1)").arg(DeviceName));
    DeviceInfoBox()->SetDeviceName(DeviceName);
    DeviceInfoBox()->SetDeviceFactoryName(FactoryName);
}

void THARTVtlFL900PrgWForm::UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item)
{
    if (Index < FL900FirstVersionParam || Index > FL900HardwareVersionParam) {
        TVtlModelPrgWForm::UpdateDeviceInfoParamItem(Index, Item);
        return;
    }
    if (Index == FL900HardwareVersionParam)
        DeviceInfoBox()->SetDeviceHW_Version(FL900HardwareVersionText(Item.Value));
    else
        DeviceInfoBox()->SetDeviceSW_Version(
            FL900SoftwareVersionAfter(Index, Item.Value, DeviceInfoBox()->GetDeviceSW_Version()));
}

THARTVtlFL900PelkorPrgWForm::THARTVtlFL900PelkorPrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
    : THARTVtlFL900PrgWForm(AOwner, aParameterHolder)
{
    setObjectName(QStringLiteral("THARTVtlFL900PelkorPrgWForm"));
    SetEditionTexts(FL900Identity);
}
