/*
 * Runs HART exchanges against an in-process simulator over a pseudo-terminal. The constructor
 * opens both ends, Transact moves raw bytes, and Send puts the codec around it to encode the
 * request and judge the reply. Check Ready() first, since Transact uses the port directly.
 */
#include "HartSimLine.h"

#include "support/WaitUntil.h"

HartSimLine::HartSimLine()
{
    if (!Server.Open())
        return;
    FPort = std::make_unique<QSerialPort>(Server.SlavePath());
    FPort->setBaudRate(1200);
    FPort->setDataBits(QSerialPort::Data8);
    FPort->setParity(QSerialPort::OddParity);
    FPort->setStopBits(QSerialPort::OneStop);
    FPort->open(QIODevice::ReadWrite);
}

QByteArray HartSimLine::Transact(const QByteArray& Request, int WaitMs)
{
    // Leftover bytes would make the reply longer than the simulator's count, and the wait would
    // run to its limit.
    FPort->readAll();
    const qint64 readBefore = Server.BytesIn();
    const qint64 writtenBefore = Server.BytesOut();
    FPort->write(Request);
    QByteArray reply;
    WaitUntil(
        [&] {
            reply += FPort->readAll();
            // Without the BytesIn test, zero bytes written and zero read would end the wait before
            // the simulator saw the request.
            return Server.BytesIn() - readBefore >= Request.size() && !Server.IsSending()
                && Server.BytesOut() - writtenBefore == reply.size();
        },
        WaitMs);
    return reply;
}

HartSimLine::Exchange HartSimLine::Send(const THARTRequest& Request)
{
    Exchange exchange;
    exchange.Request = EncodeHARTRequest(Request);
    exchange.Reply = Transact(exchange.Request.Frame);
    // Result keeps its initial cerr_TIMEDOUT when nothing came back.
    if (exchange.Reply.isEmpty())
        return exchange;
    exchange.Analysis = AnalyzeHARTReply(exchange.Reply, Request.PollingAddress, Request.LongAddress);
    exchange.Result = CheckHARTReply(exchange.Analysis, exchange.Request.CmdTransmitted);
    return exchange;
}

THARTRequest ShortRequest(uint8_t Address, uint8_t Command, const QByteArray& Data)
{
    THARTRequest request;
    request.PollingAddress = Address;
    request.Command = Command;
    request.Data = Data;
    return request;
}

THARTRequest LongRequest(const THART_Laddress& Address, uint8_t Command, const QByteArray& Data, uint32_t HARTRevision)
{
    THARTRequest request;
    request.LongFrame = true;
    request.LongAddress = Address;
    request.Command = Command;
    request.Data = Data;
    request.HARTRevision = HARTRevision;
    return request;
}
