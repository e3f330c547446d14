// The modem port's Bluetooth LE command path. A modem with a BLE radio module, commanded over Bluetooth
// in Bluetooth serial mode, takes its commands through the module's write characteristic and answers
// through notifications of its read characteristic. The command transaction (states, time-outs, retries,
// lists) is the command channel's; what differs is how a frame goes out and how reply bytes come in, and
// that a command finding no link may connect first (EnabledAutoReConnect) and go out once connected.

#include "transport/TCustomComportZEM908.h"

#include "foundation/TMyTimer.h"
#include "platform/EventLoop.h"
#include "platform/SysUtils.h"
#include "transport/TBLELink.h"
#include "transport/TZEM908BluetoothBLSettings.h"
#include "transport/TZEM908CommandEngine.h"

#include <algorithm>

namespace {

using S = TCommandEngineState;

constexpr int DevSubTypeBLEModem = 2001;

const QUuid ModemServiceUUID(QStringLiteral("{78561101-B19C-45A0-9762-34807607F5A2}"));
const QUuid ModemReadCharacteristicUUID(QStringLiteral("{78562001-B19C-45A0-9762-34807607F5A2}"));
const QUuid ModemWriteCharacteristicUUID(QStringLiteral("{78562002-B19C-45A0-9762-34807607F5A2}"));

const QString ErrClass = QStringLiteral("Err");
const QString NotConnectedText = QStringLiteral("BLE not connected!");

} // namespace

void TCustomComportZEM908::SetupBLE()
{
    FBluetoothBLSettings = std::make_unique<TZEM908BluetoothBLSettings>(this);
    FBluetoothBLSettings->SetSelectedServiceUUID(ModemServiceUUID);
    FBluetoothBLSettings->SetReadCharacteristicUUID(ModemReadCharacteristicUUID);
    FBluetoothBLSettings->SetWriteCharacteristicUUID(ModemWriteCharacteristicUUID);

    FBLELink = std::make_unique<TBLELink>();
    FBLELink->ServiceIdWord = QStringLiteral("ID");
    FBLELink->Settings = [this] { return FBluetoothBLSettings->LinkSettings(); };
    // The command channel's log words: its errors under "Err", its progress lines without a class.
    FBLELink->OnLog = [this](const QString& ClassWord, const QString& Text) {
        NotifyLogMsg(ClassWord == QLatin1String("ERR") ? ErrClass : QString(), Text, TLogClassType::LogClass_None);
    };
    FBLELink->OnConnectFailed = [this](TBLEConnectFailure Stage, const QString&) { BLEConnectFailed(Stage); };
    FBLELink->OnConnectEnd = [this](bool Connected) { BLEConnectResult(Connected); };
    FBLELink->OnData = [this](const QByteArray& Bytes) { BLECommandData(Bytes); };
    FBLELink->OnLinkLost = [this] {
        if (!FBLConnectClosingProgress)
            CloseForcedBLEConnection(true);
    };
}

void TCustomComportZEM908::SetBluetoothBLSettings(TZEM908BluetoothBLSettings* Value)
{
    if (Value && Value != FBluetoothBLSettings.get())
        FBluetoothBLSettings->Assign(Value);
}

void TCustomComportZEM908::SetBLEDeviceIdentifier(const QString& Value)
{
    FBluetoothBLSettings->SetDeviceIdentifier(Value);
}

bool TCustomComportZEM908::BLELinkConnected() const
{
    return FBLELink && FBLELink->Connected();
}

void TCustomComportZEM908::SetForcedBLEMode(bool aEnabled)
{
    if (aEnabled) {
        SetDevSubTypeID(DevSubTypeBLEModem);
        FCommandEngine->SetSendCommandThroughBluetooth(true);
        FCommandEngine->SetCommunicationMode(TZEM908CommunicationMode::zemCommMode_BTSerialPort);
    } else {
        FCommandEngine->SetSendCommandThroughBluetooth(false);
        FCommandEngine->SetCommunicationMode(TZEM908CommunicationMode::zemCommMode_USBSerialPort);
    }
}

int TCustomComportZEM908::BLECommandTimerInterval() const
{
    switch (FCommandEngineState) {
    case S::cmest_Wait:
        return FBluetoothBLSettings->GetTimeOutTimeInMiliSec();
    case S::cmest_Rx:
        return FBluetoothBLSettings->GetGapTimeInMiliSec();
    default:
        return 0;
    }
}

// --- Sending ---

void TCustomComportZEM908::WriteCommandFrameBLE(const QString& ClassWord, bool Retry)
{
    if (FBLELink->ReadyToWrite()) {
        WriteReadyCommandFrameBLE(ClassWord, Retry);
        return;
    }
    if (!FBluetoothBLSettings->GetEnabledAutoReConnect()) {
        BLENotConnected();
        return;
    }
    FBLESendDataBytesAfterConnectOn = true;
    SetCommandEngineState(S::cmest_WaitConnectTo);
    ConnectBLE(false);
}

// The frame becomes the write characteristic's value; a write that went through counts as every byte
// sent. No DTR on this path.
void TCustomComportZEM908::WriteReadyCommandFrameBLE(const QString& ClassWord, bool Retry)
{
    SetCommandEngineState(S::cmest_Tx);
    if (!Retry)
        FRetryCount = 0;
    FInTransaction = true;
    const QByteArray frame(reinterpret_cast<const char*>(FCmdTxbuffer.data()), FCmdTxCount);
    LogCommand(ClassWord, HexDump(frame));
    if (!FBLELink->Write(frame)) {
        CommandWriteFailed(0);
        return;
    }
    FLastCmdSendByteCount = FCmdTxCount;
    CommandTimeOutTimer().SetEnabled(false);
    SetCommandEngineState(S::cmest_Wait);
    ArmCommandTimer();
    FInTransaction = false;
}

void TCustomComportZEM908::BLENotConnected()
{
    FBLESendDataBytesAfterConnectOn = false;
    SetCommandEngineState(S::cmest_Failed);
    FInTransaction = false;
    LogCommand(ErrClass, NotConnectedText);
    SetCommandEngineState(S::cmest_Idle);
    ReportCommandSendError(TCommandSendError::csErr_DevicePortNotOpen);
    FinishCmdList();
    AutoClosePort();
}

// --- Connecting ---

void TCustomComportZEM908::ConnectBLE(bool Wait)
{
    if (BLELinkConnected() || FBLELink->DiscoveryRunning() || FBLELink->ConnectingInProgress())
        return;
    DoBeforeOpen();
    if (!FBLELink->Component()) {
        LogCommand(ErrClass, QStringLiteral("BluetoothBLE object nil!"));
        BLEConnectResult(false);
        return;
    }
    LogCommand(QString(),
        QStringLiteral("Start opening bluetooth connect (Identifier: %1)")
            .arg(FBluetoothBLSettings->GetDeviceIdentifier()));
    switch (FBLELink->StartConnecting()) {
    case TBLELink::TStartResult::Started:
        if (Wait)
            FBLELink->WaitWhileConnecting();
        return;
    case TBLELink::TStartResult::NotStarted:
        LogCommand(ErrClass, QStringLiteral("Start discovery error!"));
        break;
    case TBLELink::TStartResult::Raised:
        LogCommand(ErrClass, QStringLiteral("Start discovery error! - Not found bluetooth device!"));
        break;
    }
    BLEConnectResult(false);
}

void TCustomComportZEM908::BLEConnectFailed(TBLEConnectFailure Stage)
{
    // A module whose service did not work out may still be connected: let it go.
    if (Stage == TBLEConnectFailure::ServiceStage)
        FBLELink->Disconnect(false);
    BLEConnectResult(false);
}

// The end of every connect attempt. A command that waited for the link goes out now, or fails with
// csErr_DevicePortNotOpen so that its sender hears the end of it.
void TCustomComportZEM908::BLEConnectResult(bool Connected)
{
    const bool frameWaits = FBLESendDataBytesAfterConnectOn;
    FBLESendDataBytesAfterConnectOn = false;
    if (Connected) {
        SetPowerState(TZEM908PowerState::ZEMPwState_Normal);
        NotifyConn(true);
        DoOpenedSuccesfull(true);
        if (frameWaits && FBluetoothBLSettings->GetEnabledAutoReConnect())
            SendWaitingCommandFrameBLE();
        return;
    }
    CommandTimeOutTimer().SetEnabled(false);
    FBLELink->StopDiscovery();
    SetCommandEngineState(S::cmest_Failed);
    FInTransaction = false;
    LogCommand(ErrClass, NotConnectedText);
    SetCommandEngineState(S::cmest_Idle);
    if (frameWaits)
        ReportCommandSendError(TCommandSendError::csErr_DevicePortNotOpen);
    FinishCmdList();
    AutoClosePort();
    NotifyConn(false);
    DoOpenedSuccesfull(false);
}

void TCustomComportZEM908::SendWaitingCommandFrameBLE()
{
    if (FCommandEngineState == S::cmest_Tx) {
        LogCommand(ErrClass, QStringLiteral("Device is busy!"));
        ReportCommandSendError(TCommandSendError::csErr_DeviceBusy);
        return;
    }
    if (FCmdTxCount == 0) {
        LogCommand(ErrClass, QStringLiteral("The CmdTxBuffer Count=0!"));
        ReportCommandSendError(TCommandSendError::csErr_NoDataFrameToSend);
        return;
    }
    if (!FBLELink->ReadyToWrite()) {
        BLENotConnected();
        return;
    }
    WriteReadyCommandFrameBLE(QStringLiteral("STX"), false);
}

// --- Receiving ---

// Notified bytes belong to the command that waits for its reply. A reply that would outgrow the reply
// buffer starts again with these bytes. Every chunk re-arms the gap, so a reply of any length ends one
// gap after its last chunk.
void TCustomComportZEM908::BLECommandData(const QByteArray& Bytes)
{
    if (!FCommandModeActiveProgress || (FCommandEngineState != S::cmest_Wait && FCommandEngineState != S::cmest_Rx))
        return;
    CommandTimeOutTimer().SetEnabled(false);
    if (FCommandEngineState == S::cmest_Wait)
        SetCommandEngineState(S::cmest_Rx);
    if (FCmdRxCount + Bytes.size() > CommandBufferSize)
        FCmdRxCount = 0;
    const int taken = std::min<int>(CommandBufferSize - FCmdRxCount, static_cast<int>(Bytes.size()));
    std::copy(Bytes.begin(), Bytes.begin() + taken, FCmdRxBuffer.begin() + FCmdRxCount);
    FCmdRxCount = static_cast<uint16_t>(FCmdRxCount + taken);
    ArmCommandTimer();
}

// --- Closing ---

void TCustomComportZEM908::AutoCloseBLE()
{
    if (FBluetoothBLSettings->GetClosePortAfterFinishCmd() && BLELinkConnected() && !FInTransaction
        && (!FSimpleCmdListProcessing || CmdListRunToEnd()))
        CloseForcedBLEConnection(true);
}

void TCustomComportZEM908::CloseForcedBLEConnection(bool aWaitDisconnect)
{
    ProcessMessages();
    if (FBLConnectClosingProgress || !FBLELink)
        return;
    FBLConnectClosingProgress = true;
    FBLELink->StopDiscovery();
    if (FBLELink->AbandonConnecting())
        BLEConnectResult(false);
    if (FBLELink->Disconnect(aWaitDisconnect))
        LogCommand(QString(),
            QStringLiteral("Close bluetooth connect (Identifier: %1)")
                .arg(FBluetoothBLSettings->GetDeviceIdentifier()));
    FBLConnectClosingProgress = false;
}
