/*
 * Drives the engine's serial port for the transport. The port, the last frame, the counters and
 * the state live in TComEngine, and the methods work directly on those fields. Send stores its
 * frame in FTxbuffer, and Retry and ReSend write that buffer again, so a Send has to come before
 * either.
 */
#include "transport/TSerialComLink.h"

#include "foundation/TLogModel.h"
#include "transport/TComEngine.h"
#include "transport/TZEM908ComPort.h"

void TComLink::Unwrap()
{
    FEngine.DeliverFrame();
}

bool TSerialComLink::Open(bool)
{
    return FEngine.OpenPort(FEngine.FComPort.get());
}

void TSerialComLink::Close()
{
    TComEngine& e = FEngine;
    // Both steps run even without an open port, so a pending granted write is cancelled and the
    // state is idle in every case. OnDisconnected is raised only if the port was connected on
    // entry.
    e.CancelGrantedWrite();
    e.SetState(TComState::cst_IDLE);
    if (!e.FComPort || !e.FComPort->GetConnected())
        return;
    e.FComPort->ClearBuffer(true, true);
    e.FComPort->Close();
    CallEvent(e.OnDisconnected, &e);
}

bool TSerialComLink::Connected() const
{
    return FEngine.FComPort && FEngine.FComPort->GetConnected();
}

QString TSerialComLink::Port() const
{
    return FEngine.FComPort ? FEngine.FComPort->GetPort() : QString();
}

void TSerialComLink::SetPort(const QString& Value)
{
    if (FEngine.FComPort)
        FEngine.FComPort->SetPort(Value);
}

bool TSerialComLink::Send(const QByteArray& Frame)
{
    TComEngine& e = FEngine;
    // Without a connection FTxbuffer keeps the previous frame and the state is not moved to
    // cst_TX.
    if (!Connected()) {
        e.NoPortForSend();
        return false;
    }
    e.SetState(TComState::cst_TX);
    e.FRetryCount = 0;
    e.FTxbuffer = Frame;
    if (e.LogShown())
        e.Log(QStringLiteral("STX"), TLogModel::TXDumpLog(e.FTxbuffer));
    return e.WriteTxBuffer(*e.FComPort, TComSendErrorKind::NothingWritten, false);
}

void TSerialComLink::Retry()
{
    TComEngine& e = FEngine;
    if (!Connected()) {
        e.NoPortForSend();
        return;
    }
    if (e.LogShown())
        e.Log(QStringLiteral("RETRY"), TLogModel::TXDumpLog(e.FTxbuffer));
    // Unlike Send and ReSend, this leaves FRetryCount and the state as they are, so the retry
    // belongs to the running exchange.
    e.WriteTxBuffer(*e.FComPort, TComSendErrorKind::NothingWrittenOnRetry, false);
}

bool TSerialComLink::ReSend()
{
    TComEngine& e = FEngine;
    if (!Connected()) {
        e.NoPortForSend();
        return false;
    }
    e.SetState(TComState::cst_TX);
    e.FRetryCount = 0;
    // FRetryCount starts over for the repeated frame, while this separate counter keeps growing
    // with each resend.
    ++e.FReSendLastFrameNum;
    if (e.LogShown()) {
        e.Log(QStringLiteral("RETRY"), QStringLiteral("Resend Last frame (Retry num: %1):").arg(e.FReSendLastFrameNum));
        e.Log(QStringLiteral("STX"), TLogModel::TXDumpLog(e.FTxbuffer));
    }
    return e.WriteTxBuffer(*e.FComPort, TComSendErrorKind::NothingWritten, true);
}

int TSerialComLink::WaitTime() const
{
    const TComEngine& e = FEngine;
    return TComEngine::SerialWaitTime(e.FWaitTimeout, e.FRetryCount, static_cast<int>(e.FTxbuffer.size()));
}

int TSerialComLink::GapTime() const
{
    return TComEngine::SerialGapTime(FEngine.FGapTime, FEngine.FRetryCount);
}

int TSerialComLink::MaxRetryCount() const
{
    return FEngine.FMaxRetryCount;
}

TCustomComPort* TSerialComLink::LinePort() const
{
    return FEngine.FComPort.get();
}
