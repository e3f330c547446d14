// The node window's network events: the network's and the transport's events it takes (the port-lost
// takeover among them; the loss itself is handled in TNodeListFormPort.cpp), its status panels, and the
// device replies it shows in its rows.

#include "app/TNodeListForm.h"

#include "app/ActionTable.h"
#include "app/TScanningNetworkForm.h"
#include "app/rules/ClosingWaitText.h"
#include "app/rules/TNodeNetworkSettingsHolder.h"
#include "controls/TPanelLabel.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TransferStatePanel.h"
#include "foundation/TEventTakeover.h"
#include "hart/HARTTypes.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_Generic.h"
#include "hart/THART_VtlGeneric.h"
#include "logview/TLogForm.h"
#include "params/TParameterHolder.h"
#include "platform/EventLoop.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"
#include "transport/TComEngine.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

// ---- Events

void TNodeListForm::AttachNetworkEvents()
{
    // This runs again each time the calibration window closes, so it must stay repeatable: the
    // plain events are assigned, not added to, and the takeover object is reused while the engine
    // is the same. Without a network it does nothing.
    if (!FHartNetworks)
        return;
    // The transport's events need an engine, the network's own do not: with no engine this block
    // is skipped and the network handlers below are still set.
    if (TComEngine* engine = FHartNetworks->GetComEngine()) {
        // The port state is read from the engine when the event fires, so the panel gets the text
        // and the state of the same moment. The closure keeps the plain engine pointer.
        engine->OnStateChanged
            = [this, engine](TObject*, const QString& state) { SetStatePanel(state, engine->GetComState()); };
        engine->OnMessage = [this](TObject*, const QString& text) { EngineMessage(text); };
        // Borrowed, not overwritten: the network ends what runs on a lost port through its own handler.
        if (!FEngineTakeover || FEngineTakeover->Target() != engine)
            FEngineTakeover = std::make_unique<TEventTakeover>(*engine);
        // The handler that was in the event stays available through the takeover.
        // EngineTerminatedError gets it back with Saved and calls it itself, so the network's own
        // handling of a lost port depends on these two places staying in step.
        FEngineTakeover->Take<TComEngineTerminatedErrorEvent>(engine->OnComEngineTerminatedError,
            [this](TObject* sender, const QString& error, int code) { EngineTerminatedError(sender, error, code); });
        engine->OnStartConnecting = [this](TObject*) { StartConnecting(); };
        engine->OnConnectingEnd = [this](TObject*, bool success) { ConnectingEnd(success); };
    }
    TBaseHARTNetwork& n = *FHartNetworks;
    n.OnDeviceChanged = [this](TObject*, THART_Generic* device, TSystemStatus) { DeviceChanged(device); };
    n.OnDeviceFrameError = [this](TObject*, THART_Generic* device, TSystemStatus) { DeviceFrameError(device); };
    // Detection asks here whether the user may cancel it; the answer is yes in every case.
    n.OnDetectCancelByUserEnabled = [](TObject*, uint8_t, bool& enabled) { enabled = true; };
    n.OnDeviceSearchingStart
        = [this](TObject*, int position, bool special) { DeviceSearchingStart(position, special); };
    n.OnDeviceSearchingProgress = [this](TObject*, int position, int, TFoundTypes result, const QString& message) {
        DeviceSearchingProgress(position, result, message);
    };
    // A finished and a cancelled detection share one handler; the flag tells them apart, false for
    // a normal end and true for the user's cancel.
    n.OnEndOfDetect = [this](TObject*, uint8_t count) { DetectEnded(count, false); };
    n.OnDetectCancelByUser = [this](TObject*, uint8_t count) { DetectEnded(count, true); };
    n.OnErrorByDeviceDetect
        = [this](TObject*, uint8_t count, const QString& message, bool ended) { DetectError(count, message, ended); };
    n.OnDevicesBatchCMDStart = [this](TObject*, uint8_t, int count) { BatchStart(count); };
    n.OnDevicesBatchCMDProgress = [this](TObject*, bool, int device, int count, uint8_t, int overall, uint8_t command,
                                      const QString&) { BatchProgress(device, count, overall, command); };
    // The question is put only while the progress window shows its cancel button. Otherwise the
    // value the network passed in stands, and the progress window changes to its aborting state
    // only if the cancel is allowed.
    n.OnDevicesBatchCMDCancel = [this](TObject*, uint8_t, int, uint8_t, bool& allowed) {
        if (FBatchProgressForm->GetCancelAbortGombVisible())
            allowed = UserDialogs().MessageDlg(tr("Are you sure the process terminated?"), TMsgDlgType::mtConfirmation,
                          { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo }, TModalResult::mrYes)
                == TModalResult::mrYes;
        if (allowed)
            FBatchProgressForm->ShowAborting();
    };
    n.OnDevicesBatchCMDEnd = [this](TObject*, bool) { BatchEnd(); };
    n.OnDevicesBatchCMDEndCancel = [this](TObject*, uint8_t, int, uint8_t) { BatchEnd(); };
    // The mode goes on by reference, so what BatchError writes into it is what the network gets
    // back as the answer to the error.
    n.OnDevicesBatchCMDError = [this](TObject*, const QString& message, uint8_t device, TRetryErrorMode& mode) {
        BatchError(message, device, mode);
    };
    // A checked action means the window already stands in its polling state, so the start actions
    // run only when polling began without it.
    n.OnPollingDevicesStart = [this](TObject*, int) {
        if (!Action(QStringLiteral("Action_PollingStartStop"))->isChecked())
            PollingStartedActions();
    };
    n.OnPollingDeviceEnd = [this](TObject*) { PollingStopped(); };
    n.OnPollingDeviceError = [this](TObject*, const QString& message, int device) { PollingError(message, device); };
    n.OnPollingDeviceProgress
        = [this](TObject*, int device, int wait, int state) { PollingProgress(device, wait, state); };
    n.OnPollingDeviceNoMoreError = [this](TObject*, int device) { PollingNoMoreError(device); };
    // The two timers share one handler. The last argument is false for this one and true for the
    // global one below.
    n.OnPollingMaxTimerProgress
        = [this](TObject*, uint32_t remaining, bool elapsed) { PollingMaxTimer(remaining, elapsed, false); };
    n.OnPollingGlobalMaxTimerProgress
        = [this](TObject*, uint32_t remaining, bool elapsed) { PollingMaxTimer(remaining, elapsed, true); };
    n.OnDeviceProgWinShow = [this](TObject*, int, int) { ProgWinShow(); };
    n.OnDeviceProgWinClose = [this](TObject*, int, int device) { ProgWinClose(device); };
    // While the calibration window is open, this window lets go of the network's detection, batch,
    // polling and single-command events. The handler for its closing is not among those that
    // DetachNetworkEvents clears, and so the events can be attached again.
    n.OnDeviceCalWinShow = [this](TObject*, int, int) { DetachNetworkEvents(); };
    n.OnDeviceCalWinClose = [this](TObject*, int, int device) {
        // The device is looked up again by its index and may be gone, hence the test. The counters
        // are cleared before the row is refreshed, and attaching comes last because it assigns
        // these handlers anew, this one included.
        if (THART_Generic* engine = FHartNetworks->GetDevice(device))
            engine->ClearTxRxCounter();
        RefreshDeviceRow(device);
        AttachNetworkEvents();
    };
    n.OnOneDeviceCMDStart
        = [this](TObject*, uint8_t, uint8_t count, TSystemStatus status) { OneCmdStart(count, status); };
    n.OnOneDeviceCMDProgress
        = [this](TObject*, bool query, uint8_t device, uint8_t count, uint8_t step, uint8_t command, const QString&) {
              OneCmdProgress(query, device, count, step, command);
          };
    // Same rule as for the cancel of a batch over several devices: ask while the cancel button is
    // visible, else keep the network's own answer.
    n.OnOneDeviceCMDCancel = [this](TObject*, uint8_t, uint8_t, uint8_t, bool& allowed) {
        if (FBatchProgressForm->GetCancelAbortGombVisible())
            allowed = UserDialogs().MessageDlg(tr("Are you sure the process terminated?"), TMsgDlgType::mtConfirmation,
                          { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo }, TModalResult::mrYes)
                == TModalResult::mrYes;
        if (allowed)
            FBatchProgressForm->ShowAborting();
    };
    n.OnOneDeviceCMDEnd = [this](TObject*, bool error) { OneCmdEnd(error); };
    n.OnOneDeviceCMDEndCancel = [this](TObject*, uint8_t, uint8_t, uint8_t) { OnOndeDeviceCMDEndCancel(); };
    n.OnOneDeviceCMDError
        = [this](TObject*, const QString& message, uint8_t, TRetryErrorMode& mode) { OneCmdError(message, mode); };
}

// Clears the network events that AttachNetworkEvents sets, except the four for showing and closing
// the programming and calibration windows: the calibration pair has to survive to bring the rest
// back. The engine's events stay as well, so the state panel and the port-lost handling go on
// working. An event newly added to AttachNetworkEvents usually needs its line here too.
void TNodeListForm::DetachNetworkEvents()
{
    if (!FHartNetworks)
        return;
    TBaseHARTNetwork& n = *FHartNetworks;
    n.OnDeviceSearchingStart = nullptr;
    n.OnDeviceSearchingProgress = nullptr;
    n.OnEndOfDetect = nullptr;
    n.OnDetectCancelByUserEnabled = nullptr;
    n.OnDetectCancelByUser = nullptr;
    n.OnErrorByDeviceDetect = nullptr;
    n.OnDeviceChanged = nullptr;
    n.OnDeviceFrameError = nullptr;
    n.OnDevicesBatchCMDStart = nullptr;
    n.OnDevicesBatchCMDProgress = nullptr;
    n.OnDevicesBatchCMDCancel = nullptr;
    n.OnDevicesBatchCMDEnd = nullptr;
    n.OnDevicesBatchCMDEndCancel = nullptr;
    n.OnDevicesBatchCMDError = nullptr;
    n.OnPollingDevicesStart = nullptr;
    n.OnPollingDeviceEnd = nullptr;
    n.OnPollingDeviceError = nullptr;
    n.OnPollingDeviceProgress = nullptr;
    n.OnPollingDeviceNoMoreError = nullptr;
    n.OnPollingMaxTimerProgress = nullptr;
    n.OnPollingGlobalMaxTimerProgress = nullptr;
    n.OnOneDeviceCMDStart = nullptr;
    n.OnOneDeviceCMDProgress = nullptr;
    n.OnOneDeviceCMDCancel = nullptr;
    n.OnOneDeviceCMDEnd = nullptr;
    n.OnOneDeviceCMDEndCancel = nullptr;
    n.OnOneDeviceCMDError = nullptr;
}

// An index outside the panels is ignored, so with three panels 0 to 2 are written and -1 or 3 does
// nothing.
void TNodeListForm::SetStatusPanel(int Panel, const QString& Text)
{
    if (Panel < 0 || Panel >= FStatusPanels.size())
        return;
    FStatusPanels[Panel]->SetPanelText(Text);
}

// Unlike SetStatusPanel this indexes directly, so panels 0 and 1 must exist before the engine's
// state event can arrive.
void TNodeListForm::SetStatePanel(const QString& State, TComState ComState)
{
    QLabel* panel = FStatusPanels[1];
    // Panel 0 is never painted: it keeps the status bar's face.
    PaintTransferStatePanel(panel, State, ComState, FStatusPanels[0]->palette().color(QPalette::Window));
}

// The message replaces the text of panel 0 and also goes to the system log if someone has set that
// event.
void TNodeListForm::EngineMessage(const QString& Text)
{
    SetStatusPanel(0, Text);
    if (OnSystemLog)
        OnSystemLog(Text);
}

// The transfer between the device object's parameter list and its maker engine's table; none for another
// engine or a device object without a list.
std::optional<TParameterTransfer> TNodeListForm::ParameterTransferOf(THART_Generic* Device) const
{
    // The cast yields null for another engine type and for a null Device alike, so callers need no
    // test of their own before asking for a transfer.
    auto* engine = dynamic_cast<THART_VtlGeneric*>(Device);
    TDev_HartGeneric* object = engine ? DeviceObject(engine->GetIndex()) : nullptr;
    if (!object || !object->DeviceParameterHolder())
        return std::nullopt;
    return TParameterTransfer(*engine, *object->DeviceParameterHolder()->GetParameters());
}

// Brings a row up to date after a good reply. The engine's ReplyChanges says which parts the reply
// carried, and only those cells are written, so the others keep their text; the status text and
// the painting follow for any reply.
void TNodeListForm::DeviceChanged(THART_Generic* Device)
{
    if (!Device)
        return;
    const int index = Device->GetIndex();
    const TReplyChanges changes = Device->ReplyChanges();
    // A new address can create a clash with another row or end one, so the conflicts are worked
    // out again after the cell holds it.
    if (changes.Contains(TReplyChange::PollingAddress)) {
        SetCell(index, dlcAddress, QString::number(Device->DeviceIdentData()->GetShortAddress()));
        ReevaluateAddressConflicts(FEditedDeviceIndex);
    }
    if (changes.Contains(TReplyChange::Message))
        FRows.SetCell(index, dlcMessage, Device->GetMessage());
    // HART carries tag, descriptor and date together in one reply, so a single flag covers the
    // three cells.
    if (changes.Contains(TReplyChange::TagDescriptorDate)) {
        FRows.SetCell(index, dlcTag, Device->GetTag());
        FRows.SetCell(index, dlcDescriptor, Device->GetDescriptor());
        FRows.SetCell(index, dlcDate, FormatDateTime(DefaultFormatSettings().ShortDateFormat, Device->GetDate()));
    }
    // No transfer means a device without a parameter list here; its reply still updates the status
    // text below.
    if (changes.Contains(TReplyChange::Parameters))
        if (std::optional<TParameterTransfer> transfer = ParameterTransferOf(Device))
            transfer->TakeReply();
    // The status text is stored first and the row painted once at the end, after the cells are in
    // place.
    FRows.SetRowStatusText(index, Device->HARTErrorStr());
    PaintRow(index);
}

// The counterpart of DeviceChanged for a failed reply: no value cells are touched, and the row
// keeps its last good values beside the error text.
void TNodeListForm::DeviceFrameError(THART_Generic* Device)
{
    if (!Device)
        return;
    // A whole frame whose response code is an error shows that code; a damaged frame its frame error.
    if (Device->ReplyChanges().Contains(TReplyChange::Parameters))
        if (std::optional<TParameterTransfer> transfer = ParameterTransferOf(Device))
            transfer->TakeError();
    SetRowStatusText(Device->GetIndex(), Device->HARTErrorStr());
}
