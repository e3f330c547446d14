// The transport engine's Modbus gateway link: each HART frame travels inside a Modbus RTU function-65
// request to the gateway, and the gateway's reply is unwrapped before the HART frame reaches the caller.
//
// The gateway command engine that builds the requests and unwraps the replies is not attached yet: the
// gateway port opens and closes, but no frame can be wrapped, so every send is refused.

#include "transport/TComEngine.h"

#include "platform/LogSink.h"
#include "transport/TCustomComPort.h"

namespace {

// The gateway settings' defaults.
constexpr int GatewayDefaultTimeOutTime = 3000;
constexpr int GatewayDefaultGapTime = 400;
constexpr int GatewayDefaultMaxRetryCount = 1;
// A function-65 request carries the HART frame's length in one byte.
constexpr int MaxTunnelledFrame = 255;

const QString WrapErrorText = QStringLiteral("Get outgoing frame from CmdEngine-MBUS error!");

} // namespace

void TComEngine::SetupGatewayPort()
{
    TCustomComPort& port = *FComPortForMBusMode;
    port.BeginUpdate();
    port.SetBaudRate(TBaudRate::br9600);
    port.SetDataBits(TDataBits::dbEight);
    port.SetStopBits(TStopBits::sbOneStopBit);
    port.GetParity()->SetBits(TParityBits::prOdd);
    port.EndUpdate();
}

void TComEngine::SetGatewayPort(const QString& Value)
{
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

bool TComEngine::GatewayWrapRequest(const QByteArray&, QByteArray&)
{
    return false;
}

void TComEngine::GatewayUnwrapReply()
{
    Log(QStringLiteral("SYS"), QStringLiteral("Error - not successfull processing received MBUS-frame..."));
    FRxBuffer.clear();
    SetState(TComState::cst_IDLE);
    CallEvent(OnError, this, QString::fromLatin1(NoAnswerText));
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
    return GatewayDefaultTimeOutTime;
}

int TComEngine::GatewayGapTime() const
{
    return GatewayDefaultGapTime;
}

int TComEngine::GatewayMaxRetryCount() const
{
    return GatewayDefaultMaxRetryCount;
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
        CallEvent(OnErrorByDataSend, this, text);
        return false;
    }
    SetState(TComState::cst_TX);
    FRetryCount = 0;
    QByteArray request;
    if (!GatewayWrapRequest(Frame, request)) {
        Log(QStringLiteral("ERR"), WrapErrorText);
        SetState(TComState::cst_FAILED);
        CallEvent(OnErrorByDataSend, this, WrapErrorText);
        return false;
    }
    FTxbuffer = request;
    Log(QStringLiteral("STX"), QStringLiteral("MBUS-OutFrame: ") + GatewayFrameDump(FTxbuffer));
    return WriteTxBuffer(*FComPortForMBusMode, QStringLiteral("Error: 0 byte send (@send)!"), false);
}

void TComEngine::RetryGateway()
{
    if (!FComPortForMBusMode->GetConnected()) {
        NoPortForSend();
        return;
    }
    Log(QStringLiteral("RETRY"), QStringLiteral("MBUS-OutFrame: ") + GatewayFrameDump(FTxbuffer));
    WriteTxBuffer(*FComPortForMBusMode, QStringLiteral("Error: 0 byte send (@resend)!"), false);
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
    Log(QStringLiteral("STX"), QStringLiteral("MBUS-OutFrame: ") + GatewayFrameDump(FTxbuffer));
    return WriteTxBuffer(*FComPortForMBusMode, QStringLiteral("Error: 0 byte send (@send)!"), true);
}
