/*
 * Runs the engine's request and reply cycle over a Bluetooth LE link. The engine owns the state,
 * buffers, timer and settings used here; the link does the radio work and reports back through
 * callbacks installed in Setup, which has to run before the other calls. A frame goes from Send
 * through WriteFrame into the link, and notified bytes come back through ReceiveBytes. When the
 * link is down, the frame stays in the engine's send buffer while Open connects, and ConnectEnd
 * then sends it or ConnectFailed drops it.
 */
#include "transport/TBLEComLink.h"

#include "foundation/TLogModel.h"
#include "platform/TObject.h"
#include "transport/TBLELink.h"
#include "transport/TComEngine.h"
#include "transport/TMyBluetoothBLSettings.h"
#include "transport/TZEM908BluetoothBLSettings.h"
#include "transport/TZEM908ComPort.h"

namespace {

// The modem radio module's serial-data service and its two characteristics.
const QUuid ModemServiceUUID(QStringLiteral("{78561101-B19C-45A0-9762-34807607F5A2}"));
const QUuid ModemReadCharacteristicUUID(QStringLiteral("{78562001-B19C-45A0-9762-34807607F5A2}"));
const QUuid ModemWriteCharacteristicUUID(QStringLiteral("{78562002-B19C-45A0-9762-34807607F5A2}"));

const QString NotConnectedLogText = QStringLiteral("Not connected Bluetooth BLE device!");
const QString NotConnectedErrorText = QStringLiteral("Not connected Bluetooth BLE device");
const QString TxStateActiveText = QStringLiteral("Error: TX state active!");

} // namespace

// The settings are created before the link because the link's Settings callback dereferences them.
// That callback is asked anew for each use, so a changed device identifier applies at the next
// connecting without another Setup. The callbacks hold references to the engine and to this
// object, so both must outlive the link's use of them.
void TBLEComLink::Setup()
{
    TComEngine& e = FEngine;
    e.FBluetoothBLSettings.reset(NewObject<TMyBluetoothBLSettings>(nullptr));
    TMyBluetoothBLSettings& settings = *e.FBluetoothBLSettings;
    settings.SetMaxDiscoveryTimeInMiliSec(TMyBluetoothBLSettings::DefaultMaxDiscoveryTimeInMiliSec);
    settings.SetSelectedServiceUUID(ModemServiceUUID);
    settings.SetReadCharacteristicUUID(ModemReadCharacteristicUUID);
    settings.SetWriteCharacteristicUUID(ModemWriteCharacteristicUUID);
    settings.SetDeviceIdentifier(QString());
    settings.SetEnabledServiceFilter(false);
    // Cleared after the setters, so the defaults just given do not leave the settings marked as
    // modified.
    settings.SetModified(false);
    // The modem's command channel talks to the same module.
    settings.SetOnChanged([&e](TObject*) {
        if (e.FComPort)
            e.FComPort->GetBluetoothBLSettings()->SetDeviceIdentifier(e.FBluetoothBLSettings->GetDeviceIdentifier());
    });

    e.FBLELink = std::make_unique<TBLELink>();
    TBLELink& link = *e.FBLELink;
    link.Settings = [&e] { return e.FBluetoothBLSettings->LinkSettings(); };
    link.OnLog = [&e](const QString& ClassWord, const QString& Text) { e.Log(ClassWord, Text); };
    link.OnConnectFailed
        = [this](TBLEConnectFailure Stage, const QString& ShortText) { ConnectFailed(Stage, ShortText); };
    link.OnConnectEnd = [this](bool Connected) { ConnectEnd(Connected); };
    link.OnData = [this](const QByteArray& Bytes) { ReceiveBytes(Bytes); };
    link.OnLinkLost = [this] { Close(); };
}

bool TBLEComLink::Connected() const
{
    return FEngine.FBLELink && FEngine.FBLELink->Connected();
}

QString TBLEComLink::Port() const
{
    return FEngine.FBluetoothBLSettings->GetDeviceIdentifier();
}

// The command channel's port may not exist yet, hence the check; its settings must name the same
// module as the link's.
void TBLEComLink::SetPort(const QString& Value)
{
    FEngine.FBluetoothBLSettings->SetDeviceIdentifier(Value);
    if (FEngine.FComPort)
        FEngine.FComPort->GetBluetoothBLSettings()->SetDeviceIdentifier(Value);
}

int TBLEComLink::WaitTime() const
{
    return FEngine.FBluetoothBLSettings->GetTimeOutTimeInMiliSec();
}

int TBLEComLink::GapTime() const
{
    return FEngine.FBluetoothBLSettings->GetGapTimeInMiliSec();
}

int TBLEComLink::MaxRetryCount() const
{
    return FEngine.FMaxRetryCount;
}

// --- Opening and closing ---

// Starts connecting: discover the module, then its service. With WaitForConnection the event loop is
// served until connecting has ended one way or the other.
bool TBLEComLink::Open(bool WaitForConnection)
{
    TComEngine& e = FEngine;
    TBLELink& link = *e.FBLELink;
    // Connecting serves the event loop, so a handler can get here again during an attempt. Such a
    // call starts nothing and does not wait, even with WaitForConnection: it returns false until
    // the link is up.
    if (Connected() || link.DiscoveryRunning() || link.ConnectingInProgress())
        return Connected();
    // From here on a listener expects a matching OnConnectingEnd, so the paths that give up below
    // raise it before they return.
    CallEvent(e.OnStartConnecting, &e);
    if (!link.Component()) {
        e.Log(QStringLiteral("ERR"), QStringLiteral("BluetoothBLE object nil!"));
        CallEvent(e.OnConnectingEnd, &e, false);
        return false;
    }
    const QString identifier = Port();
    e.Log(QStringLiteral("SYS"),
        QStringLiteral("Start opening bluetooth connect (Identifier: ") + identifier + QLatin1Char(')'));
    CallEvent(e.OnMessage, &e, QStringLiteral("Start opening BLE connect (ID: ") + identifier + QLatin1Char(')'));
    QString failure;
    switch (link.StartConnecting()) {
    case TBLELink::TStartResult::Started:
        if (WaitForConnection)
            link.WaitWhileConnecting();
        // Without waiting this is normally still false, which means only that connecting goes on;
        // the outcome follows through ConnectEnd or ConnectFailed.
        return Connected();
    case TBLELink::TStartResult::NotStarted:
        failure = QStringLiteral("Start discovery error!");
        break;
    case TBLELink::TStartResult::Raised:
        failure = QStringLiteral("Start discovery error! - Not found bluetooth device!");
        break;
    }
    e.Log(QStringLiteral("ERR"), failure);
    e.RaiseError(TComErrorKind::LinkFailure, failure);
    CallEvent(e.OnConnectingEnd, &e, false);
    return false;
}

// A frame that waited for this connection is given up with it: left in the send buffer, a later Open
// of the link would send it to the field device long after its caller had heard of the failure.
void TBLEComLink::DropFrameWaitingForConnection()
{
    if (!FEngine.FSendDataBytesAfterConnectOn)
        return;
    FEngine.FSendDataBytesAfterConnectOn = false;
    FEngine.FTxbuffer.clear();
}

// The waiting frame is dropped before any event is raised. An error handler may send again at
// once, and clearing the buffer after it would wipe the new frame.
void TBLEComLink::ConnectFailed(TBLEConnectFailure Stage, const QString& ShortText)
{
    TComEngine& e = FEngine;
    DropFrameWaitingForConnection();
    // A discovery timeout brings an empty text and raises no error; the listener learns of it from
    // OnConnectingEnd alone.
    if (Stage != TBLEConnectFailure::DiscoveryTimer)
        e.RaiseError(TComErrorKind::LinkFailure, ShortText);
    // A module whose service did not work out may still be connected: let it go.
    if (Stage == TBLEConnectFailure::ServiceStage)
        Close();
    CallEvent(e.OnConnectingEnd, &e, false);
}

// Connected can be false although the services were found, when the module has dropped off by the
// end of the checks. The frame is then given up as after a failure.
void TBLEComLink::ConnectEnd(bool Connected)
{
    TComEngine& e = FEngine;
    const QString identifier = Port();
    CallEvent(e.OnMessage, &e,
        (Connected ? QStringLiteral("Connected (") : QStringLiteral("Disconnected (")) + identifier + QLatin1Char(')'));
    CallEvent(e.OnConnectingEnd, &e, Connected);
    if (!Connected) {
        DropFrameWaitingForConnection();
        return;
    }
    // The flag is taken and cleared before sending, so the frame is sent for this connection only
    // and a later one does not repeat it. If reconnecting has been switched off meanwhile, the
    // frame is not sent.
    const bool frameWaits = e.FSendDataBytesAfterConnectOn;
    e.FSendDataBytesAfterConnectOn = false;
    if (frameWaits && e.FBluetoothBLSettings->GetEnabledAutoReConnect())
        SendWaitingFrame();
}

// Can be called in any phase: it ends a running discovery, an unfinished connecting and an
// established link in turn. Each step reports whether there was something to end, so a listener
// gets OnConnectingEnd only for an attempt cut short and OnDisconnected only for a link that was
// up. Closing an idle link just sets the state to IDLE.
void TBLEComLink::Close()
{
    TComEngine& e = FEngine;
    e.SetState(TComState::cst_IDLE);
    if (!e.FBLELink)
        return;
    e.FBLELink->StopDiscovery();
    if (e.FBLELink->AbandonConnecting())
        CallEvent(e.OnConnectingEnd, &e, false);
    if (!e.FBLELink->Disconnect(true))
        return;
    const QString identifier = Port();
    e.Log(
        QStringLiteral("SYS"), QStringLiteral("Close bluetooth connect (Identifier: ") + identifier + QLatin1Char(')'));
    CallEvent(e.OnMessage, &e, QStringLiteral("Close BLE connect (ID: ") + identifier + QLatin1Char(')'));
    CallEvent(e.OnDisconnected, &e);
}

// --- Sending ---

bool TBLEComLink::WriteFrame(TComSendErrorKind ZeroWriteKind, bool StateBeforeLog)
{
    // On success StartWaiting begins the wait for the reply; the buffer is left as it is, because
    // Retry and ReSend write it again.
    TComEngine& e = FEngine;
    const int length = static_cast<int>(e.FTxbuffer.size());
    e.Fcount_by_sended_byte = e.FBLELink->Write(e.FTxbuffer) ? length : 0;
    if (e.Fcount_by_sended_byte == 0) {
        e.FErrorFlagByErrorSend = true;
        if (StateBeforeLog)
            e.SetState(TComState::cst_FAILED);
        e.Log(QStringLiteral("ERR"),
            QStringLiteral("Failed to send bytes of data! Send byte: %1/%2").arg(e.Fcount_by_sended_byte).arg(length));
        if (!StateBeforeLog)
            e.SetState(TComState::cst_FAILED);
        e.RaiseSendError(ZeroWriteKind, TComEngine::ZeroWriteText(ZeroWriteKind));
        return false;
    }
    e.StartWaiting();
    return true;
}

// The state passes through FAILED and is back at IDLE before the error is raised, so an error
// handler finds the engine idle.
void TBLEComLink::NotConnected()
{
    TComEngine& e = FEngine;
    e.SetState(TComState::cst_FAILED);
    e.Log(QStringLiteral("ERR"), NotConnectedLogText);
    e.SetState(TComState::cst_IDLE);
    e.RaiseError(TComErrorKind::LinkFailure, NotConnectedErrorText);
}

bool TBLEComLink::Send(const QByteArray& Frame)
{
    TComEngine& e = FEngine;
    // Stored before the link is checked, since a reconnect sends from this buffer and not from the
    // argument.
    e.FTxbuffer = Frame;
    if (e.FBLELink->ReadyToWrite()) {
        e.SetState(TComState::cst_TX);
        e.FRetryCount = 0;
        if (e.LogShown())
            e.Log(QStringLiteral("STX"), TLogModel::TXDumpLog(e.FTxbuffer));
        return WriteFrame(TComSendErrorKind::NothingWritten, false);
    }
    return ReconnectOrFail();
}

// The flag has to be set before Open, because Open serves events until connecting ends and
// ConnectEnd looks at the flag during that time. The result true means that a reconnect was tried,
// not that the frame was written; the outcome is reported through the engine's events.
bool TBLEComLink::ReconnectOrFail()
{
    TComEngine& e = FEngine;
    if (e.FBluetoothBLSettings->GetEnabledAutoReConnect()) {
        e.FSendDataBytesAfterConnectOn = true;
        e.Open(true);
        return true;
    }
    NotConnected();
    return false;
}

// FRetryCount is left alone here, unlike in Send and ReSend, which start a new series of attempts
// and set it to 0.
void TBLEComLink::Retry()
{
    TComEngine& e = FEngine;
    if (e.FBLELink->ReadyToWrite()) {
        if (e.LogShown())
            e.Log(QStringLiteral("RETRY"), TLogModel::TXDumpLog(e.FTxbuffer));
        WriteFrame(TComSendErrorKind::NothingWrittenOnRetry, false);
        return;
    }
    ReconnectOrFail();
}

bool TBLEComLink::ReSend()
{
    TComEngine& e = FEngine;
    if (!e.FBLELink->ReadyToWrite())
        return ReconnectOrFail();
    e.SetState(TComState::cst_TX);
    e.FRetryCount = 0;
    ++e.FReSendLastFrameNum;
    e.Log(QStringLiteral("RETRY"), QStringLiteral("Resend Last frame (Retry num: %1):").arg(e.FReSendLastFrameNum));
    if (e.LogShown())
        e.Log(QStringLiteral("STX"), TLogModel::TXDumpLog(e.FTxbuffer));
    return WriteFrame(TComSendErrorKind::NothingWritten, true);
}

// The frame that waited for the link to come up.
void TBLEComLink::SendWaitingFrame()
{
    TComEngine& e = FEngine;
    // Connecting took time and ran event handlers, so the engine may no longer be in the condition
    // Send left it in. A transmission under way, a termination or an emptied buffer stops the
    // frame here, and all three are reported as Busy.
    if (e.FComState == TComState::cst_TX || e.FTerminatedErrorOn || e.FTxbuffer.isEmpty()) {
        e.SetState(TComState::cst_FAILED);
        e.RaiseSendError(TComSendErrorKind::Busy, TxStateActiveText);
        return;
    }
    // Leftover bytes and a running timer belong to earlier traffic; they are cleared before
    // writing so that the reply starts in an empty buffer.
    e.DiscardUnsolicited();
    e.FTimer->Stop();
    e.FRxBuffer.clear();
    // Fails outright instead of reconnecting: this already runs at the end of a connecting, and
    // another attempt from here could go round without end.
    if (!e.FBLELink->ReadyToWrite()) {
        NotConnected();
        return;
    }
    e.SetState(TComState::cst_TX);
    e.FRetryCount = 0;
    if (e.LogShown())
        e.Log(QStringLiteral("STX"), TLogModel::TXDumpLog(e.FTxbuffer));
    WriteFrame(TComSendErrorKind::NothingWritten, true);
}

// --- Receiving ---

// Notified bytes are taken as received bytes on the serial line are; those that come in TX, READY,
// TIMEDOUT or FAILED cannot wait in a port and are dropped.
void TBLEComLink::ReceiveBytes(const QByteArray& Bytes)
{
    TComEngine& e = FEngine;
    // The first bytes end the running wait. In RX the timer is left to run, as it was armed for
    // the reply in progress.
    if (e.FComState != TComState::cst_RX)
        e.FTimer->Stop();
    // A reply in two notifications takes both routes: the first finds WAIT, changes to RX, arms
    // the timer and is handed on below; the second finds RX and is handed on directly.
    if (e.FComState == TComState::cst_WAIT) {
        e.SetState(TComState::cst_RX);
        e.ArmTimer();
    }
    if (e.FComState == TComState::cst_RX)
        e.ReceiveReplyChunk(Bytes);
    else if (e.FComState == TComState::cst_IDLE)
        e.ReceiveUnsolicited(Bytes);
}
