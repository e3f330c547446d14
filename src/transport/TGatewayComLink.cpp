/*
 * Carries HART frames through a ModBus gateway on a second serial port, working on the buffers,
 * state and events of the shared engine FEngine. Setup must come first, since the other methods
 * use the settings and gateway engine it creates. Send wraps a HART frame into a request, keeps it
 * in FTxbuffer and writes it out; Retry and ReSend write that stored request again. A reply
 * arrives in FRxBuffer and goes through Unwrap and ReplyProcessed, which either deliver the
 * unpacked HART frame or set the engine idle and raise an error.
 */
#include "transport/TGatewayComLink.h"

#include "platform/LogSink.h"
#include "transport/ModbusRtu.h"
#include "transport/TComEngine.h"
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

void TGatewayComLink::Setup()
{
    TComEngine& e = FEngine;
    // The settings are created before the gateway engine because that engine is given a plain
    // pointer to them.
    e.FPNModbusSettings.reset(NewObject<TMyPNModbusSettings>(nullptr));
    // The handler runs on later changes and looks the port up each time, so it does nothing while
    // there is no port.
    e.FPNModbusSettings->SetOnChanged([&e](TObject*) {
        if (e.FComPortForMBusMode)
            e.FPNModbusSettings->ApplyToComport(e.FComPortForMBusMode.get());
    });
    e.FTUCMBUSCommandEngine = std::make_unique<TTUC700CommandEngine>(nullptr);
    e.FTUCMBUSCommandEngine->SetPNModbusSettings(e.FPNModbusSettings.get());
    // The gateway engine's lines go into the engine's log under their own class word ("SUB_CMD").
    e.FTUCMBUSCommandEngine->OnLogMsg = [&e](TObject*, const QString& LogClassName, const QString& LogMsg,
                                            TLogClassType) { e.Log(LogClassName, LogMsg); };
    // The handler above reacts to changes alone, so the starting values are applied to the port
    // here.
    e.FPNModbusSettings->ApplyToComport(e.FComPortForMBusMode.get());
}

bool TGatewayComLink::Connected() const
{
    return FEngine.FComPortForMBusMode && FEngine.FComPortForMBusMode->GetConnected();
}

QString TGatewayComLink::Port() const
{
    return FEngine.FComPortForMBusMode ? FEngine.FComPortForMBusMode->GetPort() : QString();
}

void TGatewayComLink::SetPort(const QString& Value)
{
    // The name goes to both places: the settings keep it for the next time they are applied, and
    // the port uses it now.
    FEngine.FPNModbusSettings->SetPort(Value);
    FEngine.FComPortForMBusMode->SetPort(Value);
}

TCustomComPort* TGatewayComLink::LinePort() const
{
    return FEngine.FComPortForMBusMode.get();
}

bool TGatewayComLink::Open(bool)
{
    FEngine.Log(QStringLiteral("SYS"), QStringLiteral("Spec. HART-OVER-ModBus activated..."));
    return FEngine.OpenPort(FEngine.FComPortForMBusMode.get());
}

void TGatewayComLink::Close()
{
    TComEngine& e = FEngine;
    // The state goes idle even when the port is already closed; OnDisconnected is raised only when
    // a connected port was closed here.
    e.SetState(TComState::cst_IDLE);
    e.Log(QStringLiteral("SYS"), QStringLiteral("HART-OVER ModBus mode off."));
    if (!e.FComPortForMBusMode->GetConnected())
        return;
    // Both buffers are emptied while the port is still open.
    e.FComPortForMBusMode->ClearBuffer(true, true);
    e.FComPortForMBusMode->Close();
    CallEvent(e.OnDisconnected, &e);
}

bool TGatewayComLink::WrapRequest(const QByteArray& HartFrame, QByteArray& Request)
{
    int count = 0;
    TTUC700CommandEngine& gateway = *FEngine.FTUCMBUSCommandEngine;
    // The order matters: the gateway engine must accept the HART frame before the finished request
    // can be fetched from it. If it refuses, the fetch is skipped. The count is needed for the
    // call but not used.
    return gateway.SendHARTFrame(HartFrame) && gateway.GetOutgoingFrame(Request, count);
}

// The gap closed the gateway's reply. A reply the gateway engine refuses (cut short, wrong CRC, another
// slave or function) counts as no answer; no automatic retry follows a refused reply.
void TGatewayComLink::Unwrap()
{
    TComEngine& e = FEngine;
    // The dump is built only when the log is shown, which spares the formatting of each byte
    // otherwise.
    if (e.LogShown())
        e.Log(QStringLiteral("ACK"), QStringLiteral("MBUS-InputFrame: ") + FrameDump(e.FRxBuffer));
    e.Log(QStringLiteral("SYS"), QStringLiteral("Processing received MBUS-frame..."));
    if (!e.FTUCMBUSCommandEngine->ExecuteProcessRecivedData(e.FRxBuffer)) {
        e.Log(QStringLiteral("SYS"), QStringLiteral("Error - not successfull processing received MBUS-frame..."));
        // The buffer is emptied and the state set to idle before the error is raised, so an error
        // handler finds the engine ready again.
        e.FRxBuffer.clear();
        e.SetState(TComState::cst_IDLE);
        e.RaiseError(TComErrorKind::NoAnswer, QString::fromLatin1(TComEngine::NoAnswerText));
        return;
    }
    e.Log(QStringLiteral("SYS"), QStringLiteral("MBUS-frame processed ok."));
    ReplyProcessed();
}

void TGatewayComLink::ReplyProcessed()
{
    TComEngine& e = FEngine;
    TTUC700CommandEngine& gateway = *e.FTUCMBUSCommandEngine;
    // The exception code is looked at first; the function code and the HART content matter only
    // when it is 0.
    const uint8_t exceptionCode = gateway.GetModbusErrorCode();
    QString error;
    // Failures count as gateway errors unless the branch for the HART communication exception
    // changes the kind to NoAnswer.
    TComErrorKind kind = TComErrorKind::GatewayError;
    if (exceptionCode != 0) {
        e.Log(QStringLiteral("ERR"),
            ModbusErrorText + QStringLiteral(" -> Error code: ") + QString::number(exceptionCode)
                + QStringLiteral(" ErrorMsg: ") + TTUC700CommandEngine::GetErrorMsgAtMBusErrorCode(exceptionCode));
        // The gateway heard no HART answer: to the caller that is a time-out like any other.
        if (exceptionCode == ModbusRtu::ExceptionHartCommunication) {
            e.Log(QStringLiteral("FERR"), QString::fromLatin1(TComEngine::NoAnswerText));
            error = QString::fromLatin1(TComEngine::NoAnswerText);
            kind = TComErrorKind::NoAnswer;
        } else {
            error = ModbusErrorText;
        }
    } else if (gateway.GetReceivedModbusFunctionCode() == ModbusRtu::FncHartTunnel) {
        // FRxBuffer is reused: the ModBus reply in it is replaced by the HART frame, and
        // DeliverFrame, which takes no argument, follows at once. The return skips the cleanup
        // below, which belongs to the failures.
        if (gateway.GetReceivedHARTFrame(e.FRxBuffer)) {
            e.Log(QStringLiteral("SYS"),
                QStringLiteral("Unpacking HART frame from MBUS-frame ok. Send unpacked frame to HART engine..."));
            e.DeliverFrame();
            return;
        }
        e.Log(QStringLiteral("ERR"), QStringLiteral("Error unpacking HART frame from MBUS-frame!"));
        error = QStringLiteral("Error unpacking HARTFrame from MBUS-frame!");
    } else {
        e.Log(QStringLiteral("ERR"), FunctionCodeErrorText);
        error = FunctionCodeErrorText;
    }
    // Every failed branch above ends here with its kind and text set, so cleanup and idle state
    // come before the error in each case.
    e.FRxBuffer.clear();
    e.SetState(TComState::cst_IDLE);
    e.RaiseError(kind, error);
}

// Each byte as two upper-case hexadecimal digits and a blank, "[" before the second-to-last byte and "]"
// after the last: the two CRC bytes stand out.
QString TGatewayComLink::FrameDump(const QByteArray& Frame) const
{
    // The bytes 01 41 A1 B2 give "01 41 [A1 B2] ": the bracket opens at index 2, which is count -
    // 2, and closes at index 3. A blank follows every byte, the last one included, and an empty
    // frame gives an empty text.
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

int TGatewayComLink::WaitTime() const
{
    // Read from the settings on each call, so a changed time-out counts from the next call on.
    return FEngine.FPNModbusSettings->GetTimeOutTimeInMiliSec();
}

int TGatewayComLink::GapTime() const
{
    return FEngine.FPNModbusSettings->GetGapTimeInMiliSec();
}

// The retry counter is one byte: a larger limit typed into the settings would let it wrap and retry for
// ever.
int TGatewayComLink::MaxRetryCount() const
{
    // A setting of 300 gives 255, and a negative one gives 0.
    return std::clamp(FEngine.FPNModbusSettings->GetMaxRetryCount(), 0, 255);
}

bool TGatewayComLink::Send(const QByteArray& Frame)
{
    TComEngine& e = FEngine;
    if (!e.FComPortForMBusMode->GetConnected()) {
        e.NoPortForSend();
        return false;
    }
    // A frame the request's one-byte count cannot carry is refused before anything is sent, so the engine
    // is never left in TX.
    if (Frame.size() > MaxTunnelledFrame) {
        const QString text = QStringLiteral("Error: HART frame too long for the ModBus tunnel! (%1/%2)")
                                 .arg(Frame.size())
                                 .arg(MaxTunnelledFrame);
        // The state passes through FAILED and is back at IDLE before the error is raised;
        // FTxbuffer still holds the earlier request.
        e.SetState(TComState::cst_FAILED);
        e.Log(QStringLiteral("ERR"), text);
        e.SetState(TComState::cst_IDLE);
        e.RaiseSendError(TComSendErrorKind::FrameTooLong, text);
        return false;
    }
    e.SetState(TComState::cst_TX);
    // A new frame starts with a fresh retry count, whatever the previous one used up.
    e.FRetryCount = 0;
    QByteArray request;
    if (!WrapRequest(Frame, request)) {
        e.Log(QStringLiteral("ERR"), WrapErrorText);
        e.SetState(TComState::cst_FAILED);
        e.RaiseSendError(TComSendErrorKind::GatewayWrap, WrapErrorText);
        return false;
    }
    // The wrapped request is stored, not the HART frame, so a repeat needs no second wrapping. It
    // is stored only after wrapping worked, so a failure leaves the earlier request in place.
    e.FTxbuffer = request;
    if (e.LogShown())
        e.Log(QStringLiteral("STX"), QStringLiteral("MBUS-OutFrame: ") + FrameDump(e.FTxbuffer));
    return e.WriteTxBuffer(*e.FComPortForMBusMode, TComSendErrorKind::NothingWritten, false);
}

void TGatewayComLink::Retry()
{
    TComEngine& e = FEngine;
    if (!e.FComPortForMBusMode->GetConnected()) {
        e.NoPortForSend();
        return;
    }
    if (e.LogShown())
        e.Log(QStringLiteral("RETRY"), QStringLiteral("MBUS-OutFrame: ") + FrameDump(e.FTxbuffer));
    // The retry count is not touched here, and the separate error kind lets a failed retry be told
    // from a failed first send.
    e.WriteTxBuffer(*e.FComPortForMBusMode, TComSendErrorKind::NothingWrittenOnRetry, false);
}

bool TGatewayComLink::ReSend()
{
    TComEngine& e = FEngine;
    if (!e.FComPortForMBusMode->GetConnected()) {
        e.NoPortForSend();
        return false;
    }
    // Unlike Retry, this starts a new round: the state returns to TX and the retry count to 0, so
    // the repeated request gets its full number of retries.
    e.SetState(TComState::cst_TX);
    e.FRetryCount = 0;
    // This counter numbers the repeats for the log and is not reset by the methods here.
    ++e.FReSendLastFrameNum;
    e.Log(QStringLiteral("RETRY"), QStringLiteral("Resend Last frame (Retry num: %1):").arg(e.FReSendLastFrameNum));
    if (e.LogShown())
        e.Log(QStringLiteral("STX"), QStringLiteral("MBUS-OutFrame: ") + FrameDump(e.FTxbuffer));
    return e.WriteTxBuffer(*e.FComPortForMBusMode, TComSendErrorKind::NothingWritten, true);
}
