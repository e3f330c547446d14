/*
 * Creates test engines and frames HART replies and requests byte by byte with the simulator's
 * helpers.
 */
#include "GenericEngineFixture.h"
#include "support/HexBytes.h"

#include "SimFrame.h"

TOwnedObject<THART_Generic> NewGenericEngine()
{
    return TOwnedObject<THART_Generic>(NewObject<THART_Generic>(nullptr));
}

QByteArray ReplyWithCommand(const THART_Generic& Engine, uint8_t Command, const QByteArray& Data)
{
    hartsim::SimReplyFrame reply = ReplyFrameTo(Engine, Data);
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
    // The two top address bits are replaced by the primary master mark: 0x97 stays 0x97, while
    // 0xE0 goes out as 0xA0.
    frame[1] = static_cast<char>((frame[1] & 0x3F) | 0x80);
    frame += static_cast<char>(Command);
    frame += static_cast<char>(Data.size());
    frame += Data;
    // Preambles are added after this, so they stay out of the checksum.
    frame += static_cast<char>(hartsim::SimXor(frame, 0, static_cast<int>(frame.size())));
    return QByteArray(5, '\xFF') + frame;
}
