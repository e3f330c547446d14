#include "models/k400/THARTVtlK400PrgWForm.h"

#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TTankSiloAlakFrame.h"
#include "devicewindows/TVMTOnOffWithRightPanel.h"
#include "echowindows/TEchoMapFrame.h"
#include "hart/THART_VtlK400.h"
#include "models/k400/K400Identity.h"
#include "models/k400/K400WindowRules.h"
#include "models/k400/TApplication_Frame_K400.h"
#include "models/k400/TMeasureConfigFrame_K400.h"
#include "models/k400/TMeasureOptimalizeFrame_K400.h"
#include "models/k400/TOutputsFrame_K400.h"
#include "params/TParameterItems.h"
#include "platform/UserDialogs.h"

#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cmath>

namespace {

constexpr int K400SoftwareVersionParam = 97;
constexpr int K400EchoLossDelayParam = 37;

} // namespace

THARTVtlK400PrgWForm::THARTVtlK400PrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
    : TVtlModelPrgWForm(AOwner, aParameterHolder)
    , FMeasureConfig(NewObject<TMeasureConfigFrame_K400>(nullptr))
    , FOutputs(NewObject<TOutputsFrame_K400>(nullptr))
    , FOptimalize(NewObject<TMeasureOptimalizeFrame_K400>(nullptr))
{
    setObjectName(QStringLiteral("THARTVtlK400PrgWForm"));
    SetModelTexts({ K400WindowCaption(), K400DeviceTabCaption(), QStringLiteral("K-400"), QStringLiteral("Vantrel") });

    TModelFrames frames;
    frames.EchoMap = new TEchoMapFrame;
    frames.Application = NewObject<TApplication_Frame_K400>(nullptr);
    frames.MeasureConfig = FMeasureConfig;
    frames.Outputs = FOutputs;
    frames.Optimalize = FOptimalize;
    frames.TankSilo = NewObject<TTankSiloAlakFrame>(nullptr);
    frames.VMTOnOff = new TVMTOnOffWithRightPanel;
    frames.EchoMap->setObjectName(QStringLiteral("EchoMapFrm"));
    frames.Application->setObjectName(QStringLiteral("Application_Frm"));
    FMeasureConfig->setObjectName(QStringLiteral("MeasureConfig_Frm"));
    FOutputs->setObjectName(QStringLiteral("Outputs_Frm"));
    FOptimalize->setObjectName(QStringLiteral("MeasureOptimalize_Frm"));
    frames.TankSilo->setObjectName(QStringLiteral("TankSiloAlak_Frm"));
    frames.VMTOnOff->setObjectName(QStringLiteral("VMTOnOffFrm"));
    SetFrames(frames);

    AddMainPage(QStringLiteral("EchoMapTabSheet"), tr("Echo map"), frames.EchoMap);
    AddProfilePage(QStringLiteral("ApplicationTabSheet"), tr("Application"), {}, frames.Application);
    AddProfilePage(QStringLiteral("MeasureConfigTabSheet"), tr("Measurement Configuration"), {}, FMeasureConfig);
    AddProfilePage(QStringLiteral("OutputsTabSheet"), tr("Outputs"), {}, FOutputs);
    AddProfilePage(QStringLiteral("MeasureOptimalizeTabSheet"), tr("Measurement Optimalization"), {}, FOptimalize);
    AddProfilePage(QStringLiteral("TankSiloTabSheet"), tr("Tank parameters"), {}, frames.TankSilo);
    AddProfilePage(QStringLiteral("VMTOnOffTabSheet"), tr("Linearization curve"), tr("VMT"), frames.VMTOnOff);

    SetUnitTables(K400UnitTables());
    SetMeasureModeCount(K400MeasurementModeCount);
    SetModeUnitSource(K400ModeUnitSource);
    SetVersionStyle(TModelVersionStyle::K400);
    AddFillTable();

    FOptimalize->OnSaveBackGroundEchoImg = [this](TObject*) { SaveBackgroundImage(); };
    FOptimalize->OnClearBackGroundEchoImg = [this](TObject*) { ClearBackgroundImage(); };
}

void THARTVtlK400PrgWForm::AfterConstruction()
{
    TVtlModelPrgWForm::AfterConstruction();
    if (TParameterItems* items = ParameterItems()) {
        items->AllValuesChangedOKAndClearCheckedState();
        items->ClearAll_DownloadUploadCheckedState();
    }
    ClearDevSettingsChanged();
    // The page tree is as wide as its longest caption ("Measurement Optimalization").
    int wanted = 0;
    for (QTreeWidgetItemIterator it(DevicePrgTreeView); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent())
            ++depth;
        wanted = std::max(wanted,
            DevicePrgTreeView->fontMetrics().horizontalAdvance((*it)->text(0))
                + depth * DevicePrgTreeView->indentation());
    }
    wanted += 2 * DevicePrgTreeView->frameWidth() + 16;
    if (wanted > DevicePrgTreeView->width())
        DevicePrgTreeView->setFixedWidth(wanted);
}

THART_VtlK400* THARTVtlK400PrgWForm::K400Engine() const
{
    return dynamic_cast<THART_VtlK400*>(VtlEngine());
}

// The fill table is the rules' data; each row's property is set here.
void THARTVtlK400PrgWForm::AddFillTable()
{
    auto* application = static_cast<TApplication_Frame*>(Frames().Application);
    TTankSiloAlakFrame* tank = Frames().TankSilo;
    TVMTOnOffList_Frame* vmt = Frames().VMTOnOff;
    using P = TK400FrameProperty;
    using Config = TMeasureConfigFrame_K400;
    using Outputs = TOutputsFrame_K400;
    using Optimalize = TMeasureOptimalizeFrame_K400;
    for (const TK400FillRow& row : K400FillTable()) {
        switch (row.Property) {
        case P::OperatingMode:
            AddChoiceFill(row.Param, row.Selector, application, &TApplication_Frame::SetOperatingMode_ItemIndex);
            break;
        case P::CalculationSystem:
            AddChoiceFill(row.Param, row.Selector, application, &TApplication_Frame::SetCalculationSystem_ItemIndex);
            break;
        case P::EngineeringUnit:
            AddChoiceFill(row.Param, row.Selector, application, &TApplication_Frame::SetEngineeringUnits_ItemIndex,
                TFillThen::ApplicationUnits);
            break;
        case P::MeasurementMode:
            AddChoiceFill(row.Param, row.Selector, FMeasureConfig, &Config::SetMeasurementModeIndex);
            break;
        case P::TemperatureMode:
            AddChoiceFill(row.Param, row.Selector, FMeasureConfig, &Config::SetTemperatureMode_ItemIndex);
            break;
        case P::MeasureUnit:
            AddChoiceFill(row.Param, row.Selector, FMeasureConfig, &Config::SetMeasureUnitIndex);
            break;
        case P::TimeMode:
            AddChoiceFill(row.Param, row.Selector, FMeasureConfig, &Config::SetTimeMode_ItemIndex);
            break;
        case P::MaximumDistance:
            AddNumberFill(row.Param, FMeasureConfig, &Config::SetP4_Value);
            break;
        case P::DeadZone:
            AddNumberFill(row.Param, FMeasureConfig, &Config::SetP5_Value);
            break;
        case P::FixOutputCurrent:
            AddNumberFill(row.Param, FOutputs, &Outputs::SetFixOutputCurrent);
            break;
        case P::OutputValueFor4mA:
            AddNumberFill(row.Param, FOutputs, &TOutputsFrame::SetOutputValueFor4mA);
            break;
        case P::OutputValueFor20mA:
            AddNumberFill(row.Param, FOutputs, &TOutputsFrame::SetOutputValueFor20mA);
            break;
        case P::ErrorIndication:
            AddChoiceFill(row.Param, row.Selector, FOutputs, &TOutputsFrame::SetErrorIndication_ItemIndex);
            break;
        case P::CurrentGeneratorMode:
            AddChoiceFill(row.Param, row.Selector, FOutputs, &Outputs::SetCurrentGeneratorMode_ItemIndex);
            break;
        case P::DampingTime:
            AddChoiceFill(row.Param, row.Selector, FOptimalize, &TMeasureOptimalizeFrame::SetDampingTime);
            break;
        case P::EchoSelection:
            AddChoiceFill(row.Param, row.Selector, FOptimalize, &Optimalize::SetEchoSelection);
            break;
        case P::LevelElevationRate:
            AddNumberFill(row.Param, FOptimalize, &Optimalize::SetLevelElevationRate);
            break;
        case P::LevelDescentRate:
            AddNumberFill(row.Param, FOptimalize, &Optimalize::SetLevelDescentRate);
            break;
        case P::ThresholdValue:
            AddNumberFill(row.Param, FOptimalize, &Optimalize::SetThresholdValue);
            break;
        case P::SpecificGravity:
            AddNumberFill(row.Param, FOptimalize, &TMeasureOptimalizeFrame::SetSpecificGravity);
            break;
        case P::BackGroundUsedOn:
            AddChoiceFill(row.Param, row.Selector, FOptimalize, &Optimalize::SetBackGroundUsedOn);
            break;
        case P::TankShape:
            AddChoiceFill(row.Param, row.Selector, tank, &TTankSiloAlakFrame::SetTartalyAlak_ItemIndex);
            break;
        case P::TankShapeB:
            AddChoiceFill(row.Param, row.Selector, tank, &TTankSiloAlakFrame::SetTartalyAlak_b_ItemIndex);
            break;
        case P::TankSize41:
            AddNumberFill(row.Param, tank, &TTankSiloAlakFrame::SetTartalySiloMeret_P41);
            break;
        case P::TankSize42:
            AddNumberFill(row.Param, tank, &TTankSiloAlakFrame::SetTartalySiloMeret_P42);
            break;
        case P::TankSize43:
            AddNumberFill(row.Param, tank, &TTankSiloAlakFrame::SetTartalySiloMeret_P43);
            break;
        case P::TankSize44:
            AddNumberFill(row.Param, tank, &TTankSiloAlakFrame::SetTartalySiloMeret_P44);
            break;
        case P::TankSize45:
            AddNumberFill(row.Param, tank, &TTankSiloAlakFrame::SetTartalySiloMeret_P45);
            break;
        case P::Linearisation:
            AddChoiceFill(row.Param, row.Selector, vmt, &TVMTOnOffList_Frame::SetLinearizalas_ItemIndex);
            break;
        }
    }
}

void THARTVtlK400PrgWForm::UpdatePageFramesFromParameters()
{
    TVtlModelPrgWForm::UpdatePageFramesFromParameters();
    ShowBackgroundPresent();
    const TParameterItems* items = ParameterItems();
    const double p97 = items ? items->GetPValueATDigitSingle(K400SoftwareVersionParam) : 0;
    const bool echoLoss = K400EchoLossDelayEnabled(p97);
    FOptimalize->SetEnabledEchoLossDelayTime(echoLoss);
    const double p37 = items ? items->GetPValueATDigitSingle(K400EchoLossDelayParam) : 0;
    FOptimalize->SetEchoLossDelayTime(echoLoss && std::isfinite(p37) ? static_cast<int>(std::trunc(p37)) : 0);
}

void THARTVtlK400PrgWForm::UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item)
{
    TVtlModelPrgWForm::UpdateDeviceInfoParamItem(Index, Item);
    if (Index != K400SoftwareVersionParam)
        return;
    FOptimalize->SetBackGroundSavePossible(K400BackgroundSavePossible(Item.Value));
    FOptimalize->SetEnabledEchoLossDelayTime(K400EchoLossDelayEnabled(Item.Value));
}

bool THARTVtlK400PrgWForm::SaveBackgroundImage()
{
    return StartBackgroundImageJob(TBkgImageJob::Save);
}

bool THARTVtlK400PrgWForm::ClearBackgroundImage()
{
    return StartBackgroundImageJob(TBkgImageJob::Clear);
}

bool THARTVtlK400PrgWForm::StartBackgroundImageJob(TBkgImageJob Job)
{
    THART_VtlK400* engine = K400Engine();
    if (!engine)
        return false;
    bool started = false;
    RunWithDevicePassword([&] {
        const bool prepared
            = Job == TBkgImageJob::Save ? engine->PrepareBkgImageSaveBatch() : engine->PrepareBkgImageClearBatch();
        FBkgImageJob = prepared ? Job : TBkgImageJob::None;
        StartPreparedBatch(prepared, TSystemStatus::sys_stat_SendSettings);
        started = prepared;
    });
    return started;
}

void THARTVtlK400PrgWForm::ShowBackgroundPresent()
{
    if (THART_VtlK400* engine = K400Engine())
        FOptimalize->SetBackGroundPresent(engine->IsBkgImagePresent());
}

void THARTVtlK400PrgWForm::DoOneDeviceCMDEnd(TObject* Sender, bool ProgressEnd_EndError)
{
    TVtlModelPrgWForm::DoOneDeviceCMDEnd(Sender, ProgressEnd_EndError);
    ShowBackgroundPresent();
    const TBkgImageJob job = std::exchange(FBkgImageJob, TBkgImageJob::None);
    THART_VtlK400* engine = K400Engine();
    if (job == TBkgImageJob::None || !engine)
        return;
    const TK400BkgImageOutcome outcome
        = K400BkgImageBatchOutcome(ProgressEnd_EndError, engine->BkgImageWaitFailed(), job == TBkgImageJob::Save);
    if (outcome.Message.isEmpty())
        return;
    // Told once the network has finished ending the batch, not from inside its end event.
    QTimer::singleShot(0, this,
        [message = outcome.Message] { UserDialogs().MessageDlg(message, TMsgDlgType::mtError, { TMsgDlgBtn::mbOK }); });
}

void THARTVtlK400PrgWForm::DoOneDeviceCMDEndCancel(
    TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, uint8_t akt_bacth_index)
{
    TVtlModelPrgWForm::DoOneDeviceCMDEndCancel(Sender, Dev_index_send_cmd, dev_batch_count_num, akt_bacth_index);
    FBkgImageJob = TBkgImageJob::None;
    ShowBackgroundPresent();
}

THARTVtlK400PelkorPrgWForm::THARTVtlK400PelkorPrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
    : THARTVtlK400PrgWForm(AOwner, aParameterHolder)
{
    setObjectName(QStringLiteral("THARTVtlK400PelkorPrgWForm"));
    SetEditionTexts(K400Identity);
}
