/*
 * Assembles the K400 programming window: the constructor builds the pages, names them and hands
 * them to the base together with the K400 tables, and AfterConstruction settles the parameter
 * marks and the tree width. Parameter 97 steers what the optimisation page offers, both when its
 * reply arrives and when the pages are refilled. Background image jobs start behind the device
 * password, are remembered in FBkgImageJob while their batch runs, and are settled by whichever of
 * the two batch-end handlers comes next.
 */
#include "models/k400/THARTVtlK400PrgWForm.h"

#include "devicewindows/MissingPartsLabel.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TTankSiloAlakFrame.h"
#include "devicewindows/TVMTOnOffWithRightPanel.h"
#include "devicewindows/rules/RowValues.h"
#include "echowindows/TEchoMapFrame.h"
#include "hart/THART_VtlK400.h"
#include "hart/TParameterTransfer.h"
#include "models/common/rules/CodedParameterParts.h"
#include "models/k400/K400Identity.h"
#include "models/k400/TApplication_Frame_K400.h"
#include "models/k400/TMeasureConfigFrame_K400.h"
#include "models/k400/TMeasureOptimalizeFrame_K400.h"
#include "models/k400/TOutputsFrame_K400.h"
#include "models/k400/rules/K400WindowRules.h"
#include "params/TParameterItems.h"
#include "platform/UserDialogs.h"

#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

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
    // These names replace the ones set in the frames' own constructors: TApplication_Frame_K400,
    // for instance, becomes Application_Frm.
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

    // The page's buttons only call back, because the engine and the password step belong to the
    // window; the bool results are dropped here.
    FOptimalize->OnSaveBackGroundEchoImg = [this](TObject*) { SaveBackgroundImage(); };
    FOptimalize->OnClearBackGroundEchoImg = [this](TObject*) { ClearBackgroundImage(); };
}

void THARTVtlK400PrgWForm::AfterConstruction()
{
    TVtlModelPrgWForm::AfterConstruction();
    if (TParameterItems* items = ParameterItems()) {
        // A row that waits to be sent (a set declined at its download question) is not the device's value:
        // it keeps its marks until the device gives or keeps a value for it.
        TParameterTransfer::ConfirmHeldValues(*items);
        items->ClearAll_DownloadUploadCheckedState();
    }
    ClearDevSettingsChanged();
    // The page tree is as wide as its longest caption ("Measurement Optimalization").
    int wanted = 0;
    for (QTreeWidgetItemIterator it(DevicePrgTreeView); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent())
            ++depth;
        // Each caption needs its text width plus one indentation per ancestor: a child of a
        // top-level item with 150 px of text and a 20 px indentation asks for 170. The widest
        // request wins.
        wanted = std::max(wanted,
            DevicePrgTreeView->fontMetrics().horizontalAdvance((*it)->text(0))
                + depth * DevicePrgTreeView->indentation());
    }
    // Both frame edges and 16 px of slack come on top, so 170 with a 1 px frame gives 188. The
    // tree is widened to that if needed, but not narrowed.
    wanted += 2 * DevicePrgTreeView->frameWidth() + 16;
    if (wanted > DevicePrgTreeView->width())
        DevicePrgTreeView->setFixedWidth(wanted);
}

THART_VtlK400* THARTVtlK400PrgWForm::K400Engine() const
{
    return dynamic_cast<THART_VtlK400*>(VtlEngine());
}

// The base fills the rows first, and the code after it corrects what depends on P97. Three cases
// follow: an unread P97 marks P37 as unread too, firmware with the delay keeps the filled row, and
// firmware without it gets P37 filled with 0.
void THARTVtlK400PrgWForm::UpdatePageFramesFromParameters()
{
    TVtlModelPrgWForm::UpdatePageFramesFromParameters();
    ShowBackgroundPresent();
    const TParameterItems* items = ParameterItems();
    const std::optional<double> p97 = items ? RowValue(*items, K400SoftwareVersionParam) : std::nullopt;
    if (items && !p97) {
        // Whether the firmware has the delay is not known: nothing of P37 is offered or shown, and the page
        // says why.
        FOptimalize->SetEnabledEchoLossDelayTime(false);
        for (const TFrameBinding& row : FOptimalize->Bindings())
            if (row.P == K400EchoLossDelayParam)
                FOptimalize->MarkBoundNotRead(row, RowNoValueReason(*items, K400SoftwareVersionParam));
        ShowMissingPartsText(FOptimalize,
            LayoutNotReadText(K400EchoLossDelayParam, K400SoftwareVersionParam,
                { PageCaptionOf(FOptimalize->findChild<QWidget*>(QStringLiteral("EchoLossDelayTime_CheckBox"))) }));
        return;
    }
    // p97 can still be empty here when there is no parameter list at all; that counts as firmware
    // without the delay.
    const bool echoLoss = p97 && K400EchoLossDelayEnabled(*p97);
    FOptimalize->SetEnabledEchoLossDelayTime(echoLoss);
    // The firmware without the delay shows none; with it, P37 is shown as its row says (the fill above).
    if (echoLoss)
        return;
    // The empty reason lifts a not-read mark left by an earlier pass, for example from before P97
    // was read, and the fill then puts the row at 0.
    for (const TFrameBinding& row : FOptimalize->Bindings())
        if (row.P == K400EchoLossDelayParam) {
            FOptimalize->MarkBoundNotRead(row, QString());
            FOptimalize->FillBound(row, 0);
        }
}

void THARTVtlK400PrgWForm::UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item)
{
    TVtlModelPrgWForm::UpdateDeviceInfoParamItem(Index, Item);
    if (Index != K400SoftwareVersionParam)
        return;
    // A version sent as no number offers neither: the page then says why (UpdatePageFramesFromParameters).
    const std::optional<double> p97 = ReplyRowValue(Item);
    FOptimalize->SetBackGroundSavePossible(p97 && K400BackgroundSavePossible(*p97));
    FOptimalize->SetEnabledEchoLossDelayTime(p97 && K400EchoLossDelayEnabled(*p97));
}

bool THARTVtlK400PrgWForm::SaveBackgroundImage()
{
    return StartBackgroundImageJob(TBkgImageJob::Save);
}

bool THARTVtlK400PrgWForm::ClearBackgroundImage()
{
    return StartBackgroundImageJob(TBkgImageJob::Clear);
}

// Returns true only when a batch was prepared and handed on. The lambda writes to started by
// reference and the result is read straight after, so this relies on RunWithDevicePassword calling
// it before returning, or not at all when the password is cancelled.
bool THARTVtlK400PrgWForm::StartBackgroundImageJob(TBkgImageJob Job)
{
    THART_VtlK400* engine = K400Engine();
    if (!engine)
        return false;
    bool started = false;
    RunWithDevicePassword([&] {
        const bool prepared
            = Job == TBkgImageJob::Save ? engine->PrepareBkgImageSaveBatch() : engine->PrepareBkgImageClearBatch();
        // The job is noted before the batch starts so that the end handler already finds it; a
        // failed preparation leaves None, and no background image message can follow.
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
    // Read and reset in one step, so that the end of a later, unrelated batch is not taken for
    // this job's. The reset happens even when there is no engine.
    const TBkgImageJob job = std::exchange(FBkgImageJob, TBkgImageJob::None);
    THART_VtlK400* engine = K400Engine();
    if (job == TBkgImageJob::None || !engine)
        return;
    const TK400BkgImageOutcome outcome
        = K400BkgImageBatchOutcome(ProgressEnd_EndError, engine->BkgImageWaitFailed(), job == TBkgImageJob::Save);
    // An empty message stands for an outcome with nothing to report. The timer below is bound to
    // this window, so a pending message is dropped if the window is destroyed first.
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
    // A cancelled job is forgotten without a message; left set, it would be judged by the end of
    // the next batch. The page then takes up the engine's present image state.
    FBkgImageJob = TBkgImageJob::None;
    ShowBackgroundPresent();
}
