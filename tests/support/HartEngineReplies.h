#pragma once
// Device identities and replies to an engine's last request, shared by the test executables that drive
// a HART engine directly. The replies are framed by the simulator's own encoder (not the program's
// codec), so that each side checks the other. Header-only: a test that includes it links levra_hart and
// hartsim_lib.

#include "SimFrame.h"
#include "hart/THART_Generic.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <optional>

// The identity snapshot of a HART 5 device: manufacturer 151, type 0x62, device ID 0x123456.
inline TDevice Hart5Device(uint8_t PollingAddress = 0)
{
    TDevice device;
    device.Saddress = PollingAddress;
    device.DevID = 0x123456;
    device.DevFactID = 151;
    device.DevTypeID = 0x62;
    device.DevHARTType = 5;
    return device;
}

// A HART 7 device: manufacturer 151, expanded type 0xE0A1, device ID 0xABCDEF.
inline TDevice Hart7Device(uint8_t PollingAddress = 0)
{
    TDevice device = Hart5Device(PollingAddress);
    device.DevID = 0xABCDEF;
    device.DevTypeID = 0xE0A1;
    device.DevHARTType = 7;
    return device;
}

// The request the engine built last, as a device reads it; none when the engine holds no readable request.
inline std::optional<hartsim::SimRequest> LastRequestOf(const THART_Generic& Engine)
{
    hartsim::SimRequestReader reader;
    reader.Feed(Engine.GetOutgoingFrame());
    return reader.TakeRequest();
}

// The data bytes of every request for Command among Frames (a simulated line's transcript), in order.
inline QList<QByteArray> RequestDataOf(const QList<QByteArray>& Frames, uint8_t Command)
{
    QList<QByteArray> out;
    for (const QByteArray& bytes : Frames) {
        hartsim::SimRequestReader reader;
        reader.Feed(bytes);
        const auto request = reader.TakeRequest();
        if (request && request->Command == Command)
            out << request->Data;
    }
    return out;
}

// The reply frame a device sends to the engine's last request (short or long and addressed as the request
// was, the same command), with Data as its data bytes; response code and status 0, 5 preambles. An
// engine with no readable request gets a short frame to address 0, command 0.
inline hartsim::SimReplyFrame ReplyFrameTo(const THART_Generic& Engine, const QByteArray& Data)
{
    const std::optional<hartsim::SimRequest> request = LastRequestOf(Engine);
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

// That reply encoded, with the given response code and device status.
inline QByteArray ReplyTo(
    const THART_Generic& Engine, const QByteArray& Data, uint8_t ResponseCode = 0, uint8_t Status = 0)
{
    hartsim::SimReplyFrame reply = ReplyFrameTo(Engine, Data);
    reply.FirstByte = ResponseCode;
    reply.StatusByte = Status;
    return hartsim::EncodeSimReply(reply);
}
