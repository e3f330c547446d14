#include "GenericEngineFixture.h"

#include "SimFrame.h"

namespace {

hartsim::SimReplyFrame ReplyFrame(const THART_Generic& Engine, const QByteArray& Data)
{
    hartsim::SimRequestReader reader;
    reader.Feed(Engine.GetOutgoingFrame());
    const std::optional<hartsim::SimRequest> request = reader.TakeRequest();
    hartsim::SimReplyFrame reply;
    if (request) {
        reply.LongFrame = request->LongFrame;
        reply.PollingAddress = request->PollingAddress;
        reply.LongAddress = request->LongAddress;
        reply.Command = request->Command;
    }
    reply.Data = Data;
    return reply;
}

} // namespace

QByteArray Hex(const char* Text)
{
    return QByteArray::fromHex(QByteArray(Text).replace(' ', ""));
}

TOwnedObject<THART_Generic> NewGenericEngine()
{
    return TOwnedObject<THART_Generic>(NewObject<THART_Generic>(nullptr));
}

TDevice Hart5Device(uint8_t PollingAddress)
{
    TDevice device;
    device.Saddress = PollingAddress;
    device.DevID = 0x123456;
    device.DevFactID = 151;
    device.DevTypeID = 0x62;
    device.DevHARTType = 5;
    return device;
}

TDevice Hart7Device(uint8_t PollingAddress)
{
    TDevice device;
    device.Saddress = PollingAddress;
    device.DevID = 0xABCDEF;
    device.DevFactID = 151;
    device.DevTypeID = 0xE0A1;
    device.DevHARTType = 7;
    return device;
}

QByteArray ReplyTo(const THART_Generic& Engine, const QByteArray& Data, uint8_t ResponseCode, uint8_t Status)
{
    hartsim::SimReplyFrame reply = ReplyFrame(Engine, Data);
    reply.FirstByte = ResponseCode;
    reply.StatusByte = Status;
    return hartsim::EncodeSimReply(reply);
}

QByteArray ReplyWithCommand(const THART_Generic& Engine, uint8_t Command, const QByteArray& Data)
{
    hartsim::SimReplyFrame reply = ReplyFrame(Engine, Data);
    reply.Command = Command;
    return hartsim::EncodeSimReply(reply);
}

QByteArray FloatBytes(float Value)
{
    QByteArray bytes;
    hartsim::PutFloat(bytes, Value);
    return bytes;
}

QByteArray LongFrame(const QByteArray& Address, uint8_t Command, const QByteArray& Data)
{
    QByteArray frame(1, '\x82');
    frame += Address;
    frame[1] = static_cast<char>((frame[1] & 0x3F) | 0x80);
    frame += static_cast<char>(Command);
    frame += static_cast<char>(Data.size());
    frame += Data;
    frame += static_cast<char>(hartsim::SimXor(frame, 0, static_cast<int>(frame.size())));
    return QByteArray(5, '\xFF') + frame;
}
