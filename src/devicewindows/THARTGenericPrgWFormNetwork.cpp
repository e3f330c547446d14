// The generic programming window and its network: linking, batch progress in the wait dialog, replies,
// errors, Send and the close query.

#include "devicewindows/THARTGenericPrgWForm.h"

#include "controls/TPanelLabel.h"

#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TransferStatePanel.h"
#include "devicewindows/rules/UnsentEditRules.h"
#include "foundation/TEventTakeover.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_Generic.h"
#include "params/TDeviceIdentData.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"
#include "platform/WindowMessage.h"
#include "transport/TComEngine.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

namespace {
// Posted to itself after show: the first turn of the loop with the window on screen is its first activation.
constexpr uint32_t PrgFirstActivationMessage = 6025;
// The longest remaining time the auto-update panel shows (99:59:59) sizes the panel.
constexpr int PrgLongestAutoUpdateSeconds = 99 * 3600 + 59 * 60 + 59;
} // namespace

TBaseHARTNetwork* THARTGenericPrgWForm::Network() const
{
    return FEngine ? dynamic_cast<TBaseHARTNetwork*>(FEngine->Owner()) : nullptr;
}

// ---- Modal run and closing ----

TModalResult THARTGenericPrgWForm::ShowDeviceProgWindow(uint8_t DevIndex)
{
    FDeviceSAddressIndex = DevIndex;
    UpdateDeviceAllFields();
    ClearDevSettingsChanged();
    FModalResult = TModalResult::mrNone;
    FChangesDeclined = false;
    FRunning = true;
    QPointer<THARTGenericPrgWForm> alive(this);
    exec();
    // The window may have been freed while it ran (its device went): touch nothing then.
    if (!alive)
        return TModalResult::mrCancel;
    FRunning = false;
    return FModalResult;
}

void THARTGenericPrgWForm::SetModalResult(TModalResult Value)
{
    FModalResult = Value;
    close();
}

bool THARTGenericPrgWForm::CloseQuery()
{
    if (FModalResult == TModalResult::mrNo || FModalResult == TModalResult::mrOk)
        return true;
    if (!MayCloseWithOwnEdits())
        return false;
    if (ChangesWaitAtClose()) {
        const TModalResult answer = UserDialogs().MessageDlg(
            tr("The settings changed!\r\nDownload the new settings (parameters) into the device?"),
            TMsgDlgType::mtConfirmation, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel });
        if (answer == TModalResult::mrYes) {
            if (PrepareUploadSettings())
                StartUploadSettings();
        } else if (answer == TModalResult::mrNo) {
            FModalResult = TModalResult::mrNo;
            FChangesDeclined = true;
        }
    } else {
        FModalResult = TModalResult::mrOk;
    }
    return FModalResult != TModalResult::mrCancel && FModalResult != TModalResult::mrNone;
}

void THARTGenericPrgWForm::closeEvent(QCloseEvent* Event)
{
    if (!CloseQuery()) {
        // A refused close leaves the run going with no result yet.
        FModalResult = TModalResult::mrNone;
        Event->ignore();
        return;
    }
    CallEvent(OnProgWindowClose, static_cast<TObject*>(this));
    Event->accept();
    done(static_cast<int>(FModalResult));
}

void THARTGenericPrgWForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    CallEvent(OnProgWindowShow, static_cast<TObject*>(this));
    FForwShowFirstStart = true;
    PostWindowMessage(this, PrgFirstActivationMessage);
    if (!FHARTNetworkConnected)
        ConnectToNetwork();
    DownloadSettingsATFormShow();
}

bool THARTGenericPrgWForm::event(QEvent* Event)
{
    if (Event->type() == TWindowMessage::EventType()) {
        if (static_cast<TWindowMessage*>(Event)->Msg == PrgFirstActivationMessage && FForwShowFirstStart)
            FirstActivation();
        return true;
    }
    if (Event->type() == QEvent::WindowActivate && FForwShowFirstStart)
        FirstActivation();
    // A model's pages may need more than the fixed size (a group shown later, a whole 32-character message
    // beside its buttons): whenever the pages change, the window grows to what they need, so that nothing
    // on them is squeezed or overlaps (it never shrinks back under the user).
    if (Event->type() == QEvent::LayoutRequest && layout())
        setFixedSize(size().expandedTo(layout()->minimumSize()));
    return QDialog::event(Event);
}

void THARTGenericPrgWForm::FirstActivation()
{
    FForwShowFirstStart = false;
    if (!FDeviceHozzaferesFormKiKellTenniMajd)
        return;
    FDeviceHozzaferesFormKiKellTenniMajd = false;
    ShowWaitDialogCentred();
}

void THARTGenericPrgWForm::DownloadSettingsATFormShow()
{
    FEngine->ClearBatchList();
}

void THARTGenericPrgWForm::SetAblakTiltva(bool Value)
{
    const bool wasDisabled = FWindowDisabled;
    FWindowDisabled = Value;
    setEnabled(!Value);
    if (!Value && wasDisabled)
        activateWindow();
}

// ---- Linking ----

// The window borrows the network's and the transport's events while it is connected; letting go gives
// the list window its own handlers back. The list's device reports (changed, frame error) stay quiet
// meanwhile: the window's single-device batches report through their own events, and the list
// refreshes the device's row when the window has closed.
void THARTGenericPrgWForm::ConnectToNetwork()
{
    TBaseHARTNetwork* network = Network();
    if (!network)
        return;
    TComEngine* transport = network->GetComEngine();
    if (transport) {
        FTransportTakeover = std::make_unique<TEventTakeover>(*transport);
        FTransportTakeover->Take<TCEStateChangedEvent>(transport->OnStateChanged,
            [this, transport](TObject*, const QString& Text) { PaintTransferState(Text, transport->GetComState()); });
        FTransportTakeover->Take<TCEMessageEvent>(
            transport->OnMessage, [this](TObject*, const QString& Text) { ShowTransportMessage(Text); });
    }
    FNetworkTakeover = std::make_unique<TEventTakeover>(*network);
    TEventTakeover& events = *FNetworkTakeover;
    events.Take<TNDeviceChangedEvent>(network->OnDeviceChanged, nullptr);
    events.Take<TNDeviceChangedEvent>(network->OnDeviceFrameError, nullptr);
    events.Take<TNDeviceChangedEventPrgWF>(network->OnDeviceChangedPrgCalWF,
        [this](TObject* Sender, uint8_t Index, TSystemStatus State, TRetryErrorMode& Mode) {
            DoDeviceChanged(Sender, Index, State, Mode);
        });
    events.Take<TNDeviceChangedEventPrgWF>(network->OnDeviceErrorPrgCalWF,
        [this](TObject* Sender, uint8_t Index, TSystemStatus State, TRetryErrorMode& Mode) {
            DoDeviceError(Sender, Index, State, Mode);
        });
    events.Take<TDeviceRepeatTimerProgressEvent>(network->OnRepeatTimerProgress,
        [this](TObject*, uint32_t Remaining, int State) { DoAutoUpdateProgress(static_cast<int>(Remaining), State); });
    if (transport && transport->GetConnected())
        ShowTransportMessage(transport->GetPort() + tr(" Opened."));
    events.Take<TDeviceSimpleCMDStartEvent>(
        network->OnOneDeviceCMDStart, [this](TObject* Sender, uint8_t Index, uint8_t Count, TSystemStatus Status) {
            DoOneDeviceCMDStart(Sender, Index, Count, Status);
        });
    events.Take<TDeviceSimpleCMDProgressEvent>(network->OnOneDeviceCMDProgress,
        [this](TObject*, bool Query, uint8_t, uint8_t Count, uint8_t Index, uint8_t Cmd, const QString&) {
            DoOneDeviceCMDProgress(Query, Count, Index, Cmd);
        });
    events.Take<TDeviceSimpleCMDCancelEvent>(network->OnOneDeviceCMDCancel,
        [this](TObject* Sender, uint8_t Index, uint8_t Count, uint8_t At, bool& EnabledCancel) {
            DoOneDeviceCMDCancel(Sender, Index, Count, At, EnabledCancel);
        });
    events.Take<TDeviceSimpleCMDEndEvent>(
        network->OnOneDeviceCMDEnd, [this](TObject* Sender, bool EndError) { DoOneDeviceCMDEnd(Sender, EndError); });
    events.Take<TDeviceSimpleCMDEndCancelEvent>(
        network->OnOneDeviceCMDEndCancel, [this](TObject* Sender, uint8_t Index, uint8_t Count, uint8_t At) {
            DoOneDeviceCMDEndCancel(Sender, Index, Count, At);
        });
    events.Take<TDeviceSimpleCMDErrorEvent>(network->OnOneDeviceCMDError,
        [this](TObject* Sender, const QString& Msg, uint8_t Index, TRetryErrorMode& Mode) {
            DoOneDeviceCMDError(Sender, Msg, Index, Mode);
        });
    FHARTNetworkConnected = true;
}

void THARTGenericPrgWForm::DisconnectFromNetwork()
{
    FHARTNetworkConnected = false;
    if (FNetworkTakeover && FNetworkTakeover->Holds())
        static_cast<TBaseHARTNetwork*>(FNetworkTakeover->Target())->StopAutoTimerRepeatMode();
    FNetworkTakeover.reset();
    FTransportTakeover.reset();
}

void THARTGenericPrgWForm::ShowTransportMessage(const QString& Text)
{
    // The transport's messages (port opened, closed, ...) name the port: the panel grows to the longest shown.
    FitPanelWidth(FStatusPanels[0], { Text });
    FStatusPanels[0]->SetPanelText(Text);
}

void THARTGenericPrgWForm::PaintTransferState(const QString& Text, TComState State)
{
    PaintTransferStatePanel(FStatusPanels[1], Text, State, DeviceStatusBar->palette().color(QPalette::Window));
}

// ---- Requests ----

void THARTGenericPrgWForm::SendOneRequest(const std::function<bool()>& Build, bool Always)
{
    TBaseHARTNetwork* network = Network();
    const bool built = Build();
    if (network && (built || Always))
        network->SendOneCmd(FDeviceSAddressIndex);
}

bool THARTGenericPrgWForm::AddressConflictAllowsWrite(int Address)
{
    TBaseHARTNetwork* network = Network();
    if (!network || !network->DevicePollingAddressIsUsed(static_cast<uint8_t>(Address), FDeviceSAddressIndex))
        return true;
    return UserDialogs().MessageDlg(AddressConflictText(Address), TMsgDlgType::mtWarning,
               { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel })
        == TModalResult::mrYes;
}

void THARTGenericPrgWForm::SendPressed()
{
    if (!IsDevSettingsChanged()) {
        SetSendButtonEnabled(false);
        return;
    }
    if (PrepareUploadSettings())
        StartUploadSettings();
}

bool THARTGenericPrgWForm::PrepareUploadSettings()
{
    if (UserDialogs().MessageDlg(
            tr("Are you sure upload new settings (parameters) into the device?\r\nSettings will be overwritten!"),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo })
        != TModalResult::mrYes)
        return false;
    FEngine->ClearBatchList();
    using W = TIdentityWrite;
    const TIdentitySendPlan plan = IdentitySendPlan(
        FChangedDevSettingsArray, FIdentityGroups, FEngine->DeviceIdentData()->GetDeviceHARTRev() > 6);
    // A change that cannot go keeps its mark: it is not sent, and the user is told so.
    if (!plan.HeldBack.isEmpty())
        UserDialogs().MessageDlg(HeldBackIdentityText(plan.HeldBack), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
    if (plan.Writes.contains(W::PollingAddress)) {
        const int address = PollingAddressSpinEdit->value();
        if (!AddressConflictAllowsWrite(address))
            return false;
        FEngine->DeviceIdentData()->SetShortAddress(static_cast<uint8_t>(address));
        FEngine->PrepareWrSAddressBatch();
    }
    if (plan.Writes.contains(W::FinalAssemblyNumber)) {
        FEngine->SetFinalAssNumber(static_cast<uint32_t>(FinalAssemblyNumberSpinEdit->value()));
        FEngine->AddBatchTo_WrFinnalAssNBatch();
    }
    if (plan.Writes.contains(W::TagDescriptorDate)) {
        PutTagDescriptorDate();
        FEngine->AddBatchTo_WrTagDescDateBatch();
    }
    if (plan.Writes.contains(W::LongTag)) {
        FEngine->DeviceIdentData()->SetLongTag(LongTagEdit->text());
        FEngine->AddBatchTo_IfNeedWrLongTagBatch();
    }
    if (plan.Writes.contains(W::Message)) {
        FEngine->SetMessage(MessageEdit->text());
        FEngine->AddBatchTo_WrMessageBatch();
    }
    return true;
}

QString THARTGenericPrgWForm::NothingToSendMessage() const
{
    return NothingToSendText();
}

void THARTGenericPrgWForm::StartUploadSettings()
{
    // The network drops an empty list without a word: the user hears that nothing went, and Send follows
    // what is left to send.
    if (FEngine->IsBatchListEmpty()) {
        UserDialogs().MessageDlg(NothingToSendMessage(), TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
        ReEvaluateDevSettings();
        return;
    }
    if (TBaseHARTNetwork* network = Network())
        network->StartSingleBatchCommandList(FDeviceSAddressIndex, TSystemStatus::sys_stat_SendSettings);
}

// ---- Replies and batch progress ----

bool THARTGenericPrgWForm::GoodReply() const
{
    const THART_ResponsesCode_ErrorStatus& codes = FEngine->LastResponseCodes();
    return FEngine->GetLastFrameError() == THART_FRAMERROR::hferr_NONE && codes.Com_Error == 0
        && codes.ResponsesCMD == 0;
}

void THARTGenericPrgWForm::DoDeviceChanged(TObject*, uint8_t, TSystemStatus, TRetryErrorMode&)
{
    const bool good = GoodReply();
    auto clearOnGood = [&](std::initializer_list<TDevSetting> Settings) {
        if (!good)
            return;
        for (TDevSetting setting : Settings)
            FChangedDevSettingsArray.Clear(setting);
        ReEvaluateDevSettings();
    };
    const TReplyChanges changes = FEngine->ReplyChanges();
    const bool written = changes.Contains(TReplyChange::Written);
    // The sensor and output pages show only what a read of this window gave: the device object refreshed them
    // before this handler ran, with nothing yet to show.
    if (good && changes.Contains(TReplyChange::SensorInfo)) {
        FSensorInfoGiven = true;
        UpdateSensorInfoFields();
    }
    if (good && changes.Contains(TReplyChange::Range)) {
        FOutputInfoGiven = true;
        UpdateOutputAndPVFields();
    }
    if (changes.Contains(TReplyChange::PollingAddress))
        clearOnGood({ TDevSetting::PollingAddress });
    if (changes.Contains(TReplyChange::FinalAssemblyNumber)) {
        UpdateAddressingFields();
        clearOnGood({ TDevSetting::FinalAssemblyNumber });
    }
    if (written && changes.Contains(TReplyChange::Message))
        clearOnGood({ TDevSetting::Message });
    if (written && changes.Contains(TReplyChange::TagDescriptorDate)) {
        // The tag's mark stands for the long tag too, which may still wait typed beside it.
        if (FTypedIdentity.Contains(TIdentityWrite::LongTag))
            clearOnGood({ TDevSetting::Descriptor, TDevSetting::Date });
        else
            clearOnGood({ TDevSetting::Tag, TDevSetting::Descriptor, TDevSetting::Date });
    }
}

void THARTGenericPrgWForm::BeginBackgroundRead(QWidget* Kept)
{
    FBackgroundRead = true;
    // The read changes only what the kept part shows; the pages, their fields and the tree stay usable.
    // What would start another transfer waits (the network runs one batch at a time) and says why.
    std::vector<QAbstractButton*> starters;
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->window() == this && !(Kept && Kept->isAncestorOf(button)))
            starters.push_back(button);
    FReadHeldButtons.Hold(
        starters, tr("Auto Refresh is reading from the device: stop it on the echo page to use this button."));
}

void THARTGenericPrgWForm::EndBackgroundRead()
{
    FBackgroundRead = false;
    FReadHeldButtons.Release();
}

void THARTGenericPrgWForm::DoOneDeviceCMDStart(
    TObject*, uint8_t, uint8_t dev_batch_count_num, TSystemStatus SystemStatus)
{
    // A repeated read leaves the window usable where it can; its progress shows in the status panel.
    if (TBaseHARTNetwork* network = Network(); network && network->AutoRepeatTimerIsProgress())
        if (QWidget* kept = BackgroundReadKeepsEnabled()) {
            if (!FBackgroundRead)
                BeginBackgroundRead(kept);
            return;
        }
    FDeviceHozzaferesForm->OnAbortDevice = [this](TObject*) { DoAbortRequest(); };
    FDeviceHozzaferesForm->SetMessageStr(QString());
    if (dev_batch_count_num == 0 && SystemStatus == TSystemStatus::sys_stat_OneCMDAtBackground)
        return;
    SetAblakTiltva(true);
    FDeviceHozzaferesForm->SetCancelAbortGombVisible(true);
    FDeviceHozzaferesForm->SetMessageTitle(WaitDialogTitleForStatus(SystemStatus));
    FDeviceHozzaferesForm->SetProgressBarState(dev_batch_count_num, dev_batch_count_num != 0);
    FDeviceHozzaferesForm->SetOwnerFormPozSettings(TFormPozType::fp_Center);
    if (FForwShowFirstStart || !isVisible()) {
        // The window is not on screen yet: the dialog appears at its first activation.
        FDeviceHozzaferesFormKiKellTenniMajd = true;
        return;
    }
    ShowWaitDialogCentred();
}

void THARTGenericPrgWForm::ShowWaitDialogCentred()
{
    FDeviceHozzaferesForm->Show();
    FDeviceHozzaferesForm->FormRepozToOwnerFormPoz(this, TFormPozType::fp_Center);
}

void THARTGenericPrgWForm::DoOneDeviceCMDProgress(bool Query, uint8_t Count, uint8_t Index, uint8_t Cmd)
{
    if (FBackgroundRead)
        return;
    TBaseHARTNetwork* network = Network();
    if (!FDeviceHozzaferesForm->isVisible() && !FForwShowFirstStart && network
        && network->GetSystemStatus() != TSystemStatus::sys_stat_OneCMDAtBackground)
        ShowWaitDialogCentred();
    if (Query) {
        // A request went out: the line names it (a parameter write names the parameter being written, not
        // the one answered before it).
        FDeviceHozzaferesForm->UpdateProgressbarMax(Count);
        FDeviceHozzaferesForm->SetMessageStr(FEngine->GetCommandNameStr(Cmd));
        return;
    }
    FDeviceHozzaferesForm->UpdateForm(FEngine->GetCommandNameStr(Cmd), Index + 1, Count);
}

void THARTGenericPrgWForm::DoOneDeviceCMDCancel(TObject*, uint8_t, uint8_t, uint8_t, bool& EnabledCancel)
{
    // With no one there to answer (the program ends), the process is aborted: going on would write on.
    if (FDeviceHozzaferesForm->GetCancelAbortGombVisible())
        EnabledCancel = UserDialogs().MessageDlg(tr("Are you sure abort the current process?"),
                            TMsgDlgType::mtConfirmation, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo }, TModalResult::mrYes)
            == TModalResult::mrYes;
    if (EnabledCancel)
        FDeviceHozzaferesForm->ShowAborting();
}

void THARTGenericPrgWForm::DoAbortRequest()
{
    if (TBaseHARTNetwork* network = Network())
        network->CancelSingleBatch();
}

void THARTGenericPrgWForm::DoOneDeviceCMDEnd(TObject*, bool)
{
    FDeviceHozzaferesFormKiKellTenniMajd = false;
    CloseBatchWaitDialog();
}

void THARTGenericPrgWForm::DoOneDeviceCMDEndCancel(TObject*, uint8_t, uint8_t, uint8_t)
{
    CloseBatchWaitDialog();
}

void THARTGenericPrgWForm::CloseBatchWaitDialog()
{
    // The buttons stay held from one repeated read to the next, so that they do not flicker with each run.
    if (FBackgroundRead && !(Network() && Network()->AutoRepeatTimerIsProgress()))
        EndBackgroundRead();
    SetAblakTiltva(false);
    FDeviceHozzaferesForm->hide();
    FDeviceHozzaferesForm->OnAbortDevice = nullptr;
}

void THARTGenericPrgWForm::DoOneDeviceCMDError(
    TObject*, const QString& ErrorMsg, uint8_t, TRetryErrorMode& RetryReSendMode)
{
    const bool writeProtected = Network() && Network()->LastErrorCause().IsWriteProtected();
    const TBatchErrorQuestion question = BatchErrorQuestion(ErrorMsg, RetryReSendMode, writeProtected);
    const TModalResult answer = UserDialogs().MessageDlg(question.Message, question.DlgType, question.Buttons);
    RetryReSendMode = BatchErrorResultMode(RetryReSendMode, answer);
}

void THARTGenericPrgWForm::DoAutoUpdateProgress(int RemainingTimer, int TimerStateIndex)
{
    const QString text = AutoUpdateProgressText(TimerStateIndex, RemainingTimer);
    // Narrow while no auto update runs; the first one widens the panel once to the longest countdown.
    if (!text.isEmpty())
        FitPanelWidth(
            FStatusPanels[3], { AutoUpdateProgressText(3, PrgLongestAutoUpdateSeconds), AutoUpdateProgressText(1, 0) });
    FStatusPanels[3]->SetPanelText(text);
    if (TimerStateIndex == 0 && FBackgroundRead)
        EndBackgroundRead();
    if (TimerStateIndex == 0)
        PostWindowMessage(this, AutoRepeatEndMessage);
}
