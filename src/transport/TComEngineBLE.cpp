// The transport engine's Bluetooth LE link: the HART modem's radio module reached directly, each request
// written into its write characteristic and the reply received through notifications of its read
// characteristic. The state machine, reply timing and retries are the engine's; what differs here is
// how the link comes up and goes down, and that a send on a link that is not up may connect first and
// send once connected (EnabledAutoReConnect).

#include "transport/TComEngine.h"

#include "foundation/TLogModel.h"
#include "platform/TObject.h"
#include "transport/TBLELink.h"
#include "transport/TMyBluetoothBLSettings.h"
#include "transport/TZEM908BluetoothBLSettings.h"
#include "transport/TZEM908ComPort.h"

#include <QTimer>

namespace {

// The modem radio module's serial-data service and its two characteristics.
const QUuid ModemServiceUUID(QStringLiteral("{78561101-B19C-45A0-9762-34807607F5A2}"));
const QUuid ModemReadCharacteristicUUID(QStringLiteral("{78562001-B19C-45A0-9762-34807607F5A2}"));
const QUuid ModemWriteCharacteristicUUID(QStringLiteral("{78562002-B19C-45A0-9762-34807607F5A2}"));

const QString NotConnectedLogText = QStringLiteral("Not connected Bluetooth BLE device!");
const QString NotConnectedErrorText = QStringLiteral("Not connected Bluetooth BLE device");
const QString TxStateActiveText = QStringLiteral("Error: TX state active!");

} // namespace

void TComEngine::SetupBLE()
{
    FBluetoothBLSettings.reset(NewObject<TMyBluetoothBLSettings>(nullptr));
    TMyBluetoothBLSettings& settings = *FBluetoothBLSettings;
    settings.SetMaxDiscoveryTimeInMiliSec(TMyBluetoothBLSettings::DefaultMaxDiscoveryTimeInMiliSec);
    settings.SetSelectedServiceUUID(ModemServiceUUID);
    settings.SetReadCharacteristicUUID(ModemReadCharacteristicUUID);
    settings.SetWriteCharacteristicUUID(ModemWriteCharacteristicUUID);
    settings.SetDeviceIdentifier(QString());
    settings.SetEnabledServiceFilter(false);
    settings.SetModified(false);
    // The modem's command channel talks to the same module.
    settings.SetOnChanged([this](TObject*) {
        if (FComPort)
            FComPort->GetBluetoothBLSettings()->SetDeviceIdentifier(FBluetoothBLSettings->GetDeviceIdentifier());
    });

    FBLELink = std::make_unique<TBLELink>();
    FBLELink->Settings = [this] { return FBluetoothBLSettings->LinkSettings(); };
    FBLELink->OnLog = [this](const QString& ClassWord, const QString& Text) { Log(ClassWord, Text); };
    FBLELink->OnConnectFailed
        = [this](TBLEConnectFailure Stage, const QString& ShortText) { BLEConnectFailed(Stage, ShortText); };
    FBLELink->OnConnectEnd = [this](bool Connected) { BLEConnectEnd(Connected); };
    FBLELink->OnData = [this](const QByteArray& Bytes) { ReceiveBLEBytes(Bytes); };
    FBLELink->OnLinkLost = [this] { CloseBLE(); };
}

void TComEngine::SetBluetoothBLSettings(TMyBluetoothBLSettings* Value)
{
    if (Value && Value != FBluetoothBLSettings.get())
        FBluetoothBLSettings->Assign(Value);
}

bool TComEngine::BLEConnected() const
{
    return FBLELink && FBLELink->Connected();
}

QString TComEngine::BLEPort() const
{
    return FBluetoothBLSettings->GetDeviceIdentifier();
}

void TComEngine::SetBLEPort(const QString& Value)
{
    FBluetoothBLSettings->SetDeviceIdentifier(Value);
    if (FComPort)
        FComPort->GetBluetoothBLSettings()->SetDeviceIdentifier(Value);
}

int TComEngine::BLEWaitTime() const
{
    return FBluetoothBLSettings->GetTimeOutTimeInMiliSec();
}

int TComEngine::BLEGapTime() const
{
    return FBluetoothBLSettings->GetGapTimeInMiliSec();
}

// --- Opening and closing ---

// Starts connecting: discover the module, then its service. With aWaitEndConncetionProcess the event
// loop is served until connecting has ended one way or the other.
bool TComEngine::OpenBLE(bool aWaitEndConncetionProcess)
{
    if (BLEConnected() || FBLELink->DiscoveryRunning() || FBLELink->ConnectingInProgress())
        return BLEConnected();
    CallEvent(OnStartConnecting, this);
    if (!FBLELink->Component()) {
        Log(QStringLiteral("ERR"), QStringLiteral("BluetoothBLE object nil!"));
        CallEvent(OnConnectingEnd, this, false);
        return false;
    }
    const QString identifier = BLEPort();
    Log(QStringLiteral("SYS"),
        QStringLiteral("Start opening bluetooth connect (Identifier: ") + identifier + QLatin1Char(')'));
    CallEvent(OnMessage, this, QStringLiteral("Start opening BLE connect (ID: ") + identifier + QLatin1Char(')'));
    QString failure;
    switch (FBLELink->StartConnecting()) {
    case TBLELink::TStartResult::Started:
        if (aWaitEndConncetionProcess)
            FBLELink->WaitWhileConnecting();
        return BLEConnected();
    case TBLELink::TStartResult::NotStarted:
        failure = QStringLiteral("Start discovery error!");
        break;
    case TBLELink::TStartResult::Raised:
        failure = QStringLiteral("Start discovery error! - Not found bluetooth device!");
        break;
    }
    Log(QStringLiteral("ERR"), failure);
    RaiseError(TComErrorKind::LinkFailure, failure);
    CallEvent(OnConnectingEnd, this, false);
    return false;
}

// A frame that waited for this connection is given up with it: left in the send buffer, a later Open
// of the link would send it to the field device long after its caller had heard of the failure.
void TComEngine::DropFrameWaitingForConnection()
{
    if (!FSendDataBytesAfterConnectOn)
        return;
    FSendDataBytesAfterConnectOn = false;
    FTxbuffer.clear();
}

void TComEngine::BLEConnectFailed(TBLEConnectFailure Stage, const QString& ShortText)
{
    DropFrameWaitingForConnection();
    if (Stage != TBLEConnectFailure::DiscoveryTimer)
        RaiseError(TComErrorKind::LinkFailure, ShortText);
    // A module whose service did not work out may still be connected: let it go.
    if (Stage == TBLEConnectFailure::ServiceStage)
        CloseBLE();
    CallEvent(OnConnectingEnd, this, false);
}

void TComEngine::BLEConnectEnd(bool Connected)
{
    const QString identifier = BLEPort();
    CallEvent(OnMessage, this,
        (Connected ? QStringLiteral("Connected (") : QStringLiteral("Disconnected (")) + identifier + QLatin1Char(')'));
    CallEvent(OnConnectingEnd, this, Connected);
    if (!Connected) {
        DropFrameWaitingForConnection();
        return;
    }
    const bool frameWaits = FSendDataBytesAfterConnectOn;
    FSendDataBytesAfterConnectOn = false;
    if (frameWaits && FBluetoothBLSettings->GetEnabledAutoReConnect())
        SendWaitingFrameBLE();
}

void TComEngine::CloseBLE()
{
    SetState(TComState::cst_IDLE);
    if (!FBLELink)
        return;
    FBLELink->StopDiscovery();
    if (FBLELink->AbandonConnecting())
        CallEvent(OnConnectingEnd, this, false);
    if (!FBLELink->Disconnect(true))
        return;
    const QString identifier = BLEPort();
    Log(QStringLiteral("SYS"), QStringLiteral("Close bluetooth connect (Identifier: ") + identifier + QLatin1Char(')'));
    CallEvent(OnMessage, this, QStringLiteral("Close BLE connect (ID: ") + identifier + QLatin1Char(')'));
    CallEvent(OnDisconnected, this);
}

// --- Sending ---

bool TComEngine::WriteBLEFrame(TComSendErrorKind ZeroWriteKind, bool StateBeforeLog)
{
    const int length = static_cast<int>(FTxbuffer.size());
    Fcount_by_sended_byte = FBLELink->Write(FTxbuffer) ? length : 0;
    if (Fcount_by_sended_byte == 0) {
        FErrorFlagByErrorSend = true;
        if (StateBeforeLog)
            SetState(TComState::cst_FAILED);
        Log(QStringLiteral("ERR"),
            QStringLiteral("Failed to send bytes of data! Send byte: %1/%2").arg(Fcount_by_sended_byte).arg(length));
        if (!StateBeforeLog)
            SetState(TComState::cst_FAILED);
        RaiseSendError(ZeroWriteKind, ZeroWriteText(ZeroWriteKind));
        return false;
    }
    StartWaiting();
    return true;
}

void TComEngine::BLENotConnected()
{
    SetState(TComState::cst_FAILED);
    Log(QStringLiteral("ERR"), NotConnectedLogText);
    SetState(TComState::cst_IDLE);
    RaiseError(TComErrorKind::LinkFailure, NotConnectedErrorText);
}

bool TComEngine::SendBLE(const QByteArray& Frame)
{
    FTxbuffer = Frame;
    if (FBLELink->ReadyToWrite()) {
        SetState(TComState::cst_TX);
        FRetryCount = 0;
        if (LogShown())
            Log(QStringLiteral("STX"), TLogModel::TXDumpLog(FTxbuffer));
        return WriteBLEFrame(TComSendErrorKind::NothingWritten, false);
    }
    return ReconnectOrFailBLE();
}

bool TComEngine::ReconnectOrFailBLE()
{
    if (FBluetoothBLSettings->GetEnabledAutoReConnect()) {
        FSendDataBytesAfterConnectOn = true;
        Open(true);
        return true;
    }
    BLENotConnected();
    return false;
}

void TComEngine::RetryBLE()
{
    if (FBLELink->ReadyToWrite()) {
        if (LogShown())
            Log(QStringLiteral("RETRY"), TLogModel::TXDumpLog(FTxbuffer));
        WriteBLEFrame(TComSendErrorKind::NothingWrittenOnRetry, false);
        return;
    }
    ReconnectOrFailBLE();
}

bool TComEngine::ReSendBLE()
{
    if (!FBLELink->ReadyToWrite())
        return ReconnectOrFailBLE();
    SetState(TComState::cst_TX);
    FRetryCount = 0;
    ++FReSendLastFrameNum;
    Log(QStringLiteral("RETRY"), QStringLiteral("Resend Last frame (Retry num: %1):").arg(FReSendLastFrameNum));
    if (LogShown())
        Log(QStringLiteral("STX"), TLogModel::TXDumpLog(FTxbuffer));
    return WriteBLEFrame(TComSendErrorKind::NothingWritten, true);
}

// The frame that waited for the link to come up.
void TComEngine::SendWaitingFrameBLE()
{
    if (FComState == TComState::cst_TX || FTerminatedErrorOn || FTxbuffer.isEmpty()) {
        SetState(TComState::cst_FAILED);
        RaiseSendError(TComSendErrorKind::Busy, TxStateActiveText);
        return;
    }
    DiscardUnsolicited();
    FTimer->Stop();
    FRxBuffer.clear();
    if (!FBLELink->ReadyToWrite()) {
        BLENotConnected();
        return;
    }
    SetState(TComState::cst_TX);
    FRetryCount = 0;
    if (LogShown())
        Log(QStringLiteral("STX"), TLogModel::TXDumpLog(FTxbuffer));
    WriteBLEFrame(TComSendErrorKind::NothingWritten, true);
}

// --- Receiving ---

// Notified bytes are taken as received bytes on the serial line are; those that come in TX, READY,
// TIMEDOUT or FAILED cannot wait in a port and are dropped.
void TComEngine::ReceiveBLEBytes(const QByteArray& Bytes)
{
    if (FComState != TComState::cst_RX)
        FTimer->Stop();
    if (FComState == TComState::cst_WAIT) {
        SetState(TComState::cst_RX);
        ArmTimer();
    }
    if (FComState == TComState::cst_RX)
        ReceiveReplyChunk(Bytes);
    else if (FComState == TComState::cst_IDLE)
        ReceiveUnsolicited(Bytes);
}
