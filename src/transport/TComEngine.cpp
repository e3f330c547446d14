#include "transport/TComEngine.h"

#include "foundation/TLogModel.h"
#include "platform/Clock.h"
#include "platform/UserDialogs.h"
#include "transport/TBLEComLink.h"
#include "transport/TBLELink.h"
#include "transport/TGatewayComLink.h"
#include "transport/TMyBluetoothBLSettings.h"
#include "transport/TMyPNModbusSettings.h"
#include "transport/TSLComportSettings.h"
#include "transport/TSerialComLink.h"
#include "transport/TTUC700CommandEngine.h"
#include "transport/TZEM908ComPort.h"

#include <QCoreApplication>

#include <algorithm>

#include <array>

namespace {

constexpr std::array<const char*, 7> ComStateTexts { "IDLE", "TX", "WAIT", "RX", "READY", "TIMEDOUT", "FAILED" };

// The component messages of the port faults after which the port is gone for good.
// The faults after which the port is gone.
constexpr std::array<TComExceptions, 4> FatalPortFaults {
    TComExceptions::CE_PurgeFailed,
    TComExceptions::CE_WriteFailed,
    TComExceptions::CE_ReadFailed,
    TComExceptions::CE_PortRemoved,
};

const QString TxStateActiveText = QStringLiteral("Error: TX state active!");

// No handshake, DTR left to the program, RTS raised only while sending: the line of a half-duplex modem.
void SetupHalfDuplexFlow(TComFlowControl& Flow)
{
    Flow.SetOutCTSFlow(false);
    Flow.SetOutDSRFlow(false);
    Flow.SetXonXoffIn(false);
    Flow.SetXonXoffOut(false);
    Flow.SetControlDTR(TDTRFlowControl::dtrDisable);
    Flow.SetControlRTS(TRTSFlowControl::rtsToggle);
}

} // namespace

QString ComStateText(TComState State)
{
    // Each change of state is announced with its text: made once and shared, not per change.
    static const std::array<QString, ComStateTexts.size()> texts = [] {
        std::array<QString, ComStateTexts.size()> made;
        for (std::size_t i = 0; i < ComStateTexts.size(); ++i)
            made[i] = QString::fromLatin1(ComStateTexts[i]);
        return made;
    }();
    const auto index = static_cast<std::size_t>(State);
    return index < texts.size() ? texts[index] : QString();
}

QString ComPortLostText()
{
    return QCoreApplication::translate("TComEngine", "The communication port disappeared or no longer exists!");
}

int TComEngine::SerialWaitTime(int WaitTimeout, int RetryCount, int TxCount)
{
    const int wait = WaitTimeout + RetryWaitIncrement * RetryCount;
    // 11 bits a byte at 1200 baud: 55/6 ms per byte.
    const int lineTime = TxCount * 55 / 6;
    return lineTime <= wait ? wait : lineTime * 11 / 10;
}

int TComEngine::SerialGapTime(int GapTime, int RetryCount)
{
    return GapTime + RetryGapIncrement * RetryCount;
}

TComEngine::TComEngine()
    : TComponent(nullptr)
    , FSerialLink(std::make_unique<TSerialComLink>(*this))
    , FBLEComLink(std::make_unique<TBLEComLink>(*this))
    , FGatewayLink(std::make_unique<TGatewayComLink>(*this))
{
    FLink = &LinkOf(FComMod);
    // Wait, gap, unsolicited-bytes and link grant times count on the program's clock, so tests can move
    // them.
    FTimer = std::make_unique<TClockTimer>(
        DefaultWaitTimeout, [this] { TimerExpired(); }, TClockTimer::TKind::SingleShot);
    FShadowTime = std::make_unique<TClockTimer>(
        DefaultGapTime, [this] { ShadowTimerExpired(); }, TClockTimer::TKind::SingleShot);
    FGrantTimer = std::make_unique<TClockTimer>(
        LinkGrantTime,
        [this] {
            const auto write = std::move(FGrantedWrite);
            FGrantedWrite = nullptr;
            if (write)
                write();
        },
        TClockTimer::TKind::SingleShot);
    FBLEComLink->Setup();
    CreateGatewayPort();
    Init();
    try {
        CreateComPort();
    } catch (const std::exception&) {
        FComPort.reset();
        UserDialogs().ShowMessage(QStringLiteral("Cannot create Comport object!"));
    }
}

TComEngine::~TComEngine()
{
    Destroying();
    OnError = nullptr;
    FTimer->Stop();
    FShadowTime->Stop();
    CancelGrantedWrite();
    try {
        Close();
    } catch (const std::exception&) {
        // Freeing the ports below closes them all the same.
    }
    if (FComPort)
        UnbindPortNotifications(*FComPort);
    FComPort.reset();
    if (FComPortForMBusMode)
        UnbindPortNotifications(*FComPortForMBusMode);
    FComPortForMBusMode.reset();
}

// The modem port for the HART line: 1200 baud 8O1, received characters and transmit-empty as its events,
// no handshake, DTR left to the program and RTS raised only while sending.
void TComEngine::CreateComPort()
{
    FComPort = std::make_unique<TZEM908ComPort>(nullptr);
    TSLComportSettings* settings = FComPort->GetUserComPortSettings();
    settings->BeginUpdate();
    settings->SetBaudRate(TBaudRate::br1200);
    settings->SetDataBits(TDataBits::dbEight);
    settings->SetStopBits(TStopBits::sbOneStopBit);
    settings->GetParity()->SetBits(TParityBits::prOdd);
    settings->SetEvents({ TComEvent::evRxChar, TComEvent::evTxEmpty });
    SetupHalfDuplexFlow(*settings->GetFlowControl());
    settings->EndUpdate();
    if (FComPort->GetDTRChangeDisabled())
        FComPort->SetDTR(false);
    TCommandSendSettings sendSettings = FComPort->GetCommandSendSettings();
    sendSettings.Include(TCommandSendSetting::CmdSendSet_SendImmediately);
    FComPort->SetCommandSendSettings(sendSettings);
    BindPortNotifications(*FComPort);
}

void TComEngine::CreateGatewayPort()
{
    FComPortForMBusMode = std::make_unique<TCustomComPort>(nullptr);
    TCustomComPort& port = *FComPortForMBusMode;
    port.BeginUpdate();
    port.SetEvents({ TComEvent::evRxChar, TComEvent::evTxEmpty });
    SetupHalfDuplexFlow(*port.GetFlowControl());
    port.EndUpdate();
    FGatewayLink->Setup();
    BindPortNotifications(port);
}

void TComEngine::BindPortNotifications(TCustomComPort& Port)
{
    TCustomComPort* port = &Port;
    Port.OnRxChar = [this, port](TObject*, int Count) { ReceiveBytes(*port, Count); };
    Port.OnBeforeOpen = [this, port](TObject*) { PortBeforeOpen(*port); };
    Port.OnAfterOpen = [this, port](TObject*) { PortAfterOpen(*port); };
    Port.OnBeforeClose = [this](TObject*) { PortBeforeClose(); };
    Port.OnAfterClose = [this, port](TObject*) { PortAfterClose(*port); };
    Port.OnException = [this](TObject*, TComExceptions Kind, const QString& ComportMessage, int WinError,
                           const QString& WinMessage) { PortException(Kind, ComportMessage, WinError, WinMessage); };
}

void TComEngine::UnbindPortNotifications(TCustomComPort& Port)
{
    Port.OnRxChar = nullptr;
    Port.OnBeforeOpen = Port.OnAfterOpen = Port.OnBeforeClose = Port.OnAfterClose = nullptr;
    Port.OnException = nullptr;
}

void TComEngine::Init()
{
    FTimer->Stop();
    FShadowTime->Stop();
    CancelGrantedWrite();
    FGrantPending = false;
    OnError = nullptr;
    FMaxRetryCount = DefaultMaxRetryCount;
    FRetryCount = 0;
    FGapTime = DefaultGapTime;
    FWaitTimeout = DefaultWaitTimeout;
    SetState(TComState::cst_IDLE);
    ResetBuffers();
    FShadow_buffer.clear();
    FErrorFlagByErrorSend = false;
    Fcount_by_sended_byte = 0;
    FSendDataBytesAfterConnectOn = false;
}

void TComEngine::SetLineClock(IClock* Value)
{
    FLineClock = Value;
    for (TClockTimer* timer : { FTimer.get(), FShadowTime.get(), FGrantTimer.get() })
        timer->SetClock(Value);
}

IClock& TComEngine::LineClock() const
{
    return FLineClock ? *FLineClock : Clock();
}

void TComEngine::RaiseError(TComErrorKind Kind, const QString& Text)
{
    FLastErrorKind = Kind;
    CallEvent(OnError, this, Text);
}

void TComEngine::RaiseSendError(TComSendErrorKind Kind, const QString& Text)
{
    FLastSendErrorKind = Kind;
    CallEvent(OnErrorByDataSend, this, Text);
}

QString TComEngine::ZeroWriteText(TComSendErrorKind Kind)
{
    return Kind == TComSendErrorKind::NothingWrittenOnRetry ? QStringLiteral("Error: 0 byte send (@resend)!")
                                                            : QStringLiteral("Error: 0 byte send (@send)!");
}

void TComEngine::ResetBuffers()
{
    FRxBuffer.clear();
    FTxbuffer.clear();
}

// --- Properties ---

TComLink& TComEngine::LinkOf(TComMode Mode) const
{
    switch (Mode) {
    case TComMode::tComM_SerialPort:
        return *FSerialLink;
    case TComMode::tComM_PolyNODEModBUSOverHART:
        return *FGatewayLink;
    case TComMode::tComM_BluetoothBLE:
        break;
    }
    return *FBLEComLink;
}

void TComEngine::SetComMode(TComMode Value)
{
    if (FComMod == Value)
        return;
    Close();
    FComMod = Value;
    FLink = &LinkOf(Value);
}

bool TComEngine::GetConnected() const
{
    return FLink->Connected();
}

QString TComEngine::GetPort() const
{
    return FLink->Port();
}

void TComEngine::SetPort(const QString& Value)
{
    FLink->SetPort(Value);
}

void TComEngine::SetBluetoothBLSettings(TMyBluetoothBLSettings* Value)
{
    if (Value && Value != FBluetoothBLSettings.get())
        FBluetoothBLSettings->Assign(Value);
}

void TComEngine::SetPNModbusSettings(TMyPNModbusSettings* Value)
{
    if (Value && Value != FPNModbusSettings.get())
        FPNModbusSettings->Assign(Value);
}

TBaudRate TComEngine::GetBaudRate() const
{
    return FComPort ? FComPort->GetBaudRate() : TBaudRate::br1200;
}

void TComEngine::SetBaudRate(TBaudRate Value)
{
    if (FComPort)
        FComPort->SetBaudRate(Value);
}

TDataBits TComEngine::GetDataBits() const
{
    return FComPort ? FComPort->GetDataBits() : TDataBits::dbEight;
}

void TComEngine::SetDataBits(TDataBits Value)
{
    if (FComPort)
        FComPort->SetDataBits(Value);
}

TStopBits TComEngine::GetStopBits() const
{
    return FComPort ? FComPort->GetStopBits() : TStopBits::sbOneStopBit;
}

void TComEngine::SetStopBits(TStopBits Value)
{
    if (FComPort)
        FComPort->SetStopBits(Value);
}

TParityBits TComEngine::GetParity() const
{
    return FComPort ? FComPort->GetParity()->GetBits() : TParityBits::prOdd;
}

void TComEngine::SetParity(TParityBits Value)
{
    if (FComPort)
        FComPort->GetParity()->SetBits(Value);
}

bool TComEngine::GetDTRChangeDisabled() const
{
    return FComPort && FComPort->GetDTRChangeDisabled();
}

void TComEngine::SetDTRChangeDisabled(bool Value)
{
    if (FComPort)
        FComPort->SetDTRChangeDisabled(Value);
}

void TComEngine::SetMaxRetryCount(int Value)
{
    if (Value >= 0 && Value < MaxRetryCountLimit)
        FMaxRetryCount = static_cast<uint8_t>(Value);
}

int TComEngine::GetAktMaxRetryCount() const
{
    return FLink->MaxRetryCount();
}

int TComEngine::GetWaitTime() const
{
    return FLink->WaitTime();
}

int TComEngine::GetReplyGapTime() const
{
    return FLink->GapTime();
}

// --- State machine ---

void TComEngine::SetState(TComState S)
{
    FComState = S;
    CallEvent(OnComStateChanged, this, S);
    CallEvent(OnStateChanged, this, ComStateText(S));
}

void TComEngine::Log(const QString& ClassWord, const QString& Text)
{
    if (LogShown())
        FLogForm->Add_Log(ClassWord, Text, TLogClassType::LogClass_AutoByClassName);
}

bool TComEngine::LogShown() const
{
    return FLogForm && FLogForm->IsLogShown();
}

// Restarts the wait/gap timer for the current state. Unsolicited bytes still held are logged first: the
// reply that starts now is not theirs.
void TComEngine::ArmTimer()
{
    if (FShadowTime->IsRunning()) {
        FShadowTime->Stop();
        LogUnsolicited();
    }
    FTimer->Stop();
    if (FComState == TComState::cst_WAIT)
        FTimer->Start(GetWaitTime());
    else if (FComState == TComState::cst_RX)
        FTimer->Start(GetReplyGapTime());
}

void TComEngine::StartWaiting()
{
    CallEvent(OnFrameWritten, this);
    FSendDataBytesAfterConnectOn = false;
    FWaitExtended = false;
    FTimer->Stop();
    SetState(TComState::cst_WAIT);
    if (FTerminatedErrorOn) {
        SetState(TComState::cst_FAILED);
        return;
    }
    ArmTimer();
}

void TComEngine::TimerExpired()
{
    FTimer->Stop();
    switch (FComState) {
    case TComState::cst_WAIT:
        SetState(TComState::cst_TIMEDOUT);
        RetryAfterTimeout();
        break;
    case TComState::cst_RX:
        ReplyGapExpired();
        break;
    default:
        SetState(TComState::cst_IDLE);
        break;
    }
}

// A chunk the event loop had not yet seen when the gap ran out belongs to the reply: without taking it a
// reply cut by a late chunk fails and is sent again. Taking it announces it through ReceiveBytes, which
// completes the reply or re-arms the gap.
void TComEngine::ReplyGapExpired()
{
    if (TCustomComPort* port = FLink->LinePort();
        port && port->TakePendingInput() && (FComState != TComState::cst_RX || FTimer->IsRunning()))
        return;
    if (FLink->OnHARTLine() && FReplyCompletion && !FGapStretched) {
        // A begun reply gets the line time of the bytes it still lacks; a device that stops mid-reply
        // costs that much once more, never a wait without end.
        const int missing = FReplyCompletion(FRxBuffer);
        if (missing > 0) {
            FGapStretched = true;
            FTimer->Start(std::max(GetReplyGapTime(), SerialWaitTime(0, 0, missing)));
            return;
        }
    }
    SetState(TComState::cst_READY);
    FLink->Unwrap();
}

bool TComEngine::ReplyCompleteByRule() const
{
    return FLink->OnHARTLine() && FReplyCompletion && FReplyCompletion(FRxBuffer) == 0;
}

// The reply is whole: it goes up at once, and the next request waits for the link grant from now (the
// reply's last byte has just arrived).
void TComEngine::DeliverCompleteReply()
{
    FTimer->Stop();
    FGrantPending = true;
    FGrantFromMs = LineClock().TickCountMs();
    SetState(TComState::cst_READY);
    DeliverFrame();
}

void TComEngine::DeliverFrame()
{
    if (LogShown())
        Log(QStringLiteral("ACK"), TLogModel::RXDumpLog(FRxBuffer));
    SetState(TComState::cst_IDLE);
    const QByteArray reply = FRxBuffer;
    CallEvent(OnReceived, this, reply, static_cast<uint16_t>(reply.size()));
}

void TComEngine::RetryAfterTimeout()
{
    FErrorFlagByErrorSend = false;
    DiscardUnsolicited();
    if (FComState != TComState::cst_TIMEDOUT || FTerminatedErrorOn)
        return;
    FTimer->Stop();
    if (FRetryCount < GetAktMaxRetryCount()) {
        SetState(TComState::cst_TX);
        ++FRetryCount;
        FRxBuffer.clear();
        FSendDataBytesAfterConnectOn = false;
        FLink->Retry();
        return;
    }
    SetState(TComState::cst_FAILED);
    Log(QStringLiteral("FERR"), QString::fromLatin1(NoAnswerText));
    SetState(TComState::cst_IDLE);
    RaiseError(TComErrorKind::NoAnswer, QString::fromLatin1(NoAnswerText));
}

void TComEngine::LastFrameDiscard()
{
    CancelGrantedWrite();
    SetState(TComState::cst_IDLE);
    for (TCustomComPort* port : { static_cast<TCustomComPort*>(FComPort.get()), FComPortForMBusMode.get() })
        if (port && port->GetConnected())
            port->ClearBuffer(true, true);
}

void TComEngine::ContinueWaiting()
{
    if (FComState != TComState::cst_IDLE || FTxbuffer.isEmpty() || FTerminatedErrorOn)
        return;
    FRxBuffer.clear();
    FTimer->Stop();
    if (FWaitExtended) {
        SetState(TComState::cst_TIMEDOUT);
        RetryAfterTimeout();
        return;
    }
    FWaitExtended = true;
    SetState(TComState::cst_WAIT);
    ArmTimer();
}

// --- Receiving ---

void TComEngine::ReceiveBytes(TCustomComPort& Port, int Count)
{
    if (FComState != TComState::cst_RX)
        FTimer->Stop();
    bool replyBegins = false;
    if (FComState == TComState::cst_WAIT) {
        SetState(TComState::cst_RX);
        replyBegins = FComState == TComState::cst_RX;
        if (!replyBegins)
            ArmTimer();
    }
    if (FComState == TComState::cst_RX)
        ReceiveReplyChunk(Port.Read(Count));
    else if (FComState == TComState::cst_IDLE)
        ReceiveUnsolicited(Port.Read(Count));
    // In TX, READY, TIMEDOUT and FAILED the bytes stay in the port.
    // The gap of a reply that began with this chunk counts from it; a reply the chunk completed has
    // none, so its timer is not started only to be stopped again.
    if (replyBegins && FComState == TComState::cst_RX && !FTimer->IsRunning())
        ArmTimer();
}

// A reply that would outgrow the buffer starts again with this chunk, and a chunk larger than the buffer
// keeps only its first BufferSize bytes: nothing is ever written past the buffer.
void TComEngine::ReceiveReplyChunk(const QByteArray& Chunk)
{
    FGapStretched = false;
    if (Chunk.size() + FRxBuffer.size() > BufferSize) {
        FRxBuffer = Chunk.left(BufferSize);
        return;
    }
    FRxBuffer.append(Chunk);
    if (ReplyCompleteByRule()) {
        DeliverCompleteReply();
        return;
    }
    if (FRxBuffer.size() <= GapRearmLimit)
        ArmTimer();
}

// Unsolicited bytes are kept until one GapTime after the first of the burst, then logged. A burst that
// outgrows the buffer is logged at once with what fits; the rest is dropped.
void TComEngine::ReceiveUnsolicited(const QByteArray& Chunk)
{
    const qsizetype room = BufferSize - FShadow_buffer.size();
    if (Chunk.size() > room) {
        FShadow_buffer.append(Chunk.left(room));
        FShadowTime->Stop();
        LogUnsolicited();
        return;
    }
    FShadow_buffer.append(Chunk);
    if (!FShadowTime->IsRunning())
        FShadowTime->Start(FGapTime);
}

void TComEngine::DiscardUnsolicited()
{
    if (!FShadowTime->IsRunning())
        return;
    FShadowTime->Stop();
    FShadow_buffer.clear();
}

void TComEngine::LogUnsolicited()
{
    if (LogShown())
        Log(QStringLiteral("WARNING"),
            QStringLiteral("Undefined Receive activity! Received ") + TLogModel::RXDumpLog(FShadow_buffer));
    FShadow_buffer.clear();
}

void TComEngine::ShadowTimerExpired()
{
    FShadowTime->Stop();
    if (FComState == TComState::cst_IDLE)
        LogUnsolicited();
    else
        FShadow_buffer.clear();
}

// --- Sending ---

bool TComEngine::Send(const QByteArray& aBuffer)
{
    const int count = static_cast<int>(aBuffer.size());
    if (RefuseSend(count))
        return false;
    PrepareSend();
    return FLink->Send(aBuffer);
}

// The refusals of Send: an empty frame, a frame larger than the send buffer, a transmission under way, a
// fatal port error pending.
bool TComEngine::RefuseSend(int Count)
{
    if (FComState == TComState::cst_TX && !FGrantTimer->IsRunning()) {
        Log(QStringLiteral("ERR"), TxStateActiveText);
        RaiseSendError(TComSendErrorKind::Busy, TxStateActiveText);
        return true;
    }
    if (Count == 0) {
        SetState(TComState::cst_FAILED);
        Log(QStringLiteral("ERR"), QStringLiteral("Error: The buffer Count=0! "));
        SetState(TComState::cst_IDLE);
        RaiseSendError(TComSendErrorKind::EmptyFrame, QStringLiteral("0 bytes send is impossible!"));
        return true;
    }
    if (FTerminatedErrorOn) {
        RefuseOnLostPort();
        return true;
    }
    if (Count > BufferSize) {
        SetState(TComState::cst_FAILED);
        Log(QStringLiteral("ERR"),
            QStringLiteral("Error: The buffer Count=%1 is over %2! ").arg(Count).arg(BufferSize));
        SetState(TComState::cst_IDLE);
        RaiseSendError(TComSendErrorKind::FrameTooLong, QStringLiteral("Frame too long to send!"));
        return true;
    }
    return false;
}

// After the port was lost nothing is sent until the next Open; the refusal says that the port is gone, with
// the system's reason, so that whoever ends on it names the loss rather than a transmission under way.
void TComEngine::RefuseOnLostPort()
{
    SetState(TComState::cst_FAILED);
    RaiseSendError(TComSendErrorKind::PortLost, FPortErrorText.isEmpty() ? ComPortLostText() : FPortErrorText);
}

// A frame still waiting for the link grant is given up for the new one, as a request still waiting for
// its reply would be.
void TComEngine::PrepareSend()
{
    CancelGrantedWrite();
    FErrorFlagByErrorSend = false;
    DiscardUnsolicited();
    FTimer->Stop();
    FReSendLastFrameNum = 0;
    FRxBuffer.clear();
    FSendDataBytesAfterConnectOn = false;
}

// After a reply that ended by the completion rule the frame waits (in TX) until the link grant has passed;
// the write then happens on the timer, and its failure is reported as it would be at once.
bool TComEngine::WriteTxBuffer(TCustomComPort& Port, TComSendErrorKind ZeroWriteKind, bool StateBeforeLog)
{
    const bool grant = FGrantPending && FLink->OnHARTLine();
    const int64_t remaining = grant ? LinkGrantTime - (LineClock().TickCountMs() - FGrantFromMs) : 0;
    if (remaining <= 0)
        return WriteTxBufferNow(Port, ZeroWriteKind, StateBeforeLog);
    TCustomComPort* port = &Port;
    FGrantedWrite = [this, port, ZeroWriteKind, StateBeforeLog] {
        if (!port->GetConnected())
            NoPortForSend();
        else
            WriteTxBufferNow(*port, ZeroWriteKind, StateBeforeLog);
    };
    FGrantTimer->Start(remaining);
    return true;
}

void TComEngine::CancelGrantedWrite()
{
    FGrantTimer->Stop();
    FGrantedWrite = nullptr;
}

bool TComEngine::WriteTxBufferNow(TCustomComPort& Port, TComSendErrorKind ZeroWriteKind, bool StateBeforeLog)
{
    FGrantPending = false;
    const int length = static_cast<int>(FTxbuffer.size());
    Fcount_by_sended_byte = Port.Write(FTxbuffer);
    // Only the two complaints below show the counts: a frame written whole makes no text.
    const auto counts = [&] { return QStringLiteral("%1/%2").arg(Fcount_by_sended_byte).arg(length); };
    if (Fcount_by_sended_byte == 0) {
        FErrorFlagByErrorSend = true;
        if (StateBeforeLog)
            SetState(TComState::cst_FAILED);
        Log(QStringLiteral("ERR"), QStringLiteral("Failed to send bytes of data! Send byte: ") + counts());
        if (!StateBeforeLog)
            SetState(TComState::cst_FAILED);
        RaiseSendError(ZeroWriteKind, ZeroWriteText(ZeroWriteKind));
        return false;
    }
    if (Fcount_by_sended_byte != length)
        Log(QStringLiteral("WARNING"),
            QStringLiteral("The number of bytes be sent does not match the number of bytes sent! (") + counts()
                + QLatin1Char(')'));
    StartWaiting();
    return true;
}

void TComEngine::NoPortForSend()
{
    SetState(TComState::cst_FAILED);
    Log(QStringLiteral("ERR"), QString::fromLatin1(NoPortText));
    SetState(TComState::cst_IDLE);
    RaiseError(TComErrorKind::NoPort, QString::fromLatin1(NoPortText));
}

bool TComEngine::ReSendLastFrame()
{
    if (FTerminatedErrorOn) {
        RefuseOnLostPort();
        return false;
    }
    if (FComState == TComState::cst_TX && !FGrantTimer->IsRunning()) {
        SetState(TComState::cst_FAILED);
        RaiseSendError(TComSendErrorKind::Busy, TxStateActiveText);
        return false;
    }
    DiscardUnsolicited();
    FTimer->Stop();
    CancelGrantedWrite();
    FRxBuffer.clear();
    FSendDataBytesAfterConnectOn = false;
    return FLink->ReSend();
}

// --- Opening and closing ---

bool TComEngine::Open(bool aWaitEndConncetionProcess)
{
    FTerminatedErrorOn = false;
    FPortErrorText.clear();
    FTimer->Stop();
    CancelGrantedWrite();
    FGrantPending = false;
    FRetryCount = 0;
    SetState(TComState::cst_IDLE);
    FRxBuffer.clear();
    // A frame that waits for the Bluetooth LE link to come up stays in the send buffer.
    if (!FSendDataBytesAfterConnectOn)
        FTxbuffer.clear();
    return FLink->Open(aWaitEndConncetionProcess);
}

bool TComEngine::OpenPort(TCustomComPort* Port)
{
    if (!Port)
        return false;
    if (Port->GetConnected())
        return true;
    CallEvent(OnStartConnecting, this);
    try {
        Port->Open();
    } catch (const std::exception&) {
        CallEvent(OnConnectingEnd, this, Port->GetConnected());
        Log(QStringLiteral("ERR"), QStringLiteral("Failed to open comport!"));
        return Port->GetConnected();
    }
    if (!Port->GetConnected()) {
        const QString text = QStringLiteral("Failed to open comport! (") + Port->GetPort() + QLatin1Char(')');
        Log(QStringLiteral("ERR"), text);
        CallEvent(OnMessage, this, text);
    }
    CallEvent(OnConnectingEnd, this, Port->GetConnected());
    return Port->GetConnected();
}

void TComEngine::Close()
{
    FLink->Close();
}

void TComEngine::PortBeforeOpen(TCustomComPort& Port)
{
    const QString text = QStringLiteral("Start opening port: ") + Port.GetPort();
    Log(QStringLiteral("SYS"), text);
    CallEvent(OnMessage, this, text);
}

void TComEngine::PortAfterOpen(TCustomComPort& Port)
{
    const bool dtr = !GetDTRChangeDisabled();
    if (FComPort)
        FComPort->SetDTR(dtr);
    if (FComPortForMBusMode)
        FComPortForMBusMode->SetDTR(dtr);
    Log(QStringLiteral("SYS"), Port.GetPort() + QStringLiteral(" Opened successfuly."));
    CallEvent(OnMessage, this, Port.GetPort() + QStringLiteral(" Opened."));
}

void TComEngine::PortBeforeClose()
{
    for (TCustomComPort* port : { static_cast<TCustomComPort*>(FComPort.get()), FComPortForMBusMode.get() })
        if (port && port->GetConnected())
            port->ClearBuffer(true, true);
}

void TComEngine::PortAfterClose(TCustomComPort& Port)
{
    Log(QStringLiteral("SYS"), QStringLiteral("Port Closed."));
    CallEvent(OnMessage, this, Port.GetPort() + QStringLiteral(" Port Closed."));
}

// A purge, write or read failure means the port is gone (a USB modem pulled out): the transaction fails
// and the owner hears of it once until the next Open. Other faults are left to the port.
void TComEngine::PortException(
    TComExceptions Kind, const QString& ComportMessage, int WinError, const QString& WinMessage)
{
    // A link without a port (Bluetooth LE) reports its faults itself.
    if (!FLink->LinePort() || std::find(FatalPortFaults.begin(), FatalPortFaults.end(), Kind) == FatalPortFaults.end())
        return;
    DiscardUnsolicited();
    FTimer->Stop();
    CancelGrantedWrite();
    if (FPortErrorText.isEmpty())
        FPortErrorText
            = WinMessage.isEmpty() ? ComPortLostText() : ComPortLostText() + QStringLiteral(" (") + WinMessage + u')';
    SetState(TComState::cst_FAILED);
    Log(QStringLiteral("ERR"),
        QStringLiteral("ComEngineError:  ComportMsg: %1, WinErrorCode: %2, WinMsg: %3")
            .arg(ComportMessage)
            .arg(WinError)
            .arg(WinMessage));
    if (OnComEngineTerminatedError && !FTerminatedErrorOn) {
        FTerminatedErrorOn = true;
        OnComEngineTerminatedError(this, QStringLiteral("A kommunikációs port megszünt!"), -1);
    }
}
