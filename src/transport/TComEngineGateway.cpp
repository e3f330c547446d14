// The transport engine's Modbus gateway link: each HART frame travels inside a Modbus RTU function-65
// request to the gateway, and the gateway's reply is unwrapped before the HART frame reaches the caller.
// The gateway command engine builds the requests and checks and unwraps the replies; the gateway settings
// give the slave address, the reply times, the retry limit and the line to the gateway.

#include "transport/TComEngine.h"

#include "platform/LogSink.h"
#include "transport/ModbusRtu.h"
#include "transport/TCustomComPort.h"
#include "transport/TMyPNModbusSettings.h"
#include "transport/TTUC700CommandEngine.h"

#include <algorithm>

namespace {

// A function-65 request carries the HART frame's length in one byte.
constexpr int MaxTunnelledFrame = ModbusRtu::MaxTunnelledFrame;

const QString WrapErrorText = QStringLiteral("Get outgoing frame from CmdEngine-MBUS error!");
const QString ModbusErrorText = QStringLiteral("MBUS-frame received error!");
const QString FunctionCodeErrorText = QStringLiteral("Error Received MBUS Function code!");

} // namespace

void TComEngine::SetupGatewayPort()
{
    FPNModbusSettings.reset(NewObject<TMyPNModbusSettings>(nullptr));
    FPNModbusSettings->SetOnChanged([this](TObject*) {
        if (FComPortForMBusMode)
            FPNModbusSettings->ApplyToComport(FComPortForMBusMode.get());
    });
    FTUCMBUSCommandEngine = std::make_unique<TTUC700CommandEngine>(nullptr);
    FTUCMBUSCommandEngine->SetPNModbusSettings(FPNModbusSettings.get());
    // The gateway engine's lines go into the engine's log under their own class word ("SUB_CMD").
    FTUCMBUSCommandEngine->OnLogMsg = [this](TObject*, const QString& LogClassName, const QString& LogMsg,
                                          TLogClassType) { Log(LogClassName, LogMsg); };
    FPNModbusSettings->ApplyToComport(FComPortForMBusMode.get());
}

void TComEngine::SetPNModbusSettings(TMyPNModbusSettings* Value)
{
    if (Value && Value != FPNModbusSettings.get())
        FPNModbusSettings->Assign(Value);
}

void TComEngine::SetGatewayPort(const QString& Value)
{
    FPNModbusSettings->SetPort(Value);
    FComPortForMBusMode->SetPort(Value);
}

bool TComEngine::OpenGateway()
{
    Log(QStringLiteral("SYS"), QStringLiteral("Spec. HART-OVER-ModBus activated..."));
    return OpenPort(FComPortForMBusMode.get());
}

void TComEngine::CloseGateway()
{
    SetState(TComState::cst_IDLE);
    Log(QStringLiteral("SYS"), QStringLiteral("HART-OVER ModBus mode off."));
    if (!FComPortForMBusMode->GetConnected())
        return;
    FComPortForMBusMode->ClearBuffer(true, true);
    FComPortForMBusMode->Close();
    CallEvent(OnDisconnected, this);
}

bool TComEngine::GatewayWrapRequest(const QByteArray& HartFrame, QByteArray& Request)
{
    int count = 0;
    return FTUCMBUSCommandEngine->SendHARTFrame(HartFrame) && FTUCMBUSCommandEngine->GetOutgoingFrame(Request, count);
}

// The gap closed the gateway's reply. A reply the gateway engine refuses (cut short, wrong CRC, another
// slave or function) counts as no answer; no automatic retry follows a refused reply.
void TComEngine::GatewayUnwrapReply()
{
    if (LogShown())
        Log(QStringLiteral("ACK"), QStringLiteral("MBUS-InputFrame: ") + GatewayFrameDump(FRxBuffer));
    Log(QStringLiteral("SYS"), QStringLiteral("Processing received MBUS-frame..."));
    if (!FTUCMBUSCommandEngine->ExecuteProcessRecivedData(FRxBuffer)) {
        Log(QStringLiteral("SYS"), QStringLiteral("Error - not successfull processing received MBUS-frame..."));
        FRxBuffer.clear();
        SetState(TComState::cst_IDLE);
        RaiseError(TComErrorKind::NoAnswer, QString::fromLatin1(NoAnswerText));
        return;
    }
    Log(QStringLiteral("SYS"), QStringLiteral("MBUS-frame processed ok."));
    GatewayReplyProcessed();
}

void TComEngine::GatewayReplyProcessed()
{
    const uint8_t exceptionCode = FTUCMBUSCommandEngine->GetModbusErrorCode();
    QString error;
    TComErrorKind kind = TComErrorKind::GatewayError;
    if (exceptionCode != 0) {
        Log(QStringLiteral("ERR"),
            ModbusErrorText + QStringLiteral(" -> Error code: ") + QString::number(exceptionCode)
                + QStringLiteral(" ErrorMsg: ") + TTUC700CommandEngine::GetErrorMsgAtMBusErrorCode(exceptionCode));
        // The gateway heard no HART answer: to the caller that is a time-out like any other.
        if (exceptionCode == ModbusRtu::ExceptionHartCommunication) {
            Log(QStringLiteral("FERR"), QString::fromLatin1(NoAnswerText));
            error = QString::fromLatin1(NoAnswerText);
            kind = TComErrorKind::NoAnswer;
        } else {
            error = ModbusErrorText;
        }
    } else if (FTUCMBUSCommandEngine->GetReceivedModbusFunctionCode() == ModbusRtu::FncHartTunnel) {
        if (FTUCMBUSCommandEngine->GetReceivedHARTFrame(FRxBuffer)) {
            Log(QStringLiteral("SYS"),
                QStringLiteral("Unpacking HART frame from MBUS-frame ok. Send unpacked frame to HART engine..."));
            DeliverFrame();
            return;
        }
        Log(QStringLiteral("ERR"), QStringLiteral("Error unpacking HART frame from MBUS-frame!"));
        error = QStringLiteral("Error unpacking HARTFrame from MBUS-frame!");
    } else {
        Log(QStringLiteral("ERR"), FunctionCodeErrorText);
        error = FunctionCodeErrorText;
    }
    FRxBuffer.clear();
    SetState(TComState::cst_IDLE);
    RaiseError(kind, error);
}

// Each byte as two upper-case hexadecimal digits and a blank, "[" before the second-to-last byte and "]"
// after the last: the two CRC bytes stand out.
QString TComEngine::GatewayFrameDump(const QByteArray& Frame) const
{
    QString text;
    const int count = static_cast<int>(Frame.size());
    for (int i = 0; i < count; ++i) {
        if (i == count - 2)
            text += QLatin1Char('[');
        text += HexDump(Frame.mid(i, 1)).trimmed();
        if (i == count - 1)
            text += QLatin1Char(']');
        text += QLatin1Char(' ');
    }
    return text;
}

int TComEngine::GatewayWaitTime() const
{
    return FPNModbusSettings->GetTimeOutTimeInMiliSec();
}

int TComEngine::GatewayGapTime() const
{
    return FPNModbusSettings->GetGapTimeInMiliSec();
}

// The retry counter is one byte: a larger limit typed into the settings would let it wrap and retry for
// ever.
int TComEngine::GatewayMaxRetryCount() const
{
    return std::clamp(FPNModbusSettings->GetMaxRetryCount(), 0, 255);
}

bool TComEngine::SendGateway(const QByteArray& Frame)
{
    if (!FComPortForMBusMode->GetConnected()) {
        NoPortForSend();
        return false;
    }
    // A frame the request's one-byte count cannot carry is refused before anything is sent, so the engine
    // is never left in TX.
    if (Frame.size() > MaxTunnelledFrame) {
        const QString text = QStringLiteral("Error: HART frame too long for the ModBus tunnel! (%1/%2)")
                                 .arg(Frame.size())
                                 .arg(MaxTunnelledFrame);
        SetState(TComState::cst_FAILED);
        Log(QStringLiteral("ERR"), text);
        SetState(TComState::cst_IDLE);
        RaiseSendError(TComSendErrorKind::FrameTooLong, text);
        return false;
    }
    SetState(TComState::cst_TX);
    FRetryCount = 0;
    QByteArray request;
    if (!GatewayWrapRequest(Frame, request)) {
        Log(QStringLiteral("ERR"), WrapErrorText);
        SetState(TComState::cst_FAILED);
        RaiseSendError(TComSendErrorKind::GatewayWrap, WrapErrorText);
        return false;
    }
    FTxbuffer = request;
    if (LogShown())
        Log(QStringLiteral("STX"), QStringLiteral("MBUS-OutFrame: ") + GatewayFrameDump(FTxbuffer));
    return WriteTxBuffer(*FComPortForMBusMode, TComSendErrorKind::NothingWritten, false);
}

void TComEngine::RetryGateway()
{
    if (!FComPortForMBusMode->GetConnected()) {
        NoPortForSend();
        return;
    }
    if (LogShown())
        Log(QStringLiteral("RETRY"), QStringLiteral("MBUS-OutFrame: ") + GatewayFrameDump(FTxbuffer));
    WriteTxBuffer(*FComPortForMBusMode, TComSendErrorKind::NothingWrittenOnRetry, false);
}

bool TComEngine::ReSendGateway()
{
    if (!FComPortForMBusMode->GetConnected()) {
        NoPortForSend();
        return false;
    }
    SetState(TComState::cst_TX);
    FRetryCount = 0;
    ++FReSendLastFrameNum;
    Log(QStringLiteral("RETRY"), QStringLiteral("Resend Last frame (Retry num: %1):").arg(FReSendLastFrameNum));
    if (LogShown())
        Log(QStringLiteral("STX"), QStringLiteral("MBUS-OutFrame: ") + GatewayFrameDump(FTxbuffer));
    return WriteTxBuffer(*FComPortForMBusMode, TComSendErrorKind::NothingWritten, true);
}
