// The offline parameter-set editor on a network: the take-over of the network's single-device events,
// the download with the password step, and the batch handlers.

#include "devicewindows/TDeviceParameterEditorForm.h"

#include "controls/TPanelLabel.h"

#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TOpenDevicePasswordForm.h"
#include "devicewindows/TParameterList_Frame.h"
#include "devicewindows/TransferStatePanel.h"
#include "devicewindows/rules/GenericPrgWindowRules.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/TParameterTransfer.h"
#include "params/ParameterSaveAndLoaderTypes.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "transport/TComEngine.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace {

constexpr int32_t EditorSavedStatusIndex = static_cast<int32_t>(TParamStatusIndexek::pstSavedOk);

THART_VtlGeneric* EditorVtlEngine(const TDev_HartGeneric* Device)
{
    return Device ? dynamic_cast<THART_VtlGeneric*>(Device->DeviceHARTEngine()) : nullptr;
}

bool EditorParameterReply(const THART_VtlGeneric* Engine)
{
    return Engine && Engine->ReplyChanges().Contains(TReplyChange::Parameters);
}

bool EditorNetworkSending(const TBaseHARTNetwork* Network)
{
    return Network
        && (Network->GetSystemStatus() == TSystemStatus::sys_stat_SendParams
            || Network->GetSystemStatus() == TSystemStatus::sys_stat_SendSettings);
}

} // namespace

// The end of a download that failed or was cancelled: each parameter of the session says what the device
// kept of it; "unknown" rows turn "not kept" when the device answers the cancel of the session later.
void TDeviceParameterEditorForm::TakeFailedDownload()
{
    THART_VtlGeneric* engine = EditorVtlEngine(FDevice);
    if (!engine || !FParameterHolder || !EditorNetworkSending(OwnerNetwork()))
        return;
    FDevice->TakeFailedSettingsDownload();
    StopListeningToSession();
    FListenedEngine = engine;
    engine->WriteSession().Listen(this, [this] {
        if (THART_VtlGeneric* listened = EditorVtlEngine(FDevice); listened && FParameterHolder)
            TParameterTransfer(*listened, *FParameterHolder->GetParameters()).TakeCancelAnswered();
    });
}

void TDeviceParameterEditorForm::StopListeningToSession()
{
    if (FListenedEngine)
        FListenedEngine->WriteSession().StopListening(this);
    FListenedEngine = nullptr;
}

TBaseHARTNetwork* TDeviceParameterEditorForm::OwnerNetwork() const
{
    return dynamic_cast<TBaseHARTNetwork*>(Owner());
}

void TDeviceParameterEditorForm::ConnectToNetwork()
{
    TBaseHARTNetwork* network = OwnerNetwork();
    if (!network || FConnectedHARTNetwork || !FDevice || FDevice->Owner() != network)
        return;
    if (TComEngine* transport = network->GetComEngine()) {
        FTransportTakeover = std::make_unique<TEventTakeover>(*transport);
        FTransportTakeover->Take<TCEStateChangedEvent>(
            transport->OnStateChanged, [this, transport](TObject*, const QString& Text) {
                PaintTransferStatePanel(
                    FStatusPanels[2], Text, transport->GetComState(), StatusBar->palette().color(QPalette::Button));
                ShowPortPanel(*transport);
            });
        // The transport's messages are not shown here; the port panel follows the port they announce (opened,
        // closed).
        FTransportTakeover->Take<TCEMessageEvent>(
            transport->OnMessage, [this, transport](TObject*, const QString&) { ShowPortPanel(*transport); });
        ShowPortPanel(*transport);
    }
    FNetworkTakeover = std::make_unique<TEventTakeover>(*network);
    TEventTakeover& events = *FNetworkTakeover;
    events.Take<TNDeviceChangedEventPrgWF>(network->OnDeviceChangedPrgCalWF,
        [this](TObject* Sender, uint8_t Index, TSystemStatus State, TRetryErrorMode& Mode) {
            DoDeviceChanged(Sender, Index, State, Mode);
        });
    events.Take<TNDeviceChangedEventPrgWF>(network->OnDeviceErrorPrgCalWF,
        [this](TObject* Sender, uint8_t Index, TSystemStatus State, TRetryErrorMode& Mode) {
            DoDeviceError(Sender, Index, State, Mode);
        });
    events.Take<TDeviceSimpleCMDStartEvent>(network->OnOneDeviceCMDStart,
        [this](TObject*, uint8_t, uint8_t Count, TSystemStatus Status) { DoOneDeviceCMDStart(Count, Status); });
    events.Take<TDeviceSimpleCMDProgressEvent>(network->OnOneDeviceCMDProgress,
        [this](TObject*, bool Query, uint8_t, uint8_t Count, uint8_t Index, uint8_t Cmd, const QString&) {
            const THART_Generic* engine = FDevice ? FDevice->DeviceHARTEngine() : nullptr;
            const QString name = engine ? engine->GetCommandNameStr(Cmd) : QString();
            if (Query) {
                // A request went out: the line names it, not the one answered before it.
                FWaitProgressForm->UpdateProgressbarMax(Count);
                FWaitProgressForm->SetMessageStr(name);
                return;
            }
            FWaitProgressForm->UpdateForm(name, Index + 1, Count);
        });
    events.Take<TDeviceSimpleCMDCancelEvent>(
        network->OnOneDeviceCMDCancel, [this](TObject*, uint8_t, uint8_t, uint8_t, bool& EnabledCancel) {
            if (FWaitProgressForm->GetCancelAbortGombVisible())
                EnabledCancel
                    = UserDialogs().MessageDlg(tr("Are you sure abort the current process?\r\nAll previous "
                                                  "settings will be withdrawn!"),
                          TMsgDlgType::mtConfirmation, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo }, TModalResult::mrYes)
                    == TModalResult::mrYes;
            if (EnabledCancel)
                FWaitProgressForm->ShowAborting();
        });
    events.Take<TDeviceSimpleCMDEndEvent>(
        network->OnOneDeviceCMDEnd, [this](TObject* Sender, bool EndError) { DoOneDeviceCMDEnd(Sender, EndError); });
    events.Take<TDeviceSimpleCMDEndCancelEvent>(
        network->OnOneDeviceCMDEndCancel, [this](TObject*, uint8_t, uint8_t, uint8_t) {
            HideWait();
            // A cancelled download is cancelled in the device too (its session left without keeping).
            TakeFailedDownload();
            FStartDownloadSettingsToDeviceOn = false;
        });
    events.Take<TDeviceSimpleCMDErrorEvent>(
        network->OnOneDeviceCMDError, [this](TObject*, const QString& Message, uint8_t, TRetryErrorMode& Mode) {
            DoBatchError(FDevice ? FDevice->NameSentParametersInMessage(Message) : Message, Mode);
        });
    FConnectedHARTNetwork = true;
    FStatusPanels[0]->SetPanelText(tr("Connected"));
}

// The port opened or closed, or gone since it was opened (a modem pulled out), in the words the node window
// tells that in, the system's reason included: a panel left saying "Opened." would claim a port that is no more.
void TDeviceParameterEditorForm::ShowPortPanel(const TComEngine& Transport)
{
    const QString port = Transport.GetPort();
    const QString text = !Transport.GetPortErrorText().isEmpty()
        ? port + QStringLiteral(": ") + Transport.GetPortErrorText()
        : port + (Transport.GetConnected() ? tr(" Opened.") : tr(" Closed."));
    // The text names the port: the panel grows to the longest shown.
    FitPanelWidth(FStatusPanels[1], { text });
    FStatusPanels[1]->SetPanelText(text);
}

void TDeviceParameterEditorForm::DisconnectFromNetwork()
{
    // A network or transport already on its way out gets nothing back.
    FNetworkTakeover.reset();
    FTransportTakeover.reset();
    if (FConnectedHARTNetwork) {
        FConnectedHARTNetwork = false;
        FStatusPanels[0]->SetPanelText(tr("Not Connected"));
    }
}

// ---- Reading and downloading ----

void TDeviceParameterEditorForm::DownloadPressed()
{
    if (CheckedCount(FParameterHolder) == 0)
        return;
    // The model's check of what the download would write is said before the user is asked to confirm it.
    if (FDevice && !FDevice->CheckSettingsDownload(*FParameterHolder->GetParameters(), DownloadedNumbers()))
        return;
    QString question
        = tr("Are you sure download new settings (parameters) into the device?\r\nOverwrite the old settings!");
    if (FQuickMode)
        question = tr("The checking parameters are completed succesfully!") + QStringLiteral("\r\n") + question;
    if (UserDialogs().MessageDlg(question, TMsgDlgType::mtConfirmation, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel })
        == TModalResult::mrYes)
        DownloadParametersToDevice();
}

void TDeviceParameterEditorForm::DownloadParametersToDevice()
{
    THART_VtlGeneric* engine = EditorVtlEngine(FDevice);
    if (!engine || !FConnectedHARTNetwork || CheckedCount(FParameterHolder) == 0)
        return;
    if (engine->DeviceIsLocked()) {
        TOpenDevicePasswordForm password(this, true);
        password.SetPasswordHide(true);
        if (password.exec() != QDialog::Accepted)
            return;
        engine->SetPassword(static_cast<uint16_t>(password.GetPassword()));
    }
    StartParameterBatch(true);
}

void TDeviceParameterEditorForm::ReadParametersFromDevice()
{
    if (!EditorVtlEngine(FDevice) || !FConnectedHARTNetwork || CheckedCount(FParameterHolder) == 0)
        return;
    StartParameterBatch(false);
}

// The rows a download writes: the ticked rows of the set, not a row waiting beside it, not one the batch
// leaves out (read-only, or beyond the user's level).
QList<int> TDeviceParameterEditorForm::DownloadedNumbers() const
{
    QList<int> numbers;
    const TParameterItems* items = FParameterHolder->GetParameters();
    for (int i = 0; i < items->Count(); ++i)
        if (const TParameterItem* item = items->GetItem(i); item->GetUsed() && item->GetChecked()
            && !FWaitingRows.Waits(item->GetParameterNumberID()) && !item->GetReadOnlyParameter()
            && item->IsWritableMe(FUserSecurityLevel))
            numbers.append(item->GetParameterNumberID());
    return numbers;
}

void TDeviceParameterEditorForm::StartParameterBatch(bool Write)
{
    THART_VtlGeneric* engine = EditorVtlEngine(FDevice);
    TBaseHARTNetwork* network = OwnerNetwork();
    TParameterItems* items = FParameterHolder->GetParameters();
    // A download sends the set the user confirmed. A row that waited in the holder when the set was loaded
    // (an unsent edit, a row of a failed session, a set declined before) and that the set did not take waits
    // on for the window it came from: it is not sent, and keeps its tick and state.
    const auto transferred
        = [this, Write](const TParameterItem& Item) { return Write ? DownloadTakes(Item) : Item.GetChecked(); };
    // Read-only parameters are never transferred, nor written when the user's level does not allow it: they
    // lose their tick.
    for (int i = 0; i < items->Count(); ++i) {
        TParameterItem* item = items->GetItem(i);
        if (!item->GetUsed() || !transferred(*item))
            continue;
        // A download sends nothing of a row the device gave no value for (and the user none either): the row
        // keeps saying why it holds none.
        if (!Write || !item->GetValueNotRead())
            item->SetStatus(QString());
        if (item->GetReadOnlyParameter() || (Write && !item->IsWritableMe(FUserSecurityLevel)))
            item->SetChecked(false);
    }
    TParameterTransfer transfer(*engine, *items);
    const int marked = transfer.Mark(transferred);
    // The model's step before its settings go (it may refuse them, saying why): the set reaches the device
    // as that model's programming window would send it.
    if (Write && marked > 0 && !FDevice->PrepareSettingsDownload(*items))
        return;
    if (marked == 0 || !network)
        return;
    if (Write)
        transfer.HandMarkedToEngine(TTransferDirection::Write);
    else
        transfer.BeginRead();
    // In quick mode the caller's window runs the batch: it gets its handlers back first.
    if (FQuickMode && Write)
        DisconnectFromNetwork();
    FStartDownloadSettingsToDeviceOn = Write;
    if (Write)
        engine->PrepareParamWriteBatch();
    else
        engine->PrepareParamReadBatch();
    network->StartSingleBatchCommandList(static_cast<uint8_t>(FDevice->GetMyDevID() & 0xFF),
        Write ? TSystemStatus::sys_stat_SendParams : TSystemStatus::sys_stat_GETParams);
}

// ---- Batch handlers ----

void TDeviceParameterEditorForm::DoOneDeviceCMDStart(uint8_t Count, TSystemStatus Status)
{
    ShowWait(ParameterEditorWaitTitle(Status), Count, true, true);
    FWaitProgressForm->OnAbortDevice = [this](TObject*) {
        if (TBaseHARTNetwork* network = OwnerNetwork())
            network->CancelSingleBatch();
    };
}

void TDeviceParameterEditorForm::DoOneDeviceCMDEnd(TObject*, bool EndError)
{
    HideWait();
    const bool sending = EditorNetworkSending(OwnerNetwork());
    // A download that went on past writes the device refused did not write them: its rows say so, as after a
    // failed one, and the editor stays.
    const bool failed = EndError || (sending && OwnerNetwork()->EndedWithRefusedWrites());
    if (failed)
        TakeFailedDownload();
    const bool closeOnDownload = FExitOnDownloadComplete || FExitOnDownloadCompleteEnabled;
    if (FStartDownloadSettingsToDeviceOn && !failed && closeOnDownload && sending)
        done(static_cast<int>(TModalResult::mrOk));
    FStartDownloadSettingsToDeviceOn = false;
}

void TDeviceParameterEditorForm::DoDeviceChanged(TObject*, uint8_t, TSystemStatus, TRetryErrorMode&)
{
    THART_VtlGeneric* engine = EditorVtlEngine(FDevice);
    if (!EditorParameterReply(engine))
        return;
    // A value inside its limits counts as saved; one outside keeps the transfer's out-of-range mark.
    for (const TTakenParameter& taken : TParameterTransfer(*engine, *FParameterHolder->GetParameters()).TakeReply()) {
        taken.Item->BeginUpdate();
        if (taken.InLimits)
            taken.Item->SetStatusIndex(EditorSavedStatusIndex);
        taken.Item->ValueChangeOK();
        taken.Item->EndUpdate();
    }
}

void TDeviceParameterEditorForm::DoDeviceError(TObject*, uint8_t, TSystemStatus, TRetryErrorMode&)
{
    THART_VtlGeneric* engine = EditorVtlEngine(FDevice);
    if (EditorParameterReply(engine))
        TParameterTransfer(*engine, *FParameterHolder->GetParameters()).TakeError();
}

void TDeviceParameterEditorForm::DoBatchError(const QString& Message, TRetryErrorMode& Mode)
{
    const bool writeProtected = OwnerNetwork() && OwnerNetwork()->LastErrorCause().IsWriteProtected();
    const TBatchErrorQuestion question = BatchErrorQuestion(Message, Mode, writeProtected);
    const TModalResult answer = UserDialogs().MessageDlg(question.Message, question.DlgType, question.Buttons);
    Mode = BatchErrorResultMode(Mode, answer);
}
